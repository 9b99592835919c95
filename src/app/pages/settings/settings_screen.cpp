/*
 * Shows the company settings as one page: a tab selector, one panel at a time and a save bar in
 * the footer. A load passes through applyData, which copies the record into members; build lays
 * out the body and rebuildPanel makes the panel of the selected tab from those members. Before a
 * panel is replaced, capturePanel reads its values back, so edits outlive a change of tab, width
 * or language. General, Address, Legal and Preferences are saved together by save, while the tax,
 * hardware, receipt and security panels go without the bar. A successful save sends the resulting
 * record through applyData again and rebuilds the body.
 */
#include "app/pages/settings/settings_screen.h"

#include "app/kit/chip.h"
#include "app/kit/flow_box.h"
#include "app/kit/kit_card.h"
#include "app/kit/link_tile.h"
#include "app/kit/picture.h"
#include "app/kit/settings_panel.h"
#include "app/kit/settings_save_bar.h"
#include "app/kit/tab_bar.h"
#include "app/registry/app_permissions.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/pages/settings/settings_values.h"
#include "app/pages/settings/settings_widgets.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/receipt_html_preview.h"
#include "core/locale/locale_controller.h"
#include "core/platform/adaptive_layout.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/pos_api.h"
#include "services/printing/receipt_settings_cache.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

using R = CorvantaRole;

constexpr QRgb kSettingsAccent = settingsAccentColor;
constexpr QRgb kSettingsRed = CorvantaPalette::materialRed700;

// The ten company fields and the five others, by wire key.
const QStringList& settingsCompanyKeys() {
    // applyData fills texts_ from these keys and commonValues reads them back. A key added here
    // also needs an entry in buildPayload, which names its fields one by one.
    static const QStringList keys = {"name",    "legal_name", "email",      "phone",     "website",
                                     "address", "city",       "postal_code", "tax_number", "registration_number"};
    return keys;
}

// The index becomes selectedTab_ unchanged, so the case numbers have to agree with the tab
// constants that activePanel switches on. The selector lists 0 to tabCount() - 1, so a smaller
// count drops tabs from the end: a tab that depends on a right has to stay last.
Tr3 settingsTabLabel(int index) {
    switch (index) {
    case 0: return Tr3("SettingsScreen", "Général");
    case 1: return Tr3("SettingsScreen", "Adresse");
    case 2: return Tr3("SettingsScreen", "Légal");
    case 3: return Tr3("SettingsScreen", "Fiscalité");
    case 4: return Tr3("SettingsScreen", "Préférences");
    case 5: return Tr3("SettingsScreen", "Matériel POS");
    case 6: return Tr3("SettingsScreen", "Ticket caisse");
    default: return Tr3("SettingsScreen", "Sécurité");
    }
}

// Same numbering as settingsTabLabel; a tab moved in one has to move in the other, or it gets its
// neighbour's icon.
char32_t settingsTabIcon(int index) {
    switch (index) {
    case 0: return LucideIcons::building;
    case 1: return LucideIcons::mapPin;
    case 2: return LucideIcons::scale;
    case 3: return LucideIcons::percent;
    case 4: return LucideIcons::slidersHorizontal;
    case 5: return LucideIcons::monitor;
    case 6: return LucideIcons::receipt;
    default: return LucideIcons::shieldCheck;
    }
}

// Lets applyData refuse a record whose nested settings cannot be read as an object. A missing key,
// null, {} and [] pass; a string, a number or a filled list such as [1] makes the whole record
// fail.
bool settingsObjectOrNull(const QJsonValue& v) {
    // PHP writes an empty object as [].
    return v.isUndefined() || v.isNull() || v.isObject() || (v.isArray() && v.toArray().isEmpty());
}

// A value that is not an array gives an empty list, since toArray() then returns no elements.
// Entries that are not objects are dropped without failing the load.
QList<QJsonObject> settingsObjects(const QJsonValue& v) {
    QList<QJsonObject> out;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject()) out << e.toObject();
    return out;
}

} // namespace

// ---------------------------------------------------------------- frame

SettingsScreen::SettingsScreen(std::function<void(AppSection)> onNavigate, QWidget* parent)
    : DetailPage<EnterpriseSettingsData>([this] {
          // The setup is made while the base class is being constructed, before this class's own
          // members exist. It may store `this` in callbacks that run later, but must not read a
          // member here.
          Setup s;
          s.name = QStringLiteral("settings");
          s.showBack = false;
          s.fallbackTitle = Tr3("SettingsScreen", "Paramètres");
          s.loadError = Tr3("SettingsScreen", "Impossible de charger les paramètres.");
          s.maxWidth = 1180;
          s.rebuildWidths = {};
          s.load = [this](QObject* rx, std::function<void(std::optional<EnterpriseSettingsData>)> done) {
              EnterpriseSettingsApi::fetchEnterpriseSettingsWithError(rx, [this, done](FetchResult<EnterpriseSettingsData> r) {
                  if (!r.data) {
                      // The detail is set before done reports the failure, so it is in place when
                      // the page learns that there is no record.
                      setLoadErrorDetail(r.error.value_or(QString()));
                      return done(std::nullopt);
                  }
                  // The members are filled before done hands the record on, because build takes
                  // nothing from the record it is passed and works from the members alone. A
                  // record of the wrong shape counts as a failed load.
                  if (!applyData(*r.data)) {
                      setLoadErrorDetail(QCoreApplication::translate("SettingsScreen", "Impossible de charger les paramètres."));
                      return done(std::nullopt);
                  }
                  // applyData has already copied the record into data_, so the result can be moved
                  // on from here.
                  done(std::move(*r.data));
              });
          };
          s.title = [](const EnterpriseSettingsData&) { return Tr3("SettingsScreen", "Paramètres").text(); };
          s.build = [this](DetailBody& body, const EnterpriseSettingsData&, DetailPage<EnterpriseSettingsData>*) { build(body); };
          // Loads everything again, unsaved edits discarded, as pulling the page down would.
          s.actions = {Action{QStringLiteral("refresh"), LucideIcons::refreshCw, Tone::neutral, Tr3("SettingsScreen", "Actualiser"),
                              [](DetailPage<EnterpriseSettingsData>* page, const EnterpriseSettingsData&, std::function<void()> finished) {
                                  page->reload();
                                  // Called as soon as reload returns; the action does not wait for
                                  // the load's own callback.
                                  finished();
                              }}};
          return s;
      }(), parent),
      onNavigate_(std::move(onNavigate)) {
    // The save bar of the General, Address, Legal and Preferences panels stays
    // under the page while the body scrolls.
    saveBar_ = new SettingsSaveBar(QStringLiteral("settings"), Tr3("SettingsScreen", "Enregistrer"), kSettingsAccent);
    connect(saveBar_, &SettingsSaveBar::saveRequested, this, &SettingsScreen::save);
    setFooter(saveBar_);
    // Sets the bar's first state: it stays hidden until hasRecord() is true.
    refreshSaveBar();
}

SettingsScreen::~SettingsScreen() = default;

// The count depends on canManageSecurity_ and can shrink when a new record arrives, which is why
// selectedTab_ is clamped in several places.
int SettingsScreen::tabCount() const { return SettingsValues::tabCount(canManageSecurity_); }

// True for the tabs on which the page's save bar is hidden. The security tab counts only with the
// right to manage it: without that right activePanel shows General instead, and General needs the
// bar.
bool SettingsScreen::usesDedicatedSave() const {
    return selectedTab_ == tax || selectedTab_ == hardware || selectedTab_ == receipt ||
           (canManageSecurity_ && selectedTab_ == security);
}

void SettingsScreen::changeEvent(QEvent* e) {
    DetailPage<EnterpriseSettingsData>::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        saveBar_->setSaveLabel(Tr3("SettingsScreen", "Enregistrer"));
        // The texts are laid out with the page: build it again from the state, edits included.
        capturePanel();
        // Runs on a later turn of the event loop, so the widgets are not replaced while Qt is
        // still delivering the language change to them. With `this` as context the call is dropped
        // if the page is destroyed first.
        QTimer::singleShot(0, this, [this] {
            rebuildBodyKeepingEdits();
            refreshSaveBar(); // the status line in the new language too
        });
    }
}

// The tab list stands beside the panel from a 960 px window on, whatever the
// sidebar takes of it: the window's width class, not the page's.
static bool settingsExpanded(const QWidget* page) { return AdaptiveLayout::isExpandedWidth(page->window()->width()); }

void SettingsScreen::resizeEvent(QResizeEvent* e) {
    DetailPage<EnterpriseSettingsData>::resizeEvent(e);
    const bool expanded = settingsExpanded(this);
    // The body is built again only when the width class flips: going from 1000 to 1200 px changes
    // nothing, going from 1000 to 900 px swaps the list for chips.
    if (expanded != expanded_) {
        // Stored before the rebuild, so a resize event caused by the new layout finds no
        // difference and does not start another rebuild.
        expanded_ = expanded;
        rebuildBodyKeepingEdits();
    }
}

// Makes a record the state of the page, after a load and after a successful save. The shapes are
// checked before anything is assigned, so a refused record returns false and leaves the previous
// state whole.
bool SettingsScreen::applyData(const EnterpriseSettingsData& d) {
    const QJsonObject& m = d.settings;
    for (const char* key : {"security_policy", "receipt_settings", "pos_hardware_settings", "tax_settings"})
        if (!settingsObjectOrNull(m.value(QLatin1String(key)))) return false;
    // The two lists may be missing or null, but any other value has to be an array; even an empty
    // object is refused here.
    for (const char* key : {"tax_rates", "shops_tax"}) {
        const QJsonValue v = m.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull() && !v.isArray()) return false;
    }
    data_ = d;
    // The record replaces what the shown panel holds: its edits are not taken back.
    panel_ = nullptr;
    // A missing text becomes an empty string rather than no entry. takeValues accepts a text only
    // if texts_ already holds its key, so every company key has to be put in here.
    for (const QString& key : settingsCompanyKeys()) texts_[key] = ApiRead::text(m.value(key)).value_or(QString());
    // The same fallback as in takeValues; the two have to stay alike, or a cleared choice would
    // differ from a missing one.
    sector_ = ApiRead::text(m.value(u"sector")).value_or(QStringLiteral("retail"));
    countryId_ = SettingsValues::parseIntOrNull(m.value(u"country_id"));
    defaultCurrencyId_ = SettingsValues::parseIntOrNull(m.value(u"default_currency_id"));
    timezone_ = ApiRead::text(m.value(u"timezone")).value_or(QStringLiteral("Europe/Paris"));
    locale_ = LocaleController::normalizeApiCode(ApiRead::text(m.value(u"locale")).value_or(QStringLiteral("fr_FR")));
    // Hands the record's language to the shared controller, so a reload can also change the
    // language in use.
    LocaleController::instance().setFromApiCode(locale_, true);
    ApiService::instance().applyEnterpriseCurrency(ApiRead::text(m.value(u"currency_code")), ApiRead::text(m.value(u"currency_symbol")));
    logoUrl_ = ApiRead::text(m.value(u"logo_url"));
    // A logo that was picked but not saved is dropped: from here on the record's logo_url decides
    // what is shown.
    logoDataUri_.reset();
    canManageSecurity_ = ApiRead::isTrue(m.value(u"can_manage_security"));
    const QJsonValue policy = m.value(u"security_policy");
    // A policy that came as null, [] or not at all is passed on as nullopt, so SecurityPolicy sees
    // an object or nothing.
    policy_ = SecurityPolicy::fromJson(policy.isObject() ? std::optional<QJsonObject>(policy.toObject()) : std::nullopt);

    receipt_ = ReceiptSettings::fromJson(m.value(u"receipt_settings"));
    setCachedReceiptSettings(receipt_);
    // Goes up with each accepted record, even if the receipt settings are the same, so the preview
    // configured below gets a new version number every time.
    ++receiptPreviewVersion_;
    // The receipt texts share the map with the company texts. Their keys must not clash, and
    // takeValues can then store them by name with no branch of their own.
    texts_[QStringLiteral("footer_message")] = receipt_.footerMessage;
    texts_[QStringLiteral("signature_text")] = receipt_.signatureText;
    texts_[QStringLiteral("qr_caption")] = receipt_.qrCaption;

    hardware_ = PosHardwareSettings::fromJson(m.value(u"pos_hardware_settings"));
    PosApi::setCachedPosHardwareSettings(hardware_);
    texts_[QStringLiteral("network_host")] = hardware_.cashDrawer.networkHost;
    // The port is held as text like the other typed fields, so the number 9100 is kept as "9100".
    texts_[QStringLiteral("network_port")] = QString::number(hardware_.cashDrawer.networkPort);

    tax_ = TaxSettings::fromJson(m.value(u"tax_settings"));
    taxRates_ = settingsObjects(m.value(u"tax_rates"));
    shopsTax_ = settingsObjects(m.value(u"shops_tax"));
    // Emptied first, so a shop that is absent from the new record leaves no old entry behind.
    shopTaxRateIds_.clear();
    shopTaxEnabled_.clear();
    for (const QJsonObject& shop : shopsTax_) {
        // An id that is missing or unreadable becomes 0 and the shop is skipped in the two maps,
        // though it stays in shopsTax_. If an id occurs twice, the later shop wins.
        const int id = static_cast<int>(ApiRead::wholeNumber(shop.value(u"id")).value_or(0));
        if (id < 1) continue;
        // A shop whose tax value is not an object is read as if it were {}, so it gets the
        // defaults of ShopTaxSettings.
        const ShopTaxSettings t = ShopTaxSettings::fromJson(shop.value(u"tax").isObject() ? shop.value(u"tax") : QJsonValue(QJsonObject{}));
        shopTaxRateIds_.insert(id, t.defaultTaxRateId);
        shopTaxEnabled_.insert(id, t.enabled);
    }
    // The new record may take away the right to the security tab: with 7 tabs left, a selected
    // index of 7 becomes 6, the receipt tab.
    if (selectedTab_ >= tabCount()) selectedTab_ = tabCount() - 1;
    ApiService::instance().enterpriseName = texts_.value(QStringLiteral("name"));
    // A preview that already exists is updated at once, with 820 for A4 and 420 for the other
    // formats. Before one has been made there is nothing to do.
    if (preview_) preview_->configure(receiptPreviewVersion_, receipt_.format == ReceiptOutputFormat::a4 ? 820 : 420,
                                      receipt_.format == ReceiptOutputFormat::a4);
    return true;
}

void SettingsScreen::build(DetailBody& body) {
    // Worked out again before tabSelector is called, as both the layout below and the look of the
    // selector depend on it.
    expanded_ = settingsExpanded(this);
    auto* hero = new CorvantaPremiumHero(Tr3("SettingsScreen", "Paramètres").text(),
                                         Tr3("SettingsScreen", "Configuration complète de votre entreprise").text(),
                                         CorvantaGradient::of({CorvantaRole::accent, CorvantaRole::accentAlt}));
    hero->setObjectName(QStringLiteral("settingsHero"));
    body.add(hero);
    body.add(new TutorialVideoSection(Tr3("SettingsScreen", "Configuration de l'entreprise, de la caisse et de l'impression — guide pas à pas."),
                                      false));

    auto* panelColumn = new QWidget;
    auto* hostLayout = new QVBoxLayout(panelColumn);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    // Kept so that rebuildPanel can swap the panel alone, leaving the hero, the selector and the
    // quick links as they are.
    panelHost_ = hostLayout;
    // The panel of the previous body goes with that body. Forgetting it here keeps rebuildPanel
    // from retiring it a second time; edits must have been captured before this point.
    panel_ = nullptr;
    if (expanded_) {
        auto* row = new QWidget;
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(CorvantaSpace::lgPlus);
        rl->addWidget(tabSelector(), 0, Qt::AlignTop);
        rl->addWidget(panelColumn, 1, Qt::AlignTop);
        body.add(row);
    } else {
        body.add(tabSelector());
        body.add(panelColumn);
    }
    // Needs panelHost_, and expanded_ and the tab index settled above, so it comes after the
    // selector and the column are in the body.
    rebuildPanel();
    if (QWidget* links = quickLinks()) body.add(links);
    body.space(width() < 600 ? 72 : 88);
    refreshSaveBar();
}

// One selector for both widths: chips over the panel below 960 px, the list
// beside it from 960 px.
QWidget* SettingsScreen::tabSelector() {
    QList<KitTab> tabs;
    for (int i = 0; i < tabCount(); ++i) tabs << KitTab{QString::number(i), settingsTabLabel(i), settingsTabIcon(i)};
    // Made in its look: each tab is made once.
    auto* bar = new KitTabBar(QStringLiteral("settings"), std::move(tabs), nullptr, expanded_ ? KitTabBar::Look::list : KitTabBar::Look::chips);
    bar->setObjectName(expanded_ ? QStringLiteral("settingsVerticalTabs") : QStringLiteral("settingsTabChips"));
    // The page's title names its panels' tabs; the bar is built again with the page on a language change.
    bar->setAccessibleName(Tr3("SettingsScreen", "Paramètres").text());
    // Clamped before use, since the number of tabs may have changed since the index was chosen.
    selectedTab_ = qBound(0, selectedTab_, tabCount() - 1);
    bar->setCurrent(selectedTab_);
    // Connected after setCurrent, so marking the initial tab does not call selectTab.
    connect(bar, &KitTabBar::currentChanged, this, &SettingsScreen::selectTab);
    tabs_ = bar;
    return bar;
}

void SettingsScreen::selectTab(int index) {
    const int next = qBound(0, index, tabCount() - 1);
    // Choosing the tab already shown keeps its panel. If panel_ is null, as after applyData, the
    // panel is built even though the index is the same.
    if (next == selectedTab_ && panel_) return;
    // The old panel has to be read before rebuildPanel clears its name and replaces it.
    capturePanel();
    selectedTab_ = next;
    // The selector shows the choice itself; only the panel is built again.
    if (tabs_) {
        // selectTab also accepts calls that do not come from the selector. With its signals
        // blocked, updating the selector does not call back into this method.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrent(next);
    }
    rebuildPanel();
}

// The capture has to come first, because build sets panel_ to null and the controls can no longer
// be reached after that. save calls rebuildBody directly, as applyData has already replaced the
// state there.
void SettingsScreen::rebuildBodyKeepingEdits() {
    capturePanel();
    rebuildBody();
}

void SettingsScreen::capturePanel() {
    // A null panel fails the cast and is skipped, and so is one that is not a SettingsPanel. The
    // name test leaves out a panel that rebuildPanel has retired, whose name is empty.
    if (auto* p = qobject_cast<SettingsPanel*>(panel_.data()); p && !p->objectName().isEmpty()) takeValues(p->values().body());
}

void SettingsScreen::rebuildPanel() {
    // Without a built body there is no place for a panel; build calls this method again once there
    // is.
    if (!panelHost_) return;
    if (panel_) {
        // Deleted later, as the click that asked may come from inside it; its
        // names go at once, so nothing finds the old controls meanwhile.
        panel_->hide();
        panel_->setObjectName(QString());
        for (QWidget* w : panel_->findChildren<QWidget*>()) w->setObjectName(QString());
        panel_->deleteLater();
    }
    panel_ = activePanel();
    panelHost_->addWidget(panel_);
    // The new tab may or may not use the page's save bar, so its visibility is worked out again.
    refreshSaveBar();
}

QWidget* SettingsScreen::activePanel() {
    selectedTab_ = qBound(0, selectedTab_, tabCount() - 1);
    switch (selectedTab_) {
    case general: return panelGeneral();
    case address: return panelAddress();
    case legal: return panelLegal();
    case tax: return panelTax();
    case preferences: return panelPrefs();
    case hardware: return panelHardware();
    case receipt: return panelReceipt();
    // Falls back to General without the right to manage security; usesDedicatedSave tests the same
    // right, so the save bar matches the panel shown.
    case security: return canManageSecurity_ ? panelSecurity() : panelGeneral();
    default: return panelGeneral();
    }
}

// Stores the Tr3 rather than its text, so refreshSaveBar can produce the message again in a new
// language. The panel, which is rebuilt on a language change, is given plain text.
void SettingsScreen::setStatus(const Tr3& text, bool success) {
    statusMessage_ = text;
    statusSuccess_ = success;
    refreshSaveBar();
    if (auto* p = qobject_cast<SettingsPanel*>(panel_.data())) p->showMessage(text.text(), success);
}

// Derives the whole state of the bar from members, so it can be called at any time after the
// constructor. It has to be called after a change to the record, the tab, saving_ or the status.
void SettingsScreen::refreshSaveBar() {
    saveBar_->setVisible(hasRecord() && !usesDedicatedSave());
    saveBar_->setBusy(saving_);
    // With no status an empty text is passed, which replaces the message of an earlier save.
    saveBar_->showMessage(statusMessage_ ? statusMessage_->text() : QString(), statusSuccess_);
}

void SettingsScreen::go(AppSection section) {
    if (onNavigate_) onNavigate_(section);
}

QWidget* SettingsScreen::quickLinks() {
    // A link carries either a section or a route. One without a section must have a route, because
    // the filter below and the tap both dereference it unchecked.
    struct Link {
        std::optional<AppSection> section; // a section chip; none: an action chip opening `route`
        Tr3 label;
        char32_t icon;
        const Route<NoArg>* route = nullptr;
        // Read for action chips alone; a section chip is judged by canAccessSection instead.
        bool allowed = true;
    };
    // Section chips need a page and the role's permission; action chips show
    // once their screen is installed.
    const QList<Link> links = {
        {AppSection::employees, Tr3("SettingsScreen", "Employés"), LucideIcons::users},
        {AppSection::boutiques, Tr3("SettingsScreen", "Boutiques"), LucideIcons::store},
        {AppSection::activity, Tr3("SettingsScreen", "Journal d'activité"), LucideIcons::history},
        {std::nullopt, Tr3("SettingsScreen", "Rôles & permissions"), LucideIcons::shieldUser,
         &Routes::rolesPermissions, ApiService::instance().canManageRoles},
        {std::nullopt, Tr3("SettingsScreen", "Sécurité & Intégrations"),
         LucideIcons::shieldCheck, &Routes::securityIntegrations},
        {std::nullopt, Tr3("SettingsScreen", "Clés API"), LucideIcons::keyRound, &Routes::apiKeys},
        {std::nullopt, Tr3("SettingsScreen", "API IA"), LucideIcons::bot, &Routes::aiSettings},
        {AppSection::support, Tr3("SettingsScreen", "Support"), LucideIcons::lifeBuoy}};
    QList<Link> shown;
    for (const Link& l : links) {
        if (l.section ? ScreenRegistry::hasSection(*l.section) && canAccessSection(*l.section)
                      : l.allowed && ScreenRegistry::has(*l.route))
            shown << l;
    }
    // The caller adds nothing to the page when no link is left, rather than an empty card.
    if (shown.isEmpty()) return nullptr;
    auto* card = new KitCard;
    card->setObjectName(QStringLiteral("settingsQuickLinks"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::smPlus);
    col->addWidget(kitLabel(Tr3("SettingsScreen", "Accès rapide").text(), CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary)));
    // Section chips are neutral links, action chips wear the accent.
    auto* chips = new KitFlowBox(CorvantaSpace::sm, CorvantaSpace::sm);
    for (const Link& l : shown) {
        // The section and the route pointer are copied into the callbacks, since `shown` is gone
        // by the time a chip is clicked. The route itself is one of the shared objects in Routes,
        // not a local.
        std::function<void()> tap = l.section ? std::function<void()>([this, s = *l.section] { go(s); })
                                              : std::function<void()>([this, route = l.route] { ScreenRegistry::open(this, *route); });
        auto* chip = new KitChip(l.label, std::move(tap), R::accent, l.section ? KitChip::Look::link : KitChip::Look::action);
        chip->setObjectName(l.section ? QStringLiteral("settingsQuick_%1").arg(toString(*l.section).mid(11))
                                      : QStringLiteral("settingsQuick_%1").arg(QString::fromLatin1(l.route->name)));
        chip->setIcon(l.icon);
        chip->setCursor(Qt::PointingHandCursor);
        chips->addItem(chip);
    }
    col->addWidget(chips);
    return card;
}

// ---------------------------------------------------------------- building blocks

SettingsSpec SettingsScreen::panelSpec(const QString& name, char32_t icon, const Tr3& title) const {
    // The common start of a panel: the caller adds its fields and values. The shared message name
    // does not collide between tabs, as rebuildPanel clears the names of the old panel before it
    // adds the new one.
    SettingsSpec s;
    s.name = name;
    s.embedded = true;
    s.icon = icon;
    s.title = title;
    s.accent = kSettingsAccent;
    s.fieldPrefix = QStringLiteral("settings");
    s.messageName = QStringLiteral("settingsPanelStatus");
    s.showRevert = false;
    return s;
}

namespace {

// No id is written as JSON null, the same value as the "— Sélectionner —" entry in
// settingsChoices, so an unset country or currency selects that entry.
QJsonValue settingsId(const std::optional<int>& id) { return id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null); }

// "— Select —" first, then the record's entries.
QList<SelectChoice> settingsChoices(const QList<QJsonObject>& entries, const std::function<SelectChoice(const QJsonObject&)>& make,
                                    bool none) {
    QList<SelectChoice> out;
    // The null entry lets a choice be taken back: takeValues turns it into an empty optional. It
    // is left out where a value is required, as for the time zone.
    if (none) out << SelectChoice{QJsonValue(QJsonValue::Null), Tr3("SettingsScreen", "— Sélectionner —")};
    for (const QJsonObject& o : entries) out << make(o);
    return out;
}

// The rate-the-app tile that closes the Preferences panel.
QWidget* settingsReviewTile(QWidget* page) {
    // The tile lives inside a panel of the page, so the captured page pointer outlives it.
    return new KitLinkTile({QStringLiteral("settingsAppReview"), LucideIcons::star, Tr3("SettingsScreen", "Noter l'app"),
                            Tr3("SettingsScreen", "Avis App Store & Google Play — via l’API officielle des stores")},
                           [page] { ScreenRegistry::open(page, Routes::appReview); });
}

} // namespace

// Gives a common panel the full set of values, not just the keys it shows. It is the counterpart
// of takeValues.
QJsonObject SettingsScreen::commonValues() const {
    QJsonObject v;
    for (const QString& key : settingsCompanyKeys()) v.insert(key, texts_.value(key));
    v.insert(QStringLiteral("sector"), sector_);
    v.insert(QStringLiteral("country_id"), settingsId(countryId_));
    v.insert(QStringLiteral("default_currency_id"), settingsId(defaultCurrencyId_));
    v.insert(QStringLiteral("timezone"), timezone_);
    v.insert(QStringLiteral("locale"), locale_);
    return v;
}

// Copies a panel's values into the members by key; a key that is not in v keeps its value, so a
// panel may pass just some of them. The locale is ignored here, because changeLocale stores it and
// sends it as well.
void SettingsScreen::takeValues(const QJsonObject& v) {
    // Null and a missing value mean no choice. Anything else goes through toInt(), which gives 0
    // for a value that is not a number.
    const auto id = [](const QJsonValue& x) { return x.isNull() || x.isUndefined() ? std::nullopt : std::optional<int>(x.toInt()); };
    for (auto it = v.begin(); it != v.end(); ++it) {
        const QString& key = it.key();
        // A choice that is not a string falls back to "retail", so sector_ is not emptied by a
        // null value.
        if (key == u"sector") sector_ = it.value().isString() ? it.value().toString() : QStringLiteral("retail");
        else if (key == u"country_id") countryId_ = id(it.value());
        else if (key == u"default_currency_id") defaultCurrencyId_ = id(it.value());
        else if (key == u"timezone") timezone_ = it.value().toString().isEmpty() ? QStringLiteral("Europe/Paris") : it.value().toString();
        else if (texts_.contains(key) && it.value().isString()) texts_[key] = it.value().toString(); // the text fields
    }
}

// ---------------------------------------------------------------- general, address, legal, preferences

namespace {
// Edits reach the members with each change, not just when the tab is left, so the four panels can
// be saved together from the members. A panel that sets `changed` afterwards replaces this
// callback and has to take the values itself, as panelPrefs does.
void settingsCommonPanel(SettingsSpec& s, const QJsonObject& values, const std::function<void(const QJsonObject&)>& take) {
    s.ownSave = false; // the page's save bar saves the four panels together
    s.showMessage = false;
    s.values = values;
    s.changed = [take](SettingsPanel& p, const QString&) { take(p.values().body()); };
}
} // namespace

QWidget* SettingsScreen::panelGeneral() {
    SettingsSpec s = panelSpec(QStringLiteral("settingsPanelGeneral"), LucideIcons::building2, Tr3("SettingsScreen", "Informations générales"));
    settingsCommonPanel(s, commonValues(), [this](const QJsonObject& v) { takeValues(v); });
    const Tr3 required = Tr3("SettingsScreen", "Ce champ est requis");
    QList<SelectChoice> sectors;
    // Without a record the list is empty, and the panel can still be made.
    for (const QJsonObject& o : data_ ? data_->meta.sectors : QList<QJsonObject>{}) {
        const QString key = ApiRead::textOr(o, QStringLiteral("key"));
        // A sector with a missing or empty label is shown by its key, so the entry is not blank.
        sectors << SelectChoice{key, Tr3::untranslated(ApiRead::nonEmptyText(o.value(u"label")).value_or(key))};
    }
    // The two required fields are the ones save tests again before it sends anything.
    s.fields = {FieldSpec::text("name", Tr3("SettingsScreen", "Nom de l'entreprise")).require(required),
                FieldSpec::text("legal_name", Tr3("SettingsScreen", "Raison sociale"), Tr3("SettingsScreen", "Si différente du nom")),
                FieldSpec::text("email", Tr3("SettingsScreen", "Email")).require(required),
                FieldSpec::text("phone", Tr3("SettingsScreen", "Téléphone")),
                FieldSpec::text("website", Tr3("SettingsScreen", "Site web"), Tr3::untranslated(u"https://")),
                FieldSpec::select("sector", Tr3("SettingsScreen", "Secteur d'activité"), sectors)};
    // The logo stands beside the fields.
    s.aside = [this](SettingsPanel&) {
        auto* column = new QWidget;
        auto* logoCol = new QVBoxLayout(column);
        logoCol->setContentsMargins(0, 0, 0, 0);
        logoCol->setSpacing(CorvantaSpace::sm);
        auto* logo = PictureBox::framedLogo(LucideIcons::image);
        // pickLogo finds the box by this name to show a new picture without rebuilding the panel.
        // A logo waiting to be saved goes before the stored one, and with neither the source is
        // empty.
        logo->setObjectName(QStringLiteral("settingsLogo"));
        // A stored logo of another host resolves to nothing: the placeholder.
        logo->setSource(logoDataUri_ ? *logoDataUri_
                                     : (logoUrl_ && !logoUrl_->isEmpty() ? ApiService::resolveAssetUrl(*logoUrl_) : QString()));
        logoCol->addWidget(logo, 0, Qt::AlignHCenter);
        auto* choose = new CorvantaButton(Tr3("SettingsScreen", "Choisir").text(), CorvantaButton::Look::outlined, QColor(kSettingsAccent));
        choose->setObjectName(QStringLiteral("settingsLogoChoose"));
        choose->setLeadingIcon(LucideIcons::image, CorvantaFontSize::body); // a glyph of the icon font, at the body's size
        connect(choose, &QPushButton::clicked, this, &SettingsScreen::pickLogo);
        logoCol->addWidget(choose, 0, Qt::AlignHCenter);
        auto* caption = kitLabel(Tr3("SettingsScreen", "PNG, JPG, WebP — max. 2 Mo").text(), corvantaBodyFont(CorvantaFontSize::overline),
                                 R::color(R::textMuted));
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignHCenter);
        logoCol->addWidget(caption);
        logoCol->addStretch(1);
        // The logo with room for its caption on either side.
        column->setFixedWidth(PictureBox::logoSide + 2 * CorvantaSpace::lg);
        return column;
    };
    return new SettingsPanel(std::move(s));
}

QWidget* SettingsScreen::panelAddress() {
    SettingsSpec s = panelSpec(QStringLiteral("settingsPanelAddress"), LucideIcons::mapPin, Tr3("SettingsScreen", "Adresse du siège"));
    settingsCommonPanel(s, commonValues(), [this](const QJsonObject& v) { takeValues(v); });
    const QList<SelectChoice> countries = settingsChoices(data_ ? data_->meta.countries : QList<QJsonObject>{}, [](const QJsonObject& o) {
        // An entry whose id cannot be read gets 0, which keeps it apart from the null entry at the
        // top.
        return SelectChoice{SettingsValues::parseIntOrNull(o.value(u"id")).value_or(0), Tr3::untranslated(ApiRead::textOr(o, QStringLiteral("name")))};
    }, true);
    s.fields = {FieldSpec::text("address", Tr3("SettingsScreen", "Adresse"), Tr3("SettingsScreen", "Rue, numéro")),
                FieldSpec::text("city", Tr3("SettingsScreen", "Ville")), FieldSpec::text("postal_code", Tr3("SettingsScreen", "Code postal")),
                FieldSpec::select("country_id", Tr3("SettingsScreen", "Pays"), countries)};
    s.together = {{QStringLiteral("city"), QStringLiteral("postal_code")}};
    return new SettingsPanel(std::move(s));
}

QWidget* SettingsScreen::panelLegal() {
    SettingsSpec s = panelSpec(QStringLiteral("settingsPanelLegal"), LucideIcons::scale, Tr3("SettingsScreen", "Informations légales"));
    settingsCommonPanel(s, commonValues(), [this](const QJsonObject& v) { takeValues(v); });
    // Neither field is required: buildPayload sends a blank one as null.
    s.fields = {FieldSpec::text("tax_number", Tr3("SettingsScreen", "N° SIRET / N° TVA"), Tr3::untranslated(u"123 456 789 00012")),
                FieldSpec::text("registration_number", Tr3("SettingsScreen", "N° RCS"), Tr3::untranslated(u"RCS Paris 123 456 789"))};
    return new SettingsPanel(std::move(s));
}

QWidget* SettingsScreen::panelPrefs() {
    SettingsSpec s = panelSpec(QStringLiteral("settingsPanelPrefs"), LucideIcons::slidersHorizontal, Tr3("SettingsScreen", "Préférences"));
    settingsCommonPanel(s, commonValues(), [this](const QJsonObject& v) { takeValues(v); });
    // The label joins symbol, name and code: "€", "Euro" and "EUR" give "€ Euro (EUR)".
    const QList<SelectChoice> currencies = settingsChoices(data_ ? data_->meta.currencies : QList<QJsonObject>{}, [](const QJsonObject& o) {
        return SelectChoice{SettingsValues::parseIntOrNull(o.value(u"id")).value_or(0),
                            Tr3::untranslated(ApiRead::textOr(o, QStringLiteral("symbol")) + u' ' + ApiRead::textOr(o, QStringLiteral("name")) +
                                              QStringLiteral(" (") + ApiRead::textOr(o, QStringLiteral("code")) + u')')};
    }, true);
    // No empty entry is offered, in line with takeValues, which turns an empty time zone into
    // Europe/Paris.
    const QList<SelectChoice> zones = settingsChoices(data_ ? data_->meta.timezones : QList<QJsonObject>{}, [](const QJsonObject& o) {
        return SelectChoice{ApiRead::textOr(o, QStringLiteral("value")), Tr3::untranslated(ApiRead::textOr(o, QStringLiteral("label")))};
    }, false);
    QList<SelectChoice> languages;
    for (const UiLocaleOption& o : LocaleController::options()) languages << SelectChoice{o.code, Tr3::untranslated(o.label)};
    s.fields = {FieldSpec::select("default_currency_id", Tr3("SettingsScreen", "Devise par défaut"), currencies),
                FieldSpec::select("timezone", Tr3("SettingsScreen", "Fuseau horaire"), zones),
                FieldSpec::select("locale", Tr3("SettingsScreen", "Langue"), languages)};
    // Only the language is sent the moment it is chosen.
    s.changed = [this](SettingsPanel& p, const QString& key) {
        const QJsonObject v = p.values().body();
        // Taken here because this callback replaces the one set by settingsCommonPanel. It comes
        // before changeLocale, since a language change rebuilds the page from the members.
        takeValues(v);
        if (key == u"locale") changeLocale(v.value(u"locale").toString());
    };
    s.extras = {{QStringLiteral("*"), [this](SettingsPanel&) { return settingsReviewTile(this); }}};
    return new SettingsPanel(std::move(s));
}

// ---------------------------------------------------------------- common save, logo, language

QJsonObject SettingsScreen::buildPayload() const {
    // The payload is made from the members, not from the controls, so capturePanel has to run
    // first for the latest edits to be in it. Texts are trimmed: " Paris " is sent as "Paris".
    const auto text = [this](const char* key) { return texts_.value(QLatin1String(key)).trimmed(); };
    // A field left blank or holding just spaces is sent as null, not as an empty string. Name and
    // email do not pass through here, as save refuses to send them blank.
    const auto optional = [&](const char* key) {
        const QString t = text(key);
        return t.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(t);
    };
    const auto id = [](const std::optional<int>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); };
    QJsonObject p{{"name", text("name")},
                  {"legal_name", optional("legal_name")},
                  {"email", text("email")},
                  {"phone", optional("phone")},
                  {"address", optional("address")},
                  {"city", optional("city")},
                  {"postal_code", optional("postal_code")},
                  {"country_id", id(countryId_)},
                  {"tax_number", optional("tax_number")},
                  {"registration_number", optional("registration_number")},
                  {"website", optional("website")},
                  {"timezone", timezone_},
                  {"locale", locale_},
                  {"default_currency_id", id(defaultCurrencyId_)},
                  {"sector", sector_}};
    // Present only while a newly picked logo is waiting; otherwise the key is left out rather than
    // sent as null.
    if (logoDataUri_) p.insert(QStringLiteral("logo_base64"), *logoDataUri_);
    return p;
}

void SettingsScreen::save() {
    // A second click while a save is under way does nothing, and without a record there is nothing
    // to save.
    if (saving_ || !data_) return;
    capturePanel();
    if (auto* p = qobject_cast<SettingsPanel*>(panel_.data())) p->validate();
    // Tests the members rather than the panel's fields: name and email belong to General, while
    // the save may be started from Address, Legal or Preferences.
    if (texts_.value("name").trimmed().isEmpty() || texts_.value("email").trimmed().isEmpty())
        return setStatus(Tr3("SettingsScreen", "Ce champ est requis"), false);
    saving_ = true;
    // Clears the message of the previous attempt, so an old error does not stand beside a save in
    // progress.
    statusMessage_.reset();
    refreshSaveBar();
    EnterpriseSettingsApi::saveEnterpriseSettings(buildPayload(), this, [this](EnterpriseSettingsSaveResult r) {
        // Reset before the outcome is looked at, so the refresh in setStatus frees the bar after a
        // failure as well as after a success.
        saving_ = false;
        if (!r.success) {
            // The edits and the pending logo stay for the next try.
            const QString e = r.error.value_or(QString());
            // The server's own message is shown as it came; an absent or empty one becomes
            // "Échec".
            return setStatus(e.isEmpty() ? Tr3("SettingsScreen", "Échec") : Tr3::untranslated(e), false);
        }
        const QString warning = r.warning.value_or(QString());
        // The computed form translates the prefix again whenever the text is asked for, while the
        // server's warning stays as received.
        const Tr3 text = warning.isEmpty() ? Tr3("SettingsScreen", "Paramètres enregistrés")
                                           : Tr3::computed([warning] { return Tr3("SettingsScreen", "Enregistré — ").text() + warning; });
        // The server's answer may carry no logo address; the one already known is then kept, so
        // the logo does not vanish from the record.
        const std::optional<QString> logo = r.logoUrl ? r.logoUrl : logoUrl_;
        if (data_) applyData(SettingsValues::copyWithEnterpriseUpdates(*data_, buildPayload(), logo));
        setStatus(text, true);
        // Brings the controls in line with the members applyData has filled. The status is held in
        // its own members, so the message set just above stays on the bar.
        rebuildBody();
    });
}

void SettingsScreen::pickLogo() {
    // The picker answers later, when the page may already be closed; the guarded pointer is then
    // null and the answer is dropped.
    QPointer<SettingsScreen> self(this);
    KitImagePicker::pick(this, [self](KitImagePicker::Outcome outcome, PickedImage image) {
        // Cancelling changes nothing: a logo picked earlier and the current status both stay.
        if (!self || outcome == KitImagePicker::Outcome::cancelled) return;
        if (outcome == KitImagePicker::Outcome::failed)
            return self->setStatus(Tr3("SettingsScreen", "Impossible d'accéder à la galerie"), false);
        const SettingsLogo::Prepared p = SettingsLogo::prepare(image);
        // A picture that cannot be prepared comes back without a data URI but with an error to
        // show; an earlier pending logo is kept.
        if (!p.dataUri) return self->setStatus(p.error, false);
        // Held until the next save, which sends it as logo_base64; nothing is sent at this point.
        self->logoDataUri_ = p.dataUri;
        self->statusMessage_.reset();
        self->refreshSaveBar();
        // If another tab is open by now the box is not found, and panelGeneral takes the picture
        // from logoDataUri_ when it is next built.
        if (auto* box = self->findChild<PictureBox*>(QStringLiteral("settingsLogo"))) box->setSource(*p.dataUri);
    });
}

// Switches the language at once and sends that one field on its own, apart from the save bar and
// without touching saving_.
void SettingsScreen::changeLocale(const QString& code) {
    const QString normalized = LocaleController::normalizeApiCode(code);
    locale_ = normalized;
    LocaleController::instance().setFromApiCode(normalized, true);
    EnterpriseSettingsApi::saveEnterpriseSettings(QJsonObject{{"locale", normalized}}, this, [this, normalized](EnterpriseSettingsSaveResult r) {
        // On failure the chosen language stays in locale_, so the next save from the bar sends it
        // again with the other fields. The message goes to a snack bar and leaves the page's
        // status alone.
        if (!r.success) {
            const QString e = r.error.value_or(QString());
            CorvantaSnackBar::show(this, e.isEmpty() ? Tr3("SettingsScreen", "Échec").text() : e,
                                   {CorvantaSnackBar::standardDurationMs, QColor(kSettingsRed)});
            return;
        }
        // Only the language joins the record in use: unsaved edits of the other panels stay.
        if (data_) data_->settings.insert(QStringLiteral("locale"), normalized);
    });
}

// ---------------------------------------------------------------- registration

void registerSettingsScreens() {
    // The page is made when the registry asks for the section, not at registration. The context
    // supplies its parent and the navigation callback that the section chips of the quick links
    // use.
    ScreenRegistry::section(AppSection::settings, [](const SectionContext& context) -> QWidget* {
        return new SettingsScreen(context.navigate, context.parent);
    });
}
