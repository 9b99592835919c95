/*
 * Builds the page of one sale and runs the operations it offers: viewing, printing, sharing and
 * returning, as well as resuming a held sale at the till. SaleDetailScreen::create fills a page
 * setup with callbacks and ties them to one SaleDetailActions object, which the page then owns.
 * Loading stores the sale number in that object before the result is passed on; the body, the
 * header buttons and the receipt panel all go back to it, so they share its guards against double
 * requests. A saved return marks the page as changed and loads the sale again.
 */
#include "app/pages/sales/sale_detail_screen.h"

#include "app/kit/detail_page.h"
#include "app/kit/page_stack.h"
#include "app/pages/sales/sale_return_form_sheet.h"
#include "app/pages/sales/sale_returns_screen.h"
#include "app/pages/sales/sales_format.h"
#include "app/pages/sales/sales_labels.h"
#include "app/registry/document_routes.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/printing/print_share_actions.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/sales_api.h"
#include "services/printing/local_document.h"
#include "services/printing/printing_backend.h"
#include "services/printing/receipt_documents_api.h"
#include "services/printing/receipt_format_utils.h"
#include "services/printing/receipt_preview_html.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Holds the replacement URL opener in a function-local static, created on first use. It is handed
// out by reference so that setUrlOpenerForTesting can assign to it. While it is empty, contact()
// uses the desktop's own opener.
SaleDetailScreen::UrlOpener& saleUrlOpener() {
    static SaleDetailScreen::UrlOpener opener;
    return opener;
}

// An unreadable value becomes an empty string, so callers test isEmpty() and need no separate case
// for a missing key.
QString saleText(const QJsonObject& o, const char* key) { return ApiRead::text(o.value(QLatin1String(key))).value_or(QString()); }
double saleNumber(const QJsonObject& o, const char* key) { return ProductsParse::decimal(o.value(QLatin1String(key))); }
// Whitespace alone counts as empty and gives the dash, but any other text comes back untrimmed,
// with its own spaces.
QString saleDash(const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("—") : t; }

const QRgb kSaleIndigo = CorvantaPalette::indigo600, kSaleGreen = CorvantaPalette::emerald500, kSaleSky = CorvantaPalette::sky500, kSaleRed = CorvantaPalette::red500,
           kSaleAmber = CorvantaPalette::amber500;

// Whole quantities lose their decimals and the rest get two: 3.0 gives "3", 2.5 gives "2.50". The
// cast to qint64 is reached only when the value equals its floor, so it cuts off no fraction.
QString saleQuantity(double q) {
    return q == std::floor(q) ? QString::number(qint64(q)) : QString::number(q, 'f', 2);
}

// The operations of one sale's page, shared by its actions card, header
// buttons and receipt panel. One print at a time, whichever button asked.
class SaleDetailActions : public QObject {
public:
    SaleDetailActions(qint64 saleId, std::function<void(qint64)> onOpenPos, QObject* parent)
        : QObject(parent), saleId_(saleId), onOpenPos_(std::move(onOpenPos)) {}

    // Set by create() once the page exists. The guarded pointer turns null when the page is
    // destroyed, so the methods test it before use.
    QPointer<DetailPage<SalesDetailResult>> page;
    std::optional<QString> number; // the sale's own number, none when it has none

    bool isPrinting() const { return printing_; }
    // Either way of opening the till is enough: the callback given by the opener, or a registered
    // resume route. The body uses this to decide whether to show the button, and resume() checks
    // it again on the click.
    bool canResume() const { return bool(onOpenPos_) || ScreenRegistry::has(Routes::resumeHeldSale); }

    // The viewer's title names the sale.
    void openReceiptInApp(QWidget* from) { ScreenRegistry::open(from, Routes::saleReceipt, SaleReceiptRequest{saleId_, number}); }
    // A request made while a print is running starts nothing, but still calls finished at once so
    // that the asking button can leave its busy state.
    void print(QWidget* from, std::function<void()> finished = {}) {
        if (printing_) {
            if (finished) finished();
            return;
        }
        // The flag is raised before the print call. Raised afterwards, it would stay true for good
        // if the callback had already run inside the call.
        setPrinting(true);
        QPointer<SaleDetailActions> self(this);
        // The result is ignored here: success and failure both release the guard, and finished
        // runs even when this object has gone in the meantime.
        printSaleReceiptWithFeedback(from, saleId_, number, [self, finished](bool) {
            if (self) self->setPrinting(false);
            if (finished) finished();
        });
    }
    // Drops a second request while one is running. Unlike printing, no listener is told, so the
    // buttons keep their look and a further click simply does nothing.
    void share(QWidget* button) {
        if (sharing_) return;
        sharing_ = true;
        // The button and this object are watched separately. If the button goes first, the flag is
        // still cleared and just the feedback is skipped.
        QPointer<QWidget> context(button);
        QPointer<SaleDetailActions> self(this);
        DocumentShareService::instance().shareSaleReceipt(
            saleId_, number, documentShareOriginFrom(button), this, [self, context](DocumentShareResult r) {
                if (self) self->sharing_ = false;
                if (context)
                    showDocumentShareFeedback(context, r,
                                              Tr3("SaleDetailScreen", "Impossible de partager le document")
                                                  .text());
            });
    }
    // The receipt needs the session: a local copy downloaded with it goes to
    // the browser, never the receipt's address.
    void openInBrowser() {
        if (opening_) return;
        const auto& fetch = PrintingBackend::instance().fetchAuthenticatedBytes;
        // This test comes before opening_ is set; otherwise a backend without a fetch function
        // would leave the flag raised and block later attempts.
        if (!fetch) return;
        opening_ = true;
        const qint64 id = saleId_;
        QPointer<SaleDetailActions> self(this);
        fetch(ReceiptDocumentsApi::receiptUrl(id), this, [self, id](std::optional<QByteArray> bytes) {
            // Nothing is opened once the page, which owns this object, has gone.
            if (!self) return;
            // Cleared before the body is checked, so a failed download or a refused receipt still
            // lets the user try again.
            self->opening_ = false;
            // A failed download and a body that acceptReceiptBody refuses both end as an empty
            // optional, leaving one failure case to handle below.
            const auto html = bytes ? ReceiptDocumentsApi::acceptReceiptBody(QString::fromUtf8(*bytes)) : std::nullopt;
            if (!html) return; // a failed launch is silent
            // apiBaseUrl is itself an optional function, hence the test before the call. Without
            // it the base address is empty.
            const QString base = PrintingBackend::instance().apiBaseUrl ? PrintingBackend::instance().apiBaseUrl() : QString();
            // Asset addresses are resolved before saving, because a browser reads relative links
            // in a local file against the file's own folder and not against the server. Sale 42 is
            // saved as recu_42.html, and the browser is asked to open it only when saving gave a
            // path.
            if (const auto path = saveTemporaryDocument(resolveReceiptAssetUrls(*html, base).toUtf8(),
                                                        QStringLiteral("corvanta-receipts"), QStringLiteral("recu_%1.html").arg(id)))
                openLocalDocument(*path);
        });
    }
    void openReturn(std::function<void()> finished = {}) {
        if (!page) return;
        // The form may outlive the page, so the callback holds its own guarded pointer and tests
        // it before showing the message or reloading.
        QPointer<DetailPage<SalesDetailResult>> p(page);
        // finished runs whatever the outcome, before any reload. The rest needs an optional that
        // holds true: both an empty optional and false leave the page as it is.
        SaleReturnFormSheet::open(page, saleId_, [p, finished](std::optional<bool> saved) {
            if (finished) finished();
            // New refunded amounts and status: the sale again, and the opener reloads.
            if (p && saved && *saved) {
                CorvantaSnackBar::show(p, Tr3("SaleDetailScreen", "Retour enregistré").text());
                p->markChanged();
                p->reload();
            }
        });
    }
    // With no page there is no list to open, so finished is called directly and the caller is not
    // left waiting.
    void openReturnsList(std::function<void()> finished = {}) {
        if (page) SaleReturnsScreen::open(page, finished);
        else if (finished) finished();
    }
    void resume() {
        if (!page) return;
        if (!canResume()) {
            CorvantaSnackBar::show(page, Tr3("SaleDetailScreen", "Reprise POS indisponible").text());
            return;
        }
        // The detail goes first; then the till opens with the sale.
        QPointer<QWidget> window(page->window());
        // The callback and the id are copied into locals because this object is a child of the
        // page: closing the page may delete both. After finish() the code uses these locals and no
        // member.
        const auto handler = onOpenPos_;
        const qint64 id = saleId_;
        page->finish(std::nullopt);
        // The opener's callback wins over the registered route. canResume() was true above, so
        // when there is no callback the route is registered.
        if (handler) handler(id);
        else ScreenRegistry::open(window, Routes::resumeHeldSale, id);
    }
    // Opens a phone or mail link for the value. A blank value does nothing, and the failure
    // message appears just while the page is still visible, so it does not turn up over another
    // screen.
    void contact(const QString& scheme, const QString& value, const Tr3& failure) {
        const QString v = value.trimmed();
        if (v.isEmpty()) return;
        const QUrl url = SaleDetailScreen::contactUrl(scheme, v);
        const bool ok = saleUrlOpener() ? saleUrlOpener()(url) : QDesktopServices::openUrl(url);
        if (!ok && page && page->isVisible()) CorvantaSnackBar::show(page, failure.text());
    }
    // The label is there for the message and does not reach the clipboard: label "UUID" shows
    // "UUID copié".
    void copy(QWidget* from, const Tr3& label, const QString& value) {
        QGuiApplication::clipboard()->setText(value);
        CorvantaSnackBar::show(from, label.text() + Tr3("SaleDetailScreen", " copié").text());
    }

    // Runs while `receiver` lives, each time a print starts or ends.
    void onPrintingChanged(QObject* receiver, std::function<void(bool)> f) { listeners_.append({receiver, std::move(f)}); }

private:
    // Single place where the print flag changes, so that the listeners hear of each start and end.
    // The flag is written first, so a listener that calls isPrinting() reads the new value.
    void setPrinting(bool p) {
        printing_ = p;
        // Entries stay in the list after their receiver is destroyed. Their guarded pointer is
        // then null, and the test skips a callback that would otherwise use a deleted button.
        for (const auto& [receiver, f] : std::as_const(listeners_))
            if (receiver) f(p);
    }
    QList<std::pair<QPointer<QObject>, std::function<void(bool)>>> listeners_;
    qint64 saleId_;
    // May be empty, in which case resume() goes through the registered route.
    std::function<void(qint64)> onOpenPos_;
    bool printing_ = false;
    bool sharing_ = false;
    bool opening_ = false;
};

// The key ends up in the object name: "return" gives saleAction_return. The colour is passed on
// for both looks, filled and outlined.
CorvantaButton* saleActionButton(const QString& key, const QString& text, char32_t icon, QRgb color, bool filled) {
    auto* b = new CorvantaButton(text, filled ? CorvantaButton::Look::filled : CorvantaButton::Look::outlined, QColor::fromRgba(color));
    b->setObjectName(QStringLiteral("saleAction_") + key);
    b->setMetrics(46, CorvantaShape::pill, CorvantaFontSize::body, QFont::Bold);
    b->setLeadingIcon(icon, 18);
    return b;
}

// A print button that follows the shared print guard: disabled with a spinner while a print runs.
void saleBindPrint(CorvantaButton* b, SaleDetailActions* actions) {
    // The state is read once here because a button built while a print is running has missed the
    // start notice. The listener below takes care of later changes.
    b->setBusy(actions->isPrinting());
    b->setEnabled(!actions->isPrinting());
    // The button is given as the receiver, so the raw pointer captured by the callback is used
    // only while the button lives.
    actions->onPrintingChanged(b, [b](bool printing) {
        b->setBusy(printing);
        b->setEnabled(!printing);
    });
    QObject::connect(b, &QPushButton::clicked, actions, [b, actions] { actions->print(b); });
}

// Common frame of the cards: icon and title on one line, content underneath. Installing the layout
// makes the content a child of the card, which then deletes it along with itself.
QWidget* saleCard(const QString& name, char32_t icon, const QString& title, QWidget* content) {
    auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 16).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
    card->setObjectName(name);
    auto* t = new CorvantaText(title, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
    card->setLayout(columnLayout({rowLayout({corvantaIcon(icon, 18, QColor::fromRgba(kSaleIndigo)), layoutSpace(8), layoutItem(t, 1)}),
                                  layoutSpace(10), content},
                                 0, {16, 14, 16, 14}));
    return card;
}

QWidget* saleInfoRow(const QString& label, const QString& value, bool strong = false, QWidget* trailing = nullptr) {
    auto* l = new CorvantaText(label, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
    // The fixed label width makes the values start at the same x position from one row to the
    // next.
    l->setFixedWidth(100);
    auto* v = new CorvantaText(value, CorvantaType::font(strong ? TypeStyle::title3 : TypeStyle::bodyStrong),
                               CorvantaRole::color(CorvantaRole::textPrimary));
    v->setObjectName(QStringLiteral("saleInfoValue"));
    auto* row = layoutHost(rowLayout({l, layoutSpace(8), layoutItem(v, 1)}, 0, {0, 4, 0, 4}));
    // Added last, after the value that takes the stretch, so the widget sits at the right end of
    // the row. The cast relies on layoutHost keeping the horizontal layout built by rowLayout.
    if (trailing) static_cast<QHBoxLayout*>(row->layout())->addWidget(trailing);
    return row;
}

QWidget* saleAmountChip(const QString& name, const QString& label, double amount, const QString& symbol, QRgb color) {
    // The same colour serves twice: at 8 % opacity as the background and at full strength for the
    // label.
    auto* chip = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(color, 0.08), 12));
    chip->setObjectName(name);
    auto* l = new CorvantaText(label, CorvantaType::font(TypeStyle::caption), QColor::fromRgba(color));
    auto* v = new CorvantaText(Money::text(amount, Money::Style::report, symbol), CorvantaType::font(TypeStyle::bodyStrong),
                               CorvantaRole::color(CorvantaRole::textPrimary));
    v->setObjectName(QStringLiteral("saleAmountValue"));
    chip->setLayout(columnLayout({l, layoutSpace(2), v}, 0, {12, 10, 12, 10}));
    return chip;
}

// The receipt beside the detail from 960 px: fetched once when the panel
// appears, shown as soon as it arrives or when the tile is tapped.
class SaleReceiptSidePanel : public QWidget {
public:
    SaleReceiptSidePanel(qint64 saleId, const QString& shownNumber, SaleDetailActions* actions)
        : saleId_(saleId), actions_(actions) {
        setObjectName(QStringLiteral("saleReceiptPanel"));
        // Decided once, before any receipt has arrived, from the call without HTML. The panel's
        // colours follow this value and are not changed later; reveal() asks again with the real
        // receipt for the preview's width.
        a4_ = receiptPreviewIsA4Format();
        backdrop_ = new CorvantaBox(CorvantaDecoration::filled(QColor::fromRgba(a4_ ? CorvantaPalette::slate200 : CorvantaPalette::slate800), 0));
        const QColor ink = a4_ ? CorvantaRole::color(CorvantaRole::textPrimary) : CorvantaPalette::color(CorvantaPalette::white);
        auto* title = new CorvantaText(Tr3("SaleDetailScreen", "Reçu vente").text(), CorvantaType::font(TypeStyle::title3), ink);
        auto* number = new CorvantaText(shownNumber, CorvantaType::font(TypeStyle::body), ink);
        number->setObjectName(QStringLiteral("saleReceiptNumber"));
        format_ = new ThermalReceiptFormatLabel();
        format_->setObjectName(QStringLiteral("saleReceiptFormat"));
        area_ = new QVBoxLayout;
        area_->setContentsMargins(0, 0, 0, 0);
        // The alpha values are out of 255: 217 is about 85 % white on the light A4 backdrop, 15
        // about 6 % on the dark one.
        placeholder_ = new CorvantaTapBox(CorvantaDecoration::filled(a4_ ? CorvantaPalette::withAlpha(CorvantaPalette::white, 217) : CorvantaPalette::withAlpha(CorvantaPalette::white, 15), 14));
        placeholder_->setObjectName(QStringLiteral("saleReceiptPlaceholder"));
        auto* wait = new CorvantaText(Tr3("SaleDetailScreen", "Chargement du ticket…").text(),
                                      CorvantaType::font(TypeStyle::body), ink);
        wait->setAlignment(Qt::AlignHCenter);
        placeholder_->setLayout(columnLayout({layoutStretch(), layoutItem(corvantaIcon(LucideIcons::receiptText, 36, ink), 0, Qt::AlignHCenter),
                                              layoutSpace(8), wait, layoutStretch()},
                                             0, {16, 16, 16, 16}));
        // A tap does not wait for the download: reveal() then builds the preview without initial
        // HTML, with just the sale id.
        connect(placeholder_, &CorvantaTapBox::clicked, this, [this] { reveal(); });
        area_->addWidget(placeholder_, 1);

        auto* print = saleActionButton(QStringLiteral("sidePrint"), Tr3("SaleDetailScreen", "Imprimer le ticket").text(),
                                       LucideIcons::printer, kSaleGreen, true);
        // Replaces the name saleActionButton has just set, so saleAction_sidePrint does not
        // remain. The share and view buttons below do the same.
        print->setObjectName(QStringLiteral("saleSide_print"));
        saleBindPrint(print, actions_);
        // On the light A4 backdrop the button is outlined in indigo; on the dark one it is filled
        // with slate, which sets it off from the background.
        auto* share = saleActionButton(QStringLiteral("sideShare"), Tr3("SaleDetailScreen", "Partager le ticket (PDF)").text(),
                                       LucideIcons::share2, a4_ ? kSaleIndigo : CorvantaPalette::slate700, !a4_);
        share->setObjectName(QStringLiteral("saleSide_share"));
        connect(share, &QPushButton::clicked, actions_, [this, share] { actions_->share(share); });
        auto* view = saleActionButton(QStringLiteral("sideReceipt"), Tr3("SaleDetailScreen", "Voir le reçu dans l'app").text(),
                                      LucideIcons::receipt, a4_ ? kSaleIndigo : CorvantaPalette::slate700, !a4_);
        view->setObjectName(QStringLiteral("saleSide_receipt"));
        connect(view, &QPushButton::clicked, actions_, [this] { actions_->openReceiptInApp(this); });

        backdrop_->setLayout(columnLayout({title, layoutSpace(2), number, layoutSpace(6), format_, layoutSpace(12), layoutItem(layoutHost(area_), 1),
                                           layoutSpace(12), print, layoutSpace(8), share, layoutSpace(8), view},
                                          0, {18, 18, 18, 18}));
        setLayout(columnLayout({layoutItem(backdrop_, 1)}));
        // Stays last: the reply writes to format_, area_ and placeholder_, so these must exist
        // before the request is made.
        prefetch();
    }
    bool previewShown() const { return preview_ != nullptr; }

private:
    // Asks for the receipt once. A valid reply updates the format label and shows the preview; an
    // invalid one leaves the tile in place, where it can still be tapped.
    void prefetch() {
        QPointer<SaleReceiptSidePanel> self(this);
        ReceiptDocumentsApi::fetchReceiptHtml(saleId_, this, [self](std::optional<QString> html) {
            if (!self || !isValidReceiptHtml(html)) return; // the tile stays; nothing is reported
            // html is dereferenced here, which relies on the check above refusing an empty
            // optional.
            self->html_ = html->trimmed();
            self->format_->setHtml(self->html_);
            // Does nothing if a tap has already opened the preview. The format label has been
            // updated by then in either case.
            self->reveal();
        });
    }
    // Reached from the tile and from the download, in either order. The first call builds the
    // preview and later ones return at once, so there is never a second one in the panel.
    void reveal() {
        if (preview_) return;
        ThermalReceiptPreview::Options o;
        o.saleId = saleId_;
        o.initialHtml = html_;
        o.compact = false;
        // The 36 is the backdrop's margin of 18 on each side. A panel 780 wide gives 744; the
        // result is kept between 320 and 960. Other formats keep the default width of the options.
        if (receiptPreviewIsA4Format(html_)) o.maxWidth = qBound(320, width() - 36, 960);
        preview_ = new ThermalReceiptPreview(o);
        // The tile is hidden and not deleted, and the preview takes over its stretch of 1, filling
        // the space the tile has left.
        placeholder_->hide();
        area_->addWidget(preview_, 1);
    }
    qint64 saleId_;
    // Not owned: the page is the parent of the actions object.
    SaleDetailActions* actions_;
    bool a4_ = false;
    // Empty until a valid receipt has arrived. reveal() passes it on as it is, so the preview may
    // start without HTML.
    std::optional<QString> html_;
    CorvantaBox* backdrop_;
    ThermalReceiptFormatLabel* format_;
    QVBoxLayout* area_;
    CorvantaTapBox* placeholder_;
    // Null until reveal() has run, which also makes it the mark that the preview is shown.
    ThermalReceiptPreview* preview_ = nullptr;
};

using SalePage = DetailPage<SalesDetailResult>;

// Adds the cards to the page from top to bottom, in the order of the blocks below. Values come
// from the loaded result, and the buttons only call the shared actions object, so building again
// after a reload needs no state from the previous body.
void saleBuildBody(DetailBody& body, const SalesDetailResult& d, SaleDetailActions* actions) {
    const AppLocalizations& l = AppLocalizations::current();
    const QJsonObject& sale = d.sale;
    const QString symbol = d.currencySymbol;
    // Captures by reference and is therefore used only during this build. It must not be copied
    // into a click handler, which would run after symbol has gone.
    const auto money = [&](double v) { return Money::text(v, Money::Style::report, symbol); };
    const QString status = saleText(sale, "status");
    const QString number = saleText(sale, "sale_number");

    auto* hero = body.hero(saleDash(number),
                           {{LucideIcons::circleCheck, SalesLabels::statusLabel(l, status), kSaleIndigo},
                            {LucideIcons::wallet, SalesLabels::paymentStatusLabel(l, saleText(sale, "payment_status")), kSaleSky}},
                           Tr3("SaleDetailScreen", "Détail vente").text());
    hero->setObjectName(QStringLiteral("saleDetailHero"));

    // Amounts.
    const SaleDetailScreen::Amounts a = SaleDetailScreen::amountsOf(sale);
    {
        auto* col = new QVBoxLayout;
        auto* total = new CorvantaText(money(a.total), CorvantaType::font(TypeStyle::title1), CorvantaRole::color(CorvantaRole::textPrimary));
        total->setObjectName(QStringLiteral("saleDetailTotal"));
        col->addWidget(total);
        if (a.showsReturns()) {
            auto* line = new CorvantaText(SaleDetailScreen::returnsLine(a, symbol), CorvantaType::font(TypeStyle::bodyStrong),
                                          QColor::fromRgba(kSaleAmber));
            line->setObjectName(QStringLiteral("saleDetailReturnsLine"));
            col->addWidget(line);
        }
        // Paid and change are shown for each sale, while the amount due joins them only when
        // showsDue() says so.
        QList<QWidget*> chips{saleAmountChip(QStringLiteral("saleDetailPaid"), Tr3("SaleDetailScreen", "Payé").text(), a.paid, symbol, kSaleGreen),
                              saleAmountChip(QStringLiteral("saleDetailChange"), Tr3("SaleDetailScreen", "Rendu").text(), a.change, symbol, kSaleSky)};
        if (a.showsDue())
            chips << saleAmountChip(QStringLiteral("saleDetailDue"), Tr3("SaleDetailScreen", "Reste dû").text(), a.remaining,
                                    symbol, kSaleRed);
        col->addSpacing(CorvantaSpace::smPlus);
        col->addWidget(new AdaptiveWrapGrid(chips, 140, 8, 8));
        body.add(saleCard(QStringLiteral("saleDetailAmounts"), LucideIcons::banknote,
                          Tr3("SaleDetailScreen", "Montant total").text(), layoutHost(col)));
    }

    // Actions.
    {
        auto* col = new QVBoxLayout;
        col->setSpacing(CorvantaSpace::sm);
        auto* receipt = saleActionButton(QStringLiteral("receipt"), Tr3("SaleDetailScreen", "Voir le reçu dans l'app").text(),
                                         LucideIcons::receipt, kSaleIndigo, true);
        QObject::connect(receipt, &QPushButton::clicked, actions, [actions, receipt] { actions->openReceiptInApp(receipt); });
        auto* print = saleActionButton(QStringLiteral("print"), Tr3("SaleDetailScreen", "Imprimer le ticket").text(),
                                       LucideIcons::printer, kSaleGreen, true);
        // Goes through the same binding as the panel's print button, so starting a print from one
        // also disables the other until it ends.
        saleBindPrint(print, actions);
        auto* share = saleActionButton(QStringLiteral("share"), Tr3("SaleDetailScreen", "Partager le ticket (PDF)").text(),
                                       LucideIcons::share2, kSaleIndigo, false);
        QObject::connect(share, &QPushButton::clicked, actions, [actions, share] { actions->share(share); });
        auto* browser = saleActionButton(QStringLiteral("browser"), Tr3("SaleDetailScreen", "Ouvrir dans le navigateur").text(),
                                         LucideIcons::externalLink, kSaleIndigo, false);
        QObject::connect(browser, &QPushButton::clicked, actions, [actions] { actions->openInBrowser(); });
        for (QWidget* w : {static_cast<QWidget*>(receipt), static_cast<QWidget*>(print), static_cast<QWidget*>(share),
                           static_cast<QWidget*>(browser)})
            col->addWidget(w);
        // Same test as the header's return button, so the two are offered under the same
        // conditions.
        if (SaleDetailScreen::isReturnable(sale)) {
            auto* ret = saleActionButton(QStringLiteral("return"), Tr3("SaleDetailScreen", "Enregistrer un retour").text(),
                                         LucideIcons::undo2, kSaleRed, false);
            QObject::connect(ret, &QPushButton::clicked, actions, [actions] { actions->openReturn(); });
            col->addWidget(ret);
        }
        // Needs both a pending sale and somewhere to send it; without a callback or a resume route
        // the button is left out.
        if (status == u"pending" && actions->canResume()) {
            auto* resume = saleActionButton(QStringLiteral("resume"), Tr3("SaleDetailScreen", "Reprendre au POS").text(),
                                            LucideIcons::shoppingCart, kSaleAmber, false);
            QObject::connect(resume, &QPushButton::clicked, actions, [actions] { actions->resume(); });
            col->addWidget(resume);
        }
        // The receipt is optional in the result. No receipt and no print date both give an empty
        // string, and the line is then omitted.
        const QString printed = d.receipt ? saleText(*d.receipt, "printed_at") : QString();
        if (!printed.isEmpty()) {
            auto* last = new CorvantaText(Tr3("SaleDetailScreen", "Dernière impression : ").text() +
                                              SalesFormat::dateTime(printed),
                                          CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
            last->setObjectName(QStringLiteral("saleDetailLastPrinted"));
            last->setAlignment(Qt::AlignHCenter);
            col->addWidget(last);
        }
        body.add(saleCard(QStringLiteral("saleDetailActions"), LucideIcons::zap, Tr3("SaleDetailScreen", "Actions").text(), layoutHost(col)));
    }

    // Customer.
    {
        auto* col = new QVBoxLayout;
        // Trimmed here so that a field holding just spaces counts as missing: the name falls back
        // to the "no customer" text, and phone or email get neither line nor button.
        const QString name = saleText(sale, "customer_name").trimmed();
        const QString phone = saleText(sale, "customer_phone").trimmed();
        const QString email = saleText(sale, "customer_email").trimmed();
        auto* n = new CorvantaText(name.isEmpty() ? Tr3("SaleDetailScreen", "Aucun client").text() : name,
                                   CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
        n->setObjectName(QStringLiteral("saleDetailCustomerName"));
        col->addWidget(n);
        if (!phone.isEmpty() || !email.isEmpty()) {
            auto* buttons = new QHBoxLayout;
            // Phone and email are added as text lines first; the row of buttons follows underneath
            // once it has been filled.
            for (const QString& t : {phone, email})
                if (!t.isEmpty())
                    col->addWidget(new CorvantaText(t, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted)));
            if (!phone.isEmpty()) {
                auto* call = new CorvantaButton(Tr3("SaleDetailScreen", "Appeler").text(), CorvantaButton::Look::ghost, QColor::fromRgba(kSaleIndigo));
                call->setObjectName(QStringLiteral("saleDetailCall"));
                call->setLeadingIcon(LucideIcons::phone, 16);
                // The handler takes its own copy of the number because it runs long after this
                // function has returned. The untrimmed field is fine here, since contact() trims
                // it.
                QObject::connect(call, &QPushButton::clicked, actions, [actions, phone = saleText(sale, "customer_phone")] {
                    actions->contact(QStringLiteral("tel"), phone,
                                     Tr3("SaleDetailScreen", "Impossible d'appeler ce numéro"));
                });
                buttons->addWidget(call);
            }
            if (!email.isEmpty()) {
                auto* mail = new CorvantaButton(Tr3("SaleDetailScreen", "Email").text(), CorvantaButton::Look::ghost, QColor::fromRgba(kSaleIndigo));
                mail->setObjectName(QStringLiteral("saleDetailEmail"));
                mail->setLeadingIcon(LucideIcons::mail, 16);
                QObject::connect(mail, &QPushButton::clicked, actions, [actions, email = saleText(sale, "customer_email")] {
                    actions->contact(QStringLiteral("mailto"), email,
                                     Tr3("SaleDetailScreen", "Impossible d'ouvrir l'email"));
                });
                buttons->addWidget(mail);
            }
            // Takes up the remaining width, which keeps one or two buttons at the left at their
            // natural size.
            buttons->addStretch();
            col->addLayout(buttons);
        }
        body.add(saleCard(QStringLiteral("saleDetailCustomer"), LucideIcons::user, Tr3("SaleDetailScreen", "Client").text(), layoutHost(col)));
    }

    // Seller and shop.
    {
        // Makes a card with a single value, used for the seller and the shop, with a dash when the
        // value is missing.
        const auto single = [](const QString& name, char32_t icon, const Tr3& title, const QString& value) {
            auto* v = new CorvantaText(saleDash(value), CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
            return saleCard(name, icon, title.text(), v);
        };
        body.add(new AdaptiveRowColumn({single(QStringLiteral("saleDetailSeller"), LucideIcons::userCheck, Tr3("SaleDetailScreen", "Vendeur"),
                                               saleText(sale, "employee_name")),
                                        single(QStringLiteral("saleDetailShop"), LucideIcons::store, Tr3("SaleDetailScreen", "Boutique"),
                                               saleText(sale, "shop_name"))},
                                       640, 10));
    }

    // Information.
    {
        auto* col = new QVBoxLayout;
        col->addWidget(saleInfoRow(Tr3("SaleDetailScreen", "Date").text(), SalesFormat::dateTime(saleText(sale, "sold_at"))));
        col->addWidget(saleInfoRow(Tr3("SaleDetailScreen", "Source").text(), saleDash(saleText(sale, "source"))));
        const QString uuid = saleText(sale, "uuid");
        auto* copy = new QToolButton;
        copy->setObjectName(QStringLiteral("saleDetailCopyUuid"));
        copy->setFont(corvantaIconFont(16));
        copy->setText(lucideGlyph(LucideIcons::copy));
        copy->setAutoRaise(true);
        copy->setToolTip(Tr3("SaleDetailScreen", "UUID").text());
        // Captures the raw uuid and not the text shown in the row, where saleDash may have put a
        // dash in its place.
        QObject::connect(copy, &QToolButton::clicked, actions, [actions, copy, uuid] { actions->copy(copy, Tr3("SaleDetailScreen", "UUID"), uuid); });
        col->addWidget(saleInfoRow(Tr3("SaleDetailScreen", "UUID").text(), saleDash(uuid), false, copy));
        const QString discountType = saleText(sale, "discount_type");
        // An absent type and the literal "none" both mean no discount row.
        if (!discountType.isEmpty() && discountType != u"none") {
            const QJsonValue dv = sale.value(u"discount_value");
            // The value may arrive as a number or as text. A number is formatted directly, so 12.5
            // gives "12.5"; anything else goes through ApiRead::text and is left empty if
            // unreadable.
            const QString value = dv.isDouble() ? QString::number(dv.toDouble()) : ApiRead::text(dv).value_or(QString());
            // The type is shown as received, without a translated label: type "percent" with value
            // 10 reads "percent · 10".
            col->addWidget(saleInfoRow(Tr3("SaleDetailScreen", "Remise").text(), discountType + QStringLiteral(" · ") + value));
        }
        body.add(saleCard(QStringLiteral("saleDetailInfo"), LucideIcons::info, Tr3("SaleDetailScreen", "Informations").text(), layoutHost(col)));
    }

    // Lines.
    body.heading(LucideIcons::package, Tr3("SaleDetailScreen", "Articles (").text() + QString::number(d.items.size()) + u')');
    for (const QJsonObject& item : d.items) {
        auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
        card->setObjectName(QStringLiteral("saleDetailItem"));
        const QString name = saleText(item, "product_name");
        auto* col = new QVBoxLayout;
        col->addWidget(new CorvantaText(name.isEmpty() ? Tr3("SaleDetailScreen", "Article").text() : name, CorvantaType::font(TypeStyle::bodyStrong),
                                        CorvantaRole::color(CorvantaRole::textPrimary)));
        // The SKU part is present on each line, with a dash if missing, while the barcode is added
        // only when there is one: "SKU A12" or "SKU A12 · 3760".
        QString codes = QStringLiteral("SKU ") + saleDash(saleText(item, "sku"));
        if (!saleText(item, "barcode").isEmpty()) codes += QStringLiteral(" · ") + saleText(item, "barcode");
        col->addWidget(new CorvantaText(codes, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted)));
        // Quantity and unit price are shown side by side and not multiplied here; the line total
        // below is read from its own field. A quantity of 2.5 starts the text with "2.50 ×".
        auto* qty = new CorvantaText(saleQuantity(saleNumber(item, "quantity")) + QStringLiteral(" × ") + money(saleNumber(item, "unit_price")),
                                     CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textBody));
        qty->setObjectName(QStringLiteral("saleDetailItemQuantity"));
        auto* total = new CorvantaText(money(saleNumber(item, "total")), CorvantaType::font(TypeStyle::bodyStrong), QColor::fromRgba(kSaleIndigo));
        col->addLayout(rowLayout({layoutItem(qty, 1), total}));
        // A zero discount adds no line, so undiscounted items stay shorter.
        if (saleNumber(item, "discount_amount") > 0)
            col->addWidget(new CorvantaText(Tr3("SaleDetailScreen", "Remise ligne : ").text() + money(saleNumber(item, "discount_amount")),
                                            CorvantaType::font(TypeStyle::caption), QColor::fromRgba(kSaleAmber)));
        col->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
        col->setSpacing(CorvantaSpace::xs);
        card->setLayout(col);
        body.add(card);
    }

    // Financial summary.
    {
        auto* col = new QVBoxLayout;
        // Subtotal, discount and tax are displayed as received, with no sum made here to compare
        // them with the total.
        col->addWidget(saleInfoRow(Tr3("SaleDetailScreen", "Sous-total").text(), money(saleNumber(sale, "subtotal"))));
        col->addWidget(saleInfoRow(Tr3("SaleDetailScreen", "Remise totale").text(), money(saleNumber(sale, "discount_total"))));
        col->addWidget(saleInfoRow(Tr3("SaleDetailScreen", "Taxes").text(), money(saleNumber(sale, "tax_total"))));
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: %1;").arg(CorvantaRole::css(CorvantaRole::borderSubtle)));
        col->addWidget(line);
        // Uses the amount already read for the top card, so both places show the same total.
        col->addWidget(saleInfoRow(Tr3("SaleDetailScreen", "Total").text(), money(a.total), true));
        body.add(saleCard(QStringLiteral("saleDetailSummary"), LucideIcons::calculator,
                          Tr3("SaleDetailScreen", "Résumé financier").text(), layoutHost(col)));
    }

    // Payments.
    {
        auto* col = new QVBoxLayout;
        // The card stays on the page without payments and says so; the loop below then adds
        // nothing and the title counts 0.
        if (d.payments.isEmpty()) {
            col->addWidget(new CorvantaText(Tr3("SaleDetailScreen", "Aucun paiement enregistré.").text(),
                                            CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted)));
        }
        for (const QJsonObject& p : d.payments) {
            auto* texts = new QVBoxLayout;
            texts->addWidget(new CorvantaText(SalesLabels::paymentMethodLabel(l, saleText(p, "payment_method")), CorvantaType::font(TypeStyle::bodyStrong),
                                              CorvantaRole::color(CorvantaRole::textPrimary)));
            texts->addWidget(new CorvantaText(SalesFormat::dateTime(saleText(p, "paid_at")), CorvantaType::font(TypeStyle::caption),
                                              CorvantaRole::color(CorvantaRole::textMuted)));
            // The reference is optional; without one the entry keeps its two lines, method and
            // date.
            const QString ref = saleText(p, "reference");
            if (!ref.isEmpty())
                texts->addWidget(new CorvantaText(Tr3("SaleDetailScreen", "Réf : ").text() + ref, CorvantaType::font(TypeStyle::caption),
                                                  CorvantaRole::color(CorvantaRole::textMuted)));
            auto* amount = new CorvantaText(money(saleNumber(p, "amount")), CorvantaType::font(TypeStyle::bodyStrong),
                                            CorvantaRole::color(CorvantaRole::textPrimary));
            auto* row = layoutHost(rowLayout({corvantaIcon(LucideIcons::creditCard, 18, QColor::fromRgba(kSaleIndigo)), layoutSpace(10),
                                              layoutItem(layoutHost(texts), 1), amount},
                                             0, {0, 6, 0, 6}));
            row->setObjectName(QStringLiteral("saleDetailPayment"));
            col->addWidget(row);
        }
        body.add(saleCard(QStringLiteral("saleDetailPayments"), LucideIcons::wallet,
                          Tr3("SaleDetailScreen", "Paiements (").text() + QString::number(d.payments.size()) + u')', layoutHost(col)));
    }
}

} // namespace

// Reads the sale's amounts and fills in net and remaining when they are absent. Order matters:
// remaining is worked out from net, which in turn needs total and refunded.
SaleDetailScreen::Amounts SaleDetailScreen::amountsOf(const QJsonObject& sale) {
    Amounts a;
    a.total = saleNumber(sale, "total");
    a.paid = saleNumber(sale, "amount_paid");
    a.change = saleNumber(sale, "change_amount");
    a.refunded = saleNumber(sale, "refunded_total");
    const QJsonValue net = sale.value(u"net_total"), remaining = sale.value(u"remaining_due");
    // Tests for a missing or null field and not for zero, so a net of 0 that was sent is kept.
    // Otherwise it is derived: total 100 with 30 refunded gives 70.
    a.net = net.isUndefined() || net.isNull() ? a.total - a.refunded : ProductsParse::decimal(net);
    // Derived from the net after returns. With net 70 and 50 paid, 20 remains; with 100 paid the
    // difference is -30 and becomes 0. A value that was sent is taken as it is, without this lower
    // limit.
    a.remaining = remaining.isUndefined() || remaining.isNull() ? qMax(0.0, a.net - a.paid) : ProductsParse::decimal(remaining);
    return a;
}

// The minus sign belongs to the text, so the refunded amount is passed without changing its sign.
QString SaleDetailScreen::returnsLine(const Amounts& a, const QString& symbol) {
    return Tr3("SaleDetailScreen", "Retours : −").text() + Money::text(a.refunded, Money::Style::report, symbol) +
           Tr3("SaleDetailScreen", " · Net : ").text() + Money::text(a.net, Money::Style::report, symbol);
}

// Needs a completed or partly refunded sale as well as the sales.cancel permission. Other
// statuses, pending among them, offer no return.
bool SaleDetailScreen::isReturnable(const QJsonObject& sale) {
    const QString status = saleText(sale, "status");
    return (status == u"completed" || status == u"partially_refunded") && ApiService::instance().hasPermission(QStringLiteral("sales.cancel"));
}

// A share of the page width kept within limits. For A4, 960 gives 528, raised to 680; 1400 gives
// 770; 2000 gives 1100, cut to 980. For a ticket, 960 gives 345 and 1400 gives 504, cut to 440.
int SaleDetailScreen::sidePanelWidth(int pageWidth, bool a4) {
    return a4 ? qBound(680, int(pageWidth * 0.55), 980) : qBound(320, int(pageWidth * 0.36), 440);
}

// Builds the link from scheme and trimmed value: "tel" with "+33 6 12" gives tel:+33%206%2012. The
// plus and the at sign are kept because phone numbers and mail addresses need them as they are.
QUrl SaleDetailScreen::contactUrl(const QString& scheme, const QString& value) {
    // Everything but the characters a number or an address needs is encoded,
    // "?", "&" and "#" included, so nothing becomes a query or a fragment.
    return QUrl(scheme + u':' + QString::fromLatin1(QUrl::toPercentEncoding(value.trimmed(), "@+")), QUrl::StrictMode);
}

// The replacement lasts for the whole process, so passing an empty opener is the way back to the
// desktop's own.
void SaleDetailScreen::setUrlOpenerForTesting(UrlOpener opener) { saleUrlOpener() = std::move(opener); }

// Prepares the setup first and creates the page last, since the page takes the setup by move. The
// sale id and the actions object are captured in its callbacks.
QWidget* SaleDetailScreen::create(qint64 saleId, std::function<void(qint64)> onOpenPos) {
    SalePage::Setup s;
    s.name = QStringLiteral("saleDetail");
    s.fallbackTitle = Tr3("SaleDetailScreen", "Détail vente");
    s.loadError = Tr3("SaleDetailScreen", "Vente introuvable");
    s.maxWidth = 880;
    s.sideFrom = 960;
    // The format is asked for at each call and not stored, so settings that arrive later count the
    // next time the width is worked out.
    s.sideWidth = [](int w) { return sidePanelWidth(w, receiptPreviewIsA4Format()); };
    // Created without a parent because the callbacks below need the pointer before there is a
    // page. It is given to the page further down, and from then on is deleted with it.
    auto* actions = new SaleDetailActions(saleId, std::move(onOpenPos), nullptr);
    s.load = [saleId, actions](QObject* rx, std::function<void(std::optional<SalesDetailResult>)> done) {
        // The reply can come after the page and its actions have gone, so the number is written
        // through a guarded pointer.
        QPointer<SaleDetailActions> a(actions);
        SalesApi::fetchSaleDetail(saleId, rx, [a, done](std::optional<SalesDetailResult> r) {
            if (a && r) {
                const QString n = saleText(r->sale, "sale_number");
                // An empty number is stored as none, so printing and sharing can tell it apart
                // from a real one. It is set before done() so that what is built from this result
                // already finds it. A failed load leaves the earlier number in place.
                a->number = n.isEmpty() ? std::nullopt : std::optional<QString>(n);
            }
            // Moves the result away, so this has to come after the number has been read from it.
            done(std::move(r));
        });
    };
    s.title = [](const SalesDetailResult& d) { return saleDash(saleText(d.sale, "sale_number")); };
    // The raw pointer is enough here: the page holds this callback and also owns the actions
    // object.
    s.build = [actions](DetailBody& body, const SalesDetailResult& d, SalePage*) { saleBuildBody(body, d, actions); };
    s.side = [saleId, actions](const SalesDetailResult& d, SalePage*) -> QWidget* {
        return new SaleReceiptSidePanel(saleId, saleDash(saleText(d.sale, "sale_number")), actions);
    };
    // Each header action receives a finished callback. Those that open something pass it on, to be
    // called when that ends; copy and refresh call it themselves straight away. The return entry
    // also carries a test on the loaded sale.
    s.actions = {
        {QStringLiteral("return"), LucideIcons::undo2, Tone::danger, Tr3("SaleDetailScreen", "Retour"),
         [actions](SalePage*, const SalesDetailResult&, std::function<void()> finished) { actions->openReturn(std::move(finished)); },
         [](const SalesDetailResult& d) { return isReturnable(d.sale); }},
        {QStringLiteral("returns"), LucideIcons::history, Tone::neutral, Tr3("SaleDetailScreen", "Historique retours"),
         [actions](SalePage*, const SalesDetailResult&, std::function<void()> finished) { actions->openReturnsList(std::move(finished)); },
         {}},
        {QStringLiteral("copy"), LucideIcons::copy, Tone::neutral, Tr3("SaleDetailScreen", "N° vente"),
         [actions](SalePage* page, const SalesDetailResult& d, std::function<void()> finished) {
             actions->copy(page, Tr3("SaleDetailScreen", "N° vente"), saleDash(saleText(d.sale, "sale_number")));
             finished();
         },
         {}},
        {QStringLiteral("refresh"), LucideIcons::refreshCw, Tone::neutral, Tr3("SaleDetailScreen", "Actualiser"),
         [](SalePage* page, const SalesDetailResult&, std::function<void()> finished) {
             // finished follows at once, without waiting for the new data to arrive.
             page->reload();
             finished();
         },
         {}},
    };
    auto* page = new SalePage(std::move(s));
    // Makes the page the owner. The pointer back to the page on the next line is a guarded one, so
    // the two do not keep each other alive.
    actions->setParent(page);
    actions->page = page;
    // The receipt settings decide the panel's format: asked for at once, without waiting.
    resolveReceiptSettings(page, [](ReceiptSettings) {});
    return page;
}

// The cast holds because create() returns a SalePage, which is a DetailPageBase. If create() ever
// wrapped the page in another widget, this cast would have to change too.
void SaleDetailScreen::open(QWidget* context, qint64 saleId, std::function<void(qint64)> onOpenPos,
                            std::function<void(std::optional<bool>)> done) {
    DetailPageBase::push(context, static_cast<DetailPageBase*>(create(saleId, std::move(onOpenPos))), std::move(done));
}

// Sales opened through the registry get no till callback, so their resume button depends on the
// resumeHeldSale route being registered.
void registerSaleDetailScreens() {
    ScreenRegistry::route(Routes::saleDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              SaleDetailScreen::open(from, id, {}, std::move(done));
                          }));
}

