#pragma once

#include <array>

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPainterPath>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>
#include <optional>

class CorvantaProgressRing;
class QLabel;

// A linear gradient described by its colours, independent of any size.
struct CorvantaGradient {
    enum class Direction { topLeftToBottomRight, leftToRight, topToBottom };
    QList<QColor> colors;
    QList<double> stops; // empty: the colours are spread evenly
    Direction direction = Direction::topLeftToBottomRight;

    QLinearGradient brushFor(const QRectF& rect) const;
    QColor first() const { return colors.isEmpty() ? QColor(Qt::transparent) : colors.first(); }
    static CorvantaGradient of(std::initializer_list<QRgb> argb, Direction d = Direction::topLeftToBottomRight);
    static CorvantaGradient indigo(); // the kit's indigo to violet
};

struct CorvantaCorners {
    double topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    static CorvantaCorners all(double r) { return {r, r, r, r}; }
    static CorvantaCorners top(double r) { return {r, r, 0, 0}; }
    static CorvantaCorners bottom(double r) { return {0, 0, r, r}; }
    bool operator==(const CorvantaCorners&) const = default;
};

QPainterPath corvantaRoundedPath(const QRectF& rect, const CorvantaCorners& corners);

struct CorvantaShadow {
    QColor color;
    double blur = 0;
    QPointF offset;
};

// Background, border, corners and shadow of a box.
struct CorvantaDecoration {
    QColor fill = Qt::transparent;
    std::optional<CorvantaGradient> gradient;
    QColor border = Qt::transparent;
    double borderWidth = 0;
    CorvantaCorners corners;
    std::optional<CorvantaShadow> shadow;

    static CorvantaDecoration filled(QColor fill, double radius) {
        CorvantaDecoration d;
        d.fill = fill;
        d.corners = CorvantaCorners::all(radius);
        return d;
    }
    CorvantaDecoration& withBorder(QColor c, double w) { border = c; borderWidth = w; return *this; }
    CorvantaDecoration& withShadow(QColor c, double blur, double dy) { shadow = CorvantaShadow{c, blur, {0, dy}}; return *this; }
    CorvantaDecoration& withGradient(const CorvantaGradient& g) { gradient = g; return *this; }
};

void paintCorvantaDecoration(QPainter& p, const QRectF& rect, const CorvantaDecoration& d);

// A widget that paints a decoration behind its children.
class CorvantaBox : public QWidget {
    Q_OBJECT
public:
    explicit CorvantaBox(const CorvantaDecoration& decoration = {}, QWidget* parent = nullptr);
    void setDecoration(const CorvantaDecoration& decoration);
    const CorvantaDecoration& decoration() const { return decoration_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void applyShadow();
    CorvantaDecoration decoration_;
};

// A decorated box that reacts to taps (mouse, Enter, Space) with a tint.
class CorvantaTapBox : public CorvantaBox {
    Q_OBJECT
public:
    explicit CorvantaTapBox(const CorvantaDecoration& decoration = {}, QWidget* parent = nullptr);
    void setTapEnabled(bool enabled);
    bool isTapEnabled() const { return tapEnabled_; }
    void setTintColor(QColor c) { tint_ = c; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    bool tapEnabled_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    bool keyboardFocus_ = false;
    QColor tint_;
};

// Draws the focus ring of a styled button only when the focus came from the
// keyboard, so a sheet that opens with focus on its first button stays calm.
void corvantaTrackKeyboardFocus(QWidget* button);

// Push buttons in the kit's three looks; setBusy swaps the caption for a spinner.
// A text shown as it is on a button, check box, radio, chip or tab: "&" stays
// "&" instead of marking a keyboard mnemonic ("Fleurs & Co", "RH & Marketing").
QString corvantaLiteralText(const QString& text);

// The kit's button, one look per role. Its text is always shown literally.
class CorvantaButton : public QPushButton {
    Q_OBJECT
public:
    enum class Look { filled, outlined, tonal, ghost };
    CorvantaButton(const QString& text, Look look, QColor color, QWidget* parent = nullptr);
    // The caption, shown literally.
    void setText(const QString& text);
    void setMetrics(int height, int radius, int fontSize = 14, QFont::Weight weight = QFont::Bold);
    void setLeadingIcon(char32_t codePoint, int size = 18);
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    // Another role's look (a filters button turning tonal while filters apply).
    void setLook(Look look);
    Look look() const { return look_; }
    QColor accent() const { return color_; }
    QString caption() const { return caption_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void restyle();
    QString caption_;
    Look look_;
    QColor color_;
    int height_ = 46;
    int radius_ = 14;
    char32_t icon_ = 0;
    int iconSize_ = 18;
    bool busy_ = false;
    CorvantaProgressRing* ring_ = nullptr;
};

// Text with a font, colour, line height and a line limit ending in an ellipsis.
class CorvantaText : public QWidget {
    Q_OBJECT
public:
    CorvantaText(const QString& text, const QFont& font, QColor color, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    void setColor(QColor c);
    QColor color() const { return color_; }
    void setTextFont(const QFont& f);
    void setMaxLines(int lines);           // 0: as many as needed
    void setLineHeight(double factor);     // multiple of the pixel size; 0: the font's own
    void setAlignment(Qt::Alignment a);
    // The text as drawn (with the ellipsis when cut) at the current width.
    QString shownText() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Laid {
        QStringList lines;
        bool elided = false;
    };
    Laid layoutFor(int width) const;
    // layoutFor through the cache: a text is shaped once per width.
    const Laid& laidAt(int width) const;
    void forgetLayout();
    double lineStep() const;
    // The last widths laid out (a layout pass asks for two or three), and the
    // text's widest paragraph: dropped when the text or its look changes.
    struct LaidAt {
        int width = -1;
        Laid laid;
    };
    mutable std::array<LaidAt, 3> laidCache_;
    mutable int laidNext_ = 0;
    mutable double widest_ = -1;
    mutable double lineStep_ = -1;
    QString text_;
    QFont font_;
    QColor color_;
    int maxLines_ = 0;
    double lineHeight_ = 0;
    Qt::Alignment align_ = Qt::AlignLeft | Qt::AlignTop;
};

// An icon of the Lucide font as a fixed-size label.
QLabel* corvantaIcon(char32_t codePoint, int size, QColor color, QWidget* parent = nullptr);
void setCorvantaIcon(QLabel* label, char32_t codePoint, int size, QColor color);
// A colour with its opacity set (not multiplied).
QColor corvantaAlpha(QRgb argb, double opacity);
// A round icon-only button (close buttons, back arrows).
class QToolButton;
class QLineEdit;
QToolButton* corvantaIconButton(char32_t codePoint, int glyphSize, QColor color, int boxSize, QColor background,
                                int radius, QWidget* parent = nullptr);
// The kit's close button: the close glyph in light slate.
QToolButton* corvantaCloseButton(QWidget* parent = nullptr);
// A line edit without frame or fill, for inputs drawn inside a decorated box.
QLineEdit* corvantaBareLineEdit(const QString& placeholder, QWidget* parent = nullptr);
// Thin rounded scroll bars without arrows, and a transparent background.
class QAbstractScrollArea;
void corvantaStyleScrollBars(QAbstractScrollArea* area);
// A drag handle bar.
QWidget* corvantaDragHandle(int width, int height, QWidget* parent = nullptr);
