/*
 * Shows a recorded sale's figures, offers its receipt for printing, sharing or reading, and hands
 * the till back for the next sale. The constructor lays out figures and buttons, then asks for the
 * receipt's HTML, while the preview is built later, after the first paint or a short timer. That
 * answer and the late preview can come in either order, so both go through receiptHtml_, which
 * feeds whichever arrives second. Asynchronous answers hold the widget they update through a
 * QPointer and do nothing once it is gone. Leaving through "New sale", Escape or full screen goes
 * through closeWith, and the close then runs the caller's onClosed.
 */
#include "app/pages/pos/sheets/pos_sale_success_sheet.h"

#include "app/pages/pos/sheets/pos_sheet_support.h"
#include "services/values/money.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/printing/print_share_actions.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/api/pos_api.h"
#include "services/printing/document_share_service.h"
#include "services/printing/printing_backend.h"
#include "services/printing/receipt_documents_api.h"
#include "services/printing/receipt_format_utils.h"
#include "services/printing/receipt_preview_html.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <QCoreApplication>

namespace {
QColor successSheetColor(QRgb argb) { return CorvantaColors::color(argb); }

// The installed opener lives in a function-local static, made on first use. It is returned by
// reference so that the setter can assign through it. While it is empty it tests false, and
// openFullScreen then falls back to the plain reading view.
PosSaleSuccessSheet::ReceiptViewerOpener& viewerOpener() {
    static PosSaleSuccessSheet::ReceiptViewerOpener opener;
    return opener;
}

// Receipt HTML shown as a document: nothing is fetched from the network, no
// link is followed.
class ReceiptBrowser : public QTextBrowser {
public:
    // Link opening is off both inside the browser and towards the desktop, so a click on a receipt
    // link neither navigates nor starts another program. Focus comes by click only, which keeps
    // the browser out of the Tab order unless its user sets another policy.
    ReceiptBrowser() {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::ClickFocus);
        setStyleSheet(CorvantaStyle::themed(QStringLiteral("QTextBrowser { background: @white; border: none; }")));
    }
    // Answers each request with an invalid value, which replaces QTextBrowser's own lookup of
    // files and resource paths for images and style sheets.
    QVariant loadResource(int, const QUrl&) override { return {}; }
    // The tall preferred height asks the layout for as much of the receipt as fits, while the
    // small minimum below still lets a low window shrink the view, which then scrolls.
    QSize sizeHint() const override { return {320, 900}; }
    QSize minimumSizeHint() const override { return {200, 140}; }
};

// Common look of the sheet's buttons. An icon of 0 means none. The object name is set on each
// button so that it can be found by name.
CorvantaButton* actionButton(const QString& text, CorvantaButton::Look look, QRgb color, char32_t icon, const QString& name,
                             QWidget* parent) {
    auto* b = new CorvantaButton(text, look, successSheetColor(color), parent);
    b->setObjectName(name);
    b->setMetrics(50, CorvantaKitRadii::button, CorvantaFontSize::headline, QFont::ExtraBold);
    if (icon) b->setLeadingIcon(icon, 18);
    // Outside a QDialog a push button is not auto-default by itself. With it set, Enter presses
    // the focused button as Space does, which the focus on "New sale" relies on.
    b->setAutoDefault(true);
    return b;
}

// The plain reading view used when no receipt viewer is installed.
void openReceiptReadingView(QWidget* context, qint64 saleId, const std::optional<QString>& saleNumber) {
    if (!context) return;
    // The page builder may run after this function has returned, so the id and number are captured
    // by value.
    CorvantaPageRoute::push(context, [saleId, saleNumber](CorvantaPageRoute* route) -> QWidget* {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("receiptReadingView"));
        page->setAutoFillBackground(true);
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, successSheetColor(CorvantaColors::pageBackground));
        page->setPalette(pal);
        auto* title = new CorvantaText(QCoreApplication::translate("PosSaleSuccessSheet", "Ticket n° ") + saleNumber.value_or(QString()),
                                       corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold), successSheetColor(CorvantaColors::ink));
        auto* close = corvantaCloseButton();
        close->setObjectName(QStringLiteral("receiptViewClose"));
        // The close button can be clicked when the route has already gone. The guard turns that
        // click into nothing instead of a call on a deleted route.
        QPointer<CorvantaPageRoute> guard(route);
        QObject::connect(close, &QToolButton::clicked, page, [guard] {
            if (guard) guard->closePage();
        });
        auto* browser = new ReceiptBrowser;
        browser->setObjectName(QStringLiteral("receiptViewBrowser"));
        // Overrides the click-only focus set in ReceiptBrowser: here the receipt is the page's
        // main content, so Tab must reach it for scrolling by keyboard.
        browser->setFocusPolicy(Qt::StrongFocus);
        // The waiting text is set before the fetch starts, so an answer overwrites it however soon
        // it comes. After the fetch call it could hide a receipt delivered at once.
        browser->setPlainText(QCoreApplication::translate("PosSaleSuccessSheet", "Chargement du ticket…"));
        auto* card = new CorvantaBox(CorvantaDecoration::filled(successSheetColor(CorvantaColors::surface), CorvantaKitRadii::tile)
                                         .withBorder(successSheetColor(CorvantaColors::line), 1));
        card->setMaximumWidth(860);
        card->setLayout(columnLayout({browser}, 0, {12, 12, 12, 12}));
        page->setLayout(columnLayout({rowLayout({layoutItem(title, 1, Qt::AlignVCenter), close}, 12),
                                      layoutSpace(16), layoutItem(card, 1, Qt::AlignHCenter)},
                                     0, {24, 20, 24, 24}));
        QPointer<QTextBrowser> target(browser);
        // A missing answer and a body that acceptReceiptBody refuses end in the same message. An
        // accepted body gets its QR image step first and is then adapted for rich text, since the
        // browser is given only the result of both.
        PrintingBackend::instance().fetchReceiptHtml(saleId, browser, [target](std::optional<QString> html) {
            if (!target) return;
            const auto valid = html ? ReceiptDocumentsApi::acceptReceiptBody(*html) : std::nullopt;
            if (valid) target->setHtml(receiptHtmlForRichText(receiptHtmlWithQrImage(*valid)));
            else target->setPlainText(QCoreApplication::translate("PosSaleSuccessSheet", "Impossible de charger le reçu."));
        });
        return page;
    });
}
} // namespace

// Fills the struct by position, so the order must follow the field declarations. Total, paid,
// change and remaining due are four doubles in a row: swapping two of them would still compile and
// show wrong amounts. A sale without an id gets 0.
PosSaleSuccessInfo PosSaleSuccessInfo::from(const PosCompletedSale& sale, const QString& symbol) {
    return {sale.id.value_or(0), sale.saleNumber, sale.total, sale.amountPaid, sale.change, sale.remainingDue, symbol,
            sale.paymentStatus};
}

// Replaces the opener for the whole program, not for one sheet. Passing an empty function brings
// back the plain reading view.
void PosSaleSuccessSheet::setReceiptViewerOpener(ReceiptViewerOpener opener) { viewerOpener() = std::move(opener); }

CorvantaModalRoute* PosSaleSuccessSheet::show(QWidget* context, const PosSaleSuccessInfo& info, std::function<void()> onClosed) {
    QPointer<QWidget> opener(context);
    // The sale is recorded: only the sheet's own actions close it. It is built
    // on one turn and shown on the next, so that the till waits a frame at most
    // for each.
    Sheet::Presentation presentation = posSheetPresentation(CorvantaPosSheetMetrics::successMaxWidth, false);
    presentation.showOnNextTurn = true;
    // The builder holds the opener through a QPointer, so a context destroyed before it runs
    // reaches the sheet as null. The sheet's bool result is ignored: onClosed runs whatever value
    // the close carried, and may itself be empty.
    return Sheet::open<bool>(
        context, Sheet::Kind::form, presentation,
        [info, opener](CorvantaModalRoute* route) -> QWidget* { return new PosSaleSuccessSheet(route, opener, info); },
        [onClosed = std::move(onClosed)](std::optional<bool>) {
            if (onClosed) onClosed();
        });
}

namespace {
SheetFrame::Options successFrameOptions() {
    SheetFrame::Options o;
    o.name = QStringLiteral("posSaleSuccessSheet");
    o.header = false; // the sheet opens on its own check mark and title
    return o;
}
} // namespace

// Builds the body first, then the footer, and starts the receipt fetch last. A null route is
// accepted: the sheet then lays itself out without a drag handle and sets no initial focus area.
PosSaleSuccessSheet::PosSaleSuccessSheet(CorvantaModalRoute* route, QWidget* opener, const PosSaleSuccessInfo& info,
                                         QWidget* parent)
    : SheetFrame(successFrameOptions(), route, parent), route_(route), opener_(opener), info_(info) {
    const QString sym = info.currencySymbol;
    // Each part is made inside the widget it shows in (see SheetFrame): none is moved in afterwards.
    auto* figures = new QWidget(bodyParent());
    auto* col = new QVBoxLayout(figures);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // Makes a centred label as a child of figures. The name is optional, and labels without one
    // keep an empty object name.
    const auto text = [figures](const QString& t, const QFont& font, QRgb color, const char* name = nullptr) {
        auto* label = new CorvantaText(t, font, successSheetColor(color), figures);
        if (name) label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignHCenter);
        return label;
    };

    // Only a bottom sheet gets the drag handle. Other presentations, and a sheet without a route,
    // get plain space above the check mark.
    if (route && route->presentation() == CorvantaModalRoute::Presentation::bottomSheet) {
        col->addWidget(corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight, figures), 0,
                       Qt::AlignHCenter);
        col->addSpacing(CorvantaSpace::smPlus);
    } else {
        col->addSpacing(CorvantaSpace::md);
    }
    auto* check = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(CorvantaPosSheetColors::covered, 0.14), 32), figures);
    check->setFixedSize(64, 64);
    auto* checkColumn = new QVBoxLayout(check);
    checkColumn->setContentsMargins(0, 0, 0, 0);
    checkColumn->setSpacing(0);
    checkColumn->addWidget(corvantaIcon(LucideIcons::checkCircle2, 34, successSheetColor(CorvantaPosSheetColors::covered), check), 0,
                           Qt::AlignCenter);
    col->addWidget(check, 0, Qt::AlignHCenter);
    col->addSpacing(CorvantaSpace::smPlus);
    // The title is the sheet's name to a screen reader.
    col->addWidget(text(QCoreApplication::translate("PosSaleSuccessSheet", "Vente enregistrée"),
                        corvantaTitleFont(CorvantaFontSize::heroFigure, QFont::ExtraBold), CorvantaColors::ink, "successTitle"));
    col->addSpacing(CorvantaSpace::xs);
    col->addWidget(text(QCoreApplication::translate("PosSaleSuccessSheet", "Ticket n° ") + info.saleNumber,
                        corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold), CorvantaColors::slate, "successSaleNumber"));
    col->addSpacing(CorvantaSpace::xs);
    col->addWidget(text(Money::text(info.total, Money::Style::grouped, sym), corvantaTitleFont(CorvantaFontSize::bigAmount, QFont::ExtraBold),
                        CorvantaColors::indigo, "successTotal"));

    // A part payment or a sale on credit leaves a debt on the customer's account.
    const bool onCredit = info.paymentStatus == QStringLiteral("unpaid");
    // Both conditions must hold. An absent payment status equals neither text, so no debt box
    // shows then, even with an amount due. The threshold lies just under one cent: a rest of 0.01
    // is shown, while a floating-point remainder such as 0.004 is not.
    if ((info.paymentStatus == QStringLiteral("partial") || onCredit) && info.remainingDue > 0.009) {
        CorvantaDecoration d = CorvantaDecoration::filled(corvantaAlpha(CorvantaPosSheetColors::partial, 0.10), CorvantaKitRadii::tile);
        d.withBorder(corvantaAlpha(CorvantaPosSheetColors::partial, 0.45), 1);
        auto* box = new CorvantaBox(d, figures);
        box->setObjectName(QStringLiteral("successPartialBox"));
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
        boxColumn->setSpacing(0);
        const auto line = [box](const QString& t, const QFont& font, QRgb color) {
            auto* label = new CorvantaText(t, font, successSheetColor(color), box);
            label->setAlignment(Qt::AlignHCenter);
            return label;
        };
        boxColumn->addWidget(line(QCoreApplication::translate("PosSaleSuccessSheet", "Payé : ") + Money::text(info.amountPaid, Money::Style::grouped, sym),
                                  corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), CorvantaColors::ink));
        boxColumn->addSpacing(CorvantaSpace::xs);
        CorvantaText* debt = line(QCoreApplication::translate("PosSaleSuccessSheet", "Reste en dette : ") +
                                      Money::text(info.remainingDue, Money::Style::grouped, sym),
                                  corvantaBodyFont(CorvantaFontSize::body, QFont::ExtraBold), CorvantaPosSheetColors::partialText);
        debt->setObjectName(QStringLiteral("successDebt"));
        boxColumn->addWidget(debt);
        boxColumn->addSpacing(CorvantaSpace::xs);
        boxColumn->addWidget(line(onCredit ? QCoreApplication::translate("PosSaleSuccessSheet", "Vente à crédit enregistrée")
                                           : QCoreApplication::translate("PosSaleSuccessSheet", "Paiement partiel enregistré"),
                                  corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), CorvantaPosSheetColors::partialText));
        col->addSpacing(CorvantaSpace::md);
        col->addWidget(box);
    }
    // The change is tested in cents rather than as a raw double. The net line below it prints the
    // sale's total: for a total of 80 and a change of 20, the two lines read 20 and 80.
    if (Money::cents(info.change) > 0) {
        col->addSpacing(CorvantaSpace::smPlus);
        col->addWidget(text(QCoreApplication::translate("PosSaleSuccessSheet", "Monnaie rendue : ") + Money::text(info.change, Money::Style::grouped, sym),
                            corvantaTitleFont(CorvantaFontSize::title3, QFont::ExtraBold), CorvantaKitColors::emeraldDeep, "successChange"));
        col->addSpacing(CorvantaSpace::xxs);
        col->addWidget(text(QCoreApplication::translate("PosSaleSuccessSheet", "Net en caisse : ") + Money::text(info.total, Money::Style::grouped, sym),
                            corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold), CorvantaColors::slate, "successNet"));
    }

    // Receipt format and preview: the shared preview, which fetches the
    // receipt itself until the sheet's own fetch brings it. The preview is
    // built once the sheet's first frame is painted: the sale's figures are
    // what the cashier reads first, and the preview built with them held
    // that frame past one.
    formatLabel_ = new ThermalReceiptFormatLabel(receiptHtml_, figures);
    col->addSpacing(CorvantaSpace::md);
    col->addWidget(formatLabel_, 0, Qt::AlignHCenter);
    col->addSpacing(CorvantaSpace::sm);
    // An empty layout keeps the preview's place under the format label, so the preview can be put
    // in later without touching the rest of the column.
    previewSlot_ = new QVBoxLayout;
    previewSlot_->setContentsMargins(0, 0, 0, 0);
    previewSlot_->setSpacing(0);
    // The slot has to join the column here, because buildPreview asks it for its parent widget and
    // gets figures only once it is part of that layout. The stretch of 1 gives the preview the
    // height the figures leave over.
    col->addLayout(previewSlot_, 1);
    addToBody(figures);
    // Shown but never painted (a window kept off screen): built shortly all the same.
    QTimer::singleShot(kPreviewWithoutFrameMs, this, [this] { buildPreview(); });

    // Actions; they stay in view under the body, whatever the window's height.
    auto* actionsHost = new QWidget(footerParent());
    auto* actions = new QVBoxLayout(actionsHost);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(CorvantaSpace::smPlus);
    printButton_ = actionButton(QCoreApplication::translate("PosSaleSuccessSheet", "Imprimer le ticket"), CorvantaButton::Look::filled,
                                CorvantaColors::indigo, LucideIcons::printer, QStringLiteral("successPrint"), actionsHost);
    shareButton_ = actionButton(QCoreApplication::translate("PosSaleSuccessSheet", "Partager"), CorvantaButton::Look::outlined, CorvantaColors::indigo,
                                LucideIcons::share2, QStringLiteral("successShare"), actionsHost);
    connect(printButton_, &QPushButton::clicked, this, [this] { printReceipt(); });
    connect(shareButton_, &QPushButton::clicked, this, [this] { shareReceipt(documentShareOriginFrom(shareButton_)); });
    actions_ = new QBoxLayout(QBoxLayout::LeftToRight);
    actions_->setSpacing(CorvantaSpace::md);
    actions->addLayout(actions_);
    // Share is item 0 and print item 1. resizeEvent sets the stretches by these indexes and relies
    // on this order to put print on top when the buttons are stacked.
    actions_->addWidget(shareButton_, 1);
    actions_->addWidget(printButton_, 2);
    auto* view = actionButton(QCoreApplication::translate("PosSaleSuccessSheet", "Voir en plein écran"),
                              CorvantaButton::Look::tonal, CorvantaColors::indigo, LucideIcons::maximize2,
                              QStringLiteral("successViewFull"), actionsHost);
    connect(view, &QPushButton::clicked, this, [this] { openFullScreen(); });
    actions->addWidget(view);
    // The button sits in a host of its own because the route's initialFocusArea property below
    // names a widget to look in. With actionsHost as the area, the other buttons would be in it
    // too.
    auto* nextHost = new QWidget(actionsHost);
    auto* nextColumn = new QVBoxLayout(nextHost);
    nextColumn->setContentsMargins(0, 0, 0, 0);
    nextColumn->setSpacing(0);
    auto* next = actionButton(QCoreApplication::translate("PosSaleSuccessSheet", "Nouvelle vente"), CorvantaButton::Look::filled,
                              CorvantaPosSheetColors::covered, LucideIcons::shoppingCart, QStringLiteral("successNewSale"), nextHost);
    connect(next, &QPushButton::clicked, this, [this] { closeWith(true); });
    nextColumn->addWidget(next);
    actions->addWidget(nextHost);
    addToFooter(actionsHost);
    // The cashier goes on with Enter: "New sale" opens with the focus.
    if (route) route->setProperty("initialFocusArea", QVariant::fromValue<QObject*>(nextHost));
    // Tab goes from print to share, although share was added to the row first.
    setTabOrder(printButton_, shareButton_);
    // Comes last because the answer writes to formatLabel_ without a null check. Should the
    // backend answer within the call, the label already exists.
    prefetchReceiptHtml();
}

// The base class handles the event first, so the preview is queued only after the paint has been
// dealt with. previewQueued_ keeps repeated paints, which may come before the timer fires, from
// starting further timers.
bool PosSaleSuccessSheet::event(QEvent* e) {
    const bool handled = SheetFrame::event(e);
    if (e->type() == QEvent::Paint && !preview_ && !previewQueued_) {
        previewQueued_ = true;
        // A timer, not a posted call: posted calls run in the pass of the
        // frame just painted, and the two together held it past one.
        QTimer::singleShot(1, Qt::PreciseTimer, this, [this] { buildPreview(); });
    }
    return handled;
}

// Reached from both the paint timer and the fallback timer started in the constructor. The first
// one builds the preview, and the other finds preview_ set and returns.
void PosSaleSuccessSheet::buildPreview() {
    if (preview_) return;
    ThermalReceiptPreview::Options previewOptions;
    previewOptions.saleId = info_.saleId;
    previewOptions.compact = true;
    previewOptions.initialHtml = receiptHtml_; // when the sheet's fetch came first
    preview_ = new ThermalReceiptPreview(previewOptions, previewSlot_->parentWidget());
    previewSlot_->addWidget(preview_, 1);
    // A child created after its parent became visible is not shown along with it, hence the
    // explicit call.
    preview_->show();
}

// Escape is taken here only while the route is open. With no route, or one already finished, the
// key goes on to the base class, so pressing Escape again during the close does not close twice.
void PosSaleSuccessSheet::keyPressEvent(QKeyEvent* e) {
    // The sale is recorded: Escape leaves the sheet as "New sale" does.
    if (e->key() == Qt::Key_Escape && route_ && !route_->isFinished()) {
        e->accept();
        closeWith(true);
        return;
    }
    SheetFrame::keyPressEvent(e);
}

bool PosSaleSuccessSheet::actionsInRow() const { return actions_->direction() == QBoxLayout::LeftToRight; }

// The base class lays out first, then the direction follows from the new width less 40. In a row,
// share and print divide the spare width 1 to 2, so 300 spare pixels go 100 and 200. Stacked, the
// stretches drop to 0, since they would otherwise divide the height.
void PosSaleSuccessSheet::resizeEvent(QResizeEvent* e) {
    SheetFrame::resizeEvent(e);
    const int available = width() - 40;
    // Narrow: print above share, each the full width.
    actions_->setDirection(available >= CorvantaPosSheetMetrics::successActionRow ? QBoxLayout::LeftToRight
                                                                                  : QBoxLayout::BottomToTop);
    actions_->setStretch(0, actionsInRow() ? 1 : 0);
    actions_->setStretch(1, actionsInRow() ? 2 : 0);
}

// If the answer comes before the preview exists, buildPreview picks it up as initialHtml. If it
// comes after, setSale passes it on. The trimmed text is stored before either use, so label and
// preview get the same HTML.
void PosSaleSuccessSheet::prefetchReceiptHtml() {
    QPointer<PosSaleSuccessSheet> self(this);
    PrintingBackend::instance().fetchReceiptHtml(info_.saleId, this, [self](std::optional<QString> html) {
        if (!self) return;
        const auto valid = html ? ReceiptDocumentsApi::acceptReceiptBody(*html) : std::nullopt;
        if (!valid) return; // the preview and the actions fetch it themselves
        self->receiptHtml_ = valid->trimmed();
        self->formatLabel_->setHtml(self->receiptHtml_);
        if (self->preview_) self->preview_->setSale(self->info_.saleId, self->receiptHtml_);
    });
}

// The method is public, so the disabled button alone would not stop a second call: printing_ does.
// Flag and button are set before the print starts, so that a callback running at once still leaves
// them released. Success and failure release them alike.
void PosSaleSuccessSheet::printReceipt() {
    if (printing_) return;
    printing_ = true;
    printButton_->setBusy(true);
    printButton_->setEnabled(false);
    QPointer<PosSaleSuccessSheet> self(this);
    printSaleReceiptWithFeedback(this, info_.saleId, info_.saleNumber, [self](bool) {
        if (!self) return;
        self->printing_ = false;
        self->printButton_->setBusy(false);
        self->printButton_->setEnabled(true);
    });
}

// Works as printReceipt does, with its own flag, so a share and a print may run at the same time.
// The origin is the rectangle the share starts from, which the button's handler derives from the
// button itself. The feedback gets the result whatever it was.
void PosSaleSuccessSheet::shareReceipt(const QRect& origin) {
    if (sharing_) return;
    sharing_ = true;
    shareButton_->setBusy(true);
    shareButton_->setEnabled(false);
    QPointer<PosSaleSuccessSheet> self(this);
    DocumentShareService::instance().shareSaleReceipt(info_.saleId, info_.saleNumber, origin, this, [self](DocumentShareResult r) {
        if (!self) return;
        showDocumentShareFeedback(self, r, QCoreApplication::translate("PosSaleSuccessSheet", "Impossible de partager le document"));
        self->sharing_ = false;
        self->shareButton_->setBusy(false);
        self->shareButton_->setEnabled(true);
    });
}

// Closes the sheet first, then opens the receipt over the widget the sheet was opened from. The id
// and number are copied to locals beforehand because closing may end the sheet's life, and nothing
// after closeWith reads a member.
void PosSaleSuccessSheet::openFullScreen() {
    if (!route_ || route_->isFinished()) return;
    QPointer<QWidget> opener(opener_);
    const qint64 id = info_.saleId;
    const std::optional<QString> number = info_.saleNumber;
    closeWith(true);
    // Closing runs the caller's code, which may destroy the opener. Without it there is nothing to
    // open the viewer on, so the sheet just closes.
    if (!opener) return;
    if (viewerOpener()) viewerOpener()(opener, id, number);
    else openReceiptReadingView(opener, id, number);
}
