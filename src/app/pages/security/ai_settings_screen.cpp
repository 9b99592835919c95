/*
 * Lets the user set up an external AI endpoint: a form that is loaded from the backend, saved,
 * tested, and cleared of its key. The constructor builds the panel and then asks for the first
 * load, which fills the fields. Save, test and key removal all read the fields through form() and
 * send the JSON of aiSettingsConfig. The stored key is known here only by its masked form; the key
 * field is emptied at each successful load, and an empty field leaves the key out of what is sent.
 * Test and key removal do not start while either of them or a save is running.
 */
#include "app/pages/security/ai_settings_screen.h"

#include "app/kit/settings_panel.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/security_api.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace {
using R = CorvantaRole;


// What the endpoint must answer, with a button that copies a sample.
QWidget* aiContractCard(QWidget* page) {
    auto* card = new CorvantaBox(CorvantaDecoration::filled(R::color(R::statusInfoBg), CorvantaShape::control)
                                     .withBorder(corvantaAlpha(R::statusInfoFg, 0.25), 1));
    card->setObjectName(QStringLiteral("aiSettingsContract"));
    auto* copy = new CorvantaButton(QCoreApplication::translate("AiSettingsScreen", "Copier un exemple JSON"), CorvantaButton::Look::ghost, R::color(R::statusInfoFg), card);
    copy->setObjectName(QStringLiteral("aiSettingsCopySample"));
    // The page is the connection's context, so the handler cannot run once the page is destroyed.
    QObject::connect(copy, &QPushButton::clicked, page, [page] {
        QApplication::clipboard()->setText(aiSettingsSampleJson());
        Snack::info(page, QCoreApplication::translate("AiSettingsScreen", "Exemple copié"));
    });
    auto* title = new CorvantaText(QCoreApplication::translate("AiSettingsScreen", "Contrat de réponse (webhook)"), CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary), card);
    auto* text = new CorvantaText(QCoreApplication::translate("AiSettingsScreen", "POST JSON avec products[]. Votre API doit renvoyer forecasts[] et suggestions[]. En cas d’échec, Corvanta garde l’heuristique locale."),
                                  CorvantaType::font(TypeStyle::caption), R::color(R::textMuted), card);
    attachLayout(card, columnLayout({title, text, layoutItem(copy, 0, Qt::AlignLeft)}, CorvantaSpace::s,
                                    {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}));
    return card;
}

} // namespace

// The key has three cases: the clear marker when it is to be removed, the trimmed text when one
// was typed, and no api_key entry at all otherwise. Leaving it out, rather than sending an empty
// text, keeps "not changed" apart from "remove".
QList<QPair<QString, QJsonValue>> aiSettingsPayload(const AiSettingsForm& f, bool clearKey) {
    // The endpoint and the model are typed by hand and so are trimmed; the mode and the
    // authentication come from fixed choices.
    QList<QPair<QString, QJsonValue>> out{{"enabled", f.enabled},          {"cron_enabled", f.cronEnabled}, {"endpoint", f.endpoint.trimmed()},
                                          {"mode", f.mode},                {"auth_header", f.authHeader},   {"model", f.model.trimmed()}};
    // Removal wins over a key typed in the field. A field holding only blanks counts as empty.
    if (clearKey) out.append({"api_key", QStringLiteral("__CLEAR__")});
    else if (!f.typedKey.trimmed().isEmpty()) out.append({"api_key", f.typedKey.trimmed()});
    return out;
}

QJsonObject aiSettingsConfig(const AiSettingsForm& f, bool clearKey) {
    QJsonObject o;
    // Each name occurs once in the payload, so no insert overwrites another.
    for (const auto& [k, v] : aiSettingsPayload(f, clearKey)) o.insert(k, v);
    return o;
}

// One forecast and one suggestion for the same product, under the two array names the contract
// card announces. Users copy this text, so it must remain valid JSON and in step with the card.
QString aiSettingsSampleJson() {
    return QStringLiteral("{\"forecasts\":[{\"product_id\":1,\"forecast_date\":\"2026-07-22\",\"predicted_quantity\":3,"
                          "\"predicted_revenue\":30,\"confidence_score\":70}],\"suggestions\":[{\"product_id\":1,"
                          "\"suggested_quantity\":10,\"reason\":\"stock bas\",\"priority\":80}]}");
}

void AiSettingsScreen::open(QWidget* from, std::function<void()> closed) {
    // The page's own result is dropped; the caller learns only that the page was closed. The
    // callback may be empty and is tested first.
    DetailPageBase::push(from, new AiSettingsScreen, [closed = std::move(closed)](std::optional<bool>) {
        if (closed) closed();
    });
}

// Runs while the base class is being constructed, before the fields of AiSettingsScreen exist. The
// pointer may only be captured here for later use, not read through.
RecordPage::Setup AiSettingsScreen::setup(AiSettingsScreen* self) {
    Setup s;
    s.name = QStringLiteral("aiSettings");
    s.fallbackTitle = Tr3("AiSettingsScreen", "API IA");
    s.loadError = Tr3("ApiTexts", "Erreur");
    s.maxWidth = 640;
    s.heroTitle = Tr3("AiSettingsScreen", "API IA");
    s.heroSubtitle = Tr3("AiSettingsScreen", "Vous fournissez l’URL et la clé de votre API IA — Corvanta n’impose aucun fournisseur");
    s.heroColors = {CorvantaPalette::sky600, CorvantaPalette::indigo600};
    // A failed load offers a retry and no form: defaults saved over the real settings would switch the service off.
    s.load = [self](QObject*, std::function<void(std::optional<QString>)> done) { self->load(std::move(done)); };
    s.loadAtOnce = false; // the panel is built first
    return s;
}

// The order matters: the panel is built and connected, becomes the page's content, and only then
// is reload() called, because load() writes into the panel.
AiSettingsScreen::AiSettingsScreen() : RecordPage(setup(this)) {
    SettingsSpec s;
    s.name = QStringLiteral("aiSettingsForm");
    // Fields are looked up by this prefix, an underscore and their key, as in
    // "aiSettings_endpoint". A change here must be repeated in each findChild call.
    s.fieldPrefix = QStringLiteral("aiSettings");
    s.messageName = QStringLiteral("aiSettingsMessage");
    s.embedded = true;
    s.accent = CorvantaPalette::sky600;
    FieldSpec enabled = FieldSpec::toggle(QStringLiteral("enabled"), Tr3("AiSettingsScreen", "Activer l’API externe"));
    enabled.hint = Tr3("AiSettingsScreen", "Sinon, seules les prévisions locales (heuristique) sont utilisées");
    FieldSpec cron = FieldSpec::toggle(QStringLiteral("cron_enabled"), Tr3("AiSettingsScreen", "Recalcul automatique (cron)"));
    cron.hint = Tr3("AiSettingsScreen", "Appelé par le cron serveur chaque nuit si activé");
    FieldSpec key = FieldSpec::password(QStringLiteral("api_key"), Tr3("AiSettingsScreen", "Clé API"));
    // These keys are the names that form() reads and load() fills, so renaming one means changing
    // all three places.
    s.fields = {enabled,
                cron,
                FieldSpec::select(QStringLiteral("mode"), Tr3("AiSettingsScreen", "Mode d’appel"),
                                  {{QStringLiteral("webhook"), Tr3("AiSettingsScreen", "Webhook JSON")},
                                   {QStringLiteral("openai_compatible"), Tr3("AiSettingsScreen", "OpenAI-compatible")}}),
                FieldSpec::text(QStringLiteral("endpoint"), Tr3("AiSettingsScreen", "URL de votre API"), Tr3::untranslated(QStringLiteral("https://…"))),
                key,
                FieldSpec::select(QStringLiteral("auth_header"), Tr3("AiSettingsScreen", "Authentification"),
                                  {{QStringLiteral("Bearer"), Tr3::untranslated(QStringLiteral("Bearer"))},
                                   {QStringLiteral("X-Api-Key"), Tr3::untranslated(QStringLiteral("X-Api-Key"))},
                                   {QStringLiteral("none"), Tr3("AiSettingsScreen", "Aucune")}}),
                FieldSpec::text(QStringLiteral("model"), Tr3("AiSettingsScreen", "Modèle"), Tr3::untranslated(QStringLiteral("gpt-4o-mini")))};
    s.extras = {{QStringLiteral("api_key"),
                 [this](SettingsPanel&) {
                     // The button is made only when the panel runs this callback, so other methods
                     // test clearKey_ before using it.
                     clearKey_ = new CorvantaButton(QCoreApplication::translate("AiSettingsScreen", "Effacer la clé"), CorvantaButton::Look::ghost, R::color(R::destructive));
                     clearKey_->setObjectName(QStringLiteral("aiSettingsClearKey"));
                     clearKey_->setToolTip(clearKey_->text());
                     // Hidden until refreshKey() finds that a key is stored.
                     clearKey_->hide();
                     connect(clearKey_, &QPushButton::clicked, this, [this] { clearKey(); });
                     // The stretch comes first and pushes the button to the right edge.
                     return layoutHost(rowLayout({layoutStretch(), clearKey_}));
                 }},
                {QStringLiteral("*"), [this](SettingsPanel&) { return aiContractCard(this); }}};
    // The name "Test" is also what setBusy() passes to the panel; the two must match.
    s.actions = {{QStringLiteral("Test"), Tr3("AiSettingsScreen", "Tester"), 0, [this](SettingsPanel&) { test(); }, {}}};
    s.saveLabel = Tr3("AiSettingsScreen", "Enregistrer");
    s.savedText = Tr3("AiSettingsScreen", "Configuration enregistrée");
    s.failureText = Tr3("ApiTexts", "Erreur");
    s.saveWhenClean = true; // Save sends the settings again, as they are
    s.showRevert = false;
    // Runs on a change in the panel, so choosing another mode shows or hides the model field at
    // once.
    s.changed = [this](SettingsPanel&, const QString&) { refreshKey(); };
    // The values passed in are not used: form() reads the same panel, so a save sends the same
    // structure as a test.
    s.save = [this](const FormValues&, QObject* rx, FormSpec::Done done) {
        SecurityApi::aiSettingsAction(QStringLiteral("save"), aiSettingsConfig(form()), rx, std::move(done));
    };
    panel_ = new SettingsPanel(std::move(s));
    // The stored key is read again: its masked form, and the typed key leaves the field.
    connect(panel_, &SettingsPanel::saved, this, [this] { reload(); });
    if (auto* e = panel_->findChild<QLineEdit*>(QStringLiteral("aiSettings_endpoint")))
        e->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText);
    setContent(panel_);
    reload();
}

// A snapshot of the fields as they stand, unsaved edits included. typedKey holds only what the
// user entered, because the masked key is shown as a placeholder and not as text.
AiSettingsForm AiSettingsScreen::form() const {
    const FormValues v = panel_->values();
    AiSettingsForm f;
    f.enabled = v.flag(QStringLiteral("enabled"));
    f.cronEnabled = v.flag(QStringLiteral("cron_enabled"));
    f.endpoint = v.text(QStringLiteral("endpoint"));
    f.mode = v.text(QStringLiteral("mode"));
    f.authHeader = v.text(QStringLiteral("auth_header"));
    f.model = v.text(QStringLiteral("model"));
    f.typedKey = v.text(QStringLiteral("api_key"));
    return f;
}

// Brings the parts that depend on the mode or on the stored key up to date. It runs after a change
// in the panel and after each successful load.
void AiSettingsScreen::refreshKey() {
    // The model is asked for by the OpenAI-compatible mode only.
    if (auto* model = panel_->findChild<QWidget*>(QStringLiteral("aiSettings_model")))
        model->parentWidget()->setVisible(panel_->values().text(QStringLiteral("mode")) == u"openai_compatible");
    // The masked key goes into the placeholder, not the text; as text it would be sent back as a
    // new key at the next save.
    if (auto* key = panel_->findChild<QLineEdit*>(QStringLiteral("aiSettings_api_key")))
        key->setPlaceholderText(hasKey_ ? maskedKey_ : QCoreApplication::translate("AiSettingsScreen", "Laisser vide pour conserver la clé actuelle"));
    // With no stored key there is nothing to remove, so the button is hidden.
    if (clearKey_) clearKey_->setVisible(hasKey_);
}

// Marks a test or a key removal as running. Both go through here, so each blocks the other until
// its answer arrives.
void AiSettingsScreen::setBusy(bool busy) {
    busy_ = busy;
    panel_->setActionBusy(QStringLiteral("Test"), busy);
    if (clearKey_) clearKey_->setEnabled(!busy);
}

// Reports through done: an error text when the settings could not be read, nothing when the form
// is filled.
void AiSettingsScreen::load(std::function<void(std::optional<QString> error)> done) {
    SecurityApi::fetchAiSettingsWithError(this, [this, done](AiSettingsResult r) {
        // Leaves before any field or key state is touched, so a failed load cannot replace values
        // with defaults.
        if (r.error) return done(*r.error);
        const QJsonObject& c = r.config;
        // The automatic run is off only for an explicit false or a numeric 0; a missing or null
        // value reads as on.
        const QJsonValue cron = c.value(u"cron_enabled");
        // The fallback applies when the value gives no text at all; for the mode and the
        // authentication it is the first choice of the select.
        const auto textOr = [&c](const char* key, const QString& otherwise) {
            return ApiRead::text(c.value(QLatin1String(key))).value_or(otherwise);
        };
        // Both key fields must be set before refreshKey() runs, since it reads them.
        hasKey_ = ApiRead::flag(c.value(u"has_api_key"));
        maskedKey_ = textOr("api_key_masked", QString());
        // The key field is set to empty along with the rest, so a key just saved leaves the screen
        // and is not sent again.
        panel_->setValues({{"enabled", ApiRead::flag(c.value(u"enabled"))},
                           {"cron_enabled", !((cron.isBool() && !cron.toBool()) || (cron.isDouble() && cron.toDouble() == 0.0))},
                           {"mode", textOr("mode", QStringLiteral("webhook"))},
                           {"endpoint", textOr("endpoint", QString())},
                           {"api_key", QString()},
                           {"auth_header", textOr("auth_header", QStringLiteral("Bearer"))},
                           {"model", textOr("model", QString())}});
        // Called explicitly because the key state is not a form field: it can change while the
        // mode stays the same.
        refreshKey();
        // Comes last, when the form already shows the loaded settings.
        done(std::nullopt);
    });
}

// Tries the settings as they stand in the form, so an address or a key can be tested before it is
// saved.
void AiSettingsScreen::test() {
    if (busy_ || panel_->isSaving()) return;
    setBusy(true);
    // Removes the message of an earlier attempt, which would otherwise stay while this one runs.
    panel_->showMessage({}, true);
    SecurityApi::aiSettingsAction(QStringLiteral("test"), aiSettingsConfig(form()), this, [this](ApiActionResult r) {
        // Released first, on success and failure alike, so that the buttons come back in both
        // cases.
        setBusy(false);
        if (r.success) {
            // The answer's data is optional and is checked before the code is read; a code of 200
            // gives "API joignable (HTTP 200)".
            const QJsonValue code = r.data ? r.data->value(u"http_code") : QJsonValue();
            panel_->showMessage(QCoreApplication::translate("AiSettingsScreen", "API joignable") + QStringLiteral(" (HTTP ") + ApiRead::text(code).value_or(QString()) + QStringLiteral(")"), true);
        } else {
            // The backend's own text is preferred; a missing or empty one is replaced by a general
            // message.
            panel_->showMessage(r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("AiSettingsScreen", "Test API échoué") : *r.error, false);
        }
    });
}

// Removing the key is a full save with the clear marker in place of the key, so other edits not
// yet saved are sent with it.
void AiSettingsScreen::clearKey() {
    if (busy_ || panel_->isSaving()) return;
    setBusy(true);
    panel_->showMessage({}, true);
    SecurityApi::aiSettingsAction(QStringLiteral("save"), aiSettingsConfig(form(), true), this, [this](ApiActionResult r) {
        setBusy(false);
        // Reading the settings again updates the key state, from which refreshKey() sets the
        // placeholder and the button. On failure the form keeps what was typed.
        if (r.success) return reload();
        panel_->showMessage(r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error, false);
    });
}
