#pragma once

// What the console's list pages and sheets share: a console list read turned
// into a framework list page, the framework list's console defaults, the
// text and flag readings of the answers, and the write outcome's snack bar.

#include "app/kit/list_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "services/api/api_action_result.h"
#include "superadmin/services/platform_api_client.h"

#include <QJsonObject>
#include <QString>
#include <functional>

class QWidget;
class QLabel;
class QPushButton;

// The rows of `page`, whether a further page follows (below "total_pages",
// 1 when absent) and the answer's filter options.
PageResult<QJsonObject> platformPageResult(const PlatformRead<PlatformListResult>& read, int page);

// A console list: French, searched on Enter or the search button, the next
// page 240 px before the end, "Réessayer" on a failed first page.
ListScreenBase::Config platformListConfig(const QString& name, const QString& searchHint, char32_t emptyIcon,
                                          const QString& emptyTitle, const QString& emptyText);

// A value's text form ("" when absent or null; numbers without a trailing ".0").
QString platformValueText(const QJsonValue& v);
QString platformText(const QJsonObject& o, const char* key, const QString& fallback = {});
// A flag counts as set only when it is the boolean true.
inline bool platformIsTrue(const QJsonValue& v) { return v.isBool() && v.toBool(); }
qint64 platformInt(const QJsonValue& v); // a number or a numeric text; 0 otherwise

// The outcome of a write over `context`: the answer's message or `done` on
// success, the answer's error or "Erreur" on a red bar.
void platformShowOutcome(QWidget* context, const ApiActionResult& r, const QString& done);
void platformShowError(QWidget* context, const QString& text);

// A sheet's header: title, subtitle and a close button (object name <name>Close).
QWidget* platformSheetHeader(const QString& name, char32_t icon, const QString& title, const QString& subtitle,
                             std::function<void()> close);
// A console button drawn by the kit: filled, or else outlined, in `color`.
CorvantaButton* platformButton(const QString& text, bool filled, QWidget* parent = nullptr, QRgb color = CorvantaRole::accent);
// A console button in one of the kit's looks (tonal white on a hero's gradient).
CorvantaButton* platformButton(const QString& text, CorvantaButton::Look look, QWidget* parent, QRgb color);
