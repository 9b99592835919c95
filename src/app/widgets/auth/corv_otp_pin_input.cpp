/*
 * Takes a one-time code in a row of one-digit boxes: a digit moves the focus on, a longer text is
 * spread over the boxes, and backspace in an empty box steps back. User edits arrive through
 * textEdited, are reduced to digits and end in setBox(), which keeps shown_, the accepted content,
 * in step with the line edits. notify() then reports the joined value, and completion once it is
 * full. A callback may delete the control, so code that touches members after notify() checks a
 * QPointer first.
 */
#include "app/widgets/auth/corv_otp_pin_input.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace {
// Keeps ASCII digits only, where QChar::isDigit() would also take those of other scripts: "12-3a"
// gives "123".
QString digitsOf(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

// One box: the rounded frame is painted here, the digit lives in a bare line edit.
class PinBox : public QWidget {
public:
    PinBox(QLineEdit* edit, QWidget* parent) : QWidget(parent), edit_(edit) {
        // restyleBox() finds the frame through the edit's parent, so the edit must sit directly
        // under its PinBox.
        edit_->setParent(this);
        auto* lay = new QHBoxLayout(this);
        lay->setContentsMargins(2, 2, 2, 2);
        lay->addWidget(edit_);
        setFixedHeight(CorvantaAuthMetrics::otpBoxHeight);
        setMinimumWidth(36);
        setMaximumWidth(64);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool error = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool focused = edit_->hasFocus();
        const bool filled = !edit_->text().isEmpty();
        QColor border, fill = CorvantaColors::color(CorvantaColors::surface), tint = Qt::transparent;
        // An error outranks focus, and focus outranks content; within an error, focus still
        // changes the border colour.
        if (error) {
            border = CorvantaColors::color(focused ? CorvantaAuthColors::otpErrorFocused : CorvantaAuthColors::otpError);
            fill = CorvantaColors::color(CorvantaAuthColors::otpErrorFill);
        } else if (focused) {
            border = CorvantaColors::color(CorvantaColors::indigo);
            tint = CorvantaColors::withOpacity(CorvantaColors::indigo, 0.04);
        } else if (filled) {
            border = CorvantaColors::withOpacity(CorvantaColors::indigo, 0.45);
        } else {
            border = CorvantaColors::color(CorvantaColors::line);
        }
        const double w = focused ? 2.0 : 1.5;
        // The stroke is centred on the path, so moving in by half its width keeps it inside the
        // widget: 1 px when focused, 0.75 otherwise.
        const QRectF r = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        QPainterPath path;
        path.addRoundedRect(r, CorvantaAuthMetrics::otpBoxRadius, CorvantaAuthMetrics::otpBoxRadius);
        p.fillPath(path, fill);
        if (tint.alpha()) p.fillPath(path, tint);
        p.setPen(QPen(border, w));
        p.drawPath(path);
    }

private:
    QLineEdit* edit_;
};
} // namespace

// Counts digits only, so separators don't matter. With a length of 6, "123 456" passes, five
// digits are incomplete and seven invalid; nullopt means no error.
std::optional<QString> validateOtpCode(const QString& code, const AppLocalizations& texts) {
    const int n = int(digitsOf(code).size());
    if (n == 0) return texts.otpEnterCode();
    if (n < CorvOtpPinInput::length) return texts.otpIncomplete();
    if (n > CorvOtpPinInput::length) return texts.otpInvalid();
    return std::nullopt;
}

CorvOtpPinInput::CorvOtpPinInput(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("otpPinInput"));
    setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(0);
    for (int i = 0; i < length; ++i) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("otpBox%1").arg(i));
        // Each box says which digit of the code it holds: "Chiffre 2 sur 6".
        edit->setAccessibleName(QCoreApplication::translate("CorvOtpPinInput", "Chiffre %1 sur %2").arg(i + 1).arg(length));
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        // Room for a whole pasted code, so it reaches the box in one piece.
        edit->setMaxLength(64);
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        edit->setFont(corvantaTitleFont(CorvantaAuthMetrics::otpDigitSize, QFont::ExtraBold));
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: #0F172A; "
                                           "padding: 0px; }"));
        edit->setContextMenuPolicy(Qt::DefaultContextMenu);
        edit->installEventFilter(this);
        auto* box = new PinBox(edit, this);
        row->addWidget(box, 1);
        boxes_.append(edit);
        // Grows together with boxes_, so one index serves both lists.
        shown_.append(QString());
        // textEdited fires for user edits only, so the setText() in setBox() doesn't come back in
        // here.
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            const QString digits = digitsOf(text);
            if (digits == shown_[i]) {
                // Only non-digits were added: the filter drops them before any rule runs.
                setBox(i, shown_[i]);
                return;
            }
            onDigitChanged(i, digits);
        });
    }
    row->addStretch(0);
    setFixedHeight(CorvantaAuthMetrics::otpBoxHeight);
}

void CorvOtpPinInput::setInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    for (QLineEdit* b : boxes_) b->setEnabled(enabled);
    restyle();
}

void CorvOtpPinInput::setHasError(bool error) {
    if (hasError_ == error) return;
    hasError_ = error;
    restyle();
}

// Empty boxes leave no trace: "1", nothing and "3" give "13". As a box holds at most one digit, a
// value of full length means that no box is empty.
QString CorvOtpPinInput::value() const {
    QString v;
    for (const QString& s : shown_) v += s;
    return v;
}

void CorvOtpPinInput::clear() {
    for (int i = 0; i < length; ++i) setBox(i, QString());
    // Guards the focus change below, which must not run if a callback deleted the control.
    QPointer<CorvOtpPinInput> self(this);
    notify();
    if (self && inputEnabled_) boxes_[0]->setFocus();
}

void CorvOtpPinInput::setBox(int index, const QString& text) {
    QLineEdit* b = boxes_[index];
    // Accepted content changes only here, together with the visible text. The frame is repainted
    // too, since it depends on whether the box is filled.
    shown_[index] = text;
    if (b->text() != text) b->setText(text);
    b->setCursorPosition(int(text.size()));
    restyleBox(index);
}

void CorvOtpPinInput::onDigitChanged(int index, const QString& digits) {
    if (digits.isEmpty()) {
        setBox(index, QString());
        notify();
        return;
    }
    // Typing 7 behind a 5 in box 0 arrives as "57" and goes on to applyPaste(): the 5 stays and
    // the 7 lands in box 1.
    if (digits.size() == 1) {
        setBox(index, digits);
        QPointer<CorvOtpPinInput> self(this);
        notify();
        if (!self) return;
        if (index == length - 1) boxes_[index]->clearFocus();
        else boxes_[index + 1]->setFocus();
        return;
    }
    applyPaste(digits, index);
}

// Writes from start onwards and drops what doesn't fit. With a length of 6, "123456" pasted into
// box 2 fills boxes 2 to 5 with 1 to 4, while "12" in box 1 ends with the focus in box 3.
void CorvOtpPinInput::applyPaste(const QString& text, int start) {
    int p = start;
    for (QChar c : text) {
        if (p >= length) break;
        if (c < u'0' || c > u'9') continue;
        setBox(p, QString(c));
        ++p;
    }
    QPointer<CorvOtpPinInput> self(this);
    // Called once after all boxes are written, so the callbacks see the finished code and no steps
    // in between.
    notify();
    if (!self) return;
    if (p < length) {
        boxes_[p]->setFocus();
        return;
    }
    // All boxes from the start on are written: the focus leaves the input.
    for (QLineEdit* b : boxes_)
        if (b->hasFocus()) b->clearFocus();
}

void CorvOtpPinInput::notify() {
    // The owner may rebuild or delete this control from its callbacks.
    QPointer<CorvOtpPinInput> self(this);
    // Taken before onChanged_ runs, so completion is judged on the value just reported even if
    // that callback changes the boxes.
    const QString v = value();
    if (onChanged_) onChanged_(v);
    if (!self) return;
    if (v.size() == length && digitsOf(v) == v && onCompleted_) {
        // The copy keeps the callable alive while it runs, even if it replaces the callback or
        // deletes this control.
        auto cb = onCompleted_;
        cb(v);
    }
}

bool CorvOtpPinInput::eventFilter(QObject* watched, QEvent* event) {
    // The cast only serves the pointer search. Other objects give -1, and so does an edit whose
    // events arrive while its box is still being built.
    const int n = int(boxes_.indexOf(static_cast<QLineEdit*>(watched)));
    if (n < 0) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // Backspace in an empty box clears the one before and moves there. Key repeats are left
        // out, so holding the key doesn't run back through the code.
        if (k->key() == Qt::Key_Backspace && !k->isAutoRepeat() && shown_[n].isEmpty() && n > 0) {
            setBox(n - 1, QString());
            boxes_[n - 1]->setFocus();
            QPointer<CorvOtpPinInput> self(this);
            notify();
            if (!self) return true;
            // Consumed, so the line edit doesn't handle the same key as well.
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
    // The frame's colour and width depend on focus, and the frame belongs to the PinBox, not to
    // the edit that gets the event.
    case QEvent::FocusOut: restyleBox(n); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void CorvOtpPinInput::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (focusedOnce_) return;
    focusedOnce_ = true;
    // The focus is set from the event loop, after the show is done, and only the first time. The
    // state is checked again because it may have changed by then, and a deleted control cancels
    // the timer.
    QTimer::singleShot(0, this, [this] {
        if (inputEnabled_ && isVisible()) boxes_[0]->setFocus();
    });
}

// Passes a key that reaches the control itself to a box. Backspace goes to the last filled box, or
// box 0 if there is none; other keys go to the first empty one, or the last box if all are full.
// With boxes 0 and 1 filled, that is box 1 or box 2.
void CorvOtpPinInput::keyPressEvent(QKeyEvent* e) {
    if (!inputEnabled_) return QWidget::keyPressEvent(e);
    int target = 0;
    if (e->key() == Qt::Key_Backspace) {
        target = 0;
        for (int i = length - 1; i >= 0; --i)
            if (!shown_[i].isEmpty()) {
                target = i;
                break;
            }
    } else {
        target = length - 1;
        for (int i = 0; i < length; ++i)
            if (shown_[i].isEmpty()) {
                target = i;
                break;
            }
    }
    QLineEdit* b = boxes_[target];
    b->setFocus();
    b->setCursorPosition(int(b->text().size()));
    // Moving the focus doesn't deliver the current key, so a copy of it is sent to the box.
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
    QApplication::sendEvent(b, &copy);
}

void CorvOtpPinInput::restyle() {
    for (int i = 0; i < length; ++i) restyleBox(i);
}

void CorvOtpPinInput::restyleBox(int index) {
    // The cast holds because the PinBox constructor makes itself the edit's parent.
    if (auto* box = static_cast<PinBox*>(boxes_[index]->parentWidget())) {
        box->error = hasError_;
        box->update();
    }
}
