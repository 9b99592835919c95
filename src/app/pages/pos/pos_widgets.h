#pragma once

#include "app/kit/kit_card.h"
#include "app/widgets/corvanta_box.h"

#include <QJsonObject>
#include <QKeySequence>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class KitChip;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QHBoxLayout;

// The keys a cashier presses all day: F12 pays, F9 puts the sale on hold, F2
// starts a new sale. Live while the focus is in the till (not in a sheet over it).
namespace PosTillKeys {
QKeySequence pay();
QKeySequence hold();
QKeySequence newSale();
void install(QWidget* till, std::function<void()> onPay, std::function<void()> onHold, std::function<void()> onNewSale);
// The button's tooltip names its key: "Encaisser (F12)".
void showKeyInToolTip(QWidget* button, const QString& what, const QKeySequence& key);
} // namespace PosTillKeys

// Header: title, register pill and the open or close button.
class PosHeader : public QWidget {
    Q_OBJECT
public:
    PosHeader(std::function<void()> onOpenRegister, std::function<void()> onCloseRegister, QWidget* parent = nullptr);
    void setState(bool registerOpen, bool compact);
    // On a short window the register button goes on the title's line.
    void setSingleLine(bool singleLine);
    bool registerOpen() const { return open_; }

private:
    std::function<void()> onOpen_, onClose_;
    bool open_ = false;
    bool compact_ = false;
    bool singleLine_ = false;
    bool stateShown_ = false; // open_ and compact_ are what the header shows
    CorvantaText* title_;
    CorvantaBox* pill_;
    QLabel* pillIcon_;
    QLabel* pillText_;
    CorvantaButton* openBtn_;
    CorvantaButton* closeBtn_;
    QHBoxLayout* titleRow_;
    class QVBoxLayout* column_;
};

// The search and scan field; Enter hands the text to onSubmitted.
class PosSearchField : public QWidget {
    Q_OBJECT
public:
    PosSearchField(QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }
    CorvantaButton* scanButton() const { return scan_; }
    void setOptions(bool scanShown, bool compact);
    // The field's clear button: its icon is looked up in the desktop's theme
    // the first time, which costs the turn that does it a frame's time.
    void showClearButton();
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onSubmitted;
    std::function<void()> onScan;

private:
    QLineEdit* edit_;
    CorvantaButton* scan_;
};

class PosQuickActions : public QWidget {
    Q_OBJECT
public:
    PosQuickActions(std::function<void()> onHold, std::function<void()> onPending, std::function<void()> onNewSale,
                    std::function<void()> onThermal, std::function<void()> onA4, QWidget* parent = nullptr);
    // The hold chip is disabled (sunken) while there is nothing to hold.
    void setCanHold(bool canHold);
    KitChip* holdChip() const { return hold_; }

private:
    KitChip* hold_;
};

class PosScanQuickRow : public QWidget {
    Q_OBJECT
public:
    PosScanQuickRow(std::function<void()> onScanQr, std::function<void()> onScanBarcode, QWidget* parent = nullptr);
    void setOptions(bool qrEnabled, bool barcodeEnabled, bool compact);

private:
    CorvantaTapBox* qr_;
    CorvantaTapBox* barcode_;
    QLabel* qrLabel_;
    QLabel* barcodeLabel_;
};

// The cart bar of the narrow layout: cart summary and, when allowed, Pay.
class PosCartBar : public CorvantaBox {
    Q_OBJECT
public:
    PosCartBar(std::function<void()> onOpenCart, std::function<void()> onPay, QWidget* parent = nullptr);
    void setState(const QString& totalText, int itemCount, bool canPay, bool stacked);
    CorvantaButton* payButton() const { return pay_; }

private:
    CorvantaTapBox* summary_;
    QLabel* badge_;
    QLabel* count_;
    QLabel* total_;
    CorvantaButton* pay_;
    class QBoxLayout* layout_;
};

class PosTotalsCard : public CorvantaBox {
    Q_OBJECT
public:
    explicit PosTotalsCard(QWidget* parent = nullptr);
    void setValues(const QString& subtotal, const QString& discount, const QString& total, bool showDiscount,
                   const std::optional<QString>& tax);

private:
    QLabel* subtotal_;
    QLabel* discount_;
    QLabel* tax_;
    QLabel* total_;
    QWidget* discountRow_;
    QWidget* taxRow_;
};

// One cart line: picture, name and stock text, quantity stepper, amounts and
// unit price field. A tile is built once and filled with each line it shows
// (the cart shows a handful of tiles whatever its length, see PosCartLineColumn).
class PosCartItemTile : public KitCard {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onDecrement, onIncrement, onRemove, onEditPrice;
        std::function<void(const QString&)> onPriceSubmitted;
    };
    // What a tile shows of its line.
    struct Shown {
        QJsonObject line;
        QString symbol;
        std::optional<QString> priceError;
        std::optional<double> stock, available;
        std::optional<QString> unitSymbol;
    };
    explicit PosCartItemTile(const Actions& actions, QWidget* parent = nullptr);
    // Shows the line; a price typed and not confirmed goes.
    void showLine(const Shown& shown);
    QLineEdit* priceField() const { return price_; }

private:
    CorvantaText* name_;
    QLabel* stock_;
    QLabel* qty_;
    QLabel* total_;
    QLabel* unitPrice_;
    QLineEdit* price_;
    QLabel* suffix_;
    QLabel* error_;
    std::vector<QWidget*> named_; // buttons whose accessible name carries the product's
    bool nameShown_ = false;
};

// The cart's lines, one under the other at their height for the column's
// width, with a tile only for the lines in view of the scroll area around
// the column and a screen's height beyond: a long cart holds a handful of
// tiles, and a line scanned into it fills the tile of one scrolled away (a
// tile built and styled per line cost more than a frame). A tile keeps its
// line while the line stays the same; one with the keyboard focus stays while
// it has it. The tiles shown are children in line order for the keyboard and
// screen readers.
class PosCartLineColumn : public QWidget {
    Q_OBJECT
public:
    struct Tiles {
        std::function<QWidget*(QWidget* parent)> build;        // a new tile, made under the column, to be filled
        std::function<void(QWidget* tile, int line)> fill;     // shows the line
        std::function<void(QWidget* tile, int line)> placed;   // the tile now stands for the line (-1: none)
    };
    PosCartLineColumn(int spacing, Tiles tiles, QWidget* parent = nullptr);
    // The view the column scrolls in: lines get tiles as they come near it.
    // Without one, every line has its tile.
    void setScrollArea(QScrollArea* area);
    // What each line was: the place it had before and whether it shows the
    // same (its tile and height stay) or changed (its tile is filled again);
    // from -1 for a new line.
    struct Was {
        int from = -1;
        bool same = false;
    };
    void setLines(const std::vector<Was>& lines);
    int lineCount() const { return int(lines_.size()); }
    QWidget* tileOf(int line) const;
    int lineOf(const QWidget* tile) const;
    // Where the line stands in the column.
    QRect lineRect(int line) const;
    // Scrolls the view to the line now, and again once the layouts around have run.
    void bringIntoView(int line);
    // Tiles built so far, shown or kept for reuse.
    int tilesBuilt() const { return built_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    struct Line {
        QWidget* tile = nullptr;
        int y = 0;
        int height = -1;       // at measuredWidth_, once measured
        int minimumWidth = 0;  // with the height
        int askedHeight = -1;  // at askedWidth_, once measured
        bool filled = false;   // the tile shows this line as it is
    };
    // The line's height at the width, read off its tile or a spare one filled with it.
    int measure(size_t line, int width) const;
    QWidget* spare() const;
    // Places the lines from `from` on, measuring at the column's width those
    // not measured yet (all of them when the width changed), then gives tiles
    // to the lines in view.
    void relayout(size_t from);
    // Tiles for the lines near the view, taken from those out of it.
    void fillView();
    void scrollToLine(int line, bool growRoom);
    int totalFor(int width) const;
    void release(QWidget* tile);
    Tiles make_;
    QScrollArea* area_ = nullptr;
    QWidget* viewport_ = nullptr;
    mutable std::vector<Line> lines_;
    mutable std::vector<QWidget*> free_; // hidden, for lines coming into view
    mutable int built_ = 0;
    int spacing_;
    int measuredWidth_ = -1;
    mutable int askedWidth_ = -1;
    int total_ = 0;
    bool filling_ = false;
    int intoView_ = -1; // the line to bring into view once the layouts ran
    QSet<QWidget*> changed_; // tiles that laid themselves out since the column last measured
};
