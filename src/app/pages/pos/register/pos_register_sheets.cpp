/*
 * Shows the two bottom sheets that open and close a till register, and works out the figures they
 * display. Each show() call makes a SheetIdleGate on the calling widget, wraps the caller's
 * callback in it and opens a route that builds the form. The form sends its request through PosApi
 * with the gate as receiver: an answer closes the sheet with a result, no answer leaves it open
 * with an error. The closing form starts from the session handed in, replaces its totals with a
 * fetched record of that same session, and wants a note when counted and expected cash differ.
 */
#include "app/pages/pos/register/pos_register_sheets.h"

#include "app/kit/sheet_frame.h"
#include "app/kit/sheet_idle_gate.h"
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
    // Both amounts become cents before the subtraction, so a stray fraction of a double cannot
    // turn a balanced drawer into a surplus or shortage. Counted 318.00 against expected 320.00
    // gives 31800 - 32000 = -200, a shortage; the sign is counted minus expected.
    RegisterBalance b;
    b.differenceCents = Money::cents(counted) - Money::cents(expected);
    b.tone = b.differenceCents == 0 ? Tone::balanced : (b.differenceCents > 0 ? Tone::surplus : Tone::shortage);
    return b;
}

// Adds the plus sign for a surplus and also for zero; a negative difference gets no sign here and
// is left to Money::centsText.
QString RegisterBalance::text(const QString& currencySymbol) const {
    return (differenceCents >= 0 ? QStringLiteral("+") : QString()) + Money::centsText(differenceCents, currencySymbol);
}

// Reads the session's figures from its JSON. openingCash is passed in because it is needed only
// when the record carries no usable expected amount.
RegisterSessionTotals RegisterSessionTotals::of(const QJsonObject& session, double openingCash) {
    RegisterSessionTotals t;
    t.cashNet = ProductsParse::decimal(session.value(u"cash_sales_net"));
    t.cashRefunds = ProductsParse::decimal(session.value(u"cash_refunds"));
    // The computed revenue wins whenever the key holds a value, even zero; total_sales is read
    // only when the key is absent or null.
    const QJsonValue computed = session.value(u"ca_total_computed");
    t.revenue = ProductsParse::decimal(computed.isUndefined() || computed.isNull() ? session.value(u"total_sales")
                                                                                    : computed);
    // A positive expected_cash_now is taken as it is. Otherwise the amount is rebuilt from the
    // parts: opening 100, net cash sales 250 and cash refunds 30 give 100 + 250 - 30 = 320.
    // Refunds are subtracted here, so cashRefunds is held as a positive amount.
    const double now = ProductsParse::decimal(session.value(u"expected_cash_now"));
    t.expected = now > 0 ? now : openingCash + t.cashNet - t.cashRefunds;
    return t;
}


namespace {
using L = AppLocalizations;

// Tells a late answer whether it may still touch the sheet. The pointer is null once the route is
// destroyed, and isFinished() covers the time when the route is over but its object still exists.
bool stillShown(const QPointer<CorvantaModalRoute>& route) { return route && !route->isFinished(); }

// A bottom sheet whose free space above the panel stays see-through: the
// panel surface is drawn by the sheet body below its top gap.
template <class T>
CorvantaModalRoute* openGapSheet(QWidget* context, const CorvantaModalRoute::Builder& builder,
                                 std::function<void(std::optional<T>)> onResult) {
    CorvantaModalRoute::Options o;
    o.presentation = CorvantaModalRoute::Presentation::bottomSheet;
    o.sheetSurface = false;
    // T has to match what the form passes to closeWith(): a QJsonObject for the opening sheet, a
    // bool for the closing one.
    return CorvantaModalRoute::open(context, o, builder, detail::typedCompletion<T>(std::move(onResult)));
}
CorvantaDecoration sheetSurface() {
    CorvantaDecoration d = CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), CorvantaKitRadii::sheet);
    // A bottom sheet stands on the lower edge, so the rounding set by filled() is replaced by one
    // for the top corners alone.
    d.corners = CorvantaCorners::top(CorvantaKitRadii::sheet);
    return d;
}

// The frame of both sheets: the cashier may close them while their request
// runs (the gate then reports the close once it is answered); Cancel stays off.
SheetFrame::Options registerFrame(const Tr3& title, const Tr3& subtitle, char32_t icon, QRgb accent, const Tr3& submit,
                                  SheetIdleGate* gate) {
    SheetFrame::Options o;
    // nameParts() looks for a child called registerClose, which begins with this name; change the
    // two together.
    o.name = QStringLiteral("register");
    o.title = title;
    o.subtitle = subtitle;
    o.icon = icon;
    o.accent = accent;
    o.submitLabel = submit;
    o.cancelLabel = Tr3("PosRegisterSheets", "Annuler");
    o.idleGate = gate;
    return o;
}

// Names kept from the sheets' earlier build, which the flows through the point of sale look up.
void nameParts(SheetFrame* frame, const QString& sheetName, const QString& submitName) {
    // Called first in both constructors, once SheetFrame has built its parts. The sheet and submit
    // names differ between the two sheets, while the close button gets the same name in both; a
    // part that does not exist is skipped.
    frame->setObjectName(sheetName);
    if (auto* close = frame->findChild<QWidget*>(QStringLiteral("registerClose"))) close->setObjectName(QStringLiteral("registerSheetClose"));
    if (frame->submitButton()) frame->submitButton()->setObjectName(submitName);
}

// The surface is handed to KeyboardAdaptiveSheet because openGapSheet() switches off the route's
// own; without it nothing here would give the panel its background.
QWidget* onGapSheet(SheetFrame* frame, double topGap, double maxHeight) {
    return new KeyboardAdaptiveSheet(frame, topGap, maxHeight, {}, sheetSurface());
}

// The label over a filled field with the value in large bold type and the suffix after it.
QWidget* amountField(QLineEdit* edit, const QString& hint, const QString& label, const QString& suffix) {
    // Sets up a line edit made by the caller, who keeps the pointer to read the text later. The
    // returned widget holds the caption and the box around the field.
    edit->setPlaceholderText(hint);
    edit->setFrame(false);
    edit->setFont(corvantaTitleFont(CorvantaFontSize::heroFigure, QFont::Bold));
    // This hint steers on-screen keyboards and does not check what a hardware keyboard types. The
    // text is turned into a number only when a form reads it, through ProductsParse::decimal.
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // In Qt a style sheet's font properties win over setFont(), so the family, size and weight are
    // given here too. themed() runs on the template first, and the family name is put in place of
    // %1 afterwards.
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


// ---------------------------------------------------------------- opening

class OpenRegisterState : public SheetFrame {
public:
    // The opening form: one tappable tile per shop and the opening cash. The chosen shop lives in
    // shopId_ and the tiles only mirror it, so a change of choice sets shopId_ and then calls
    // refresh().
    OpenRegisterState(CorvantaModalRoute* route, SheetIdleGate* gate, const QList<QJsonObject>& shops,
                      const QString& symbol, std::optional<qint64> selectedShopId)
        : SheetFrame(registerFrame(Tr3("PosRegisterSheets", "Ouverture de caisse"),
                                   Tr3("PosRegisterSheets", "Démarrez votre shift de vente"), LucideIcons::lockOpen,
                                   CorvantaRegisterColors::openAccent, Tr3("PosRegisterSheets", "Ouvrir la caisse"), gate),
                     route),
          gate_(gate), shops_(shops) {
        nameParts(this, QStringLiteral("posOpenRegisterSheet"), QStringLiteral("registerOpenSubmit"));
        // Without a shop chosen by the caller the first one is taken. first() needs a list that is
        // not empty, which PosOpenRegisterSheet::show() ensures before it builds the form.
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
            // Lets the keyboard reach the tile, by Tab as well as by a click.
            tile->setFocusPolicy(Qt::StrongFocus);
            const QString name = ApiRead_text(shops[i], QCoreApplication::translate("PosRegisterSheets", "Boutique"));
            auto* icon = corvantaIcon(LucideIcons::store, 20, CorvantaColors::color(CorvantaColors::slate));
            // Each tile gets its check mark now; refresh() shows only the one of the chosen shop,
            // so choosing another never rebuilds a row.
            auto* check = corvantaIcon(LucideIcons::circleCheck, 20, CorvantaColors::color(CorvantaColors::indigo));
            tile->setLayout(rowLayout({icon, layoutItem(new CorvantaText(name, corvantaBodyFont(CorvantaFontSize::body, QFont::DemiBold),
                                                                         CorvantaColors::color(CorvantaColors::ink)),
                                                        1, Qt::AlignVCenter),
                                       check},
                                      12, {14, 12, 14, 12}));
            // The id is copied into the click handler, so the handler does not depend on the
            // loop's index or on the list.
            const qint64 id = ProductsParse::id(shops[i].value(u"id"));
            QObject::connect(tile, &CorvantaTapBox::clicked, this, [this, id] {
                // The shop must not change while the request that names it is running. refresh()
                // also turns tapping off, and this check covers a click that arrives all the same.
                if (isBusy()) return;
                shopId_ = id;
                refresh();
            });
            tiles_ << Tile{tile, icon, check, id};
            rows << tile;
        }
        // The field starts at zero, so a drawer without opening cash can be opened without typing.
        amount_ = new QLineEdit(QStringLiteral("0"));
        amount_->setObjectName(QStringLiteral("registerOpeningAmount"));
        rows << amountField(amount_, Money::number(0, Money::Style::field), QCoreApplication::translate("PosRegisterSheets", "Fonds d'ouverture"),
                            symbol);
        addToBody(rows);
        // The submit button and Enter in the amount field take the same path, so both go through
        // runBusy().
        connect(this, &SheetFrame::submitRequested, this, [this] { submit(); });
        connect(amount_, &QLineEdit::returnPressed, this, [this] { submit(); });
        // Has to come last: refresh() walks tiles_ and uses amount_, which has no value until the
        // field is created above.
        refresh();
    }

    qint64 shopId() const { return shopId_; }

private:
    // The parts of a shop's row that refresh() repaints, with the id it compares to shopId_.
    struct Tile {
        CorvantaTapBox* box;
        QLabel* icon;
        QLabel* check;
        qint64 id;
    };
    // Gives the shop's name as text. An absent or null name gives the fallback, a number such as
    // 12 becomes "12", and an empty string stays empty.
    static QString ApiRead_text(const QJsonObject& shop, const QString& fallback) {
        const QJsonValue v = shop.value(u"name");
        if (v.isUndefined() || v.isNull()) return fallback;
        return v.isString() ? v.toString() : v.toVariant().toString();
    }
    static QWidget* labelText(const QString& t) {
        return new CorvantaText(t, corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), CorvantaColors::color(CorvantaKitColors::slateDark));
    }

    // Brings the tiles and the amount field in line with shopId_ and isBusy(). Nothing calls it by
    // itself, so it has to follow each change of either one, including the start and the failed
    // end of a request.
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
            t.box->setTapEnabled(!isBusy());
            setCorvantaIcon(t.icon, LucideIcons::store, 20,
                            on ? CorvantaColors::color(CorvantaColors::indigo) : CorvantaColors::color(CorvantaColors::slate));
            t.check->setVisible(on);
        }
        amount_->setReadOnly(isBusy());
    }

    void submit() {
        // The request starts inside runBusy(), which hands over the finished callback that ends
        // the busy state. The refresh() here locks the tiles and the amount field for that time.
        runBusy([this](Finished finished) {
            setError({});
            refresh();
            // decimal() takes a JSON value, hence the wrapping of the typed text. The amount is
            // read once, before the request goes out.
            const double amount = ProductsParse::decimal(QJsonValue(amount_->text()));
            // The answer may come after the form is destroyed, so the callback holds a guarded
            // pointer and not this.
            const QPointer<OpenRegisterState> self(this);
            // Answered to the gate, which outlives a sheet closed meanwhile and then reports the close.
            PosApi::openPosRegister(shopId_, amount, gate_, [self, finished](std::optional<QJsonObject> answer) {
                // Called before the check on the sheet, so the busy state ends even when the
                // cashier has already closed it. On a failure it also has to precede refresh(),
                // which reads isBusy() to unlock the tiles and the field.
                finished();
                if (!self || !stillShown(self->route())) return;
                if (!answer) {
                    self->setError(QCoreApplication::translate("PosRegisterSheets", "Impossible d'ouvrir la caisse. Réessayez."));
                    self->refresh();
                    return;
                }
                // The backend's answer becomes the sheet's result and reaches the caller's
                // onClosed through the gate.
                self->closeWith(*answer);
            });
        });
    }

    // The gate is made by show() and not owned here; the guarded pointer turns null if it is
    // destroyed first.
    QPointer<SheetIdleGate> gate_;
    QList<QJsonObject> shops_;
    // The shop the request will name: set in the constructor, then by a tap on a tile.
    qint64 shopId_ = 0;
    QList<Tile> tiles_;
    QLineEdit* amount_;
};


// ---------------------------------------------------------------- closing

class SummaryRow : public QWidget {
public:
    // One line of the closing summary: icon, label, and a value with a small caption under it.
    // bold marks the line that carries the result, with a larger value in the accent colour. The
    // value starts empty and is filled by CloseRegisterState::refresh().
    SummaryRow(const QString& label, char32_t icon, bool bold, const QString& trailing = {}) {
        const QColor accent = CorvantaColors::color(CorvantaColors::indigo);
        auto* ic = corvantaIcon(icon, 18, bold ? accent : CorvantaColors::color(CorvantaColors::slateLight));
        auto* lab = new CorvantaText(label, corvantaBodyFont(bold ? CorvantaFontSize::body : CorvantaFontSize::label, bold ? QFont::Bold : QFont::Medium),
                                     bold ? CorvantaColors::color(CorvantaColors::ink) : CorvantaColors::color(CorvantaColors::slate));
        value_ = new CorvantaText({}, corvantaTitleFont(bold ? CorvantaFontSize::figure : CorvantaFontSize::headline, QFont::Bold),
                                  bold ? accent : CorvantaColors::color(CorvantaColors::ink));
        value_->setAlignment(Qt::AlignRight | Qt::AlignTop);
        value_->setMaxLines(1);
        value_->setObjectName(QStringLiteral("registerSummaryValue"));
        trailing_ = new CorvantaText(trailing, corvantaBodyFont(CorvantaFontSize::overline), CorvantaColors::color(CorvantaColors::slateLight));
        trailing_->setAlignment(Qt::AlignRight | Qt::AlignTop);
        trailing_->setObjectName(QStringLiteral("registerSummaryCaption"));
        // A hidden widget takes no room in a Qt layout, so a row without a caption is no taller
        // than its value needs; setTrailing() keeps to the same rule.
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

// The closing form: a summary of the session, the cash counted, the difference and the notes.
// refresh() is the one place that turns totals_ and the counted text into what is shown, so code
// that changes either has to lead to it. The form opens on the figures handed in, while
// refreshTotals() asks for newer ones.
class CloseRegisterState : public SheetFrame {
public:
    CloseRegisterState(CorvantaModalRoute* route, SheetIdleGate* gate, const QString& symbol, const QJsonObject& session)
        : SheetFrame(registerFrame(Tr3("PosRegisterSheets", "Fermeture de caisse"),
                                   Tr3("PosRegisterSheets", "Réconciliation du shift en cours"), LucideIcons::lock,
                                   CorvantaRegisterColors::closeAccent, Tr3("PosRegisterSheets", "Fermer la caisse"), gate),
                     route),
          gate_(gate), symbol_(symbol), session_(session) {
        nameParts(this, QStringLiteral("posCloseRegisterSheet"), QStringLiteral("registerCloseSubmit"));
        // Read before the totals, because RegisterSessionTotals::of() needs it when the session
        // has no positive expected amount. It is kept afterwards to work out the fetched record in
        // the same way.
        opening_ = ProductsParse::decimal(session.value(u"opening_cash"));
        totals_ = RegisterSessionTotals::of(session, opening_);
        salesCount_ = ProductsParse::integer(session.value(u"total_sales_count"));

        openingRow_ = new SummaryRow(QCoreApplication::translate("PosRegisterSheets", "Fonds d'ouverture"), LucideIcons::wallet, false);
        openingRow_->setObjectName(QStringLiteral("registerSummaryOpening"));
        cashRow_ = new SummaryRow(QCoreApplication::translate("PosRegisterSheets", "Encaissements espèces (net)"),
                                  LucideIcons::banknote, false,
                                  QCoreApplication::translate("PosRegisterSheets", "après monnaie rendue"));
        cashRow_->setObjectName(QStringLiteral("registerSummaryCashNet"));
        // Cash handed back for returns leaves the drawer: its own line, so that
        // the lines shown add up to the cash expected.
        refundsRow_ = new SummaryRow(QCoreApplication::translate("PosRegisterSheets", "Remboursements espèces"),
                                     LucideIcons::receipt, false);
        refundsRow_->setObjectName(QStringLiteral("registerSummaryCashRefunds"));
        revenueRow_ = new SummaryRow(QCoreApplication::translate("PosRegisterSheets", "CA du shift (tous paiements)"),
                                     LucideIcons::trendingUp, false);
        revenueRow_->setObjectName(QStringLiteral("registerSummaryRevenue"));
        // The caption under the revenue is singular for exactly one sale: "1 vente", but "2
        // ventes".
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
        summary->setLayout(columnLayout({openingRow_, cashRow_, refundsRow_, revenueRow_, layoutSpace(4), divider, layoutSpace(4), expectedRow_},
                                        0, {16, 10, 16, 10}));

        // The count is filled in with the expected cash, so a cashier whose drawer agrees has
        // nothing to type. refreshTotals() relies on this when it decides whether the field was
        // edited.
        counted_ = new QLineEdit(Money::number(totals_.expected, Money::Style::field));
        counted_->setObjectName(QStringLiteral("registerCounted"));
        countedField_ = amountField(counted_, Money::number(totals_.expected, Money::Style::field),
                                    QCoreApplication::translate("PosRegisterSheets", "Montant compté en caisse"),
                                    symbol);
        // Connected only after the first text is set: refresh() uses the difference box and the
        // notes label, which are created further down, and a signal before that would reach
        // pointers not yet set.
        connect(counted_, &QLineEdit::textChanged, this, [this] { refresh(); });

        difference_ = new CorvantaBox;
        difference_->setObjectName(QStringLiteral("registerDifference"));
        // White is only a starting colour for the icon, label and value; the refresh() at the end
        // of the constructor gives them the colour of the balance.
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
        // Each step of the animation paints the box in the colour between the old tone and the new
        // one.
        connect(diffAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { paintDifference(v.value<QColor>()); });

        notes_ = new QPlainTextEdit;
        // Tab moves on to the next control and does not put a tab character in the notes, so the
        // keyboard can leave the field.
        notes_->setTabChangesFocus(true);
        notes_->setObjectName(QStringLiteral("registerNotes"));
        notes_->setPlaceholderText(QCoreApplication::translate("PosRegisterSheets", "Écart expliqué, remarques…"));
        notes_->setFont(corvantaBodyFont(CorvantaFontSize::body));
        // Fixed at two lines of the font set just above plus 28 pixels: a line spacing of 20 gives
        // 68. The font has to be set first, since its metrics are measured here.
        notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 2 + 28);
        notes_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPlainTextEdit { background: @slate50; border: 1px solid @slate200;"
                                             " border-radius: @radius.field; padding: @space.s @space.smPlus; color: @slate900; }")));
        notesLabel_ = new CorvantaText(QCoreApplication::translate("PosRegisterSheets", "Notes (optionnel)"),
                                       corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), CorvantaColors::color(CorvantaKitColors::slateDark));
        notesLabel_->setObjectName(QStringLiteral("registerNotesLabel"));
        auto* notesField = layoutHost(columnLayout({notesLabel_, layoutSpace(6), notes_}));

        addToBody({summary, countedField_, difference_, notesField});
        connect(this, &SheetFrame::submitRequested, this, [this] { submit(); });
        // The first painting goes without animation, as there is no earlier tone to fade from. It
        // shows the session as handed in, and then the newer figures are asked for.
        refresh(false);
        refreshTotals();
    }

private:
    // Parsed from the field at each call, so the difference shown, the check before closing and
    // the amount sent all follow the current text.
    double counted() const { return ProductsParse::decimal(QJsonValue(counted_->text())); }

    // Writes every figure again from totals_ and the counted text. It runs at each keystroke in
    // the counted field and when the fetched totals arrive, and changes no amount itself.
    void refresh(bool animate = true) {
        openingRow_->setValue(Money::text(opening_, Money::Style::grouped, symbol_));
        // Net cash and revenue show an ellipsis until the fetch is answered. The opening and
        // expected amounts are shown at once, because the difference below is worked out from the
        // expected one.
        cashRow_->setValue(totalsLoading_ ? QStringLiteral("…") : Money::text(totals_.cashNet, Money::Style::grouped, symbol_));
        // Shown negative, as this cash left the drawer: refunds of 30 read as minus 30. The row
        // stays hidden while loading and when the refunds come to zero cents.
        refundsRow_->setValue(Money::text(-totals_.cashRefunds, Money::Style::grouped, symbol_));
        refundsRow_->setVisible(!totalsLoading_ && Money::cents(totals_.cashRefunds) != 0);
        revenueRow_->setValue(totalsLoading_ ? QStringLiteral("…") : Money::text(totals_.revenue, Money::Style::grouped, symbol_));
        expectedRow_->setValue(Money::text(totals_.expected, Money::Style::grouped, symbol_));
        counted_->setPlaceholderText(Money::number(totals_.expected, Money::Style::field));

        const RegisterBalance b = RegisterBalance::of(counted(), totals_.expected);
        // The opening accent stands for a balanced drawer; the two checks below replace it for a
        // surplus or a shortage.
        QRgb tone = CorvantaRegisterColors::openAccent;
        if (b.tone == RegisterBalance::Tone::surplus) tone = CorvantaRegisterColors::surplus;
        if (b.tone == RegisterBalance::Tone::shortage) tone = CorvantaRegisterColors::closeAccent;
        diffValue_->setText(b.text(symbol_));
        // A drawer that does not balance is explained before it is closed.
        notesLabel_->setText(b.differenceCents == 0 ? QCoreApplication::translate("PosRegisterSheets", "Notes (optionnel)")
                                                    : QCoreApplication::translate("PosRegisterSheets", "Notes (expliquez l'écart)"));
        difference_->setProperty("tone", b.tone == RegisterBalance::Tone::balanced  ? QStringLiteral("balanced")
                                         : b.tone == RegisterBalance::Tone::surplus ? QStringLiteral("surplus")
                                                                                     : QStringLiteral("shortage"));
        setCorvantaIcon(diffIcon_, b.tone == RegisterBalance::Tone::balanced ? LucideIcons::circleCheck : LucideIcons::alertTriangle,
                        22, QColor::fromRgba(tone));
        const QColor target = QColor::fromRgba(tone);
        // Fades only from a tone already shown to a different one. The first call finds shownTone_
        // invalid and paints directly, and an unchanged tone paints nothing, so typing within a
        // shortage does not restart the fade. The icon has already taken its final colour above.
        if (animate && shownTone_.isValid() && shownTone_ != target) {
            diffAnim_->stop();
            diffAnim_->setStartValue(shownTone_);
            diffAnim_->setEndValue(target);
            diffAnim_->start();
        } else if (!shownTone_.isValid() || shownTone_ != target) {
            paintDifference(target);
        }
        // Holds the tone aimed at, not the colour of a fade still running, so the next call
        // compares tone with tone.
        shownTone_ = target;
    }

    // Gives the box, label and value one colour, with the fill at 8 percent opacity and the border
    // at 35. Used by the animation's steps and for a change without a fade.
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
        // Kept from before the request, since the callback replaces totals_ and still has to know
        // which amount the field was filled with.
        const double previousExpected = totals_.expected;
        const qint64 ownId = ProductsParse::id(session_.value(u"id"));
        const QPointer<CloseRegisterState> self(this);
        PosApi::fetchPosSession(ProductsParse::id(session_.value(u"shop_id")), this,
                                [self, previousExpected, ownId](std::optional<QJsonObject> record) {
                                    if (!self || !stillShown(self->route())) return;
                                    // The ids must be equal and above zero, so two records without
                                    // a usable id are not taken for the same session.
                                    if (record && ownId > 0 && ProductsParse::id(record->value(u"id")) == ownId) {
                                        self->totals_ = RegisterSessionTotals::of(*record, self->opening_);
                                        const double typed = self->counted();
                                        // A count the cashier typed survives the new totals; the
                                        // filled-in one follows them. With 320.00 expected before,
                                        // a typed 318.00 is 200 cents away and stays, while 320.01
                                        // is 1 cent away and is replaced, as is an empty or zero
                                        // field.
                                        const bool keep = typed > 0 &&
                                                          std::llabs(Money::cents(typed) -
                                                                     Money::cents(previousExpected)) >= 2;
                                        if (!keep) self->counted_->setText(Money::number(self->totals_.expected, Money::Style::field));
                                    }
                                    // Loading ends even when no record came or it was another
                                    // session's, so the ellipses give way to the figures already
                                    // held.
                                    self->totalsLoading_ = false;
                                    // Needed although setText() above may already have caused a
                                    // refresh: that one ran while loading was still on, and
                                    // QLineEdit sends no textChanged when the text stays the same.
                                    self->refresh();
                                });
    }

    void submit() {
        // Both checks come before runBusy(), so a session without a valid id or a difference
        // without a note sends no request and leaves the form usable.
        const qint64 id = ProductsParse::id(session_.value(u"id"));
        if (id <= 0) {
            setError(QCoreApplication::translate("PosRegisterSheets", "Session invalide"));
            return;
        }
        // The notes ask for the difference to be explained: a drawer that does not balance says why.
        if (RegisterBalance::of(counted(), totals_.expected).differenceCents != 0 && notes_->toPlainText().trimmed().isEmpty()) {
            // Reached with, say, 318.00 counted against 320.00 expected and notes that are empty
            // or only spaces. The focus goes to the notes, where the cashier has to type.
            setError(QCoreApplication::translate("PosRegisterSheets", "Expliquez l'écart de caisse dans les notes avant de fermer."));
            notes_->setFocus(Qt::OtherFocusReason);
            return;
        }
        runBusy([this, id](Finished finished) {
            setError({});
            const QPointer<CloseRegisterState> self(this);
            // Answered to the gate, which outlives a sheet closed meanwhile and then reports the close.
            PosApi::closePosRegister(id, counted(), notes_->toPlainText().trimmed(), gate_,
                                     [self, finished](std::optional<QJsonObject> answer) {
                                         // Ends the busy state first, whether or not the sheet is
                                         // still there; only then is the form looked at.
                                         finished();
                                         if (!self || !stillShown(self->route())) return;
                                         if (!answer) {
                                             // The count and the notes stay as typed for another
                                             // try. No refresh() is needed as in the opening form,
                                             // because nothing this form's refresh() shows depends
                                             // on isBusy().
                                             self->setError(QCoreApplication::translate("PosRegisterSheets", "Impossible de fermer la caisse. Réessayez."));
                                             return;
                                         }
                                         // The result is only the fact that the register was
                                         // closed; the content of the answer is not passed on.
                                         self->closeWith(true);
                                     });
        });
    }

    QPointer<SheetIdleGate> gate_;
    QString symbol_;
    // The session as handed to the sheet. It supplies the shop and session ids for the requests
    // and is not replaced by the fetched record, which only updates totals_.
    QJsonObject session_;
    double opening_ = 0;
    qint64 salesCount_ = 0;
    RegisterSessionTotals totals_;
    // True from construction until the fetch is answered, with or without a record.
    bool totalsLoading_ = true;
    // Invalid until the first refresh(), which is how that call knows to paint without a fade.
    QColor shownTone_;
    SummaryRow* openingRow_;
    SummaryRow* cashRow_;
    SummaryRow* refundsRow_;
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
    CorvantaText* notesLabel_ = nullptr;
};

} // namespace

void PosOpenRegisterSheet::show(QWidget* context, const QList<QJsonObject>& shops, const QString& currencySymbol,
                                std::optional<qint64> selectedShopId,
                                std::function<void(std::optional<QJsonObject>)> onClosed) {
    // With no widget to open on or no shop to choose, the callback gets its empty result at once,
    // before show() returns, and no sheet opens.
    if (!context || shops.isEmpty()) {
        if (onClosed) onClosed(std::nullopt);
        return;
    }
    // Made on the context and not on the form, so that it can receive an answer after the form is
    // gone. The same gate goes to the form and wraps onClosed, which ties the reported close to
    // the running request.
    auto* gate = new SheetIdleGate(context);
    openGapSheet<QJsonObject>(
        context,
        [=](CorvantaModalRoute* route) -> QWidget* {
            // The builder captures copies of the shops, symbol and selection, so it does not
            // depend on the references passed to show().
            return onGapSheet(new OpenRegisterState(route, gate, shops, currencySymbol, selectedShopId), 0.08, 0.88);
        },
        gate->hold<QJsonObject>(std::move(onClosed)));
}

void PosCloseRegisterSheet::show(QWidget* context, const QString& currencySymbol, const QJsonObject& session,
                                 std::function<void(std::optional<bool>)> onClosed) {
    // Only the context is checked here. A session without a valid id still opens the sheet, and
    // submit() then refuses it with a message.
    if (!context) {
        if (onClosed) onClosed(std::nullopt);
        return;
    }
    // Plays the same part as in the opening sheet: receiver of the close request and holder of
    // onClosed until that request is answered.
    auto* gate = new SheetIdleGate(context);
    openGapSheet<bool>(
        context,
        [=](CorvantaModalRoute* route) -> QWidget* {
            return onGapSheet(new CloseRegisterState(route, gate, currencySymbol, session), 0.06, 0.92);
        },
        gate->hold<bool>(std::move(onClosed)));
}
