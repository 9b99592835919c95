/*
 * Lists the label batches the backend holds and drives what can be done with one. The page hands a
 * generic list screen its fetch, card, match and open callbacks, then recomputes its counters each
 * time that list reports its rows. Opening a row loads the batch detail into a sheet, whose
 * buttons call back into the page to print or share; one busy flag lets a single such job run at a
 * time. A second sheet collects a type, a layout and picked products, posts them, and closes with
 * true so that the page reloads. Replies arrive later, so callbacks test a QPointer before
 * touching either widget.
 */
#include "app/pages/logistics/label_batches_screen.h"

#include "app/kit/card_delegate.h"
#include "app/kit/chip.h"
#include "app/kit/list_screen.h"
#include "app/kit/sheet.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/codes_api.h"
#include "services/api/products_api.h"
#include "services/printing/a4_printer_service.h"
#include "services/printing/document_share_service.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves both as the page title and as the title text handed over when a batch is shared.
const Tr3 kLabelSheetsTitle = Tr3("LabelBatchesScreen", "Planches d’étiquettes");
// Shown when the PDF could not be fetched or came back empty, and when the printer reports a
// failure without a message.
const Tr3 kLabelPrintFailed = Tr3("LabelBatchesScreen", "Échec impression / PDF");

// One table feeds the type names, the tones and the chips of the creation sheet. Its order
// matters: the chips follow it, and the first entry names any type the table does not know, so
// moving "price" away from the top changes that fallback.
const QList<std::tuple<QString, Tr3, Tone>>& labelTypes() {
    static const QList<std::tuple<QString, Tr3, Tone>> types{
        {"price", Tr3("LabelBatchesScreen", "Prix"), Tone::info},
        {"barcode", Tr3("LabelBatchesScreen", "Code-barres"), Tone::accent},
        {"qr", Tr3("LabelBatchesScreen", "QR code"), Tone::success},
        {"shelf", Tr3("LabelBatchesScreen", "Gondole"), Tone::warning}};
    return types;
}

// A batch counts as ready when "pdf_url" is a non-empty string; a missing key, a null or another
// JSON type counts as not ready. Both the card's status and the page's third counter rest on this
// test.
bool labelPdfReady(const QJsonObject& b) { return b.value("pdf_url").isString() && !b.value("pdf_url").toString().isEmpty(); }

// The presence of the key decides, not its value: "generated_at" is read only when the object has
// no "created_at" at all, so a null "created_at" is still the one returned.
QJsonValue labelBatchDate(const QJsonObject& b) { return b.contains("created_at") ? b.value("created_at") : b.value("generated_at"); }

// Builds the row of one batch. For a "price" batch of 24 labels on "a4_3x8" the subtitle reads
// type, template, count and date joined by " · ", and the trailing figure is 24 again; an empty
// template is left out instead of leaving a blank between two dots.
RowCard labelBatchCard(const QJsonObject& b) {
    RowCard c;
    c.title = b.contains("batch_number") && !b.value("batch_number").isNull() ? ApiRead::textOr(b, "batch_number") : QStringLiteral("—");
    QStringList parts{LabelBatchesScreen::typeLabel(b.value("label_type"))};
    if (const QString t = ApiRead::textOr(b, "template_id"); !t.isEmpty()) parts << t;
    parts << Tr3("LabelBatchesScreen", "%1 étiquettes").arg(LabelBatchesScreen::labelCount(b)).text();
    parts << LabelBatchesScreen::formatDate(labelBatchDate(b));
    c.subtitle = parts.join(QStringLiteral(" · "));
    c.icon = LucideIcons::tags;
    c.trailing = QString::number(LabelBatchesScreen::labelCount(b));
    // A ready PDF takes the status place; until then the place shows the label type in its own
    // tone.
    c.status = labelPdfReady(b) ? Status::success(QStringLiteral("PDF"))
                                : Status{LabelBatchesScreen::typeLabel(b.value("label_type")), LabelBatchesScreen::typeTone(b.value("label_type"))};
    return c;
}

// The screen rectangle the share dialog is given as its origin. A null or hidden widget has no
// useful position, so a 1×1 rectangle at the screen's origin stands in and the result is not
// empty.
QRect labelShareOrigin(QWidget* w) {
    if (!w || !w->isVisible()) return {0, 0, 1, 1};
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

} // namespace

// ---------------------------------------------------------------- the page

QString LabelBatchesScreen::typeLabel(const QJsonValue& type) {
    for (const auto& [key, label, tone] : labelTypes())
        if (type.isString() && type.toString() == key) return label.text();
    return std::get<1>(labelTypes().first()).text();
}

// Follows the same lookup as typeLabel. The fallback is written out here, and equals the tone of
// the first entry; keep the two in step, or an unknown type would carry one entry's name and
// another's colour.
Tone LabelBatchesScreen::typeTone(const QJsonValue& type) {
    for (const auto& [key, label, tone] : labelTypes())
        if (type.isString() && type.toString() == key) return tone;
    return Tone::info;
}

// Tries the formats from the most to the least detailed and keeps the first that parses.
// "2024-03-05 14:30:00" becomes "2024-03-05T14:30:00" and is shown as "05/03/2024 14:30".
QString LabelBatchesScreen::formatDate(const QJsonValue& value) {
    const QString text = ApiRead::text(value).value_or(QString());
    if (text.isEmpty()) return QStringLiteral("—");
    // Trimmed before the replacement, because a space left at either end would turn into a "T" and
    // spoil the parse. The untouched text is kept for the case where nothing parses.
    QString iso = text.trimmed();
    iso.replace(u' ', u'T');
    QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(iso, Qt::ISODate);
    // Last attempt, for a plain date: it gets midnight, so "2024-03-05" is shown as "05/03/2024
    // 00:00".
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(iso, Qt::ISODate);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    // Shown as sent: no time-zone conversion.
    return dt.isValid() ? QStringLiteral("%1 %2").arg(dt.date().toString(QStringLiteral("dd/MM/yyyy")), dt.time().toString(QStringLiteral("HH:mm")))
                        : text;
}

// JSON numbers are checked here, while other types go to ApiRead::wholeNumber; what does not give
// a whole number counts as 0, so one odd batch cannot break the page's total.
qint64 LabelBatchesScreen::labelCount(const QJsonObject& b) {
    const QJsonValue v = b.value("items_count");
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The round trip through qint64 drops any fraction, so equality proves the number whole:
        // 24.0 gives 24 and matches, whereas 24.5 also gives 24, differs, and yields 0.
        return d == double(qint64(d)) ? qint64(d) : 0;
    }
    return ApiRead::wholeNumber(v).value_or(0);
}

// Keeps the batches that match the query on their number, type key, template or shop name, in
// their incoming order. It searches the stored type key such as "shelf", not the label shown for
// it.
QList<QJsonObject> LabelBatchesScreen::filter(const QList<QJsonObject>& batches, const QString& query) {
    QList<QJsonObject> out;
    for (const QJsonObject& b : batches)
        if (WholeList::matches(b, {"batch_number", "label_type", "template_id", "shop_name"}, query, true)) out << b;
    return out;
}

// A missing or null number and an empty one are told apart: the first gives "labels", the second
// reaches the emptiness test below and gives the fixed "etiquettes.pdf".
QString LabelBatchesScreen::shareFileName(const QJsonObject& b) {
    const QString name = b.contains("batch_number") && !b.value("batch_number").isNull() ? ApiRead::textOr(b, "batch_number")
                                                                                           : QStringLiteral("labels");
    // A name from the server becomes a file name: made safe first.
    return name.isEmpty() ? QStringLiteral("etiquettes.pdf") : DocumentShareService::safeFilename(name) + QStringLiteral(".pdf");
}

// Fills the list's settings first, since they are moved into the ListScreen and cannot be changed
// through s afterwards. The signal is connected and refresh() called once list_ exists, because
// refresh() reads its rows.
LabelBatchesScreen::LabelBatchesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("labelBatchesScreen"));
    auto s = WholeList::pushedPage(QStringLiteral("labelBatches"), kLabelSheetsTitle,
                                   Tr3("LabelBatchesScreen", "Générez des grilles A4 prix, codes-barres ou QR"),
                                   {CorvantaPalette::sky500, CorvantaPalette::sky600, CorvantaPalette::indigo500},
                                   Tr3("LabelBatchesScreen", "Rechercher une planche…"), LucideIcons::tags);
    s.listHeader = Tr3("LabelBatchesScreen", "Étiquettes");
    s.floating = ListScreenBase::Create{Tr3("LabelBatchesScreen", "Nouvelle planche"), LucideIcons::tags,
                                        [this](ListScreenBase*) { openCreate(); }};
    s.emptyText = Tr3("LabelBatchesScreen", "Aucune planche d’étiquettes");
    // The query argument is left unused: the backend is asked for its batches as a whole, and the
    // search is done on the rows by s.match.
    s.fetch = [this](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        CodesApi::fetchLabelBatchesWithError(rx, [this, done](LabelBatchesResult r) {
            // The same reply carries the layout templates that openCreate() passes on. They are
            // replaced only on success, so a failed reload leaves the layouts already known in
            // place.
            if (!r.error) templates_ = r.templates;
            done(WholeList::answer(r.error, r.items));
        });
    };
    s.card = labelBatchCard;
    s.open = [this](ListScreenBase*, const QJsonObject& b) { openDetail(b); };
    // Wraps the row in a one-element list so that the search box and filter() share a single rule.
    s.match = [](const QJsonObject& b, const QString& text, const FilterValues&) { return !filter({b}, text).isEmpty(); };
    list_ = new ListScreen<QJsonObject>(std::move(s));
    setLayout(columnLayout({list_}));
    // The counters depend on the rows, so they are computed again whenever the list announces
    // rows.
    connect(list_, &ListScreenBase::rowsShown, this, &LabelBatchesScreen::refresh);
    refresh();
}

void LabelBatchesScreen::load() { list_->reload(); }

// Derives the counters from the rows held by the list. Two batches, one with 24 labels and a PDF
// address and one with 10 labels and none, give 2, 34 and 1.
void LabelBatchesScreen::refresh() {
    const QList<QJsonObject>& held = list_->heldRows();
    qint64 labels = 0, ready = 0;
    for (const QJsonObject& b : held) {
        labels += labelCount(b);
        if (labelPdfReady(b)) ++ready;
    }
    using R = CorvantaRole;
    list_->setStats({{Tr3("LabelBatchesScreen", "Planches"), QString::number(held.size()), LucideIcons::tags, R::catalogueSky},
                     {Tr3("LabelBatchesScreen", "Étiquettes"), QString::number(labels), LucideIcons::tag, R::accentAlt},
                     {Tr3("LabelBatchesScreen", "PDF prêts"), QString::number(ready), LucideIcons::fileText, R::catalogueEmerald}});
    // No new sheet while a print or a share runs.
    list_->setFloatingHidden(busy_);
}

// Changes the flag and goes through refresh(), which is what hides or shows the creation button;
// setting busy_ directly would leave the button out of step.
void LabelBatchesScreen::setBusy(bool busy) {
    busy_ = busy;
    refresh();
}

// Opens the detail sheet of one row. The row supplies just the id and the name; the header, the
// meta line and the items come from a separate request made by the sheet.
void LabelBatchesScreen::openDetail(const QJsonObject& batch) {
    // Falls back to cutting a JSON number down to an integer when wholeNumber gives nothing. Zero
    // or below means no usable id, and then no sheet opens, as every request made from it needs
    // one.
    const qint64 id = ApiRead::wholeNumber(batch.value("id")).value_or(batch.value("id").isDouble() ? qint64(batch.value("id").toDouble()) : 0);
    if (id <= 0) return;
    // Fixed when the sheet opens and passed to print and share, so both use the row's number, or
    // "labels" when that is missing or null.
    const QString name = batch.contains("batch_number") && !batch.value("batch_number").isNull() ? ApiRead::textOr(batch, "batch_number")
                                                                                                 : QStringLiteral("labels");
    // The sheet's buttons reach the page through this pointer, which turns null if the page is
    // destroyed first.
    QPointer<LabelBatchesScreen> self(this);
    Sheet::open<bool>(this, Sheet::Kind::picker, [self, id, name](CorvantaModalRoute* route) -> QWidget* {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("labelBatchDetail"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::md, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        column->setSpacing(CorvantaSpace::sm);
        auto* header = new CorvantaText(QString(), CorvantaType::font(TypeStyle::title3), CorvantaRole::color(CorvantaRole::textPrimary));
        auto* meta = new CorvantaText(QString(), CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        auto* close = new QToolButton;
        close->setText(QStringLiteral("✕"));
        close->setObjectName(QStringLiteral("labelBatchDetailClose"));
        QObject::connect(close, &QToolButton::clicked, route, [route] { route->closeWithoutValue(); });
        column->addLayout(rowLayout({layoutItem(layoutHost(columnLayout({header, meta})), 1), close}, 8));
        auto* print = new CorvantaButton(Tr3("LabelBatchesScreen", "Imprimer").text(), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::catalogueSky));
        print->setObjectName(QStringLiteral("labelBatchPrint"));
        print->setLeadingIcon(LucideIcons::printer);
        auto* share = new CorvantaButton(Tr3("LabelBatchesScreen", "Partager").text(), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::catalogueSky));
        share->setObjectName(QStringLiteral("labelBatchShare"));
        share->setLeadingIcon(LucideIcons::share2);
        // With body as the context object, the connection ends with the sheet's content, while
        // self covers the page going away.
        QObject::connect(print, &QPushButton::clicked, body, [self, id, name] {
            if (self) self->printBatch(id, name);
        });
        QObject::connect(share, &QPushButton::clicked, body, [self, id, name] {
            if (self) self->shareBatch(id, name);
        });
        column->addLayout(rowLayout({layoutItem(print, 1), layoutItem(share, 1)}, 10));
        // Holds the item rows after a successful load, or the retry button after a failed one. It
        // is filled once per outcome and the retry button removes itself, so nothing has to be
        // cleared between attempts.
        auto* lines = new QVBoxLayout;
        lines->setSpacing(CorvantaSpace::s);
        column->addLayout(lines);
        auto* state = new CorvantaText(QStringLiteral("…"), CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted));
        state->setObjectName(QStringLiteral("labelBatchDetailState"));
        column->addWidget(state);
        column->addStretch(1);
        // Kept behind a shared pointer so that the retry button can run the very same load again.
        auto loadDetail = std::make_shared<std::function<void()>>();
        *loadDetail = [body, header, meta, lines, state, id, loadDetail] {
            state->setText(QStringLiteral("…"));
            state->show();
            // The reply is tied to body, the parent of the labels it writes to.
            CodesApi::fetchLabelBatchDetail(id, body, [=](LabelBatchDetailResult r) {
                if (r.error) {
                    state->setText(*r.error);
                    auto* retry = new CorvantaButton(QCoreApplication::translate("LabelBatchesScreen", "Réessayer"), CorvantaButton::Look::filled,
                                                     CorvantaRole::color(CorvantaRole::catalogueSky));
                    retry->setObjectName(QStringLiteral("labelBatchDetailRetry"));
                    lines->addWidget(retry);
                    QObject::connect(retry, &QPushButton::clicked, body, [retry, loadDetail] {
                        // Deferred deletion, because the button is still delivering its own click
                        // at this point. The new load then puts "…" back in the state line.
                        retry->deleteLater();
                        (*loadDetail)();
                    });
                    return;
                }
                state->hide();
                // A reply without a batch object is treated as an empty one: the header shows "—"
                // and the meta line falls back to the first label type.
                const QJsonObject b = r.batch.value_or(QJsonObject());
                header->setText(b.contains("batch_number") ? ApiRead::textOr(b, "batch_number") : QStringLiteral("—"));
                QStringList parts{LabelBatchesScreen::typeLabel(b.value("label_type"))};
                if (const QString t = ApiRead::textOr(b, "template_id"); !t.isEmpty()) parts << t;
                // The placeholder dash is dropped here, so a batch without a date ends its meta
                // line with the type or template.
                if (const QString d = LabelBatchesScreen::formatDate(b.value("created_at")); d != u"—") parts << d;
                meta->setText(parts.join(QStringLiteral(" · ")));
                for (const QJsonObject& item : r.items) {
                    QStringList codes;
                    for (const char* key : {"sku", "barcode"})
                        if (const QString t = ApiRead::textOr(item, QLatin1String(key)); !t.isEmpty()) codes << t;
                    // An item with no quantity, or a null one, is shown as "× 1".
                    const QString quantity = item.contains("quantity") && !item.value("quantity").isNull() ? ApiRead::textOr(item, "quantity")
                                                                                                         : QStringLiteral("1");
                    auto* n = new CorvantaText(item.value("product_name").isString() ? item.value("product_name").toString() : QStringLiteral("—"),
                                               CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
                    auto* c = new CorvantaText(codes.join(QStringLiteral(" · ")), CorvantaType::font(TypeStyle::caption),
                                               CorvantaRole::color(CorvantaRole::textMuted));
                    auto* q = new CorvantaText(QStringLiteral("× ") + quantity, CorvantaType::font(TypeStyle::bodyStrong),
                                               CorvantaRole::color(CorvantaRole::textPrimary));
                    q->setObjectName(QStringLiteral("labelBatchItemQuantity"));
                    lines->addWidget(layoutHost(rowLayout({layoutItem(layoutHost(columnLayout({n, c})), 1), q}, 8, {0, 4, 0, 4})));
                }
            });
        };
        (*loadDetail)();
        return body;
    }, std::function<void(std::optional<bool>)>());
}

// Hands over the templates of the last successful fetch. Before one has arrived the object is
// empty and the sheet offers its built-in layouts. The list is reloaded only for a true result, so
// dismissing the sheet costs no request.
void LabelBatchesScreen::openCreate() {
    QPointer<LabelBatchesScreen> self(this);
    CreateLabelBatchSheet::open(this, templates_, [self](std::optional<bool> created) {
        if (self && created && *created) self->load();
    });
}

// Works in two asynchronous steps, download then print, and stays busy across both. Every path
// that ends the job while the page exists must call setBusy(false), or print, share and creation
// would stay blocked.
void LabelBatchesScreen::printBatch(qint64 id, const QString& name) {
    if (busy_) return;
    setBusy(true);
    QPointer<LabelBatchesScreen> self(this);
    ApiService::instance().fetchAuthenticatedBytes(CodesApi::labelBatchPdfUrl(id), this, [self, name](std::optional<QByteArray> bytes) {
        if (!self) return;
        // A missing reply and an empty body are handled alike: there is nothing to print, so the
        // job ends here with the general failure text.
        if (!bytes || bytes->isEmpty()) {
            CorvantaSnackBar::show(self, kLabelPrintFailed.text());
            self->setBusy(false);
            return;
        }
        A4PrinterService::instance().printPdfBytes(*bytes, name, self, [self](ReceiptPrintResult r) {
            if (!self) return;
            // Released whatever the outcome, before the message is chosen. A cancelled print shows
            // no message, as the user made that choice.
            self->setBusy(false);
            if (r.success) CorvantaSnackBar::show(self, Tr3("LabelBatchesScreen", "Impression lancée").text());
            else if (!r.cancelled) CorvantaSnackBar::show(self, r.message.value_or(kLabelPrintFailed.text()));
        });
    });
}

// Shares the busy flag with printBatch, so neither can start while the other runs. Downloading and
// sharing are one call here, hence a single place where the flag is released.
void LabelBatchesScreen::shareBatch(qint64 id, const QString& name) {
    if (busy_) return;
    setBusy(true);
    QPointer<LabelBatchesScreen> self(this);
    // Same naming rule as shareFileName, applied to a name already resolved: "labels" becomes
    // "labels.pdf", or "etiquettes.pdf" when the name is empty.
    const QString file = name.isEmpty() ? QStringLiteral("etiquettes.pdf") : DocumentShareService::safeFilename(name) + QStringLiteral(".pdf");
    DocumentShareService::instance().sharePdfFromUrl(CodesApi::labelBatchPdfUrl(id), file, labelShareOrigin(this), kLabelSheetsTitle.text(), name,
                                                     this, [self](DocumentShareResult r) {
                                                         if (!self) return;
                                                         self->setBusy(false);
                                                         // Unlike printing, a failure that brings no message
                                                         // stays silent, as does a cancelled share.
                                                         if (r.success)
                                                             CorvantaSnackBar::show(self, Tr3("LabelBatchesScreen", "Partage ou enregistrement ouvert")
                                                                                              .text());
                                                         else if (!r.cancelled && r.message)
                                                             CorvantaSnackBar::show(self, *r.message);
                                                     });
}

// ---------------------------------------------------------------- the creation sheet

QList<QPair<QString, QString>> CreateLabelBatchSheet::layouts(const QJsonObject& templates) {
    // An empty map means no templates are known, so the sheet still has something to offer;
    // "a4_3x8" is among these and is also the initial templateId_.
    if (templates.isEmpty())
        return {{"a4_3x8", QStringLiteral("A4 — 3×8")}, {"a4_2x7", QStringLiteral("A4 — 2×7")}, {"a4_2x5", QStringLiteral("A4 — 2×5")}};
    QList<QPair<QString, QString>> out;
    // QJsonObject iterates in key order, which therefore sets the order of the chips and which
    // entry counts as the first.
    for (auto it = templates.begin(); it != templates.end(); ++it) {
        const QJsonValue label = it.value().toObject().value("label");
        // The key doubles as the caption when the entry is not an object or has no string label,
        // so {"a4_2x7": {}} is offered as "a4_2x7".
        out << qMakePair(it.key(), it.value().isObject() && label.isString() ? label.toString() : it.key());
    }
    return out;
}

// Builds the controls from top to bottom, then fills them. The layouts are worked out before the
// body runs, because choosing a replacement for the default template needs them.
CreateLabelBatchSheet::CreateLabelBatchSheet(CorvantaModalRoute* route, const QJsonObject& templates)
    : route_(route), layouts_(layouts(templates)) {
    setObjectName(QStringLiteral("labelBatchCreate"));
    // A layout map without the default makes its first entry the choice.
    if (!templates.isEmpty() && !templates.contains(templateId_)) templateId_ = layouts_.first().first;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::sm, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
    column->setSpacing(CorvantaSpace::smPlus);
    column->addWidget(corvantaSheetHeader(Tr3("LabelBatchesScreen", "Nouvelle planche").text(), QString(), LucideIcons::tags,
                                          [this] {
                                              // The header's close button does nothing during a
                                              // submission, so the sheet is still there to receive
                                              // the outcome.
                                              if (!submitting_) route_->closeWithoutValue();
                                          },
                                          CorvantaRole::color(CorvantaRole::catalogueSky)));
    const auto caption = [](const Tr3& t) {
        return new CorvantaText(t.text(), CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::textMuted));
    };
    column->addWidget(caption(Tr3("LabelBatchesScreen", "Type d’étiquette")));
    QList<QWidget*> typeRow;
    for (const auto& [key, label, tone] : labelTypes()) {
        // The key is copied into the callback, which runs long after the loop variable is gone.
        auto* chip = new KitChip(label, [this, key = key] { setLabelType(key); }, CorvantaRole::catalogueSky, KitChip::Look::outline);
        chip->setObjectName(QStringLiteral("labelType_") + key);
        typeChips_ << qMakePair(key, chip);
        typeRow << chip;
    }
    column->addWidget(new KitChipRow(typeRow));
    column->addWidget(caption(Tr3("LabelBatchesScreen", "Mise en page")));
    QList<QWidget*> layoutRow;
    for (const auto& [key, label] : layouts_) {
        // The caption comes from the layout list and is data, so it is marked as not to be
        // translated, unlike the type chips.
        auto* chip = new KitChip(Tr3::untranslated(label), [this, key = key] { setTemplate(key); }, CorvantaRole::accentAlt, KitChip::Look::outline);
        chip->setObjectName(QStringLiteral("labelLayout_") + key);
        layoutChips_ << qMakePair(key, chip);
        layoutRow << chip;
    }
    column->addWidget(new KitChipRow(layoutRow));
    searchField_ = new QLineEdit;
    searchField_->setObjectName(QStringLiteral("labelBatchSearch"));
    searchField_->setPlaceholderText(Tr3("LabelBatchesScreen", "Rechercher un produit…").text());
    column->addWidget(searchField_);
    debounce_ = new QTimer(this);
    // Each keystroke starts the timer again, so a quick run of keys ends in one request instead of
    // one per key.
    debounce_->setSingleShot(true);
    debounce_->setInterval(280);
    // A search runs 280 ms after the last key, for the text then in the field.
    connect(searchField_, &QLineEdit::textChanged, debounce_, qOverload<>(&QTimer::start));
    connect(debounce_, &QTimer::timeout, this, [this] { search(searchField_->text()); });
    picksTitle_ = new CorvantaText(QString(), CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
    picksTitle_->setObjectName(QStringLiteral("labelBatchPicksTitle"));
    column->addWidget(picksTitle_);
    picksColumn_ = new QVBoxLayout;
    picksColumn_->setSpacing(CorvantaSpace::s);
    column->addLayout(picksColumn_);
    resultsColumn_ = new QVBoxLayout;
    resultsColumn_->setSpacing(CorvantaSpace::xs);
    column->addLayout(resultsColumn_);
    error_ = new CorvantaText(QString(), CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::markDanger));
    error_->setObjectName(QStringLiteral("labelBatchError"));
    column->addWidget(error_);
    generate_ = new CorvantaButton(Tr3("LabelBatchesScreen", "Générer le PDF").text(), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::catalogueSky));
    generate_->setObjectName(QStringLiteral("labelBatchGenerate"));
    connect(generate_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(generate_);
    // Must come after every widget has been created: rebuildPicks() ends in refreshControls(),
    // which touches the error text and the button made last.
    rebuildPicks();
    refreshControls();
    // An empty search fills the results at once, so products can be picked before anything is
    // typed.
    search(QString());
}

// Puts the sheet's content in a scroll area, which takes ownership of it, so long lists of picks
// and results stay reachable. Resizing with the area keeps the content as wide as the sheet.
CorvantaModalRoute* CreateLabelBatchSheet::open(QWidget* context, const QJsonObject& templates, std::function<void(std::optional<bool>)> done) {
    return Sheet::open<bool>(context, Sheet::Kind::picker, [templates](CorvantaModalRoute* route) -> QWidget* {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(new CreateLabelBatchSheet(route, templates));
        return scroll;
    }, std::move(done));
}

void CreateLabelBatchSheet::setLabelType(const QString& type) {
    labelType_ = type;
    refreshControls();
}

void CreateLabelBatchSheet::setTemplate(const QString& id) {
    templateId_ = id;
    refreshControls();
}

// Starts a product search and shows the waiting mark until its reply arrives. The number taken
// here identifies the request, since replies may return in another order than they were sent.
void CreateLabelBatchSheet::search(const QString& text) {
    searching_ = true;
    const int generation = ++searchGeneration_;
    rebuildResults();
    ProductsListRequest request;
    request.filters.q = text.trimmed();
    request.filters.sort = QStringLiteral("name");
    request.perPage = 30;
    request.withStats = false;
    QPointer<CreateLabelBatchSheet> self(this);
    ProductsApi::fetchProductsList(request, this, [self, generation](std::optional<ProductsListResult> r) {
        // Only the latest search may fill the list. If request 2 answers after request 3 has
        // started, 2 differs from 3 and the reply is dropped; searching_ stays true until request
        // 3 answers.
        if (!self || generation != self->searchGeneration_) return;
        self->searching_ = false;
        // A failed request leaves an empty list, so it looks the same as a search without matches.
        self->results_ = r ? r->data : QList<QJsonObject>();
        self->rebuildResults();
    });
}

// Adds the product, or takes it out if its id is already picked; this keeps at most one pick per
// product id. Both lists are redrawn, as the results carry a tick for each picked product.
void CreateLabelBatchSheet::toggle(const QJsonObject& product) {
    const qint64 id = ProductsParse::id(product.value("id"));
    for (qsizetype i = 0; i < picks_.size(); ++i)
        if (picks_[i].productId == id) {
            picks_.removeAt(i);
            rebuildPicks();
            rebuildResults();
            return;
        }
    // Name and SKU are copied into the pick, so it stays readable after a new search has replaced
    // the results.
    picks_ << Pick{id, ApiRead::textOr(product, "name"), ApiRead::textOr(product, "sku"), 1};
    rebuildPicks();
    rebuildResults();
}

// Keeps each quantity between 1 and 100: from 100, +1 gives 101 and is cut back to 100. The
// results are not redrawn, as they show whether a product is picked but not how many labels it
// gets.
void CreateLabelBatchSheet::changeQuantity(qint64 productId, int delta) {
    for (Pick& p : picks_)
        if (p.productId == productId) {
            // Minus at 1 has no effect; taking a product out is left to its remove button or a
            // second tap in the results.
            if (delta < 0 && p.quantity <= 1) return;
            p.quantity = std::clamp(p.quantity + delta, 1, 100);
        }
    rebuildPicks();
}

// Also redraws the results, so that the product loses its tick there.
void CreateLabelBatchSheet::remove(qint64 productId) {
    picks_.removeIf([productId](const Pick& p) { return p.productId == productId; });
    rebuildPicks();
    rebuildResults();
}

// Redraws the selection from picks_, which is the source of truth; the rows keep no state of their
// own. Any change to picks_ has to be followed by this call.
void CreateLabelBatchSheet::rebuildPicks() {
    while (QLayoutItem* item = picksColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    picksTitle_->setText(Tr3("LabelBatchesScreen", "Sélection (%1)").arg(qint64(picks_.size())).text());
    picksTitle_->setVisible(!picks_.isEmpty());
    const QColor ink = CorvantaRole::color(CorvantaRole::textPrimary), muted = CorvantaRole::color(CorvantaRole::textMuted);
    for (const Pick& p : picks_) {
        auto* name = new CorvantaText(p.name, CorvantaType::font(TypeStyle::bodyStrong), ink);
        name->setMaxLines(1);
        auto* sku = new CorvantaText(p.sku.isEmpty() ? QStringLiteral("—") : p.sku, CorvantaType::font(TypeStyle::caption), muted);
        const auto button = [this](const QString& text, const QString& objectName, std::function<void()> run) {
            auto* b = new QToolButton;
            b->setText(text);
            b->setObjectName(objectName);
            connect(b, &QToolButton::clicked, this, std::move(run));
            return b;
        };
        // The row's buttons capture the id and look the pick up when clicked, because a reference
        // into picks_ would not outlive changes to the list.
        const qint64 id = p.productId;
        auto* quantity = new CorvantaText(QString::number(p.quantity), CorvantaType::font(TypeStyle::bodyStrong), ink);
        quantity->setObjectName(QStringLiteral("labelPickQuantity_%1").arg(id));
        auto* row = layoutHost(rowLayout({layoutItem(layoutHost(columnLayout({name, sku})), 1),
                                          button(QStringLiteral("−"), QStringLiteral("labelPickMinus_%1").arg(id), [this, id] { changeQuantity(id, -1); }),
                                          quantity,
                                          button(QStringLiteral("+"), QStringLiteral("labelPickPlus_%1").arg(id), [this, id] { changeQuantity(id, 1); }),
                                          button(QStringLiteral("✕"), QStringLiteral("labelPickRemove_%1").arg(id), [this, id] { remove(id); })},
                                         8));
        picksColumn_->addWidget(row);
    }
    // Whether anything is picked decides if the generate button is enabled, so the controls are
    // updated with the rows.
    refreshControls();
}

// Redraws the results from results_ and picks_. While a search is pending it shows just "…", so
// rows of the previous query cannot be tapped under the new text.
void CreateLabelBatchSheet::rebuildResults() {
    while (QLayoutItem* item = resultsColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QColor ink = CorvantaRole::color(CorvantaRole::textPrimary), muted = CorvantaRole::color(CorvantaRole::textMuted);
    if (searching_) {
        resultsColumn_->addWidget(new CorvantaText(QStringLiteral("…"), CorvantaType::font(TypeStyle::body), muted));
        return;
    }
    for (const QJsonObject& product : results_) {
        const qint64 id = ProductsParse::id(product.value("id"));
        bool picked = false;
        // The tick is worked out from the product id, so a product picked in an earlier search
        // appears ticked when it turns up again.
        for (const Pick& p : picks_) picked = picked || p.productId == id;
        auto* tap = new CorvantaTapBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 10));
        tap->setObjectName(QStringLiteral("labelResult_%1").arg(id));
        QStringList codes;
        for (const char* key : {"sku", "barcode"})
            if (const QString t = ApiRead::textOr(product, QLatin1String(key)); !t.isEmpty()) codes << t;
        auto* name = new CorvantaText(product.value("name").isString() ? product.value("name").toString() : QStringLiteral("—"),
                                      CorvantaType::font(TypeStyle::body), ink);
        name->setMaxLines(1);
        tap->setLayout(rowLayout({corvantaIcon(picked ? LucideIcons::circleCheck : LucideIcons::circle, 18,
                                               CorvantaRole::color(picked ? CorvantaRole::catalogueEmerald : CorvantaPalette::slate400)),
                                  layoutItem(layoutHost(columnLayout({name, new CorvantaText(codes.join(QStringLiteral(" · ")),
                                                                                             CorvantaType::font(TypeStyle::caption), muted)})),
                                             1)},
                                 10, {10, 6, 10, 6}));
        connect(tap, &CorvantaTapBox::clicked, this, [this, product] { toggle(product); });
        resultsColumn_->addWidget(tap);
    }
}

// Brings chips, button and error line in line with the fields. It changes no field itself, so it
// can be called after any of them has been set.
void CreateLabelBatchSheet::refreshControls() {
    for (const auto& [key, chip] : typeChips_) chip->setSelected(key == labelType_);
    for (const auto& [key, chip] : layoutChips_) chip->setSelected(key == templateId_);
    generate_->setEnabled(!picks_.isEmpty() && !submitting_);
    generate_->setBusy(submitting_);
    // The error line takes up room only when it has text.
    error_->setVisible(!error_->text().isEmpty());
}

// Sends the picks with the chosen type and layout. The check on submitting_ stops a second call
// from creating the same batch twice, whatever state the button is in.
void CreateLabelBatchSheet::submit() {
    if (picks_.isEmpty() || submitting_) return;
    submitting_ = true;
    error_->setText(QString());
    // Locks the route for as long as the request runs; the reply below has to unlock it on success
    // and failure alike.
    route_->setCloseLocked(true);
    refreshControls();
    QList<LabelBatchItem> items;
    for (const Pick& p : picks_) items << LabelBatchItem{p.productId, p.quantity};
    QPointer<CreateLabelBatchSheet> self(this);
    CodesApi::createLabelBatch(items, labelType_, templateId_, this, [self](ApiActionResult r) {
        if (!self) return;
        self->submitting_ = false;
        // Unlocked before close(true), so the lock taken for the request is gone when the sheet
        // closes itself.
        self->route_->setCloseLocked(false);
        if (r.success) return self->route_->close(true);
        // On failure the sheet stays open with its picks, type and layout, so the user can try
        // again; refreshControls() then shows the error and enables the button.
        self->error_->setText(r.error.value_or(QCoreApplication::translate("ApiTexts", "Erreur")));
        self->refreshControls();
    });
}
