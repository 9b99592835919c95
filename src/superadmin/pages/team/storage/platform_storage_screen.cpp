/*
 * Shows the storage use of enterprises as a paged list, and for a chosen one a sheet with its
 * usage and files. The list screen gets its data and actions from callbacks, which share a State
 * object holding the filter options and a flag for the global recalculation. The sheet starts from
 * the list row, then load() fetches the first page of files and loadMore() adds further ones.
 * renderTop() and renderFiles() rebuild its two halves from the fields. Recalculating or deleting
 * goes through runAction(), which blocks a second action, refreshes the list behind the sheet and
 * loads the files again.
 */
#include "superadmin/pages/team/storage/platform_storage_screen.h"

#include "superadmin/services/platform_role.h"

#include "app/kit/image_cache.h"
#include "app/kit/list_screen.h"
#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "superadmin/pages/team/team_common.h"
#include "superadmin/services/platform_team_api.h"
#include "superadmin/widgets/platform_status.h"
#include "app/kit/kit_card.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

// Shared by the screen and the list callbacks through a shared_ptr. The fetch and open callbacks
// hold their own reference, so they do not need the screen itself to reach the filter options.
struct PlatformStorageScreen::State {
    QJsonObject filters;
    bool recalculating = false;
};

// Accepts a JSON number or a text with a decimal comma. The text "84,6" becomes "84.6" and then
// "85 %". Halves round away from zero, so 84.5 also gives "85 %". A text that is not a number
// converts to 0. The result is not capped, so an enterprise over its quota can show "130 %".
QString PlatformStorageScreen::percentText(const QJsonValue& percent) {
    const double p = percent.isDouble() ? percent.toDouble() : teamText(QJsonObject{{"p", percent}}, u"p").replace(u',', u'.').toDouble();
    return QStringLiteral("%1 %").arg(static_cast<qint64>(std::round(p)));
}

// Gives the filled share of a bar, from 0 to 1. Here the value is capped: 50 gives 0.5, while 130
// gives 1 because a bar cannot be more than full. Anything other than a JSON number counts as 0.
double PlatformStorageScreen::fill(const QJsonValue& percent) {
    const double p = percent.isDouble() ? percent.toDouble() : 0.0;
    return std::clamp(p / 100.0, 0.0, 1.0);
}

namespace {
// Turns one enterprise row into a list card. The two flags are independent: going over the quota
// sets the tone of the percentage, the status and the border, while a counter mismatch adds just a
// badge, so one card can show both.
RowCard platformStorageCard(const QJsonObject& r) {
    RowCard c;
    c.title = teamText(r, u"name");
    c.subtitle = teamText(r, u"storage_used_label") + QStringLiteral(" / ") + teamText(r, u"storage_quota_label") +
                 QStringLiteral(" · %1 fichiers").arg(teamInteger(r.value(u"files_count")));
    const bool over = teamIsTrue(r.value(u"storage_over_quota"));
    const bool mismatch = teamIsTrue(r.value(u"storage_mismatch"));
    // The first letter of the name in upper case, or "?" when the name is missing, so the avatar
    // is not left blank.
    c.initials = teamText(r, u"name", QStringLiteral("?")).left(1).toUpper();
    c.trailing = PlatformStorageScreen::percentText(r.value(u"storage_percent"));
    c.trailingTone = over ? Tone::danger : Tone::accent;
    if (over) c.status = Status::danger(QStringLiteral("Quota dépassé"));
    if (mismatch) c.badge = Status::warning(QStringLiteral("Écart compteur"));
    if (over) c.borderTone = Tone::danger;
    return c;
}
} // namespace

PlatformStorageScreen::PlatformStorageScreen(QWidget* parent) : QWidget(parent), state_(std::make_shared<State>()) {
    setObjectName(QStringLiteral("platformStorageScreen"));
    // A local copy of the pointer for the callbacks to capture; capturing state_ directly would
    // capture this instead and tie them to the life of the screen.
    auto state = state_;
    QPointer<PlatformStorageScreen> self(this);
    TeamListSetup s;
    s.config.name = QStringLiteral("platformStorage");
    s.config.title = Tr3::untranslated(u"Stockage & quotas");
    s.config.subtitle = Tr3::untranslated(u"Usage fichiers SaaS");
    s.config.search = Tr3::untranslated(u"Entreprise, email…");
    s.config.pageSize = 30;
    s.config.emptyIcon = LucideIcons::hardDrive;
    s.config.emptyTitle = Tr3::untranslated(u"Aucune entreprise");
    s.config.loadError = Tr3::untranslated(u"Erreur");
    // The list's create button is used here for the global recalculation, not for adding a row.
    // recalcAll() later looks this button up by its object name.
    s.config.create = ListScreenBase::Create{Tr3::untranslated(u"Recalculer tous les compteurs"), LucideIcons::refreshCw,
                                             [self](ListScreenBase*) {
                                                 if (self) self->recalcAll();
                                             }};
    // The first string is the key under which the fetch callback reads the chosen value back from
    // the query, so the two have to match.
    s.chips = {{QStringLiteral("flag"), QStringLiteral("flags"), false, CorvantaRole::markInfo, false}};
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        const int page = q.page;
        PlatformStorageApi::instance().fetchEnterprises(page, q.text, q.value(QStringLiteral("flag")), rx,
                                                        [state, page, done](PlatformRead<PlatformListResult> r) {
                                                            // The filter options are taken from the first page
                                                            // alone. Later pages leave them as they are, and so
                                                            // does a failed request.
                                                            if (r.data && page == 1) state->filters = r.data->filters;
                                                            // The totals shown above the list are built from the
                                                            // figures that come with the page, so they change
                                                            // together with the rows.
                                                            done(teamPageOf(r, page, [](const QJsonObject& st) {
                                                                return QList<ListKpi>{
                                                                    {Tr3::untranslated(u"Volume"), teamText(st, u"total_bytes_label", QStringLiteral("0 o")), LucideIcons::hardDrive, CorvantaRole::markInfo},
                                                                    {Tr3::untranslated(u"Fichiers"), teamCount(st, u"total_files"), LucideIcons::file, CorvantaRole::accentMid},
                                                                    {Tr3::untranslated(u"Dépassement"), teamCount(st, u"over_quota_count"), LucideIcons::triangleAlert, CorvantaRole::markDanger},
                                                                    {Tr3::untranslated(u"Tenants"), teamCount(st, u"enterprises_count"), LucideIcons::building2, CorvantaRole::accentAlt}};
                                                            }));
                                                        });
    };
    s.card = &platformStorageCard;
    // The row is handed to the sheet to fill its header at once, and the filter options of the
    // last first page supply its type chips. The list is held by a QPointer because the sheet's
    // change callback may run after the list has gone.
    s.open = [state](ListScreenBase* list, const QJsonObject& row) {
        QPointer<ListScreenBase> l(list);
        StorageEnterpriseDetailSheet::open(list, teamInteger(row.value(u"id")), row, state->filters, [l] {
            if (l) l->reload();
        });
    };
    // The setup is moved into the list, so s must not be read after this line.
    list_ = teamListScreen(std::move(s), this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
}

// Asks for confirmation and then recalculates for all enterprises. The flag is tested here and
// again after the dialog, because it may have been set by another confirmed request while this
// dialog was open.
void PlatformStorageScreen::recalcAll() {
    if (state_->recalculating) return;
    QPointer<PlatformStorageScreen> self(this);
    CorvantaConfirmOptions o;
    o.message = QStringLiteral("Met à jour storage_used_bytes pour chaque entreprise à partir de storage_files.");
    o.cancelLabel = QStringLiteral("Annuler");
    showCorvantaConfirmDialog(this, QStringLiteral("Recalculer tous les compteurs ?"), QStringLiteral("Recalculer"),
                              [self](std::optional<bool> yes) {
                                  // An absent answer counts as no, so dismissing the dialog starts
                                  // nothing.
                                  if (!self || !yes.value_or(false) || self->state_->recalculating) return;
                                  // Set before the request is sent, so that a second confirmation
                                  // arriving in the meantime is turned away by the test above.
                                  self->state_->recalculating = true;
                                  // The header button stays off until the answer is in.
                                  QPointer<QWidget> button = self->list_->findChild<QWidget*>(QStringLiteral("platformStorageCreate"));
                                  if (button) button->setEnabled(false);
                                  PlatformStorageApi::instance().postAction(
                                      QStringLiteral("recalc_all"), std::nullopt, std::nullopt, self, [self, button](ApiActionResult r) {
                                          // The flag and the button are released before the
                                          // outcome is examined, so that a failed run can be
                                          // started again.
                                          self->state_->recalculating = false;
                                          if (button) button->setEnabled(true);
                                          if (!r.success) return teamErrorSnack(self, r.error.value_or(QStringLiteral("Erreur")));
                                          // An empty message is treated like a missing one, so the
                                          // notice has text in both cases.
                                          const QString m = r.message.value_or(QString());
                                          teamSnack(self, m.isEmpty() ? QStringLiteral("Terminé") : m);
                                          // Only a successful run reloads the list, since a failed
                                          // one is reported and leaves the shown figures in place.
                                          self->list_->reload();
                                      });
                              },
                              o);
}

// ================================================================ files sheet

bool StorageEnterpriseDetailSheet::isPicture(const QJsonObject& file) {
    const QString path = teamText(file, u"file_path");
    return teamText(file, u"mime_type").startsWith(u"image/") || path.contains(u".png") || path.contains(u".jpg");
}

CorvantaModalRoute* StorageEnterpriseDetailSheet::open(QWidget* from, qint64 enterpriseId, const QJsonObject& row,
                                                       const QJsonObject& filters, std::function<void()> onChanged) {
    // The builder captures by value, so the row and the filters are copied and do not depend on
    // the caller's references. The closing value is ignored because the sheet reports changes
    // through onChanged while it is still open.
    return Sheet::open<bool>(
        from, Sheet::Kind::form,
        [=](CorvantaModalRoute* route) { return new StorageEnterpriseDetailSheet(route, enterpriseId, row, filters, onChanged); },
        [](std::optional<bool>) {});
}

// enterprise_ begins as the list row, which lets the header show a name and usage before the first
// answer arrives. The call to load() has to stay last: it renders at once and needs top_, chips_,
// recalc_, search_ and files_box_ to exist.
StorageEnterpriseDetailSheet::StorageEnterpriseDetailSheet(CorvantaModalRoute* route, qint64 enterpriseId, const QJsonObject& row,
                                                           const QJsonObject& filters, std::function<void()> onChanged)
    : route_(route), enterpriseId_(enterpriseId), enterprise_(row), filters_(filters), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("storageFiles"));
    setMinimumHeight(560);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    top_ = new QWidget(this);
    // A layout created with a widget as its parent installs itself there. renderTop() gets it back
    // through top_->layout() and casts it to QVBoxLayout, so its type cannot be changed here
    // alone.
    new QVBoxLayout(top_);
    top_->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(top_);
    auto* controls = new QWidget(this);
    auto* cl = new QVBoxLayout(controls);
    cl->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::xs, CorvantaSpace::lg, 0);
    recalc_ = new QPushButton(QStringLiteral("⟳  Recalculer"), controls);
    recalc_->setObjectName(QStringLiteral("storageFilesRecalc"));
    connect(recalc_, &QPushButton::clicked, this, &StorageEnterpriseDetailSheet::recalc);
    cl->addWidget(recalc_);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(controls);
    search_->setObjectName(QStringLiteral("storageFilesSearch"));
    search_->setPlaceholderText(QStringLiteral("Nom de fichier, type…"));
    // Enter and the button both start a fresh load; typing by itself sends no request.
    connect(search_, &QLineEdit::returnPressed, this, &StorageEnterpriseDetailSheet::load);
    auto* go = new QPushButton(QStringLiteral("Rechercher"), controls);
    go->setObjectName(QStringLiteral("storageFilesSearchButton"));
    connect(go, &QPushButton::clicked, this, &StorageEnterpriseDetailSheet::load);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(go);
    cl->addLayout(searchRow);
    chips_ = new TeamOptionChips(QStringLiteral("storageFiles"), {{QStringLiteral("entity_type"), QStringLiteral("entity_types"), false, CorvantaRole::accentMid, false}}, controls);
    connect(chips_, &TeamOptionChips::chosen, this, [this](const QString&, const QString& value) {
        // Choosing the active type again removes the filter. From an empty filter, one click on a
        // type sets it and a second click on the same type returns to empty, while a click on
        // another type switches directly.
        entityType_ = entityType_ == value ? QString() : value;
        load();
    });
    cl->addWidget(chips_);
    outer->addWidget(controls);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    files_box_ = new QVBoxLayout(inner);
    files_box_->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::sm, CorvantaSpace::lg, CorvantaSpace::lg);
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);
    load();
}

// Starts again from the first page with the current search text and type. The file list is
// emptied, but enterprise_ is kept, so the header stays filled during the fetch and after a
// failure.
void StorageEnterpriseDetailSheet::load() {
    loading_ = true;
    error_.reset();
    page_ = 1;
    files_.clear();
    renderTop();
    renderFiles();
    // Makes answers to earlier requests recognisable. With a request 3 under way, a new search
    // raises the counter to 4, and the late answer to 3 returns at the test below instead of
    // replacing the newer result.
    const int g = ++generation_;
    PlatformStorageApi::instance().fetchFiles(enterpriseId_, 1, search_->text().trimmed(), entityType_, this,
                                              [this, g](PlatformRead<PlatformStorageFilesResult> r) {
                                                  if (g != generation_) return;
                                                  loading_ = false;
                                                  if (r.data) {
                                                      files_ = r.data->items;
                                                      // The answer also carries the enterprise, so after a
                                                      // recalculation or a deletion the header shows the
                                                      // new usage without a separate request.
                                                      enterprise_ = r.data->enterprise;
                                                      pagination_ = r.data->pagination;
                                                      page_ = 1;
                                                  } else {
                                                      error_ = r.error.value_or(QStringLiteral("Erreur"));
                                                  }
                                                  // Both halves are drawn again whatever the outcome:
                                                  // the top for the fresh usage, the lower part for
                                                  // the files or the error text.
                                                  renderTop();
                                                  renderFiles();
                                              });
}

// Appends the next page to the files already shown. It does nothing while a load is under way or
// when the last page has been reached: with page_ at 3 of 3 it returns, with 2 of 3 it asks for
// page 3.
void StorageEnterpriseDetailSheet::loadMore() {
    if (loadingMore_ || loading_ || page_ >= teamTotalPages(pagination_)) return;
    loadingMore_ = true;
    renderFiles();
    // Reads the counter without raising it, because another page belongs to the same search. A
    // load() started in the meantime does raise it, which makes this answer stale.
    const int g = generation_;
    const int next = page_ + 1;
    PlatformStorageApi::instance().fetchFiles(enterpriseId_, next, search_->text().trimmed(), entityType_, this,
                                              [this, g, next](PlatformRead<PlatformStorageFilesResult> r) {
                                                  if (g != generation_) return; // a page of an earlier search
                                                  loadingMore_ = false;
                                                  if (r.data) {
                                                      files_ += r.data->items;
                                                      pagination_ = r.data->pagination;
                                                      // The page number moves on only once the files have
                                                      // arrived. After a failure it keeps its value, so
                                                      // the button asks for the same page again.
                                                      page_ = next;
                                                  }
                                                  renderFiles();
                                              });
}

// Rebuilds the header and the usage card from enterprise_ and updates the controls below them. The
// search field and the chips live in a separate widget and are not rebuilt, so the typed text
// survives.
void StorageEnterpriseDetailSheet::renderTop() {
    auto* col = static_cast<QVBoxLayout*>(top_->layout());
    while (QLayoutItem* it = col->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    QLabel *title = nullptr, *sub = nullptr;
    // The close handler holds the route weakly, since it is stored in a button and the route may
    // already have gone when it runs.
    QPointer<CorvantaModalRoute> route(route_);
    auto* band = teamSheetHeader(objectName(), 0, &title, &sub, [route] {
        if (route) route->closeWithoutValue();
    }, top_, CorvantaRole::markInfo, CorvantaRole::accentAlt);
    // Relies on the band having a QVBoxLayout with at least one item, so that the avatar lands
    // right after the first one.
    static_cast<QVBoxLayout*>(band->layout())->insertWidget(1, new PlatformEnterpriseAvatar(enterprise_, 48, band));
    title->setText(teamText(enterprise_, u"name"));
    sub->setText(QStringLiteral("%1 fichier(s)").arg(teamInteger(enterprise_.value(u"files_count"))));
    col->addWidget(band);
    const bool over = teamIsTrue(enterprise_.value(u"storage_over_quota"));
    auto* card = new QWidget(top_);
    card->setObjectName(QStringLiteral("storageFilesUsage"));
    // A plain QWidget needs this attribute to paint a background and border from a style sheet.
    // The selector with the object name keeps the border off the labels inside the card.
    card->setAttribute(Qt::WA_StyledBackground);
    // The border colour is filled in before themed() runs, so the @borderSubtle token given as an
    // argument is resolved together with those in the pattern.
    card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#storageFilesUsage{background:@surfaceCard;border:1px solid %1;border-radius:14px}")
                            .arg(over ? teamColorCss(CorvantaRole::markDanger, 102) : QStringLiteral("@borderSubtle"))));
    auto* ul = new QVBoxLayout(card);
    ul->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
    auto* line = new QHBoxLayout;
    auto* used = new QLabel(teamText(enterprise_, u"storage_used_label") + QStringLiteral(" / ") + teamText(enterprise_, u"storage_quota_label"), card);
    used->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary"));
    auto* pct = new QLabel(PlatformStorageScreen::percentText(enterprise_.value(u"storage_percent")), card);
    pct->setObjectName(QStringLiteral("storageFilesPercent"));
    pct->setStyleSheet(CorvantaStyle::themed(over ? "color:@markDanger;font-weight:800" : "color:@markInfo;font-weight:800"));
    line->addWidget(used, 1);
    line->addWidget(pct);
    ul->addLayout(line);
    auto* bar = new QProgressBar(card);
    bar->setObjectName(QStringLiteral("storageFilesBar"));
    bar->setTextVisible(false);
    bar->setFixedHeight(10);
    // A range of 1000 gives the bar steps of a tenth of a percent. A value of 50 gives a fill of
    // 0.5 and 500 steps; 130 is capped at 1 and gives 1000, while the label beside it still says
    // "130 %".
    bar->setRange(0, 1000);
    bar->setValue(int(PlatformStorageScreen::fill(enterprise_.value(u"storage_percent")) * 1000));
    bar->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QProgressBar{background:@borderSubtle;border:none;border-radius:5px}"
                                      "QProgressBar::chunk{background:%1;border-radius:5px}")
                           .arg(over ? QStringLiteral("@markDanger") : QStringLiteral("@accentMid"))));
    ul->addWidget(bar);
    auto* wrap = new QWidget(top_);
    auto* wl = new QVBoxLayout(wrap);
    wl->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::smPlus, CorvantaSpace::lg, 0);
    wl->addWidget(card);
    if (teamIsTrue(enterprise_.value(u"storage_mismatch"))) {
        auto* warn = new QLabel(QStringLiteral("⚠ Écart entre le compteur et la somme des fichiers — utilisez Recalculer."), wrap);
        warn->setObjectName(QStringLiteral("storageFilesMismatch"));
        warn->setWordWrap(true);
        warn->setStyleSheet(CorvantaStyle::themed("background:@statusWarningBg;color:@amber800;border-radius:10px;padding:@space.sm"));
        wl->addWidget(warn);
    }
    col->addWidget(wrap);
    // The lambda is called on the spot to build the current selection, so the chips mark the type
    // held in entityType_. This makes the field the single source for what is selected.
    chips_->show(filters_, [this] {
        FilterValues v;
        v.set(QStringLiteral("entity_type"), entityType_);
        return v;
    }());
    // The button is outside the rebuilt part, so its state has to be set explicitly. runAction()
    // calls this method after changing busy_ for that reason.
    recalc_->setEnabled(!busy_);
}

// Rebuilds the file area. One of four views is chosen in order: spinner, error, empty note, then
// the tiles. The order matters because load() empties files_ before fetching, and without the
// first test the empty note would appear during each load.
void StorageEnterpriseDetailSheet::renderFiles() {
    while (QLayoutItem* it = files_box_->takeAt(0)) {
        if (it->layout()) {
            while (QLayoutItem* in = it->layout()->takeAt(0)) {
                delete in->widget();
                delete in;
            }
        }
        // Stretches have no widget, so this may be null, and deleting a null pointer does nothing.
        delete it->widget();
        delete it;
    }
    QWidget* parent = files_box_->parentWidget();
    if (loading_) {
        files_box_->addWidget(new CorvantaProgressRing(28, 3, QColor(CorvantaRole::accentMid), parent), 0, Qt::AlignCenter);
        files_box_->addStretch();
        return;
    }
    if (error_) {
        auto* e = new QLabel(*error_, parent);
        e->setObjectName(QStringLiteral("storageFilesError"));
        e->setWordWrap(true);
        e->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@materialRed700")));
        files_box_->addWidget(e);
        files_box_->addStretch();
        return;
    }
    if (files_.isEmpty()) {
        auto* e = new QLabel(QStringLiteral("Aucun fichier enregistré"), parent);
        e->setObjectName(QStringLiteral("storageFilesEmpty"));
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(CorvantaStyle::themed("color:@textMuted;padding:@space.xl"));
        files_box_->addWidget(e);
        files_box_->addStretch();
        return;
    }
    int n = 0;
    for (const QJsonObject& f : files_) {
        auto* tile = new KitCard(parent, 12);
        tile->setObjectName(QStringLiteral("storageFile_%1").arg(n++));
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::sm, CorvantaSpace::smPlus, CorvantaSpace::sm);
        const QString entity = teamText(f, u"entity_type", QStringLiteral("other"));
        // The icon is a single code point of an icon font. fromUcs4() turns it into text, and the
        // font set below is what makes it appear as a symbol.
        const char32_t icon = platformStorageEntityIcon(entity);
        auto* thumb = new QLabel(QString::fromUcs4(&icon, 1), tile);
        thumb->setObjectName(QStringLiteral("storageFileIcon"));
        thumb->setProperty("picture", false);
        thumb->setFixedSize(44, 44);
        thumb->setAlignment(Qt::AlignCenter);
        thumb->setFont(kitIconTextFont(CorvantaFontSize::title2));
        thumb->setStyleSheet(CorvantaStyle::themed("color:@accentMid;background:@accentSoft;border-radius:10px"));
        // The tile starts with the type icon and is upgraded only for a picture with a path. The
        // picture property records that choice, not whether the image has actually loaded.
        if (isPicture(f) && !teamText(f, u"file_path").isEmpty()) {
            thumb->setProperty("picture", true);
            const QString url = ApiService::resolveAssetUrl(teamText(f, u"file_path"));
            // The entity icon stays when the picture cannot be loaded.
            auto show = [thumb, url] {
                if (const QPixmap* pm = KitImageCache::instance().pixmap(url))
                    thumb->setPixmap(pm->scaled(44, 44, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            };
            if (!url.isEmpty()) {
                // Tries at once in case the picture is already cached, then again when the cache
                // announces it.
                show();
                // The cache is shared, so its signal also fires for other pictures and the address
                // has to be compared. The label is the context object of the connection, which
                // ends it when the tile is destroyed; the lambda therefore cannot run with a dead
                // label.
                connect(&KitImageCache::instance(), &KitImageCache::ready, thumb, [show, url](const QString& ready) {
                    if (ready == url) show();
                });
            }
        }
        row->addWidget(thumb);
        auto* texts = new QVBoxLayout;
        auto* name = new QLabel(teamText(f, u"file_name"), tile);
        name->setStyleSheet(CorvantaStyle::themed("font-weight:700;color:@textPrimary"));
        auto* sub = new QLabel(teamText(f, u"entity_type_label") + QStringLiteral(" · ") + teamText(f, u"size_label") +
                                   QStringLiteral(" · ") + platformDate(f.value(u"uploaded_at")),
                               tile);
        sub->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
        texts->addWidget(name);
        texts->addWidget(sub);
        row->addLayout(texts, 1);
        // A tenant's file is removed by a super administrator only.
        if (platformMay(PlatformReserved::deleteTenantFile)) {
            auto* del = new QPushButton(QStringLiteral("Supprimer"), tile);
            del->setObjectName(QStringLiteral("storageFileDelete"));
            // Deletion is off while any action of this sheet is running. The tiles are rebuilt
            // when busy_ changes, which is how the buttons pick up the new state.
            del->setEnabled(!busy_);
            del->setStyleSheet(CorvantaStyle::themed("QPushButton{color:@markDanger;background:transparent;border:1px solid @red300;border-radius:8px;padding:@space.xs @space.sm}"));
            // The file is captured by value, because the entry in files_ that f refers to
            // disappears with the next load.
            connect(del, &QPushButton::clicked, this, [this, f] { confirmDelete(f); });
            row->addWidget(del);
        }
        files_box_->addWidget(tile);
    }
    if (loadingMore_) files_box_->addWidget(new CorvantaProgressRing(24, 3, QColor(CorvantaRole::accentMid), parent), 0, Qt::AlignCenter);
    else if (page_ < teamTotalPages(pagination_)) {
        // Offered only when a further page exists and none is being fetched; during a fetch the
        // small spinner takes its place.
        auto* more = new QPushButton(QStringLiteral("Charger plus"), parent);
        more->setObjectName(QStringLiteral("storageFilesMore"));
        connect(more, &QPushButton::clicked, this, &StorageEnterpriseDetailSheet::loadMore);
        files_box_->addWidget(more, 0, Qt::AlignCenter);
    }
    files_box_->addStretch();
}

// Common path for recalculating and deleting. busy_ is set before both halves are drawn, so the
// buttons are disabled while the request runs, and a second call returns at once. The fallback
// text is used when a successful answer has no message.
void StorageEnterpriseDetailSheet::runAction(const QString& action, std::optional<qint64> id, std::optional<qint64> enterpriseId,
                                             const QString& fallback) {
    if (busy_) return;
    busy_ = true;
    renderTop();
    renderFiles();
    PlatformStorageApi::instance().postAction(action, id, enterpriseId, this, [this, fallback](ApiActionResult r) {
        // Cleared before anything is drawn, because both render methods read it to enable their
        // buttons.
        busy_ = false;
        if (!r.success) {
            // A failure does not call load(), so the buttons have to be enabled again by drawing
            // here. The files and the page position stay as they were.
            renderTop();
            renderFiles();
            return teamErrorSnack(this, r.error.value_or(QStringLiteral("Erreur")));
        }
        // The list behind the sheet is told first, then the sheet fetches its own data again from
        // page one. load() draws both halves, which also enables the buttons.
        if (onChanged_) onChanged_();
        load();
        const QString m = r.message.value_or(QString());
        teamSnack(this, m.isEmpty() ? fallback : m);
    });
}

// Names the enterprise and no file. Deletion does the opposite and passes a file id without an
// enterprise.
void StorageEnterpriseDetailSheet::recalc() { runAction(QStringLiteral("recalc_enterprise"), std::nullopt, enterpriseId_, QStringLiteral("Recalculé")); }

// busy_ is tested before the dialog to avoid a pointless question, and runAction() tests it again
// in case another action began while the dialog was open.
void StorageEnterpriseDetailSheet::confirmDelete(const QJsonObject& file) {
    if (busy_) return;
    QPointer<StorageEnterpriseDetailSheet> self(this);
    // Only the number is kept for the answer, so the callback does not depend on the file object
    // passed in.
    const qint64 id = teamInteger(file.value(u"id"));
    CorvantaConfirmOptions o;
    o.message = teamText(file, u"file_name") + u'\n' + teamText(file, u"size_label") + QStringLiteral(" — action irréversible.");
    o.cancelLabel = QStringLiteral("Annuler");
    o.destructive = true;
    showCorvantaConfirmDialog(this, QStringLiteral("Supprimer ce fichier ?"), QStringLiteral("Supprimer"),
                              [self, id](std::optional<bool> yes) {
                                  // Both conditions are needed: the sheet may have been closed
                                  // under the dialog, and a dismissed dialog brings no value,
                                  // which counts as no.
                                  if (self && yes.value_or(false))
                                      self->runAction(QStringLiteral("delete"), id, std::nullopt, QStringLiteral("Supprimé"));
                              },
                              o);
}
