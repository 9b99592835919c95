/*
 * Sets up the list page and the add form for the allowed IP addresses by filling plain structs
 * with lambdas, which the shared list and form classes use. One fetch turns each JSON record into
 * a row and puts the two totals into the figures. The card and the row actions later read address
 * and state back out of that stored record. A successful toggle or delete reloads the list instead
 * of editing the row, so what is shown comes from a new fetch.
 */
#include "app/pages/security/ip_whitelist_screen.h"

#include "app/pages/security/security_page_support.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "services/api/api_read.h"
#include "services/api/security_api.h"

#include <QCoreApplication>
#include <QPointer>

IpWhitelistRow IpWhitelistRow::from(const QJsonObject& record) {
    // A missing, unreadable or negative id becomes 0, so -3 gives 0. The whole record is kept
    // because the card and the actions read is_active and ip_address from it.
    return {qMax<qint64>(0, ApiRead::wholeNumber(record.value(u"id")).value_or(0)), record};
}

FormSpec ipWhitelistFormSpec() {
    FormSpec f;
    f.name = QStringLiteral("ipWhitelistForm");
    f.title = Tr3("IpWhitelistScreen", "Nouvelle IP");
    f.subtitle = Tr3("IpWhitelistScreen", "Autoriser une adresse réseau");
    f.icon = LucideIcons::shield;
    f.accent = CorvantaPalette::slate700;
    f.submitLabel = Tr3("IpWhitelistScreen", "Ajouter");
    f.failureText = Tr3("IpWhitelistScreen", "Erreur");
    f.fields = {FieldSpec::text(QStringLiteral("ip_address"), Tr3("IpWhitelistScreen", "Adresse IP *"), Tr3("IpWhitelistScreen", "192.168.1.10")).max(64),
                FieldSpec::text(QStringLiteral("description"), Tr3("IpWhitelistScreen", "Description")).max(200)};
    // The keys read here must equal the field names declared above. The form's callback is handed
    // straight to the API call, which reports the outcome.
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        SecurityApi::createIpWhitelist(v.text(QStringLiteral("ip_address")), v.text(QStringLiteral("description")), rx, std::move(done));
    };
    return f;
}

// Returns a new page without a parent; the caller has to place it in a window or delete it.
ListScreen<IpWhitelistRow>* createIpWhitelistScreen() {
    ListScreen<IpWhitelistRow>::Setup s;
    s.name = QStringLiteral("ipWhitelist");
    s.title = Tr3("IpWhitelistScreen", "Liste blanche IP");
    s.subtitle = Tr3("IpWhitelistScreen", "Restreindre l'accès par adresse");
    // The fetch below ignores its query and delivers every row in a single page.
    s.wholeList = true;
    s.clearOnError = true;
    s.emptyIcon = LucideIcons::shield;
    s.emptyTitle = Tr3("IpWhitelistScreen", "Aucune IP autorisée");
    s.loadError = Tr3("IpWhitelistScreen", "Erreur");
    // Shared by the create button and the empty list's button, so both open the same form and
    // reload after a save.
    const auto add = [](ListScreenBase* list) { FormSheet::open(list, ipWhitelistFormSpec(), list->reloadWhenSaved()); };
    s.create = ListScreenBase::Create{Tr3("IpWhitelistScreen", "Ajouter une IP"), LucideIcons::plus, add};
    s.emptyAction = ListScreenBase::Create{Tr3("IpWhitelistScreen", "Ajouter"), LucideIcons::plus, add};
    s.fetch = [](const ListQuery&, QObject* rx, PageDone<IpWhitelistRow> done) {
        SecurityApi::fetchIpWhitelistWithError(rx, [done](SecurityItemsResult r) {
            // A present error means failure even when its text is empty: "" shows the general
            // "Erreur", and only an absent error goes on to the rows.
            if (r.error) return done(PageResult<IpWhitelistRow>::failure(r.error->isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error));
            PageResult<IpWhitelistRow> out;
            for (const QJsonObject& o : r.items) out.rows << IpWhitelistRow::from(o);
            // Both figures come from the result's own totals and are not counted from the rows.
            out.kpis = QList<ListKpi>{{Tr3("IpWhitelistScreen", "Total"), QString::number(r.total), LucideIcons::shield, CorvantaPalette::slate700},
                                      {Tr3("IpWhitelistScreen", "Actives"), QString::number(r.active), LucideIcons::circleCheck, CorvantaPalette::emerald500}};
            done(std::move(out));
        });
    };
    s.card = [](const IpWhitelistRow& row) {
        // The same test decides the direction of the toggle in the action below, so label and
        // effect agree.
        const bool active = securityIsActive(row.record.value(u"is_active"));
        RowCard c;
        c.title = ApiRead::text(row.record.value(u"ip_address")).value_or(QString());
        c.subtitle = ApiRead::text(row.record.value(u"description")).value_or(QString());
        c.icon = LucideIcons::shield;
        c.status = active ? Status::success(QStringLiteral("Active")) : Status::neutral(QStringLiteral("Inactive"));
        c.chevron = false;
        // The icon shows the present state and the label names the change: an active row has the
        // right-hand toggle and "Désactiver". The key must match the one tested in the action.
        c.actions = {CardAction{QStringLiteral("toggle"), active ? LucideIcons::toggleRight : LucideIcons::toggleLeft,
                                active ? QCoreApplication::translate("IpWhitelistScreen", "Désactiver") : QCoreApplication::translate("IpWhitelistScreen", "Activer"), Tone::neutral},
                     CardAction::remove()};
        return c;
    };
    s.id = [](const IpWhitelistRow& r) { return r.id; };
    s.action = [](ListScreenBase* list, const IpWhitelistRow& row, const QString& key) {
        // The page can be closed while a request or the question is pending, so each callback
        // tests this pointer first.
        QPointer<ListScreenBase> guard(list);
        // Copied because the row is only a reference, while the delete callback runs after this
        // call has returned.
        const qint64 id = row.id;
        if (key == u"toggle") {
            // Sends the wanted state, not a flip: a row shown as active sends false.
            SecurityApi::toggleIpWhitelist(id, !securityIsActive(row.record.value(u"is_active")), list, [guard](ApiActionResult r) {
                if (!guard) return;
                if (r.success) guard->reload();
                else securitySnack(guard, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error, false);
            });
            return;
        }
        if (key != u"delete") return;
        // Removing an address can lock its users out at once: ask first.
        CorvantaConfirmOptions o;
        o.message = QCoreApplication::translate("IpWhitelistScreen", "Les connexions depuis %1 ne seront plus autorisées.")
                        .arg(ApiRead::text(row.record.value(u"ip_address")).value_or(QString()));
        o.cancelLabel = QCoreApplication::translate("IpWhitelistScreen", "Annuler");
        o.destructive = true;
        o.tone = CorvantaDialogTone::danger;
        showCorvantaConfirmDialog(list, QCoreApplication::translate("IpWhitelistScreen", "Supprimer cette adresse ?"), QCoreApplication::translate("IpWhitelistScreen", "Supprimer"),
                                  [guard, id](std::optional<bool> yes) {
                                      // Stops when the page is gone, when the question closed
                                      // without an answer, or when the answer was no. The empty
                                      // case must be tested before the value is read.
                                      if (!guard || !yes || !*yes) return;
                                      SecurityApi::deleteIpWhitelist(id, guard, [guard](ApiActionResult r) {
                                          if (!guard) return;
                                          if (r.success) {
                                              // The result's own message wins; an absent or empty
                                              // one falls back to "Supprimé".
                                              securitySnack(guard, r.message.value_or(QString()).isEmpty() ? QCoreApplication::translate("IpWhitelistScreen", "Supprimé") : *r.message, true);
                                              guard->reload();
                                          } else {
                                              securitySnack(guard, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error, false);
                                          }
                                      });
                                  },
                                  o);
    };
    return new ListScreen<IpWhitelistRow>(std::move(s));
}
