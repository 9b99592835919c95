#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class CorvantaProgressRing;

// The brand gradient (indigo to violet) across a rectangle, left to right.
QLinearGradient authBrandGradient(const QRectF& rect);

// The application logo ("images/logo.png"), drawn at a size, optionally in one colour.
QPixmap corvantaLogoPixmap(int size, std::optional<QColor> tint = std::nullopt);
// Paints the logo mark (the artwork of logo.png) into a square.
void paintCorvantaLogoMark(QPainter& p, const QRectF& square);

// A rounded surface of the sign-in pages: fill, border, an optional gradient
// strip along the top edge and an optional soft shadow painted in its margin.
class AuthSurface : public QWidget {
public:
    struct Style {
        QColor fill = Qt::white;
        QColor border = Qt::transparent;
        double radius = 28;
        bool strip = false;
        bool shadow = false;
        QMargins padding{20, 20, 20, 20};
    };
    explicit AuthSurface(const Style& style, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }
    void setStyle(const Style& style);
    static int shadowMargin() { return 10; }
    // The painted card inside the widget (the rest is the shadow's margin).
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Style style_;
    QVBoxLayout* body_;
};

// A light red box with an alert icon and a message; hidden while the message is empty.
class AuthErrorBox : public QWidget {
public:
    explicit AuthErrorBox(const QString& labelObjectName, QWidget* parent = nullptr);
    void setMessage(const std::optional<QString>& message);
    QString message() const;
    QLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* label_;
};

// A labelled input of the sign-in pages: an icon tile, the borderless input,
// an optional trailing control, and an error line under the box.
class ModernAuthField : public QWidget {
public:
    ModernAuthField(const QString& label, char32_t icon, QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }
    void setLabel(const QString& label);
    // Absent or empty: no error.
    void setErrorText(const std::optional<QString>& error);
    QString errorText() const { return error_.value_or(QString()); }
    bool showsError() const { return error_ && !error_->isEmpty(); }
    void setObscured(bool obscured);
    bool isObscured() const { return obscured_; }
    // The eye button that flips the hiding of the text.
    QToolButton* addVisibilityToggle(const QString& objectName);
    // Sets the hint again for the current language.
    void refreshHint();

    enum class Look { normal, focused, error };
    Look look() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label_;
    QWidget* box_;
    QLabel* iconTile_;
    QLineEdit* edit_;
    QWidget* errorRow_;
    QLabel* errorLabel_;
    QToolButton* toggle_ = nullptr;
    char32_t icon_;
    std::optional<QString> error_;
    bool obscured_ = false;
    void restyle();
};

// The full-width main button (54 high): the brand gradient when it has an
// action, flat grey and inert without one; busy shows a white spinner.
class GradientButton : public QAbstractButton {
public:
    explicit GradientButton(const QString& label, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    QString label() const { return label_; }
    // Busy: no action (taps ignored) and a spinner in place of the label.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    void setHeight(int h);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void updateShadow();
    QString label_;
    bool busy_ = false;
    int height_;
    CorvantaProgressRing* ring_;
};

// A flat text button in the accent colour with an optional small icon.
QAbstractButton* authTextButton(const QString& text, char32_t icon, const QString& objectName, QWidget* parent = nullptr);
void setAuthTextButtonText(QAbstractButton* button, const QString& text);

// A line of the sign-in pages' text font.
QLabel* authLabel(const QString& text, int pixelSize, int weight, QColor color, QWidget* parent = nullptr);
