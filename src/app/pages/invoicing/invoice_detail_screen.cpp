/*
 * Shows one invoice or quote on a detail page and runs what can be done with it: share, open as
 * PDF or receipt, print, pay, edit and cancel. The open entry point pushes the page that create
 * configures; the page then loads the document by id and hands the result to invoiceDetailBuild,
 * which fills the body. Actions are asynchronous, so they hold the page through a QPointer and
 * call a finished callback when their sheet, dialog or request answers. A recorded payment or a
 * saved edit reloads the page, while a successful cancel finishes it. Changing the document needs
 * the manage permission and a status other than cancelled.
 */
#include "app/pages/invoicing/invoice_detail_screen.h"

#include "app/kit/detail_page.h"
#include "app/pages/invoicing/invoice_form_sheet.h"
#include "app/pages/invoicing/invoice_payment_sheet.h"
#include "app/pages/invoicing/invoice_form_lines.h"
#include "app/pages/invoicing/invoices_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/printing/print_share_actions.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/printing/document_share_service.h"
#include "services/printing/print_platform.h"
#include "services/printing/local_document.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QDateTime>
#include <QPointer>
#include <QPushButton>

namespace {
using InvoicePage = DetailPage<InvoiceDetailResult>;

// Asks the API service on each call, so the answer follows the session's current permissions and
// not those held when the page was built.
bool invoiceDetailCanManage() { return ApiService::instance().hasPermission(QStringLiteral("invoices.manage")); }
// A missing or non-string status reads as an empty string here and so counts as not cancelled.
bool invoiceDetailCancelled(const InvoiceDetailResult& d) { return d.invoice.value(u"status").toString() == u"cancelled"; }
// The gate shared by the payment, edit and cancel actions and by the bottom payment button.
// Reading, sharing and printing do not go through it, so they stay available on a cancelled
// document.
bool invoiceDetailWritable(const InvoiceDetailResult& d) { return invoiceDetailCanManage() && !invoiceDetailCancelled(d); }

// Folds an absent or unreadable value into an empty string, so callers test isEmpty() and cannot
// tell a missing key from an empty one. Where that difference matters, the code reads the
// QJsonValue itself. The key must be Latin-1.
QString invoiceDetailText(const QJsonObject& o, const char* key) { return ApiRead::text(o.value(QLatin1String(key))).value_or(QString()); }

// Failure is the default: it stays for 5000 ms in the destructive color. Success passes false and
// gets the standard duration with an invalid QColor, meaning that no color is chosen here.
void invoiceDetailSnack(QWidget* page, const QString& text, bool failure = true) {
    CorvantaSnackBar::show(page, text,
                           {failure ? 5000 : CorvantaSnackBar::standardDurationMs,
                            failure ? CorvantaRole::color(CorvantaRole::destructive) : QColor()});
}

// The function-local static is created on first use and returned by reference, so the test setter
// and the save dialog code share one picker for the whole process.
InvoiceDetailScreen::SaveAsPicker& invoiceDetailSaveAsPicker() {
    static InvoiceDetailScreen::SaveAsPicker picker;
    return picker;
}

// No application opens the document: say where it is and offer a copy elsewhere.
void invoiceDetailOfferSaveAs(QWidget* page, const QString& path) {
    // Native separators are for display; the copy below keeps using the untouched path.
    const QString where = QDir::toNativeSeparators(path);
    QPointer<QWidget> self(page);
    showCorvantaConfirmDialog(
        page, Tr3("InvoiceDetailScreen", "Aucune application n'ouvre ce document").text(),
        Tr3("InvoiceDetailScreen", "Enregistrer sous…").text(),
        [self, path](std::optional<bool> yes) {
            // Three cases stop here: the page is gone, the dialog closed without an answer
            // (nullopt), or the user refused.
            if (!self || !yes || !*yes) return;
            // Captures by value because the file dialog answers after this callback has returned.
            // The same function serves the injected picker and the real dialog, so both report the
            // result in the same way.
            auto copyTo = [self, path](const QString& target) {
                // An empty target means that no file was chosen, and nothing is reported.
                if (!self || target.isEmpty()) return;
                // QFile::copy does not overwrite, so an existing target has to go first or the
                // copy would fail.
                QFile::remove(target);
                if (QFile::copy(path, target))
                    invoiceDetailSnack(self, Tr3("InvoiceDetailScreen", "Enregistré : ").text() + QDir::toNativeSeparators(target), false);
                else invoiceDetailSnack(self, Tr3("InvoiceDetailScreen", "Impossible d'enregistrer le document").text());
            };
            const QString suggested = saveDialogStartPath(QFileInfo(path).fileName());
            // A picker that has been set replaces the file dialog and receives the same suggested
            // path and the same continuation.
            if (invoiceDetailSaveAsPicker()) return invoiceDetailSaveAsPicker()(self, suggested, copyTo);
            auto* dialog = new QFileDialog(self, Tr3("InvoiceDetailScreen", "Enregistrer sous…").text(), suggested);
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            // open() returns at once and leaves the dialog on the heap, so it has to delete itself
            // when closed, whether or not a file was selected.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(dialog, &QFileDialog::fileSelected, self, copyTo);
            dialog->open();
        },
        {Tr3("InvoiceDetailScreen", "Le document est conservé ici : ").text() + where, {}, false, 0,
         CorvantaDialogTone::info});
}

// Downloads a document with the session, keeps it as a local file and opens that.
void invoiceDetailOpenDocument(QWidget* page, const QString& url, const QString& fileName, bool pdf, const QString& failureText,
                               std::function<void()> finished) {
    QPointer<QWidget> self(page);
    ApiService::instance().fetchAuthenticatedBytes(url, page, [self, fileName, pdf, failureText, finished](std::optional<QByteArray> bytes) {
        // Runs before the page check, so the caller's busy state is released for a failed download
        // and for a page that has since closed.
        finished();
        if (!self) return;
        // For a PDF the content must begin with the %PDF signature, which keeps an HTML or JSON
        // reply from being stored under a .pdf name. The receipt is HTML, so for it any non-empty
        // content passes.
        const bool usable = bytes && !bytes->isEmpty() && (!pdf || bytes->startsWith("%PDF"));
        const auto path = usable ? saveTemporaryDocument(*bytes, QStringLiteral("invoices"), fileName) : std::nullopt;
        if (!path) return invoiceDetailSnack(self, failureText);
        if (!openLocalDocument(*path)) invoiceDetailOfferSaveAs(self, *path);
    });
}

// Single path for amounts read from JSON, so the header, rows, lines and payments share the
// grouped format and the currency symbol.
QString invoiceDetailMoney(const QJsonValue& v, const QString& symbol) { return Money::text(ProductsParse::decimal(v), Money::Style::grouped, symbol); }

// Opens the payment sheet with the balance still due as computed by balanceDue, so the sheet and
// the header start from the same figure. The finished callback runs however the sheet closes; the
// page is marked and reloaded after a confirmed payment and left alone otherwise.
void invoiceDetailPay(InvoicePage* page, const InvoiceDetailResult& d, std::function<void()> finished) {
    const qint64 id = ProductsParse::id(d.invoice.value(u"id"));
    QPointer<InvoicePage> self(page);
    InvoicePaymentSheet::open(page, d.currencySymbol, InvoicesLabels::docNumber(AppLocalizations::current(), d.invoice), id,
                              InvoiceDetailScreen::balanceDue(d.invoice), [self, finished](std::optional<bool> paid) {
                                  finished();
                                  if (!self || !paid || !*paid) return;
                                  // The invoices list shows the new balance and status, as this page does.
                                  self->markChanged();
                                  self->reload();
                              });
}

// Shares either the receipt or the PDF, both with the same id, number, origin and completion. The
// completion releases the caller first, then shows feedback if the page still exists.
void invoiceDetailShare(QWidget* page, QWidget* anchor, const InvoiceDetailResult& d, bool receipt, std::function<void()> finished) {
    const qint64 id = ProductsParse::id(d.invoice.value(u"id"));
    const QString number = InvoicesLabels::docNumber(AppLocalizations::current(), d.invoice);
    QPointer<QWidget> self(page);
    auto done = [self, finished](DocumentShareResult r) {
        finished();
        if (self)
            showDocumentShareFeedback(self, r, Tr3("InvoiceDetailScreen", "Impossible de partager le document").text());
    };
    // The origin is computed before the request starts, from the button when there is one and from
    // the whole page otherwise.
    const QRect origin = documentShareOriginFrom(anchor ? anchor : page);
    if (receipt) DocumentShareService::instance().shareInvoiceReceipt(id, number, origin, page, done);
    else DocumentShareService::instance().shareInvoicePdf(id, number, origin, page, done);
}

// Passes true for the PDF check and names the file after the document number: number F-12 gives
// Facture_F-12.pdf.
void invoiceDetailPdf(QWidget* page, const InvoiceDetailResult& d, std::function<void()> finished) {
    const qint64 id = ProductsParse::id(d.invoice.value(u"id"));
    const QString number = InvoicesLabels::docNumber(AppLocalizations::current(), d.invoice);
    invoiceDetailOpenDocument(page, InvoicesApi::invoicePdfUrl(id), QStringLiteral("Facture_") + number + QStringLiteral(".pdf"), true,
                              QCoreApplication::translate("InvoiceDetailScreen", "Impossible d'ouvrir le PDF"), std::move(finished));
}

// Same route as the PDF, but the file is HTML, so the signature check is turned off.
void invoiceDetailReceipt(QWidget* page, const InvoiceDetailResult& d, std::function<void()> finished) {
    const qint64 id = ProductsParse::id(d.invoice.value(u"id"));
    const QString number = InvoicesLabels::docNumber(AppLocalizations::current(), d.invoice);
    invoiceDetailOpenDocument(page, InvoicesApi::invoiceReceiptUrl(id), QStringLiteral("Recu_") + number + QStringLiteral(".html"), false,
                              QCoreApplication::translate("InvoiceDetailScreen", "Impossible d'ouvrir le reçu"), std::move(finished));
}

// Asks for confirmation, then requests the cancellation. Each outcome calls finished once: right
// away when the user declines, or after the server's reply when they confirm.
void invoiceDetailCancel(InvoicePage* page, qint64 id, std::function<void()> finished) {
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("InvoiceDetailScreen", "Le document sera marqué comme annulé.");
    o.cancelLabel = QCoreApplication::translate("InvoiceDetailScreen", "Non");
    // The dialog's own dismiss button is labelled "Non" because the action is itself called
    // "Annuler", which would make the usual cancel label ambiguous.
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<InvoicePage> self(page);
    showCorvantaConfirmDialog(page, QCoreApplication::translate("InvoiceDetailScreen", "Annuler ce document ?"), QCoreApplication::translate("InvoiceDetailScreen", "Annuler document"),
                              [self, id, finished](std::optional<bool> yes) {
                                  // Declining is not an error, so it releases the action without a
                                  // message.
                                  if (!self || !yes || !*yes) return finished();
                                  InvoicesApi::deleteInvoice(id, self, [self, finished](ApiActionResult r) {
                                      finished();
                                      if (!self) return;
                                      // Success finishes the page with true, the value handed to
                                      // whoever opened it, instead of reloading the document here.
                                      // A failure keeps the page open with its current content.
                                      if (r.success) return self->finish(true);
                                      // The server's own message is preferred; the generic text
                                      // covers both a missing error and an empty one.
                                      const QString e = r.error.value_or(QString());
                                      invoiceDetailSnack(self, e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e);
                                  });
                              },
                              o);
}

// One color drives the whole badge: a 12% tint for the background, the full color for the dot and
// the label. QColor::fromRgba keeps the alpha byte, so the color passed in must carry its own
// opacity. The name goes into the object name, which tells the type, status and payment badges
// apart.
QWidget* invoiceDetailBadge(const QString& name, const QString& label, QRgb color) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(color, 0.12), 12));
    box->setObjectName(QStringLiteral("invoiceDetailBadge_") + name);
    auto* dot = new CorvantaBox(CorvantaDecoration::filled(QColor::fromRgba(color), 4));
    dot->setFixedSize(8, 8);
    auto* text = new CorvantaText(label, CorvantaType::font(TypeStyle::caption), QColor::fromRgba(color));
    text->setObjectName(QStringLiteral("invoiceDetailBadgeText"));
    box->setLayout(rowLayout({layoutItem(dot, 0, Qt::AlignVCenter), layoutSpace(6), text}, 0, {10, 4, 10, 4}));
    // Fixed in both directions so that the badge keeps its natural size instead of stretching with
    // the row.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

// A line or a payment: its title over a muted line, the amount at the right.
QWidget* invoiceDetailEntry(const QString& title, const QString& line, const QString& amount, QRgb amountColor) {
    auto* t = new CorvantaText(title, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
    t->setObjectName(QStringLiteral("invoiceDetailEntryTitle"));
    auto* l = new CorvantaText(line, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
    l->setObjectName(QStringLiteral("invoiceDetailEntryLine"));
    auto* a = new CorvantaText(amount, CorvantaType::font(TypeStyle::bodyStrong), QColor::fromRgba(amountColor));
    a->setObjectName(QStringLiteral("invoiceDetailEntryAmount"));
    return layoutHost(rowLayout({layoutItem(layoutHost(columnLayout({t, layoutSpace(2), l})), 1), layoutItem(a, 0, Qt::AlignVCenter)}, 12,
                                {4, 6, 4, 6}));
}

// Fills the body from top to bottom, in the order in which the sections appear. It reads
// everything from the result it receives and makes no request, so a reload can show new figures
// just by building again from a new result.
void invoiceDetailBuild(DetailBody& body, const InvoiceDetailResult& d, InvoicePage* page) {
    const AppLocalizations& l = AppLocalizations::current();
    const QJsonObject& inv = d.invoice;
    const QString symbol = d.currencySymbol;
    // The raw type picks the accent, icon and badge label. An absent type arrives as an empty
    // string, and the icon then falls to the receipt, as for anything but a quote.
    const QString type = invoiceDetailText(inv, "type");
    const QRgb accent = InvoicesLabels::typeAccent(type);

    // Header band: number, badges, total and what remains due.
    auto* header = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 20).withBorder(corvantaAlpha(accent, 0.3), 1));
    header->setObjectName(QStringLiteral("invoiceDetailHeader"));
    auto* icon = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(accent, 0.12), 12));
    icon->setLayout(columnLayout({corvantaIcon(type == u"quote" ? LucideIcons::fileText : LucideIcons::receipt, 22, QColor::fromRgba(accent))}, 0, {10, 10, 10, 10}));
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* number = new CorvantaText(InvoicesLabels::docNumber(l, inv), CorvantaType::font(TypeStyle::title2), CorvantaRole::color(CorvantaRole::textPrimary));
    number->setObjectName(QStringLiteral("invoiceDetailNumber"));
    auto* badges = new QHBoxLayout;
    badges->setSpacing(CorvantaSpace::s);
    badges->addWidget(invoiceDetailBadge(QStringLiteral("type"), InvoicesLabels::typeLabel(l, type), accent));
    const QJsonValue statusValue = inv.value(u"status");
    // Keeps "no status" apart from an empty status for the label, which takes an optional; the
    // color lookup takes a plain string, so it gets an empty one in that case.
    const std::optional<QString> status = statusValue.isString() ? std::optional<QString>(statusValue.toString()) : std::nullopt;
    badges->addWidget(invoiceDetailBadge(QStringLiteral("status"), InvoicesLabels::statusLabel(l, status), InvoicesLabels::statusColor(status.value_or(QString()))));
    const QString payment = invoiceDetailText(inv, "payment_status");
    // A document without a payment status shows two badges instead of an empty third one.
    if (!payment.isEmpty())
        badges->addWidget(invoiceDetailBadge(QStringLiteral("payment"), InvoicesLabels::paymentLabel(l, payment), InvoicesLabels::paymentColor(payment)));
    // The trailing stretch takes up the spare width and keeps the badges together at the left.
    badges->addStretch();
    auto* total = new CorvantaText(invoiceDetailMoney(inv.value(u"total"), symbol), CorvantaType::font(TypeStyle::display), QColor::fromRgba(accent));
    total->setObjectName(QStringLiteral("invoiceDetailTotal"));
    auto* headerCol = columnLayout({layoutHost(rowLayout({icon, layoutSpace(12), layoutItem(number, 1)})), layoutSpace(10), layoutHost(badges),
                                    layoutSpace(10), total},
                                   0, {18, 16, 18, 16});
    // Uses the computed balance and not the raw field, so the chip also appears when the server
    // sent a total and an amount paid but no balance.
    const double balance = InvoiceDetailScreen::balanceDue(inv);
    // The comparison is strict: a settled or overpaid document gives 0 and shows no chip, while
    // 0.02 does.
    if (balance > 0.01) {
        auto* chip = new CorvantaText(QCoreApplication::translate("InvoiceDetailScreen", "Reste dû : ") + Money::text(balance, Money::Style::grouped, symbol),
                                      CorvantaType::font(TypeStyle::label), QColor::fromRgba(InvoiceColors::red));
        chip->setObjectName(QStringLiteral("invoiceDetailBalance"));
        headerCol->addSpacing(CorvantaSpace::s);
        headerCol->addWidget(chip);
    }
    header->setLayout(headerCol);
    body.add(header);

    // The object name goes on the value text, not on the box, so looking up invoiceDetailPaid
    // gives the amount itself.
    const auto tile = [](const QString& name, const QString& label, const QString& value, QRgb color) {
        auto* box = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(color, 0.08), 14));
        auto* v = new CorvantaText(value, CorvantaType::font(TypeStyle::title3), QColor::fromRgba(color));
        v->setObjectName(name);
        box->setLayout(columnLayout({new CorvantaText(label, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted)), v},
                                    4, {14, 10, 14, 10}));
        return box;
    };
    body.add(layoutHost(rowLayout({layoutItem(tile(QStringLiteral("invoiceDetailPaid"), QCoreApplication::translate("InvoiceDetailScreen", "Payé"),
                                                   invoiceDetailMoney(inv.value(u"amount_paid"), symbol), InvoiceColors::green), 1),
                                   layoutItem(tile(QStringLiteral("invoiceDetailDue"), QCoreApplication::translate("InvoiceDetailScreen", "Échéance"),
                                                   InvoiceDetailScreen::dateText(inv.value(u"due_date")), InvoiceColors::indigo), 1)},
                                  10)));

    body.heading(LucideIcons::info, QCoreApplication::translate("InvoiceDetailScreen", "Informations"));
    QList<DetailRow> rows;
    // Appends to rows by reference, so the order of the calls below is the order on screen. Rows
    // added this way appear even when their value is empty.
    const auto row = [&](const QString& key, char32_t icon, const QString& label, const QString& value) {
        rows << DetailRow{QStringLiteral("invoiceDetailRow_") + key, icon, label, value};
    };
    row(QStringLiteral("customer"), LucideIcons::user, QCoreApplication::translate("InvoiceDetailScreen", "Client"), InvoicesLabels::customerName(l, inv));
    // A key that holds a value is shown, even an empty one.
    const auto optional = [&](const char* k, const QString& key, char32_t icon, const QString& label) {
        const QJsonValue v = inv.value(QLatin1String(k));
        // Tests the JSON value before converting it to text, because the conversion would make
        // null and "" look the same. A null phone gives no row; a phone of "" gives a row with an
        // empty value.
        if (!v.isUndefined() && !v.isNull()) row(key, icon, label, ApiRead::text(v).value_or(QString()));
    };
    optional("customer_phone", QStringLiteral("phone"), LucideIcons::phone, QCoreApplication::translate("InvoiceDetailScreen", "Téléphone"));
    optional("customer_email", QStringLiteral("email"), LucideIcons::mail, QCoreApplication::translate("InvoiceDetailScreen", "Email"));
    optional("shop_name", QStringLiteral("shop"), LucideIcons::store, QCoreApplication::translate("InvoiceDetailScreen", "Boutique"));
    optional("sale_number", QStringLiteral("sale"), LucideIcons::shoppingCart, QCoreApplication::translate("InvoiceDetailScreen", "Vente"));
    row(QStringLiteral("issue"), LucideIcons::calendar, QCoreApplication::translate("InvoiceDetailScreen", "Émission"), InvoiceDetailScreen::dateText(inv.value(u"issue_date")));
    row(QStringLiteral("due"), LucideIcons::calendarClock, QCoreApplication::translate("InvoiceDetailScreen", "Échéance"), InvoiceDetailScreen::dateText(inv.value(u"due_date")));
    row(QStringLiteral("subtotal"), LucideIcons::calculator, QCoreApplication::translate("InvoiceDetailScreen", "Sous-total"), invoiceDetailMoney(inv.value(u"subtotal"), symbol));
    row(QStringLiteral("discount"), LucideIcons::percent, QCoreApplication::translate("InvoiceDetailScreen", "Remise"), invoiceDetailMoney(inv.value(u"discount_total"), symbol));
    row(QStringLiteral("tax"), LucideIcons::receipt, QCoreApplication::translate("InvoiceDetailScreen", "Taxes"), invoiceDetailMoney(inv.value(u"tax_total"), symbol));
    body.rows(rows);

    const QString notes = invoiceDetailText(inv, "notes");
    // Notes made of spaces or line breaks are treated as none, but real notes are shown with their
    // spacing untouched.
    if (!notes.trimmed().isEmpty()) body.section(Tr3("InvoiceDetailScreen", "Notes"), {{Tr3("InvoiceDetailScreen", "Notes"), notes}});

    body.heading(LucideIcons::list, QCoreApplication::translate("InvoiceDetailScreen", "Lignes (%1)").arg(d.items.size()));
    // An empty list still gets its heading with a count of 0, followed by a row that says so.
    if (d.items.isEmpty()) {
        body.rows({{QStringLiteral("invoiceDetailNoLines"), LucideIcons::inbox, {}, QCoreApplication::translate("InvoiceDetailScreen", "Aucune ligne.")}});
    } else {
        QList<DetailRow> lines;
        for (int i = 0; i < d.items.size(); ++i) {
            const QJsonObject& it = d.items[i];
            // The title falls back in steps: the line's own description, then the product name,
            // then a generic word. A line with an empty description and the product "Café" is
            // titled "Café".
            QString title = invoiceDetailText(it, "description");
            if (title.isEmpty()) title = invoiceDetailText(it, "product_name");
            if (title.isEmpty()) title = QCoreApplication::translate("InvoiceDetailScreen", "Article");
            const QString qty = InvoiceFormMath::shortDecimal(ProductsParse::decimal(it.value(u"quantity")));
            // The text fields stay blank because the entry widget in the last field draws the
            // content. The name carries the position in the list, starting at 0, and not an id
            // from the server.
            lines << DetailRow{QStringLiteral("invoiceDetailLine_%1").arg(i), 0, {}, {}, std::nullopt, false,
                               invoiceDetailEntry(title, qty + QStringLiteral(" × ") + invoiceDetailMoney(it.value(u"unit_price"), symbol),
                                                  invoiceDetailMoney(it.value(u"total"), symbol), CorvantaRole::textPrimary)};
        }
        body.rows(lines);
    }

    body.heading(LucideIcons::wallet, QCoreApplication::translate("InvoiceDetailScreen", "Paiements (%1)").arg(d.payments.size()));
    if (d.payments.isEmpty()) {
        body.rows({{QStringLiteral("invoiceDetailNoPayments"), LucideIcons::inbox, {}, QCoreApplication::translate("InvoiceDetailScreen", "Aucun paiement enregistré.")}});
    } else {
        QList<DetailRow> pays;
        for (int i = 0; i < d.payments.size(); ++i) {
            // Payments follow the line layout: method as title, date beneath, amount at the right.
            // A payment without a method shows a dash, as dateText does for a missing date.
            const QJsonObject& p = d.payments[i];
            const QString method = invoiceDetailText(p, "payment_method");
            pays << DetailRow{QStringLiteral("invoiceDetailPayment_%1").arg(i), 0, {}, {}, std::nullopt, false,
                              invoiceDetailEntry(method.isEmpty() ? QStringLiteral("—") : method, InvoiceDetailScreen::dateText(p.value(u"paid_at")),
                                                 invoiceDetailMoney(p.value(u"amount"), symbol), InvoiceColors::green)};
        }
        body.rows(pays);
    }

    // The bottom actions: payment (the right and a live document), the PDF, the receipt.
    QPointer<InvoicePage> self(page);
    // The buttons outlive this call, while d is a reference passed in for the build. Each handler
    // therefore keeps its own copy and acts on the document as it was displayed.
    const InvoiceDetailResult held = d;
    auto* pay = body.button(QCoreApplication::translate("InvoiceDetailScreen", "Paiement"), LucideIcons::creditCard, InvoiceColors::green, [self, held] {
        // Checked again at the click, since the permission may have changed after the button was
        // enabled. The cancelled state comes from the held copy, so it changes with the next
        // build.
        if (self && invoiceDetailWritable(held)) invoiceDetailPay(self, held, [] {});
    });
    pay->setObjectName(QStringLiteral("invoiceDetailPay"));
    // The button stays visible but disabled, unlike sections that are left out when they have
    // nothing to show.
    pay->setEnabled(invoiceDetailWritable(d));
    auto* pdf = body.button(QStringLiteral("PDF"), LucideIcons::fileText, InvoiceColors::deepIndigo, [self, held] {
        if (self) invoiceDetailPdf(self, held, [] {});
    });
    pdf->setObjectName(QStringLiteral("invoiceDetailPdf"));
    auto* shareReceipt = body.button(QCoreApplication::translate("InvoiceDetailScreen", "Partager le reçu thermique"), LucideIcons::share2, InvoiceColors::slate, [self, held] {
        // No anchor is given, so the share origin is taken from the page.
        if (self) invoiceDetailShare(self, nullptr, held, true, [] {});
    });
    shareReceipt->setObjectName(QStringLiteral("invoiceDetailShareReceipt"));
    auto* receipt = body.button(QCoreApplication::translate("InvoiceDetailScreen", "Reçu dans le navigateur"), LucideIcons::externalLink, InvoiceColors::slate, [self, held] {
        if (self) invoiceDetailReceipt(self, held, [] {});
    });
    receipt->setObjectName(QStringLiteral("invoiceDetailReceipt"));
}

} // namespace

// Trusts the server's balance when it holds a value and otherwise computes total minus amount
// paid. With a total of 100 and 30.50 paid, a null balance_due gives 69.50.
double InvoiceDetailScreen::balanceDue(const QJsonObject& invoice) {
    const QJsonValue b = invoice.value(u"balance_due");
    const double due = !b.isUndefined() && !b.isNull()
                           ? ProductsParse::decimal(b)
                           : ProductsParse::decimal(invoice.value(u"total")) - ProductsParse::decimal(invoice.value(u"amount_paid"));
    // Working in whole cents removes floating-point residue, and the floor at 0 means that the
    // result is never negative: a total of 100 with 120 paid gives 0, not -20. The floor also
    // applies to a negative balance sent by the server.
    return Money::fromCents(qMax<qint64>(0, Money::cents(due)));
}

// Replaces the picker for the whole process until it is set again, so a test that installs one
// affects later screens too.
void InvoiceDetailScreen::setSaveAsPickerForTesting(SaveAsPicker picker) { invoiceDetailSaveAsPicker() = std::move(picker); }

// Turns an ISO date or date-time into dd/MM/yyyy. Missing or blank input gives a dash, and text
// that does not start with a valid ISO date comes back trimmed but otherwise unchanged, so the
// user still sees what was sent.
QString InvoiceDetailScreen::dateText(const QJsonValue& value) {
    const QString t = ApiRead::text(value).value_or(QString()).trimmed();
    if (t.isEmpty()) return QStringLiteral("—");
    // The first ten characters hold the date in both forms, so "2024-03-05" and
    // "2024-03-05T10:00:00" both give 05/03/2024. This day also remains the answer if the time
    // part cannot be parsed.
    QDate day = QDate::fromString(t.left(10), Qt::ISODate);
    if (!day.isValid()) return t;
    if (t.size() > 10) {
        // With a zone the local day is shown; without one the text is already local.
        const QDateTime at = QDateTime::fromString(t, Qt::ISODate);
        // Converting can move the day: "2024-03-05T23:30:00Z" seen at UTC+1 is 00:30 on the 6th,
        // so 06/03/2024 is shown. Qt marks text without a zone as Qt::LocalTime, which skips the
        // conversion.
        if (at.isValid() && at.timeSpec() != Qt::LocalTime) day = at.toLocalTime().date();
    }
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

// Describes the page through a Setup of callbacks and returns it without a parent, so the caller
// must take ownership. The document is not loaded here; the page does that through s.load, which
// captures the id.
QWidget* InvoiceDetailScreen::create(qint64 invoiceId, const std::optional<InvoicesMeta>& meta) {
    InvoicePage::Setup s;
    s.name = QStringLiteral("invoiceDetail");
    s.fallbackTitle = Tr3("InvoiceDetailScreen", "Détail");
    s.loadError = Tr3("InvoiceDetailScreen", "Document introuvable");
    // The page supplies both the receiver and the completion; an empty optional means that there
    // is no document to show.
    s.load = [invoiceId](QObject* rx, std::function<void(std::optional<InvoiceDetailResult>)> done) {
        InvoicesApi::fetchInvoiceDetail(invoiceId, rx, std::move(done));
    };
    s.title = [](const InvoiceDetailResult&) { return QCoreApplication::translate("InvoiceDetailScreen", "Détail"); };
    // Adapts the argument order, since invoiceDetailBuild takes the page last and is not a member
    // of the page class.
    s.build = [](DetailBody& body, const InvoiceDetailResult& d, InvoicePage* page) { invoiceDetailBuild(body, d, page); };
    // Each action receives a finished callback and has to make sure that it is called, because the
    // action stays guarded until then. The optional last field is a condition on the loaded
    // document; share, PDF and print leave it out.
    s.actions = {
        {QStringLiteral("share"), LucideIcons::share2, Tone::neutral, Tr3("InvoiceDetailScreen", "Partager le PDF"),
         [](InvoicePage* page, const InvoiceDetailResult& d, std::function<void()> finished) {
             // Looks up the action's button by object name to anchor the share there. The name
             // joins the page name and the action key, so renaming either breaks the lookup; a
             // null result falls back to the page as origin.
             invoiceDetailShare(page, page->findChild<QWidget*>(QStringLiteral("invoiceDetailAction_share")), d, false, std::move(finished));
         }},
        {QStringLiteral("pdf"), LucideIcons::fileText, Tone::neutral, Tr3("InvoiceDetailScreen", "PDF"),
         [](InvoicePage* page, const InvoiceDetailResult& d, std::function<void()> finished) { invoiceDetailPdf(page, d, std::move(finished)); }},
        {QStringLiteral("print"), LucideIcons::printer, Tone::neutral, Tr3("InvoiceDetailScreen", "Imprimer le reçu"),
         [](InvoicePage* page, const InvoiceDetailResult& d, std::function<void()> finished) {
             // One print at a time: the action stays guarded until the print has answered.
             const qint64 id = ProductsParse::id(d.invoice.value(u"id"));
             const QString number = InvoicesLabels::docNumber(AppLocalizations::current(), d.invoice);
             // A document without a number is titled by its id, so id 42 gives "Reçu 42".
             const QString title = QCoreApplication::translate("InvoiceDetailScreen", "Reçu ") + (number.isEmpty() ? QString::number(id) : number);
             printInvoiceReceiptWithFeedback(page, id, title, [finished](bool) { finished(); });
         }},
        {QStringLiteral("payment"), LucideIcons::creditCard, Tone::success, Tr3("InvoiceDetailScreen", "Enregistrer paiement"),
         [](InvoicePage* page, const InvoiceDetailResult& d, std::function<void()> finished) { invoiceDetailPay(page, d, std::move(finished)); },
         invoiceDetailWritable},
        {QStringLiteral("edit"), LucideIcons::pencil, Tone::neutral, Tr3("InvoiceDetailScreen", "Modifier"),
         [meta](InvoicePage* page, const InvoiceDetailResult& d, std::function<void()> finished) {
             QPointer<InvoicePage> self(page);
             InvoiceFormSheet::open(page, meta.value_or(InvoicesMeta{}), d.invoice, d.items, [self, finished](std::optional<bool> saved) {
                 finished();
                 // A dismissed form or an unsaved one leaves the page as it is; a saved one
                 // fetches the document again so that totals and lines come from the server.
                 if (self && saved && *saved) self->reload();
             });
         },
         invoiceDetailWritable},
        {QStringLiteral("cancel"), LucideIcons::ban, Tone::danger, Tr3("InvoiceDetailScreen", "Annuler"),
         [invoiceId](InvoicePage* page, const InvoiceDetailResult&, std::function<void()> finished) {
             invoiceDetailCancel(page, invoiceId, std::move(finished));
         },
         invoiceDetailWritable},
    };
    return new InvoicePage(std::move(s));
}

void InvoiceDetailScreen::open(QWidget* context, qint64 invoiceId, const std::optional<InvoicesMeta>& meta,
                               std::function<void(std::optional<bool>)> done) {
    // The cast is valid because create returns an InvoicePage typed as a plain QWidget; if create
    // ever returned another kind of widget, this line would have to change with it. The done
    // callback receives the page's result, such as true after a cancellation.
    DetailPageBase::push(context, static_cast<DetailPageBase*>(create(invoiceId, meta)), std::move(done));
}
