#pragma once

#include "l10n/app_localizations.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

// The message for a typed one-time code that cannot be sent, or none for
// exactly six digits (anything but digits is ignored).
std::optional<QString> validateOtpCode(const QString& code, const AppLocalizations& texts = AppLocalizations::current());

// Six one-digit boxes holding a one-time code. Focus moves along as digits are
// typed or deleted, a pasted code spreads over the boxes, and the owner hears
// the value after every change and the code once all six boxes hold digits.
class CorvOtpPinInput : public QWidget {
    Q_OBJECT
public:
    static constexpr int length = 6;
    using Callback = std::function<void(const QString&)>;

    explicit CorvOtpPinInput(QWidget* parent = nullptr);

    // Owners pass no completion while busy, so a completed code cannot reach them.
    void setOnCompleted(Callback cb) { onCompleted_ = std::move(cb); }
    void setOnChanged(Callback cb) { onChanged_ = std::move(cb); }
    bool hasCompletionAction() const { return bool(onCompleted_); }
    // Accepting input: a disabled control takes no typing and no focus.
    void setInputEnabled(bool enabled);
    bool isInputEnabled() const { return inputEnabled_; }
    void setHasError(bool error);
    bool hasError() const { return hasError_; }

    // The boxes' texts joined left to right.
    QString value() const;
    // Empties the boxes, notifies, and focuses the first box when enabled.
    void clear();
    QLineEdit* box(int index) const { return boxes_.value(index); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    // Keys sent to the control itself go to the box that is next to fill.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onDigitChanged(int index, const QString& text);
    void applyPaste(const QString& digits, int start);
    void setBox(int index, const QString& text);
    void notify();
    void restyle();
    void restyleBox(int index);

    QList<QLineEdit*> boxes_;
    QList<QString> shown_; // last accepted text of each box
    Callback onCompleted_;
    Callback onChanged_;
    bool inputEnabled_ = true;
    bool hasError_ = false;
    bool focusedOnce_ = false;
};
