#pragma once

// Painted pieces for cards and heroes built by hand inside a page:
// - KitCard: the card surface with a subtle border and rounded corners; it can
//   wear a stripe in a tone along its top or its left edge (a category, a
//   status), a heavier outline (the chosen card), and become tappable
//   (mouse, Enter, Space) once given a tap;
// - KitIconTile: a glyph centred on a rounded square tinted with a background
//   colour (transparent: the glyph alone); the glyph takes 55 % of the side;
// - kitGradientBox: the brand gradient box of heroes and logos, indigo to
//   violet, or indigo through the soft indigo to sky;
// - kitLabel: a QLabel in a font and a colour (the palette's text colour, so a
//   style sheet is not needed);
// - kitIconTextFont: the body font with the icon font behind it, for a glyph
//   and words written in one text ("\u{e0xx}  Annonces").
//
//   auto* card = new KitCard(parent, CorvantaShape::card);
//   card->setAccent(R::color(R::markWarning));   // a 4 px top stripe
//   card->setOnTap([=] { open(id); });

#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QToolButton>
#include <functional>
#include <optional>

class QLabel;

class KitCard : public CorvantaTapBox {
    Q_OBJECT
public:
    explicit KitCard(QWidget* parent = nullptr, int radius = CorvantaShape::card);
    // Stripes along the top and the left edge; nullopt: none.
    void setAccent(std::optional<QColor> top, std::optional<QColor> left = std::nullopt);
    std::optional<QColor> topAccent() const { return top_; }
    std::optional<QColor> leftAccent() const { return left_; }
    // A border of its own over the subtle one; a width of 0 removes it.
    void setOutline(QColor color, double width);
    // Makes the card tappable; an empty function makes it plain again.
    void setOnTap(std::function<void()> tap);

    static constexpr int accentWidth = 4;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int radius_;
    std::optional<QColor> top_, left_;
    QColor outline_;
    double outlineWidth_ = 0;
    std::function<void()> tap_;
};

class KitIconTile : public QWidget {
    Q_OBJECT
public:
    KitIconTile(char32_t icon, QColor color, QColor background, int size, QWidget* parent = nullptr);
    char32_t icon() const { return icon_; }
    QColor color() const { return color_; }
    QColor background() const { return background_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    char32_t icon_;
    QColor color_, background_;
};

// corvantaIconButton's look (one glyph on a rounded fill, a deeper fill under
// the pointer, a ring for a focus that came from the keyboard), painted by the
// button itself: no style sheet of its own to parse and polish, for rows that
// are built while the user waits (a scanned cart line).
class KitIconButton : public QToolButton {
    Q_OBJECT
public:
    KitIconButton(char32_t icon, int glyphSize, QColor color, int size, QColor background, int radius,
                  QWidget* parent = nullptr);
    QColor color() const { return color_; }
    QColor background() const { return background_; }
    QColor hoverBackground() const { return hover_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    char32_t icon_;
    int glyphSize_, radius_;
    QColor color_, background_, hover_;
};

CorvantaBox* kitGradientBox(int radius, bool sky = false, QWidget* parent = nullptr);
QLabel* kitLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
// A label that shows markup the program itself built (a muted caption beside a
// bold value, two lines): every value placed in it is escaped by the caller
// (toHtmlEscaped). Labels left to Qt's guess show their text as it is, so
// markup must come through here or an explicit Qt::RichText.
QLabel* kitMarkupLabel(const QString& html, QWidget* parent = nullptr);
QFont kitIconTextFont(int pixelSize, QFont::Weight weight = QFont::Normal);
