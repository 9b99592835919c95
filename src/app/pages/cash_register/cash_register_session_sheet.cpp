/*
 * Shows one cash register session in a modal sheet: a gradient header, a scrolling body with
 * details and linked sales, and an export footer. CashRegisterSessionSheet::open() hands the modal
 * route a SessionSheetState, whose constructor builds three host widgets and then starts the
 * fetch. State lives in loading_, error_, session_, sales_ and summary_; load() and its reply
 * change these fields and then call rebuild(), which replaces the content of the three hosts. The
 * free functions above the class build parentless widgets from ready-made texts and hold no state.
 * Exporting closes this sheet first and then opens the PDF sheet on the widget that opened it.
 */
#include "app/pages/cash_register/cash_register_session_sheet.h"

#include "app/pages/cash_register/cash_register_format.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/printing/report_pdf_sheet.h"
#include "app/kit/detail_page.h"
#include "app/kit/sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/cash_register_api.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QCoreApplication>

namespace {
using L = AppLocalizations;
using C = CorvantaColors;
using RegisterColors = CorvantaRegisterColors;

// Tells a figure that was sent, even 0, from a key that is missing or null. buildBody() relies on
// this to keep a real zero instead of replacing it with a fallback.
bool present(const QJsonObject& o, QStringView key) {
    const QJsonValue v = o.value(key);
    return !v.isUndefined() && !v.isNull();
}

// Gives a number for comparisons and sums. Texts are mostly formatted from the raw JSON value
// through money() instead, so this result rarely reaches the screen.
double amount(const QJsonObject& o, QStringView key) { return ProductsParse::decimal(o.value(key)); }

// The label has no parent yet; the layout it is put into passes it to a widget, which then owns
// it. The object name is set only when one is given, so that labels without a name do not turn up
// in lookups by name.
CorvantaText* sessionSheetLabel(const QString& t, const QFont& f, QColor c, const QString& name = {}) {
    auto* w = new CorvantaText(t, f, c);
    if (!name.isEmpty()) w->setObjectName(name);
    return w;
}

// ---- components

QToolButton* headerIconButton(char32_t icon, const QString& name, std::function<void()> onTap) {
    // White on translucent white, because both uses sit on the dark end of the sheet's gradient
    // header card.
    auto* b = corvantaIconButton(icon, 18, CorvantaPalette::color(CorvantaPalette::white), 38, corvantaAlpha(CorvantaPalette::white, 0.16), 12);
    b->setObjectName(name);
    // An empty std::function converts to false, so a button without an action is still shown, but
    // disabled. The header uses this for printing while no session is held.
    b->setEnabled(bool(onTap));
    // The button is also the context object of the connection, so the copied callback goes away
    // with it. A rebuild of the header therefore leaves no old connection behind.
    if (onTap) QObject::connect(b, &QToolButton::clicked, b, [onTap] { onTap(); });
    return b;
}

// The warning flag wins over the open flag: with both set, the pill takes the warning colours.
// With neither set it stays translucent white, which is the look of a closed session.
QWidget* statusPill(const QString& label, char32_t icon, bool open, bool warning, const QString& name) {
    QColor fg = CorvantaPalette::color(CorvantaPalette::white);
    CorvantaDecoration d = CorvantaDecoration::filled(corvantaAlpha(CorvantaPalette::white, 0.14), 999);
    d.withBorder(corvantaAlpha(CorvantaPalette::white, 0.30), 1);
    if (warning) {
        fg = C::color(RegisterColors::warning);
        // Assigning a new decoration discards the white border set above, so this branch adds a
        // border of its own. The open branch also replaces the decoration but adds none.
        d = CorvantaDecoration::filled(C::color(RegisterColors::warningSoft), 999);
        d.withBorder(C::color(RegisterColors::warningLine), 1);
    } else if (open) {
        fg = C::color(RegisterColors::openDeep);
        d = CorvantaDecoration::filled(C::color(RegisterColors::openSoft), 999);
    }
    auto* pill = new CorvantaBox(d);
    pill->setObjectName(name);
    // Records the chosen look as a word, since it cannot be read back from the colours. The order
    // of the tests must match the branches above.
    pill->setProperty("tone", warning ? QStringLiteral("warning") : open ? QStringLiteral("open") : QStringLiteral("neutral"));
    pill->setLayout(rowLayout({corvantaIcon(icon, 14, fg), sessionSheetLabel(label, corvantaBodyFont(CorvantaFontSize::caption, QFont::Bold), fg, QStringLiteral("pillLabel"))},
                              6, {10, 5, 12, 5}));
    // Maximum lets the pill shrink but not grow beyond its size hint, so it hugs its text instead
    // of stretching along the row.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}

// One tone colours both icon and text. The icon is aligned to the top so that it stays beside the
// first line when the message takes several, and the text gets all the remaining width.
QWidget* alertBanner(const QString& name, const QString& message, char32_t icon, bool warning) {
    const QColor tone = warning ? C::color(RegisterColors::warning) : C::color(C::indigo);
    auto* b = new CorvantaBox(CorvantaDecoration::filled(warning ? C::color(RegisterColors::warningSoft) : C::color(RegisterColors::indigoSoft), 12)
                                  .withBorder(warning ? C::color(RegisterColors::warningLine) : C::color(RegisterColors::indigoLine), 1));
    b->setObjectName(name);
    b->setLayout(rowLayout({layoutItem(corvantaIcon(icon, 18, tone), 0, Qt::AlignTop),
                            layoutItem(sessionSheetLabel(message, corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold), tone, QStringLiteral("bannerText")), 1)},
                           10, {14, 10, 14, 10}));
    return b;
}

// Derives the whole tint of the chip from one colour by varying the opacity: 30% for the border,
// 10% for the shadow and 12% for the square behind the icon. The value itself stays in the normal
// ink colour.
QWidget* kpiChip(const QString& name, char32_t icon, const QString& label, const QString& value, QRgb color) {
    auto* chip = new CorvantaBox(CorvantaDecoration::filled(C::color(C::surface), 14)
                                     .withBorder(corvantaAlpha(color, 0.30), 1)
                                     .withShadow(corvantaAlpha(color, 0.10), 10, 3));
    chip->setObjectName(name);
    auto* ib = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(color, 0.12), 8));
    ib->setFixedSize(28, 28);
    // fromRgba() takes the opacity from the value itself, so the colour passed in needs its alpha
    // byte set; with an alpha of 0 the icon would be invisible.
    ib->setLayout(columnLayout({layoutItem(corvantaIcon(icon, 15, QColor::fromRgba(color)), 0, Qt::AlignCenter)}));
    auto* v = sessionSheetLabel(value, corvantaTitleFont(CorvantaFontSize::headline, QFont::Bold), C::color(C::ink), QStringLiteral("kpiValue"));
    // Three chips share one row; limiting the amount to one line keeps a long figure from making
    // its chip taller than the others.
    v->setMaxLines(1);
    chip->setLayout(columnLayout({ib, layoutSpace(6), sessionSheetLabel(label, corvantaBodyFont(CorvantaFontSize::overline), C::color(C::slate)), v}, 0, {12, 10, 12, 10}));
    return chip;
}

// Lays out one sale as icon, two text lines and amount. An off-shop sale differs in four places:
// border, gradient, icon and an extra tag after the number. The caller decides what goes into the
// extra text; this function just appends it to the date.
QWidget* saleCard(const QString& name, const QString& number, const QString& date, const QString& amountText, bool offShop,
                  const std::optional<QString>& extra) {
    auto* card = new CorvantaBox(CorvantaDecoration::filled(C::color(C::surface), 14)
                                     .withBorder(offShop ? C::color(RegisterColors::warningLine) : C::color(C::line), 1));
    card->setObjectName(name);
    auto* square = new CorvantaBox(
        CorvantaDecoration::filled(Qt::transparent, 12)
            .withGradient(offShop ? CorvantaGradient::of({CorvantaPalette::amber500, CorvantaPalette::amber600}) : CorvantaGradient::of({CorvantaPalette::indigo600, CorvantaPalette::emerald600})));
    square->setFixedSize(CorvantaRegisterMetrics::saleIconSide, CorvantaRegisterMetrics::saleIconSide);
    square->setLayout(columnLayout(
        {layoutItem(corvantaIcon(offShop ? LucideIcons::mapPinOff : LucideIcons::receipt, 20, CorvantaPalette::color(CorvantaPalette::white)), 0, Qt::AlignCenter)}));
    auto* titleRow = rowLayout({sessionSheetLabel(number, corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), C::color(C::ink), QStringLiteral("saleNumber"))}, 6);
    if (offShop) {
        auto* tag = new CorvantaBox(CorvantaDecoration::filled(C::color(RegisterColors::warningSoft), 6));
        tag->setLayout(rowLayout({sessionSheetLabel(QCoreApplication::translate("CashRegisterSessionSheet", "Hors boutique"), corvantaBodyFont(CorvantaFontSize::micro, QFont::Bold),
                                       C::color(RegisterColors::warning))},
                                 0, {6, 2, 6, 2}));
        titleRow->addWidget(tag);
    }
    // Added after the optional tag, so the free space ends up to the right of both and the tag
    // stays next to the number.
    titleRow->addStretch(1);
    // A date "D" with the extra text "E" gives "D · E"; without extra text the date stands alone,
    // with no trailing separator.
    const QString line = extra ? date + QStringLiteral(" · ") + *extra : date;
    auto* amountLabel = sessionSheetLabel(amountText, corvantaTitleFont(CorvantaFontSize::headline, QFont::Bold), C::color(C::ink), QStringLiteral("saleAmount"));
    // The middle column has stretch 1 and takes the spare width, while the icon and the amount
    // keep their own size.
    card->setLayout(rowLayout({square,
                               layoutItem(layoutHost(columnLayout(
                                              {layoutHost(titleRow), layoutSpace(3),
                                               sessionSheetLabel(line, corvantaBodyFont(CorvantaFontSize::caption), C::color(C::slate), QStringLiteral("saleLine"))})),
                                          1, Qt::AlignVCenter),
                               layoutItem(amountLabel, 0, Qt::AlignVCenter)},
                              12, {12, 10, 14, 10}));
    // Keeps the extra text apart from the date it was joined to. An empty string stands for no
    // extra text.
    card->setProperty("extra", extra.value_or(QString()));
    return card;
}

// Takes the place of the sale cards when the session has none, so the section under the chips is
// not left blank.
QWidget* emptySales() {
    auto* card = new CorvantaBox(CorvantaDecoration::filled(C::color(C::surface), 16).withBorder(C::color(C::line), 1));
    card->setObjectName(QStringLiteral("sessionEmptySales"));
    auto* circle = new CorvantaBox(CorvantaDecoration::filled(C::color(RegisterColors::closedSoft), 28));
    // The side of 56 is twice the corner radius of 28, which turns the square into a circle.
    circle->setFixedSize(56, 56);
    circle->setLayout(columnLayout({layoutItem(corvantaIcon(LucideIcons::inbox, 24, C::color(C::slateLight)), 0, Qt::AlignCenter)}));
    auto* title = sessionSheetLabel(QCoreApplication::translate("CashRegisterSessionSheet", "Aucune vente sur cette session"),
                       corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold), C::color(C::ink));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* sub = sessionSheetLabel(QCoreApplication::translate("CashRegisterSessionSheet", "Les ventes POS rattachées apparaîtront ici."),
                     corvantaBodyFont(CorvantaFontSize::label), C::color(C::slate));
    sub->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    card->setLayout(columnLayout({layoutItem(circle, 0, Qt::AlignHCenter), layoutSpace(10), title, layoutSpace(4), sub}, 0,
                                 {20, 20, 20, 20}));
    return card;
}

// Stretches above and below centre the message and button vertically. The retry callback must not
// be empty, because the click calls it without a check.
QWidget* errorState(const QString& message, std::function<void()> retry) {
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("sessionError"));
    auto* msg = sessionSheetLabel(message, corvantaBodyFont(CorvantaFontSize::body, QFont::DemiBold), C::color(C::ink), QStringLiteral("errorMessage"));
    msg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* button = new CorvantaButton(QCoreApplication::translate("CashRegisterSessionSheet", "Réessayer"), CorvantaButton::Look::filled,
                                      C::color(RegisterColors::openAccent));
    button->setObjectName(QStringLiteral("sessionRetry"));
    button->setLeadingIcon(LucideIcons::refreshCw);
    // The callback is copied into the connection, as the parameter is gone by the time of the
    // click. In this sheet it runs load(), which replaces the very page that holds this button.
    QObject::connect(button, &QPushButton::clicked, button, [retry] { retry(); });
    host->setLayout(columnLayout({layoutStretch(), layoutItem(corvantaIcon(LucideIcons::circleAlert, 40, C::color(C::danger)), 0, Qt::AlignHCenter),
                                  layoutSpace(12), msg, layoutSpace(16), layoutItem(button, 0, Qt::AlignHCenter), layoutStretch()},
                                 0, {24, 32, 24, 32}));
    return host;
}

// ---- the sheet

class SessionSheetState : public QWidget {
public:
    // The order matters: load() calls rebuild() straight away, and that writes into the three
    // hosts through their layouts. Each host must therefore exist and have a layout, even an empty
    // one, before load() runs.
    SessionSheetState(CorvantaModalRoute* route, QPointer<QWidget> opener, const QString& symbol, qint64 sessionId, bool handle)
        : route_(route), opener_(opener), symbol_(symbol), sessionId_(sessionId), handle_(handle) {
        setObjectName(QStringLiteral("cashRegisterSessionSheet"));
        headerHost_ = new QWidget;
        headerHost_->setLayout(columnLayout({}));
        bodyHost_ = new QWidget;
        bodyHost_->setLayout(columnLayout({}));
        footerHost_ = new QWidget;
        footerHost_->setLayout(columnLayout({}));
        // Only the body has a stretch factor, so header and footer keep their height and the body
        // takes what is left.
        setLayout(columnLayout({headerHost_, layoutItem(bodyHost_, 1), footerHost_}));
        load();
    }

    // Formats with the symbol the opener passed in, so the sheet shows the same currency as the
    // page behind it. A plain double also fits, as it converts to a QJsonValue.
    QString money(const QJsonValue& v) const { return Money::text(v, Money::Style::report, symbol_); }

private:
    // Any status other than exactly "open" counts as not open, and so does having no session yet.
    bool isOpen() const { return session_ && ApiRead::textOr(*session_, QStringLiteral("status")) == u"open"; }
    bool isOffShop() const { return session_ && ApiRead::isTrue(session_->value(u"is_off_shop")); }

    // Runs once from the constructor and again on each retry. The flags are reset and the sheet
    // rebuilt before the request goes out, so the progress ring replaces an earlier error at once.
    void load() {
        loading_ = true;
        error_.reset();
        rebuild();
        // The reply can arrive after the user has closed the sheet, so the callback holds guarded
        // pointers that turn null when their object is destroyed.
        const QPointer<CorvantaModalRoute> route(route_);
        const QPointer<SessionSheetState> self(this);
        CashRegisterApi::fetchCashRegisterDetail(sessionId_, this, [route, self](CashRegisterDetailResult r) {
            // The null test on the route has to come before isFinished(). A finished route can
            // still exist for a while; its reply is dropped too, without touching the sheet.
            if (!route || route->isFinished() || !self) return;
            self->loading_ = false;
            // Success needs both the absence of an error and a session. A reply with neither error
            // nor session ends in the "Session introuvable" message, so after loading there is
            // either an error or a session.
            if (!r.error && r.session) {
                // These three are set together and before rebuild(), because buildBody() reads all
                // of them in one go.
                self->session_ = r.session;
                self->sales_ = r.sales;
                self->summary_ = r.salesSummary;
            } else {
                self->error_ = r.error ? *r.error : QCoreApplication::translate("CashRegisterSessionSheet", "Session introuvable");
            }
            self->rebuild();
        });
    }

    // Reached from the header button and the footer button. The report is narrowed to the opening
    // day and the shop of the session; the session's own id is not part of the filters.
    void printReport() {
        if (!session_) return;
        const QString openedAt = ApiRead::textOr(*session_, QStringLiteral("opened_at"));
        // The first ten characters of an ISO timestamp are its day part. A shorter or missing
        // value gives an empty day instead of a cut-off one.
        const QString day = openedAt.size() >= 10 ? openedAt.left(10) : QString();
        ReportsFilters filters;
        // Both ends get the same day, which makes the range a single day.
        filters.dateFrom = day;
        filters.dateTo = day;
        filters.shopId = ProductsParse::id(session_->value(u"shop_id"));
        const QList<QJsonObject> types{
            {{QStringLiteral("id"), QStringLiteral("pos_sessions")},
             {QStringLiteral("label"), QCoreApplication::translate("CashRegisterSessionSheet", "Sessions de caisse")}}};
        // Copied to a local, like the types and filters, so that nothing after the next line reads
        // a member of a sheet that is being closed.
        const QPointer<QWidget> opener = opener_;
        route_->closeWithoutValue();
        // The opener may have been destroyed while the sheet was up; its guarded pointer is then
        // null and no report is opened.
        if (opener) ReportPdfSheet::open(opener, types, filters);
    }

    // Empties the host and puts the new content in, which the host then owns. The host must
    // already have a layout. A null content leaves the host empty, which is how the footer
    // disappears.
    static void replace(QWidget* host, QWidget* content) {
        QLayout* layout = host->layout();
        while (QLayoutItem* item = layout->takeAt(0)) {
            // Deletion is deferred because the click that led here can come from a button inside
            // the old content, such as the retry button; deleting it at once would destroy the
            // sender during its own signal.
            if (QWidget* w = item->widget()) w->deleteLater();
            // takeAt() hands the layout item to the caller, and the item does not own its widget,
            // so both have to be freed.
            delete item;
        }
        if (content) layout->addWidget(content);
    }

    // Draws the whole sheet anew from the current fields; nothing is updated in place. Call it
    // after changing any of them.
    void rebuild() {
        replace(headerHost_, buildHeader());
        QWidget* body = nullptr;
        // Loading is tested before the error. The last branch may call buildBody() without a
        // check, since a finished load without an error has stored a session.
        if (loading_) {
            body = layoutHost(columnLayout({layoutStretch(),
                                            layoutItem(new CorvantaProgressRing(32, 3, C::color(RegisterColors::openAccent)), 0, Qt::AlignCenter),
                                            layoutStretch()},
                                           0, {0, 40, 0, 40}));
            body->setObjectName(QStringLiteral("sessionLoading"));
        } else if (error_) {
            body = errorState(*error_, [this] { load(); });
        } else {
            body = buildBody();
        }
        replace(bodyHost_, body);
        QWidget* footer = nullptr;
        // The export button needs a loaded session; in the other states the footer stays null and
        // its host is cleared.
        if (!loading_ && !error_ && session_) {
            auto* button = new CorvantaButton(QCoreApplication::translate("CashRegisterSessionSheet", "Exporter le rapport"),
                                              CorvantaButton::Look::filled, C::color(RegisterColors::openAccent));
            button->setObjectName(QStringLiteral("sessionExport"));
            button->setMetrics(CorvantaRegisterMetrics::primaryButtonHeight, CorvantaKitRadii::button, CorvantaFontSize::headline);
            button->setLeadingIcon(LucideIcons::printer);
            connect(button, &QPushButton::clicked, this, [this] { printReport(); });
            footer = layoutHost(columnLayout({button}, 0, {16, 10, 16, 16}));
        }
        replace(footerHost_, footer);
    }

    // Also built while loading or after an error, so everything read from the session is guarded
    // here, unlike in buildBody().
    QWidget* buildHeader() {
        QString scope = QCoreApplication::translate("CashRegisterSessionSheet", "Session");
        if (session_) {
            const QString s = ApiRead::textOr(*session_, QStringLiteral("scope_label"));
            const QString shop = ApiRead::textOr(*session_, QStringLiteral("shop_name"));
            // The scope label comes first, then the shop name; if both are empty the general word
            // "Session" stays.
            if (!s.isEmpty()) scope = s;
            else if (!shop.isEmpty()) scope = shop;
        }
        auto* card = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, 22)
                                         .withGradient(CorvantaGradient::of({RegisterColors::sessionHeaderStart, RegisterColors::sessionHeaderEnd})));
        card->setObjectName(QStringLiteral("sessionHeaderCard"));
        auto* icon = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(CorvantaPalette::white, 0.16), 12));
        icon->setFixedSize(42, 42);
        icon->setLayout(columnLayout({layoutItem(corvantaIcon(LucideIcons::calculator, 22, CorvantaPalette::color(CorvantaPalette::white)), 0, Qt::AlignCenter)}));
        auto* titles = layoutHost(columnLayout(
            {sessionSheetLabel(QCoreApplication::translate("CashRegisterSessionSheet", "Détail session"), corvantaTitleFont(CorvantaFontSize::figure, QFont::ExtraBold), CorvantaPalette::color(CorvantaPalette::white)),
             sessionSheetLabel(scope, corvantaBodyFont(CorvantaFontSize::label), corvantaAlpha(CorvantaPalette::white, 0.8), QStringLiteral("sessionScope"))}));
        // Left empty without a session, which makes headerIconButton() disable the print button.
        std::function<void()> print;
        if (session_) print = [this] { printReport(); };
        auto* row = rowLayout({icon, layoutItem(titles, 1, Qt::AlignVCenter),
                               headerIconButton(LucideIcons::printer, QStringLiteral("sessionSheetPrint"), print),
                               headerIconButton(LucideIcons::x, QStringLiteral("sessionSheetClose"), [this] { route_->closeWithoutValue(); })},
                              10);
        auto* pills = rowLayout({}, 8);
        if (isOpen())
            pills->addWidget(statusPill(QCoreApplication::translate("CashRegisterSessionSheet", "Caisse ouverte"), LucideIcons::lockOpen, true, false,
                                        QStringLiteral("sessionStatusPill")));
        else
            pills->addWidget(statusPill(QCoreApplication::translate("CashRegisterSessionSheet", "Session fermée"), LucideIcons::lock, false,
                                        false, QStringLiteral("sessionStatusPill")));
        // Comes in addition to the status pill, so an off-shop session shows two.
        if (isOffShop())
            pills->addWidget(statusPill(QCoreApplication::translate("CashRegisterSessionSheet", "Hors boutique"), LucideIcons::mapPinOff, false, true,
                                        QStringLiteral("sessionOffShopPill")));
        pills->addStretch(1);
        auto* col = columnLayout({row, layoutSpace(12), layoutHost(pills)}, 0, {16, 14, 12, 16});
        if (!loading_ && session_) {
            const qint64 count = ProductsParse::integer(session_->value(u"total_sales_count"));
            // A count of 1 picks the singular text; 0 and 4 both take the plural one, as in "CA
            // session · 4 ventes".
            const QString line = count == 1 ? QCoreApplication::translate("CashRegisterSessionSheet", "CA session · 1 vente")
                                            : QCoreApplication::translate("CashRegisterSessionSheet", "CA session · %1 ventes")
                                                  .arg(count);
            const QString cashier = ApiRead::textOr(*session_, QStringLiteral("employee_name"));
            col->addSpacing(CorvantaSpace::md);
            col->addWidget(sessionSheetLabel(money(session_->value(u"total_sales")), corvantaTitleFont(CorvantaFontSize::heroAmount, QFont::ExtraBold), CorvantaPalette::color(CorvantaPalette::white),
                                QStringLiteral("sessionAmount")));
            col->addWidget(sessionSheetLabel(line, corvantaBodyFont(CorvantaFontSize::label), corvantaAlpha(CorvantaPalette::white, 0.85), QStringLiteral("sessionRevenueLine")));
            col->addSpacing(CorvantaSpace::xs);
            col->addLayout(rowLayout({corvantaIcon(LucideIcons::user, 14, corvantaAlpha(CorvantaPalette::white, 0.85)),
                                      layoutItem(sessionSheetLabel(cashier.isEmpty() ? QStringLiteral("—") : cashier, corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold),
                                                      CorvantaPalette::color(CorvantaPalette::white), QStringLiteral("sessionCashier")),
                                                 1)},
                                     6));
        }
        // Installed once the column is complete; the card then becomes the parent of the widgets
        // gathered in it.
        card->setLayout(col);
        // The drag handle only on a bottom sheet; a dialog has none to drag.
        if (!handle_) return layoutHost(columnLayout({card}, 0, {16, 16, 16, 6}));
        return layoutHost(columnLayout({layoutItem(corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth,
                                                                      CorvantaKitMetrics::dragHandleHeight),
                                                   0, Qt::AlignHCenter),
                                        layoutSpace(10), card},
                                       0, {16, 10, 16, 6}));
    }

    // Requires session_ to be set, which rebuild() ensures. First collects the detail rows, whose
    // choice depends on whether the session is open, then adds the headings, banners, chips and
    // sale cards in display order.
    QWidget* buildBody() {
        const QJsonObject& s = *session_;
        const bool open = isOpen();
        const bool offShop = isOffShop();
        QList<DetailRow> rows;
        // Appends to the list by reference, so the order of the calls is the order on screen. The
        // name is a suffix: "cashier" gives the object name "sessionTile_cashier".
        auto row = [&rows](const char* name, char32_t icon, const QString& label, const QString& value,
                           std::optional<QRgb> valueColor = std::nullopt, bool highlight = false) {
            rows << DetailRow{QStringLiteral("sessionTile_") + QLatin1String(name), icon, label, value, valueColor, highlight, nullptr};
        };
        // Same order of choice as in the header, but it ends in a dash here, since the row already
        // has its own caption.
        QString scope = ApiRead::textOr(s, QStringLiteral("scope_label"));
        if (scope.isEmpty()) scope = ApiRead::textOr(s, QStringLiteral("shop_name"));
        row("scope", LucideIcons::store, QCoreApplication::translate("CashRegisterSessionSheet", "Périmètre"), scope.isEmpty() ? QStringLiteral("—") : scope,
            std::nullopt, offShop);
        if (offShop) {
            // Sets just the widget, so this entry carries a ready-made banner between the text
            // rows, right below the scope it explains.
            DetailRow banner;
            banner.widget = layoutHost(columnLayout({alertBanner(QStringLiteral("sessionOffShopInfo"),
                                                                 QCoreApplication::translate("CashRegisterSessionSheet", "Produits ou ventes non rattachés à une boutique précise."),
                                                                 LucideIcons::info, false)},
                                                    0, {14, 6, 14, 6}));
            rows << banner;
        }
        const QString cashier = ApiRead::textOr(s, QStringLiteral("employee_name"));
        row("cashier", LucideIcons::user, QCoreApplication::translate("CashRegisterSessionSheet", "Caissier"), cashier.isEmpty() ? QStringLiteral("—") : cashier);
        row("opening", LucideIcons::clock, QCoreApplication::translate("CashRegisterSessionSheet", "Ouverture"), CashRegisterFormat::sheetDateTime(s.value(u"opened_at")));
        // An open session has no closing time yet, so the row says "En cours" in the accent colour
        // instead of formatting a date.
        if (open)
            row("closing", LucideIcons::clockArrowUp, QCoreApplication::translate("CashRegisterSessionSheet", "Fermeture"), QCoreApplication::translate("CashRegisterSessionSheet", "En cours"),
                RegisterColors::openAccent);
        else
            row("closing", LucideIcons::clockArrowUp, QCoreApplication::translate("CashRegisterSessionSheet", "Fermeture"), CashRegisterFormat::sheetDateTime(s.value(u"closed_at")));
        row("openingFloat", LucideIcons::wallet, QCoreApplication::translate("CashRegisterSessionSheet", "Fonds ouverture"), money(s.value(u"opening_cash")));
        // An open session shows this row whatever the figure is; a closed one shows it only for an
        // amount above zero.
        if (open || amount(s, u"cash_sales_net") > 0) {
            QJsonValue net = s.value(u"cash_sales_net");
            // Falls back first to the summary's cash_net and then to its cash. The test is for a
            // missing or null value, so a net amount of 0 that was sent is kept.
            if (!present(s, u"cash_sales_net")) net = present(summary_, u"cash_net") ? summary_.value(u"cash_net") : summary_.value(u"cash");
            row("netCash", LucideIcons::banknote, QCoreApplication::translate("CashRegisterSessionSheet", "Espèces nettes (shift)"), money(net));
        }
        if (open) {
            const double now = amount(s, u"expected_cash_now");
            // A positive expected_cash_now is used as it is. Otherwise the float and the net cash
            // are added: with 0 there, an opening of 100 and net sales of 45.50 give 145.50.
            const double expected = now > 0 ? now : amount(s, u"opening_cash") + amount(s, u"cash_sales_net");
            row("expected", LucideIcons::calculator, QCoreApplication::translate("CashRegisterSessionSheet", "Espèces attendues"), money(expected));
        } else {
            // A closed session shows the expected cash recorded with it; nothing is added up here.
            row("expected", LucideIcons::calculator, QCoreApplication::translate("CashRegisterSessionSheet", "Espèces attendues"), money(s.value(u"expected_cash")));
            row("closingFloat", LucideIcons::lock, QCoreApplication::translate("CashRegisterSessionSheet", "Fonds clôture"), money(s.value(u"closing_cash")));
            // The number just picks the colour: 0 or more gives the accent, -2.50 the negative
            // colour. The text is formatted from the raw value.
            const double diff = amount(s, u"cash_difference");
            row("variance", LucideIcons::scale, QCoreApplication::translate("CashRegisterSessionSheet", "Écart caisse"), money(s.value(u"cash_difference")),
                diff >= 0 ? RegisterColors::openAccent : RegisterColors::negative);
        }
        const QString notes = ApiRead::textOr(s, QStringLiteral("notes"));
        if (!notes.isEmpty()) row("notes", LucideIcons::stickyNote, QCoreApplication::translate("CashRegisterSessionSheet", "Notes"), notes);

        auto* column = columnLayout({}, 10);
        // Adds its parts to the column, which is wrapped for scrolling at the end of this method.
        // The width is read once, at the time of building.
        DetailBody body(column, width());
        body.heading(LucideIcons::info, QCoreApplication::translate("CashRegisterSessionSheet", "Informations"));
        body.rows(rows);
        const qint64 offCount = ProductsParse::integer(summary_.value(u"off_shop_count"));
        if (offCount > 0) {
            // Both texts contain %1, so one arg() call serves either: 1 gives "1 vente hors
            // boutique…", 3 gives "3 ventes hors boutique…".
            const QString msg = offCount == 1 ? QCoreApplication::translate("CashRegisterSessionSheet", "%1 vente hors boutique sur cette session")
                                              : QCoreApplication::translate("CashRegisterSessionSheet", "%1 ventes hors boutique sur cette session");
            body.add(alertBanner(QStringLiteral("sessionOffShopSales"), msg.arg(offCount), LucideIcons::alertTriangle, true));
        }
        body.heading(LucideIcons::receipt, QCoreApplication::translate("CashRegisterSessionSheet", "Ventes liées"));
        // The chips show the totals from summary_, not a sum over sales_. An equal stretch of 1
        // shares the row evenly among the three.
        body.add(layoutHost(rowLayout({layoutItem(kpiChip(QStringLiteral("sessionKpiTotal"), LucideIcons::trendingUp,
                                                          QCoreApplication::translate("CashRegisterSessionSheet", "Total"), money(summary_.value(u"total")),
                                                          RegisterColors::kpiTotal),
                                                  1),
                                       layoutItem(kpiChip(QStringLiteral("sessionKpiCash"), LucideIcons::banknote,
                                                          QCoreApplication::translate("CashRegisterSessionSheet", "Espèces"), money(summary_.value(u"cash")), RegisterColors::kpiCash),
                                                  1),
                                       layoutItem(kpiChip(QStringLiteral("sessionKpiCard"), LucideIcons::creditCard,
                                                          QCoreApplication::translate("CashRegisterSessionSheet", "Carte"), money(summary_.value(u"card")), RegisterColors::kpiCard),
                                                  1)},
                                      8)));
        if (sales_.isEmpty()) body.add(emptySales());
        // Does nothing for an empty list, where the empty card was added instead. The index makes
        // each card's object name distinct, starting at "sessionSale0".
        for (int i = 0; i < sales_.size(); ++i) body.add(buildSale(i, sales_[i]));
        auto* list = new KeyboardAdaptiveScrollBody({layoutHost(column)}, {16, 6, 16, 8}, 16);
        list->setObjectName(QStringLiteral("sessionBody"));
        return list;
    }

    // Chooses at most one extra text for the card, in this order: off-shop scope, change given,
    // cash differing from the total. An off-shop sale therefore does not show its change.
    QWidget* buildSale(int index, const QJsonObject& sale) {
        QString number = ApiRead::textOr(sale, QStringLiteral("sale_number"));
        // A sale without a number is shown by its id, for example "#57".
        if (number.isEmpty()) number = QStringLiteral("#") + ApiRead::textOr(sale, QStringLiteral("id"));
        const bool offShop = ApiRead::isTrue(sale.value(u"is_off_shop"));
        std::optional<QString> extra;
        const double change = amount(sale, u"change_amount");
        const double net = amount(sale, u"cash_net");
        const double total = amount(sale, u"total");
        if (offShop) {
            const QString scope = ApiRead::textOr(sale, QStringLiteral("scope_label"));
            extra = scope.isEmpty() ? QCoreApplication::translate("CashRegisterSessionSheet", "Produits globaux") : scope;
        } else if (change > 0) {
            const QString paid = money(sale.value(u"amount_paid"));
            const QString ch = money(sale.value(u"change_amount"));
            // With a total of 18, 20 received and 2 in change, a net of 18 is shown. If the net is
            // not positive, the sale's total takes its place.
            const QString reg = net > 0 ? money(sale.value(u"cash_net")) : money(sale.value(u"total"));
            // Passing the three texts in one arg() call fills the placeholders in a single pass,
            // so a formatted amount is never searched for placeholders itself.
            extra = QCoreApplication::translate("CashRegisterSessionSheet", "Reçu %1 · Monnaie %2 · Net caisse %3")
                        .arg(paid, ch, reg);
        } else if (net > 0 && net != total) {
            // Reached when cash covers a different amount than the total: 30 in cash on a sale of
            // 50 gives "Net espèces" with 30. The two are compared exactly, as both come from the
            // same parser with no arithmetic between.
            extra = QCoreApplication::translate("CashRegisterSessionSheet", "Net espèces %1").arg(money(sale.value(u"cash_net")));
        }
        return saleCard(QStringLiteral("sessionSale%1").arg(index), number, CashRegisterFormat::sheetDateTime(sale.value(u"sold_at")),
                        money(sale.value(u"total")), offShop, extra);
    }

    CorvantaModalRoute* route_;
    // Guarded, because this widget belongs to the page behind and can be destroyed while the sheet
    // is up.
    QPointer<QWidget> opener_;
    QString symbol_;
    qint64 sessionId_;
    // Decided once in open() and fixed for the life of the sheet.
    bool handle_;
    bool loading_ = true;
    // Holds a value only after a failed load; load() clears it before each new request.
    std::optional<QString> error_;
    // Empty until a load succeeds. sales_ and summary_ are filled in the same step and belong to
    // this session.
    std::optional<QJsonObject> session_;
    QList<QJsonObject> sales_;
    QJsonObject summary_;
    // The three hosts stay for the life of the sheet; rebuild() exchanges just what is inside
    // them.
    QWidget* headerHost_;
    QWidget* bodyHost_;
    QWidget* footerHost_;
};
} // namespace

// Returns without waiting for the sheet to close; onClosed reports that later and may be empty.
void CashRegisterSessionSheet::open(QWidget* context, const QString& currencySymbol, qint64 sessionId,
                                    std::function<void()> onClosed) {
    // Without a context nothing is shown, and onClosed is not called either.
    if (!context) return;
    const QPointer<QWidget> opener(context);
    // Worked out beforehand and passed in, because the sheet's own widget does not know whether it
    // was opened as a dialog or as a bottom sheet.
    const bool handle = !Sheet::opensAsDialog(context);
    // The result type is a formality: this sheet closes itself without a value, and the closing
    // callback ignores what it receives. The builder captures by copy, so it does not depend on
    // the locals of this call.
    Sheet::open<bool>(
        context, Sheet::Kind::picker,
        [=](CorvantaModalRoute* route) -> QWidget* { return new SessionSheetState(route, opener, currencySymbol, sessionId, handle); },
        [onClosed](std::optional<bool>) {
            if (onClosed) onClosed();
        });
}
