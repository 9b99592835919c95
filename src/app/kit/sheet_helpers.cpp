/*
 * Builds themed texts and bottom messages, empties layouts and asks yes/no questions. The
 * functions keep no state between calls: what a question needs after it is answered travels in its
 * result handler.
 */
#include "app/kit/sheet_helpers.h"

#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"

#include <QLayout>
#include <QPointer>

CorvantaText* sheetHeading(const QString& text, QWidget* parent) {
    using R = CorvantaRole;
    return new CorvantaText(text, CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary), parent);
}

CorvantaText* sheetNote(const QString& text, QWidget* parent) {
    using R = CorvantaRole;
    return new CorvantaText(text, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted), parent);
}

void clearLayout(QLayout* layout) {
    if (!layout) return;
    // takeAt() hands the item over to the caller, so each one is deleted below, and the loop ends
    // once the layout is empty.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // A widget without a parent counts as a window of its own, so it is hidden before it
            // is detached.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // Deleting a nested layout would leave its widgets behind, since they belong to the
            // parent widget; they are cleared first.
            clearLayout(inner);
        }
        delete item;
    }
}

void askToConfirm(QWidget* context, const KitQuestion& question, std::function<void()> yes) {
    CorvantaConfirmOptions o;
    o.message = question.message;
    o.cancelLabel = question.cancelLabel;
    o.destructive = question.destructive;
    // The page may be destroyed while the question is open; the guard then turns null.
    QPointer<QWidget> guard(context);
    CorvantaModalRoute* route = showCorvantaConfirmDialog(context, question.title, question.confirmLabel,
                                                          [guard, yes = std::move(yes)](std::optional<bool> ok) {
                                                              // A dismissal brings no value, which counts as a no.
                                                              if (guard && ok.value_or(false) && yes) yes();
                                                          },
                                                          o);
    // The message's scrolling area is as tall as the message, and a question
    // without one has none: a scroll area's own minimum would take the room the
    // title's lines and the buttons need.
    if (QWidget* body = route && route->content() ? route->content()->findChild<QWidget*>(QStringLiteral("dialogBody")) : nullptr) {
        // An explicit minimum above 0 takes precedence over the widget's minimum size hint, so 1
        // lets the area shrink, while 0 would leave the hint in force.
        if (question.message.isEmpty()) body->hide();
        else body->setMinimumHeight(1);
    }
}

namespace Snack {
void info(QWidget* context, const QString& text) { CorvantaSnackBar::show(context, text); }
void success(QWidget* context, const QString& text) {
    CorvantaSnackBar::show(context, text, {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::markSuccess)});
}
void failure(QWidget* context, const QString& text) {
    CorvantaSnackBar::show(context, text, {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::snackError)});
}
} // namespace Snack
