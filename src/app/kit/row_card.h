#pragma once

// The one painted row look of framework lists, as plain values: a screen maps
// its row to a RowCard and the CardDelegate draws it.
//
//   s.card = [](const BrandRow& b) {
//       RowCard c{b.name, Tr3("BrandsScreen", "%n produit(s)", nullptr, b.products).text()};
//       c.icon = LucideIcons::tag;
//       c.imageUrl = b.logoUrl;
//       c.actions = {CardAction::edit(), CardAction::remove()};
//       return c;
//   };

#include <QList>
#include <QMetaType>
#include <QRgb>
#include <QString>

// The tone of a status pill or a card action, mapped to token roles by the delegate.
enum class Tone { neutral, accent, success, warning, danger, info, caution }; // caution: between warning and danger (a high risk)

struct Status {
    QString label; // empty: no pill
    Tone tone = Tone::neutral;
    // A colour of the record's own (a design's accent), 0: none. The pill is then
    // drawn in that colour over itself at 12 %, whatever the tone.
    QRgb accent = 0;

    static Status neutral(const QString& l) { return {l, Tone::neutral}; }
    static Status success(const QString& l) { return {l, Tone::success}; }
    static Status warning(const QString& l) { return {l, Tone::warning}; }
    static Status danger(const QString& l) { return {l, Tone::danger}; }
    static Status info(const QString& l) { return {l, Tone::info}; }
    static Status accented(const QString& l, QRgb colour) { return {l, Tone::accent, colour}; }
    bool isEmpty() const { return label.isEmpty(); }
};

// A small icon button drawn at the card's right; a click reports its key.
struct CardAction {
    QString key;
    char32_t icon = 0;
    QString tooltip;
    Tone tone = Tone::neutral;

    static CardAction edit();   // "edit", pencil
    static CardAction remove(); // "delete", red bin
};

// A labelled button along the card's foot (a preview pair, "use everywhere");
// a click reports its key as an action icon does. Buttons share one line in
// order; a `wide` one takes a line of its own, the card's whole width.
struct CardButton {
    QString key;
    QString label;
    char32_t icon = 0;
    Tone tone = Tone::neutral;
    bool wide = false;
};

// A tall picture in place of the leading tile (48 x 64): the accent from the
// top, fading to its 35 % at 35 % of the height, the card's colour below; the
// icon in the text-on-accent colour inside the coloured top.
struct CardThumbnail {
    QRgb accent = 0; // 0: no thumbnail
    char32_t icon = 0;
    bool isEmpty() const { return accent == 0; }
};

// A grid cell's own look, for a record whose tile reads differently from its
// row: the tile beside the title (on up to two lines) at the top; at the
// cell's foot `trailing`, and under it `note` at the left beside the status
// pill at the right. The subtitle and its note, the extra pills, the foot
// line, the trailing note, the action icons, the buttons and the chevron
// belong to the row look (one card a line) only: a tap anywhere on a tile
// opens it.
struct CardTile {
    bool on = false;
    QString note;
};

struct RowCard {
    QString title;
    QString subtitle;
    QString trailing;         // an amount or a count at the right
    QString trailingNote;     // a small line under `trailing`, above the status pill (a count of the amount's records)
    Tone trailingTone = Tone::neutral; // neutral: the text colour; else the tone's colour (a balance owed)
    Status status;
    Status badge;             // a second pill, left of the status (a payment state beside a sale's state)
    char32_t icon = 0;        // drawn in a tile when no picture shows
    QString initials;         // drawn in the tile in place of the icon (a person's avatar)
    QString imageUrl;         // an absolute backend address; loaded through the shared image cache
    CardThumbnail thumbnail;  // drawn in place of the tile and the picture when set
    bool chevron = true;
    bool emphasised = false;  // drawn with the accent border (the best match of a scan)
    Tone borderTone = Tone::neutral; // a faint border in that tone (a document still owed); neutral: the usual one
    QList<CardAction> actions;
    QList<CardButton> buttons;
    // Any number of pills on a line of their own under the subtitle, left to
    // right in order; those that do not fit the text's width are left out.
    QList<Status> pills;
    // A last line of its own: `footStart` at the text's left in bold (an
    // amount, in `footTone`), `footEnd` small and faint at its right (a date).
    QString footStart;
    QString footEnd;
    Tone footTone = Tone::accent;
    // A line of its own under the subtitle's lines, in smaller type (a credit
    // limit under the contact line); the row look's only.
    QString subtitleNote;
    // In a grid, a line of its own across every column, the cards after it
    // starting the next line (a section's heading, or its "none here" note).
    bool wholeLine = false;
    CardTile tile;
    QString accessibleText() const;
};
Q_DECLARE_METATYPE(RowCard)
