#include "app/pages/pos/sheets/pos_payment_sheet.h"

#include "app/kit/bring_into_view.h"
#include "app/pages/pos/sheets/pos_sheet_support.h"
#include "services/api/api_read.h"
#include "services/values/money.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_sheet_header.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"

#include <QApplication>
#include <QCheckBox>
#include <QEasingCurve>
#include <QGridLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <QCoreApplication>

// ---------------------------------------------------------------- result

QJsonArray PosPaymentResult::paymentsJson() const {
    QJsonArray out;
    if (!payments) return out;
    for (const PosSplitPayment& p : *payments) {
        QJsonObject o{{QStringLiteral("method"), p.method}, {QStringLiteral("amount"), p.amount}};
        if (p.reference) o.insert(QStringLiteral("reference"), *p.reference);
        out.append(o);
    }
    return out;
}

QStringList PosPaymentResult::methods() const {
    QStringList out{paymentMethod};
    if (payments)
        for (const PosSplitPayment& p : *payments) out << p.method;
    return out;
}

QString PosPaymentResult::drawerPaymentMethod(const PosCashDrawerSettings& drawer) const {
    for (const QString& m : methods())
        if (drawer.shouldOpenForPayment(m)) return m;
    return paymentMethod;
}

bool PosPaymentResult::opensCashDrawer(const PosCashDrawerSettings& drawer) const {
    return drawer.shouldOpenForPayment(drawerPaymentMethod(drawer));
}

QString posPayMethodLabel(const QString& value) {
    if (value == u"cash") return QCoreApplication::translate("PosPaymentSheet", "Espèces");
    if (value == u"card") return QCoreApplication::translate("PosPaymentSheet", "Carte");
    if (value == u"mobile_money") return QCoreApplication::translate("PosPaymentSheet", "Mobile Money");
    if (value == u"orange_money") return QCoreApplication::translate("PosPaymentSheet", "Orange Money");
    if (value == u"bank_transfer") return QCoreApplication::translate("PosPaymentSheet", "Virement");
    if (value == u"check") return QCoreApplication::translate("PosPaymentSheet", "Chèque");
    return value;
}

// ---------------------------------------------------------------- arithmetic

namespace {
bool isCash(const QString& method) { return method == u"cash"; }
} // namespace

PosPaymentFigures posPaymentFigures(const PosPaymentInput& in) {
    PosPaymentFigures f;
    f.totalCents = Money::cents(in.total);
    f.receivedCents = Money::cents(parseDouble(QJsonValue(in.amountText)));
    f.amount2Cents = Money::cents(parseDouble(QJsonValue(in.amount2Text)));
    if (in.allowCredit) f.trancheCents = std::clamp(f.receivedCents, qint64(0), std::max(qint64(0), f.totalCents));
    else f.trancheCents = isCash(in.method) ? f.receivedCents : f.totalCents;
    f.remainingCents = std::max(qint64(0), f.totalCents - f.trancheCents);
    f.isPartial = in.allowCredit && f.remainingCents > 0;
    if (isCash(in.method) && !f.isPartial) f.changeCents = std::max(qint64(0), f.receivedCents - f.totalCents);
    f.showsAmountField = in.allowCredit || isCash(in.method) || in.split;
    return f;
}

PosPaymentDecision posPaymentDecide(const PosPaymentInput& in, bool fullCredit) {
    PosPaymentDecision d;
    const QString ref = in.referenceText.trimmed();
    const std::optional<QString> reference = ref.isEmpty() ? std::nullopt : std::optional<QString>(ref);
    if (fullCredit) {
        if (in.allowCredit) d.result = PosPaymentResult{in.method, 0, reference, true, std::nullopt};
        return d;
    }
    const PosPaymentFigures f = posPaymentFigures(in);
    const double received = parseDouble(QJsonValue(in.amountText));
    if (in.allowCredit) {
        if (f.trancheCents <= 0) {
            d.refusal = PosPaymentRefusal::instalmentMissing;
            return d;
        }
    } else if (in.split) {
        if (std::llabs(f.receivedCents + f.amount2Cents - f.totalCents) > 2) {
            d.refusal = PosPaymentRefusal::splitTotalMismatch;
            return d;
        }
        if (f.receivedCents <= 0 || f.amount2Cents <= 0) {
            d.refusal = PosPaymentRefusal::splitAmountNotPositive;
            return d;
        }
        QList<PosSplitPayment> payments{
            {in.method, received, isCash(in.method) ? std::nullopt : reference},
            {in.method2, parseDouble(QJsonValue(in.amount2Text)), std::nullopt},
        };
        d.result = PosPaymentResult{in.method, in.total, reference, false, payments};
        return d;
    } else if (isCash(in.method) && f.receivedCents < f.totalCents) {
        d.refusal = PosPaymentRefusal::cashInsufficient;
        return d;
    }
    double amount = 0;
    if (!in.allowCredit) amount = isCash(in.method) ? received : in.total;
    else if (f.isPartial) amount = std::clamp(received, 0.0, std::max(0.0, in.total));
    else amount = isCash(in.method) ? received : in.total;
    d.result = PosPaymentResult{in.method, amount, reference, f.isPartial, std::nullopt};
    return d;
}

QString posPaymentRefusalText(PosPaymentRefusal refusal, double total, const QString& symbol) {
    const QString t = Money::text(total, Money::Style::grouped, symbol);
    switch (refusal) {
    case PosPaymentRefusal::instalmentMissing:
        return QCoreApplication::translate("PosPaymentSheet", "Indiquez le montant de cette tranche ou utilisez « Crédit total »");
    case PosPaymentRefusal::splitTotalMismatch:
        // One sentence with the amount inside: Turkish puts the verb after it.
        return QCoreApplication::translate("PosPaymentSheet", "Les deux montants doivent totaliser %1").arg(t);
    case PosPaymentRefusal::splitAmountNotPositive:
        return QCoreApplication::translate("PosPaymentSheet", "Indiquez un montant positif pour chaque mode de paiement");
    case PosPaymentRefusal::cashInsufficient:
        return QCoreApplication::translate("PosPaymentSheet", "Montant insuffisant — sélectionnez un client pour un paiement échelonné");
    case PosPaymentRefusal::none: break;
    }
    return {};
}

namespace PosQuickAmounts {
namespace {
// What an amount field shows: the interface language's decimal mark.
QString quickAmountFieldCents(qint64 cents) { return Money::number(Money::fromCents(cents), Money::Style::field); }
} // namespace

QString tranche(double amount, double total) {
    const qint64 t = std::max(qint64(0), Money::cents(total));
    return quickAmountFieldCents(std::clamp(Money::cents(amount), qint64(0), t));
}

QString roundUp(double total) {
    const qint64 c = Money::cents(total);
    // Ceiling to a multiple of 100 units (10000 cents), also for negatives.
    const qint64 step = 10000;
    qint64 q = c / step;
    if (c % step != 0 && c > 0) ++q;
    return quickAmountFieldCents(q * step);
}

std::pair<QString, QString> splitHalves(double total) {
    const qint64 c = Money::cents(total);
    const qint64 first = Money::cents(Money::fromCents(c) / 2.0);
    return {quickAmountFieldCents(first), quickAmountFieldCents(c - first)};
}

QString splitRemainder(double total, const QString& firstAmountText) {
    const qint64 t = std::max(qint64(0), Money::cents(total));
    const qint64 rest = t - Money::cents(parseDouble(QJsonValue(firstAmountText)));
    return quickAmountFieldCents(std::clamp(rest, qint64(0), t));
}
} // namespace PosQuickAmounts

// ---------------------------------------------------------------- widgets

namespace {
QColor paymentSheetColor(QRgb argb) { return CorvantaColors::color(argb); }

CorvantaText* label(const QString& text, int size, QFont::Weight w, QRgb color, bool title = false) {
    return new CorvantaText(text, title ? corvantaTitleFont(size, w) : corvantaBodyFont(size, w), paymentSheetColor(color));
}

CorvantaButton* quickButton(const QString& text, const QString& name) {
    auto* b = new CorvantaButton(text, CorvantaButton::Look::tonal, paymentSheetColor(CorvantaColors::indigo));
    b->setObjectName(name);
    b->setMetrics(38, CorvantaKitRadii::chip, CorvantaFontSize::label, QFont::Bold);
    b->setAutoDefault(true);
    return b;
}

// A method tile: icon over label, highlighted in the method's accent when chosen.
class MethodTile : public CorvantaTapBox {
public:
    MethodTile(const PosPayMethod& m, bool compact) : method(m.value), accent(paymentSheetColor(m.accent)) {
        setObjectName(QStringLiteral("payMethod_") + m.value);
        icon = corvantaIcon(m.icon, compact ? 18 : 24, accent);
        text = label(posPayMethodLabel(m.value), CorvantaFontSize::label, QFont::Bold, CorvantaColors::ink);
        text->setAlignment(compact ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter);
        text->setMaxLines(2);
        if (compact) setLayout(rowLayout({icon, layoutItem(text, 1)}, 8, {12, 8, 12, 8}));
        else
            setLayout(columnLayout({layoutStretch(), layoutItem(icon, 0, Qt::AlignHCenter), layoutSpace(6), text, layoutStretch()}, 0,
                                   {8, 8, 8, 8}));
        setAccessibleName(posPayMethodLabel(m.value));
        setSelected(false);
    }
    void setSelected(bool on) {
        selected = on;
        setProperty("selected", on); // what a screen reader says of the tile
        CorvantaDecoration d = CorvantaDecoration::filled(on ? corvantaAlpha(accent.rgba(), 0.10) : paymentSheetColor(CorvantaColors::surface),
                                                          CorvantaKitRadii::tile);
        d.withBorder(on ? accent : paymentSheetColor(CorvantaColors::line), on ? 2.0 : 1.0);
        if (on) d.withShadow(corvantaAlpha(accent.rgba(), 0.22), 14, 4);
        setDecoration(d);
    }
    QString method;
    QColor accent;
    bool selected = false;
    QLabel* icon = nullptr;
    CorvantaText* text = nullptr;
};

QWidget* summaryRow(const QString& text, QRgb color, qint64 cents, const QString& symbol, bool bold, const QString& name) {
    auto* l = label(text, CorvantaFontSize::label, QFont::DemiBold, CorvantaColors::slate);
    auto* v = new CorvantaText(Money::centsText(cents, symbol),
                               corvantaTitleFont(bold ? CorvantaFontSize::figure : CorvantaFontSize::headline, bold ? QFont::ExtraBold : QFont::Bold), paymentSheetColor(color));
    v->setObjectName(name);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return layoutHost(rowLayout({layoutItem(l, 1, Qt::AlignVCenter), layoutItem(v, 0, Qt::AlignVCenter)}, 8));
}

// The summary of a payment towards a customer's account.
QWidget* splitSummary(qint64 total, qint64 paid, qint64 remaining, const QString& symbol, bool partial) {
    const QRgb tone = partial ? CorvantaPosSheetColors::partial : CorvantaPosSheetColors::covered;
    CorvantaDecoration d = CorvantaDecoration::filled(corvantaAlpha(tone, 0.08), CorvantaKitRadii::tile);
    d.withBorder(corvantaAlpha(tone, 0.45), 1);
    auto* box = new CorvantaBox(d);
    box->setObjectName(QStringLiteral("paymentSplitSummary"));
    box->setProperty("partial", partial);
    auto* col = columnLayout({}, 8, {14, 12, 14, 12});
    col->addWidget(summaryRow(QCoreApplication::translate("PosPaymentSheet", "Total vente"), CorvantaColors::ink, total, symbol, false,
                              QStringLiteral("summaryTotal")));
    col->addWidget(summaryRow(QCoreApplication::translate("PosPaymentSheet", "Payé (cette tranche)"),
                              CorvantaPosSheetColors::covered, paid, symbol, false, QStringLiteral("summaryPaid")));
    if (partial)
        col->addWidget(summaryRow(QCoreApplication::translate("PosPaymentSheet", "Reste en dette client"),
                                  CorvantaPosSheetColors::partialText, remaining, symbol, true, QStringLiteral("summaryRemaining")));
    else
        col->addWidget(summaryRow(QCoreApplication::translate("PosPaymentSheet", "Reste dû"), CorvantaColors::slate, remaining, symbol,
                                  false, QStringLiteral("summaryRemaining")));
    if (partial) {
        col->addSpacing(CorvantaSpace::xxs);
        auto* note = label(QCoreApplication::translate("PosPaymentSheet", "Statut : paiement partiel — le reste sera enregistré en dette"),
                           CorvantaFontSize::caption, QFont::DemiBold, CorvantaPosSheetColors::partialText);
        note->setObjectName(QStringLiteral("summaryNote"));
        note->setAlignment(Qt::AlignHCenter);
        col->addWidget(note);
    }
    box->setLayout(col);
    return box;
}
} // namespace

CorvantaModalRoute* PosPaymentSheet::show(QWidget* context, const PosPaymentRequest& request,
                                          std::function<void(std::optional<PosPaymentResult>)> onResult) {
    return Sheet::open<PosPaymentResult>(
        context, Sheet::Kind::form, posSheetPresentation(CorvantaPosSheetMetrics::paymentMaxWidth),
        [request](CorvantaModalRoute* route) -> QWidget* { return new PosPaymentSheet(route, request); }, std::move(onResult));
}

namespace {
SheetFrame::Options paymentFrameOptions() {
    SheetFrame::Options o;
    o.name = QStringLiteral("posPaymentSheet");
    o.title = Tr3("PosPaymentSheet", "Encaissement");
    o.subtitle = Tr3("PosPaymentSheet", "Choisissez le mode de paiement");
    o.icon = LucideIcons::wallet;
    o.accent = CorvantaPosSheetColors::covered;
    o.submitLabel = Tr3("PosPaymentSheet", "Valider le paiement");
    return o;
}
} // namespace

PosPaymentSheet::PosPaymentSheet(CorvantaModalRoute* route, const PosPaymentRequest& request, QWidget* parent)
    : SheetFrame(paymentFrameOptions(), route, parent), route_(route), request_(request) {
    // The customer whose debt an unpaid remainder becomes is named in the
    // header, which never scrolls away (a customer kept from the last sale).
    if (request_.allowCredit && request_.customerLabel)
        setHeading(Tr3("PosPaymentSheet", "Encaissement"),
                   Tr3("PosPaymentSheet", "Client : %1").arg(*request_.customerLabel));
    build();
    refresh();
}

PosPaymentSheet::~PosPaymentSheet() = default;

PosPaymentInput PosPaymentSheet::input() const {
    PosPaymentInput in;
    in.total = request_.total;
    in.allowCredit = request_.allowCredit;
    in.method = method_;
    in.method2 = method2_;
    in.split = split_;
    in.amountText = amountEdit_->text();
    in.amount2Text = amount2Edit_->text();
    in.referenceText = referenceEdit_->text();
    return in;
}

void PosPaymentSheet::build() {
    const QString sym = request_.currencySymbol;
    // A short window (800x600, 1280x720) gets tighter spacing and a smaller
    // amount header, so the total, the methods, the amount and the confirming
    // button all show without scrolling.
    const QWidget* shownIn = route_ ? route_->window() : nullptr;
    const bool compact = shownIn && shownIn->height() < CorvantaPosSheetMetrics::paymentCompactBelowHeight;
    const int sectionGap = compact ? 10 : 18, blockGap = compact ? 8 : 14;


    // Amount due.
    CorvantaDecoration dueDeco = CorvantaDecoration::filled(paymentSheetColor(CorvantaKitColors::indigoMist), CorvantaKitRadii::card);
    auto* due = new CorvantaBox(dueDeco);
    auto* dueValue = new CorvantaText(Money::text(request_.total, Money::Style::grouped, sym), corvantaTitleFont(compact ? CorvantaFontSize::title1 : CorvantaFontSize::display, QFont::ExtraBold),
                                      paymentSheetColor(CorvantaColors::indigo));
    dueValue->setObjectName(QStringLiteral("paymentTotal"));
    dueValue->setAlignment(Qt::AlignHCenter);
    auto* dueLabel = label(QCoreApplication::translate("PosPaymentSheet", "Total à payer"), CorvantaFontSize::label, QFont::DemiBold, CorvantaColors::slate);
    dueLabel->setAlignment(Qt::AlignHCenter);
    if (compact) {
        // One line: the label at the left, the amount at the right.
        dueLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        dueValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        due->setLayout(rowLayout({layoutItem(dueLabel, 1, Qt::AlignVCenter), layoutItem(dueValue, 0, Qt::AlignVCenter)}, 12,
                                 {16, 8, 16, 8}));
    } else {
        due->setLayout(columnLayout({dueLabel, layoutSpace(4), dueValue}, 0, {16, 14, 16, 14}));
    }

    // The discount the sale records, under the amount due: what is paid for is what was typed.
    CorvantaText* discountLine = nullptr;
    if (request_.discount && *request_.discount > 0) {
        discountLine = label(QCoreApplication::translate("PosPaymentSheet", "Remise enregistrée : %1")
                                 .arg(Money::text(-*request_.discount, Money::Style::grouped, sym)),
                             CorvantaFontSize::label, QFont::DemiBold, CorvantaColors::slate);
        discountLine->setObjectName(QStringLiteral("paymentDiscount"));
        discountLine->setAlignment(Qt::AlignHCenter);
    }

    QWidget* banner = nullptr;
    if (request_.allowCredit) {
        const QString who = request_.customerLabel.value_or(QCoreApplication::translate("PosPaymentSheet", "enregistré"));
        CorvantaDecoration bd = CorvantaDecoration::filled(corvantaAlpha(CorvantaColors::indigo, 0.07), CorvantaKitRadii::pill);
        auto* b = new CorvantaBox(bd);
        auto* t = label(QCoreApplication::translate("PosPaymentSheet", "Client : ") + who +
                            QCoreApplication::translate("PosPaymentSheet", " — paiement échelonné possible"),
                        CorvantaFontSize::label, QFont::DemiBold, CorvantaColors::indigo);
        t->setObjectName(QStringLiteral("customerBanner"));
        b->setLayout(rowLayout({corvantaIcon(LucideIcons::user, 16, paymentSheetColor(CorvantaColors::indigo)), layoutItem(t, 1)}, 8, {12, 10, 12, 10}));
        banner = b;
    }

    // Method grid.
    auto* methodsTitle = label(QCoreApplication::translate("PosPaymentSheet", "Mode de paiement"), CorvantaFontSize::body, QFont::Bold, CorvantaColors::ink);
    methodGrid_ = new QWidget;
    methodGrid_->setObjectName(QStringLiteral("payMethodGrid"));
    auto* grid = new QGridLayout(methodGrid_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(CorvantaPosSheetMetrics::methodSpacing);
    for (const PosPayMethod& m : posPayMethods()) {
        auto* tile = new MethodTile(m, false);
        tile->setParent(methodGrid_);
        connect(tile, &CorvantaTapBox::clicked, this, [this, v = m.value] { setMethod(v); });
        methodTiles_ << tile;
    }
    methodGrid_->installEventFilter(this);

    // Split switch.
    splitSwitch_ = new QCheckBox(QCoreApplication::translate("PosPaymentSheet", "Paiement mixte"));
    splitSwitch_->setObjectName(QStringLiteral("splitSwitch"));
    splitSwitch_->setFont(corvantaBodyFont(CorvantaFontSize::body, QFont::Bold));
    splitSwitch_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QCheckBox { color: %1; spacing: @space.smPlus; }").arg(paymentSheetColor(CorvantaColors::ink).name())));
    connect(splitSwitch_, &QCheckBox::toggled, this, [this](bool on) { toggleSplitPayment(on); });
    auto* splitHint = label(QCoreApplication::translate("PosPaymentSheet", "Ex. espèces + carte sur la même vente"),
                            CorvantaFontSize::caption, QFont::Normal, CorvantaColors::slate);
    CorvantaDecoration sd = CorvantaDecoration::filled(paymentSheetColor(CorvantaPosSheetColors::fieldFill), CorvantaKitRadii::tile);
    sd.withBorder(paymentSheetColor(CorvantaColors::line), 1);
    auto* splitBox = new CorvantaBox(sd);
    if (compact) {
        splitHint->hide();
        splitBox->setLayout(columnLayout({splitSwitch_, splitHint}, 0, {14, 8, 14, 8}));
    } else {
        splitBox->setLayout(columnLayout({splitSwitch_, layoutSpace(2), splitHint}, 0, {14, 10, 14, 10}));
    }
    splitRow_ = splitBox;

    trancheHeading_ = label(QCoreApplication::translate("PosPaymentSheet", "Montant de cette tranche"), CorvantaFontSize::body,
                            QFont::Bold, CorvantaColors::ink);

    // Amount field and quick amounts.
    PosField amount = posField(QString(), QString(), QStringLiteral("paymentAmount"), Qt::ImhFormattedNumbersOnly, 24, true);
    amountLabel_ = amount.label;
    amountEdit_ = amount.edit;
    amountEdit_->setText(Money::number(request_.total, Money::Style::field));
    setPosFieldSuffix(amountEdit_, sym);
    amountEdit_->installEventFilter(this);
    connect(amountEdit_, &QLineEdit::textEdited, this, [this] {
        if (split_) amount2Edit_->setText(PosQuickAmounts::splitRemainder(request_.total, amountEdit_->text()));
        refresh();
    });
    auto* quickTotal = quickButton(QCoreApplication::translate("PosPaymentSheet", "Total"), QStringLiteral("quickTotal"));
    connect(quickTotal, &QPushButton::clicked, this, [this] { setTrancheAmount(request_.total); });
    auto* half = quickButton(QStringLiteral("50 %"), QStringLiteral("quickHalf"));
    connect(half, &QPushButton::clicked, this, [this] { setTrancheAmount(request_.total / 2.0); });
    auto* third = quickButton(QStringLiteral("1/3"), QStringLiteral("quickThird"));
    connect(third, &QPushButton::clicked, this, [this] { setTrancheAmount(request_.total / 3.0); });
    auto* round = quickButton(QCoreApplication::translate("PosPaymentSheet", "Arrondir"), QStringLiteral("quickRound"));
    connect(round, &QPushButton::clicked, this, [this] {
        amountEdit_->setText(PosQuickAmounts::roundUp(request_.total));
        if (split_) amount2Edit_->setText(PosQuickAmounts::splitRemainder(request_.total, amountEdit_->text()));
        refresh();
    });
    quickHalf_ = half;
    quickThird_ = third;
    quickRound_ = round;
    amountBlock_ = layoutHost(columnLayout(
        {amount.host, layoutSpace(8), rowLayout({layoutItem(quickTotal, 1), layoutItem(half, 1), layoutItem(third, 1), layoutItem(round, 1)}, 8)}));

    // Second method of a split.
    auto* secondTitle = label(QCoreApplication::translate("PosPaymentSheet", "2e mode de paiement"), CorvantaFontSize::body, QFont::Bold,
                              CorvantaColors::ink);
    auto* chips = new QWidget;
    auto* chipGrid = new QGridLayout(chips);
    chipGrid->setContentsMargins(0, 0, 0, 0);
    chipGrid->setSpacing(CorvantaSpace::sm);
    int i = 0;
    for (const PosPayMethod& m : posPayMethods()) {
        auto* chip = new MethodTile(m, true);
        chip->setObjectName(QStringLiteral("payMethod2_") + m.value);
        connect(chip, &CorvantaTapBox::clicked, this, [this, v = m.value] { setMethod2(v); });
        chipGrid->addWidget(chip, i / 3, i % 3);
        method2Chips_ << chip;
        ++i;
    }
    PosField amount2 = posField(QString(), QString(), QStringLiteral("paymentAmount2"), Qt::ImhFormattedNumbersOnly, 20, true);
    amount2Label_ = amount2.label;
    amount2Edit_ = amount2.edit;
    amount2Edit_->setText(QStringLiteral("0.00"));
    setPosFieldSuffix(amount2Edit_, sym);
    connect(amount2Edit_, &QLineEdit::textEdited, this, [this] { refresh(); });
    secondBlock_ = layoutHost(columnLayout({secondTitle, layoutSpace(10), chips, layoutSpace(12), amount2.host}));

    summary_ = new QWidget;
    summary_->setLayout(columnLayout({}));

    // Change to give.
    CorvantaDecoration cd = CorvantaDecoration::filled(corvantaAlpha(CorvantaPosSheetColors::covered, 0.10), CorvantaKitRadii::tile);
    auto* changeBox = new CorvantaBox(cd);
    changeBox->setObjectName(QStringLiteral("changeBox"));
    changeValue_ = new CorvantaText(QString(), corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold), paymentSheetColor(CorvantaKitColors::emeraldDeep));
    changeValue_->setObjectName(QStringLiteral("changeValue"));
    changeValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    changeBox->setLayout(rowLayout({corvantaIcon(LucideIcons::coins, 18, paymentSheetColor(CorvantaKitColors::emeraldDeep)),
                                    layoutItem(label(QCoreApplication::translate("PosPaymentSheet", "Monnaie à rendre"), CorvantaFontSize::body,
                                                     QFont::Bold, CorvantaKitColors::emeraldDeep),
                                               1, Qt::AlignVCenter),
                                    layoutItem(changeValue_, 0, Qt::AlignVCenter)},
                                   10, {14, 12, 14, 12}));
    changeBox_ = changeBox;

    PosField reference = posField(QCoreApplication::translate("PosPaymentSheet", "Référence transaction (optionnel)"),
                                  QString(), QStringLiteral("paymentReference"));
    referenceBlock_ = reference.host;
    referenceEdit_ = reference.edit;

    // The frame's submit: its busy guard makes the payment one submission.
    confirmButton_ = submitButton();
    confirmButton_->setObjectName(QStringLiteral("confirmPayment"));
    confirmButton_->setMetrics(54, CorvantaKitRadii::button, CorvantaFontSize::lead, QFont::ExtraBold);
    confirmButton_->setLeadingIcon(LucideIcons::checkCircle2, 20);
    confirmButton_->setAutoDefault(true);
    connect(this, &SheetFrame::submitRequested, this, [this] { confirm(false); });

    auto gap = [](int h) {
        auto* w = new QWidget;
        w->setFixedHeight(h);
        return w;
    };
    // The customer whose debt an unpaid remainder becomes is the body's first line too.
    QList<QWidget*> rows;
    if (banner) rows << banner << gap(compact ? 8 : 12);
    rows << due;
    if (discountLine) rows << gap(compact ? 4 : 6) << discountLine;
    rows << gap(sectionGap) << methodsTitle << gap(compact ? 6 : 10) << methodGrid_;
    if (!request_.allowCredit) rows << gap(blockGap) << splitRow_;
    else {
        splitRow_->setParent(this); // kept, unused: a customer's sale pays by instalments
        splitRow_->hide();
    }
    rows << gap(sectionGap) << trancheHeading_ << gap(8) << amountBlock_ << gap(blockGap) << secondBlock_ << gap(blockGap)
         << changeBox_ << gap(compact ? 8 : 12) << referenceBlock_;
    // What stays due, and whether it becomes the customer's debt, stands over
    // the confirming buttons: never below the fold when Enter records it.
    if (request_.allowCredit) addToFooter(summary_);
    else {
        summary_->setParent(this);
        summary_->hide();
    }
    // The confirming buttons stay pinned under the body (the frame's footer):
    // on a short window "Validate payment" is never below the fold.
    if (request_.allowCredit) {
        fullCreditButton_ = new CorvantaButton(QCoreApplication::translate("PosPaymentSheet", "Crédit total (0 payé — dette complète)"),
                                               CorvantaButton::Look::outlined, paymentSheetColor(CorvantaPosSheetColors::partialText));
        fullCreditButton_->setObjectName(QStringLiteral("fullCredit"));
        fullCreditButton_->setMetrics(48, CorvantaKitRadii::button, CorvantaFontSize::body, QFont::Bold);
        fullCreditButton_->setAutoDefault(true);
        connect(fullCreditButton_, &QPushButton::clicked, this, [this] { confirm(true); });
        addBelowSubmit(fullCreditButton_);
    }
    // The rows bring their own gaps.
    bodyColumn()->setSpacing(0);
    addToBody(rows);
    scroll_ = findChild<QScrollArea*>(QStringLiteral("posPaymentSheetBody"));
    // The sheet opens with the focus in the amount, not on the first method tile.
    if (route_) route_->setProperty("initialFocusArea", QVariant::fromValue<QObject*>(amountBlock_));

    // Tab follows the order on screen: fields, quick amounts, then confirming.
    setTabOrder(amountEdit_, quickTotal);
    setTabOrder(quickTotal, half);
    setTabOrder(half, third);
    setTabOrder(third, round);

    // Tab moves the focus through the sheet: the body follows it, so the
    // focused control is never hidden below the fold.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != amountEdit_ && scroll_ && scroll_->widget() && scroll_->widget()->isAncestorOf(now))
            kitBringIntoViewOnceLaidOut(now, scroll_);
    });

    scrollAnim_ = new QVariantAnimation(this);
    scrollAnim_->setDuration(280);
    scrollAnim_->setEasingCurve(QEasingCurve::OutCubic);
    connect(scrollAnim_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { scroll_->verticalScrollBar()->setValue(v.toInt()); });

    QTimer::singleShot(0, this, [edit = QPointer<QLineEdit>(amountEdit_)] {
        if (edit && edit->hasFocus()) edit->selectAll();
    });
}

void PosPaymentSheet::layoutMethodGrid() {
    const int cols = methodGrid_->width() >= CorvantaPosSheetMetrics::methodGridThreeColumns ? 3 : 2;
    const double aspect = cols == 3 ? 1.05 : 1.35;
    auto* grid = static_cast<QGridLayout*>(methodGrid_->layout());
    const int w = methodGrid_->width();
    const int tileW = std::max(60, (w - (cols - 1) * CorvantaPosSheetMetrics::methodSpacing) / cols);
    // Wide sheets keep the tiles short: the aspect ratio caps their height,
    // and a short window takes the smallest so the amount stays in view.
    const bool shortWindow = window() && window()->height() < CorvantaPosSheetMetrics::paymentCompactBelowHeight;
    const int tileH = shortWindow ? 56 : std::clamp(int(tileW / aspect), 64, cols == 3 ? 84 : 96);
    if (cols != gridColumns_) {
        gridColumns_ = cols;
        for (QWidget* t : methodTiles_) grid->removeWidget(t);
        for (int i = 0; i < methodTiles_.size(); ++i) grid->addWidget(methodTiles_[i], i / cols, i % cols);
    }
    for (QWidget* t : methodTiles_) t->setFixedHeight(tileH);
    const int rows = int((methodTiles_.size() + cols - 1) / cols);
    methodGrid_->setFixedHeight(rows * tileH + (rows - 1) * CorvantaPosSheetMetrics::methodSpacing);
}

bool PosPaymentSheet::eventFilter(QObject* o, QEvent* e) {
    if (o == methodGrid_ && e->type() == QEvent::Resize) layoutMethodGrid();
    if (o == amountEdit_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress)) {
        QTimer::singleShot(0, this, [this] { scrollToAmountField(); });
    }
    return SheetFrame::eventFilter(o, e);
}

void PosPaymentSheet::resizeEvent(QResizeEvent* e) {
    SheetFrame::resizeEvent(e);
    if (gridColumns_ == 0) layoutMethodGrid();
}

void PosPaymentSheet::scrollToAmountField() {
    if (!amountEdit_->hasFocus() || !scroll_) return;
    QScrollBar* bar = scroll_->verticalScrollBar();
    if (bar->maximum() <= 0) return;
    // Only as far as needed to show the field: when it is in view already the
    // amount header above it stays too.
    QWidget* field = amountEdit_;
    const QRect inViewport(field->mapTo(scroll_->viewport(), QPoint(0, 0)), field->size());
    const int margin = 8;
    int target = bar->value();
    if (inViewport.bottom() + margin > scroll_->viewport()->height())
        target += inViewport.bottom() + margin - scroll_->viewport()->height();
    else if (inViewport.top() - margin < 0)
        target += inViewport.top() - margin;
    target = std::clamp(target, 0, bar->maximum());
    if (target == bar->value()) return;
    scrollAnim_->stop();
    scrollAnim_->setStartValue(bar->value());
    scrollAnim_->setEndValue(target);
    scrollAnim_->start();
}

void PosPaymentSheet::setMethod(const QString& method) {
    if (submitting_) return;
    method_ = method;
    refresh();
}

void PosPaymentSheet::setMethod2(const QString& method) {
    if (submitting_) return;
    method2_ = method;
    refresh();
}

void PosPaymentSheet::toggleSplitPayment(bool on) {
    if (request_.allowCredit) return; // a customer's sale pays by instalments instead
    split_ = on;
    if (splitSwitch_->isChecked() != on) {
        const QSignalBlocker block(splitSwitch_);
        splitSwitch_->setChecked(on);
    }
    if (on) {
        const auto [first, second] = PosQuickAmounts::splitHalves(request_.total);
        amountEdit_->setText(first);
        amount2Edit_->setText(second);
    } else {
        amountEdit_->setText(Money::number(request_.total, Money::Style::field));
        amount2Edit_->setText(QStringLiteral("0.00"));
    }
    refresh();
}

void PosPaymentSheet::setTrancheAmount(double amount) {
    amountEdit_->setText(PosQuickAmounts::tranche(amount, request_.total));
    refresh();
}

void PosPaymentSheet::refresh() {
    const QString sym = request_.currencySymbol;
    const PosPaymentInput in = input();
    const PosPaymentFigures f = posPaymentFigures(in);

    for (QWidget* w : methodTiles_) {
        auto* t = static_cast<MethodTile*>(w);
        t->setSelected(t->method == method_);
    }
    for (QWidget* w : method2Chips_) {
        auto* t = static_cast<MethodTile*>(w);
        t->setSelected(t->method == method2_);
    }
    trancheHeading_->setVisible(request_.allowCredit);
    amountBlock_->setVisible(f.showsAmountField);
    if (split_)
        amountLabel_->setText(QCoreApplication::translate("PosPaymentSheet", "Montant (") + posPayMethodLabel(method_) + QStringLiteral(")"));
    else if (request_.allowCredit)
        amountLabel_->setText(QCoreApplication::translate("PosPaymentSheet", "Montant payé maintenant"));
    else amountLabel_->setText(QCoreApplication::translate("PosPaymentSheet", "Montant reçu"));
    quickHalf_->setVisible(request_.allowCredit);
    quickThird_->setVisible(request_.allowCredit);
    quickRound_->setVisible(!request_.allowCredit);
    secondBlock_->setVisible(split_);
    amount2Label_->setText(QCoreApplication::translate("PosPaymentSheet", "Montant (") + posPayMethodLabel(method2_) + QStringLiteral(")"));

    // The summary is rebuilt: its rows change with the payment.
    QLayout* sl = summary_->layout();
    while (QLayoutItem* item = sl->takeAt(0)) {
        delete item->widget(); // nothing in the summary ever calls back into it
        delete item;
    }
    summary_->setVisible(request_.allowCredit);
    if (request_.allowCredit)
        sl->addWidget(splitSummary(f.totalCents, f.trancheCents, f.remainingCents, sym, f.isPartial));

    changeBox_->setVisible(method_ == u"cash" && f.changeCents > 0);
    changeValue_->setText(Money::centsText(f.changeCents, sym));
    referenceBlock_->setVisible(method_ != u"cash");

    if (f.isPartial)
        confirmButton_->setText(QCoreApplication::translate("PosPaymentSheet", "Valider la tranche (") +
                                Money::centsText(f.trancheCents, sym) + QStringLiteral(")"));
    else confirmButton_->setText(QCoreApplication::translate("PosPaymentSheet", "Valider le paiement"));
    confirmButton_->setEnabled(!submitting_);
    if (fullCreditButton_) fullCreditButton_->setEnabled(!submitting_);
}

void PosPaymentSheet::confirm(bool fullCredit) {
    if (submitting_ || isBusy() || !route_ || route_->isFinished()) return;
    const PosPaymentDecision d = posPaymentDecide(input(), fullCredit);
    if (d.refusal != PosPaymentRefusal::none) {
        CorvantaSnackBar::show(this, posPaymentRefusalText(d.refusal, request_.total, request_.currencySymbol));
        return;
    }
    if (!d.result) return;
    // One submission: the sheet closes with the payment at once (a closed
    // sheet confirms nothing more). Nothing of it is restyled or rebuilt first:
    // it fades out as last shown, and that work only held the till's frame.
    submitting_ = true;
    closeWith(*d.result);
}

void PosPaymentSheet::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter in a field confirms; buttons and tiles act on their own keys.
        QWidget* f = focusWidget();
        if (f == amountEdit_ || f == amount2Edit_ || f == referenceEdit_) {
            e->accept();
            confirm(false);
            return;
        }
    }
    SheetFrame::keyPressEvent(e);
}
