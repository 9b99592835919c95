#include "app/pages/pos/pos_widgets.h"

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

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QCoreApplication>
#include <QHash>
#include <vector>

namespace {

QColor c(QRgb v) { return CorvantaColors::color(v); }
// The price fields of the cart's lines, styled once by the column that holds
// them: a style sheet of each field's own is parsed and polished again for
// every line added.
QString linePriceStyle() {
    return CorvantaStyle::themed(QStringLiteral("QLineEdit#posLinePrice{background:@white;border:1px solid @slate200;border-radius:12px;padding:@space.s @space.smPlus;"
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
    setState(false, false);
}

void PosHeader::setState(bool registerOpen, bool compact) {
    // Every change of the cart asks again: the same state is not laid out and painted again.
    if (stateShown_ && registerOpen == open_ && compact == compact_) return;
    stateShown_ = true;
    open_ = registerOpen;
    if (compact != compact_) {
        compact_ = compact;
        titleRow_->removeWidget(pill_);
        column_->removeWidget(pill_);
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
    openBtn_->setVisible(!registerOpen);
    closeBtn_->setVisible(registerOpen);
}

void PosHeader::setSingleLine(bool singleLine) {
    if (singleLine == singleLine_) return;
    singleLine_ = singleLine;
    for (QWidget* b : {static_cast<QWidget*>(openBtn_), static_cast<QWidget*>(closeBtn_)}) {
        titleRow_->removeWidget(b);
        column_->removeWidget(b);
        if (singleLine) titleRow_->addWidget(b, 0, Qt::AlignVCenter);
        else column_->addWidget(b);
    }
    stateShown_ = false; // the title's font follows the line
    setState(open_, compact_);
}

// ---- Search field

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
    // Its button is styled as it is made: made once the field is in place.
    edit_->setClearButtonEnabled(true);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) { if (onChanged) onChanged(t); });
    connect(edit_, &QLineEdit::returnPressed, this, [this] { if (onSubmitted) onSubmitted(edit_->text()); });
    connect(scan_, &QPushButton::clicked, this, [this] { if (onScan) onScan(); });
}

void PosSearchField::setOptions(bool scanShown, bool compact) {
    scan_->setVisible(scanShown);
    scan_->setText(compact ? QString() : QCoreApplication::translate("PosWidgets", "Scan"));
}

// ---- Till keys

namespace PosTillKeys {
QKeySequence pay() { return QKeySequence(Qt::Key_F12); }
QKeySequence hold() { return QKeySequence(Qt::Key_F9); }
QKeySequence newSale() { return QKeySequence(Qt::Key_F2); }

void install(QWidget* till, std::function<void()> onPay, std::function<void()> onHold, std::function<void()> onNewSale) {
    const auto add = [till](const QKeySequence& key, std::function<void()> action) {
        auto* shortcut = new QShortcut(key, till);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, till, [action = std::move(action)] { if (action) action(); });
    };
    add(pay(), std::move(onPay));
    add(hold(), std::move(onHold));
    add(newSale(), std::move(onNewSale));
}

void showKeyInToolTip(QWidget* button, const QString& what, const QKeySequence& key) {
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
    if (onThermal)
        add(LucideIcons::printer, Tr3("PosWidgets", "Configurer imprimante thermique (Bluetooth / WiFi)"),
            QStringLiteral("posThermalChip"), std::move(onThermal));
    if (onA4)
        add(LucideIcons::fileText, Tr3("PosWidgets", "Configurer imprimante A4 (bureau)"), QStringLiteral("posA4Chip"),
            std::move(onA4));
    setLayout(columnLayout({row}));
}

void PosQuickActions::setCanHold(bool canHold) { hold_->setEnabled(canHold); }

// ---- Scan chips

PosScanQuickRow::PosScanQuickRow(std::function<void()> onQr, std::function<void()> onBarcode, QWidget* parent)
    : QWidget(parent) {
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
    setVisible(qr || barcode);
    qr_->setVisible(qr);
    barcode_->setVisible(barcode);
    qrLabel_->setVisible(!compact);
    barcodeLabel_->setVisible(!compact);
}

// ---- Cart bar

namespace {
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
    iconHost->setFixedSize(34, 30);
    auto* icon = corvantaIcon(LucideIcons::shoppingCart, 24, c(CorvantaColors::indigo), iconHost);
    icon->move(0, 4);
    badge_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::micro, QFont::Bold), CorvantaColors::color(CorvantaKitColors::white), iconHost);
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@red500;border-radius:8px;")));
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

void PosCartBar::setState(const QString& totalText, int itemCount, bool canPay, bool stacked) {
    count_->setText(countText(itemCount));
    total_->setText(totalText);
    badge_->setVisible(itemCount > 0);
    badge_->setText(QString::number(itemCount));
    pay_->setVisible(canPay);
    layout_->setDirection(stacked && canPay ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// ---- Totals card

PosTotalsCard::PosTotalsCard(QWidget* parent)
    : CorvantaBox(CorvantaDecoration::filled(CorvantaKitColors::mist, CorvantaKitRadii::tile), parent) {
    setObjectName(QStringLiteral("posTotalsCard"));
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

void PosTotalsCard::setValues(const QString& subtotal, const QString& discount, const QString& total,
                              bool showDiscount, const std::optional<QString>& tax) {
    subtotal_->setText(subtotal);
    discount_->setText(u'-' + discount);
    discountRow_->setVisible(showDiscount);
    tax_->setText(tax.value_or(QString()));
    taxRow_->setVisible(tax.has_value());
    total_->setText(total);
}

// ---- Cart line

PosCartItemTile::PosCartItemTile(const QJsonObject& line, const QString& symbol, const Actions& a,
                                 const std::optional<QString>& priceError, std::optional<double> stock,
                                 std::optional<double> available, const std::optional<QString>& unitSymbol,
                                 QWidget* parent)
    : KitCard(parent, CorvantaKitRadii::tile) {
    const double unit = line.value(u"unit_price").toDouble();
    const double qty = ProductsParse::decimal(line.value(u"quantity"));
    // Thumbnail: the picture when loaded by the grid's cache is not shared here; a tinted glyph stands in.
    auto* thumb = new KitIconTile(LucideIcons::package, CorvantaRole::color(CorvantaRole::textSubtle),
                                  CorvantaRole::color(CorvantaRole::surfaceSunken), CorvantaPosMetrics::lineThumb);
    QString name = line.value(u"product_name").isString() ? line.value(u"product_name").toString()
                                                          : line.value(u"product_name").isDouble()
                                                                ? QString::number(line.value(u"product_name").toDouble())
                                                                : QString();
    if (line.value(u"product_name").isUndefined() || line.value(u"product_name").isNull())
        name = QCoreApplication::translate("PosWidgets", "Produit");
    if (line.value(u"variant_name").isString() && !line.value(u"variant_name").toString().isEmpty())
        name += QStringLiteral(" · ") + line.value(u"variant_name").toString();
    auto* nameText = new CorvantaText(name, corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), c(CorvantaColors::ink));
    nameText->setMaxLines(2);
    auto* info = new QVBoxLayout;
    info->setSpacing(CorvantaSpace::xxs);
    info->addWidget(nameText);
    if (line.value(u"track_stock").toBool() && stock) {
        const double q = available.value_or(*stock);
        const QRgb col = q <= CorvantaPosMetrics::stockEpsilon ? CorvantaPosColors::outOfStock
                         : q <= CorvantaPosMetrics::lowStockLimit ? CorvantaPosColors::lowStock
                                                                  : CorvantaColors::slate;
        info->addWidget(kitLabel(posStockLabel(available, unitSymbol, *stock), corvantaBodyFont(CorvantaFontSize::overline), CorvantaColors::color(col)));
    }
    // The line's buttons paint themselves (no style sheet each): a scanned line is built while the cashier waits.
    auto* remove = new KitIconButton(LucideIcons::x, 16, c(CorvantaColors::slate), 28, c(CorvantaKitColors::mist), 14);
    remove->setObjectName(QStringLiteral("posLineRemove"));
    remove->setToolTip(QCoreApplication::translate("PosWidgets", "Retirer"));
    // Three lines give three "+" buttons: each is named with its line's product.
    const auto nameFor = [&name](QWidget* b) { b->setAccessibleName(b->toolTip() + QStringLiteral(" · ") + name); };
    nameFor(remove);
    connect(remove, &QToolButton::clicked, this, [f = a.onRemove] { if (f) f(); });

    auto qtyButton = [&](char32_t icon, bool primary, std::function<void()> f, const QString& objName, const QString& tip) {
        auto* b = new KitIconButton(icon, 15, primary ? CorvantaPalette::color(CorvantaPalette::white) : c(CorvantaColors::indigo),
                                     CorvantaPosMetrics::qtyButton,
                                     primary ? c(CorvantaColors::indigo) : CorvantaColors::withOpacity(CorvantaColors::indigo, 0.1), 9);
        b->setObjectName(objName);
        b->setToolTip(tip);
        nameFor(b);
        connect(b, &QToolButton::clicked, this, [f] { if (f) f(); });
        return b;
    };
    auto* qtyLabel = kitLabel(ProductsFormat::qty(qty), corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold), CorvantaColors::color(CorvantaColors::ink));
    qtyLabel->setObjectName(QStringLiteral("posLineQty"));
    qtyLabel->setMinimumWidth(34);
    qtyLabel->setAlignment(Qt::AlignCenter);
    auto* lineTotal = kitLabel(Money::text(unit * qty, Money::Style::grouped, symbol), corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold),
                               CorvantaColors::color(CorvantaColors::ink));
    lineTotal->setObjectName(QStringLiteral("posLineTotal"));
    lineTotal->setAlignment(Qt::AlignRight);
    auto* unitLine = kitLabel(Money::text(unit, Money::Style::grouped, symbol) + QStringLiteral(" / ") +
                                  (unitSymbol ? *unitSymbol : QStringLiteral("u")),
                              corvantaBodyFont(CorvantaFontSize::overline), CorvantaColors::color(CorvantaColors::slate));
    unitLine->setAlignment(Qt::AlignRight);

    price_ = new QLineEdit(Money::number(unit, Money::Style::field));
    price_->setObjectName(QStringLiteral("posLinePrice"));
    price_->setPlaceholderText(QCoreApplication::translate("PosWidgets", "Prix unitaire"));
    price_->setToolTip(QCoreApplication::translate("PosWidgets", "Prix unitaire"));
    connect(price_, &QLineEdit::returnPressed, this, [this, f = a.onPriceSubmitted] { if (f) f(price_->text()); });
    auto* suffix = kitLabel(symbol, corvantaBodyFont(CorvantaFontSize::caption), CorvantaColors::color(CorvantaColors::slate));
    auto* edit = new KitIconButton(LucideIcons::pencil, 15, c(CorvantaColors::indigo), 30,
                                    CorvantaColors::withOpacity(CorvantaColors::indigo, 0.1), 9);
    edit->setObjectName(QStringLiteral("posLineEditPrice"));
    edit->setToolTip(QCoreApplication::translate("PosWidgets", "Modifier le prix"));
    nameFor(edit);
    connect(edit, &QToolButton::clicked, this, [f = a.onEditPrice] { if (f) f(); });

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::smPlus, CorvantaSpace::smPlus, CorvantaSpace::smPlus);
    col->setSpacing(CorvantaSpace::sm);
    col->addLayout(rowLayout({thumb, layoutItem(layoutHost(info), 1), layoutItem(remove, 0, Qt::AlignTop)}, 10));
    col->addLayout(rowLayout({qtyButton(LucideIcons::minus, false, a.onDecrement, QStringLiteral("posLineMinus"),
                                        QCoreApplication::translate("PosWidgets", "Diminuer la quantité")),
                              qtyLabel, qtyButton(LucideIcons::plus, true, a.onIncrement, QStringLiteral("posLinePlus"),
                                                  QCoreApplication::translate("PosWidgets", "Augmenter la quantité")),
                              layoutStretch(), layoutHost(columnLayout({lineTotal, unitLine}, 0))},
                             6));
    col->addLayout(rowLayout({layoutItem(price_, 1), suffix, edit}, 6));
    if (priceError) {
        auto* err = kitLabel(*priceError, corvantaBodyFont(CorvantaFontSize::overline, QFont::DemiBold), CorvantaColors::color(CorvantaColors::danger));
        err->setObjectName(QStringLiteral("posLinePriceError"));
        col->addWidget(err);
    }
}

// ---- Cart lines

PosCartLineColumn::PosCartLineColumn(int spacing, QWidget* parent) : QWidget(parent), spacing_(spacing) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setStyleSheet(linePriceStyle());
    // Growing by a line at the bottom paints that line, not the tiles above it again.
    setAttribute(Qt::WA_StaticContents);
}

int PosCartLineColumn::measure(QWidget* tile, int width) {
    const int h = tile->hasHeightForWidth() ? tile->heightForWidth(width) : tile->sizeHint().height();
    return std::max(h, tile->minimumSizeHint().height());
}

void PosCartLineColumn::setTiles(const std::vector<QWidget*>& tiles) {
    size_t first = 0;
    while (first < tiles.size() && first < tiles_.size() && tiles_[first].tile == tiles[first]) ++first;
    if (first == tiles.size() && first == tiles_.size()) return;
    std::vector<Placed> next;
    next.reserve(tiles.size());
    for (size_t i = 0; i < first; ++i) next.push_back(tiles_[i]);
    QHash<QWidget*, Placed> kept;
    for (size_t i = first; i < tiles_.size(); ++i) kept.insert(tiles_[i].tile, tiles_[i]);
    std::vector<QWidget*> adopted;
    for (size_t i = first; i < tiles.size(); ++i) {
        QWidget* tile = tiles[i];
        if (auto it = kept.constFind(tile); it != kept.constEnd()) {
            next.push_back(*it);
            continue;
        }
        if (tile->parentWidget() != this) tile->setParent(this);
        tile->installEventFilter(this);
        tile->ensurePolished();
        next.push_back({tile, -1, tile->minimumSizeHint().width()});
        adopted.push_back(tile);
    }
    tiles_ = std::move(next);
    // The new tiles are measured and placed before they show, so that showing
    // one finds the column laid out.
    relayout(first);
    for (QWidget* tile : adopted) tile->show();
}

int PosCartLineColumn::totalFor(int width) const {
    if (width != askedWidth_) {
        askedWidth_ = width;
        for (Placed& p : tiles_) p.askedHeight = -1;
    }
    int total = 0;
    for (Placed& p : tiles_) {
        // A tile that laid itself out since is measured anew.
        if (p.askedHeight < 0 || (!changed_.isEmpty() && changed_.contains(p.tile))) p.askedHeight = measure(p.tile, width);
        total += p.askedHeight;
    }
    return tiles_.empty() ? 0 : total + spacing_ * int(tiles_.size() - 1);
}

void PosCartLineColumn::relayout(size_t from) {
    const int w = width();
    const bool widthChanged = w != measuredWidth_;
    if (widthChanged) {
        measuredWidth_ = w;
        from = 0;
    }
    int y = 0;
    if (from > 0 && from <= tiles_.size()) {
        const QWidget* before = tiles_[from - 1].tile;
        y = before->y() + tiles_[from - 1].height + spacing_;
    } else {
        from = 0;
    }
    for (size_t i = from; i < tiles_.size(); ++i) {
        Placed& p = tiles_[i];
        // Tiles that only move (under a line added or taken out) keep their height.
        if (widthChanged || p.height < 0) p.height = measure(p.tile, w);
        const QRect at(0, y, w, p.height);
        if (p.tile->geometry() != at) p.tile->setGeometry(at);
        y += p.height + spacing_;
    }
    const int total = tiles_.empty() ? 0 : y - spacing_;
    if (total != total_) {
        total_ = total;
        updateGeometry();
    }
}

int PosCartLineColumn::heightForWidth(int width) const {
    return width == measuredWidth_ ? total_ : totalFor(width);
}

QSize PosCartLineColumn::sizeHint() const {
    int minW = 0;
    for (const Placed& p : tiles_) minW = std::max(minW, p.minimumWidth);
    return {minW, measuredWidth_ >= 0 ? total_ : totalFor(std::max(minW, 1))};
}

QSize PosCartLineColumn::minimumSizeHint() const {
    int minW = 0;
    for (const Placed& p : tiles_) minW = std::max(minW, p.minimumWidth);
    return {minW, 0};
}

bool PosCartLineColumn::eventFilter(QObject* watched, QEvent* e) {
    // A tile lays itself out again when what it shows changed size: only it is measured again.
    if (e->type() == QEvent::LayoutRequest) changed_.insert(static_cast<QWidget*>(watched));
    return false;
}

bool PosCartLineColumn::event(QEvent* e) {
    if (e->type() != QEvent::LayoutRequest) return QWidget::event(e);
    if (measuredWidth_ < 0 || changed_.isEmpty()) return true;
    size_t first = tiles_.size();
    for (size_t i = 0; i < tiles_.size() && !changed_.isEmpty(); ++i) {
        if (!changed_.remove(tiles_[i].tile)) continue;
        tiles_[i].askedHeight = -1;
        if (const int h = measure(tiles_[i].tile, measuredWidth_); h != tiles_[i].height) {
            tiles_[i].height = h;
            first = std::min(first, i);
        }
    }
    changed_.clear();
    if (first < tiles_.size()) relayout(first);
    return true;
}

void PosCartLineColumn::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (width() != measuredWidth_) relayout(0);
}
