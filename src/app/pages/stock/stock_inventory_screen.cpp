/*
 * Shows the stock lines that match the filters, as a table or as cards, and prints or shares them
 * as a PDF. The chips and the filters sheet change filters_ and call load(); startLoad() then
 * reads the list page by page through fetchPage() and puts the lines in place only once the last
 * page is in. refresh() redraws the chips, figures and both line views from the stored state.
 * latest_ drops the pages of an older read, and busy_ keeps a second export from starting while
 * one runs.
 */
#include "app/pages/stock/stock_inventory_screen.h"

#include "app/kit/chip.h"
#include "app/kit/latest_request.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/record_list_model.h"
#include "app/kit/record_page.h"
#include "app/pages/stock/stock_filters_sheet.h"
#include "app/pages/stock/stock_format.h"
#include "app/pages/stock/stock_labels.h"
#include "app/pages/stock/stock_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"
#include "services/printing/a4_printer_service.h"
#include "services/printing/document_share_service.h"
#include "services/products/product_labels.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

// Adds up quantity times cost price over the lines given, so the total covers what is listed.
// Lines of 3 at 10 and 2 at 4.5 give 30 + 9 = 39, and an empty list gives 0.
double StockInventoryScreen::totalValuation(const QList<QJsonObject>& lines) {
    double total = 0;
    for (const QJsonObject& l : lines) total += ProductsParse::decimal(l.value(u"qty")) * ProductsParse::decimal(l.value(u"cost_price"));
    return total;
}

// The expiry text of a line tracked by lot, or no value when there is nothing to show. The order
// of the tests decides: an unreadable date leaves the status text alone, an expired line gets its
// own word, a known status goes before the date, and "DLC" with the date is what remains.
std::optional<QString> StockInventoryScreen::expiryLabel(const QJsonObject& line) {
    const QJsonValue raw = line.value(u"nearest_expiry_date");
    // A string or a number is accepted. Null, a missing key or another type gives empty text, and
    // so no label.
    const QString text = raw.isString() ? raw.toString() : (raw.isDouble() ? QString::number(raw.toDouble()) : QString());
    if (!ProductsParse::flag(line.value(u"track_lot")) || text.isEmpty()) return std::nullopt;
    const QString status = ProductsLabels::expiryStatusLabel(AppLocalizations::current(), line);
    // Only the first ten characters are read, so a time after the yyyy-MM-dd part doesn't make the
    // date invalid.
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid()) {
        if (status.isEmpty()) return std::nullopt;
        return status;
    }
    const QString date = d.toString(QStringLiteral("dd/MM/yyyy"));
    // Tested before the status, so an expired line gets this word whatever its status text says.
    if (ProductsFormat::isExpired(line)) return Tr3("StockInventoryScreen", "Périmés").text() + QStringLiteral(" · ") + date;
    // An empty status or a lone dash says nothing useful, so such a line falls through to the
    // plain date.
    if (!status.isEmpty() && status != u"—") return status + QStringLiteral(" · ") + date;
    return QStringLiteral("DLC ") + date;
}

// Year first and minutes last, so the names sort by time. Two shares within the same minute get
// the same name.
QString StockInventoryScreen::shareFileName(const QDateTime& when) {
    return QStringLiteral("Inventaire_") + when.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
}

namespace {

// The filter key and colour of each status chip, with the empty key for "all". refresh() matches
// chips to entries by position, so the chips must be made in this order.
const QList<std::pair<QString, QRgb>>& inventoryStatusKeys() {
    static const QList<std::pair<QString, QRgb>> k = {{QString(), CorvantaRole::accent},
                                                      {QStringLiteral("low"), CorvantaPalette::amber500},
                                                      {QStringLiteral("out"), CorvantaPalette::red500},
                                                      {QStringLiteral("expiry"), CorvantaRole::markWarning},
                                                      {QStringLiteral("expired"), CorvantaRole::markDanger}};
    return k;
}

// A status other than the three known ones gets a neutral pill, with the text that StockLabels
// gives for it.
Status inventoryStatusPill(const QJsonObject& line) {
    const QString s = line.value(u"stock_status").toString();
    const QString label = StockLabels::status(AppLocalizations::current(), s);
    if (s == u"out") return Status::danger(label);
    if (s == u"low") return Status::warning(label);
    if (s == u"ok") return Status::success(label);
    return Status::neutral(label);
}

// toString() gives empty text for a missing key, for null and for a value that is not a string, so
// all of these show as a dash.
QString inventoryDash(const QJsonObject& o, const char* key) {
    const QString t = o.value(QLatin1String(key)).toString();
    return t.isEmpty() ? QStringLiteral("—") : t;
}

RecordPage::Setup inventorySetup() {
    RecordPage::Setup s;
    s.name = QStringLiteral("inventory");
    s.fallbackTitle = Tr3("StockInventoryScreen", "Inventaire complet");
    s.loadError = Tr3("StockInventoryScreen", "Impossible de charger le stock.");
    // Copies the title, so fallbackTitle has to be set first.
    s.heroTitle = s.fallbackTitle;
    s.heroSubtitle = Tr3("StockInventoryScreen", "Liste imprimable par boutique avec filtres avancés");
    s.heroColors = {CorvantaPalette::teal700, CorvantaPalette::cyan600, CorvantaPalette::indigo500};
    s.search = Tr3("StockInventoryScreen", "Rechercher un produit…");
    s.searchOnEnter = true; // the search asks the backend
    s.sectionTitle = Tr3("StockInventoryScreen", "Lignes de stock");
    s.loadAtOnce = false; // the lines and chips are built first
    return s;
}

// Handlers change the stored state and read again, and refresh() draws the result. Callbacks that
// can arrive after the page is gone hold it in a QPointer and test that before touching it.
class StockInventory : public RecordPage {
public:
    explicit StockInventory(const StockFilters& filters) : RecordPage(inventorySetup()), filters_(filters) {
        setObjectName(QStringLiteral("inventoryScreen"));
        // The table from 900 px, the cards below.
        model_ = new QStandardItemModel(0, 7, this);
        table_ = new QTableView;
        table_->setObjectName(QStringLiteral("inventoryTable"));
        table_->setModel(model_);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionMode(QAbstractItemView::NoSelection);
        table_->verticalHeader()->hide();
        table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        // fillLines() makes the table as high as its rows, so it needs no scroll bar of its own.
        table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        cardsModel_ = new RecordListModel<QJsonObject>([this](const QJsonObject& l) { return card(l); }, {}, this);
        cards_ = new FittedListView(QStringLiteral("inventoryCards"));
        cards_->setModel(cardsModel_);
        empty_ = new CorvantaEmptyState(LucideIcons::clipboardList, Tr3("StockInventoryScreen", "Aucun enregistrement").text() +
                                                                          QStringLiteral("\n") +
                                                                          Tr3("StockInventoryScreen", "Créez des données depuis le tableau de bord web ou attendez la synchronisation.")
                                                                              .text());
        empty_->setObjectName(QStringLiteral("inventoryEmpty"));
        print_ = new CorvantaButton(Tr3("StockInventoryScreen", "Imprimer PDF").text(), CorvantaButton::Look::filled,
                                    CorvantaPalette::color(CorvantaPalette::teal700));
        print_->setObjectName(QStringLiteral("inventoryPrint"));
        print_->setLeadingIcon(LucideIcons::printer, 16);
        share_ = new CorvantaButton(Tr3("StockInventoryScreen", "Partager PDF").text(), CorvantaButton::Look::outlined,
                                    CorvantaPalette::color(CorvantaPalette::teal700));
        share_->setObjectName(QStringLiteral("inventoryShare"));
        share_->setLeadingIcon(LucideIcons::share2, 16);
        auto* filtersButton = new CorvantaButton(Tr3("StockInventoryScreen", "Filtres").text(), CorvantaButton::Look::filled,
                                                 CorvantaRole::color(CorvantaRole::accent));
        filtersButton->setObjectName(QStringLiteral("inventoryFilters"));
        filtersButton->setLeadingIcon(LucideIcons::slidersHorizontal, 16);
        connect(print_, &QPushButton::clicked, this, [this] { printPdf(); });
        connect(share_, &QPushButton::clicked, this, [this] { sharePdf(); });
        connect(filtersButton, &QPushButton::clicked, this, [this] { openFilters(); });
        caption_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        caption_->setObjectName(QStringLiteral("inventoryCaption"));
        auto* actions = layoutHost(rowLayout({print_, share_, layoutStretch(), filtersButton}, CorvantaSpace::sm, {0, 0, 0, CorvantaSpace::sm}));
        auto* content = layoutHost(columnLayout({actions, caption_, layoutSpace(CorvantaSpace::sm), table_, cards_, empty_}));

        // Starts empty: the shops are known only once the first answer brings the meta, so
        // refresh() fills this row. The status chips are fixed and are made here.
        shopInner_ = new QWidget;
        shopRow_ = new QHBoxLayout(shopInner_);
        shopRow_->setContentsMargins(0, 0, 0, 0);
        shopRow_->setSpacing(CorvantaSpace::sm);
        auto* statusRow = new QWidget;
        auto* sr = new QHBoxLayout(statusRow);
        sr->setContentsMargins(0, 0, 0, 0);
        sr->setSpacing(CorvantaSpace::sm);
        for (const auto& [key, colour] : inventoryStatusKeys()) {
            // refresh() marks the chosen chip once the read has completed. The key is copied into
            // the handler because the loop variable is gone by the time of a tap.
            auto* chip = new KitChip(Tr3::untranslated(StockLabels::stockFilterLabel(AppLocalizations::current(), key)), [this, key = key] {
                                                     filters_.stock = key;
                                                     load();
                                                 }, colour, KitChip::Look::outline);
            chip->setObjectName(QStringLiteral("inventoryStatus_") + (key.isEmpty() ? QStringLiteral("all") : key));
            statusChips_ << chip;
            sr->addWidget(chip);
        }
        sr->addStretch();

        // Has to come before refresh(), which looks for a KitChipRow among the parents of
        // shopInner_ to show or hide it.
        addChipRow(shopInner_);
        addChipRow(statusRow);
        setContent(content);
        // Has to come before reload(): gather() takes the search from the field, not from
        // filters_.q, so a search passed in would otherwise be lost.
        searchField()->setText(filters_.q);
        // From here on resizeEvent() may switch the line views. Before this their pointers may not
        // be set yet.
        built_ = true;
        // Draws the page without lines first. The setup turned off loading at once, so reload()
        // has to start the first read.
        refresh();
        reload();
    }

protected:
    // Every page is read before anything shows: the whole read is the page's one load.
    void startLoad(int generation) override {
        QPointer<StockInventory> self(this);
        gather([self, generation](std::optional<QString> error) {
            // Drops an answer that belongs to an earlier load, or that arrives after the page is
            // gone.
            if (!self || !self->isLatest(generation)) return;
            // Set before finishLoad(), so the text is in place when the load is marked as failed.
            if (error) self->setLoadErrorDetail(*error);
            self->finishLoad(generation, !error);
        });
    }
    void resizeEvent(QResizeEvent* e) override {
        RecordPage::resizeEvent(e);
        if (built_) showLinesForm();
    }

private:
    // The card form of one line; its subtitle ends with the line's value, quantity times cost
    // price. The quantity is rounded to a whole number here, while the table keeps up to two
    // decimals: 2.5 shows as 3 on the card and as "2,5" in the table.
    RowCard card(const QJsonObject& l) const {
        RowCard c;
        c.title = l.value(u"name").toString();
        QStringList parts{inventoryDash(l, "category_name") + QStringLiteral(" · ") + inventoryDash(l, "brand_name")};
        if (const auto expiry = expiryLabel(l)) parts << *expiry;
        parts << Tr3("StockInventoryScreen", "Achat").text() + u' ' + ProductsFormat::money(l.value(u"cost_price"), currency_)
              << Tr3("StockInventoryScreen", "Vente").text() + u' ' + ProductsFormat::money(l.value(u"sale_price"), currency_)
              << ProductsFormat::money(ProductsParse::decimal(l.value(u"qty")) * ProductsParse::decimal(l.value(u"cost_price")), currency_);
        c.subtitle = parts.join(QStringLiteral(" · "));
        c.trailing = StockFormat::whole(ProductsParse::decimal(l.value(u"qty")));
        c.status = inventoryStatusPill(l);
        c.icon = LucideIcons::package;
        c.chevron = false;
        return c;
    }
    static std::optional<QString> expiryLabel(const QJsonObject& l) { return StockInventoryScreen::expiryLabel(l); }

    // The typed search.
    QString typedSearch() const { return searchText().trimmed(); }

    void load() { reload(); }

    // Reads every page of the list, then shows them all at once.
    void gather(std::function<void(std::optional<QString>)> done) {
        // The read works on a copy. filters_ takes it over when the read completes, or sooner if a
        // default shop has to be filled in.
        StockFilters asked = filters_;
        asked.q = typedSearch();
        // On the first read meta_ is still empty, so the default shop may be settled only when
        // page 1 has arrived; fetchPage() checks again there.
        asked = stockWithDefaultShop(asked, meta_, allShops_);
        // Taking a new number makes pages still on their way for an earlier read fail the
        // isCurrent() test.
        const int g = latest_.start();
        // Shared by the callbacks of all pages of this read. lines_ stays untouched meanwhile, so
        // a read that fails halfway leaves the earlier lines whole.
        auto gathered = std::make_shared<QList<QJsonObject>>();
        fetchPage(asked, 1, g, gathered, std::move(done));
    }

    // Reads one page, then calls itself for the next with the same number g and the same list.
    // Pages are therefore asked for one after another and their lines keep the backend's order.
    // Each answer leads either to another fetchPage() or to one call of done, which must not be
    // skipped, since the page's load ends through it.
    void fetchPage(StockFilters asked, int page, int g, std::shared_ptr<QList<QJsonObject>> gathered,
                   std::function<void(std::optional<QString>)> done) {
        QPointer<StockInventory> self(this);
        // The meta is asked for with page 1 only, and only while none is stored.
        StockApi::fetchStockListWithError(StockListRequest{asked, true, page, page == 1 && !meta_}, this,
                                          [self, asked, page, g, gathered, done](FetchResult<StockListResult> r) {
                                              // An older read's pages never reach the lines (the page drops its answer too).
                                              if (!self || !self->latest_.isCurrent(g)) return done(std::nullopt);
                                              // One failed page ends the whole read and the lines
                                              // gathered so far are dropped. A missing or empty
                                              // error text is replaced by the general one.
                                              if (!r.data) {
                                                  const QString e = r.error.value_or(QString());
                                                  return done(e.isEmpty() ? Tr3("StockInventoryScreen", "Impossible de charger le stock.")
                                                                                .text()
                                                                          : e);
                                              }
                                              // Only the meta tells which shops there are, so the
                                              // default shop is worked out again here. If a read
                                              // asked for shop 0 and this gives shop 4, the page
                                              // just received is for the wrong shop. It has not
                                              // been added to the list yet, so it is dropped and
                                              // page 1 is read again for shop 4.
                                              if (page == 1 && r.data->meta) {
                                                  self->meta_ = r.data->meta;
                                                  const StockFilters resolved = stockWithDefaultShop(asked, self->meta_, self->allShops_);
                                                  if (resolved.shopId != asked.shopId) {
                                                      self->filters_ = resolved;
                                                      return self->fetchPage(resolved, 1, g, gathered, done);
                                                  }
                                              }
                                              *gathered += r.data->items;
                                              // The statistics and the currency are taken from the
                                              // first page; later pages only add lines.
                                              if (page == 1) {
                                                  self->stats_ = r.data->stats;
                                                  self->currency_ = r.data->currencySymbol;
                                              }
                                              // With 3 pages in total it reads 1, 2 and 3; with a
                                              // total of 0 or 1 it stops after the first. Page 500
                                              // is the last in any case, so a huge total can't
                                              // keep the read going without end.
                                              if (page < r.data->pagination.totalPages && page < 500)
                                                  return self->fetchPage(asked, page + 1, g, gathered, done);
                                              // Filters and lines are replaced together, so the
                                              // chips that refresh() marks belong to the lines
                                              // shown. Both are in place before done() ends the
                                              // load.
                                              self->filters_ = asked;
                                              self->lines_ = *gathered;
                                              self->refresh();
                                              done(std::nullopt);
                                          });
    }

    // Runs before the first read, after each complete one and when an export starts or ends. It
    // must therefore cope with no meta and no lines, and must not start a read itself.
    void refresh() {
        // Shop chips, only with several accessible shops.
        const QList<QJsonObject> shops = stockAccessibleShops(meta_);
        // takeAt() gives up the layout item but doesn't delete its widget, so both are removed by
        // hand. deleteLater() keeps a chip alive until the event loop runs again, in case its own
        // click is still being handled.
        while (QLayoutItem* it = shopRow_->takeAt(0)) {
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        // Climbs from the inner widget to the row around it, so that the whole row disappears and
        // not just its chips.
        for (QWidget* w = shopInner_; w; w = w->parentWidget())
            if (auto* row = qobject_cast<KitChipRow*>(w)) row->setVisible(shops.size() > 1);
        if (shops.size() > 1) {
            QList<std::pair<qint64, QString>> entries{{0, Tr3("StockInventoryScreen", "Toutes").text()}};
            for (const QJsonObject& s : shops) entries << std::pair{ProductsParse::id(s.value(u"id")), s.value(u"name").toString()};
            for (const auto& [id, name] : entries) {
                auto* chip = new KitChip(Tr3::untranslated(name), [this, id = id] {
                    filters_.shopId = id;
                    // shopId is 0 both for "all shops" and for no shop set; this flag lets
                    // stockWithDefaultShop() tell the two apart.
                    allShops_ = id == 0;
                    load();
                }, CorvantaRole::accentAlt, KitChip::Look::outline);
                chip->setObjectName(QStringLiteral("inventoryShop_%1").arg(id));
                chip->setSelected(filters_.shopId == id);
                shopRow_->addWidget(chip);
            }
            shopRow_->addStretch();
        }
        for (int i = 0; i < statusChips_.size(); ++i) statusChips_[i]->setSelected(inventoryStatusKeys()[i].first == filters_.stock);
        // The time of this redraw, so it also moves on when an export starts or ends.
        caption_->setText(Tr3("StockInventoryScreen", "Généré le %1")
                              .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")))
                              .text());
        print_->setEnabled(!busy_);
        share_->setEnabled(!busy_);
        fillLines();
        using R = CorvantaRole;
        setCount(int(lines_.size()));
        // The product count and the valuation come from the lines listed, the total quantity and
        // the alerts from the backend's statistics. Alerts add low and out of stock: 4 low and 2
        // out show 6.
        setFigures({{Tr3("StockInventoryScreen", "Produits"), QString::number(lines_.size()), LucideIcons::package, R::accent},
                    {Tr3("StockInventoryScreen", "Qté totale"), StockFormat::whole(stats_.totalStock), LucideIcons::boxes, R::catalogueSky},
                    {Tr3("StockInventoryScreen", "Valorisation"), ProductsFormat::money(StockInventoryScreen::totalValuation(lines_), currency_),
                     LucideIcons::wallet, R::catalogueEmerald},
                    {Tr3("StockInventoryScreen", "Alertes"), QString::number(stats_.lowStock + stats_.outStock), LucideIcons::alertTriangle,
                     CorvantaPalette::amber500}});
    }

    // Fills the table and the cards alike, whichever is visible, so a change of width only has to
    // switch between them.
    void fillLines() {
        // Removing the rows also deletes their items, which belong to the model.
        model_->setRowCount(0);
        model_->setHorizontalHeaderLabels({Tr3("StockInventoryScreen", "Produit").text(), Tr3("StockInventoryScreen", "Catégorie").text(),
                                           Tr3("StockInventoryScreen", "Marque").text(), Tr3("StockInventoryScreen", "Qté").text(),
                                           Tr3("StockInventoryScreen", "Prix achat").text(),
                                           Tr3("StockInventoryScreen", "Prix vente").text(),
                                           Tr3("StockInventoryScreen", "Valorisation").text()});
        for (const QJsonObject& l : lines_) {
            const double qty = ProductsParse::decimal(l.value(u"qty"));
            QString name = l.value(u"name").toString();
            auto* nameItem = new QStandardItem(name);
            if (const auto expiry = expiryLabel(l)) {
                // The expiry goes on a second line of the same cell, so rows differ in height and
                // are measured below.
                nameItem->setText(name + u'\n' + *expiry);
                nameItem->setForeground(CorvantaRole::color(ProductsFormat::isExpired(l) ? CorvantaPalette::red500 : CorvantaRole::markWarning));
            }
            QList<QStandardItem*> row{nameItem,
                                      new QStandardItem(inventoryDash(l, "category_name")),
                                      new QStandardItem(inventoryDash(l, "brand_name")),
                                      new QStandardItem(StockFormat::quantity(qty)),
                                      new QStandardItem(ProductsFormat::money(l.value(u"cost_price"), currency_)),
                                      new QStandardItem(ProductsFormat::money(l.value(u"sale_price"), currency_)),
                                      new QStandardItem(ProductsFormat::money(qty * ProductsParse::decimal(l.value(u"cost_price")), currency_))};
            model_->appendRow(row);
        }
        // Rows must be filled and sized before their heights are added up. A header of 30 px and
        // three rows of 40 px give 30 + 4 + 120 = 154 px.
        table_->resizeRowsToContents();
        int h = table_->horizontalHeader()->height() + 4;
        for (int r = 0; r < model_->rowCount(); ++r) h += table_->rowHeight(r);
        table_->setFixedHeight(h);
        cardsModel_->replace(lines_);
        showLinesForm();
    }

    // Switches visibility only and refills nothing, as it runs on every resize. A width of exactly
    // 900 shows the table. Without lines both views are hidden and the empty state takes their
    // place.
    void showLinesForm() {
        const bool wide = width() >= 900;
        table_->setVisible(wide && !lines_.isEmpty());
        cards_->setVisible(!wide && !lines_.isEmpty());
        empty_->setVisible(lines_.isEmpty());
    }

    void openFilters() {
        // Does nothing while a modal is open in this window, so a second click can't stack another
        // sheet.
        if (CorvantaModalRoute::topmost(window())) return;
        QPointer<StockInventory> self(this);
        StockFiltersSheet::open(this, filters_, meta_.value_or(StockMeta{}), stats_, [self](std::optional<StockFilters> f) {
            // No value means the sheet was closed without applying or resetting, so the filters
            // stay and nothing is read.
            if (!self || !f) return;
            self->filters_ = *f;
            // The sheet offers the shop field under this same condition. With one shop or none the
            // user had no choice to make, so the flag stays as it was.
            if (stockAccessibleShops(self->meta_).size() > 1) self->allShops_ = f->shopId == 0;
            self->load();
        }, StockFiltersSheet::Form::inventory);
    }

    // Takes the search text from the field at this moment, so the PDF follows what is typed even
    // if the list has not been read again for it.
    StockFilters exportFilters() const {
        StockFilters f = filters_;
        f.q = typedSearch();
        return f;
    }

    // Works in two steps: fetch the PDF's bytes, then pass them to the printer service. While the
    // page exists, each outcome has to end in finishExport(), as nothing else clears busy_ and
    // enables the buttons again.
    void printPdf() {
        if (busy_) return;
        busy_ = true;
        // Draws both export buttons disabled, now that busy_ is set.
        refresh();
        const QString failed = Tr3("StockInventoryScreen", "Impossible d'imprimer l'inventaire").text();
        QPointer<StockInventory> self(this);
        ApiService::instance().fetchAuthenticatedBytes(StockApi::stockInventoryPdfUrl(exportFilters()), this,
                                                        [self, failed](std::optional<QByteArray> bytes) {
                                                            if (!self) return;
                                                            // An empty body counts as a failure, just like no
                                                            // body, and never reaches the printer.
                                                            if (!bytes || bytes->isEmpty()) {
                                                                self->finishExport(failed, false);
                                                                return;
                                                            }
                                                            A4PrinterService::instance().printPdfBytes(
                                                                *bytes, Tr3("StockInventoryScreen", "Inventaire complet").text(), self,
                                                                [self, failed](ReceiptPrintResult r) {
                                                                    if (!self) return;
                                                                    if (r.success)
                                                                        return self->finishExport(
                                                                            Tr3("StockInventoryScreen", "Impression lancée").text(), true);
                                                                    // Cancelling is no error: the empty text frees the
                                                                    // buttons without showing a message.
                                                                    if (r.cancelled) return self->finishExport({}, true);
                                                                    self->finishExport(r.message.value_or(failed), false);
                                                                });
                                                        });
    }

    // Shares the guard and the ending of printPdf(), but hands the address to the share service
    // instead of fetching the bytes here.
    void sharePdf() {
        if (busy_) return;
        busy_ = true;
        refresh();
        QPointer<StockInventory> self(this);
        // The page's area in screen coordinates, as mapToGlobal() converts its top left corner.
        const QRect origin(mapToGlobal(QPoint(0, 0)), size());
        DocumentShareService::instance().sharePdfFromUrl(
            StockApi::stockInventoryPdfUrl(exportFilters()), StockInventoryScreen::shareFileName(QDateTime::currentDateTime()), origin,
            Tr3("StockInventoryScreen", "Inventaire complet").text(),
            Tr3("StockInventoryScreen", "Liste imprimable par boutique avec filtres avancés")
                .text(),
            this, [self](DocumentShareResult r) {
                if (!self) return;
                if (r.success)
                    return self->finishExport(
                        Tr3("StockInventoryScreen", "Partage ou enregistrement ouvert").text(), true);
                // A cancelled share passes empty text, so the buttons are freed and no message
                // appears.
                self->finishExport(r.cancelled ? QString() : r.message.value_or(QString()), false);
            });
    }

    // The common end of both exports. busy_ has to be cleared before refresh(), or the buttons
    // would stay disabled. ok only picks the colour of the message.
    void finishExport(const QString& message, bool ok) {
        busy_ = false;
        refresh();
        if (message.isEmpty()) return;
        CorvantaSnackBar::show(this, message,
                               {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(ok ? CorvantaRole::catalogueEmerald : CorvantaPalette::red500)});
    }

    StockFilters filters_;
    // Empty until an answer brings it, then kept for later reads, which no longer ask for it.
    std::optional<StockMeta> meta_;
    StockStats stats_;
    // The lines of the last read that completed, never part of one.
    QList<QJsonObject> lines_;
    QString currency_ = QStringLiteral("€");
    bool busy_ = false;
    bool allShops_ = false;
    // Tells the newest gather() from older ones at each page; startLoad() checks the base page's
    // own number besides.
    LatestRequest latest_;
    bool built_ = false;
    QStandardItemModel* model_;
    QTableView* table_;
    RecordListModel<QJsonObject>* cardsModel_;
    FittedListView* cards_;
    CorvantaEmptyState* empty_;
    CorvantaButton* print_;
    CorvantaButton* share_;
    CorvantaText* caption_;
    QWidget* shopInner_;
    QHBoxLayout* shopRow_;
    QList<KitChip*> statusChips_;
};

} // namespace

// The constructor already asks for the first read, so the page needs no further call to start
// loading.
QWidget* StockInventoryScreen::make(const StockFilters& filters) { return new StockInventory(filters); }

void StockInventoryScreen::open(QWidget* from, const StockFilters& filters) { PageStack::push(from, make(filters)); }
