// The panels of the company settings page that save by themselves: tax,
// point-of-sale hardware, receipt and security policy.
#include "app/kit/card_delegate.h"
#include "app/kit/form_sheet.h"
#include "app/kit/link_tile.h"
#include "app/kit/record_list_model.h"
#include "app/kit/settings_panel.h"
#include "app/kit/sheet.h"
#include "app/pages/settings/settings_screen.h"
#include "app/pages/settings/settings_values.h"
#include "app/pages/settings/settings_widgets.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/a4_printer_settings_sheet.h"
#include "app/widgets/printing/receipt_html_preview.h"
#include "app/widgets/printing/thermal_printer_settings_sheet.h"
#include "core/locale/locale_controller.h"
#include "services/api/api_read.h"
#include "services/api/pos_api.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/printing/thermal_printer_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using R = CorvantaRole;
// One accent for the add-rate button, the tax rate sheet and the checked format segment, taken
// from the page's accent so that they follow it.
constexpr QRgb kPanelsAccent = settingsAccentColor;
constexpr QRgb kPanelsGreen = CorvantaPalette::emerald500;
constexpr QRgb kPanelsRed = CorvantaPalette::materialRed700;

QLabel* panelsText(const QString& text, int size, QFont::Weight weight, QRgb color) {
    return settingsText(text, size, weight, color);
}

// The outcome has three states: true gives a green bar, false a red one, and no value leaves the
// bar's default background, as the cash drawer test does.
void panelsSnack(QWidget* context, const QString& text, std::optional<bool> success) {
    CorvantaSnackBar::Options o;
    if (success) o.background = QColor(*success ? kPanelsGreen : kPanelsRed);
    CorvantaSnackBar::show(context, text, o);
}

// Entries that are not objects are dropped, so the result can be shorter than the array and its
// positions need not match.
QList<QJsonObject> panelsObjects(const QJsonArray& list) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : list)
        if (v.isObject()) out << v.toObject();
    return out;
}

// A missing error and an empty one are treated alike, so a refusal without a reason still shows a
// word.
QString panelsFailure(const std::optional<QString>& error) {
    const QString e = error.value_or(QString());
    return e.isEmpty() ? Tr3("SettingsPanels", "Échec").text() : e;
}

// The save of a panel that saves by itself: offered at any time (it sends what
// is held), the backend's message first, "Échec" when a refusal names nothing.
void panelsOwnSave(SettingsSpec& s, const Tr3& label, const Tr3& saved) {
    // Has to run before ownSavePanel(), which copies savedText and failureText out of the spec to
    // recognise them later in the panel's messages.
    s.saveWhenClean = true;
    s.answerMessageWins = true;
    s.saveLabel = label;
    s.saveIcon = LucideIcons::save;
    s.savedText = saved;
    s.failureText = Tr3("SettingsPanels", "Échec");
}

} // namespace

// A panel that saves by itself: its outcome is the page's last word, shown on every panel.
// The backend words its notices in French: one stands while the language it
// came in is shown, the panel's own text in any other (a switch retranslates
// the page, the status line with it). A refusal's reason is shown as it came.
SettingsPanel* SettingsScreen::ownSavePanel(SettingsSpec declared) {
    // Copied before the spec is moved into the panel: after std::move the fields of declared can
    // no longer be relied on, and the handler below needs these texts for as long as the panel
    // lives.
    const Tr3 saved = declared.savedText, failed = declared.failureText;
    const auto applied = declared.appliedText;
    auto* panel = new SettingsPanel(std::move(declared));
    // Sorts an outcome by comparing the message with the panel's own texts. A message equal to one
    // of them is kept as a Tr3 and follows a language switch; a backend refusal is kept word for
    // word. A key that is not empty means a single switch was applied, and its notice is computed
    // from the key.
    connect(panel, &SettingsPanel::finished, this, [this, saved, failed, applied](const QString& key, bool success, const QString& message) {
        const QString shownIn = LocaleController::instance().languageCode();
        if (!success)
            statusMessage_ = message == failed.text() ? failed : Tr3::untranslated(message);
        else if (!key.isEmpty() && applied)
            statusMessage_ = Tr3::computed([applied, key] { return applied(key); });
        else if (message == saved.text())
            statusMessage_ = saved;
        else
            statusMessage_ = Tr3::computed([message, saved, shownIn] {
                // For example, a notice that arrived under "fr" is returned while "fr" is current,
                // gives way to the panel's saved text under "en", and comes back when "fr" is
                // chosen again.
                return LocaleController::instance().languageCode() == shownIn ? message : saved.text();
            });
        // Text and colour are both set before the refresh, so the save bar cannot pair a new
        // message with the previous outcome.
        statusSuccess_ = success;
        refreshSaveBar();
    });
    // A panel built after an outcome, for instance by a rebuild, starts with the last message
    // instead of an empty status line.
    if (statusMessage_) panel->showMessage(statusMessage_->text(), statusSuccess_);
    return panel;
}

// ---------------------------------------------------------------- security policy

namespace {

// The tile to the keys, webhooks, POS sync and push devices of the same enterprise.
QWidget* securityIntegrationsLink(QWidget* page) {
    // The caller passes the settings screen itself, so the route is opened from the page and not
    // from the tile, which lives only as long as its panel.
    return new KitLinkTile({QStringLiteral("settingsSecurityIntegrationsLink"), LucideIcons::plug, Tr3("SettingsPanels", "Sécurité & Intégrations"),
                            Tr3("SettingsPanels", "API, webhooks, sync POS et notifications push"), KitLinkTile::Look::dark},
                           [page] { ScreenRegistry::open(page, Routes::securityIntegrations); });
}

// The six switches of the policy, in the order they are shown.
struct PolicySwitch {
    // The key serves three times: as the field's name, as the key in the policy's JSON that fills
    // the field, and as the name reported when the switch is flipped. It is a bare pointer, so it
    // must stay a string literal.
    const char* key;
    Tr3 title, subtitle;
};
// Built anew at each call. An entry added here gets its field, its hint and its "appliqué" notice
// from this list, but the save passes through SecurityPolicy::fromJson() and toJson(), so that
// class has to know the key as well.
QList<PolicySwitch> policySwitches() {
    return {{"login_otp_required", Tr3("SettingsPanels", "OTP à la connexion"), Tr3("SettingsPanels", "Code email obligatoire")},
            {"email_change_otp_required", Tr3("SettingsPanels", "OTP changement email"), Tr3("SettingsPanels", "Vérification sur la nouvelle adresse")},
            {"password_change_otp_required", Tr3("SettingsPanels", "OTP changement mot de passe"),
             Tr3("SettingsPanels", "Code email avant modification")},
            {"login_alert_email", Tr3("SettingsPanels", "Alerte connexion par email"), Tr3("SettingsPanels", "Notification à chaque connexion")},
            {"mfa_available", Tr3("SettingsPanels", "MFA disponible"), Tr3("SettingsPanels", "Google Authenticator pour les employés")},
            {"mfa_required", Tr3("SettingsPanels", "MFA obligatoire"), Tr3("SettingsPanels", "Connexion impossible sans Authenticator")}};
}

// A key that is absent, or whose value is not a boolean, reads as false.
bool panelsFlag(const FormValues& v, const char* key) { return v.body().value(QLatin1String(key)).toBool(); }

// The hardware settings with the choices of the panel (the host and port are read when saved).
PosHardwareSettings hardwareWith(PosHardwareSettings h, const QJsonObject& v) {
    // Works on a copy and overwrites just the choices below, so other stored settings pass through
    // unchanged. It needs the whole body of the panel: a missing key would be read as false or as
    // an empty string and replace the stored choice.
    h.scanner.inputMode = posScannerInputModeFromString(v.value(u"input_mode").toString());
    h.scanner.symbology = posScannerSymbologyFromString(v.value(u"symbology").toString());
    h.scanner.autoAddToCart = v.value(u"auto_add_to_cart").toBool();
    h.scanner.focusSearchOnScan = v.value(u"focus_search_on_scan").toBool();
    h.cashDrawer.enabled = v.value(u"enabled").toBool();
    h.cashDrawer.openOn = posCashDrawerOpenOnFromString(v.value(u"open_on").toString());
    // 5 stays 5; any other value becomes 2, including the 0 that toInt() gives for a missing or
    // non-numeric entry.
    h.cashDrawer.drawerPin = v.value(u"drawer_pin").toInt() == 5 ? 5 : 2;
    return h;
}

} // namespace

// ---------------------------------------------------------------- security policy

QWidget* SettingsScreen::panelSecurity() {
    // A flipped switch and the button share one save function, which sends the whole policy and
    // not just the changed key. policy_ is replaced on success alone, so it holds the last policy
    // known to be accepted.
    SettingsSpec s = panelSpec(QStringLiteral("settingsPolicy"), LucideIcons::shieldCheck, Tr3("SettingsPanels", "Politique de sécurité"));
    s.fieldPrefix = s.name;
    s.subtitle = Tr3("SettingsPanels", "Ces options s'appliquent à tous les employés de l'entreprise.");
    // Filled from the last accepted policy, so a panel that is rebuilt after a refused flip shows
    // the stored state again.
    s.values = policy_.toJson();
    for (const PolicySwitch& p : policySwitches()) {
        FieldSpec f = FieldSpec::toggle(QLatin1String(p.key), p.title);
        f.hint = p.subtitle;
        s.fields << f;
    }
    // Required only while offered; no longer offered: no longer required.
    s.enabledWhen.insert(QStringLiteral("mfa_required"), [](const FormValues& v) { return panelsFlag(v, "mfa_available"); });
    // Switching off mfa_available also clears mfa_required. Disabling that switch would not be
    // enough: its value would stay true in the body, leaving a policy that requires what it does
    // not offer.
    s.changed = [](SettingsPanel& panel, const QString& key) {
        if (key == u"mfa_available" && !panelsFlag(panel.values(), "mfa_available")) panel.setValue(QStringLiteral("mfa_required"), false);
    };
    // Each switch is saved the moment it is flipped; the button sends the whole policy again.
    s.applyEach = true;
    // Since each flip is saved at once, the panel normally holds no unsaved change; without this
    // flag the button would have nothing to offer.
    s.saveWhenClean = true;
    s.answerMessageWins = true;
    s.saveLabel = Tr3("SettingsPanels", "Enregistrer la politique");
    s.saveIcon = LucideIcons::save;
    s.savedText = Tr3("SettingsPanels", "Politique de sécurité enregistrée");
    // Composes the notice for one flipped switch: login_alert_email gives "Alerte connexion par
    // email appliqué" in French. ownSavePanel() keeps this function and calls it with the key, so
    // the notice can be produced again in another language. An unknown key gives an empty text.
    s.appliedText = [](const QString& key) {
        for (const PolicySwitch& p : policySwitches())
            if (key == QLatin1String(p.key)) return p.title.text() + Tr3("SettingsPanels", " appliqué").text();
        return QString();
    };
    s.extras = {{QStringLiteral("*"), [this](SettingsPanel&) { return securityIntegrationsLink(this); }}};
    // The page receives the answers: a policy saved while another tab is shown is still taken.
    s.save = [this](const FormValues& v, QObject*, FormSpec::Done done) {
        // Passing the body through SecurityPolicy gives both sides of the comparison below the
        // same form. After flipping login_otp_required the two JSON objects differ, so this is a
        // single switch; pressing the button with nothing pending finds them equal. The result
        // only selects the failure text.
        const SecurityPolicy policy = SecurityPolicy::fromJson(v.body());
        // With every change saved at once, the button is the one save that sends what is stored.
        const bool whole = policy.toJson() == policy_.toJson();
        // Raised before the request and lowered first thing in the answer. The tax panel's
        // switches read this flag through their enabledWhen conditions.
        savingSecurity_ = true;
        AccountApi::saveEnterpriseSecurityPolicy(policy, this, [this, policy, whole, done](ApiActionResult r) {
            savingSecurity_ = false;
            if (r.success) {
                // The page's copy and the loaded record are updated together and before done(), so
                // whatever done() sets off already sees the accepted policy. There may be no
                // loaded record, hence the check on data_.
                policy_ = policy;
                if (data_) data_->settings.insert(QStringLiteral("security_policy"), policy.toJson());
            } else if (!r.error || r.error->isEmpty()) {
                // Fills in a text only when the refusal brings none: the general "Échec" for the
                // button, the longer sentence for a single switch. A reason given by the backend
                // is left as it is.
                r.error = whole ? panelsFailure(std::nullopt) : Tr3("SettingsPanels", "Échec sauvegarde politique sécurité").text();
            }
            // Called last, once the flag, the policy and the error text are settled, because it
            // passes the result on to the panel.
            done(r);
        });
    };
    SettingsPanel* panel = ownSavePanel(std::move(s));
    // A switch applied at once is also said over the page.
    connect(panel, &SettingsPanel::finished, this, [this](const QString& key, bool success, const QString& message) {
        // The button's own save arrives with an empty key and is reported by the status line
        // alone.
        if (!key.isEmpty()) panelsSnack(this, message, success);
    });
    return panel;
}

// ---------------------------------------------------------------- tax

namespace {
// The one "no rate" entry of the rate lists: a shop without an override, the country's default.
constexpr int kNoTaxRate = 0;
// With 3 and 7 listed, a stored 7 gives 7, while a stored 9 and no id at all both give 0. The set
// must describe the same entries the select offers, or the field could be given a value it has no
// entry for.
QJsonValue taxRateChoice(const std::optional<int>& id, const QSet<int>& listed) {
    // An id that is not listed shows as the first entry; the stored id stays until another is chosen.
    return id && listed.contains(*id) ? QJsonValue(*id) : QJsonValue(kNoTaxRate);
}
// Turns 7 into 7, and 0, a negative number or a non-numeric value into no rate. It does not undo
// taxRateChoice() for an unlisted id, which is shown as 0, so it must be applied only to a field
// the user has changed.
std::optional<int> taxRateChosen(const QJsonValue& v) {
    const int id = v.toInt(kNoTaxRate);
    return id > kNoTaxRate ? std::optional<int>(id) : std::nullopt;
}
// Shop 12 gives "shop_12". The changed handler in panelTax() recognises the prefix and cuts off
// its five characters to get the id back, so both places have to change together.
QString taxShopKey(int id) { return QStringLiteral("shop_%1").arg(id); }

// A custom rate as a row: its name, its rate (and whether it is the company's default), edit and delete.
RowCard taxRateCard(const QJsonObject& rate) {
    // Depends on nothing but the record and the language. The list model draws rows with it and
    // taxRatesBlock() measures them with it, and the two must agree.
    RowCard c;
    // An absent or empty name falls back to "TVA" and an absent rate to "0". A default rate named
    // "Réduit" with the rate text "5.5" is shown as "Réduit" above "5.5 % · Taux par défaut
    // (entreprise)".
    c.title = ApiRead::nonEmptyText(rate.value(u"name")).value_or(QStringLiteral("TVA"));
    c.subtitle = ApiRead::nonEmptyText(rate.value(u"rate")).value_or(QStringLiteral("0")) + QStringLiteral(" %");
    if (ApiRead::flag(rate.value(u"is_default"))) c.subtitle += QStringLiteral(" · ") + Tr3("SettingsPanels", "Taux par défaut (entreprise)").text();
    c.icon = LucideIcons::percent;
    c.chevron = false;
    CardAction edit = CardAction::edit();
    edit.tooltip = Tr3("SettingsPanels", "Modifier le taux").text();
    CardAction remove = CardAction::remove();
    remove.tooltip = Tr3("SettingsPanels", "Supprimer").text();
    c.actions = {edit, remove};
    return c;
}
} // namespace

// The custom rates above the settings: a warning without any rate, the rows, the add button.
QWidget* SettingsScreen::taxRatesBlock() {
    // Reads taxRates_ and deletingTaxRate_ once, while it is being built. A later change to either
    // shows only after rebuildPanel(), which is why the delete flow rebuilds both before and after
    // its request.
    auto* block = new QWidget;
    auto* col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    // The warning looks at the whole list, country rates included, whereas the dash further down
    // looks at the custom rates alone. A company with country rates and no custom one therefore
    // sees the dash without the warning.
    if (taxRates_.isEmpty()) {
        auto* warn = new CorvantaBox(CorvantaDecoration::filled(R::color(R::statusWarningBg), CorvantaShape::control));
        warn->setObjectName(QStringLiteral("settingsTaxNoRates"));
        auto* wl = new QVBoxLayout(warn);
        wl->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::smPlus, CorvantaSpace::smPlus, CorvantaSpace::smPlus);
        wl->addWidget(new CorvantaText(Tr3("SettingsPanels", "Aucun taux disponible. Définissez le pays (onglet Adresse) puis ajoutez un taux personnalisé, ou contactez l'administrateur plateforme.")
                                           .text(),
                                       CorvantaType::font(TypeStyle::label), R::color(R::statusWarningFg), warn));
        col->addWidget(warn);
    }
    col->addWidget(new CorvantaText(Tr3("SettingsPanels", "Mes taux personnalisés").text(), CorvantaType::font(TypeStyle::headline),
                                    R::color(R::textPrimary)));
    col->addWidget(new CorvantaText(Tr3("SettingsPanels", "Créez vos propres taux TVA / taxes en complément du référentiel pays.").text(),
                                    CorvantaType::font(TypeStyle::caption), R::color(R::textMuted)));
    QList<QJsonObject> custom;
    for (const QJsonObject& rate : taxRates_)
        if (SettingsValues::isTaxRateCustom(rate)) custom << rate;
    if (custom.isEmpty()) {
        auto* none = new CorvantaText(QStringLiteral("—"), CorvantaType::font(TypeStyle::body), R::color(R::textMuted));
        none->setObjectName(QStringLiteral("settingsTaxNoCustomRate"));
        col->addWidget(none);
    } else {
        auto* view = new KitListView;
        view->setObjectName(QStringLiteral("settingsTaxRates"));
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A rate without a readable id gets row id 0. Its row is still drawn, but
        // confirmDeleteTaxRate() turns it away.
        auto* model = new RecordListModel<QJsonObject>(&taxRateCard, [](const QJsonObject& r) -> qint64 { return SettingsValues::taxRateId(r).value_or(0); },
                                                       view);
        model->replace(custom);
        view->setModel(model);
        // As tall as its rows: the page scrolls, not the list.
        int height = 0;
        // Adds up the height of each card: three rows of 60 px would make 180 px. With the scroll
        // bar switched off, a sum that is too small would cut off the last row.
        for (const QJsonObject& rate : custom) height += CardDelegate::rowHeight(taxRateCard(rate));
        view->setFixedHeight(height);
        // The list and the add button are both disabled during a deletion, so no edit, second
        // deletion or new rate is started from here while the answer may still replace the list.
        view->setEnabled(!deletingTaxRate_);
        connect(view, &KitListView::actionTriggered, this, [this, model](int row, const QString& key) {
            // The row index comes from the view and is checked against the model before rowAt()
            // uses it.
            if (deletingTaxRate_ || row < 0 || row >= model->count()) return;
            const QJsonObject rate = model->rowAt(row);
            if (key == u"edit") openTaxRateSheet(rate);
            else if (key == u"delete") confirmDeleteTaxRate(rate);
        });
        col->addWidget(view);
    }
    auto* add = new CorvantaButton(Tr3("SettingsPanels", "Ajouter un taux").text(), CorvantaButton::Look::outlined, R::color(kPanelsAccent));
    add->setObjectName(QStringLiteral("settingsTaxAddRate"));
    add->setLeadingIcon(LucideIcons::plus);
    add->setEnabled(!deletingTaxRate_);
    // No record means creation; the edit action passes the row's record instead.
    connect(add, &QPushButton::clicked, this, [this] { openTaxRateSheet(std::nullopt); });
    col->addWidget(add);
    return block;
}

QWidget* SettingsScreen::panelTax() {
    // tax_ and shopTaxRateIds_ are the working state. The fields are filled from them, the changed
    // handler writes each choice back, and saveTaxSettings() reads them instead of the panel's
    // values. That is how unsaved choices survive the rebuild that follows a rate being added,
    // edited or deleted.
    SettingsSpec s = panelSpec(QStringLiteral("settingsTax"), LucideIcons::percent, Tr3("SettingsPanels", "Fiscalité & TVA"));
    s.fieldPrefix = s.name;
    s.subtitle = Tr3("SettingsPanels", "Ces réglages s'appliquent au POS, aux ventes, factures et achats. Utilisez les taux du référentiel pays ou créez vos propres taux ci-dessous.");
    // The rate entries: "Default country rate", then each listed rate once.
    QList<SelectChoice> entries{{kNoTaxRate, Tr3("SettingsPanels", "Taux par défaut du pays")}};
    // Grows together with entries and is later given to taxRateChoice(), so a select receives
    // either an id that has an entry or the "no rate" value.
    QSet<int> listed;
    for (const QJsonObject& rate : taxRates_) {
        const auto id = SettingsValues::taxRateId(rate);
        // A rate without an id could not be stored as a choice, and for a repeated id the first
        // record supplies the label.
        if (!id || listed.contains(*id)) continue;
        listed.insert(*id);
        entries.append({*id, Tr3::untranslated(SettingsValues::taxRateLabel(rate))});
    }
    const auto toggle = [](const char* key, const Tr3& title, const Tr3& subtitle) {
        FieldSpec f = FieldSpec::toggle(QLatin1String(key), title);
        f.hint = subtitle;
        return f;
    };
    s.fields = {toggle("enabled", Tr3("SettingsPanels", "Activer la TVA"), Tr3("SettingsPanels", "Calcul automatique sur ventes et documents")),
                FieldSpec::select(QStringLiteral("default_tax_rate_id"), Tr3("SettingsPanels", "Taux TVA par défaut"), entries),
                toggle("prices_include_tax", Tr3("SettingsPanels", "Prix TTC (taxes incluses)"), Tr3("SettingsPanels", "Les prix catalogue incluent déjà la TVA")),
                toggle("show_tax_on_receipt", Tr3("SettingsPanels", "Afficher TVA sur ticket caisse"), Tr3("SettingsPanels", "Montant TVA visible sur le reçu POS")),
                toggle("show_tax_breakdown", Tr3("SettingsPanels", "Détail TVA sur documents"), Tr3("SettingsPanels", "Ventilation par taux sur factures / devis"))};
    s.values = QJsonObject{{"enabled", tax_.enabled},
                           {"default_tax_rate_id", taxRateChoice(tax_.defaultTaxRateId, listed)},
                           {"prices_include_tax", tax_.pricesIncludeTax},
                           {"show_tax_on_receipt", tax_.showTaxOnReceipt},
                           {"show_tax_breakdown", tax_.showTaxBreakdown}};
    // Off while VAT is off, rather than taking a choice it would ignore.
    s.enabledWhen.insert(QStringLiteral("default_tax_rate_id"), [](const FormValues& v) { return panelsFlag(v, "enabled"); });
    // Like every switch row of the page, inert while a security policy request runs.
    for (const char* key : {"enabled", "prices_include_tax", "show_tax_on_receipt", "show_tax_breakdown"})
        s.enabledWhen.insert(QLatin1String(key), [this](const FormValues&) { return !savingSecurity_; });
    // A rate per shop, from two shops on (a single shop's override is still sent).
    if (shopsTax_.size() >= 2) {
        // The first shop with a usable id receives two headings under the same key, the section
        // title "Par boutique" and then its own name; the following shops get their name only.
        bool first = true;
        for (const QJsonObject& shop : shopsTax_) {
            // A missing or unreadable id becomes 0 and the shop is skipped. saveTaxSettings()
            // applies the same test, so a shop that has no field here is not sent either.
            const int id = static_cast<int>(ApiRead::wholeNumber(shop.value(u"id")).value_or(0));
            if (id < 1) continue;
            const QString key = taxShopKey(id);
            if (first) s.headings << SettingsHeading{key, Tr3("SettingsPanels", "Par boutique")};
            first = false;
            s.headings << SettingsHeading{key, Tr3::untranslated(ApiRead::nonEmptyText(shop.value(u"name"))
                                                                     .value_or(Tr3("SettingsPanels", "Nom de la boutique").text()))};
            s.fields << FieldSpec::select(key, Tr3("SettingsPanels", "Taux spécifique (optionnel)"), entries);
            // A shop that has no entry in the map yields an empty optional, which shows as the
            // country's default.
            s.values.insert(key, taxRateChoice(shopTaxRateIds_.value(id), listed));
        }
    }
    // Built when the panel asks for it, so a rebuilt panel shows the rates as they stand at that
    // moment.
    s.extras = {{QString(), [this](SettingsPanel&) { return taxRatesBlock(); }}};
    // The choices stay with the page: a rebuild after a rate action keeps them, and
    // only a choice the user makes replaces a stored id (an unlisted one is kept).
    s.changed = [this](SettingsPanel& p, const QString& key) {
        // Only the field named by the key is copied back. Suppose the stored default is 9 and 9 is
        // not listed: the select shows 0. Flipping another switch leaves 9 in tax_, and the next
        // save still sends 9. Copying the whole form here would turn it into no rate.
        const FormValues v = p.values();
        if (key == u"enabled") tax_.enabled = v.flag(key);
        else if (key == u"default_tax_rate_id") tax_.defaultTaxRateId = taxRateChosen(v.value(key));
        else if (key == u"prices_include_tax") tax_.pricesIncludeTax = v.flag(key);
        else if (key == u"show_tax_on_receipt") tax_.showTaxOnReceipt = v.flag(key);
        else if (key == u"show_tax_breakdown") tax_.showTaxBreakdown = v.flag(key);
        else if (key.startsWith(u"shop_")) shopTaxRateIds_[key.mid(5).toInt()] = taxRateChosen(v.value(key));
    };
    panelsOwnSave(s, Tr3("SettingsPanels", "Enregistrer la fiscalité"), Tr3("SettingsPanels", "Paramètres fiscaux enregistrés"));
    // The form values are ignored on purpose: the changed handler has already put them into the
    // page's state, which also holds ids the selects cannot show.
    s.save = [this](const FormValues&, QObject*, FormSpec::Done done) { saveTaxSettings(std::move(done)); };
    return ownSavePanel(std::move(s));
}

// Builds one override for each shop with a usable id, sends them together with tax_, and on
// success writes the same snapshot back to the loaded record and to shopsTax_.
void SettingsScreen::saveTaxSettings(std::function<void(ApiActionResult)> done) {
    if (savingTax_) return;
    QList<QJsonObject> overrides;
    for (const QJsonObject& shop : shopsTax_) {
        const int id = static_cast<int>(ApiRead::wholeNumber(shop.value(u"id")).value_or(0));
        if (id < 1) continue;
        QJsonObject o{{"shop_id", id}};
        // "enabled" has three forms: left out when the map does not know the shop, null when the
        // shop is known but has no value of its own, and true or false otherwise.
        if (shopTaxEnabled_.contains(id)) {
            const auto e = shopTaxEnabled_.value(id);
            o.insert(QStringLiteral("enabled"), e ? QJsonValue(*e) : QJsonValue(QJsonValue::Null));
        }
        const auto rate = shopTaxRateIds_.value(id);
        // The rate is always present in an override, with null for a shop that has no rate of its
        // own, so clearing a rate is sent explicitly and not just left out.
        o.insert(QStringLiteral("default_tax_rate_id"), rate ? QJsonValue(*rate) : QJsonValue(QJsonValue::Null));
        overrides << o;
    }
    savingTax_ = true;
    // Copies of what is being sent. The user can change tax_ and the shop rates while the request
    // runs, and the answer must record what was submitted, not what the page holds by then.
    const TaxSettings sent = tax_;
    const auto rateIds = shopTaxRateIds_;
    EnterpriseSettingsApi::saveEnterpriseTaxSettings(sent, overrides, this, [this, sent, rateIds, done](ApiActionResult r) {
        savingTax_ = false;
        if (r.success && data_) {
            // The record in use follows, so a later apply shows what was saved.
            data_->settings.insert(QStringLiteral("tax_settings"), sent.toJson());
            QJsonArray shops;
            for (const QJsonObject& shop : shopsTax_) {
                // Works on a copy of the shop's record and replaces one key inside its "tax"
                // object; the remaining keys are kept. A shop without a usable id is copied back
                // unchanged, so none is lost from the list.
                QJsonObject s = shop;
                const int id = static_cast<int>(ApiRead::wholeNumber(shop.value(u"id")).value_or(0));
                if (id >= 1) {
                    // A shop without a "tax" object starts from an empty one, since toObject()
                    // gives an empty object for a missing value.
                    QJsonObject t = shop.value(u"tax").toObject();
                    const auto rate = rateIds.value(id);
                    t.insert(QStringLiteral("default_tax_rate_id"), rate ? QJsonValue(*rate) : QJsonValue(QJsonValue::Null));
                    s.insert(QStringLiteral("tax"), t);
                }
                shops.append(s);
            }
            data_->settings.insert(QStringLiteral("shops_tax"), shops);
            // Taken from the same array as the record, so the page and data_ describe the shops
            // alike.
            shopsTax_ = panelsObjects(shops);
        }
        // Runs on success and on failure, after the stored state has been brought up to date.
        done(r);
    });
}

// Replaces the page's list and, when a record is loaded, its "tax_rates" too, so that the two do
// not drift apart. It does not redraw anything: the callers rebuild the panel afterwards.
void SettingsScreen::setTaxRates(const QList<QJsonObject>& rates) {
    taxRates_ = rates;
    if (!data_) return;
    QJsonArray list;
    for (const QJsonObject& r : rates) list.append(r);
    data_->settings.insert(QStringLiteral("tax_rates"), list);
}

void SettingsScreen::openTaxRateSheet(const std::optional<QJsonObject>& rate) {
    // Applies to editing as well as to creation. No country and an id below 1 are treated alike,
    // and the sheet does not open.
    if (!countryId_ || *countryId_ < 1) {
        CorvantaSnackBar::show(this, Tr3("SettingsPanels", "Définissez d'abord le pays de l'entreprise (onglet Adresse).").text());
        return;
    }
    const bool editing = rate.has_value();
    // For a creation this is an empty object, so the fields below start blank, the type on "vat"
    // and the default switch off.
    const QJsonObject r = rate.value_or(QJsonObject{});
    const qint64 id = ApiRead::wholeNumber(r.value(u"id")).value_or(0);
    // Only "sales" and "other" are taken over as they are; a missing or unknown type starts the
    // select on "vat".
    const QString type = ApiRead::textOr(r, QStringLiteral("type"));
    FormSpec f;
    f.name = QStringLiteral("taxRate");
    f.title = editing ? Tr3("SettingsPanels", "Modifier le taux") : Tr3("SettingsPanels", "Ajouter un taux");
    f.icon = LucideIcons::percent;
    f.accent = kPanelsAccent;
    f.submitLabel = Tr3("SettingsPanels", "Enregistrer");
    f.failureText = Tr3("SettingsPanels", "Échec");
    f.fields = {FieldSpec::text(QStringLiteral("name"), Tr3("SettingsPanels", "Libellé")).from(ApiRead::textOr(r, QStringLiteral("name"))),
                FieldSpec::text(QStringLiteral("rate"), Tr3("SettingsPanels", "Taux (%)")).from(ApiRead::textOr(r, QStringLiteral("rate"))),
                FieldSpec::select(QStringLiteral("type"), Tr3("SettingsPanels", "Fiscalité & TVA"),
                                  {{QStringLiteral("vat"), Tr3("SettingsPanels", "TVA")},
                                   {QStringLiteral("sales"), Tr3("SettingsPanels", "Taxe sur ventes")},
                                   {QStringLiteral("other"), Tr3("SettingsPanels", "Autre")}})
                    .from(type == u"sales" || type == u"other" ? type : QStringLiteral("vat")),
                FieldSpec::toggle(QStringLiteral("is_default"), Tr3("SettingsPanels", "Taux par défaut (entreprise)"))
                    .from(ApiRead::flag(r.value(u"is_default")))};
    // The answer's rates reach the page when the sheet closes on its success.
    auto answer = std::make_shared<EnterpriseTaxRateActionResult>();
    // The done callback carries just an outcome and a message. The full answer, with the new list
    // and the saved rate, is therefore left in the shared object for the closing callback to pick
    // up.
    f.submit = [editing, id, answer](const FormValues& v, QObject* rx, FormSpec::Done done) {
        // Trimmed first, so a label made of spaces counts as missing and is refused below.
        const QString name = v.text(QStringLiteral("name")).trimmed();
        const auto value = SettingsValues::parseTaxRate(v.text(QStringLiteral("rate")));
        // Refused here: nothing is sent without a label and a rate from 0 to 100.
        if (name.isEmpty() || !value) return done(ApiActionResult::failure(Tr3("SettingsPanels", "Échec").text()));
        EnterpriseTaxRateFields fields;
        // The id goes with an update only; a creation has none to name.
        if (editing) fields.id = id;
        fields.name = name;
        fields.rate = *value;
        const QString t = v.text(QStringLiteral("type"));
        fields.type = t.isEmpty() ? QStringLiteral("vat") : t;
        fields.isDefault = v.flag(QStringLiteral("is_default"));
        // The request is given the receiver supplied by the sheet, whereas the panel saves in this
        // file pass the page.
        EnterpriseSettingsApi::manageEnterpriseTaxRate(editing ? QStringLiteral("update") : QStringLiteral("create"), fields, rx,
                                                       [answer, done](EnterpriseTaxRateActionResult r) {
                                                           *answer = r;
                                                           // A success passes the backend's message through
                                                           // unchanged; a refusal without a reason gets the
                                                           // general failure word from panelsFailure().
                                                           done(r.success ? ApiActionResult{true, r.message, std::nullopt, std::nullopt}
                                                                          : ApiActionResult::failure(panelsFailure(r.error)));
                                                       });
    };
    // The page may be destroyed while the sheet is open. The guarded pointer then turns null, and
    // the closing callback returns before touching it.
    QPointer<SettingsScreen> self(this);
    FormSheet::open(this, std::move(f), [self, answer](std::optional<bool> saved) {
        // Closing the sheet without saving, or an answer that was not a success, leaves the rates
        // and the panel as they were.
        if (!self || !saved || !answer->success) return;
        const EnterpriseTaxRateActionResult& r = *answer;
        // The list is replaced only if the answer brings one; otherwise the page keeps the list it
        // has.
        if (r.taxRates) self->setTaxRates(*r.taxRates);
        if (r.taxRate) {
            const auto rateId = SettingsValues::taxRateId(*r.taxRate);
            // A rate saved as the company's default also becomes the page's chosen rate. This has
            // to happen before the rebuild, which fills the select from tax_.
            if (ApiRead::flag(r.taxRate->value(u"is_default")) && rateId) self->tax_.defaultTaxRateId = *rateId;
        }
        // Comes after both updates, because the panel reads the rates and the chosen default once,
        // while it is built.
        self->rebuildPanel();
        panelsSnack(self, r.message && !r.message->isEmpty() ? *r.message : Tr3("SettingsPanels", "Taux enregistré").text(), true);
    });
}

void SettingsScreen::confirmDeleteTaxRate(const QJsonObject& rate) {
    // A rate without an id cannot be named to the backend, and a second deletion is not offered
    // while one is running.
    const auto id = SettingsValues::taxRateId(rate);
    if (!id || deletingTaxRate_) return;
    CorvantaConfirmOptions o;
    o.message = Tr3("SettingsPanels", "Supprimer ce taux personnalisé ?").text();
    o.cancelLabel = Tr3("SettingsPanels", "Annuler").text();
    o.destructive = true;
    const QString del = Tr3("SettingsPanels", "Supprimer").text();
    QPointer<SettingsScreen> self(this);
    showCorvantaConfirmDialog(this, del, del, [self, id](std::optional<bool> yes) {
        // Tested again because things can change while the question is open: the page may be gone
        // or another deletion may have started. A dialog closed without an answer counts as a no.
        if (!self || !yes || !*yes || self->deletingTaxRate_) return;
        // Raised before the rebuild, which reads it to disable the list and the add button.
        self->deletingTaxRate_ = true;
        self->rebuildPanel();
        EnterpriseTaxRateFields f;
        f.id = *id;
        EnterpriseSettingsApi::manageEnterpriseTaxRate(QStringLiteral("delete"), f, self, [self, id](EnterpriseTaxRateActionResult r) {
            // Lowered on failure too, and before the rebuild below; otherwise the new panel would
            // come up with its rate controls still disabled.
            self->deletingTaxRate_ = false;
            if (r.success) {
                if (r.taxRates) self->setTaxRates(*r.taxRates);
                // The deleted rate is no default any more: its id is not sent again.
                if (self->tax_.defaultTaxRateId == *id) self->tax_.defaultTaxRateId.reset();
                // Entries are emptied, not removed. If rate 7 is deleted while shop 1 uses 7 and
                // shop 2 uses 3, shop 1 is left without a rate and shop 2 keeps 3; the next save
                // sends null for shop 1.
                for (auto it = self->shopTaxRateIds_.begin(); it != self->shopTaxRateIds_.end(); ++it)
                    if (it.value() == *id) it.value().reset();
            }
            // Needed after a refusal as well, to enable the list and the add button again.
            self->rebuildPanel();
            // A success shows the backend's message if there is one and "Taux supprimé" if not; a
            // refusal goes through panelsFailure(), so the bar is not left blank.
            panelsSnack(self, r.success ? (r.message && !r.message->isEmpty() ? *r.message : Tr3("SettingsPanels", "Taux supprimé").text())
                                        : panelsFailure(r.error),
                        r.success);
        });
    }, o);
}

// ---------------------------------------------------------------- POS hardware

QWidget* SettingsScreen::panelHardware() {
    // The switches and selects live in hardware_, while the network address and port are shown
    // from texts_ as they were typed. The two are joined into one settings object only when the
    // panel is saved.
    SettingsSpec s = panelSpec(QStringLiteral("settingsHw"), LucideIcons::scanBarcode, Tr3("SettingsPanels", "Matériel POS"));
    s.fieldPrefix = s.name;
    s.subtitle = Tr3("SettingsPanels", "Scanner code-barres / QR et tiroir-caisse — appliqué au POS mobile et web.");
    const PosScannerSettings& sc = hardware_.scanner;
    const PosCashDrawerSettings& d = hardware_.cashDrawer;
    s.values = QJsonObject{{"input_mode", posScannerInputModeToString(sc.inputMode)},
                           {"symbology", posScannerSymbologyToString(sc.symbology)},
                           {"auto_add_to_cart", sc.autoAddToCart},
                           {"focus_search_on_scan", sc.focusSearchOnScan},
                           {"enabled", d.enabled},
                           {"open_on", posCashDrawerOpenOnToString(d.openOn)},
                           {"drawer_pin", d.drawerPin == 5 ? 5 : 2},
                           {"network_host", texts_.value(QStringLiteral("network_host"))},
                           {"network_port", texts_.value(QStringLiteral("network_port"))}};
    s.fields = {FieldSpec::select("input_mode", Tr3("SettingsPanels", "Mode de saisie"),
                                  {{"both", Tr3("SettingsPanels", "Caméra + douchette")},
                                   {"camera", Tr3("SettingsPanels", "Caméra mobile")},
                                   {"hid", Tr3("SettingsPanels", "Douchette USB / Bluetooth (HID)")}}),
                FieldSpec::select("symbology", Tr3("SettingsPanels", "Codes acceptés"),
                                  {{"both", Tr3("SettingsPanels", "QR et code-barres")},
                                   {"qr", Tr3("SettingsPanels", "QR uniquement")},
                                   {"barcode", Tr3("SettingsPanels", "Code-barres uniquement")}}),
                FieldSpec::toggle("auto_add_to_cart", Tr3("SettingsPanels", "Ajouter au panier après scan")),
                FieldSpec::toggle("focus_search_on_scan", Tr3("SettingsPanels", "Focus recherche POS (douchette web)")),
                FieldSpec::toggle("enabled", Tr3("SettingsPanels", "Activer le tiroir-caisse")),
                FieldSpec::select("open_on", Tr3("SettingsPanels", "Ouvrir automatiquement"),
                                  {{"never", Tr3("SettingsPanels", "Jamais")},
                                   {"cash_sale", Tr3("SettingsPanels", "Vente espèces uniquement")},
                                   {"every_sale", Tr3("SettingsPanels", "Chaque vente")}}),
                FieldSpec::select("drawer_pin", Tr3("SettingsPanels", "Broche ESC/POS"),
                                  {{2, Tr3("SettingsPanels", "Broche 2 (standard)")}, {5, Tr3("SettingsPanels", "Broche 5")}}),
                FieldSpec::text("network_host", Tr3("SettingsPanels", "IP imprimante réseau (web POS)"), Tr3::untranslated(u"192.168.1.50")),
                FieldSpec::text("network_port", Tr3("SettingsPanels", "Port réseau"))};
    // Kept as typed: the port is read when saved.
    s.fields.last().trim = false;
    s.headings = {{QStringLiteral("input_mode"), Tr3("SettingsPanels", "Scanner")}, {QStringLiteral("enabled"), Tr3("SettingsPanels", "Tiroir-caisse")}};
    // The drawer's choices follow its switch.
    const auto drawerOn = [](const FormValues& v) { return panelsFlag(v, "enabled"); };
    // These four fields and the test action below share one condition. It reads the switch as it
    // is shown, whether or not it has been saved.
    for (const char* key : {"open_on", "drawer_pin", "network_host", "network_port"}) s.enabledWhen.insert(QLatin1String(key), drawerOn);
    s.extras = {{QStringLiteral("network_port"), [](SettingsPanel&) {
                     return panelsText(Tr3("SettingsPanels", "Mobile : via l'imprimante thermique configurée. Web : IP port 9100 de l'imprimante ESC/POS.").text(),
                                       CorvantaFontSize::overline, QFont::Normal, R::textMuted);
                 }}};
    s.actions = {{QStringLiteral("TestOpen"), Tr3("SettingsPanels", "Tester l'ouverture"), LucideIcons::inbox,
                  [this](SettingsPanel&) { testCashDrawer(); }, drawerOn}};
    // Unsaved choices stay with the page across tabs, as the texts do.
    s.changed = [this](SettingsPanel& p, const QString&) {
        // The body goes to the page's texts and the choices to hardware_. The host and port inside
        // hardware_ stay at their stored values here, since a half-typed port is no usable number
        // yet.
        takeValues(p.values().body());
        hardware_ = hardwareWith(hardware_, p.values().body());
    };
    panelsOwnSave(s, Tr3("SettingsPanels", "Enregistrer le matériel POS"), Tr3("SettingsPanels", "Matériel POS enregistré"));
    s.save = [this](const FormValues& values, QObject*, FormSpec::Done done) {
        const QJsonObject v = values.body();
        // Starts from hardware_, so settings without a field in this panel are sent along
        // unchanged. The host and port are filled in on this copy, which leaves hardware_ as it
        // was if the save is refused.
        PosHardwareSettings sent = hardwareWith(hardware_, v);
        sent.cashDrawer.networkHost = v.value(u"network_host").toString().trimmed();
        const auto port = SettingsValues::parsePort(v.value(u"network_port").toString());
        // Refused with a word instead of being saved as some other port.
        if (!port) return done(ApiActionResult::failure(Tr3("SettingsPanels", "Port réseau : un nombre entier de 1 à 65535").text()));
        sent.cashDrawer.networkPort = *port;
        // Raised only after the port has been accepted: the refusal above returns without a
        // request, so there would be no answer to lower the flag again.
        savingHardware_ = true;
        EnterpriseSettingsApi::saveEnterprisePosHardwareSettings(sent, this, [this, sent, done](ApiActionResult r) {
            savingHardware_ = false;
            if (r.success) {
                // From here on hardware_ also carries the trimmed host and the parsed port that
                // were sent.
                hardware_ = sent;
                if (data_) data_->settings.insert(QStringLiteral("pos_hardware_settings"), sent.toJson());
            }
            done(r);
        });
    };
    SettingsPanel* panel = ownSavePanel(std::move(s));
    // The busy mark belongs to the panel, the running test to the page. A panel rebuilt during a
    // test has to be told again, or its button would look ready.
    panel->setActionBusy(QStringLiteral("TestOpen"), testingDrawer_);
    return panel;
}

void SettingsScreen::testCashDrawer() {
    // One test at a time: a second request is ignored until the first has answered.
    if (testingDrawer_) return;
    testingDrawer_ = true;
    // Looks the panel up at each call instead of keeping a pointer, because the one that started
    // the test may have been replaced before the answer comes. The cast gives null when no
    // settings panel is there, and then nothing is marked.
    const auto busy = [this](bool on) {
        if (auto* p = qobject_cast<SettingsPanel*>(panel_.data())) p->setActionBusy(QStringLiteral("TestOpen"), on);
    };
    busy(true);
    // The saved settings, not the unsaved choices of the panel.
    CashDrawerService::instance().openDrawer(std::nullopt, this, [this, busy](bool sent) {
        // The page's flag is lowered first, so a panel built from now on starts with its test
        // button ready.
        testingDrawer_ = false;
        busy(false);
        panelsSnack(this, sent ? Tr3("SettingsPanels", "Tester l'ouverture").text()
                               : Tr3("SettingsPanels", "Impression indisponible — vérifiez l'imprimante dans Réglages > Ticket caisse").text(),
                    std::nullopt);
    });
}

// ---------------------------------------------------------------- receipt

ReceiptSettings SettingsScreen::receiptSettingsForPreview() const {
    // Joins the page's two stores: switches, format and width come from receipt_, the three texts
    // from texts_, trimmed here. The preview and the save both use this result, so what is
    // previewed is what would be sent.
    ReceiptSettings r = receipt_;
    r.footerMessage = texts_.value(QStringLiteral("footer_message")).trimmed();
    r.signatureText = texts_.value(QStringLiteral("signature_text")).trimmed();
    r.qrCaption = texts_.value(QStringLiteral("qr_caption")).trimmed();
    return r;
}

void SettingsScreen::bumpReceiptPreview() {
    // Each change gets a new version number, which tells the preview that what it has loaded is
    // out of date. It counts even when no preview exists; the next one is built with the current
    // number.
    ++receiptPreviewVersion_;
    const bool a4 = receipt_.format == ReceiptOutputFormat::a4;
    // The 820 and 420 are given to the preview's constructor in panelReceipt() as well, so a
    // change to either has to be made in both places.
    if (preview_) preview_->configure(receiptPreviewVersion_, a4 ? 820 : 420, a4);
}

void SettingsScreen::patchReceipt(const std::function<void(ReceiptSettings&)>& change) {
    // For changes that alter the panel's layout, such as the format. The order matters: the
    // rebuild reads receipt_ and the version, so both must be new by then. Switches and texts take
    // the lighter path through the changed handler, without a rebuild.
    change(receipt_);
    bumpReceiptPreview();
    rebuildPanel();
}

QWidget* SettingsScreen::panelReceipt() {
    SettingsSpec s = panelSpec(QStringLiteral("settingsReceipt"), LucideIcons::receipt, Tr3("SettingsPanels", "Ticket caisse"));
    s.subtitle = Tr3("SettingsPanels", "Personnalisez l'apparence des reçus POS (impression et aperçu mobile).");
    const bool a4 = receipt_.format == ReceiptOutputFormat::a4;
    // Measured once, while the panel is built; the pairing of fields below follows the width the
    // page had then.
    const bool wide = width() >= 960;
    struct Show {
        const char* key;
        Tr3 title, subtitle;
        // The pointer to member ties a JSON key to its setting. The same entry fills the switch
        // from receipt_ and writes it back on a change, so a new switch takes one line in the list
        // below.
        bool ReceiptSettings::*flag;
    };
    const QList<Show> shows = {
        {"show_logo", Tr3("SettingsPanels", "Logo (optionnel)"), Tr3("SettingsPanels", "En-tête du ticket"), &ReceiptSettings::showLogo},
        {"show_qr", Tr3("SettingsPanels", "QR code ticket"),
         Tr3("SettingsPanels", "Permet de retrouver la vente au scan"), &ReceiptSettings::showQr},
        {"show_legal_name", Tr3("SettingsPanels", "Raison sociale"),
         Tr3("SettingsPanels", "Nom légal sous le nom commercial"), &ReceiptSettings::showLegalName},
        {"show_tax_number", Tr3("SettingsPanels", "N° SIRET / N° TVA"),
         Tr3("SettingsPanels", "Numéro fiscal"), &ReceiptSettings::showTaxNumber},
        {"show_phone", Tr3("SettingsPanels", "Téléphone"), Tr3("SettingsPanels", "Contact téléphonique"), &ReceiptSettings::showPhone},
        {"show_email", Tr3("SettingsPanels", "Email"), Tr3("SettingsPanels", "Email"), &ReceiptSettings::showEmail},
        {"show_website", Tr3("SettingsPanels", "Site web"), Tr3("SettingsPanels", "Site web"), &ReceiptSettings::showWebsite},
    };
    s.fields = {FieldSpec::text("footer_message", Tr3("SettingsPanels", "Message pied de page")),
                FieldSpec::text("signature_text", Tr3("SettingsPanels", "Ligne signature")),
                FieldSpec::text("qr_caption", Tr3("SettingsPanels", "Légende QR code"))};
    // Kept as typed; the preview and the save trim them.
    for (FieldSpec& f : s.fields) {
        f.trim = false;
        // Filled from the page's texts and not from receipt_, so wording that has not been saved
        // yet survives a rebuild.
        s.values.insert(f.key, texts_.value(f.key));
    }
    // The switches are appended after the loop above, which therefore touches the three text
    // fields only.
    for (const Show& sh : shows) {
        FieldSpec f = FieldSpec::toggle(QLatin1String(sh.key), sh.title);
        f.hint = sh.subtitle;
        s.fields << f;
        s.values.insert(QLatin1String(sh.key), receipt_.*(sh.flag));
    }
    s.headings = {{QStringLiteral("show_logo"), Tr3("SettingsPanels", "Éléments affichés")}};
    // Two a line on a wide page.
    if (wide)
        s.together = {{QStringLiteral("footer_message"), QStringLiteral("signature_text")},
                      {QStringLiteral("show_logo"), QStringLiteral("show_qr")},
                      {QStringLiteral("show_legal_name"), QStringLiteral("show_tax_number")},
                      {QStringLiteral("show_phone"), QStringLiteral("show_email")}};
    // Texts and switches stay with the page and reload the preview.
    s.changed = [this, shows](SettingsPanel& p, const QString&) {
        // Whichever field changed, the texts and switches are taken over together; writing back an
        // unchanged value does no harm. The list is captured by value because the local one is
        // gone by the time this runs.
        const QJsonObject v = p.values().body();
        takeValues(v);
        for (const Show& sh : shows) receipt_.*(sh.flag) = v.value(QLatin1String(sh.key)).toBool();
        bumpReceiptPreview();
    };
    // The format and the roll width, above the texts.
    s.extras = {{QString(), [this, a4](SettingsPanel&) {
                     // Laid out for the format at the time of building: a note for A4, the width
                     // slider for thermal. Changing the format therefore needs a new panel.
                     auto* box = new QWidget;
                     auto* f = new QVBoxLayout(box);
                     f->setContentsMargins(0, 0, 0, 0);
                     f->setSpacing(CorvantaSpace::smPlus);
                     f->addWidget(panelsText(Tr3("SettingsPanels", "Format d'impression").text(), CorvantaFontSize::label, QFont::Bold, R::textPrimary));
                     auto* seg = new QHBoxLayout;
                     seg->setSpacing(0);
                     const auto segment = [this, seg](const QString& name, const QString& text, bool on, ReceiptOutputFormat format) {
                         auto* b = new QPushButton(text);
                         b->setObjectName(name);
                         b->setCheckable(true);
                         b->setChecked(on);
                         b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { padding: @space.sm @space.md; border: 1px solid %1; font-weight: 600; }"
                                                                               " QPushButton:checked { background: %2; color: @white; }")
                                                                    .arg(QColor(R::borderSubtle).name(), QColor(kPanelsAccent).name())));
                         connect(b, &QPushButton::clicked, this, [this, format] {
                             // The rebuild replaces the panel that contains the clicked button.
                             // Waiting for the next turn of the event loop lets the button finish
                             // its click signal before it can be destroyed.
                             QTimer::singleShot(0, this, [this, format] {
                                 // Must come before either rebuild below, while the panel the user
                                 // has been filling in still exists.
                                 capturePanel();
                                 // The segments are checkable but not exclusive, so a click on the
                                 // selected one unchecks it. That is why the panel is rebuilt even
                                 // when the format stays the same: it restores the check mark.
                                 if (receipt_.format != format) patchReceipt([format](ReceiptSettings& r) { r.format = format; });
                                 else rebuildPanel();
                             });
                         });
                         seg->addWidget(b, 1);
                     };
                     segment(QStringLiteral("settingsReceiptThermal"), Tr3("SettingsPanels", "Thermique (58/80 mm)").text(), !a4,
                             ReceiptOutputFormat::thermal);
                     segment(QStringLiteral("settingsReceiptA4"), Tr3("SettingsPanels", "A4 (bureau)").text(), a4, ReceiptOutputFormat::a4);
                     f->addLayout(seg);
                     if (a4) {
                         f->addWidget(panelsText(Tr3("SettingsPanels", "Les tickets s'impriment en A4 via l'imprimante bureau configurée. Le thermique Bluetooth ne sert qu'aux ventes en mode thermique.").text(),
                                                 CorvantaFontSize::overline, QFont::Normal, R::textMuted));
                     } else {
                         auto* row = new QHBoxLayout;
                         auto* value = panelsText(QString::number(receipt_.widthMm) + QStringLiteral(" mm"), CorvantaFontSize::label, QFont::Bold, R::textPrimary);
                         value->setObjectName(QStringLiteral("settingsReceiptWidthText"));
                         value->setFixedWidth(60);
                         auto* slider = new QSlider(Qt::Horizontal);
                         slider->setObjectName(QStringLiteral("settingsReceiptWidth"));
                         slider->setRange(58, 80);
                         // Set before the signals are connected, so filling in the stored width
                         // does not count as a change and does not ask for a new preview.
                         slider->setValue(receipt_.widthMm);
                         // The label follows the slider by its own connection, which is what makes
                         // a rebuild unnecessary when the width changes.
                         connect(slider, &QSlider::valueChanged, value, [value](int v) { value->setText(QString::number(v) + QStringLiteral(" mm")); });
                         connect(slider, &QSlider::valueChanged, this, [this](int v) {
                             // Written straight to receipt_ without patchReceipt(): a rebuild here
                             // would replace the slider while the user is still dragging it.
                             receipt_.widthMm = v;
                             bumpReceiptPreview();
                         });
                         row->addWidget(value);
                         row->addWidget(slider, 1);
                         f->addLayout(row);
                     }
                     return box;
                 }}};
    // Built with the panel: it waits 350 ms of quiet before it loads, so a
    // burst of changes that rebuild the panel still asks once.
    s.aside = [this, a4](SettingsPanel&) -> QWidget* {
        // The preview asks for its page later, after its quiet period, and the settings screen may
        // be gone by then. In that case it is answered with no content.
        QPointer<SettingsScreen> self(this);
        // Each build of the panel makes a new preview, and preview_ moves on to it so that
        // bumpReceiptPreview() reaches the one being shown.
        preview_ = new ReceiptHtmlPreview(
            [self](QObject* rx, std::function<void(std::optional<QString>)> done) {
                if (!self) return done(std::nullopt);
                // The settings are read when the request is made, not when the preview was built,
                // so a burst of changes ends in one request with the latest state.
                EnterpriseSettingsApi::fetchReceiptPreviewHtml(self->receiptSettingsForPreview(), rx, std::move(done));
            },
            receiptPreviewVersion_, a4 ? 820 : 420, a4);
        return preview_;
    };
    // Beside the form from 880 px of panel.
    s.asideFrom = 880;
    // Without this permission neither printer button is added. With it, the chosen format decides
    // which one appears, and a format change swaps them through the rebuild.
    if (ApiService::instance().hasPermission(QStringLiteral("hardware.printer"))) {
        if (a4)
            s.actions << SettingsAction{QStringLiteral("A4Printer"), Tr3("SettingsPanels", "Configurer imprimante A4 (bureau)"), LucideIcons::printer,
                                        [this](SettingsPanel&) { A4PrinterSettingsSheet::open(this); }, {}};
        else
            s.actions << SettingsAction{QStringLiteral("ThermalPrinter"), Tr3("SettingsPanels", "Configurer imprimante thermique (Bluetooth / WiFi)"),
                                        LucideIcons::printer, [this](SettingsPanel&) { ThermalPrinterSettingsSheet::open(this); }, {}};
    }
    // These six settings match what panelsOwnSave() gives the tax and hardware panels, so a change
    // to the shared behaviour has to be made here as well.
    s.saveWhenClean = true;
    s.answerMessageWins = true;
    s.saveLabel = Tr3("SettingsPanels", "Enregistrer le ticket caisse");
    s.saveIcon = LucideIcons::save;
    s.savedText = Tr3("SettingsPanels", "Paramètres ticket enregistrés");
    s.failureText = Tr3("SettingsPanels", "Échec");
    s.save = [this](const FormValues& values, QObject*, FormSpec::Done done) {
        // The texts must reach the page first, because receiptSettingsForPreview() reads them from
        // there and not from the form values.
        takeValues(values.body());
        // A snapshot taken before the request: the answer stores exactly what was sent.
        const ReceiptSettings sent = receiptSettingsForPreview();
        savingReceipt_ = true;
        EnterpriseSettingsApi::saveEnterpriseReceiptSettings(sent, this, [this, sent, done](ApiActionResult r) {
            savingReceipt_ = false;
            if (r.success) {
                // receipt_ now holds the trimmed texts, while the fields keep what was typed,
                // since they are filled from the page's own texts.
                receipt_ = sent;
                if (data_) data_->settings.insert(QStringLiteral("receipt_settings"), sent.toJson());
            }
            // Reports the result to the panel after the page and the loaded record have taken over
            // the saved settings.
            done(r);
        });
    };
    SettingsPanel* panel = ownSavePanel(std::move(s));
    return panel;
}
