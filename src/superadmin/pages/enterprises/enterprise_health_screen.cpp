/*
 * Fetches pages of enterprises for the current filters, search text and sort, and shows each one
 * as a card with a gauge. The fetch lambda ties the page together: it marks the counter tiles from
 * the outgoing filters, sends the query, rebuilds the sort menu from the first page's answer and
 * passes the counters to showStats. Tiles and sort entries don't touch the rows themselves; they
 * change the list's filter values or sort_ and leave the list to ask again. Replies can arrive
 * after the screen is gone, so the callbacks reach it through a QPointer.
 */
#include "superadmin/pages/enterprises/enterprise_health_screen.h"

#include "app/kit/card_delegate.h"
#include "app/kit/chip.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/pages/enterprises/health_detail_sheet.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

QRgb enterpriseHealthScoreColor(double s) {
    // Each bound belongs to the band above it: 29.9 is danger, 30 is caution, 50 is warning and 70
    // is success.
    return s < 30 ? CorvantaRole::markDanger : s < 50 ? CorvantaRole::statusCautionFg : s < 70 ? CorvantaRole::markWarning : CorvantaRole::markSuccess;
}

QString enterpriseHealthScoreLine(const QJsonObject& row) {
    const QJsonValue s = row.value(u"health_score");
    // Both the flag and a value are needed; a figure without the flag still reads as not
    // calculated. std::lround rounds halves away from zero, so 63.5 shows as "Score 64%".
    if (ApiRead::isTrue(row.value(u"has_health_score")) && entUiPresent(s))
        return QStringLiteral("Score %1%").arg(std::lround(ProductsParse::decimal(s)));
    return QStringLiteral("Score non calculé");
}

QString enterpriseHealthActivityLine(const QJsonObject& row) {
    if (entUiPresent(row.value(u"activity_label"))) return entUiText(row, "activity_label");
    if (!entUiPresent(row.value(u"days_inactive"))) return QStringLiteral("Activité non suivie");
    return entUiText(row, "days_inactive") + QStringLiteral(" j inactif");
}

RowCard EnterpriseHealthScreen::card(const QJsonObject& row) {
    RowCard c;
    c.title = entUiText(row, "name");
    c.subtitle = enterpriseHealthActivityLine(row) + QStringLiteral("  ·  ") + enterpriseHealthScoreLine(row);
    const PlatformChipLook risk = platformRiskChip(row);
    const PlatformChipLook status = platformStatusChip(row);
    c.pills = {risk.pill(), status.pill()};
    c.borderTone = PlatformStatus::risk().tone(entUiText(row, "risk_level"));
    // Both kinds of unread alert share one badge: 2 churn and 1 health give "3". A sum of zero
    // leaves the card without a badge.
    const qint64 unread = ProductsParse::integer(row.value(u"churn_alerts_unread")) + ProductsParse::integer(row.value(u"health_alerts_unread"));
    if (unread > 0) c.badge = Status::danger(QString::number(unread));
    return c;
}

CardGauge EnterpriseHealthScreen::gauge(const QJsonObject& row) {
    const QJsonValue score = row.value(u"health_score");
    // A missing score is passed as nullopt and not as 0, so that the gauge can tell "no score"
    // from a real score of zero.
    const PlatformGaugeLook look =
        platformHealthGaugeLook(entUiPresent(score) ? std::optional<double>(ProductsParse::decimal(score)) : std::nullopt);
    CardGauge g;
    g.share = look.progress;
    g.label = look.label;
    g.tone = look.tone;
    g.initials = PlatformEnterpriseAvatar::initialOf(row);
    // The URL is set only when the row has a logo; the initials are filled in either way.
    if (const QString logo = entUiText(row, "logo_url"); !logo.isEmpty()) g.imageUrl = ApiService::resolveAssetUrl(logo);
    return g;
}

EnterpriseHealthScreen::EnterpriseHealthScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("enterpriseHealthScreen"));
    ListScreen<QJsonObject>::Setup s;
    // Assigns just the base part of the setup. It has to come before the settings below, because
    // assigning it later would overwrite those that live in that base.
    static_cast<ListScreenBase::Config&>(s) = platformListConfig(QStringLiteral("health"), QStringLiteral("Entreprise, email…"),
                                                                 LucideIcons::heartPulse, QString(),
                                                                 QStringLiteral("Aucune entreprise ne correspond aux critères"));
    s.showHeader = true;
    s.hero = true;
    s.heroColors = {CorvantaRole::markSuccess, CorvantaRole::consoleGradientSky};
    s.title = Tr3::untranslated(QStringLiteral("Santé & churn"));
    s.subtitle = Tr3::untranslated(QStringLiteral("Scores, inactivité et risque de désabonnement"));
    // The keys "risk" and "inactive" link these filters to the tiles, toggle(), the header's
    // accessors and the query. Renaming one here means renaming it in each of those places.
    auto risk = FilterSpec::fromMeta(QStringLiteral("risk"), Tr3::untranslated(QStringLiteral("Risque")), QStringLiteral("risk_levels"),
                                     QStringLiteral("value"), QStringLiteral("label"));
    auto inactive = FilterSpec::fromMeta(QStringLiteral("inactive"), Tr3::untranslated(QStringLiteral("Inactivité")),
                                         QStringLiteral("inactive_days"), QStringLiteral("value"), QStringLiteral("label"));
    risk.chips = inactive.chips = true;
    s.filters = {risk, inactive};
    s.fetch = [this](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        // The tiles follow the filters being requested, before the answer, so they match the
        // choice even when the request fails.
        showTiles(q.filters);
        PlatformHealthQuery query;
        query.page = q.page;
        // The text in the field, entered or not, as a chip or the refresh sends it.
        query.q = list_ ? list_->searchText().trimmed() : q.text;
        query.risk = q.value(QStringLiteral("risk"));
        query.inactiveDays = q.value(QStringLiteral("inactive"));
        query.sort = sort_;
        // list_ is still null while the ListScreen constructor runs, which is why the search text
        // above has q.text as its fallback. From here on the reply may outlive the screen, hence
        // the guarded pointer.
        QPointer<EnterpriseHealthScreen> self(this);
        // The page number is copied because q is a reference that need not outlive this call.
        PlatformHealthApi::instance().fetchList(query, rx, [self, done, page = q.page](PlatformRead<PlatformHealthListResult> r) {
            // Sort options are taken from page 1 alone, so loading further pages while scrolling
            // doesn't replace the menu.
            if (self && r.ok() && page == 1) self->showSort(r.data->filters);
            // done runs whether or not the screen still exists; just the screen's own updates are
            // guarded.
            done(entUiPage(r, page, [self](const QJsonObject& stats) {
                if (self) self->showStats(stats);
            }));
        });
    };
    s.card = &EnterpriseHealthScreen::card;
    s.id = [](const QJsonObject& e) { return ProductsParse::integer(e.value(u"enterprise_id")); };
    s.open = [this](ListScreenBase*, const QJsonObject& e) { openDetail(e); };

    // The five counters: each sets its filter, or clears it when it holds the value already.
    const struct {
        const char* key;
        const char* label;
        const char* filter;
        const char* value;
        const char* stat; // empty: critical + high + medium
        QRgb tone;
    } tiles[] = {
        {"at_risk", "À risque", "risk", "at_risk", "", PlatformStatus::risk().roles(u"high").fg},
        {"critical", "Critique", "risk", "critical", "critical", PlatformStatus::risk().roles(u"critical").fg},
        {"inactive7", "Inactif 7j+", "inactive", "7", "inactive_7d", CorvantaRole::accent},
        {"inactive30", "Inactif 30j+", "inactive", "30", "inactive_30d", CorvantaRole::accent},
        {"good", "Bon", "risk", "good", "good", PlatformStatus::risk().roles(u"good").fg},
    };
    QList<QWidget*> chips;
    for (const auto& t : tiles) {
        // The click handler outlives this loop, so it captures its own strings and not the loop's
        // reference.
        const QString filter = QString::fromLatin1(t.filter), value = QString::fromLatin1(t.value);
        auto* chip = new KitChip(Tr3::untranslated(QString::fromUtf8(t.label)), [this, filter, value] { toggle(filter, value); }, t.tone,
                                 KitChip::Look::outline);
        chip->setObjectName(QStringLiteral("healthTile_") + QLatin1String(t.key));
        // The label is stored without its count, because showStats writes count and label together
        // at each refresh.
        tiles_ << Tile{chip, QString::fromUtf8(t.label), filter, value, QString::fromLatin1(t.stat)};
        chips << chip;
    }
    auto* tilesHolder = new KitChipRow(chips);
    tilesHolder->setObjectName(QStringLiteral("healthTiles"));

    sortButton_ = new CorvantaButton(QStringLiteral("Tri"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accent));
    sortButton_->setObjectName(QStringLiteral("healthSort"));
    sortButton_->setLeadingIcon(LucideIcons::arrowUpDown, 16);
    auto* go = new CorvantaButton(QString(), CorvantaButton::Look::tonal, CorvantaRole::color(CorvantaRole::accent));
    go->setObjectName(QStringLiteral("healthSearchGo"));
    go->setLeadingIcon(LucideIcons::arrowRight, 16);
    // The button shows an icon and no text, so this name is what a screen reader has to announce.
    go->setAccessibleName(QStringLiteral("Rechercher"));

    // Built after the tiles and the sort button, since the fetch lambda reaches both through
    // showTiles and showSort. The setup is moved from here and must not be read afterwards.
    list_ = new ListScreen<QJsonObject>(std::move(s));
    // The delegate asks by row number, so the range is checked against the model as it is now; a
    // number outside it gets an empty gauge.
    list_->view()->setItemDelegate(new GaugeCardDelegate(list_->view(), [this](int row) {
        return row >= 0 && row < list_->model()->count() ? gauge(list_->model()->rowAt(row)) : CardGauge{};
    }));
    list_->addTopWidget(tilesHolder);
    list_->addSearchRowWidget(go);
    list_->addSearchRowWidget(sortButton_);
    connect(go, &QPushButton::clicked, list_, [this] { list_->search(list_->searchText()); });
    // Gives the tiles a zero count, such as "0  Critique", until the first answer. It needs list_
    // and tiles_ to be in place.
    showStats({});
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
}

void EnterpriseHealthScreen::load() { list_->reload(); }

void EnterpriseHealthScreen::toggle(const QString& key, const QString& value) {
    // Starting from the current values keeps the other filter: toggling the risk leaves the
    // inactivity as it was.
    FilterValues values = list_->filterValues();
    // With risk at "critical", tapping "critical" empties the filter and tapping "good" replaces
    // it, so tiles that share a key exclude each other.
    values.set(key, values.value(key) == value ? QString() : value);
    list_->setFilterValues(values);
}

void EnterpriseHealthScreen::toggleRisk(const QString& value) { toggle(QStringLiteral("risk"), value); }
void EnterpriseHealthScreen::toggleInactivity(const QString& value) { toggle(QStringLiteral("inactive"), value); }

void EnterpriseHealthScreen::showStats(const QJsonObject& stats) {
    stats_ = stats;
    // A counter that is absent from the answer reads "0".
    const auto count = [&](const QString& key) {
        const QJsonValue v = stats.value(key);
        return entUiPresent(v) ? ApiRead::text(v).value_or(QStringLiteral("0")) : QStringLiteral("0");
    };
    // The at-risk tile has no counter of its own: 2 critical, 3 high and 5 medium make 10.
    const qint64 atRisk = ProductsParse::integer(stats.value(u"critical")) + ProductsParse::integer(stats.value(u"high")) +
                          ProductsParse::integer(stats.value(u"medium"));
    for (const Tile& t : tiles_)
        t.chip->setLabel(Tr3::untranslated((t.stat.isEmpty() ? QString::number(atRisk) : count(t.stat)) + QStringLiteral("  ") + t.label));
    // The average as the backend writes it, in the score scale's colour.
    const QJsonValue avg = stats.value(u"avg_score");
    // Without an average the strip is cleared, so that a figure from an earlier answer doesn't
    // stay on show.
    if (!entUiPresent(avg)) return list_->setStats({});
    list_->setStats({ListKpi{Tr3::untranslated(QStringLiteral("Moy.")), ApiRead::text(avg).value_or(QString()), LucideIcons::heartPulse,
                             enterpriseHealthScoreColor(ProductsParse::decimal(avg))}});
}

void EnterpriseHealthScreen::showTiles(const FilterValues& chosen) {
    // The match is exact: risk "at_risk" selects that tile and not "critical", although its count
    // includes the critical ones.
    for (const Tile& t : tiles_) t.chip->setSelected(chosen.value(t.filter) == t.value);
}

void EnterpriseHealthScreen::showSort(const QJsonObject& options) {
    // Kept so that picking an entry can rebuild the menu at once, without waiting for an answer.
    sortOptions_ = options;
    QString label = QStringLiteral("Tri");
    auto* menu = new QMenu(sortButton_);
    menu->setObjectName(QStringLiteral("healthSortMenu"));
    // An answer without a sort array gives an empty menu, and the button keeps the plain "Tri". It
    // does the same when no option matches sort_.
    for (const QJsonValue& v : options.value(u"sort").toArray()) {
        const QJsonObject o = v.toObject();
        const QString value = entUiText(o, "value");
        if (value == sort_) label = entUiText(o, "label");
        QAction* a = menu->addAction(entUiText(o, "label"));
        a->setCheckable(true);
        a->setChecked(value == sort_);
        // sort_ must change before refilter(), because the fetch lambda reads it. showSort moves
        // the check mark and the button's text straight away.
        connect(a, &QAction::triggered, this, [this, value] {
            sort_ = value;
            showSort(sortOptions_);
            list_->refilter();
        });
    }
    // This can run from an action of the old menu, so that menu is deleted later, once the handler
    // has returned. It must be fetched before setMenu replaces it.
    if (QMenu* old = sortButton_->menu()) old->deleteLater();
    sortButton_->setMenu(menu);
    sortButton_->setText(label);
}

void EnterpriseHealthScreen::openDetail(const QJsonObject& row) {
    const QJsonValue idValue = row.value(u"enterprise_id");
    // Without an id there is nothing to load or change, so the row opens no sheet.
    if (!entUiPresent(idValue)) return;
    const qint64 id = ProductsParse::integer(idValue);
    QPointer<EnterpriseHealthScreen> self(this);
    HealthDetailSheet::open(this, id, row, [self] {
        if (self) self->load();
    });
}
