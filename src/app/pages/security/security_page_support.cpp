/*
 * Holds the helpers the list pages of this area share: framing a list with a back control,
 * reporting an action's outcome in a coloured snack bar, reading an active flag and formatting a
 * date. None of them keeps state between calls, so they can be called in any order.
 */
#include "app/pages/security/security_page_support.h"

#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"

#include <QDateTime>
#include <QToolButton>
#include <QCoreApplication>

void pushSecurityListPage(QWidget* from, ListScreenBase* page, std::function<void()> closed) {
    // The back control stands above the list's own header.
    auto* frame = new QWidget;
    frame->setObjectName(page->name() + QStringLiteral("Page"));
    frame->setAutoFillBackground(true);
    // This palette is a copy, so the colour takes effect only through setPalette below; auto fill
    // then paints it.
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(CorvantaColors::pageBackground));
    frame->setPalette(pal);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, QColor::fromRgba(CorvantaColors::ink), 40, Qt::transparent, 12, frame);
    back->setObjectName(page->name() + QStringLiteral("Back"));
    back->setToolTip(QCoreApplication::translate("SecurityPageSupport", "Retour"));
    // The pop is given the frame, since the frame is what gets pushed, not the list inside it.
    QObject::connect(back, &QToolButton::clicked, frame, [frame] { PageStack::pop(frame); });
    attachLayout(frame, columnLayout({layoutItem(back, 0, Qt::AlignLeft), layoutItem(page, 1)}, 0, {8, 8, 0, 0}));
    PageStack::push(from, frame, std::move(closed));
}

void securitySnack(QWidget* context, const QString& text, bool success) {
    CorvantaSnackBar::Options o;
    o.background = QColor::fromRgba(success ? CorvantaPalette::emerald500 : CorvantaPalette::red500);
    CorvantaSnackBar::show(context, text, o);
}

bool securityIsActive(const QJsonValue& value) {
    return ApiRead::flag(value);
}

// A text without a zone counts as local time, so "2024-03-05 09:07:00" gives "05/03/2024 09:07";
// with a trailing Z the hour is shifted to the local zone.
QString securityFormatDate(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return QStringLiteral("—");
    const QString text = ApiRead::text(value).value_or(QString());
    if (text.isEmpty()) return QStringLiteral("—");
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid()) return text;
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}
