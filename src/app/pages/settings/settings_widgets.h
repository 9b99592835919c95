#pragma once

// The pieces every settings panel is built from: texts, the titled card and
// the labelled list of choices, shared by the page and its dedicated panels.

#include "app/theme/corvanta_roles.h"

#include <QFont>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QRgb>
#include <QString>
#include <functional>

class QLabel;
class QObject;
class QVBoxLayout;
class QWidget;

inline constexpr QRgb settingsAccentColor = CorvantaRole::accent;

QLabel* settingsText(const QString& text, int size, QFont::Weight weight, QRgb color);
// A card with an icon and a title; `content` receives the column to fill.
// `spacing` separates the rows, `titleGap` the title from the first one.
QWidget* settingsCard(char32_t icon, const QString& title, const QString& name, QVBoxLayout** content, int spacing,
                      int titleGap);
// A labelled list of choices; only a user's choice calls back, with the
// chosen item's value. A value the list does not hold shows no selection.
QWidget* settingsChoice(const QString& name, const QString& label, const QList<QPair<QString, QJsonValue>>& items,
                        const QJsonValue& value, QObject* context, std::function<void(QJsonValue)> onChanged, bool enabled,
                        int bottomMargin);
