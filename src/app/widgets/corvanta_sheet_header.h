#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The head of a sheet: the drag handle, a gradient icon square, the title,
// the subtitle and the close button ("sheetTitle", "sheetSubtitle", "sheetClose"),
// made inside `parent` when given.
QWidget* corvantaSheetHeader(const QString& title, const QString& subtitle, char32_t icon, std::function<void()> onClose,
                             std::optional<QColor> accentColor, QWidget* parent = nullptr);
