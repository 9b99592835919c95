/*
 * Shows the tenants as a paged, filtered list under a hero band and four counters. The constructor
 * hands the kit's list callbacks that fetch a page, build a row, name its id and open it. An
 * answer goes through entUiPage, which turns it into rows and, for page 1, passes its counters to
 * showStats. Opening a row leads to the detail screen; when that reports a change, load restarts
 * the list. Callbacks that may run after the screen is gone hold it through a QPointer.
 */
#include "superadmin/pages/enterprises/enterprises_screen.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"
#include "app/kit/kit_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

RowCard EnterprisesScreen::card(const QJsonObject& item) {
    RowCard c;
    c.title = entUiText(item, "name", QStringLiteral("—"));
    QString mini = QStringLiteral("%1 boutique(s) · %2 employé(s)")
                       .arg(ProductsParse::integer(item.value(u"shops_count")))
                       .arg(ProductsParse::integer(item.value(u"employees_count")));
    const QJsonValue health = item.value(u"health_score");
    // Only an absent or null score is left out; a score of 0 is present and still shown, since it
    // differs from one not yet known.
    if (entUiPresent(health)) mini += QStringLiteral(" · ") + ApiRead::text(health).value_or(QString()) + u'%';
    QStringList lines{entUiText(item, "email"), entUiText(item, "plan_name", QStringLiteral("—")) + QStringLiteral(" · ") + mini};
    // A tenant without an e-mail loses that line instead of leaving a blank one. The plan line has
    // at least its dash and counts, so the subtitle is never empty.
    lines.removeAll(QString());
    c.subtitle = lines.join(u'\n');
    c.initials = PlatformEnterpriseAvatar::initialOf(item);
    if (const QString logo = entUiText(item, "logo_url"); !logo.isEmpty()) c.imageUrl = ApiService::resolveAssetUrl(logo);
    const PlatformChipLook status = platformStatusChip(item);
    c.status = status.pill();
    if (const qint64 unread = ProductsParse::integer(item.value(u"unread_alerts")); unread > 0)
        c.badge = Status::danger(QString::number(unread));
    return c;
}

EnterprisesScreen::EnterprisesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("enterprisesScreen"));
    ListScreen<QJsonObject>::Setup s;
    // Fills just the base part of the setup. It comes first because the assignment replaces every
    // base field, including any set before it.
    static_cast<ListScreenBase::Config&>(s) =
        platformListConfig(QStringLiteral("enterprises"), QStringLiteral("Nom, email, ville, téléphone…"), LucideIcons::building2,
                           QStringLiteral("Aucune entreprise trouvée"), QString());
    auto status = FilterSpec::fromMeta(QStringLiteral("status"), Tr3::untranslated(QStringLiteral("Statut")), QStringLiteral("statuses"),
                                       QStringLiteral("value"), QStringLiteral("label"));
    auto sector = FilterSpec::fromMeta(QStringLiteral("sector"), Tr3::untranslated(QStringLiteral("Secteur")), QStringLiteral("sectors"),
                                       QStringLiteral("key"), QStringLiteral("label"));
    status.chips = sector.chips = true;
    s.filters = {status, sector};
    // list_ stays null until the constructor assigns it further down, so a fetch made before then
    // falls back to the text of the query itself.
    s.fetch = [this](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformEnterprisesQuery query;
        query.page = q.page;
        // The text in the field, entered or not, as a chip or the refresh sends it.
        query.q = list_ ? list_->searchText().trimmed() : q.text;
        query.status = q.value(QStringLiteral("status"));
        query.sector = q.value(QStringLiteral("sector"));
        QPointer<EnterprisesScreen> self(this);
        PlatformEnterprisesApi::instance().fetchList(query, rx, [self, done, page = q.page](PlatformRead<PlatformEnterprisesListResult> r) {
            // The counters change only with a successful page 1: later pages skip the callback,
            // and a failed answer returns before it, leaving the old figures in place.
            done(entUiPage(r, page, [self](const QJsonObject& stats) {
                if (self) self->showStats(stats);
            }));
        });
    };
    s.card = &EnterprisesScreen::card;
    s.id = [](const QJsonObject& e) { return ProductsParse::integer(e.value(u"id")); };
    s.open = [this](ListScreenBase*, const QJsonObject& e) { openDetail(e); };

    // The console's hero: the kit's list has no hero band yet.
    auto* hero = kitGradientBox(CorvantaShape::hero, true, nullptr);
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl, CorvantaSpace::lg);
    hl->addWidget(new CorvantaText(QStringLiteral("Entreprises"), CorvantaType::font(TypeStyle::title2),
                                   CorvantaRole::color(CorvantaRole::textOnAccent), hero));
    hl->addWidget(new CorvantaText(QStringLiteral("Comptes clients SaaS — données live"), CorvantaType::font(TypeStyle::body),
                                   CorvantaRole::color(CorvantaRole::textOnAccent), hero));
    auto* stats = new QWidget;
    auto* sr = new QHBoxLayout(stats);
    sr->setContentsMargins(0, 0, 0, 0);
    sr->setSpacing(CorvantaSpace::sm);
    const struct {
        const char* label;
        const char* key;
    } tiles[] = {{"Total", "total"}, {"Actifs", "active"}, {"Essai", "trial"}, {"Suspendus", "suspended"}};
    for (const auto& t : tiles) {
        auto* tile = new KitCard(stats, CorvantaShape::control);
        tile->setObjectName(QStringLiteral("enterprisesStat_") + QLatin1String(t.key));
        auto* tl = new QVBoxLayout(tile);
        tl->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
        auto* value = new QLabel(QStringLiteral("0"), tile);
        value->setObjectName(QStringLiteral("statValue"));
        // Ties the label to its counter in the answer; showStats reads this property, so a new
        // tile needs only a row in the table above.
        value->setProperty("statKey", QString::fromLatin1(t.key));
        value->setStyleSheet(CorvantaStyle::themed("font-size:@title2;font-weight:800;color:@textPrimary"));
        tl->addWidget(value);
        tl->addWidget(new QLabel(QString::fromUtf8(t.label), tile));
        statValues_ << value;
        sr->addWidget(tile);
    }
    list_ = new ListScreen<QJsonObject>(std::move(s));
    list_->addTopWidget(hero);
    list_->addTopWidget(stats);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
}

void EnterprisesScreen::load() { list_->reload(); }

// A counter missing from the answer goes back to 0 rather than keeping the figure of the previous
// one.
void EnterprisesScreen::showStats(const QJsonObject& stats) {
    for (QLabel* v : statValues_) {
        const QJsonValue value = stats.value(v->property("statKey").toString());
        v->setText(entUiPresent(value) ? ApiRead::text(value).value_or(QStringLiteral("0")) : QStringLiteral("0"));
    }
}

void EnterprisesScreen::openDetail(const QJsonObject& item) {
    const qint64 id = ProductsParse::integer(item.value(u"id"));
    QPointer<EnterprisesScreen> self(this);
    // An empty result, as when the page closes without a value, counts as no change, so the list
    // keeps its rows and scroll position.
    EnterpriseDetailScreen::open(this, id, [self](std::optional<bool> changed) {
        if (self && changed.value_or(false)) self->load();
    });
}
