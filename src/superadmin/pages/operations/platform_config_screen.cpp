/*
 * Lists the platform's configuration entries under a header that creates an entry or edits a whole
 * group. The list pulls its pages through a fetch callback and draws each entry as a card whose
 * actions depend on the user's role and on the entry. The header draws on the list's group filter
 * and on filters_, which has its own read, and is recomputed when rows are shown or that read
 * succeeds. A successful save or deletion ends in refreshAll, which reads the filters again and
 * then reloads the list.
 */
#include "superadmin/pages/operations/platform_config_screen.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/lucide_icons.h"
#include "superadmin/pages/operations/config_sheets.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "superadmin/services/platform_config_api.h"
#include "superadmin/services/platform_role.h"
#include "app/kit/kit_card.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Built once, on the first call, then shared by reference. The group filter in the constructor
// repeats these four keys with shorter labels ("SMTP" for "Email / SMTP"), so a new group has to
// be added in both places.
const QList<QPair<QString, QString>>& configGroupTable() {
    static const QList<QPair<QString, QString>> t{{QStringLiteral("mail"), QStringLiteral("Email / SMTP")},
                                                  {QStringLiteral("branding"), QStringLiteral("Branding")},
                                                  {QStringLiteral("integrations"), QStringLiteral("Intégrations")},
                                                  {QStringLiteral("general"), QStringLiteral("Général")}};
    return t;
}

// A support operator changes the settings that hold no secret; deleting a key is a super administrator's.
bool configEntryEditable(const QJsonObject& e) {
    // For anyone but a super administrator all three tests must pass. The flag and the key name
    // are checked separately, so an entry stored with is_sensitive false is still locked when its
    // key counts as secret.
    return platformIsSuperAdmin() || (!platformIsTrue(e.value(QLatin1String("is_sensitive"))) &&
                                      !platformConfigKeyIsSecret(platformText(e, "config_key")) &&
                                      platformMayWriteConfigGroup(platformText(e, "config_group")));
}

// An entry overridden by the environment gets the lock icon, the ".env" status and a warning
// border. It can still offer editing, but not removal.
RowCard configEntryCard(const QJsonObject& e) {
    const bool env = platformIsTrue(e.value(QLatin1String("env_overridden")));
    RowCard c;
    c.title = platformText(e, "config_key");
    const QString value = platformText(e, "config_value_display", QStringLiteral("—"));
    const QString description = platformText(e, "description");
    c.subtitle = description.isEmpty() ? value : description + QStringLiteral(" — ") + value;
    c.icon = env ? LucideIcons::fileLock : LucideIcons::settings2;
    c.badge = Status::neutral(platformText(e, "config_group_label"));
    c.status = env ? Status::warning(QStringLiteral(".env"))
                   : Status::success(platformText(e, "source", QStringLiteral("database")));
    if (env) c.borderTone = Tone::warning;
    if (configEntryEditable(e)) c.actions = {CardAction::edit()};
    // Removal is prepended after the edit action is assigned, since the assignment would replace
    // the list. A super administrator sees remove then edit on a database entry, and edit alone on
    // an overridden one.
    if (!env && platformIsSuperAdmin()) c.actions.prepend(CardAction::remove());
    c.chevron = false;
    return c;
}

QList<ListKpi> configKpis(const QJsonObject& stats) {
    const QJsonObject byGroup = stats.value(QLatin1String("by_group")).toObject();
    // A group absent from by_group reads as empty text and is shown as "0", so its tile is not
    // left blank.
    auto groupCount = [&](const char* g) {
        const QString t = platformText(byGroup, g);
        return t.isEmpty() ? QStringLiteral("0") : t;
    };
    return {{Tr3::untranslated(u"Total"), QString::number(platformInt(stats.value(QLatin1String("total")))), LucideIcons::settings2, CorvantaPalette::indigo600},
            {Tr3::untranslated(u".env"), QString::number(platformInt(stats.value(QLatin1String("env_overrides")))), LucideIcons::fileLock, CorvantaPalette::amber600},
            {Tr3::untranslated(u"SMTP"), groupCount("mail"), LucideIcons::mail, CorvantaPalette::blue600},
            {Tr3::untranslated(u"Brand."), groupCount("branding"), LucideIcons::palette, CorvantaPalette::pink600}};
}
} // namespace

// A key outside the table comes back unchanged, and so does the empty string that stands for no
// group chosen.
QString PlatformConfigScreen::groupLabel(const QString& group) {
    for (const auto& [value, label] : configGroupTable())
        if (value == group) return label;
    return group;
}

PlatformConfigScreen::PlatformConfigScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformConfigScreen"));
    auto s = ListScreen<QJsonObject>::Setup{};
    // Assigns only the base part of the setup, and does so first: any base field set earlier would
    // be overwritten.
    static_cast<ListScreenBase::Config&>(s) =
        platformListConfig(QStringLiteral("platformConfig"), QStringLiteral("Clé, valeur, description…"),
                           LucideIcons::settings2, QStringLiteral("Aucun paramètre"),
                           QStringLiteral("Ajoutez une clé ou changez le filtre."));
    s.pageSize = 40;
    // The name "config_group" is also the key that the fetch callback and currentGroup() use to
    // look up the chosen value, so all three must change together.
    s.filters = {FilterSpec::choice(QStringLiteral("config_group"), Tr3::untranslated(u"Groupe"),
                                    {{QStringLiteral("mail"), Tr3::untranslated(u"SMTP")},
                                     {QStringLiteral("branding"), Tr3::untranslated(u"Branding")},
                                     {QStringLiteral("integrations"), Tr3::untranslated(u"Intégrations")},
                                     {QStringLiteral("general"), Tr3::untranslated(u"Général")}})};
    s.emptyAction = ListScreenBase::Create{Tr3::untranslated(u"Nouveau paramètre"), LucideIcons::plus,
                                           [this](ListScreenBase*) { openCreate(); }};
    s.fetch = [this](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        const int page = q.page;
        // A tab or a further page carries what the field holds, submitted or not.
        const QString text = list_ ? list_->searchText().trimmed() : q.text;
        PlatformConfigApi::instance().fetchList(q.value(QStringLiteral("config_group")), page, text, rx,
                                                [done, page](PlatformRead<PlatformConfigListResult> r) {
                                                    PageResult<QJsonObject> out = platformPageResult(r, page);
                                                    // The tiles are filled from the first page only, and
                                                    // only when the read brought data; further pages
                                                    // leave them unset.
                                                    if (r.data && page == 1) out.kpis = configKpis(r.data->stats);
                                                    out.options.reset(); // the filters come from their own read
                                                    done(std::move(out));
                                                });
    };
    s.card = configEntryCard;
    s.id = [](const QJsonObject& e) { return platformInt(e.value(QLatin1String("id"))); };
    // Tapping a card the user may not edit does nothing. This is the same test that decides
    // whether the card shows its edit action.
    s.open = [this](ListScreenBase*, const QJsonObject& e) {
        if (configEntryEditable(e)) openEdit(e);
    };
    // Rights are tested again here, not just when the card is drawn. Any key other than "delete"
    // is taken as an edit.
    s.action = [this](ListScreenBase*, const QJsonObject& e, const QString& key) {
        if (key == u"delete") {
            if (platformIsSuperAdmin()) confirmDelete(e);
        } else if (configEntryEditable(e)) {
            openEdit(e);
        }
    };

    auto* hero = kitGradientBox(CorvantaShape::hero, false, nullptr);
    hero->setObjectName(QStringLiteral("platformConfigHero"));
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::cardSide, CorvantaSpace::lgPlus, CorvantaSpace::cardSide);
    hl->setSpacing(CorvantaSpace::sm);
    auto* title = new QLabel(QStringLiteral("Configuration plateforme"), hero);
    title->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-size:@font.title2;font-weight:800")));
    auto* sub = new QLabel(QStringLiteral("SMTP, branding & intégrations"), hero);
    sub->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white/220")));
    hl->addWidget(title);
    hl->addWidget(sub);
    // Created without text: showHeaderState() gives it its label and decides whether it is
    // visible.
    groupButton_ = platformButton(QString(), true, hero, CorvantaPalette::indigo900);
    groupButton_->setObjectName(QStringLiteral("platformConfigGroupEdit"));
    // The group is read at the moment of the click, so the button follows the filter without being
    // reconnected.
    connect(groupButton_, &QPushButton::clicked, this, [this] { openGroupEdit(currentGroup()); });
    hl->addWidget(groupButton_);
    auto* create = platformButton(QStringLiteral("Nouveau paramètre"), CorvantaButton::Look::tonal, hero, CorvantaRole::textOnAccent);
    create->setObjectName(QStringLiteral("platformConfigCreate"));
    connect(create, &QPushButton::clicked, this, &PlatformConfigScreen::openCreate);
    hl->addWidget(create);

    envNote_ = new QLabel;
    envNote_->setObjectName(QStringLiteral("platformConfigEnvNote"));
    envNote_->setWordWrap(true);
    envNote_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@amber50;color:@amber800;border:1px solid @amber200;border-radius:12px;"
                                           "padding:@space.smPlus @space.md")));
    envNote_->hide();

    // The setup is moved into the list, so s must not be used after this. The callbacks in it
    // reach the screen through this, and list_ is assigned only once the list is built.
    list_ = new ListScreen<QJsonObject>(std::move(s));
    list_->addTopWidget(hero);
    list_->addTopWidget(envNote_);
    // A filter change brings new rows, which is when the group button's label and visibility have
    // to catch up.
    connect(list_, &ListScreenBase::rowsShown, this, &PlatformConfigScreen::showHeaderState);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
    // Needs list_, because it reads the current group from it. This first call sets the header
    // before the filters arrive; loadFilters() then sets it again.
    showHeaderState();
    loadFilters();
}

QString PlatformConfigScreen::currentGroup() const { return list_->filterValues().value(QStringLiteral("config_group")); }

// Works everything out afresh from list_ and filters_, so it can be called at any time once the
// list exists. With "mail" chosen and writable, the button reads "Configurer Email / SMTP"; with
// no group it is hidden.
void PlatformConfigScreen::showHeaderState() {
    const QString group = currentGroup();
    groupButton_->setVisible(!group.isEmpty() && platformMayWriteConfigGroup(group));
    groupButton_->setText(QStringLiteral("Configurer ") + groupLabel(group));
    const QString notice = platformText(filters_, "env_notice");
    envNote_->setText(QStringLiteral("ⓘ  ") + notice);
    // Tests the notice, not the label's text, which always holds the icon prefix. A notice made
    // only of spaces hides the note.
    envNote_->setVisible(!notice.trimmed().isEmpty());
}

// The continuation runs even when the read fails, in which case filters_ keeps its earlier
// content. It is skipped only if the screen was destroyed in the meantime.
void PlatformConfigScreen::loadFilters(std::function<void()> then) {
    QPointer<PlatformConfigScreen> self(this);
    PlatformConfigApi::instance().fetchFilters(this, [self, then](PlatformRead<PlatformFiltersRead> r) {
        if (!self) return;
        if (r.data) {
            self->filters_ = r.data->filters;
            self->showHeaderState();
        }
        if (then) then();
    });
}

// The reload waits for the filters' reply, whether that read succeeded or not, so a failed filters
// read does not leave an old list on screen.
void PlatformConfigScreen::refreshAll() {
    QPointer<PlatformConfigScreen> self(this);
    loadFilters([self] {
        if (self) self->list_->reload();
    });
}

void PlatformConfigScreen::openCreate() {
    // One sheet at a time: a second press while one is open does nothing.
    if (CorvantaModalRoute::topmost(window())) return;
    // An empty entry means creation: openEdit() turns it into std::nullopt for the form.
    openEdit({});
}

void PlatformConfigScreen::openEdit(const QJsonObject& entry) {
    // A second press while the groups are read, or while the sheet is open, opens no second sheet.
    Sheet::Preparing preparing = Sheet::prepare(this);
    if (!preparing) return;
    QPointer<PlatformConfigScreen> self(this);
    // The closure keeps a copy of preparing that its body never uses. That copy holds the
    // preparation open across the filters read, which can end long after openEdit() has returned.
    auto show = [self, entry, preparing] {
        if (!self) return;
        ConfigFormSheet::open(self, self->filters_, entry.isEmpty() ? std::nullopt : std::optional<QJsonObject>(entry),
                              [self](std::optional<bool> saved) {
                                  // A sheet closed without a result, or with false, causes no
                                  // refresh.
                                  if (self && saved && *saved) self->refreshAll();
                              });
    };
    // Filters already read are reused and the sheet opens at once. Otherwise it waits for the
    // read, and still opens with empty filters if that fails.
    if (filters_.isEmpty()) loadFilters(show);
    else show();
}

void PlatformConfigScreen::openGroupEdit(const QString& group) {
    QPointer<PlatformConfigScreen> self(this);
    ConfigGroupSheet::open(this, group, groupLabel(group), [self](std::optional<bool> saved) {
        if (self && saved && *saved) self->refreshAll();
    });
}

void PlatformConfigScreen::confirmDelete(const QJsonObject& entry) {
    QPointer<PlatformConfigScreen> self(this);
    // Only the id is kept for the request, in its JSON form as received, so the entry need not
    // outlive the question.
    const QJsonValue id = entry.value(QLatin1String("id"));
    askToConfirm(this, KitQuestion{QStringLiteral("Supprimer ce paramètre ?"), QStringLiteral("Clé : ") + platformText(entry, "config_key"), QStringLiteral("Supprimer"), QStringLiteral("Annuler"), true},
                    [self, id] {
                        PlatformActionArgs args;
                        args.id = id;
                        PlatformConfigApi::instance().postAction(QStringLiteral("delete"), args, self,
                                                                 [self](ApiActionResult r) {
                                                                     if (!self) return;
                                                                     platformShowOutcome(self, r, QStringLiteral("Supprimé"));
                                                                     // After a refusal the outcome is shown but the list
                                                                     // is not reloaded, so the entry stays where it was.
                                                                     if (r.success) self->refreshAll();
                                                                 });
                    });
}
