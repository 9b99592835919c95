/*
 * Builds the till's widgets: header, search field, shortcuts, chips, cart bar, totals and the
 * cart's lines. The simple ones take callbacks and are refreshed through setters such as setState,
 * setOptions and setValues. The cart is the elaborate part: PosCartLineColumn stores a position
 * and height for each line, but gives tiles only to lines near the view or holding the focus, and
 * reuses tiles that scroll away. Changes go through setLines to relayout, which stacks the lines,
 * and then to fillView, which hands out, fills and places the tiles.
 */
#include "app/pages/pos/pos_widgets.h"

#include "app/kit/bring_into_view.h"
#include "app/kit/chip.h"
#include "app/pages/pos/pos_product_grid.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_service.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <algorithm>
#include <QApplication>
#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QCoreApplication>
#include <QHash>
#include <utility>
#include <vector>

namespace {

QColor c(QRgb v) { return CorvantaColors::color(v); }
// The price fields of the cart's lines, styled once by the column that holds
// them: a style sheet of each field's own is parsed and polished again for
// every line added.
QString linePriceStyle() {
    // The selector matches the object name that PosCartItemTile gives its price field; change one
    // without the other and the field loses this style.
    return CorvantaStyle::themed(QStringLiteral("QLineEdit#posLinePrice{background:@white;border:1px solid @slate200;border-radius:@radius.pill;padding:@space.s @space.smPlus;"
                          "color:@slate900;font-size:@font.body;} QLineEdit#posLinePrice:focus{border:1.5px solid @indigo600;}"));
}
} // namespace

// ---- Header

PosHeader::PosHeader(std::function<void()> onOpen, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), onOpen_(std::move(onOpen)), onClose_(std::move(onClose)) {
    title_ = new CorvantaText(QCoreApplication::translate("PosWidgets", "Point de vente"), corvantaTitleFont(CorvantaFontSize::heroTitle),
                              c(CorvantaColors::ink));
    title_->setMaxLines(1);
    pill_ = new CorvantaBox(CorvantaDecoration::filled(QColor(Qt::transparent), 999));
    pill_->setObjectName(QStringLiteral("posRegisterPill"));
    pillIcon_ = corvantaIcon(LucideIcons::lockOpen, 14, c(CorvantaPosColors::registerOpen));
    pillText_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption, QFont::Bold), CorvantaColors::color(CorvantaPosColors::registerOpen));
    pill_->setLayout(rowLayout({pillIcon_, pillText_}, 6, {10, 5, 12, 5}));
    // Maximum keeps the pill as narrow as its icon and text instead of letting the row stretch it.
    pill_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    openBtn_ = new CorvantaButton(QCoreApplication::translate("PosWidgets", "Ouvrir la caisse"), CorvantaButton::Look::filled,
                                  c(CorvantaPosColors::registerOpen));
    openBtn_->setObjectName(QStringLiteral("posOpenRegister"));
    openBtn_->setLeadingIcon(LucideIcons::lockOpen);
    openBtn_->setMetrics(42, 12, CorvantaFontSize::body);
    closeBtn_ = new CorvantaButton(QCoreApplication::translate("PosWidgets", "Fermer la caisse"),
                                   CorvantaButton::Look::outlined, c(CorvantaKitColors::slateDark));
    closeBtn_->setObjectName(QStringLiteral("posCloseRegister"));
    closeBtn_->setLeadingIcon(LucideIcons::lock);
    closeBtn_->setMetrics(42, 12, CorvantaFontSize::body);
    connect(openBtn_, &QPushButton::clicked, this, [this] { if (onOpen_) onOpen_(); });
    connect(closeBtn_, &QPushButton::clicked, this, [this] { if (onClose_) onClose_(); });
    titleRow_ = new QHBoxLayout;
    titleRow_->setSpacing(CorvantaSpace::smPlus);
    titleRow_->addWidget(title_, 1);
    titleRow_->addWidget(pill_, 0, Qt::AlignVCenter);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(CorvantaSpace::smPlus);
    column_->addLayout(titleRow_);
    column_->addWidget(openBtn_);
    column_->addWidget(closeBtn_);
    // The pill has no text or colour of its own until this call, which gives the header its closed
    // look.
    setState(false, false);
}

// Brings pill, title and buttons in line with the register. Compact puts the pill on a row of its
// own below the title; otherwise it sits at the end of the title row.
void PosHeader::setState(bool registerOpen, bool compact) {
    // Every change of the cart asks again: the same state is not laid out and painted again.
    if (stateShown_ && registerOpen == open_ && compact == compact_) return;
    stateShown_ = true;
    open_ = registerOpen;
    if (compact != compact_) {
        compact_ = compact;
        // The pill is in one of the two layouts, and removing a widget from a layout that does not
        // hold it does nothing, so both are asked without checking which.
        titleRow_->removeWidget(pill_);
        column_->removeWidget(pill_);
        // Index 1 is the place right under the title row, above any buttons in the column.
        if (compact) column_->insertWidget(1, pill_, 0, Qt::AlignLeft);
        else titleRow_->addWidget(pill_, 0, Qt::AlignVCenter);
    }
    title_->setTextFont(corvantaTitleFont(compact || singleLine_ ? CorvantaFontSize::title2 : CorvantaFontSize::heroTitle));
    const QRgb col = registerOpen ? CorvantaPosColors::registerOpen : CorvantaPosColors::registerClosed;
    pill_->setDecoration(CorvantaDecoration::filled(CorvantaColors::withOpacity(col, 0.12), 999));
    setCorvantaIcon(pillIcon_, registerOpen ? LucideIcons::lockOpen : LucideIcons::lock, 14, c(col));
    pillText_->setText(registerOpen ? QCoreApplication::translate("PosWidgets", "Caisse ouverte")
                                    : QCoreApplication::translate("PosWidgets", "Caisse fermée"));
    QPalette pal = pillText_->palette();
    pal.setColor(QPalette::WindowText, c(col));
    pillText_->setPalette(pal);
    // The two buttons exclude each other: exactly one of them is on offer for a given state.
    openBtn_->setVisible(!registerOpen);
    closeBtn_->setVisible(registerOpen);
}

void PosHeader::setSingleLine(bool singleLine) {
    if (singleLine == singleLine_) return;
    singleLine_ = singleLine;
    // Open is moved before close, so their order is the same in the row and in the column.
    for (QWidget* b : {static_cast<QWidget*>(openBtn_), static_cast<QWidget*>(closeBtn_)}) {
        titleRow_->removeWidget(b);
        column_->removeWidget(b);
        if (singleLine) titleRow_->addWidget(b, 0, Qt::AlignVCenter);
        else column_->addWidget(b);
    }
    stateShown_ = false; // the title's font follows the line
    // Asks for the state already shown; it gets past the early return only because stateShown_ was
    // just cleared.
    setState(open_, compact_);
}

// ---- Search field

// Made once the field is in place, where it is styled as it is made.
void PosSearchField::showClearButton() { edit_->setClearButtonEnabled(true); }

// The field, its icon and the scan button only report through onChanged, onSubmitted and onScan;
// each may be left empty, and then nothing happens.
PosSearchField::PosSearchField(QWidget* parent) : QWidget(parent) {
    auto* box = new KitCard(this, CorvantaKitRadii::searchCard);
    edit_ = corvantaBareLineEdit(QCoreApplication::translate("PosWidgets", "Rechercher produit, code-barres, SKU…"));
    edit_->setObjectName(QStringLiteral("posSearchField"));
    edit_->setFont(corvantaBodyFont(CorvantaFontSize::headline));
    box->setLayout(rowLayout({corvantaIcon(LucideIcons::search, 18, c(CorvantaColors::slateLight)), layoutItem(edit_, 1)},
                             10, {14, 10, 12, 10}));
    scan_ = new CorvantaButton(QCoreApplication::translate("PosWidgets", "Scan"), CorvantaButton::Look::filled, c(CorvantaColors::indigo));
    scan_->setObjectName(QStringLiteral("posScanButton"));
    scan_->setLeadingIcon(LucideIcons::scanLine);
    scan_->setMetrics(46, 16, CorvantaFontSize::body);
    setLayout(rowLayout({layoutItem(box, 1), scan_}, 10));
    // textChanged also fires when code sets or clears the text, not just on typing. A caller that
    // does so and wants no filter pass has to mute its own handler, as PosScreen does with
    // quietText_.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) { if (onChanged) onChanged(t); });
    // An Enter that ends a scanner's burst is taken by PosWedgeInput when it watches this field,
    // and does not arrive here.
    connect(edit_, &QLineEdit::returnPressed, this, [this] { if (onSubmitted) onSubmitted(edit_->text()); });
    connect(scan_, &QPushButton::clicked, this, [this] { if (onScan) onScan(); });
}

void PosSearchField::setOptions(bool scanShown, bool compact) {
    scan_->setVisible(scanShown);
    // Compact leaves the button with its icon alone.
    scan_->setText(compact ? QString() : QCoreApplication::translate("PosWidgets", "Scan"));
}

// ---- Till keys

namespace PosTillKeys {
QKeySequence pay() { return QKeySequence(Qt::Key_F12); }
QKeySequence hold() { return QKeySequence(Qt::Key_F9); }
QKeySequence newSale() { return QKeySequence(Qt::Key_F2); }

// Ties the three keys to a till widget. The shortcuts are children of the till and go with it; an
// empty action leaves its key without effect.
void install(QWidget* till, std::function<void()> onPay, std::function<void()> onHold, std::function<void()> onNewSale) {
    const auto add = [till](const QKeySequence& key, std::function<void()> action) {
        auto* shortcut = new QShortcut(key, till);
        // The keys work while the till or a widget inside it has the focus, so they stay quiet
        // when the focus is in another window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // A key held down acts once; with repeat on, it would start the same payment or new sale
        // several times.
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, till, [action = std::move(action)] { if (action) action(); });
    };
    add(pay(), std::move(onPay));
    add(hold(), std::move(onHold));
    add(newSale(), std::move(onNewSale));
}

void showKeyInToolTip(QWidget* button, const QString& what, const QKeySequence& key) {
    // With "Encaisser" and F12 the tip reads "Encaisser (F12)".
    button->setToolTip(what + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
}
} // namespace PosTillKeys

// ---- Quick actions

PosQuickActions::PosQuickActions(std::function<void()> onHold, std::function<void()> onPending,
                                 std::function<void()> onNewSale, std::function<void()> onThermal,
                                 std::function<void()> onA4, QWidget* parent)
    : QWidget(parent) {
    // Sideways when narrower than the chips, never cutting their labels; the
    // chips are made in the row, where they are styled once.
    auto* row = new KitChipRow({}, this);
    // Chips appear in the order of these calls. The chip is returned so that the caller can keep
    // it for a tooltip or a later change of state.
    auto add = [&](char32_t icon, const Tr3& label, const QString& name, std::function<void()> action) {
        auto* chip = new KitChip(label, std::move(action), CorvantaRole::accent, KitChip::Look::filled, row->chipParent());
        chip->setIcon(icon);
        chip->setObjectName(name);
        row->addChip(chip);
        return chip;
    };
    hold_ = add(LucideIcons::pause, Tr3("PosWidgets", "Mise en attente"), QStringLiteral("posHoldChip"), std::move(onHold));
    add(LucideIcons::clock, Tr3("PosWidgets", "En attente"), QStringLiteral("posPendingChip"), std::move(onPending));
    KitChip* newSale = add(LucideIcons::filePlus, Tr3("PosWidgets", "Nouvelle vente"), QStringLiteral("posNewSaleChip"), std::move(onNewSale));
    PosTillKeys::showKeyInToolTip(hold_, QCoreApplication::translate("PosWidgets", "Mettre la vente en attente"), PosTillKeys::hold());
    PosTillKeys::showKeyInToolTip(newSale, QCoreApplication::translate("PosWidgets", "Nouvelle vente"), PosTillKeys::newSale());
    // The printer chips exist only when a handler was given, so a till without printer settings
    // shows no dead chip. The handler is tested before it is moved away.
    if (onThermal)
        add(LucideIcons::printer, Tr3("PosWidgets", "Configurer imprimante thermique (Bluetooth / WiFi)"),
            QStringLiteral("posThermalChip"), std::move(onThermal));
    if (onA4)
        add(LucideIcons::fileText, Tr3("PosWidgets", "Configurer imprimante A4 (bureau)"), QStringLiteral("posA4Chip"),
            std::move(onA4));
    setLayout(columnLayout({row}));
}

// Affects the chip alone; the key set by PosTillKeys::install is a separate shortcut.
void PosQuickActions::setCanHold(bool canHold) { hold_->setEnabled(canHold); }

// ---- Scan chips

PosScanQuickRow::PosScanQuickRow(std::function<void()> onQr, std::function<void()> onBarcode, QWidget* parent)
    : QWidget(parent) {
    // Returns the chip and writes its label through labelOut, so that setOptions can later hide
    // the text without the icon. The stretch on both sides keeps the content centred when the chip
    // widens.
    auto make = [&](char32_t icon, const QString& label, QRgb color, QLabel** labelOut, const QString& name,
                    std::function<void()> action) {
        auto* chip = new CorvantaTapBox(
            CorvantaDecoration::filled(CorvantaColors::withOpacity(color, 0.08), CorvantaKitRadii::tile)
                .withBorder(CorvantaColors::withOpacity(color, 0.25), 1));
        chip->setObjectName(name);
        *labelOut = kitLabel(label, corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), CorvantaColors::color(color));
        chip->setLayout(rowLayout({layoutStretch(), corvantaIcon(icon, 16, c(color)), layoutItem(*labelOut, 0), layoutStretch()},
                                  8, {12, 9, 12, 9}));
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &CorvantaTapBox::clicked, this, [action] { if (action) action(); });
        return chip;
    };
    qr_ = make(LucideIcons::qrCode, QCoreApplication::translate("PosWidgets", "Scanner QR"), CorvantaPosColors::scanQr, &qrLabel_,
               QStringLiteral("posScanQrChip"), std::move(onQr));
    barcode_ = make(LucideIcons::scanBarcode, QCoreApplication::translate("PosWidgets", "Code-barres"), CorvantaPosColors::scanBarcode,
                    &barcodeLabel_, QStringLiteral("posScanBarcodeChip"), std::move(onBarcode));
    setLayout(rowLayout({layoutItem(qr_, 1), layoutItem(barcode_, 1)}, 10));
}

void PosScanQuickRow::setOptions(bool qr, bool barcode, bool compact) {
    // With both modes off the row itself is hidden, so it leaves no gap in the layout around it.
    setVisible(qr || barcode);
    qr_->setVisible(qr);
    barcode_->setVisible(barcode);
    qrLabel_->setVisible(!compact);
    barcodeLabel_->setVisible(!compact);
}

// ---- Cart bar

namespace {
// Zero and one have their own wording; from 2 up the number is put before the plural, as in "3
// articles".
QString countText(int n) {
    if (n == 0) return QCoreApplication::translate("PosWidgets", "Panier vide");
    if (n == 1) return QCoreApplication::translate("PosWidgets", "1 article");
    return QString::number(n) + QCoreApplication::translate("PosWidgets", " articles");
}
} // namespace

PosCartBar::PosCartBar(std::function<void()> onOpenCart, std::function<void()> onPay, QWidget* parent)
    : CorvantaBox(CorvantaDecoration::filled(CorvantaColors::surface, 0).withShadow(CorvantaPalette::withAlpha(CorvantaPalette::slate900, 30), 16, -2),
                  parent) {
    setObjectName(QStringLiteral("posCartBar"));
    summary_ = new CorvantaTapBox(CorvantaDecoration::filled(CorvantaKitColors::mist, CorvantaKitRadii::tile));
    summary_->setObjectName(QStringLiteral("posOpenCart"));
    auto* iconHost = new QWidget;
    // The icon and badge are placed by hand, with no layout, so that they can overlap. The 24 px
    // cart at x 0 reaches x 24, while the 16 px badge starts at x 18 and ends at 34, the width of
    // this host.
    iconHost->setFixedSize(34, 30);
    auto* icon = corvantaIcon(LucideIcons::shoppingCart, 24, c(CorvantaColors::indigo), iconHost);
    icon->move(0, 4);
    badge_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::micro, QFont::Bold), CorvantaColors::color(CorvantaKitColors::white), iconHost);
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@red500;border-radius:@radius.badge;")));
    badge_->setGeometry(18, 0, 16, 16);
    count_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption), CorvantaColors::color(CorvantaColors::slate));
    total_ = kitLabel({}, corvantaTitleFont(CorvantaFontSize::figure, QFont::Bold), CorvantaColors::color(CorvantaColors::ink));
    summary_->setLayout(rowLayout({iconHost, layoutItem(layoutHost(columnLayout({count_, total_}, 0)), 1),
                                   corvantaIcon(LucideIcons::chevronRight, 18, c(CorvantaColors::slateLight))},
                                  10, {12, 8, 12, 8}));
    pay_ = new CorvantaButton(QCoreApplication::translate("PosWidgets", "Payer"), CorvantaButton::Look::filled, c(CorvantaPosColors::pay));
    pay_->setObjectName(QStringLiteral("posPayButton"));
    pay_->setLeadingIcon(LucideIcons::creditCard);
    pay_->setMetrics(52, 14, CorvantaFontSize::headline);
    PosTillKeys::showKeyInToolTip(pay_, QCoreApplication::translate("PosWidgets", "Encaisser"), PosTillKeys::pay());
    connect(summary_, &CorvantaTapBox::clicked, this, [onOpenCart] { if (onOpenCart) onOpenCart(); });
    connect(pay_, &QPushButton::clicked, this, [onPay] { if (onPay) onPay(); });
    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
    layout_->setSpacing(CorvantaSpace::smPlus);
    layout_->addWidget(summary_, 1);
    layout_->addWidget(pay_);
}

// Shows the cart's count and total. An empty cart has no badge, and a sale that cannot be paid has
// no pay button.
void PosCartBar::setState(const QString& totalText, int itemCount, bool canPay, bool stacked) {
    count_->setText(countText(itemCount));
    total_->setText(totalText);
    badge_->setVisible(itemCount > 0);
    badge_->setText(QString::number(itemCount));
    pay_->setVisible(canPay);
    // Stacking is used only when there is a pay button to put under the summary; without it the
    // summary keeps the single row.
    layout_->setDirection(stacked && canPay ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// ---- Totals card

PosTotalsCard::PosTotalsCard(QWidget* parent)
    : CorvantaBox(CorvantaDecoration::filled(CorvantaKitColors::mist, CorvantaKitRadii::tile), parent) {
    setObjectName(QStringLiteral("posTotalsCard"));
    // Makes one row of label and amount, writing the amount's label through `value` for setValues
    // to fill. The row is returned as a widget of its own, so that discount and tax can be hidden
    // whole, caption included.
    auto row = [](const QString& label, QLabel** value, QRgb color, bool big) {
        auto* l = kitLabel(label, big ? corvantaTitleFont(CorvantaFontSize::title3, QFont::Bold) : corvantaBodyFont(CorvantaFontSize::label), CorvantaColors::color(big ? CorvantaColors::ink : CorvantaColors::slate));
        *value = kitLabel({}, big ? corvantaTitleFont(CorvantaFontSize::figureStrong, QFont::Bold) : corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), CorvantaColors::color(color));
        (*value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return layoutHost(rowLayout({layoutItem(l, 1), *value}, 8));
    };
    auto* sub = row(QCoreApplication::translate("PosWidgets", "Sous-total"), &subtotal_, CorvantaColors::ink, false);
    discountRow_ = row(QCoreApplication::translate("PosWidgets", "Remise"), &discount_, CorvantaPosColors::discount, false);
    taxRow_ = row(QCoreApplication::translate("PosWidgets", "TVA"), &tax_, CorvantaColors::ink, false);
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    divider->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@slate200;")));
    auto* tot = row(QCoreApplication::translate("PosWidgets", "TOTAL"), &total_, CorvantaColors::ink, true);
    total_->setObjectName(QStringLiteral("posTotalValue"));
    setLayout(columnLayout({sub, discountRow_, taxRow_, divider, tot}, 8, {14, 12, 14, 12}));
}

// The amounts arrive as finished text. A row's visibility is decided by showDiscount and by
// whether tax is set, not by the amount, so a tax of zero that is given is still shown.
void PosTotalsCard::setValues(const QString& subtotal, const QString& discount, const QString& total,
                              bool showDiscount, const std::optional<QString>& tax) {
    subtotal_->setText(subtotal);
    // The minus sign is added here, so the discount must come without one: "5.00" becomes "-5.00".
    discount_->setText(u'-' + discount);
    discountRow_->setVisible(showDiscount);
    tax_->setText(tax.value_or(QString()));
    taxRow_->setVisible(tax.has_value());
    total_->setText(total);
}

// ---- Cart line

PosCartItemTile::PosCartItemTile(const Actions& a, QWidget* parent) : KitCard(parent, CorvantaKitRadii::tile) {
    // Thumbnail: the picture when loaded by the grid's cache is not shared here; a tinted glyph stands in.
    auto* thumb = new KitIconTile(LucideIcons::package, CorvantaRole::color(CorvantaRole::textSubtle),
                                  CorvantaRole::color(CorvantaRole::surfaceSunken), CorvantaPosMetrics::lineThumb);
    name_ = new CorvantaText({}, corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), c(CorvantaColors::ink));
    name_->setMaxLines(2);
    auto* info = new QVBoxLayout;
    info->setSpacing(CorvantaSpace::xxs);
    info->addWidget(name_);
    stock_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::overline), CorvantaColors::color(CorvantaColors::slate));
    stock_->setObjectName(QStringLiteral("posLineStock"));
    stock_->hide();
    info->addWidget(stock_);
    // The line's buttons paint themselves (no style sheet each).
    auto* remove = new KitIconButton(LucideIcons::x, 16, c(CorvantaColors::slate), 28, c(CorvantaKitColors::mist), 14);
    remove->setObjectName(QStringLiteral("posLineRemove"));
    remove->setToolTip(QCoreApplication::translate("PosWidgets", "Retirer"));
    // named_ gathers the tile's buttons, for showLine to give each an accessible name with the
    // product in it.
    named_.push_back(remove);
    connect(remove, &QToolButton::clicked, this, [f = a.onRemove] { if (f) f(); });

    // Builds minus and plus alike, the primary one in solid colour. Each also joins named_.
    auto qtyButton = [&](char32_t icon, bool primary, std::function<void()> f, const QString& objName, const QString& tip) {
        auto* b = new KitIconButton(icon, 15, primary ? CorvantaPalette::color(CorvantaPalette::white) : c(CorvantaColors::indigo),
                                     CorvantaPosMetrics::qtyButton,
                                     primary ? c(CorvantaColors::indigo) : CorvantaColors::withOpacity(CorvantaColors::indigo, 0.1), 9);
        b->setObjectName(objName);
        b->setToolTip(tip);
        named_.push_back(b);
        connect(b, &QToolButton::clicked, this, [f] { if (f) f(); });
        return b;
    };
    qty_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold), CorvantaColors::color(CorvantaColors::ink));
    qty_->setObjectName(QStringLiteral("posLineQty"));
    // A minimum width keeps the plus button from shifting as a short quantity gains or loses a
    // digit.
    qty_->setMinimumWidth(34);
    qty_->setAlignment(Qt::AlignCenter);
    total_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold), CorvantaColors::color(CorvantaColors::ink));
    total_->setObjectName(QStringLiteral("posLineTotal"));
    total_->setAlignment(Qt::AlignRight);
    unitPrice_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::overline), CorvantaColors::color(CorvantaColors::slate));
    unitPrice_->setAlignment(Qt::AlignRight);

    price_ = new QLineEdit;
    price_->setObjectName(QStringLiteral("posLinePrice"));
    price_->setPlaceholderText(QCoreApplication::translate("PosWidgets", "Prix unitaire"));
    price_->setToolTip(QCoreApplication::translate("PosWidgets", "Prix unitaire"));
    // The price is handed over as typed, and only on Enter. Leaving the field does not confirm it,
    // and the next showLine writes the line's own price back.
    connect(price_, &QLineEdit::returnPressed, this, [this, f = a.onPriceSubmitted] { if (f) f(price_->text()); });
    suffix_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption), CorvantaColors::color(CorvantaColors::slate));
    auto* edit = new KitIconButton(LucideIcons::pencil, 15, c(CorvantaColors::indigo), 30,
                                    CorvantaColors::withOpacity(CorvantaColors::indigo, 0.1), 9);
    edit->setObjectName(QStringLiteral("posLineEditPrice"));
    edit->setToolTip(QCoreApplication::translate("PosWidgets", "Modifier le prix"));
    connect(edit, &QToolButton::clicked, this, [f = a.onEditPrice] { if (f) f(); });

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::smPlus, CorvantaSpace::smPlus, CorvantaSpace::smPlus);
    col->setSpacing(CorvantaSpace::sm);
    col->addLayout(rowLayout({thumb, layoutItem(layoutHost(info), 1), layoutItem(remove, 0, Qt::AlignTop)}, 10));
    col->addLayout(rowLayout({qtyButton(LucideIcons::minus, false, a.onDecrement, QStringLiteral("posLineMinus"),
                                        QCoreApplication::translate("PosWidgets", "Diminuer la quantité")),
                              qty_, qtyButton(LucideIcons::plus, true, a.onIncrement, QStringLiteral("posLinePlus"),
                                              QCoreApplication::translate("PosWidgets", "Augmenter la quantité")),
                              layoutStretch(), layoutHost(columnLayout({total_, unitPrice_}, 0))},
                             6));
    col->addLayout(rowLayout({layoutItem(price_, 1), suffix_, edit}, 6));
    named_.push_back(edit);
    error_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::overline, QFont::DemiBold), CorvantaColors::color(CorvantaColors::danger));
    error_->setObjectName(QStringLiteral("posLinePriceError"));
    error_->hide();
    col->addWidget(error_);
}

// Fills the tile from one cart line. The column reuses tiles for other lines, so whatever can
// differ between two lines has to be set here on every call, hidden parts included, or the
// previous line would show through.
void PosCartItemTile::showLine(const Shown& s) {
    const QJsonObject& line = s.line;
    // A unit price that is not a JSON number reads as 0. The line total below is unit times
    // quantity: 2.5 and 3 give 7.5.
    const double unit = line.value(u"unit_price").toDouble();
    const double qty = ProductsParse::decimal(line.value(u"quantity"));
    const QJsonValue productName = line.value(u"product_name");
    // A name sent as a number is shown as its digits, and a missing or null one becomes "Produit".
    // An empty string stays empty.
    QString name = productName.isString() ? productName.toString()
                   : productName.isDouble() ? QString::number(productName.toDouble())
                                            : QString();
    if (productName.isUndefined() || productName.isNull()) name = QCoreApplication::translate("PosWidgets", "Produit");
    if (line.value(u"variant_name").isString() && !line.value(u"variant_name").toString().isEmpty())
        name += QStringLiteral(" · ") + line.value(u"variant_name").toString();
    // Three lines give three "+" buttons: each is named with its line's product.
    if (!nameShown_ || name != name_->text()) {
        name_->setText(name);
        for (QWidget* b : named_) b->setAccessibleName(b->toolTip() + QStringLiteral(" · ") + name);
        // Needed for a first line whose name is empty: it equals the label's initial text, and
        // without this flag the buttons would go without an accessible name.
        nameShown_ = true;
    }
    // Stock appears only for a product that tracks it and when a figure is known.
    const bool stockShown = line.value(u"track_stock").toBool() && s.stock;
    if (stockShown) {
        // The colour follows what is still available when that is known, otherwise the stock
        // itself. At or below stockEpsilon it counts as out, up to and including lowStockLimit as
        // low; the epsilon absorbs the tiny remainders of decimal quantities.
        const double q = s.available.value_or(*s.stock);
        const QRgb col = q <= CorvantaPosMetrics::stockEpsilon ? CorvantaPosColors::outOfStock
                         : q <= CorvantaPosMetrics::lowStockLimit ? CorvantaPosColors::lowStock
                                                                  : CorvantaColors::slate;
        // Read from the label, not remembered: a tile moved to another window
        // has its labels' palettes set back to those they were styled with.
        if (stock_->palette().color(QPalette::WindowText).rgb() != col) {
            QPalette pal = stock_->palette();
            pal.setColor(QPalette::WindowText, CorvantaColors::color(col));
            stock_->setPalette(pal);
        }
        stock_->setText(posStockLabel(s.available, s.unitSymbol, *s.stock));
    }
    stock_->setVisible(stockShown);
    qty_->setText(ProductsFormat::qty(qty));
    total_->setText(Money::text(unit * qty, Money::Style::grouped, s.symbol));
    unitPrice_->setText(Money::text(unit, Money::Style::grouped, s.symbol) + QStringLiteral(" / ") +
                        (s.unitSymbol ? *s.unitSymbol : QStringLiteral("u")));
    price_->setText(Money::number(unit, Money::Style::field)); // also sets back a price typed and not confirmed
    suffix_->setText(s.symbol);
    error_->setText(s.priceError.value_or(QString()));
    // Visibility follows the presence of an error, so clearing one means passing none rather than
    // an empty text.
    error_->setVisible(s.priceError.has_value());
}

// ---- Cart lines

namespace {
// A tile filled again has its labels' sizes changed under layouts that
// settle later, from the inside out: they are settled now, so that it
// measures what it shows (also hidden, as the spare tile that measures lines).
void settleCartTile(QWidget* w) {
    // Children go first because a parent's layout works from their size hints; activated the other
    // way round, it would use the sizes of the line shown before.
    for (QObject* o : w->children())
        if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow() && child->layout()) settleCartTile(child);
    if (QLayout* l = w->layout()) l->activate();
}
} // namespace

// `tiles` supplies build, fill and placed, so the column itself knows nothing of what a tile
// shows. For each line it keeps y, height, its tile if it has one, and whether that tile is filled
// with the line's present content. Tiles without a line wait hidden in free_.
PosCartLineColumn::PosCartLineColumn(int spacing, Tiles tiles, QWidget* parent)
    : QWidget(parent), make_(std::move(tiles)), spacing_(spacing) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setStyleSheet(linePriceStyle());
    // Growing by a line at the bottom paints that line, not the tiles above it again.
    setAttribute(Qt::WA_StaticContents);
}

// Scrolling and resizing the viewport both change which lines need tiles. Until an area is set,
// fillView treats the whole column as in view and gives every line a tile.
void PosCartLineColumn::setScrollArea(QScrollArea* area) {
    area_ = area;
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fillView(); });
    viewport_ = area->viewport();
    viewport_->installEventFilter(this);
}

// Returns a hidden tile that shows no line, building one if none waits. It stays in free_: measure
// only borrows it, and a caller that gives it to a line must take it out, as fillView does.
QWidget* PosCartLineColumn::spare() const {
    if (free_.empty()) {
        // Made where it shows, and so styled once.
        QWidget* tile = make_.build(const_cast<PosCartLineColumn*>(this));
        ++built_;
        tile->hide();
        // Tiles are watched from the start, so that their layout requests reach changed_.
        tile->installEventFilter(const_cast<PosCartLineColumn*>(this));
        // Fonts and style have to be applied before the first measure, or the heights would be
        // those of an unstyled tile.
        tile->ensurePolished();
        free_.push_back(tile);
    }
    return free_.back();
}

// Returns the height line `at` needs at this width, and as a side effect records its minimum width
// for minimumSizeHint. The measuring tile must show the line's content, so it is filled first
// unless it already does.
int PosCartLineColumn::measure(size_t at, int width) const {
    Line& line = lines_[at];
    QWidget* tile = line.tile;
    // Three cases: the line's own tile is out of date and is filled; the line has no tile and
    // borrows a spare; or its tile is up to date, and null here means "no filling needed".
    if (tile && !line.filled) line.filled = true;
    else if (!tile) tile = spare(); // a line out of view is measured on a tile kept for reuse
    else tile = nullptr;
    if (tile) {
        make_.fill(tile, int(at));
        settleCartTile(tile);
    }
    tile = tile ? tile : line.tile;
    const int h = tile->hasHeightForWidth() ? tile->heightForWidth(width) : tile->sizeHint().height();
    line.minimumWidth = tile->minimumSizeHint().width();
    // A height-for-width answer can be lower than the tile's minimum, which would squeeze its
    // content.
    return std::max(h, tile->minimumSizeHint().height());
}

// Takes the new list of lines, each saying which old line it was (`from`) and whether its content
// is the `same`, so tiles and heights carry over. With lines A, B, C and B removed, `was` names 0
// and 2: A stays, C keeps its tile and height, B's tile is released, and the layout restarts at
// index 1.
void PosCartLineColumn::setLines(const std::vector<Was>& was) {
    std::vector<Line> next(was.size());
    std::vector<bool> kept(lines_.size(), false);
    size_t first = was.size();
    for (size_t i = 0; i < was.size(); ++i) {
        const int from = was[i].from;
        // An index out of range, or an old line already claimed by an earlier entry, gives a line
        // without a tile; two lines must never share one.
        if (from >= 0 && size_t(from) < lines_.size() && !kept[size_t(from)]) {
            kept[size_t(from)] = true;
            next[i] = lines_[size_t(from)];
            if (!was[i].same) {
                next[i].filled = false; // its tile shows the line as it is now, and is measured again
                next[i].height = next[i].askedHeight = -1;
            }
        }
        // Records the first line that moved or changed. Those before it keep their place and are
        // not laid out again.
        if (first == was.size() && (from != int(i) || !was[i].same)) first = i;
    }
    // The size check matters when lines were dropped from the end: of three lines, the first two
    // are unchanged, yet the third has to go.
    if (first == was.size() && was.size() == lines_.size()) return;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!kept[i] && lines_[i].tile) release(lines_[i].tile);
    // Done after the release above, since `kept` holds indexes into the old list.
    lines_ = std::move(next);
    relayout(std::min(first, lines_.size()));
}

// Tells the owner that the tile shows no line (-1), then keeps it hidden for reuse. It is not
// deleted, and its old content remains until the next fill.
void PosCartLineColumn::release(QWidget* tile) {
    make_.placed(tile, -1);
    tile->hide();
    free_.push_back(tile);
}

// Null for an index out of range, and also for a valid line that is out of view and has no tile.
QWidget* PosCartLineColumn::tileOf(int line) const {
    return line >= 0 && size_t(line) < lines_.size() ? lines_[size_t(line)].tile : nullptr;
}

// Expects a real tile: null would match the first line that has none. A spare tile gives -1.
int PosCartLineColumn::lineOf(const QWidget* tile) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].tile == tile) return int(i);
    return -1;
}

// Comes from the stored geometry, so it also answers for lines without a tile. A line not yet
// measured gets height 0.
QRect PosCartLineColumn::lineRect(int line) const {
    if (line < 0 || size_t(line) >= lines_.size()) return {};
    return {0, lines_[size_t(line)].y, width(), std::max(0, lines_[size_t(line)].height)};
}

// Height the column would need at a width it may not have. Answers are kept in askedHeight, apart
// from the laid-out `height`, so a layout trying out widths does not disturb the lines on screen.
int PosCartLineColumn::totalFor(int width) const {
    // One width is remembered at a time; a question for another drops every stored answer.
    if (width != askedWidth_) {
        askedWidth_ = width;
        for (Line& l : lines_) l.askedHeight = -1;
    }
    int total = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        // A tile that laid itself out since is measured anew.
        if (l.askedHeight < 0 || (l.tile && !changed_.isEmpty() && changed_.contains(l.tile))) l.askedHeight = measure(i, width);
        total += l.askedHeight;
    }
    // The spacing lies between lines, not after the last: three lines of 90 with a spacing of 8
    // need 270 + 16 = 286.
    return lines_.empty() ? 0 : total + spacing_ * int(lines_.size() - 1);
}

// Stacks the lines again from index `from`, trusting y and height of the line just before it.
// `from` may equal the number of lines, which happens when lines were removed at the end: nothing
// is moved, but the total is still corrected.
void PosCartLineColumn::relayout(size_t from) {
    const int w = width();
    // Wrapped text changes every height with the width, so a new width forces a start from 0 and a
    // full measure.
    const bool widthChanged = w != measuredWidth_;
    if (widthChanged) {
        measuredWidth_ = w;
        from = 0;
    }
    int y = from > 0 && from <= lines_.size() ? lines_[from - 1].y + lines_[from - 1].height + spacing_ : 0;
    if (from > lines_.size()) from = 0;
    for (size_t i = from; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        // Lines that only move (under a line added or taken out) keep their height.
        if (widthChanged || l.height < 0) l.height = measure(i, w);
        l.y = y;
        // Tiles not filled yet are left to fillView, which places them once they show the right
        // line.
        if (l.tile && l.filled) {
            const QRect at(0, y, w, l.height);
            if (l.tile->geometry() != at) l.tile->setGeometry(at);
        }
        y += l.height + spacing_;
    }
    // Takes off the spacing added after the last line: two lines of 90 with a spacing of 8 leave y
    // at 196, and the total is 188.
    const int total = lines_.empty() ? 0 : y - spacing_;
    if (total != total_) {
        total_ = total;
        // Asked for only when the total differs, as it makes the layouts around the column run
        // again.
        updateGeometry();
    }
    fillView();
}

// Matches tiles to the lines near the view: takes them from lines that left, gives them to lines
// that came, then fills, places and shows them. Called after every layout, scroll, move or resize,
// so it does little when nothing changed.
void PosCartLineColumn::fillView() {
    // Placing and showing tiles can send events that lead back here while lines_ is half updated;
    // such nested calls are ignored.
    if (filling_) return;
    filling_ = true;
    // The lines from a view's height above the view to one below it; at
    // either end of the cart, three views' height from that end, so that as
    // many lines have tiles wherever the view is (and a scan far from the end
    // finds the tiles it needs).
    int top = 0, bottom = total_;
    if (area_ && area_->widget() && area_->widget()->isAncestorOf(this)) {
        const int view = area_->viewport()->height();
        // Mapping the column's origin into the viewport gives a negative y once scrolled. With a
        // view of 600 and a scroll of 1000, y is -1000, so top is 400 and bottom 2200.
        top = -mapTo(area_->viewport(), QPoint()).y() - view;
        bottom = top + 3 * view;
        // Past the end, the range slides back up: with a total of 1500, the range 400 to 2200
        // becomes -300 to 1500.
        if (bottom > total_) top -= bottom - total_, bottom = total_;
        // Above the start it slides down by the same rule, so -300 to 1500 becomes 0 to 1800. This
        // comes last, so top is never negative.
        if (top < 0) bottom -= top, top = 0;
    }
    const auto near = [&](const Line& l) { return l.y + l.height >= top && l.y <= bottom; };
    const QWidget* focus = QApplication::focusWidget();
    std::vector<QWidget*> out;
    // A tile that holds the keyboard focus stays with its line however far it is scrolled, since
    // reusing it would put a price being typed under another product.
    for (Line& l : lines_)
        if (l.tile && !near(l) && !(focus && l.tile->isAncestorOf(focus))) {
            out.push_back(l.tile);
            l.tile = nullptr;
        }
    size_t changedFrom = lines_.size();
    bool assigned = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        if (!l.tile && !near(l)) continue;
        if (!l.tile) {
            // Tiles just taken from other lines are used first: they are still visible and need no
            // hiding and showing. The spare comes next, and has to be removed from free_ here
            // because spare() leaves it there.
            if (!out.empty()) {
                l.tile = out.back();
                out.pop_back();
            } else {
                l.tile = spare();
                free_.pop_back();
            }
            l.filled = false;
            assigned = true;
        }
        if (!l.filled && l.height >= 0) {
            // Measured already (on a spare tile, to the same height): filled only.
            make_.fill(l.tile, int(i));
            settleCartTile(l.tile);
            l.filled = true;
        } else if (!l.filled) {
            // The line had no height yet, so measure fills its tile and finds one. The lines below
            // now stand at the wrong y, which changedFrom remembers for the relayout at the end.
            l.height = measure(i, measuredWidth_);
            changedFrom = std::min(changedFrom, i);
        }
        // Told for every line with a tile, not just newly given ones, as a tile that kept its line
        // may have a new index after a removal.
        make_.placed(l.tile, int(i));
        const QRect at(0, l.y, width(), l.height);
        if (l.tile->geometry() != at) l.tile->setGeometry(at);
        // Shown last, after filling and placing, so that the tile does not flash its former line
        // or position.
        if (l.tile->isHidden()) l.tile->show();
    }
    // What no line took is hidden and goes back to free_.
    for (QWidget* tile : out) release(tile);
    // Once lines go without a tile, one tile kept ready measures the next
    // line added (and shows it), so that a scan builds none.
    if (free_.empty() && std::any_of(lines_.cbegin(), lines_.cend(), [](const Line& l) { return !l.tile; })) spare();
    if (assigned) {
        // Tiles keep the lines' order as children and for the Tab key (whose
        // order is kept between the controls themselves: a tile takes no focus).
        QWidget* before = nullptr;
        int beforeAt = -1;
        bool raising = false;
        const QObjectList& kids = children();
        for (Line& l : lines_) {
            if (!l.tile) continue;
            const int at = int(kids.indexOf(l.tile));
            // Once one tile is found out of order, it and all after it are raised in turn, which
            // moves each to the end of the children. With positions 3, 5, 4 only the third is
            // raised, and the order is right again.
            if (raising || at < beforeAt) {
                raising = true;
                l.tile->raise();
            }
            beforeAt = at;
            for (QWidget* control : l.tile->findChildren<QWidget*>()) {
                // Controls that Tab does not reach are passed over, and the chain runs on from one
                // tile's last control to the next tile's first.
                if (!(control->focusPolicy() & Qt::TabFocus)) continue;
                if (before) QWidget::setTabOrder(before, control);
                before = control;
            }
        }
    }
    // Cleared before the relayout, which ends by calling this method again and would otherwise be
    // turned away. The repeat comes to an end because the lines measured above now have a height.
    filling_ = false;
    if (changedFrom < lines_.size()) relayout(changedFrom);
}

// Scrolls twice: at once, so the line shows without delay, and again from the event loop, when the
// surrounding layouts have settled.
void PosCartLineColumn::bringIntoView(int line) {
    scrollToLine(line, true);
    // The layouts around the column may move it yet: brought into view again
    // once they ran (the last line asked for, when several were).
    const bool pending = intoView_ >= 0;
    intoView_ = line;
    // A timer is already waiting and will read the newer intoView_, so several calls in a row cost
    // one late scroll.
    if (pending) return;
    QTimer::singleShot(0, this, [this] {
        // Delivers the layout requests still queued, so the scroll below works with final
        // positions and a final scroll range.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Reset before scrolling starts, so a request made meanwhile gets a timer of its own.
        scrollToLine(std::exchange(intoView_, -1), false);
    });
}

// Moves the view no further than needed to show the line, and not at all when it is fully visible.
// An area that is missing or hidden, or an index out of range, is ignored.
void PosCartLineColumn::scrollToLine(int line, bool growRoom) {
    if (!area_ || !area_->widget() || !area_->isVisible() || line < 0 || size_t(line) >= lines_.size()) return;
    const Line& l = lines_[size_t(line)];
    QScrollBar* bar = area_->verticalScrollBar();
    const int view = area_->viewport()->height();
    // Measured in the coordinates of the area's content, the same ones the scroll bar's value
    // uses, as other widgets may stand above the column.
    const int top = mapTo(area_->widget(), QPoint(0, l.y)).y(), bottom = top + l.height;
    if (top >= bar->value() && bottom <= bar->value() + view) return;
    int target = bar->value();
    // A line too tall for the view with its margins is centred. Otherwise it goes to the nearer
    // edge: with a view of 400 and a margin of 10, a line ending at 1000 below the view gives 1000
    // + 10 - 400 = 610.
    if (l.height + 2 * kitInViewMargin > view) target = (top + bottom) / 2 - view / 2;
    else if (bottom > bar->value() + view) target = bottom + kitInViewMargin - view;
    else target = top - kitInViewMargin;
    // A line just added below the column's old end: the view is scrolled now,
    // moving what it showed, and the layouts paint the strip that opened.
    if (growRoom && target > bar->maximum()) bar->setMaximum(target);
    // The bar limits the value to its range, which is why the maximum had to be raised first.
    bar->setValue(target);
}

// The width already laid out is answered from total_; any other is measured without moving a line.
int PosCartLineColumn::heightForWidth(int width) const {
    return width == measuredWidth_ ? total_ : totalFor(width);
}

QSize PosCartLineColumn::sizeHint() const {
    // Before the first layout there is no total yet, so the lines are measured at the minimum
    // width, taken as at least 1.
    const int h = measuredWidth_ >= 0 ? total_ : totalFor(std::max(minimumSizeHint().width(), 1));
    return {minimumSizeHint().width(), h};
}

// As wide as the widest minimum that measure has recorded so far. The height is 0, as
// heightForWidth and sizeHint speak for it.
QSize PosCartLineColumn::minimumSizeHint() const {
    int minW = 0;
    for (const Line& l : lines_) minW = std::max(minW, l.minimumWidth);
    return {minW, 0};
}

// Watches the column's tiles and the viewport, and nothing else, which is what makes the cast to
// QWidget valid. It notes tiles in changed_ and leaves the measuring to event(); no event is held
// back.
bool PosCartLineColumn::eventFilter(QObject* watched, QEvent* e) {
    // A tile lays itself out again when what it shows changed size: only it is measured again.
    const bool viewport = watched == viewport_;
    if (e->type() == QEvent::LayoutRequest && !viewport) changed_.insert(static_cast<QWidget*>(watched));
    if (e->type() == QEvent::Resize && viewport) fillView();
    return false;
}

// The column has no QLayout, so a tile's request for a new layout arrives here and is answered by
// measuring the tiles in changed_ alone.
bool PosCartLineColumn::event(QEvent* e) {
    if (e->type() != QEvent::LayoutRequest) return QWidget::event(e);
    if (measuredWidth_ < 0 || changed_.isEmpty()) return true;
    size_t first = lines_.size();
    for (size_t i = 0; i < lines_.size() && !changed_.isEmpty(); ++i) {
        // Taking the tile out of changed_ doubles as the test for whether it was there, and lets
        // the loop stop once the set is empty.
        if (!lines_[i].tile || !lines_[i].filled || !changed_.remove(lines_[i].tile)) continue;
        // The height kept for the other width is out of date as well.
        lines_[i].askedHeight = -1;
        // The tile is filled already, so this just reads its new size. If the height is the same,
        // the other lines are left alone.
        if (const int h = measure(i, measuredWidth_); h != lines_[i].height) {
            lines_[i].height = h;
            first = std::min(first, i);
        }
    }
    // Drops what matched no filled line, such as a spare tile that was filled to measure another.
    changed_.clear();
    if (first < lines_.size()) relayout(first);
    return true;
}

void PosCartLineColumn::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A new width can change every height; a new height alone only calls for a look at which lines
    // need tiles.
    if (width() != measuredWidth_) relayout(0);
    else fillView();
}

void PosCartLineColumn::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // When something above the column grows or shrinks, the column moves and other lines come near
    // the view, without any scrolling.
    fillView();
}
