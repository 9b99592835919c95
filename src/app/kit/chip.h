#pragma once

// (Built in filters.cpp, beside the generated chip bar made of these chips.)
//
// The one chip of the kit: FilterChipBar generates its chips as KitChips, and
// a screen places one itself (a quick filter, a choice in a sheet, a removable
// "active filter" tag) when its chips are not one declared filter. A tap runs
// the callback; the owner decides what is selected. Its label is a Tr3, shown
// again on a language change, with an optional icon before it in the label's
// colour. Looks:
// - filled: the card surface with a subtle border, the tone's colour with the
//   on-accent text when selected;
// - outline: the same at rest, a tint of the tone with a border of it and its
//   text in the tone when selected.
// Two looks open something instead of choosing (a link to another section, an
// action that opens a screen); they are never selected and a screen reader
// reads them as buttons, not as checks:
// - link: the card surface with a subtle border, the primary label and its
//   icon muted;
// - action: the card surface with a border, icon and label in the tone.
// The tone defaults to the accent role; a screen passes another role (or a
// palette colour of the theme) for a status's chip. A disabled chip (an
// action not possible now) is sunken with a faint label and ignores taps.
//
//   chip->setObjectName("salesQuick_unpaid");  chip->setSelected(true);
//   auto* row = new KitChipRow({}, list->partsParent());   // made where it shows
//   auto* chip = new KitChip(label, onTap, tone, look, row->chipParent());
//   row->addChip(chip);
//   list->addBelowSearchWidget(row);

#include "app/kit/tr3.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"

#include <QList>
#include <QWidget>
#include <functional>

class CorvantaText;
class QHBoxLayout;

class KitChip : public CorvantaTapBox {
    Q_OBJECT
    // Read by the screen reader's view of the chip (checked or not).
    Q_PROPERTY(bool selected READ isSelected)
    // Whether it is a choice (filled, outline) rather than a link or an action.
    Q_PROPERTY(bool choice READ isChoice)
public:
    enum class Look { filled, outline, link, action };
    KitChip(const Tr3& label, std::function<void()> onTap, QRgb tone = CorvantaRole::accent, Look look = Look::filled,
            QWidget* parent = nullptr);
    // A link or an action chip stays unselected.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    bool isChoice() const { return look_ == Look::filled || look_ == Look::outline; }
    void setLabel(const Tr3& label);
    QString labelText() const;
    QRgb tone() const { return tone_; }
    // An icon before the label, drawn in the label's colour; 0: none.
    void setIcon(char32_t codePoint);
    char32_t icon() const { return icon_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void restyle();
    Tr3 label_;
    QRgb tone_;
    Look look_;
    bool selected_ = false;
    char32_t icon_ = 0;
    CorvantaText* text_;
    CorvantaText* glyph_ = nullptr;
};

// One row of chips (or other small widgets) left-aligned, scrolling sideways
// when narrower than its content instead of widening the page; exactly as tall
// as its content (plus the scroll bar while one shows), also when chips are
// added to it, or to a widget it holds, after it was built.
//
// A chip styled before it is moved into a row is styled again there: a page
// building its first frame makes the row under its final parent and each chip
// under chipParent(), then adds it.
class KitChipRow : public QWidget {
    Q_OBJECT
public:
    // No chips given: an empty row, filled through chipParent() and addChip().
    explicit KitChipRow(const QList<QWidget*>& chips, QWidget* parent = nullptr);
    QWidget* chipParent() const { return strip_; }
    // After the chips already in the row.
    void addChip(QWidget* chip);

private:
    QWidget* strip_;
    QHBoxLayout* row_;
};
