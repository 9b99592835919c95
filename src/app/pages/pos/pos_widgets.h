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

// One cart line: picture, name and stock text, quantity stepper, amounts and unit price field.
class PosCartItemTile : public KitCard {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onDecrement, onIncrement, onRemove, onEditPrice;
        std::function<void(const QString&)> onPriceSubmitted;
    };
    PosCartItemTile(const QJsonObject& line, const QString& currencySymbol, const Actions& actions,
                    const std::optional<QString>& priceError, std::optional<double> stock,
                    std::optional<double> available, const std::optional<QString>& unitSymbol,
                    QWidget* parent = nullptr);
    QLineEdit* priceField() const { return price_; }

private:
    QLineEdit* price_;
};

// The cart's line tiles, one under the other at their height for the column's
// width. A change places only the tiles from the first one that changed on: a
// line added at the end measures and places its own tile, whatever the length
// of the cart (a box layout measures and places every tile whenever one is
// shown or changes). Tiles keep their order as children for the keyboard and
// screen readers; the column owns the tiles it shows.
class PosCartLineColumn : public QWidget {
    Q_OBJECT
public:
    explicit PosCartLineColumn(int spacing, QWidget* parent = nullptr);
    // The tiles to show, in order: new ones are adopted and shown, those no
    // longer listed are let go (the caller hides and deletes them).
    void setTiles(const std::vector<QWidget*>& tiles);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Placed {
        QWidget* tile;
        int height = -1; // at measuredWidth_, once measured
        int minimumWidth = 0;
        int askedHeight = -1; // at askedWidth_, once measured
    };
    static int measure(QWidget* tile, int width);
    // Places the tiles from `from` on, measuring at the column's width those
    // not measured yet (all of them when the width changed).
    void relayout(size_t from);
    // The height at another width than the column's: layouts ask it at their
    // minimum width on every change; each tile is measured there once.
    int totalFor(int width) const;
    mutable std::vector<Placed> tiles_;
    int spacing_;
    int measuredWidth_ = -1;
    mutable int askedWidth_ = -1;
    int total_ = 0;
    QSet<QWidget*> changed_; // tiles that laid themselves out since the column last measured
};
