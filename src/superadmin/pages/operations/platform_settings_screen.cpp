/*
 * Builds the platform settings page as a stack of two pages: a hub of cards and a catalogue that
 * is created when first shown. Widgets are made empty in the constructor and buildContent, then
 * fill writes their texts, figures and cards from stats_, filters_, operator_ and the interface
 * language, so it can run again after a load or a language change. load goes through the hub's
 * RecordPage to startReads, which gathers three reads and ends in finishLoad. Several cards are
 * opened by row number, so the click handlers and fill must keep the same card order.
 */
#include "superadmin/pages/operations/platform_settings_screen.h"

#include "superadmin/services/platform_role.h"

#include "app/kit/card_column.h"
#include "app/kit/record_page.h"
#include "app/kit/tr3.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/locale_dropdown.h"
#include "core/locale/locale_controller.h"
#include "superadmin/pages/operations/config_sheets.h"
#include "superadmin/pages/operations/platform_config_screen.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/registry/platform_routes.h"
#include "superadmin/services/platform_role.h"
#include "superadmin/services/platform_config_api.h"
#include "superadmin/services/platform_team_api.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

namespace {
using R = CorvantaRole;

// One editable configuration group. The key is the identifier used for the write permission, the
// by_group count and the edit sheet; label and subtitle stay as Tr3 so that fill can turn them
// into text in the current language.
struct SettingsGroupRow {
    QRgb color;
    char32_t icon;
    QString key;
    Tr3 label;
    Tr3 subtitle;
};
// Built once and shared by reference. The order here decides where each card lands on the hub,
// since fill and the click handlers both work from positions in the filtered list.
const QList<SettingsGroupRow>& settingsGroups() {
    static const QList<SettingsGroupRow> g{
        {CorvantaPalette::blue600, LucideIcons::mail, QStringLiteral("mail"), Tr3("PlatformSettingsScreen", "Email / SMTP"),
         Tr3("PlatformSettingsScreen", "Serveur, expéditeur, test d'envoi")},
        {CorvantaPalette::pink600, LucideIcons::palette, QStringLiteral("branding"), Tr3("PlatformSettingsScreen", "Branding"),
         Tr3("PlatformSettingsScreen", "Nom, logo, couleurs, support")},
        {CorvantaPalette::violet600, LucideIcons::plug, QStringLiteral("integrations"), Tr3("PlatformSettingsScreen", "Intégrations"),
         Tr3("PlatformSettingsScreen", "Stripe, analytics, webhooks")},
        {CorvantaPalette::emerald600, LucideIcons::globe, QStringLiteral("general"), Tr3("PlatformSettingsScreen", "Général"),
         Tr3("PlatformSettingsScreen", "URL publique, paramètres globaux")}};
    return g;
}

// The groups the operator may edit: support is not offered the ones that hold the platform's credentials.
QList<SettingsGroupRow> editableGroups() {
    // Keeps the order of settingsGroups and closes the gaps. If the first group is refused, the
    // second takes index 0 and moves to the left column. fill and the group click handler both
    // call this, which is what keeps their indexes in step.
    QList<SettingsGroupRow> out;
    for (const SettingsGroupRow& g : settingsGroups())
        if (platformMayWriteConfigGroup(g.key)) out << g;
    return out;
}

// The page's common tile: an icon, a title, a one-line subtitle and a chevron.
RowCard settingsTile(char32_t icon, const QString& title, const QString& subtitle, const QString& trailing = {}) {
    RowCard c{title, subtitle, trailing};
    c.icon = icon;
    return c;
}

// A section heading; the text follows the interface language with the page's refill.
CorvantaText* settingsHeading(const QString& name) {
    auto* t = new CorvantaText({}, CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary));
    t->setObjectName(name);
    return t;
}
} // namespace

// Reads a group's count whether it arrives as a JSON number or as a string: 12 and "12" both give
// 12. A missing group, a text that is not a number or another JSON type gives 0, and a fraction is
// cut off.
int PlatformSettingsScreen::groupCount(const QJsonObject& stats, const QString& group) {
    const QJsonValue v = stats.value(QLatin1String("by_group")).toObject().value(group);
    if (v.isDouble()) return int(v.toDouble());
    if (v.isString()) return int(v.toString().toDouble());
    return 0;
}

// The order matters: buildContent fills the member pointers, the hub and the catalogue title
// follow, and only then may fill run, because it writes to them without null checks. onSelect may
// be empty, so it is tested before each call.
PlatformSettingsScreen::PlatformSettingsScreen(PlatformSelect onSelect, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)) {
    setObjectName(QStringLiteral("platformSettingsScreen"));
    stack_ = new QStackedWidget(this);
    setLayout(columnLayout({stack_}));

    RecordPage::Setup s;
    s.name = QStringLiteral("platformSettings");
    s.showBack = false;
    s.fallbackTitle = Tr3("PlatformSettingsScreen", "Paramètres");
    s.loadError = Tr3("PlatformSettingsScreen", "Erreur");
    s.heroTitle = Tr3("PlatformSettingsScreen", "Paramètres");
    // Computed because it joins two translated sentences with a line break. Joining them into a
    // plain string here would fix them in the language that was active when the page was built.
    s.heroSubtitle = Tr3::computed([] {
        return Tr3("PlatformSettingsScreen", "SMTP, branding, intégrations et préférences").text() + u'\n' +
               Tr3("PlatformSettingsScreen", "Configuration globale Corvanta depuis platform_config. Les variables .env priment en production.").text();
    });
    s.heroColors = {CorvantaPalette::indigo600, CorvantaPalette::violet600};
    s.maxWidth = 1100;
    // The first read is started by load at the end of the constructor instead, once hub_ is
    // assigned and fill has run; the callbacks that end a load use hub_.
    s.loadAtOnce = false;
    QPointer<PlatformSettingsScreen> self(this);
    // Captures a QPointer rather than this, so a call that comes after the page is destroyed does
    // nothing.
    s.load = [self](QObject*, LoadDone done) {
        if (self) self->startReads(std::move(done));
    };
    s.content = buildContent();
    hub_ = new RecordPage(std::move(s));
    stack_->addWidget(hub_);

    catalog_ = new QWidget;
    catalog_->setObjectName(QStringLiteral("platformSettingsCatalog"));
    auto* back = new CorvantaButton({}, CorvantaButton::Look::ghost, R::color(R::textPrimary));
    back->setObjectName(QStringLiteral("platformSettingsCatalogBack"));
    back->setLeadingIcon(LucideIcons::arrowLeft, 20);
    back->setAccessibleName(Tr3("PlatformSettingsScreen", "Retour").text());
    connect(back, &QPushButton::clicked, this, [this] { showCatalog(false); });
    catalogTitle_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary));
    catalogTitle_->setObjectName(QStringLiteral("platformSettingsCatalogTitle"));
    auto* bar = layoutHost(rowLayout({back, layoutItem(catalogTitle_, 1, Qt::AlignVCenter)}, CorvantaSpace::sm,
                                     {CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm}));
    catalog_->setLayout(columnLayout({bar}));
    stack_->addWidget(catalog_);

    // A language change only rewrites texts and cards from the data already held; it sends no
    // request by itself.
    connect(&LocaleController::instance(), &LocaleController::localeChanged, this, &PlatformSettingsScreen::fill);
    // Runs before any data has arrived, so the first display has zero counts, no environment
    // banner and no team shortcut.
    fill();
    load();
}

// Creates the hub's widgets and connects their clicks, leaving the texts and cards to fill. The
// returned host becomes the content of the hub's RecordPage, and the members set here must exist
// before the first fill.
QWidget* PlatformSettingsScreen::buildContent() {
    envText_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), R::color(R::statusWarningFg));
    auto* envBox = new CorvantaBox(CorvantaDecoration::filled(R::color(R::statusWarningBg), CorvantaShape::control)
                                       .withBorder(corvantaAlpha(R::statusWarningFg, 0.25), 1));
    envBox->setLayout(rowLayout({layoutItem(corvantaIcon(LucideIcons::info, 18, R::color(R::statusWarningFg)), 0, Qt::AlignTop),
                                 layoutItem(envText_, 1)},
                                CorvantaSpace::sm, {CorvantaSpace::smPlus, CorvantaSpace::smPlus, CorvantaSpace::smPlus, CorvantaSpace::smPlus}));
    envBox->setObjectName(QStringLiteral("platformSettingsEnvBanner"));
    envBanner_ = envBox;

    QPointer<PlatformSettingsScreen> self(this);
    auto* prefsHeading = settingsHeading(QStringLiteral("platformSettingsPreferencesTitle"));
    auto* ring = new CorvantaProgressRing(16, 2, R::color(R::accent));
    ring->setObjectName(QStringLiteral("platformSettingsLocaleBusy"));
    localeBusy_ = ring;
    preferences_ = new CardColumn(QStringLiteral("platformSettingsPreferences"));
    // The row numbers follow the card order set in fill: 0 language, 1 password, 2 profile. A
    // click on the language row is ignored while a save is running, so two saves cannot overlap
    // and restore the wrong language on failure.
    connect(preferences_, &KitListView::rowOpened, this, [this](int row) {
        if (row == 0 && !savingLocale_) pickLocale();
        else if (row == 1) openPassword();
        else if (row == 2 && onSelect_) onSelect_(PlatformSection::profile);
    });

    auto* configHeading = settingsHeading(QStringLiteral("platformSettingsConfigTitle"));
    groupsLeft_ = new CardColumn(QStringLiteral("platformSettingsGroupsLeft"));
    groupsRight_ = new CardColumn(QStringLiteral("platformSettingsGroupsRight"));
    // The groups read left to right, two a line.
    for (auto [column, offset] : {std::pair{groupsLeft_, 0}, std::pair{groupsRight_, 1}})
        connect(column, &KitListView::rowOpened, this, [this, offset](int row) {
            // Turns a column and row back into a list index, the reverse of the split made in
            // fill. Row 1 of the right column is 1 * 2 + 1 = 3, the fourth editable group. The
            // list is read again at the click, hence the bounds check after it.
            const int i = row * 2 + offset;
            const QList<SettingsGroupRow> groups = editableGroups();
            if (i < groups.size()) openGroupEdit(groups[i].key, groups[i].label.text());
        });
    catalogTile_ = new CardColumn(QStringLiteral("platformSettingsCatalogTile"));
    connect(catalogTile_, &KitListView::rowOpened, this, [this] { showCatalog(true); });

    auto* systemHeading = settingsHeading(QStringLiteral("platformSettingsSystemTitle"));
    // Pairs each heading with its translatable text, so fill can set them again in a loop when the
    // language changes.
    headings_ = {{prefsHeading, Tr3("PlatformSettingsScreen", "Préférences")},
                 {configHeading, Tr3("PlatformSettingsScreen", "Configuration plateforme")},
                 {systemHeading, Tr3("PlatformSettingsScreen", "Système")}};
    system_ = new CardColumn(QStringLiteral("platformSettingsSystem"));
    connect(system_, &KitListView::rowOpened, this, [this](int row) {
        // systemTaps_ holds one action per card in the same order, rebuilt by fill. The number of
        // cards depends on the operator's role, so the row is looked up here rather than compared
        // with fixed numbers.
        if (row >= 0 && row < systemTaps_.size()) systemTaps_[row]();
    });

    auto* content = layoutHost(columnLayout(
        {envBanner_, layoutSpace(CorvantaSpace::sm),
         rowLayout({prefsHeading, localeBusy_, layoutStretch()}, CorvantaSpace::sm), preferences_,
         layoutSpace(CorvantaSpace::md), configHeading,
         rowLayout({layoutItem(groupsLeft_, 1, Qt::AlignTop), layoutItem(groupsRight_, 1, Qt::AlignTop)}, CorvantaSpace::smPlus),
         catalogTile_, layoutSpace(CorvantaSpace::md), systemHeading, system_, layoutStretch()},
        CorvantaSpace::xs));
    content->setObjectName(QStringLiteral("platformSettingsHub"));
    return content;
}

// Redraws the page from the members alone, so it can be repeated at any time after construction.
// Missing values fall back to zero, an empty text or the interface language, which lets it run
// before a load or after a read that failed.
void PlatformSettingsScreen::fill() {
    catalogTitle_->setText(Tr3("PlatformSettingsScreen", "Catalogue des paramètres").text());
    for (const auto& [heading, text] : headings_) heading->setText(text.text());

    const QJsonObject byGroup = stats_.value(QLatin1String("by_group")).toObject();
    // Shows the group's value as platformText returns it, and "0" when that is empty, so a tile is
    // never blank.
    auto asSent = [&](const char* g) {
        const QString v = platformText(byGroup, g);
        return v.isEmpty() ? QStringLiteral("0") : v;
    };
    hub_->setFigures({{Tr3("PlatformSettingsScreen", "Clés"), QString::number(platformInt(stats_.value(QLatin1String("total")))),
                       LucideIcons::keyRound, CorvantaPalette::indigo600},
                      {Tr3("PlatformSettingsScreen", ".env"), QString::number(platformInt(stats_.value(QLatin1String("env_overrides")))),
                       LucideIcons::fileCode, CorvantaPalette::amber600},
                      {Tr3("PlatformSettingsScreen", "Email"), asSent("mail"), LucideIcons::mail, CorvantaPalette::blue600},
                      {Tr3("PlatformSettingsScreen", "Brand."), asSent("branding"), LucideIcons::palette, CorvantaPalette::pink600}});

    const QString notice = platformText(filters_, "env_notice");
    envText_->setText(notice);
    // A notice made only of spaces counts as empty and hides the banner.
    envBanner_->setVisible(!notice.trimmed().isEmpty());

    const QString locale = platformText(operator_, "locale");
    // The profile's language comes first; without one, the language the interface is using is
    // shown, so the tile has a code even before the profile is read.
    const UiLocaleOption option = LocaleController::optionForCode(locale.isEmpty() ? LocaleController::instance().apiLocaleCode() : locale);
    // While the language is saved the heading's spinner stands in for its code.
    preferences_->setCards(
        {settingsTile(LucideIcons::languages, Tr3("PlatformSettingsScreen", "Langue de l'interface").text(),
                      platformText(operator_, "locale_label", LocaleController::currentOption().label), savingLocale_ ? QString() : option.shortLabel),
         settingsTile(LucideIcons::lock, Tr3("PlatformSettingsScreen", "Sécurité du compte").text(),
                      Tr3("PlatformSettingsScreen", "Modifier le mot de passe").text()),
         settingsTile(LucideIcons::user, Tr3("PlatformSettingsScreen", "Mon profil").text(), platformText(operator_, "email"))});
    localeBusy_->setVisible(savingLocale_);

    // Deals the groups out in turn: of four, indexes 0 and 2 go left, 1 and 3 go right. The click
    // handler in buildContent relies on this split, so both must change together.
    QList<RowCard> left, right;
    const QList<SettingsGroupRow> groups = editableGroups();
    for (int i = 0; i < groups.size(); ++i) {
        const SettingsGroupRow& g = groups[i];
        RowCard c = settingsTile(g.icon, g.label.text(), g.subtitle.text());
        c.status = Status::accented(QString::number(groupCount(stats_, g.key)) + Tr3("PlatformSettingsScreen", " clés").text(), g.color);
        (i % 2 == 0 ? left : right) << c;
    }
    groupsLeft_->setCards(left);
    groupsRight_->setCards(right);
    catalogTile_->setCards({settingsTile(LucideIcons::list, Tr3("PlatformSettingsScreen", "Catalogue complet").text(),
                                         Tr3("PlatformSettingsScreen", "Liste, recherche, création et suppression").text())});

    struct Shortcut {
        PlatformSection section;
        char32_t icon;
        Tr3 label, subtitle;
    };
    QList<Shortcut> shortcuts{{PlatformSection::currenciesCountries, LucideIcons::coins, Tr3("PlatformSettingsScreen", "Devises & pays"),
                               Tr3("PlatformSettingsScreen", "Référentiels monétaires")},
                              {PlatformSection::storageQuota, LucideIcons::hardDrive, Tr3("PlatformSettingsScreen", "Stockage & quotas"),
                               Tr3("PlatformSettingsScreen", "Fichiers SaaS par entreprise")}};
    // The role comes from the profile read, so this shortcut is absent until a load has brought
    // the operator's data.
    if (platformText(operator_, "role") == u"super_admin")
        shortcuts << Shortcut{PlatformSection::platformUsers, LucideIcons::users, Tr3("PlatformSettingsScreen", "Équipe propriétaire"),
                              Tr3("PlatformSettingsScreen", "Comptes super admin & support")};
    QList<RowCard> systemCards;
    // Cleared so that a refill does not leave earlier actions in front of the new ones. Each card
    // added below is matched by one action, which keeps row and index equal.
    systemTaps_.clear();
    for (const Shortcut& sc : shortcuts) {
        systemCards << settingsTile(sc.icon, sc.label.text(), sc.subtitle.text());
        // The section is captured by value because the shortcuts list is local and is gone by the
        // time the card is clicked.
        systemTaps_ << [this, section = sc.section] {
            if (onSelect_) onSelect_(section);
        };
    }
    systemCards << settingsTile(LucideIcons::plus, Tr3("PlatformSettingsScreen", "Nouveau paramètre").text(),
                                Tr3("PlatformSettingsScreen", "Clé personnalisée platform_config").text());
    // Comes last, like its card: index 3 when the team shortcut is present, index 2 otherwise.
    systemTaps_ << [this] { openCreateParam(); };
    system_->setCards(systemCards);
}

bool PlatformSettingsScreen::showsCatalog() const { return stack_->currentWidget() == catalog_; }

void PlatformSettingsScreen::showCatalog(bool shown) {
    // The configuration screen is created on the first visit and then kept, so later visits find
    // it as it was left. catalog_ is its parent and owns it.
    if (shown && !config_) {
        config_ = new PlatformConfigScreen(catalog_);
        catalog_->layout()->addWidget(config_);
    }
    stack_->setCurrentWidget(shown ? catalog_ : static_cast<QWidget*>(hub_));
}

// Goes through the hub, whose load callback is startReads, so that the RecordPage supplies the
// done callback that finishLoad must call.
void PlatformSettingsScreen::load() { hub_->reload(); }

// Sends the overview, filters and profile reads at once and continues when the third answer
// arrives, in whatever order they come. done is passed on to finishLoad, which reports the result
// to the hub.
void PlatformSettingsScreen::startReads(LoadDone done) {
    loading_ = true;
    // Each load takes a new number. Answers that carry an older one are dropped, so a slow earlier
    // load cannot overwrite the data of a later one.
    const int generation = ++loadGeneration_;
    // The three reads travel together; the page is filled once all have answered.
    struct Pending {
        // Must equal the number of reads sent below: with a higher number the load would not
        // finish, with a lower one it would go on before an answer was stored.
        int left = 3;
        std::optional<PlatformRead<PlatformOverviewRead>> overview;
        std::optional<PlatformRead<PlatformFiltersRead>> filters;
        std::optional<PlatformRead<PlatformProfileData>> profile;
    };
    auto pending = std::make_shared<Pending>();
    QPointer<PlatformSettingsScreen> self(this);
    // Each of the three callbacks holds a copy of this lambda, but they share one Pending through
    // the shared pointer, so the countdown is common to them.
    auto settle = [self, pending, generation, done = std::move(done)] {
        // The countdown comes first so that each answer is counted. Past this line the three
        // optionals are filled and may be dereferenced. Nothing more happens if the page is gone
        // or a newer load has begun.
        if (--pending->left > 0 || !self || generation != self->loadGeneration_) return;
        // A read that failed leaves an empty object instead of the previous values, so the page
        // does not mix old figures with new ones.
        self->stats_ = pending->overview->data ? pending->overview->data->stats : QJsonObject{};
        self->filters_ = pending->filters->data ? pending->filters->data->filters : QJsonObject{};
        const bool profileFailed = !pending->profile->data;
        self->operator_ = profileFailed ? QJsonObject{} : pending->profile->data->user;
        // Set whenever the overview has no data, even if no message came with it: an empty string
        // still marks the failure, while nullopt means the read succeeded.
        const std::optional<QString> overviewError =
            pending->overview->data ? std::nullopt : std::optional<QString>(pending->overview->error.value_or(QString()));
        // When the overview gives no figures, or a total of 0, the first page of the parameter
        // list is requested for the statistics it carries. The load then ends in that request's
        // callback, hence the return after it.
        if (self->stats_.isEmpty() || platformInt(self->stats_.value(QLatin1String("total"))) == 0) {
            PlatformConfigApi::instance().fetchList(QString(), 1, QString(), self,
                                                    [self, generation, overviewError, profileFailed, done](
                                                        PlatformRead<PlatformConfigListResult> r) {
                                                        // Checked again because a new load may have started,
                                                        // or the page may have been closed, during this
                                                        // extra request.
                                                        if (!self || generation != self->loadGeneration_) return;
                                                        // If this request fails too, stats_ keeps what the
                                                        // overview gave, and finishLoad judges the outcome
                                                        // from that.
                                                        if (r.data) self->stats_ = r.data->stats;
                                                        self->finishLoad(overviewError, profileFailed, done);
                                                    });
            return;
        }
        self->finishLoad(overviewError, profileFailed, done);
    };
    PlatformConfigApi::instance().fetchOverview(this, [pending, settle](PlatformRead<PlatformOverviewRead> r) {
        pending->overview = std::move(r);
        settle();
    });
    PlatformConfigApi::instance().fetchFilters(this, [pending, settle](PlatformRead<PlatformFiltersRead> r) {
        pending->filters = std::move(r);
        settle();
    });
    PlatformProfileApi::instance().fetchProfile(this, [pending, settle](PlatformRead<PlatformProfileData> r) {
        pending->profile = std::move(r);
        settle();
    });
}

// Last step of a load: sets the language, refills the page, then reports to the hub through done.
void PlatformSettingsScreen::finishLoad(std::optional<QString> overviewError, bool profileFailed, const LoadDone& done) {
    loading_ = false;
    // An error is reported only when nothing useful came back: no statistics even after the list
    // request, a failed overview and a failed profile. If the profile alone was read, the page is
    // still shown, with zero counts.
    const bool failed = stats_.isEmpty() && overviewError && profileFailed;
    if (!failed) {
        // The language is applied before the refill so that the texts are written in it. A profile
        // without a language leaves the interface as it is.
        const QString locale = platformText(operator_, "locale");
        // The profile's language wins on every load (and is saved in the preferences).
        if (!locale.isEmpty()) LocaleController::instance().setFromApiCode(locale);
        fill();
    }
    done(failed ? overviewError : std::nullopt);
    // A group saved from the hub is told once the hub shows the reloaded counts.
    if (savedSnackPending_) {
        // Cleared before the message is shown, so one save gives one message and later reloads
        // stay silent.
        savedSnackPending_ = false;
        CorvantaSnackBar::show(this, Tr3("PlatformSettingsScreen", "Paramètres enregistrés").text());
    }
}

void PlatformSettingsScreen::pickLocale() {
    // Preselects the profile's language, or the interface's own when the profile gives none.
    const QString current = platformText(operator_, "locale", LocaleController::instance().apiLocaleCode());
    QPointer<PlatformSettingsScreen> self(this);
    showLocalePickerSheet(this, LocaleController::normalizeApiCode(current), [self](const QString& code) {
        if (self) self->applyPickedLocale(code);
    });
}

// Switches the interface at once and saves to the profile afterwards; if the save fails, the
// earlier language is put back.
void PlatformSettingsScreen::applyPickedLocale(const QString& code) {
    // Must be read before the switch below, which replaces it; it is the value restored on
    // failure.
    const QString previous = LocaleController::instance().apiLocaleCode();
    // Set before the language changes, because localeChanged can trigger fill straight away and
    // that refill must already show the spinner.
    savingLocale_ = true;
    LocaleController::instance().setFromApiCode(code);
    fill();
    PlatformProfileUpdate update;
    update.locale = code;
    QPointer<PlatformSettingsScreen> self(this);
    PlatformProfileApi::instance().updateProfile(update, this, [self, code, previous](ApiActionResult r) {
        if (!self) return;
        self->savingLocale_ = false;
        if (r.success) {
            // Updates the local copy of the profile, code and label together, so the refill shows
            // the new language without another load. With the code alone, the tile would keep the
            // previous language's name as its subtitle.
            self->operator_.insert(QStringLiteral("locale"), code);
            self->operator_.insert(QStringLiteral("locale_label"), LocaleController::optionForCode(code).label);
            self->fill();
            CorvantaSnackBar::show(self, Tr3("PlatformSettingsScreen", "Langue enregistrée").text());
            return;
        }
        // The profile still holds the previous language: the next load would
        // switch back anyway, so the interface does it now.
        LocaleController::instance().setFromApiCode(previous);
        self->fill();
        platformShowError(self, r.error && !r.error->isEmpty() ? *r.error : Tr3("PlatformSettingsScreen", "Erreur").text());
    });
}

void PlatformSettingsScreen::openPassword() {
    QPointer<PlatformSettingsScreen> self(this);
    ScreenRegistry::open(this, PlatformRoutes::profilePassword, NoArg{}, [self](std::optional<bool> changed) {
        // An absent result or false means nothing was changed, and no message is shown.
        if (self && changed && *changed)
            CorvantaSnackBar::show(self, Tr3("PlatformSettingsScreen", "Mot de passe modifié").text());
    });
}

void PlatformSettingsScreen::openGroupEdit(const QString& group, const QString& label) {
    QPointer<PlatformSettingsScreen> self(this);
    ConfigGroupSheet::open(this, group, label, [self](std::optional<bool> saved) {
        if (!self || !saved || !*saved) return;
        // Set before load because finishLoad reads it. The message therefore waits for the reload
        // instead of appearing over the old counts.
        self->savedSnackPending_ = true;
        self->load();
    });
}

// The form needs the filters, so they are fetched first when none are held, for example when their
// read failed. The form opens after that request even if it brings nothing.
void PlatformSettingsScreen::openCreateParam() {
    QPointer<PlatformSettingsScreen> self(this);
    // Shared by the direct path and the one that waits for the filters. It captures only the
    // guarded pointer, because in the second case it runs after this method has returned, and it
    // reads filters_ when it opens the form, so it sees the values just fetched.
    auto show = [self] {
        if (!self) return;
        ConfigFormSheet::open(self, self->filters_, std::nullopt, [self](std::optional<bool> saved) {
            if (self && saved && *saved) self->load();
        });
    };
    if (!filters_.isEmpty()) return show();
    PlatformConfigApi::instance().fetchFilters(this, [self, show](PlatformRead<PlatformFiltersRead> r) {
        if (!self) return;
        if (r.data) self->filters_ = r.data->filters;
        show();
    });
}
