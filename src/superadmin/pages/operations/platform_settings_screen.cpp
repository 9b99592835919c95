#include "superadmin/pages/operations/platform_settings_screen.h"

#include "app/theme/corvanta_roles.h"

#include "app/kit/tr3.h"
#include "app/registry/screen_registry.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/locale_dropdown.h"
#include "core/locale/locale_controller.h"
#include "superadmin/registry/platform_routes.h"
#include "superadmin/pages/operations/config_sheets.h"
#include "superadmin/pages/operations/platform_config_screen.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/services/platform_config_api.h"
#include "superadmin/services/platform_team_api.h"
#include "app/kit/kit_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {
struct SettingsGroupRow {
    QRgb color;
    char32_t icon;
    QString key;
    Tr3 label;
    Tr3 subtitle;
};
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

// A tile of the hub: a badge, a title, a subtitle and a trailing element; a tap runs `tap`.
class SettingsTile : public KitCard {
public:
    SettingsTile(const QString& name, char32_t icon, QRgb color, const QString& title, const QString& subtitle,
                 QWidget* trailing, std::function<void()> tap)
        : tap_(std::move(tap)) {
        setObjectName(name);
        setCursor(tap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
        row->setSpacing(CorvantaSpace::md);
        row->addWidget(new KitIconTile(icon, QColor(color), QColor(color).lighter(185), 38, this));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(CorvantaSpace::xxs);
        auto* t = new QLabel(title, this);
        t->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-weight:700;color:@slate900")));
        texts->addWidget(t);
        if (!subtitle.isEmpty()) {
            auto* s = new QLabel(subtitle, this);
            s->setObjectName(name + QStringLiteral("Subtitle"));
            s->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500")));
            texts->addWidget(s);
        }
        row->addLayout(texts, 1);
        if (!trailing) {
            auto* chevron = new QLabel(QStringLiteral("›"), this);
            chevron->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate400;font-size:@font.title2")));
            trailing = chevron;
        }
        trailing->setParent(this);
        row->addWidget(trailing);
    }
    bool enabledTap = true;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (enabledTap && tap_ && rect().contains(e->position().toPoint())) tap_();
    }

private:
    std::function<void()> tap_;
};

QLabel* settingsSectionTitle(const Tr3& t) {
    auto* l = new QLabel(t.text());
    l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-size:@font.headline;font-weight:800;color:@slate900;margin-top:@space.sm")));
    return l;
}
} // namespace

int PlatformSettingsScreen::groupCount(const QJsonObject& stats, const QString& group) {
    const QJsonValue v = stats.value(QLatin1String("by_group")).toObject().value(group);
    if (v.isDouble()) return int(v.toDouble());
    if (v.isString()) return int(v.toString().toDouble());
    return 0;
}

PlatformSettingsScreen::PlatformSettingsScreen(PlatformSelect onSelect, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)) {
    setObjectName(QStringLiteral("platformSettingsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    outer->addWidget(stack_);

    auto* spinner = new QWidget;
    auto* sl = new QVBoxLayout(spinner);
    sl->addWidget(new CorvantaProgressRing(32, 3, QColor(CorvantaPalette::indigo600), spinner), 0, Qt::AlignCenter);
    stack_->addWidget(spinner);

    auto* err = new QWidget;
    err->setObjectName(QStringLiteral("platformSettingsError"));
    auto* el = new QVBoxLayout(err);
    el->addStretch(1);
    errorText_ = new QLabel(err);
    errorText_->setObjectName(QStringLiteral("platformSettingsErrorText"));
    errorText_->setAlignment(Qt::AlignCenter);
    errorText_->setWordWrap(true);
    el->addWidget(errorText_);
    auto* retry = platformButton(QString(), true, err);
    retry->setObjectName(QStringLiteral("platformSettingsRetry"));
    connect(retry, &QPushButton::clicked, this, &PlatformSettingsScreen::load);
    el->addWidget(retry, 0, Qt::AlignCenter);
    el->addStretch(1);
    stack_->addWidget(err);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("platformSettingsHub"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    hubHolder_ = new QWidget;
    hubLayout_ = new QVBoxLayout(hubHolder_);
    hubLayout_->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    hubLayout_->setSpacing(CorvantaSpace::smPlus);
    scroll->setWidget(hubHolder_);
    stack_->addWidget(scroll);

    catalog_ = new QWidget;
    catalog_->setObjectName(QStringLiteral("platformSettingsCatalog"));
    auto* cl = new QVBoxLayout(catalog_);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(catalog_);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("platformSettingsCatalogBack"));
    back->setText(QStringLiteral("←"));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] { showCatalog(false); });
    auto* title = new QLabel(bar);
    title->setObjectName(QStringLiteral("platformSettingsCatalogTitle"));
    title->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-size:@font.title3;font-weight:800")));
    bl->addWidget(back);
    bl->addWidget(title, 1);
    cl->addWidget(bar);
    stack_->addWidget(catalog_);

    connect(&LocaleController::instance(), &LocaleController::localeChanged, this, &PlatformSettingsScreen::rebuild);
    rebuild();
    load();
}

bool PlatformSettingsScreen::showsCatalog() const { return stack_->currentWidget() == catalog_; }

void PlatformSettingsScreen::showCatalog(bool shown) {
    if (shown && !config_) {
        config_ = new PlatformConfigScreen(catalog_);
        catalog_->layout()->addWidget(config_);
    }
    if (shown) stack_->setCurrentWidget(catalog_);
    else rebuild();
}

void PlatformSettingsScreen::load() {
    loading_ = true;
    error_.reset();
    const int generation = ++loadGeneration_;
    rebuild();
    // The three reads travel together; the page is built once all have answered.
    struct Pending {
        int left = 3;
        std::optional<PlatformRead<PlatformOverviewRead>> overview;
        std::optional<PlatformRead<PlatformFiltersRead>> filters;
        std::optional<PlatformRead<PlatformProfileData>> profile;
    };
    auto pending = std::make_shared<Pending>();
    QPointer<PlatformSettingsScreen> self(this);
    auto settle = [self, pending, generation] {
        if (--pending->left > 0 || !self || generation != self->loadGeneration_) return;
        self->stats_ = pending->overview->data ? pending->overview->data->stats : QJsonObject{};
        self->filters_ = pending->filters->data ? pending->filters->data->filters : QJsonObject{};
        const bool profileFailed = !pending->profile->data;
        self->operator_ = profileFailed ? QJsonObject{} : pending->profile->data->user;
        const std::optional<QString> overviewError =
            pending->overview->data ? std::nullopt : std::optional<QString>(pending->overview->error.value_or(QString()));
        if (self->stats_.isEmpty() || platformInt(self->stats_.value(QLatin1String("total"))) == 0) {
            PlatformConfigApi::instance().fetchList(QString(), 1, QString(), self,
                                                    [self, generation, overviewError, profileFailed](
                                                        PlatformRead<PlatformConfigListResult> r) {
                                                        if (!self || generation != self->loadGeneration_) return;
                                                        if (r.data) self->stats_ = r.data->stats;
                                                        self->finishLoad(overviewError, profileFailed);
                                                    });
            return;
        }
        self->finishLoad(overviewError, profileFailed);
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

void PlatformSettingsScreen::finishLoad(std::optional<QString> overviewError, bool profileFailed) {
    loading_ = false;
    if (stats_.isEmpty() && overviewError && profileFailed) {
        error_ = *overviewError;
        rebuild();
        return;
    }
    const QString locale = platformText(operator_, "locale");
    // The profile's language wins on every load (and is saved in the preferences).
    if (!locale.isEmpty()) LocaleController::instance().setFromApiCode(locale);
    rebuild();
}

void PlatformSettingsScreen::rebuild() {
    const bool catalog = showsCatalog();
    if (auto* title = catalog_->findChild<QLabel*>(QStringLiteral("platformSettingsCatalogTitle")))
        title->setText(Tr3("PlatformSettingsScreen", "Catalogue des paramètres").text());
    if (auto* retry = findChild<QPushButton*>(QStringLiteral("platformSettingsRetry")))
        retry->setText(Tr3("PlatformSettingsScreen", "Réessayer").text());
    if (catalog) return;
    if (loading_) return stack_->setCurrentIndex(0);
    if (error_) {
        errorText_->setText(error_->isEmpty() ? Tr3("PlatformSettingsScreen", "Erreur").text() : *error_);
        return stack_->setCurrentIndex(1);
    }
    while (QLayoutItem* it = hubLayout_->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    hubLayout_->addWidget(buildHub());
    hubLayout_->addStretch(1);
    stack_->setCurrentIndex(2);
}

QWidget* PlatformSettingsScreen::buildHub() {
    auto* hub = new QWidget;
    auto* col = new QVBoxLayout(hub);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::smPlus);

    auto* hero = kitGradientBox(CorvantaShape::hero, false, hub);
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::cardSide, CorvantaSpace::lgPlus, CorvantaSpace::cardSide);
    auto* t = new QLabel(Tr3("PlatformSettingsScreen", "Paramètres").text(), hero);
    t->setObjectName(QStringLiteral("platformSettingsTitle"));
    t->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-size:@font.heroFigure;font-weight:800")));
    auto* s = new QLabel(Tr3("PlatformSettingsScreen", "SMTP, branding, intégrations et préférences").text(), hero);
    s->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white/230;font-weight:600")));
    auto* d = new QLabel(Tr3("PlatformSettingsScreen", "Configuration globale Corvanta depuis platform_config. Les variables .env priment en production.").text(), hero);
    d->setWordWrap(true);
    d->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white/200")));
    hl->addWidget(t);
    hl->addWidget(s);
    hl->addWidget(d);
    col->addWidget(hero);

    auto* chips = new QHBoxLayout;
    const QJsonObject byGroup = stats_.value(QLatin1String("by_group")).toObject();
    auto asSent = [&](const char* g) {
        const QString v = platformText(byGroup, g);
        return v.isEmpty() ? QStringLiteral("0") : v;
    };
    const QList<QPair<QString, Tr3>> chipRows{
        {QString::number(platformInt(stats_.value(QLatin1String("total")))), Tr3("PlatformSettingsScreen", "Clés")},
        {QString::number(platformInt(stats_.value(QLatin1String("env_overrides")))), Tr3("PlatformSettingsScreen", ".env")},
        {asSent("mail"), Tr3("PlatformSettingsScreen", "Email")},
        {asSent("branding"), Tr3("PlatformSettingsScreen", "Brand.")}};
    for (int i = 0; i < chipRows.size(); ++i) {
        auto* chip = new KitCard(hub, 14);
        chip->setObjectName(QStringLiteral("platformSettingsStat%1").arg(i));
        auto* cl = new QVBoxLayout(chip);
        cl->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::sm, CorvantaSpace::smPlus, CorvantaSpace::sm);
        auto* v = new QLabel(chipRows[i].first, chip);
        v->setObjectName(QStringLiteral("platformSettingsStatValue%1").arg(i));
        v->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-size:@font.figure;font-weight:800;color:@slate900")));
        auto* l = new QLabel(chipRows[i].second.text(), chip);
        l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500")));
        cl->addWidget(v);
        cl->addWidget(l);
        chips->addWidget(chip, 1);
    }
    col->addLayout(chips);

    const QString notice = platformText(filters_, "env_notice");
    if (!notice.trimmed().isEmpty()) {
        auto* banner = new QLabel(QStringLiteral("ⓘ  ") + notice, hub);
        banner->setObjectName(QStringLiteral("platformSettingsEnvBanner"));
        banner->setWordWrap(true);
        banner->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@amber50;color:@amber800;border:1px solid @amber200;border-radius:12px;padding:@space.smPlus")));
        col->addWidget(banner);
    }

    QPointer<PlatformSettingsScreen> self(this);
    col->addWidget(settingsSectionTitle(Tr3("PlatformSettingsScreen", "Préférences")));
    const QString locale = platformText(operator_, "locale");
    const UiLocaleOption option = LocaleController::optionForCode(locale.isEmpty() ? LocaleController::instance().apiLocaleCode() : locale);
    const QString localeLabel = platformText(operator_, "locale_label", LocaleController::currentOption().label);
    QWidget* trailing = nullptr;
    if (savingLocale_) trailing = new CorvantaProgressRing(16, 2, QColor(CorvantaPalette::indigo600));
    else {
        auto* code = new QLabel(option.shortLabel + QStringLiteral("  ›"));
        code->setObjectName(QStringLiteral("platformSettingsLocaleCode"));
        code->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@indigo600;font-weight:800")));
        trailing = code;
    }
    auto* lang = new SettingsTile(QStringLiteral("platformSettingsLocale"), LucideIcons::languages, CorvantaPalette::indigo600,
                                  Tr3("PlatformSettingsScreen", "Langue de l'interface").text(), localeLabel,
                                  trailing, [self] { if (self) self->pickLocale(); });
    lang->enabledTap = !savingLocale_;
    col->addWidget(lang);
    col->addWidget(new SettingsTile(QStringLiteral("platformSettingsPassword"), LucideIcons::lock, CorvantaPalette::red600,
                                    Tr3("PlatformSettingsScreen", "Sécurité du compte").text(),
                                    Tr3("PlatformSettingsScreen", "Modifier le mot de passe").text(), nullptr,
                                    [self] { if (self) self->openPassword(); }));
    col->addWidget(new SettingsTile(QStringLiteral("platformSettingsProfile"), LucideIcons::user, CorvantaPalette::sky500,
                                    Tr3("PlatformSettingsScreen", "Mon profil").text(), platformText(operator_, "email"),
                                    nullptr, [self] { if (self && self->onSelect_) self->onSelect_(PlatformSection::profile); }));

    col->addWidget(settingsSectionTitle(Tr3("PlatformSettingsScreen", "Configuration plateforme")));
    auto* grid = new QGridLayout;
    grid->setSpacing(CorvantaSpace::smPlus);
    for (int i = 0; i < settingsGroups().size(); ++i) {
        const SettingsGroupRow& g = settingsGroups()[i];
        auto* count = new QLabel(QString::number(groupCount(stats_, g.key)) + Tr3("PlatformSettingsScreen", " clés").text());
        count->setObjectName(QStringLiteral("platformSettingsGroupCount_") + g.key);
        count->setStyleSheet(QStringLiteral("color:%1;font-weight:700").arg(QColor(g.color).name()));
        const QString label = g.label.text();
        auto* card = new SettingsTile(QStringLiteral("platformSettingsGroup_") + g.key, g.icon, g.color, label,
                                      g.subtitle.text(), count, [self, key = g.key, label] {
                                          if (self) self->openGroupEdit(key, label);
                                      });
        grid->addWidget(card, i / 2, i % 2);
    }
    col->addLayout(grid);
    col->addWidget(new SettingsTile(QStringLiteral("platformSettingsCatalogTile"), LucideIcons::list, CorvantaPalette::slate700,
                                    Tr3("PlatformSettingsScreen", "Catalogue complet").text(),
                                    Tr3("PlatformSettingsScreen", "Liste, recherche, création et suppression").text(),
                                    nullptr, [self] { if (self) self->showCatalog(true); }));

    col->addWidget(settingsSectionTitle(Tr3("PlatformSettingsScreen", "Système")));
    struct Shortcut {
        QString name;
        PlatformSection section;
        char32_t icon;
        QRgb color;
        Tr3 label, subtitle;
    };
    QList<Shortcut> shortcuts{
        {QStringLiteral("currencies"), PlatformSection::currenciesCountries, LucideIcons::coins, CorvantaPalette::amber600,
         Tr3("PlatformSettingsScreen", "Devises & pays"),
         Tr3("PlatformSettingsScreen", "Référentiels monétaires")},
        {QStringLiteral("storage"), PlatformSection::storageQuota, LucideIcons::hardDrive, CorvantaPalette::cyan600,
         Tr3("PlatformSettingsScreen", "Stockage & quotas"),
         Tr3("PlatformSettingsScreen", "Fichiers SaaS par entreprise")}};
    if (platformText(operator_, "role") == u"super_admin")
        shortcuts << Shortcut{QStringLiteral("team"), PlatformSection::platformUsers, LucideIcons::users, CorvantaPalette::violet600,
                              Tr3("PlatformSettingsScreen", "Équipe propriétaire"),
                              Tr3("PlatformSettingsScreen", "Comptes super admin & support")};
    for (const Shortcut& sc : shortcuts)
        col->addWidget(new SettingsTile(QStringLiteral("platformSettingsSystem_") + sc.name, sc.icon, sc.color, sc.label.text(),
                                        sc.subtitle.text(), nullptr, [self, section = sc.section] {
                                            if (self && self->onSelect_) self->onSelect_(section);
                                        }));
    col->addWidget(new SettingsTile(QStringLiteral("platformSettingsNewSetting"), LucideIcons::plus, CorvantaPalette::indigo600,
                                    Tr3("PlatformSettingsScreen", "Nouveau paramètre").text(),
                                    Tr3("PlatformSettingsScreen", "Clé personnalisée platform_config").text(),
                                    nullptr, [self] { if (self) self->openCreateParam(); }));
    return hub;
}

void PlatformSettingsScreen::pickLocale() {
    const QString current = platformText(operator_, "locale", LocaleController::instance().apiLocaleCode());
    QPointer<PlatformSettingsScreen> self(this);
    showLocalePickerSheet(this, LocaleController::normalizeApiCode(current), [self](const QString& code) {
        if (self) self->applyPickedLocale(code);
    });
}

void PlatformSettingsScreen::applyPickedLocale(const QString& code) {
    const QString previous = LocaleController::instance().apiLocaleCode();
    LocaleController::instance().setFromApiCode(code);
    savingLocale_ = true;
    rebuild();
    PlatformProfileUpdate update;
    update.locale = code;
    QPointer<PlatformSettingsScreen> self(this);
    PlatformProfileApi::instance().updateProfile(update, this, [self, code, previous](ApiActionResult r) {
        if (!self) return;
        self->savingLocale_ = false;
        if (r.success) {
            self->operator_.insert(QStringLiteral("locale"), code);
            self->operator_.insert(QStringLiteral("locale_label"), LocaleController::optionForCode(code).label);
            self->rebuild();
            CorvantaSnackBar::show(self, Tr3("PlatformSettingsScreen", "Langue enregistrée").text());
            return;
        }
        // The profile still holds the previous language: the next load would
        // switch back anyway, so the interface does it now.
        LocaleController::instance().setFromApiCode(previous);
        self->rebuild();
        platformShowError(self, r.error && !r.error->isEmpty() ? *r.error : Tr3("PlatformSettingsScreen", "Erreur").text());
    });
}

void PlatformSettingsScreen::openPassword() {
    QPointer<PlatformSettingsScreen> self(this);
    ScreenRegistry::open(this, PlatformRoutes::profilePassword, NoArg{}, [self](std::optional<bool> changed) {
        if (self && changed && *changed)
            CorvantaSnackBar::show(self, Tr3("PlatformSettingsScreen", "Mot de passe modifié").text());
    });
}

void PlatformSettingsScreen::openGroupEdit(const QString& group, const QString& label) {
    QPointer<PlatformSettingsScreen> self(this);
    ConfigGroupSheet::open(this, group, label, [self](std::optional<bool> saved) {
        if (!self || !saved || !*saved) return;
        self->load();
        // Told once the hub shows the reloaded counts.
        const int generation = self->loadGeneration_;
        auto* watcher = new QObject(self);
        connect(self->stack_, &QStackedWidget::currentChanged, watcher, [self, generation, watcher] {
            if (!self || self->loading_) return;
            if (generation == self->loadGeneration_)
                CorvantaSnackBar::show(self, Tr3("PlatformSettingsScreen", "Paramètres enregistrés").text());
            watcher->deleteLater();
        });
    });
}

void PlatformSettingsScreen::openCreateParam() {
    QPointer<PlatformSettingsScreen> self(this);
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
