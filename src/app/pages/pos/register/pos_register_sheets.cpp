#include "app/pages/pos/register/pos_register_sheets.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/pos_api.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QVariantAnimation>
#include <cmath>
#include <QCoreApplication>

// ---------------------------------------------------------------- figures

RegisterBalance RegisterBalance::of(double counted, double expected) {
    RegisterBalance b;
    b.differenceCents = Money::cents(counted) - Money::cents(expected);
    b.tone = b.differenceCents == 0 ? Tone::balanced : (b.differenceCents > 0 ? Tone::surplus : Tone::shortage);
    return b;
}

QString RegisterBalance::text(const QString& currencySymbol) const {
    return (differenceCents >= 0 ? QStringLiteral("+") : QString()) + Money::centsText(differenceCents, currencySymbol);
}

RegisterSessionTotals RegisterSessionTotals::of(const QJsonObject& session, double openingCash) {
    RegisterSessionTotals t;
    t.cashNet = ProductsParse::decimal(session.value(u"cash_sales_net"));
    const QJsonValue computed = session.value(u"ca_total_computed");
    t.revenue = ProductsParse::decimal(computed.isUndefined() || computed.isNull() ? session.value(u"total_sales")
                                                                                    : computed);
    const double now = ProductsParse::decimal(session.value(u"expected_cash_now"));
    t.expected = now > 0 ? now : openingCash + t.cashNet;
    return t;
}

namespace {
using L = AppLocalizations;

// Keeps the caller's callback while the sheet and its write request live, so
// the close is reported only once both are over (see the header).
template <class T>
class SheetRun : public QObject {
public:
    SheetRun(QObject* owner, std::function<void(std::optional<T>)> onClosed)
        : QObject(owner), onClosed_(std::move(onClosed)) {}
    void requestStarted() { inFlight_ = true; }
    void requestSettled() {
        inFlight_ = false;
        if (routeClosed_) deliver();
    }
    void routeFinished(std::optional<T> result) {
        routeClosed_ = true;
        result_ = std::move(result);
        if (!inFlight_) deliver();
    }

private:
    void deliver() {
        auto done = std::move(onClosed_);
        onClosed_ = nullptr;
        deleteLater();
        if (done) done(std::move(result_));
    }
    std::function<void(std::optional<T>)> onClosed_;
    std::optional<T> result_;
    bool inFlight_ = false;
    bool routeClosed_ = false;
};

bool stillShown(const QPointer<CorvantaModalRoute>& route) { return route && !route->isFinished(); }

// A bottom sheet whose free space above the panel stays see-through: the
// panel surface is drawn by the sheet body below its top gap.
template <class T>
CorvantaModalRoute* openGapSheet(QWidget* context, const CorvantaModalRoute::Builder& builder,
                                 std::function<void(std::optional<T>)> onResult) {
    CorvantaModalRoute::Options o;
    o.presentation = CorvantaModalRoute::Presentation::bottomSheet;
    o.sheetSurface = false;
    return CorvantaModalRoute::open(context, o, builder, detail::typedCompletion<T>(std::move(onResult)));
}
CorvantaDecoration sheetSurface() {
    CorvantaDecoration d = CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), CorvantaKitRadii::sheet);
    d.corners = CorvantaCorners::top(CorvantaKitRadii::sheet);
    return d;
}

// ---- building blocks shared by both sheets

QWidget* sheetHeader(QRgb accent, char32_t icon, const QString& subtitle, const QString& title,
                     CorvantaModalRoute* route) {
    auto* host = new QWidget;
    auto* iconBox = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(accent, 0.12), CorvantaKitRadii::tile));
    iconBox->setFixedSize(48, 48);
    iconBox->setLayout(columnLayout({layoutItem(corvantaIcon(icon, 24, QColor::fromRgba(accent)), 0, Qt::AlignCenter)}));
    auto* titleText = new CorvantaText(title, corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink));
    titleText->setObjectName(QStringLiteral("registerSheetTitle"));
    auto* subText = new CorvantaText(subtitle, corvantaBodyFont(CorvantaFontSize::label), CorvantaColors::color(CorvantaColors::slate));
    auto* close = corvantaCloseButton();
    close->setObjectName(QStringLiteral("registerSheetClose"));
    QObject::connect(close, &QToolButton::clicked, route, [route] { route->closeWithoutValue(); });
    host->setLayout(columnLayout(
        {layoutItem(corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight), 0,
                    Qt::AlignHCenter),
         layoutSpace(12),
         rowLayout({iconBox, layoutItem(layoutHost(columnLayout({titleText, layoutSpace(2), subText})), 1, Qt::AlignVCenter),
                    layoutItem(close, 0, Qt::AlignTop)},
                   12)},
        0, {20, 10, 16, 8}));
    return host;
}

// The label over a filled field with the value in large bold type and the suffix after it.
QWidget* amountField(QLineEdit* edit, const QString& hint, const QString& label, const QString& suffix) {
    edit->setPlaceholderText(hint);
    edit->setFrame(false);
    edit->setFont(corvantaTitleFont(CorvantaFontSize::heroFigure, QFont::Bold));
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QLineEdit { background: transparent; border: none; color: @slate900;"
                                       " font-family: '%1'; font-size: @font.heroFigure; font-weight: 700; padding: 0; }"))
                            .arg(QString::fromLatin1(CorvantaFonts::title)));
    auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::pageBackground),
                                                           CorvantaKitRadii::field)
                                    .withBorder(CorvantaColors::color(CorvantaColors::line), 1));
    auto* suffixText = new QLabel(suffix);
    suffixText->setFont(corvantaBodyFont(CorvantaFontSize::headline, QFont::DemiBold));
    suffixText->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color: @slate500;")));
    box->setLayout(rowLayout({layoutItem(edit, 1), suffixText}, 8, {16, 10, 16, 10}));
    auto* caption = new CorvantaText(label, corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), CorvantaColors::color(CorvantaKitColors::slateDark));
    return layoutHost(columnLayout({caption, layoutSpace(6), box}));
}

class ErrorBanner : public CorvantaBox {
public:
    ErrorBanner()
        : CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaRegisterColors::errorSoft), CorvantaKitRadii::pill)
                          .withBorder(CorvantaColors::color(CorvantaRegisterColors::errorLine), 1)) {
        setObjectName(QStringLiteral("registerError"));
        text_ = new CorvantaText({}, corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold), CorvantaColors::color(CorvantaRegisterColors::closeAccent));
        setLayout(rowLayout({layoutItem(corvantaIcon(LucideIcons::alertTriangle, 18,
                                                     CorvantaColors::color(CorvantaRegisterColors::closeAccent)),
                                        0, Qt::AlignTop),
                             layoutItem(text_, 1)},
                            10, {14, 12, 14, 12}));
        hide();
    }
    void setMessage(const std::optional<QString>& message) {
        text_->setText(message.value_or(QString()));
        setVisible(message.has_value());
    }
    QString message() const { return text_->text(); }

private:
    CorvantaText* text_;
};

// Full width, 52 high: the accent gradient with icon and label, or flat grey
// with a spinner while loading (taps then do nothing).
class PrimaryButton : public CorvantaTapBox {
public:
    PrimaryButton(QRgb accent, char32_t icon, const QString& label, std::function<void()> onTap)
        : accent_(accent), onTap_(std::move(onTap)) {
        setFixedHeight(CorvantaRegisterMetrics::primaryButtonHeight);
        setFocusPolicy(Qt::StrongFocus);
        auto* caption = new CorvantaText(label, corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold), CorvantaPalette::color(CorvantaPalette::white));
        caption->setObjectName(QStringLiteral("registerPrimaryLabel"));
        caption->setMaxLines(1);
        content_ = layoutHost(rowLayout({layoutStretch(), layoutItem(corvantaIcon(icon, 18, CorvantaPalette::color(CorvantaPalette::white)), 0, Qt::AlignVCenter),
                                         layoutItem(caption, 0, Qt::AlignVCenter), layoutStretch()},
                                        8));
        ring_ = new CorvantaProgressRing(20, 2.4, CorvantaPalette::color(CorvantaPalette::white));
        setLayout(rowLayout({layoutItem(content_, 1), layoutItem(ring_, 1, Qt::AlignCenter)}, 0, {16, 0, 16, 0}));
        QObject::connect(this, &CorvantaTapBox::clicked, this, [this] {
            if (!loading_ && onTap_) onTap_();
        });
        setLoading(false);
    }
    void setLoading(bool loading) {
        loading_ = loading;
        content_->setVisible(!loading);
        ring_->setVisible(loading);
        CorvantaDecoration d = CorvantaDecoration::filled(CorvantaColors::color(CorvantaRegisterColors::buttonBusy),
                                                          CorvantaKitRadii::button);
        if (!loading)
            d.withGradient(CorvantaGradient::of({accent_, CorvantaRegisterColors::buttonGradientEnd},
                                                CorvantaGradient::Direction::leftToRight))
                .withShadow(corvantaAlpha(accent_, 0.30), 16, 6);
        setDecoration(d);
        setProperty("loading", loading);
    }
    bool isLoading() const { return loading_; }

private:
    QRgb accent_;
    std::function<void()> onTap_;
    QWidget* content_;
    CorvantaProgressRing* ring_;
    bool loading_ = false;
};

QPushButton* cancelButton(CorvantaModalRoute* route) {
    auto* b = new QPushButton(QCoreApplication::translate("PosRegisterSheets", "Annuler"));
    b->setObjectName(QStringLiteral("registerCancel"));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(corvantaBodyFont(CorvantaFontSize::body, QFont::DemiBold));
    b->setMinimumHeight(40);
    b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { color: @slate500; border: none; background: transparent; }"
                                    "QPushButton:disabled { color: @slate300; }")));
    QObject::connect(b, &QPushButton::clicked, route, [route] { route->closeWithoutValue(); });
    return b;
}

QWidget* sheetFrame(QWidget* header, const QList<QWidget*>& rows, double topGap, double maxHeight) {
    auto* body = new KeyboardAdaptiveScrollBody(rows, {20, 8, 20, 8}, 16);
    body->column()->setSpacing(CorvantaSpace::mdPlus);
    auto* column = new QWidget;
    column->setLayout(columnLayout({header, layoutItem(body, 1)}));
    return new KeyboardAdaptiveSheet(column, topGap, maxHeight, {}, sheetSurface());
}

// ---------------------------------------------------------------- opening

class OpenRegisterState : public QWidget {
public:
    OpenRegisterState(CorvantaModalRoute* route, SheetRun<QJsonObject>* run, const QList<QJsonObject>& shops,
                      const QString& symbol, std::optional<qint64> selectedShopId)
        : route_(route), run_(run), shops_(shops) {
        setObjectName(QStringLiteral("posOpenRegisterSheet"));
        shopId_ = selectedShopId ? *selectedShopId : ProductsParse::id(shops.first().value(u"id"));
        const QRgb green = CorvantaRegisterColors::openAccent;

        auto* info = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(green, 0.08), CorvantaKitRadii::pill)
                                         .withBorder(corvantaAlpha(green, 0.25), 1));
        info->setLayout(rowLayout(
            {layoutItem(corvantaIcon(LucideIcons::banknote, 20, QColor::fromRgba(green)), 0, Qt::AlignTop),
             layoutItem(new CorvantaText(QCoreApplication::translate("PosRegisterSheets", "Indiquez le fonds de caisse initial (espèces) pour ce shift."),
                                         corvantaBodyFont(CorvantaFontSize::label, QFont::Medium), CorvantaColors::color(CorvantaRegisterColors::openDeep)),
                        1)},
            10, {14, 12, 14, 12}));

        QList<QWidget*> rows{info, labelText(QCoreApplication::translate("PosRegisterSheets", "Boutique"))};
        for (int i = 0; i < shops.size(); ++i) {
            auto* tile = new CorvantaTapBox;
            tile->setObjectName(QStringLiteral("registerShopTile%1").arg(i));
            tile->setFocusPolicy(Qt::StrongFocus);
            const QString name = ApiRead_text(shops[i], QCoreApplication::translate("PosRegisterSheets", "Boutique"));
            auto* icon = corvantaIcon(LucideIcons::store, 20, CorvantaColors::color(CorvantaColors::slate));
            auto* check = corvantaIcon(LucideIcons::circleCheck, 20, CorvantaColors::color(CorvantaColors::indigo));
            tile->setLayout(rowLayout({icon, layoutItem(new CorvantaText(name, corvantaBodyFont(CorvantaFontSize::body, QFont::DemiBold),
                                                                         CorvantaColors::color(CorvantaColors::ink)),
                                                        1, Qt::AlignVCenter),
                                       check},
                                      12, {14, 12, 14, 12}));
            const qint64 id = ProductsParse::id(shops[i].value(u"id"));
            QObject::connect(tile, &CorvantaTapBox::clicked, this, [this, id] {
                if (submitting_) return;
                shopId_ = id;
                refresh();
            });
            tiles_ << Tile{tile, icon, check, id};
            rows << tile;
        }
        amount_ = new QLineEdit(QStringLiteral("0"));
        amount_->setObjectName(QStringLiteral("registerOpeningAmount"));
        rows << amountField(amount_, QStringLiteral("0.00"), QCoreApplication::translate("PosRegisterSheets", "Fonds d'ouverture"),
                            symbol);
        error_ = new ErrorBanner;
        rows << error_;
        button_ = new PrimaryButton(green, LucideIcons::lockOpen, QCoreApplication::translate("PosRegisterSheets", "Ouvrir la caisse"),
                                    [this] { submit(); });
        button_->setObjectName(QStringLiteral("registerOpenSubmit"));
        rows << button_;
        cancel_ = cancelButton(route);
        rows << cancel_;

        QWidget* header = sheetHeader(green, LucideIcons::lockOpen,
                                      QCoreApplication::translate("PosRegisterSheets", "Démarrez votre shift de vente"),
                                      QCoreApplication::translate("PosRegisterSheets", "Ouverture de caisse"), route);
        setLayout(columnLayout({sheetFrame(header, rows, 0.08, 0.88)}));
        connect(amount_, &QLineEdit::returnPressed, this, [this] { submit(); });
        refresh();
    }

    qint64 shopId() const { return shopId_; }

private:
    struct Tile {
        CorvantaTapBox* box;
        QLabel* icon;
        QLabel* check;
        qint64 id;
    };
    static QString ApiRead_text(const QJsonObject& shop, const QString& fallback) {
        const QJsonValue v = shop.value(u"name");
        if (v.isUndefined() || v.isNull()) return fallback;
        return v.isString() ? v.toString() : v.toVariant().toString();
    }
    static QWidget* labelText(const QString& t) {
        return new CorvantaText(t, corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), CorvantaColors::color(CorvantaKitColors::slateDark));
    }

    void refresh() {
        for (const Tile& t : tiles_) {
            const bool on = t.id == shopId_;
            CorvantaDecoration d = CorvantaDecoration::filled(
                on ? CorvantaColors::color(CorvantaRegisterColors::indigoSoft) : CorvantaColors::color(CorvantaColors::surface),
                CorvantaKitRadii::tile);
            d.withBorder(on ? CorvantaColors::color(CorvantaColors::indigo) : CorvantaColors::color(CorvantaColors::line),
                         on ? 1.5 : 1);
            t.box->setDecoration(d);
            t.box->setProperty("selected", on);
            t.box->setTapEnabled(!submitting_);
            setCorvantaIcon(t.icon, LucideIcons::store, 20,
                            on ? CorvantaColors::color(CorvantaColors::indigo) : CorvantaColors::color(CorvantaColors::slate));
            t.check->setVisible(on);
        }
        button_->setLoading(submitting_);
        cancel_->setEnabled(!submitting_);
        amount_->setReadOnly(submitting_);
    }

    void submit() {
        if (submitting_) return;
        submitting_ = true;
        error_->setMessage(std::nullopt);
        refresh();
        const double amount = ProductsParse::decimal(QJsonValue(amount_->text()));
        run_->requestStarted();
        const QPointer<CorvantaModalRoute> route(route_);
        const QPointer<OpenRegisterState> self(this);
        const QPointer<SheetRun<QJsonObject>> run(run_);
        PosApi::openPosRegister(shopId_, amount, run_, [route, self, run](std::optional<QJsonObject> answer) {
            if (!run) return;
            run->requestSettled();
            if (!stillShown(route) || !self) return; // dismissed meanwhile: the run reports the close
            if (!answer) {
                self->submitting_ = false;
                self->error_->setMessage(QCoreApplication::translate("PosRegisterSheets", "Impossible d'ouvrir la caisse. Réessayez."));
                self->refresh();
                return;
            }
            route->close(*answer);
        });
    }

    CorvantaModalRoute* route_;
    SheetRun<QJsonObject>* run_;
    QList<QJsonObject> shops_;
    qint64 shopId_ = 0;
    bool submitting_ = false;
    QList<Tile> tiles_;
    QLineEdit* amount_;
    ErrorBanner* error_;
    PrimaryButton* button_;
    QPushButton* cancel_;
};

// ---------------------------------------------------------------- closing

class SummaryRow : public QWidget {
public:
    SummaryRow(const QString& label, char32_t icon, bool bold, const QString& trailing = {}) {
        const QColor accent = CorvantaColors::color(CorvantaColors::indigo);
        auto* ic = corvantaIcon(icon, 18, bold ? accent : CorvantaColors::color(CorvantaColors::slateLight));
        auto* lab = new CorvantaText(label, corvantaBodyFont(bold ? 14 : 13, bold ? QFont::Bold : QFont::Medium),
                                     bold ? CorvantaColors::color(CorvantaColors::ink) : CorvantaColors::color(CorvantaColors::slate));
        value_ = new CorvantaText({}, corvantaTitleFont(bold ? 18 : 15, QFont::Bold),
                                  bold ? accent : CorvantaColors::color(CorvantaColors::ink));
        value_->setAlignment(Qt::AlignRight | Qt::AlignTop);
        value_->setMaxLines(1);
        value_->setObjectName(QStringLiteral("registerSummaryValue"));
        trailing_ = new CorvantaText(trailing, corvantaBodyFont(CorvantaFontSize::overline), CorvantaColors::color(CorvantaColors::slateLight));
        trailing_->setAlignment(Qt::AlignRight | Qt::AlignTop);
        trailing_->setObjectName(QStringLiteral("registerSummaryCaption"));
        trailing_->setVisible(!trailing.isEmpty());
        setLayout(rowLayout({layoutItem(ic, 0, Qt::AlignTop), layoutItem(lab, 1, Qt::AlignTop),
                             layoutItem(layoutHost(columnLayout({value_, trailing_})), 0, Qt::AlignTop)},
                            10, {0, 6, 0, 6}));
    }
    void setValue(const QString& v) { value_->setText(v); }
    QString value() const { return value_->text(); }
    void setTrailing(const QString& t) {
        trailing_->setText(t);
        trailing_->setVisible(!t.isEmpty());
    }

private:
    CorvantaText* value_;
    CorvantaText* trailing_;
};

class CloseRegisterState : public QWidget {
public:
    CloseRegisterState(CorvantaModalRoute* route, SheetRun<bool>* run, const QString& symbol, const QJsonObject& session)
        : route_(route), run_(run), symbol_(symbol), session_(session) {
        setObjectName(QStringLiteral("posCloseRegisterSheet"));
        const QRgb red = CorvantaRegisterColors::closeAccent;
        opening_ = ProductsParse::decimal(session.value(u"opening_cash"));
        totals_ = RegisterSessionTotals::of(session, opening_);
        salesCount_ = ProductsParse::integer(session.value(u"total_sales_count"));

        openingRow_ = new SummaryRow(QCoreApplication::translate("PosRegisterSheets", "Fonds d'ouverture"), LucideIcons::wallet, false);
        openingRow_->setObjectName(QStringLiteral("registerSummaryOpening"));
        cashRow_ = new SummaryRow(QCoreApplication::translate("PosRegisterSheets", "Encaissements espèces (net)"),
                                  LucideIcons::banknote, false,
                                  QCoreApplication::translate("PosRegisterSheets", "après monnaie rendue"));
        cashRow_->setObjectName(QStringLiteral("registerSummaryCashNet"));
        revenueRow_ = new SummaryRow(QCoreApplication::translate("PosRegisterSheets", "CA du shift (tous paiements)"),
                                     LucideIcons::trendingUp, false);
        revenueRow_->setObjectName(QStringLiteral("registerSummaryRevenue"));
        const bool one = salesCount_ == 1;
        revenueRow_->setTrailing(QString::number(salesCount_) +
                                 (one ? QCoreApplication::translate("PosRegisterSheets", " vente") : QCoreApplication::translate("PosRegisterSheets", " ventes")));
        expectedRow_ = new SummaryRow(QCoreApplication::translate("PosRegisterSheets", "Espèces attendues en caisse"),
                                      LucideIcons::calculator, true);
        expectedRow_->setObjectName(QStringLiteral("registerSummaryExpected"));
        auto* divider = new QWidget;
        divider->setFixedHeight(1);
        divider->setAutoFillBackground(true);
        divider->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: @slate200;")));
        auto* summary = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::pageBackground),
                                                                   CorvantaKitRadii::card)
                                            .withBorder(CorvantaColors::color(CorvantaColors::line), 1));
        summary->setLayout(columnLayout({openingRow_, cashRow_, revenueRow_, layoutSpace(4), divider, layoutSpace(4), expectedRow_},
                                        0, {16, 10, 16, 10}));

        counted_ = new QLineEdit(Money::number(totals_.expected, Money::Style::plain));
        counted_->setObjectName(QStringLiteral("registerCounted"));
        countedField_ = amountField(counted_, Money::number(totals_.expected, Money::Style::plain),
                                    QCoreApplication::translate("PosRegisterSheets", "Montant compté en caisse"),
                                    symbol);
        connect(counted_, &QLineEdit::textChanged, this, [this] { refresh(); });

        difference_ = new CorvantaBox;
        difference_->setObjectName(QStringLiteral("registerDifference"));
        diffIcon_ = corvantaIcon(LucideIcons::circleCheck, 22, CorvantaPalette::color(CorvantaPalette::white));
        diffLabel_ = new CorvantaText(QCoreApplication::translate("PosRegisterSheets", "Écart de caisse"),
                                      corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), CorvantaPalette::color(CorvantaPalette::white));
        diffValue_ = new CorvantaText({}, corvantaTitleFont(CorvantaFontSize::heroTitle, QFont::ExtraBold), CorvantaPalette::color(CorvantaPalette::white));
        diffValue_->setObjectName(QStringLiteral("registerDifferenceValue"));
        diffValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        difference_->setLayout(rowLayout({diffIcon_, layoutItem(diffLabel_, 1, Qt::AlignVCenter),
                                          layoutItem(diffValue_, 0, Qt::AlignVCenter)},
                                         10, {16, 14, 16, 14}));
        diffAnim_ = new QVariantAnimation(this);
        diffAnim_->setDuration(CorvantaRegisterMetrics::differenceAnimationMs);
        connect(diffAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { paintDifference(v.value<QColor>()); });

        notes_ = new QPlainTextEdit;
        notes_->setObjectName(QStringLiteral("registerNotes"));
        notes_->setPlaceholderText(QCoreApplication::translate("PosRegisterSheets", "Écart expliqué, remarques…"));
        notes_->setFont(corvantaBodyFont(CorvantaFontSize::body));
        notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 2 + 28);
        notes_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPlainTextEdit { background: @slate50; border: 1px solid @slate200;"
                                             " border-radius: 14px; padding: @space.s @space.smPlus; color: @slate900; }")));
        auto* notesField = layoutHost(columnLayout(
            {new CorvantaText(QCoreApplication::translate("PosRegisterSheets", "Notes (optionnel)"),
                              corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), CorvantaColors::color(CorvantaKitColors::slateDark)),
             layoutSpace(6), notes_}));

        error_ = new ErrorBanner;
        button_ = new PrimaryButton(red, LucideIcons::lock, QCoreApplication::translate("PosRegisterSheets", "Fermer la caisse"),
                                    [this] { submit(); });
        button_->setObjectName(QStringLiteral("registerCloseSubmit"));
        cancel_ = cancelButton(route);

        QWidget* header = sheetHeader(red, LucideIcons::lock,
                                      QCoreApplication::translate("PosRegisterSheets", "Réconciliation du shift en cours"),
                                      QCoreApplication::translate("PosRegisterSheets", "Fermeture de caisse"), route);
        setLayout(columnLayout(
            {sheetFrame(header, {summary, countedField_, difference_, notesField, error_, button_, cancel_}, 0.06, 0.92)}));
        refresh(false);
        refreshTotals();
    }

private:
    double counted() const { return ProductsParse::decimal(QJsonValue(counted_->text())); }

    void refresh(bool animate = true) {
        openingRow_->setValue(Money::text(opening_, Money::Style::grouped, symbol_));
        cashRow_->setValue(totalsLoading_ ? QStringLiteral("…") : Money::text(totals_.cashNet, Money::Style::grouped, symbol_));
        revenueRow_->setValue(totalsLoading_ ? QStringLiteral("…") : Money::text(totals_.revenue, Money::Style::grouped, symbol_));
        expectedRow_->setValue(Money::text(totals_.expected, Money::Style::grouped, symbol_));
        counted_->setPlaceholderText(Money::number(totals_.expected, Money::Style::plain));

        const RegisterBalance b = RegisterBalance::of(counted(), totals_.expected);
        QRgb tone = CorvantaRegisterColors::openAccent;
        if (b.tone == RegisterBalance::Tone::surplus) tone = CorvantaRegisterColors::surplus;
        if (b.tone == RegisterBalance::Tone::shortage) tone = CorvantaRegisterColors::closeAccent;
        diffValue_->setText(b.text(symbol_));
        difference_->setProperty("tone", b.tone == RegisterBalance::Tone::balanced  ? QStringLiteral("balanced")
                                         : b.tone == RegisterBalance::Tone::surplus ? QStringLiteral("surplus")
                                                                                     : QStringLiteral("shortage"));
        setCorvantaIcon(diffIcon_, b.tone == RegisterBalance::Tone::balanced ? LucideIcons::circleCheck : LucideIcons::alertTriangle,
                        22, QColor::fromRgba(tone));
        const QColor target = QColor::fromRgba(tone);
        if (animate && shownTone_.isValid() && shownTone_ != target) {
            diffAnim_->stop();
            diffAnim_->setStartValue(shownTone_);
            diffAnim_->setEndValue(target);
            diffAnim_->start();
        } else if (!shownTone_.isValid() || shownTone_ != target) {
            paintDifference(target);
        }
        shownTone_ = target;

        button_->setLoading(submitting_);
        cancel_->setEnabled(!submitting_);
    }

    void paintDifference(const QColor& c) {
        difference_->setDecoration(CorvantaDecoration::filled(corvantaAlpha(c.rgba(), 0.08), CorvantaKitRadii::card)
                                       .withBorder(corvantaAlpha(c.rgba(), 0.35), 1));
        diffLabel_->setColor(c);
        diffValue_->setColor(c);
    }

    // The figures of this very session, as the backend has them now. A record
    // of another session (the shop's register reopened by someone else, say)
    // leaves the figures of the session being closed.
    void refreshTotals() {
        const double previousExpected = totals_.expected;
        const qint64 ownId = ProductsParse::id(session_.value(u"id"));
        const QPointer<CorvantaModalRoute> route(route_);
        const QPointer<CloseRegisterState> self(this);
        PosApi::fetchPosSession(ProductsParse::id(session_.value(u"shop_id")), this,
                                [route, self, previousExpected, ownId](std::optional<QJsonObject> record) {
                                    if (!stillShown(route) || !self) return;
                                    if (record && ownId > 0 && ProductsParse::id(record->value(u"id")) == ownId) {
                                        self->totals_ = RegisterSessionTotals::of(*record, self->opening_);
                                        const double typed = self->counted();
                                        const bool keep = typed > 0 &&
                                                          std::llabs(Money::cents(typed) -
                                                                     Money::cents(previousExpected)) >= 2;
                                        if (!keep) self->counted_->setText(Money::number(self->totals_.expected, Money::Style::plain));
                                    }
                                    self->totalsLoading_ = false;
                                    self->refresh();
                                });
    }

    void submit() {
        if (submitting_) return;
        submitting_ = true;
        error_->setMessage(std::nullopt);
        refresh();
        const qint64 id = ProductsParse::id(session_.value(u"id"));
        if (id <= 0) {
            submitting_ = false;
            error_->setMessage(QCoreApplication::translate("PosRegisterSheets", "Session invalide"));
            refresh();
            return;
        }
        run_->requestStarted();
        const QPointer<CorvantaModalRoute> route(route_);
        const QPointer<CloseRegisterState> self(this);
        const QPointer<SheetRun<bool>> run(run_);
        PosApi::closePosRegister(id, counted(), notes_->toPlainText().trimmed(), run_,
                                 [route, self, run](std::optional<QJsonObject> answer) {
                                     if (!run) return;
                                     run->requestSettled();
                                     if (!stillShown(route) || !self) return;
                                     if (!answer) {
                                         self->submitting_ = false;
                                         self->error_->setMessage(QCoreApplication::translate("PosRegisterSheets", "Impossible de fermer la caisse. Réessayez."));
                                         self->refresh();
                                         return;
                                     }
                                     route->close(true);
                                 });
    }

    CorvantaModalRoute* route_;
    SheetRun<bool>* run_;
    QString symbol_;
    QJsonObject session_;
    double opening_ = 0;
    qint64 salesCount_ = 0;
    RegisterSessionTotals totals_;
    bool totalsLoading_ = true;
    bool submitting_ = false;
    QColor shownTone_;
    SummaryRow* openingRow_;
    SummaryRow* cashRow_;
    SummaryRow* revenueRow_;
    SummaryRow* expectedRow_;
    QLineEdit* counted_;
    QWidget* countedField_;
    CorvantaBox* difference_;
    QLabel* diffIcon_;
    CorvantaText* diffLabel_;
    CorvantaText* diffValue_;
    QVariantAnimation* diffAnim_;
    QPlainTextEdit* notes_;
    ErrorBanner* error_;
    PrimaryButton* button_;
    QPushButton* cancel_;
};
} // namespace

void PosOpenRegisterSheet::show(QWidget* context, const QList<QJsonObject>& shops, const QString& currencySymbol,
                                std::optional<qint64> selectedShopId,
                                std::function<void(std::optional<QJsonObject>)> onClosed) {
    if (!context || shops.isEmpty()) {
        if (onClosed) onClosed(std::nullopt);
        return;
    }
    auto* run = new SheetRun<QJsonObject>(context, std::move(onClosed));
    openGapSheet<QJsonObject>(
        context,
        [=](CorvantaModalRoute* route) -> QWidget* {
            return new OpenRegisterState(route, run, shops, currencySymbol, selectedShopId);
        },
        [run = QPointer<SheetRun<QJsonObject>>(run)](std::optional<QJsonObject> result) {
            if (run) run->routeFinished(std::move(result));
        });
}

void PosCloseRegisterSheet::show(QWidget* context, const QString& currencySymbol, const QJsonObject& session,
                                 std::function<void(std::optional<bool>)> onClosed) {
    if (!context) {
        if (onClosed) onClosed(std::nullopt);
        return;
    }
    auto* run = new SheetRun<bool>(context, std::move(onClosed));
    openGapSheet<bool>(
        context,
        [=](CorvantaModalRoute* route) -> QWidget* { return new CloseRegisterState(route, run, currencySymbol, session); },
        [run = QPointer<SheetRun<bool>>(run)](std::optional<bool> result) {
            if (run) run->routeFinished(std::move(result));
        });
}
