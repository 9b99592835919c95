/*
 * Draws the folding "extras" card of the cart and keeps its fields in step with the till. The card
 * holds no cart values of its own: edits go out through the screen's setters, and refresh() reads
 * the till state, pricing and discount field back into the widgets. Whether it is open is also a
 * flag on the screen, so several cards can show the same state. The constructor makes only the
 * header, and refresh() calls buildBody() the first time it finds the flag set. After that the
 * body is kept and merely shown or hidden.
 */
#include "app/pages/pos/pos_cart_extras.h"

#include "app/kit/bring_into_view.h"
#include "app/pages/pos/pos_checkout.h"
#include "app/pages/pos/pos_screen.h"
#include "app/pages/pos/sheets/pos_quick_customer_sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>

namespace {
QColor extrasColor(QRgb v) { return CorvantaColors::color(v); }
} // namespace

// Leaves body_ and its fields null and the summary empty, so a refresh() is needed before the
// header says anything. Code that touches a field must first know that body_ exists, as refresh()
// does.
PosCartExtras::PosCartExtras(PosScreen* screen, const QString& fieldStyle, std::function<void()> rebuild, QWidget* parent)
    : KitCard(parent, CorvantaKitRadii::tile), screen_(screen), rebuild_(std::move(rebuild)) {
    setObjectName(QStringLiteral("posCartExtras"));
    setStyleSheet(fieldStyle);
    // Its parts are made in it: made apart and moved in, each would be styled again.
    head_ = new CorvantaTapBox(CorvantaDecoration{}, this);
    head_->setObjectName(QStringLiteral("posExtrasToggle"));
    icon_ = corvantaIcon(LucideIcons::tag, 16, extrasColor(CorvantaColors::slateLight));
    summary_ = new CorvantaText({}, corvantaBodyFont(CorvantaFontSize::caption), extrasColor(CorvantaColors::slate));
    summary_->setMaxLines(2);
    chevron_ = corvantaIcon(LucideIcons::chevronDown, 16, extrasColor(CorvantaColors::slateLight));
    head_->setLayout(rowLayout(
        {icon_,
         layoutItem(layoutHost(columnLayout({kitLabel(QCoreApplication::translate("PosScreen", "Options supplémentaires"),
                                                      corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), CorvantaColors::color(CorvantaColors::ink)),
                                             summary_},
                                            2)),
                    1),
         chevron_},
        10, {12, 10, 12, 10}));
    // The layout holds the header alone for now; buildBody() later appends the body to this same
    // layout, which puts it below.
    setLayout(columnLayout({head_}, 0));
    // The click only flips the screen's flag and calls rebuild_. Nothing in this card changes
    // until refresh() runs and reads the flag.
    connect(head_, &CorvantaTapBox::clicked, this, [this] {
        screen_->cartExtrasExpanded_ = !screen_->cartExtrasExpanded_;
        if (rebuild_) rebuild_();
    });
}

// Made when the extras first open: their fields were most of the cart panel's
// first turn, and a closed body shows nothing. What was set before (a customer,
// a discount) lives in the cart and is shown by refresh().
void PosCartExtras::buildBody() {
    body_ = new QWidget(this);
    auto* form = new QVBoxLayout(body_);
    form->setContentsMargins(CorvantaSpace::md, 0, CorvantaSpace::md, CorvantaSpace::md);
    form->setSpacing(CorvantaSpace::sm);
    // The one customer chooser of the point of sale: customers are searched
    // as typed; those chosen or created are kept, each id once.
    customer_ = new PosCustomerChooser(screen_->posData_ ? screen_->posData_->customers : QList<QJsonObject>{},
                                       screen_->till_.state.selectedCustomerId);
    // The new list is stored before the customer is set, so whatever setCustomer() sets off
    // already finds that customer in the list. Without loaded data the list is not stored, but the
    // choice still goes to the cart.
    customer_->onChosen = [this](const QList<QJsonObject>& customers, std::optional<qint64> id) {
        if (screen_->posData_) screen_->posData_->customers = customers;
        screen_->rememberCustomer(customers, id);
        screen_->setCustomer(id);
    };
    // Unlike a choice, a creation is dropped entirely when no data is loaded. Only an id above 0
    // can be selected; with an id of 0 the cart keeps its present customer and the views are just
    // refreshed.
    customer_->onCreated = [this](const QList<QJsonObject>& customers, const PosCreatedCustomer& created) {
        if (!screen_->posData_) return;
        screen_->posData_->customers = customers;
        screen_->rememberCustomer(customers, created.id);
        if (created.id > 0) screen_->setCustomer(created.id);
        else screen_->refreshCartViews();
    };
    form->addWidget(customer_);
    // Each row carries an untranslated key as its data. That key, not the label, goes to
    // setDiscountType() and is what refresh() looks up, so the keys must match the cart's
    // discountType values in every language.
    discountType_ = new QComboBox;
    discountType_->setObjectName(QStringLiteral("posDiscountType"));
    discountType_->addItem(QCoreApplication::translate("PosScreen", "Aucune remise"), QStringLiteral("none"));
    discountType_->addItem(QCoreApplication::translate("PosScreen", "% remise"), QStringLiteral("percentage"));
    discountType_->addItem(QCoreApplication::translate("PosScreen", "Montant fixe"), QStringLiteral("fixed"));
    discountValue_ = new QLineEdit;
    discountValue_->setObjectName(QStringLiteral("posDiscountValue"));
    discountValue_->setPlaceholderText(QCoreApplication::translate("PosScreen", "Valeur"));
    discountValue_->setFixedWidth(CorvantaPosMetrics::discountField);
    form->addWidget(kitLabel(QCoreApplication::translate("PosScreen", "Remise"), corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), CorvantaColors::color(CorvantaColors::slate)));
    form->addLayout(rowLayout({layoutItem(discountType_, 1), discountValue_}, 6));
    discountError_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), CorvantaColors::color(CorvantaColors::danger));
    discountError_->setObjectName(QStringLiteral("posDiscountError"));
    discountError_->setWordWrap(true);
    form->addWidget(discountError_);
    discountTaken_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption), CorvantaColors::color(CorvantaColors::slate));
    discountTaken_->setObjectName(QStringLiteral("posDiscountTaken"));
    discountTaken_->setWordWrap(true);
    form->addWidget(discountTaken_);
    wholesale_ = new QCheckBox(QCoreApplication::translate("PosScreen", "Mode vente en gros"));
    wholesale_->setObjectName(QStringLiteral("posWholesale"));
    wholesale_->setToolTip(QCoreApplication::translate("PosScreen", "Applique les prix wholesale"));
    form->addWidget(wholesale_);
    form->addWidget(kitLabel(QCoreApplication::translate("PosScreen", "Applique les prix wholesale"),
                             corvantaBodyFont(CorvantaFontSize::overline), CorvantaColors::color(CorvantaColors::slateLight)));
    // Appends a caption and its edit to the form and returns the edit, so the order of the calls
    // is the order on screen.
    auto field = [&](const QString& label, const QString& hint, const QString& name) {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        e->setPlaceholderText(hint);
        form->addWidget(kitLabel(label, corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), CorvantaColors::color(CorvantaColors::slate)));
        form->addWidget(e);
        return e;
    };
    prescription_ = field(QCoreApplication::translate("PosScreen", "N° ordonnance (ID)"),
                          QCoreApplication::translate("PosScreen", "Requis médicaments contrôlés"),
                          QStringLiteral("posPrescription"));
    promo_ = field(QCoreApplication::translate("PosScreen", "Code promo"), QCoreApplication::translate("PosScreen", "Ex. SOLDES10"),
                   QStringLiteral("posPromoCode"));
    // Kept as a member, unlike the other captions, because refresh() hides it together with its
    // field.
    loyaltyLabel_ = kitLabel(QCoreApplication::translate("PosScreen", "Points fidélité à utiliser"),
                             corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), CorvantaColors::color(CorvantaColors::slate));
    loyalty_ = new QLineEdit;
    loyalty_->setObjectName(QStringLiteral("posLoyalty"));
    loyalty_->setPlaceholderText(QStringLiteral("0"));
    form->addWidget(loyaltyLabel_);
    form->addWidget(loyalty_);
    layout()->addWidget(body_);
    // Made last, the fields would come last in the window's Tab order: they follow the toggle.
    QList<QWidget*> fields;
    // The focus chain is a ring, so the walk ends when it comes back to body_. The fields are
    // collected first because setTabOrder() relinks the very chain being walked.
    for (QWidget* w = body_->nextInFocusChain(); w != body_; w = w->nextInFocusChain())
        if (body_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) fields << w;
    QWidget* before = head_;
    // Links the fields pairwise: for fields A and B, first the header to A, then A to B.
    for (QWidget* w : fields) {
        QWidget::setTabOrder(before, w);
        before = w;
    }

    // activated, textEdited and clicked fire for the user's actions only, not for
    // setCurrentIndex(), setText() or setChecked(). refresh() can therefore fill the fields
    // without sending its own values back to the cart; signals such as textChanged or toggled
    // would break that.
    connect(discountType_, &QComboBox::activated, this,
            [this](int i) { screen_->setDiscountType(discountType_->itemData(i).toString()); });
    connect(discountValue_, &QLineEdit::textEdited, this, [this](const QString& t) { screen_->setDiscountValueText(t); });
    connect(wholesale_, &QCheckBox::clicked, this, [this](bool on) { screen_->setWholesale(on); });
    connect(prescription_, &QLineEdit::textEdited, this, [this](const QString& t) { screen_->setPrescriptionText(t); });
    connect(promo_, &QLineEdit::textEdited, this, [this](const QString& t) { screen_->setPromoCodeText(t); });
    connect(loyalty_, &QLineEdit::textEdited, this, [this](const QString& t) { screen_->setLoyaltyText(t); });
}


void PosCartExtras::refresh() {
    const auto& s = screen_->till_.state;
    // One extra in use is enough to colour the header. A promo code of blanks or a prescription id
    // of 0 does not count.
    const bool active = s.selectedCustomerId || s.discountType != u"none" || s.isWholesale ||
                        !s.promoCode.trimmed().isEmpty() || s.loyaltyRedeemPoints > 0 ||
                        (s.prescriptionId && *s.prescriptionId > 0);
    setCorvantaIcon(icon_, LucideIcons::tag, 16, extrasColor(active ? CorvantaPosColors::extrasActive : CorvantaColors::slateLight));
    summary_->setText(screen_->cartExtrasSummary());
    summary_->setColor(extrasColor(active ? CorvantaPosColors::extrasActive : CorvantaColors::slate));
    const bool open = screen_->cartExtrasExpanded_;
    setCorvantaIcon(chevron_, open ? LucideIcons::chevronDown : LucideIcons::chevronRight, 16, extrasColor(CorvantaColors::slateLight));
    // A card that was never opened stops here, with only its header updated. Once built, the body
    // is kept up to date even while folded.
    if (!body_) {
        if (!open) return;
        buildBody();
    }
    body_->setVisible(open);
    // Customers: refilled only when the list or the choice changed.
    const QList<QJsonObject> customers = screen_->knownCustomers();
    if (customers != shownCustomers_ || s.selectedCustomerId != shownCustomerId_) {
        shownCustomers_ = customers;
        shownCustomerId_ = s.selectedCustomerId;
        customer_->setCustomers(customers, s.selectedCustomerId);
    }
    // findData() gives -1 for an unknown type, which max() turns into row 0, "none"; "fixed" gives
    // row 2.
    discountType_->setCurrentIndex(std::max(0, discountType_->findData(s.discountType)));
    discountValue_->setVisible(s.discountType != u"none");
    const PosDiscountField& typed = screen_->till_.discount;
    // A refused value stays in the field with why, and nothing applies; also
    // a fixed amount the lines no longer cover says so.
    const QString refusal = screen_->till_.checkoutRefusal();
    // The typed value's own error goes before the checkout's refusal, and neither is shown while
    // the discount type is "none".
    const QString why = typed.refused() ? typed.error : refusal;
    const bool told = s.discountType != u"none" && (typed.refused() || !refusal.isEmpty());
    // Must be worked out before the label is changed below, since it compares with what the label
    // showed until now. The same reason on a second refresh gives false, so the panel does not
    // scroll again at each change of the cart.
    const bool newlyTold = told && (discountError_->isHidden() || discountError_->text() != why);
    discountError_->setText(why);
    discountError_->setVisible(told);
    // Why the checkout waits is brought into view, also below the cart panel's fold.
    if (newlyTold) kitBringIntoViewOnceLaidOut(discountError_);
    const QString taken = PosCheckout::discountTakenText(s, screen_->till_.pricing, screen_->currencySymbol());
    discountTaken_->setText(taken);
    discountTaken_->setVisible(!taken.isEmpty());
    // A field with focus is left alone, or the text would be rewritten under the cashier's cursor.
    // Otherwise a refused text comes back as typed, and an accepted value is printed with up to 12
    // significant digits: 12.5 gives "12.5", and 1234567.89 stays whole where the default of 6
    // digits would give an exponent. Zero leaves the field empty so that its placeholder shows.
    if (!discountValue_->hasFocus())
        discountValue_->setText(typed.refused() ? typed.text
                                : s.discountValue != 0 ? QString::number(s.discountValue, 'g', 12) : QString());
    wholesale_->setChecked(s.isWholesale);
    if (!promo_->hasFocus()) promo_->setText(s.promoCode);
    if (!prescription_->hasFocus())
        prescription_->setText(s.prescriptionId ? QString::number(*s.prescriptionId) : QString());
    // Points can be entered only while a customer is selected.
    loyaltyLabel_->setVisible(s.selectedCustomerId.has_value());
    loyalty_->setVisible(s.selectedCustomerId.has_value());
    if (!loyalty_->hasFocus()) loyalty_->setText(s.loyaltyRedeemPoints > 0 ? QString::number(s.loyaltyRedeemPoints) : QString());
}

