/*
 * Builds the list page of the enterprise's API keys and the dialogs around it. Fetched JSON
 * records become ApiKeyRow rows; apiKeyCardParts turns a record into texts and an ordered badge
 * list, which the card builder takes apart again by position. Creating a key runs from the form's
 * submit through SecurityApi, carries the raw value under "key" to the create callback and ends in
 * a dialog whose closing reloads the list. Revoking passes a confirmation and reloads on success.
 * The list callbacks hold the page in a QPointer, since it may be gone when they run.
 */
#include "app/pages/security/api_keys_screen.h"

#include "app/pages/security/security_page_support.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "services/api/api_read.h"
#include "services/api/security_api.h"

#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// The scopes and their French labels, translated where they are shown.
const QList<QPair<QString, const char*>>& apiKeyScopeTable() {
    // The order here is the order of the chips in the creation sheet. A scope missing from this
    // table cannot be picked there, but still shows on a card under its raw name.
    static const QList<QPair<QString, const char*>> t{
        {"products.view", QT_TRANSLATE_NOOP("ApiKeysScreen", "Produits (lecture)")},
        {"products.manage", QT_TRANSLATE_NOOP("ApiKeysScreen", "Produits (écriture)")},
        {"customers.view", QT_TRANSLATE_NOOP("ApiKeysScreen", "Clients (lecture)")},
        {"customers.manage", QT_TRANSLATE_NOOP("ApiKeysScreen", "Clients (écriture)")},
        {"sales.view", QT_TRANSLATE_NOOP("ApiKeysScreen", "Ventes (lecture)")},
        {"stock.view", QT_TRANSLATE_NOOP("ApiKeysScreen", "Stock (lecture)")},
        {"stock.manage", QT_TRANSLATE_NOOP("ApiKeysScreen", "Stock (écriture)")},
        {"purchases.view", QT_TRANSLATE_NOOP("ApiKeysScreen", "Achats (lecture)")},
        {"invoices.view", QT_TRANSLATE_NOOP("ApiKeysScreen", "Factures (lecture)")}};
    return t;
}

// The scope chips of the creation sheet: an ordered set, a scope switched on goes last.
FormFieldEditor apiKeyScopeChips(FormSheet* sheet) {
    auto* host = new QWidget;
    auto* flow = new WrapFlowLayout(8, 8, host);
    // Shared by the chips' handlers and the value reader returned below, both of which run after
    // this function has returned. The four scopes listed are the ones switched on in a fresh
    // sheet.
    auto chosen = std::make_shared<QStringList>(QStringList{"products.view", "customers.view", "sales.view", "stock.view"});
    for (const auto& [scope, label] : apiKeyScopeTable()) {
        auto* chip = new QPushButton(QCoreApplication::translate("ApiKeysScreen", label), host);
        chip->setObjectName(QStringLiteral("apiKeyScope_") + scope);
        chip->setCheckable(true);
        // Set before toggled is connected, so building the sheet does not report a field change.
        chip->setChecked(chosen->contains(scope));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{border:1px solid @slate200;border-radius:@radius.field;padding:@space.s @space.md;background:@white;color:@slate700;}"
                                           "QPushButton:checked{background:@indigo50;border-color:@indigo600;color:@indigo600;font-weight:600;}")));
        QObject::connect(chip, &QPushButton::toggled, host, [chosen, scope, sheet](bool on) {
            // Removing first keeps a scope from appearing twice. From products, customers, sales,
            // stock (all .view), switching products.view off and on again gives customers, sales,
            // stock, products.
            chosen->removeAll(scope);
            if (on) chosen->append(scope);
            // The name must match the custom field in apiKeyFormSpec, whose submit reads the
            // scopes under it.
            sheet->fieldChanged(QStringLiteral("permissions"));
        });
        flow->addWidget(chip);
    }
    // The reader looks at the shared list when it is called, so it returns the current choice and
    // not the initial one.
    return {host, [chosen] { return QJsonValue(QJsonArray::fromStringList(*chosen)); }, {}};
}

// A value that cannot be read as text becomes an empty string, so callers that want a fallback
// label test for a missing or null key themselves.
QString apiKeyText(const QJsonObject& o, const char* key) { return ApiRead::text(o.value(QLatin1String(key))).value_or(QString()); }

} // namespace

ApiKeyRow ApiKeyRow::from(const QJsonObject& record) {
    // A missing, unreadable or negative id becomes 0. The whole record is kept because the card is
    // built from it later.
    return {qMax<qint64>(0, ApiRead::wholeNumber(record.value(u"id")).value_or(0)), record};
}

QString apiKeyScopeLabel(const QString& scope) {
    for (const auto& [s, label] : apiKeyScopeTable())
        if (s == scope) return QCoreApplication::translate("ApiKeysScreen", label);
    return scope;
}

QStringList apiKeyScopesOf(const QJsonObject& key) {
    // Presence decides, not content: a "scopes" that is there but null does not fall back to
    // "permissions" and gives an empty list.
    const QJsonValue v = key.contains(u"scopes") ? key.value(u"scopes") : key.value(u"permissions");
    QStringList out;
    if (!v.isArray()) return out;
    // An entry without text stays in the list as an empty string, so the count behind the "+N"
    // badge matches the array received.
    for (const QJsonValue& s : v.toArray()) out << ApiRead::text(s).value_or(QString());
    return out;
}

ApiKeyCardParts apiKeyCardParts(const QJsonObject& key) {
    // The badge order is a contract with the card builder in createApiKeysScreen: state first,
    // then the expiry if there is one, then scopes. A new badge must go behind these or the card
    // will misread it.
    ApiKeyCardParts p;
    p.active = securityIsActive(key.value(u"is_active"));
    p.title = key.contains(u"name") && !key.value(u"name").isNull() ? apiKeyText(key, "name") : QCoreApplication::translate("ApiKeysScreen", "Clé");
    const QString prefix = key.contains(u"key_prefix") && !key.value(u"key_prefix").isNull() ? apiKeyText(key, "key_prefix")
                                                                                             : QStringLiteral("cv_live_");
    p.subtitle = QCoreApplication::translate("ApiKeysScreen", "%1•••• · Dernier usage %2").arg(prefix, securityFormatDate(key.value(u"last_used_at")));
    p.badges << (p.active ? QStringLiteral("Active") : QCoreApplication::translate("ApiKeysScreen", "Révoquée"));
    // A key without an expiry gets no badge at all, which moves the first scope up to index 1. The
    // card tells the two cases apart by the "Exp. " prefix, so that prefix must stay the same in
    // both places.
    if (!key.value(u"expires_at").isNull() && !key.value(u"expires_at").isUndefined())
        p.badges << QStringLiteral("Exp. ") + securityFormatDate(key.value(u"expires_at"));
    const QStringList scopes = apiKeyScopesOf(key);
    // With five scopes this adds three labels, and the next line adds "+2"; with three or fewer
    // there is no "+N".
    for (int i = 0; i < qMin<qsizetype>(3, scopes.size()); ++i) p.badges << apiKeyScopeLabel(scopes[i]);
    if (scopes.size() > 3) p.badges << QStringLiteral("+%1").arg(scopes.size() - 3);
    return p;
}

FormSpec apiKeyFormSpec() {
    FormSpec f;
    f.name = QStringLiteral("apiKeyForm");
    f.title = Tr3("ApiKeysScreen", "Nouvelle clé API");
    f.subtitle = Tr3("ApiKeysScreen", "Auth serveur-à-serveur (X-Api-Key / Bearer)");
    f.icon = LucideIcons::keyRound;
    f.submitLabel = Tr3("ApiKeysScreen", "Créer la clé");
    f.failureText = Tr3("ApiKeysScreen", "Erreur");
    f.fields = {FieldSpec::text(QStringLiteral("name"), Tr3("ApiKeysScreen", "Nom"), Tr3("ApiKeysScreen", "ERP, site web…")).require(Tr3("ApiKeysScreen", "Nom requis")).max(100),
                FieldSpec::customField(QStringLiteral("permissions"), apiKeyScopeChips)};
    // Set by index because customField takes only the name and the editor here. The scopes field
    // has to stay second in the list above, or another field gets this label.
    f.fields[1].label = Tr3("ApiKeysScreen", "Scopes");
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        QStringList scopes;
        for (const QJsonValue& s : v.value(QStringLiteral("permissions")).toArray()) scopes << s.toString();
        // The result is repacked as an ApiActionResult because that is what the form's done
        // callback takes; message and error pass through unchanged.
        SecurityApi::createApiKey(v.text(QStringLiteral("name")), scopes, rx, [done](ApiKeyCreateResult r) {
            ApiActionResult a;
            a.success = r.success;
            a.message = r.message;
            a.error = r.error;
            // The whole key goes to the dialog only; nothing else keeps it.
            if (r.success) a.data = QJsonObject{{"key", r.rawKey.value_or(QString())}};
            done(std::move(a));
        });
    };
    return f;
}

void showNewApiKeyDialog(QWidget* context, const QString& rawKey, std::function<void()> closed) {
    auto* text = new QLabel(QCoreApplication::translate("ApiKeysScreen", "Copiez cette clé — elle ne sera plus affichée :\n\n") + rawKey);
    text->setObjectName(QStringLiteral("apiKeyRaw"));
    // The key can also be selected and copied by hand, with the mouse or the keyboard, without the
    // "Copier" button.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setWordWrap(true);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(CorvantaFontSize::label);
    text->setFont(mono);
    QPointer<QWidget> guard(context);
    const QList<CorvantaDialogAction> actions{
        {QCoreApplication::translate("ApiKeysScreen", "Copier"), [rawKey](CorvantaModalRoute*) { QApplication::clipboard()->setText(rawKey); }},
        {QCoreApplication::translate("ApiKeysScreen", "Tester"),
         [rawKey, guard](CorvantaModalRoute* route) {
             // The dialog can be closed while the ping is under way, so the answer checks this
             // pointer before it shows anything on the route.
             QPointer<CorvantaModalRoute> r(route);
             SecurityApi::pingWithApiKey(rawKey, route, [r](ApiPingResult p) {
                 if (!r) return;
                 // An absent message counts as empty through value_or, so the optional is
                 // dereferenced only when it holds text. The same pattern guards the error below
                 // and the revocation answers.
                 if (p.success) securitySnack(r, p.message.value_or(QString()).isEmpty() ? QStringLiteral("Auth OK") : *p.message, true);
                 else securitySnack(r, p.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiKeysScreen", "Échec") : *p.error, false);
             });
         }},
        {QCoreApplication::translate("ApiKeysScreen", "Fermer"), [](CorvantaModalRoute* route) { route->closeWithoutValue(); }, true}};
    // The callback ignores the dialog's value, so closed runs the same way however the dialog
    // ends. "Copier" and "Tester" do not close it themselves, which lets the user do both before
    // leaving.
    showCorvantaModernDialog<bool>(context, QCoreApplication::translate("ApiKeysScreen", "Clé API créée"), text, actions, LucideIcons::keyRound,
                                   [closed](std::optional<bool>) {
                                       if (closed) closed();
                                   },
                                   480, CorvantaDialogTone::success);
}

ListScreen<ApiKeyRow>* createApiKeysScreen() {
    ListScreen<ApiKeyRow>::Setup s;
    s.name = QStringLiteral("apiKeys");
    s.title = Tr3("ApiKeysScreen", "Clés API");
    s.subtitle = Tr3("ApiKeysScreen", "Auth X-Api-Key / Bearer · scopes");
    s.wholeList = true;
    s.clearOnError = true;
    s.emptyIcon = LucideIcons::keyRound;
    s.emptyTitle = Tr3("ApiKeysScreen", "Aucune clé API");
    s.loadError = Tr3("ApiKeysScreen", "Erreur");
    // One handler serves both the page's create button and the button of the empty list, so the
    // two always follow the same steps.
    const auto create = [](ListScreenBase* list) {
        QPointer<ListScreenBase> guard(list);
        FormSheet::openForRecord(list, apiKeyFormSpec(), [guard](std::optional<QJsonObject> created) {
            // No value means the sheet was left without creating anything, so the list needs no
            // reload.
            if (!guard || !created) return;
            const QString raw = created->value(u"key").toString();
            if (raw.isEmpty()) {
                // Created, but the key did not come back: say so rather than invite a second key.
                securitySnack(guard, QCoreApplication::translate("ApiKeysScreen", "Clé créée, mais sa valeur n'a pas été renvoyée : révoquez-la si besoin."), true);
                guard->reload();
                return;
            }
            // The reload waits until the dialog has gone, so the list is not refreshed behind a
            // key the user is still copying.
            showNewApiKeyDialog(guard, raw, [guard] {
                if (guard) guard->reload();
            });
        });
    };
    s.create = ListScreenBase::Create{Tr3("ApiKeysScreen", "Nouvelle clé"), LucideIcons::plus, create};
    s.emptyAction = ListScreenBase::Create{Tr3("ApiKeysScreen", "Créer"), LucideIcons::plus, create};
    // The query is ignored: the backend call takes no search or page, in line with wholeList
    // above.
    s.fetch = [](const ListQuery&, QObject* rx, PageDone<ApiKeyRow> done) {
        SecurityApi::fetchApiKeysWithError(rx, [done](SecurityItemsResult r) {
            if (r.error) return done(PageResult<ApiKeyRow>::failure(r.error->isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error));
            PageResult<ApiKeyRow> out;
            for (const QJsonObject& o : r.items) out.rows << ApiKeyRow::from(o);
            // Both figures come from the result's own totals, not from counting the rows built
            // above.
            out.kpis = QList<ListKpi>{{Tr3("ApiKeysScreen", "Clés"), QString::number(r.total), LucideIcons::keyRound, CorvantaPalette::indigo600},
                                      {Tr3("ApiKeysScreen", "Actives"), QString::number(r.active), LucideIcons::circleCheck, CorvantaPalette::emerald500}};
            done(std::move(out));
        });
    };
    s.card = [](const ApiKeyRow& row) {
        const ApiKeyCardParts p = apiKeyCardParts(row.record);
        RowCard c;
        c.title = p.title;
        c.subtitle = p.subtitle;
        c.icon = LucideIcons::keyRound;
        c.status = p.active ? Status::success(p.badges.value(0)) : Status::neutral(p.badges.value(0));
        // value(1) gives an empty string when there is no second badge, so a key without expiry or
        // scopes is fine here. For an active key with an expiry and five scopes, index 1 is the
        // expiry and mid(2) leaves three labels and "+2" for the subtitle.
        const bool expires = p.badges.value(1).startsWith(u"Exp. ");
        if (expires) c.badge = Status::warning(p.badges.value(1));
        const QStringList scopes = p.badges.mid(expires ? 2 : 1);
        if (!scopes.isEmpty()) c.subtitle += QStringLiteral(" · ") + scopes.join(QStringLiteral(", "));
        c.chevron = false;
        // A revoked key gets no action, so the card offers revocation only while the key is
        // active.
        if (p.active) c.actions = {CardAction{QStringLiteral("revoke"), LucideIcons::ban, QCoreApplication::translate("ApiKeysScreen", "Révoquer"), Tone::danger}};
        return c;
    };
    s.id = [](const ApiKeyRow& r) { return r.id; };
    s.action = [](ListScreenBase* list, const ApiKeyRow& row, const QString& key) {
        if (key != u"revoke") return;
        QPointer<ListScreenBase> guard(list);
        // Copied now because the confirmation answers later, when the row reference may no longer
        // be valid.
        const qint64 id = row.id;
        CorvantaConfirmOptions o;
        o.message = QCoreApplication::translate("ApiKeysScreen", "Les intégrations utilisant cette clé échoueront immédiatement.");
        o.destructive = true;
        o.tone = CorvantaDialogTone::danger;
        showCorvantaConfirmDialog(list, QCoreApplication::translate("ApiKeysScreen", "Révoquer la clé ?"), QCoreApplication::translate("ApiKeysScreen", "Révoquer"),
                                  [guard, id](std::optional<bool> yes) {
                                      // An empty answer means the dialog was dismissed and counts
                                      // as a refusal, like an explicit no.
                                      if (!guard || !yes || !*yes) return;
                                      SecurityApi::revokeApiKey(id, guard, [guard](ApiActionResult r) {
                                          if (!guard) return;
                                          if (r.success) {
                                              securitySnack(guard, r.message.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiKeysScreen", "Révoquée") : *r.message, true);
                                              // The card's state comes from the fetched record, so
                                              // the key shows as revoked only after this reload.
                                              guard->reload();
                                          } else {
                                              securitySnack(guard, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error, false);
                                          }
                                      });
                                  },
                                  o);
    };
    return new ListScreen<ApiKeyRow>(std::move(s));
}
