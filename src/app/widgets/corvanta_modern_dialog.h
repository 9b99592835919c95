#pragma once

#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

enum class CorvantaDialogTone { info, success, warning, danger };
QString toString(CorvantaDialogTone tone); // "CorvantaDialogTone.info" ...
CorvantaGradient corvantaToneGradient(CorvantaDialogTone tone);
char32_t corvantaToneIcon(CorvantaDialogTone tone);

// One button of a dialog. The handler closes the dialog itself, with a
// result when the dialog has one; it receives the dialog's route.
struct CorvantaDialogAction {
    QString label;
    std::function<void(CorvantaModalRoute* route)> onPressed;
    bool primary = false;
    bool destructive = false;
};

// The kit's dialog card: tone strip, icon badge and title, a scrolling body
// and the action buttons. 24 px stay free around it in the window.
class CorvantaModernDialog : public QWidget {
    Q_OBJECT
public:
    CorvantaModernDialog(const QString& title, QWidget* content, const QList<CorvantaDialogAction>& actions,
                         CorvantaDialogTone tone = CorvantaDialogTone::info, char32_t icon = 0, double maxWidth = 400,
                         QWidget* parent = nullptr);
    CorvantaDialogTone tone() const { return tone_; }
    char32_t icon() const { return icon_; }
    QWidget* card() const { return card_; }
    QWidget* body() const { return body_; }
    QList<CorvantaButton*> actionButtons() const { return buttons_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    int naturalCardHeight(int cardWidth) const;
    double windowHeight() const;
    CorvantaDialogTone tone_;
    char32_t icon_;
    double maxWidth_;
    CorvantaBox* card_;
    QWidget* header_;
    QWidget* body_;
    QWidget* bodyInner_;
    QWidget* actionsRow_ = nullptr;
    QList<CorvantaButton*> buttons_;
};

// Opens a modern dialog through showCorvantaDialog; the result is what an
// action handler closes it with, or no value on dismissal.
template <typename T>
CorvantaModalRoute* showCorvantaModernDialog(QWidget* context, const QString& title, QWidget* content,
                                             const QList<CorvantaDialogAction>& actions, char32_t icon,
                                             std::function<void(std::optional<T>)> onResult, double maxWidth = 400,
                                             CorvantaDialogTone tone = CorvantaDialogTone::info) {
    return showCorvantaDialog<T>(
        context,
        [=](CorvantaModalRoute*) { return new CorvantaModernDialog(title, content, actions, tone, icon, maxWidth); },
        std::move(onResult));
}

struct CorvantaConfirmOptions {
    QString message;           // empty: no body text
    QString cancelLabel;       // empty: "Cancel" in the interface language
    bool destructive = false;  // danger tone and a red confirming button
    char32_t icon = 0;         // 0: the tone's icon
    CorvantaDialogTone tone = CorvantaDialogTone::warning;
};

// true when confirmed, false when cancelled, no value when dismissed. One question per opener: asked again from `context` while open, the open one comes forward and is returned, and the second `onResult` is dropped.
CorvantaModalRoute* showCorvantaConfirmDialog(QWidget* context, const QString& title, const QString& confirmLabel,
                                              std::function<void(std::optional<bool>)> onResult,
                                              const CorvantaConfirmOptions& options = {});
// true only when the user confirmed signing out.
CorvantaModalRoute* confirmCorvantaLogout(QWidget* context, std::function<void(bool)> onResult);
