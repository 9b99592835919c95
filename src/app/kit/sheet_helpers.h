#pragma once

// Small pieces of a sheet's body and its messages, so that screens keep no
// private helpers for them:
// - sheetHeading(text): a section heading inside a body (headline, primary text);
// - sheetNote(text): a muted caption that wraps (a field's label, a hint);
// - clearLayout(layout): empties a layout; its widgets leave the tree at once
//   (a search by name no longer finds them) and are deleted later (one of them
//   may be running the slot that rebuilds);
// - Snack::info / success / failure(context, text): the bottom message in the
//   standard dark tone, the success tone and the danger tone;
// - askToConfirm(context, question, yes): a yes/no question; `yes` runs only
//   when the user confirmed and `context` still exists (cancel, dismiss or a
//   closed page run nothing). Asked again while open (a second press), it comes forward; no second one opens.

#include <QString>
#include <functional>

class CorvantaText;
class QLayout;
class QWidget;

CorvantaText* sheetHeading(const QString& text, QWidget* parent = nullptr);
CorvantaText* sheetNote(const QString& text, QWidget* parent = nullptr);
void clearLayout(QLayout* layout);

struct KitQuestion {
    QString title;
    QString message;      // empty: no body text
    QString confirmLabel;
    QString cancelLabel;  // empty: "Cancel" in the interface language
    bool destructive = false;
};
void askToConfirm(QWidget* context, const KitQuestion& question, std::function<void()> yes);

namespace Snack {
void info(QWidget* context, const QString& text);
void success(QWidget* context, const QString& text);
void failure(QWidget* context, const QString& text);
} // namespace Snack
