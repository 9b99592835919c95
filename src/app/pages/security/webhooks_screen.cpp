/*
 * Builds the webhook list page and what it opens: a creation form, a dialog showing the signing
 * secret, and a sheet listing deliveries. createWebhooksScreen wires these together through
 * callbacks: fetched records become rows, rows become cards, and a card's action key selects the
 * request to send. A creation travels from the form's submit to the secret dialog, and the list
 * reloads once that dialog closes. The sheet loads its own data, numbering its requests so that a
 * late answer cannot replace a newer one. Callbacks that use the list after an answer or a dialog
 * first test a guarded pointer, since the page may have closed meanwhile.
 */
#include "app/pages/security/webhooks_screen.h"

#include "app/kit/latest_request.h"
#include "app/kit/sheet.h"
#include "app/pages/security/security_page_support.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/security_api.h"

#include <QCoreApplication>
#include <QApplication>
#include <QEvent>
#include <QClipboard>
#include <QFontDatabase>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>

namespace {

// Gives both the chips of the form, in this order, and the labels on the cards. The texts are
// translated once, on the first call, and kept from then on, so the translator has to be installed
// before that.
const QList<QPair<QString, QString>>& webhookEventTable() {
    static const QList<QPair<QString, QString>> t{{"sale.created", QCoreApplication::translate("WebhooksScreen", "Vente créée")},        {"sale.updated", QCoreApplication::translate("WebhooksScreen", "Vente mise à jour")},
                                                  {"product.updated", QCoreApplication::translate("WebhooksScreen", "Produit mis à jour")}, {"stock.low", QCoreApplication::translate("WebhooksScreen", "Stock bas")},
                                                  {"customer.created", QCoreApplication::translate("WebhooksScreen", "Client créé")},      {"webhook.test", QCoreApplication::translate("WebhooksScreen", "Test manuel")}};
    return t;
}

// Builds the event field of the form. The chips and the value function share one list of chosen
// keys, so the form reads the current choice whenever it asks. Keys stand in the order they were
// chosen, not in table order: unticking and reticking "sale.created" gives "webhook.test",
// "sale.created".
FormFieldEditor webhookEventChips(FormSheet* sheet) {
    auto* host = new QWidget;
    auto* flow = new WrapFlowLayout(8, 8, host);
    auto chosen = std::make_shared<QStringList>(QStringList{"sale.created", "webhook.test"});
    for (const auto& [event, label] : webhookEventTable()) {
        auto* chip = new QPushButton(label, host);
        chip->setObjectName(QStringLiteral("webhookEvent_") + event);
        chip->setCheckable(true);
        chip->setChecked(chosen->contains(event));
        // The manual test stays chosen: it is what the test button sends.
        chip->setEnabled(event != u"webhook.test");
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{border:1px solid @slate200;border-radius:@radius.field;padding:@space.s @space.md;background:@white;color:@slate700;}"
                                           "QPushButton:checked{background:@violet50;border-color:@violet600;color:@violet600;font-weight:600;}")));
        // Connected after setChecked, so ticking the two defaults does not notify the sheet while
        // the field is still being built.
        QObject::connect(chip, &QPushButton::toggled, host, [chosen, event, sheet](bool on) {
            // Removing first keeps each key in the list at most once, whether the chip goes on or
            // off.
            chosen->removeAll(event);
            if (on) chosen->append(event);
            sheet->fieldChanged(QStringLiteral("events"));
        });
        flow->addWidget(chip);
    }
    // The shared pointer is captured by value, which keeps the list alive as long as the form
    // holds this function.
    return {host, [chosen] { return QJsonValue(QJsonArray::fromStringList(*chosen)); }, {}};
}

// Picks the text for a snack bar. A success uses the message; a failure uses the error, or the
// message when the error is absent or empty. For example, a failure with an empty error and the
// message "Refus" shows "Refus". The fallback appears when the chosen text is absent or empty.
QString webhookActionText(const ApiActionResult& r, const QString& fallback, bool success) {
    const std::optional<QString>& t = success ? r.message : (r.error && !r.error->isEmpty() ? r.error : r.message);
    return t && !t->isEmpty() ? *t : fallback;
}

// Colours the dot of a delivery; a status not named here, or an empty one, gets the grey.
QRgb webhookStatusColor(const QString& status) {
    if (status == u"success") return CorvantaPalette::emerald500;
    if (status == u"pending") return CorvantaPalette::amber500;
    if (status == u"dead" || status == u"failed") return CorvantaPalette::red500;
    return CorvantaPalette::slate500;
}

// The delivery log: loads when it opens and on its refresh button.
class WebhookDeliveriesSheet : public QWidget {
public:
    WebhookDeliveriesSheet(CorvantaModalRoute* route, qint64 webhookId) : webhookId_(webhookId) {
        setObjectName(QStringLiteral("webhookDeliveries"));
        auto* title = new CorvantaText(QCoreApplication::translate("WebhooksScreen", "Livraisons"), corvantaTitleFont(CorvantaFontSize::figure), QColor::fromRgba(CorvantaColors::ink), this);
        auto* refresh = corvantaIconButton(LucideIcons::refreshCw, 18, QColor::fromRgba(CorvantaColors::indigo), 36, Qt::transparent, 10, this);
        refresh->setObjectName(QStringLiteral("webhookDeliveriesRefresh"));
        auto* close = corvantaCloseButton(this);
        close->setObjectName(QStringLiteral("webhookDeliveriesClose"));
        connect(refresh, &QToolButton::clicked, this, [this] { load(); });
        // The route is captured as a plain pointer, so it has to outlive the close button.
        connect(close, &QToolButton::clicked, this, [route] { route->closeWithoutValue(); });
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setMinimumHeight(240);
        auto* inner = new QWidget(scroll);
        // This layout belongs to the scrolled widget and is the only part that load() rewrites;
        // the title and buttons stay in place.
        rows_ = columnLayout({}, 8);
        inner->setLayout(rows_);
        scroll->setWidget(inner);
        attachLayout(this, columnLayout({rowLayout({layoutItem(title, 1), refresh, close}, 8), layoutItem(scroll, 1)}, 12, {20, 20, 20, 20}));
        // Has to come after rows_ is created, because load() clears that layout and adds the ring
        // to it at once.
        load();
    }

private:
    // takeAt hands the item over to the caller, so it is deleted here, while its widget goes
    // through deleteLater and disappears once control is back in the event loop. The closing
    // stretch is an item without a widget, hence the test.
    void clear() {
        while (QLayoutItem* item = rows_->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
    }
    // Shows one line in place of the rows; callers clear the layout first. The object name tells
    // the error line from the empty one.
    void message(const QString& text, QRgb color, const QString& name) {
        auto* t = new CorvantaText(text, corvantaBodyFont(CorvantaFontSize::body), QColor::fromRgba(color));
        t->setObjectName(name);
        t->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        rows_->addWidget(t);
    }
    // Empties the log, shows a progress ring and asks for the deliveries. The answer replaces the
    // ring with an error line, an empty line or one row for each delivery.
    void load() {
        clear();
        rows_->addWidget(new CorvantaProgressRing(28, 3, QColor::fromRgba(CorvantaColors::indigo)), 0, Qt::AlignHCenter);
        // Each load takes its own number. If refresh is pressed twice and the first answer arrives
        // last, its number is no longer current and it is dropped before it touches the rows.
        const int g = latest_.start();
        SecurityApi::fetchWebhookDeliveriesWithError(webhookId_, this, [this, g](WebhookDeliveriesResult r) {
            if (!latest_.isCurrent(g)) return;
            // Removes the progress ring before the result is written.
            clear();
            if (r.error) return message(*r.error, CorvantaPalette::red500, QStringLiteral("webhookDeliveriesError"));
            if (r.items.isEmpty()) return message(QCoreApplication::translate("WebhooksScreen", "Aucune livraison"), CorvantaColors::slate, QStringLiteral("webhookDeliveriesEmpty"));
            // Numbers the object names from 0 in the order received: webhookDelivery0,
            // webhookDelivery1 and so on. The detail line adds "Line" to its row's name.
            int i = 0;
            for (const QJsonObject& d : r.items) {
                auto* row = new QWidget;
                row->setObjectName(QStringLiteral("webhookDelivery%1").arg(i++));
                auto* dot = new CorvantaBox(CorvantaDecoration::filled(QColor::fromRgba(webhookStatusColor(ApiRead::text(d.value(u"status")).value_or(QString()))), 5), row);
                // A side of 10 with the corner radius of 5 given above makes the dot a circle.
                dot->setFixedSize(10, 10);
                auto* event = new CorvantaText(ApiRead::text(d.value(u"event")).value_or(QString()), corvantaBodyFont(CorvantaFontSize::body, QFont::Bold),
                                               QColor::fromRgba(CorvantaColors::ink), row);
                auto* detail = new CorvantaText(webhookDeliveryLine(d), corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaColors::slate), row);
                detail->setObjectName(row->objectName() + QStringLiteral("Line"));
                detail->setMaxLines(2);
                attachLayout(row, rowLayout({layoutItem(dot, 0, Qt::AlignTop), LayoutItem(columnLayout({event, detail}, 2), 1)}, 10));
                rows_->addWidget(row);
            }
            // Takes up the spare height, so that a short log stays at the top instead of spreading
            // over the sheet.
            rows_->addStretch(1);
        });
    }
    // Is 0 when the page's top button opens the sheet, and a row's id when a card does.
    qint64 webhookId_;
    LatestRequest latest_;
    QVBoxLayout* rows_;
};

// Keeps a button's text in step with the window width by watching the resize and show events of
// another widget. It has to be installed as an event filter on that widget to have any effect.
class WebhookLogsLabel : public QObject {
public:
    WebhookLogsLabel(QPushButton* button, QObject* parent) : QObject(parent), button_(button) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
            // The width tested is that of the whole window, not of the watched widget. A page 600
            // px wide in a 900 px window therefore still gets the long text.
            const QWidget* w = static_cast<QWidget*>(watched)->window();
            if (button_) button_->setText(w && w->width() >= 720 ? QCoreApplication::translate("WebhooksScreen", "Livraisons") : QCoreApplication::translate("WebhooksScreen", "Logs"));
        }
        // False lets the event carry on to the watched widget, which still needs it for its own
        // layout.
        return false;
    }

private:
    // Becomes null when the button is destroyed, so an event arriving later is ignored.
    QPointer<QPushButton> button_;
};

} // namespace

// An id that cannot be read, or a negative one, becomes 0.
WebhookRow WebhookRow::from(const QJsonObject& record) {
    return {qMax<qint64>(0, ApiRead::wholeNumber(record.value(u"id")).value_or(0)), record};
}

// A value that is not an array counts as "sale.created" alone, while an empty array gives an empty
// list. An entry without a readable text becomes an empty string but keeps its place, so the count
// on the card matches the record.
QStringList webhookEvents(const QJsonValue& value) {
    if (!value.isArray()) return {QStringLiteral("sale.created")};
    QStringList out;
    for (const QJsonValue& v : value.toArray()) out << ApiRead::text(v).value_or(QString());
    return out;
}

// A key outside the table is shown as it stands, so an event the table does not know still appears
// on the card.
QString webhookEventLabel(const QString& key) {
    for (const auto& [k, label] : webhookEventTable())
        if (k == key) return label;
    return key;
}

bool webhookUrlIsAcceptable(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() && url.userInfo().isEmpty();
}

// Joins the parts that are present. The texts "failed", "500", "3" and "timeout" give "failed ·
// HTTP 500 · essai 3 · timeout". A pending delivery with nothing else gives "pending · essai 0",
// because the attempt count is written even when absent, whereas the HTTP code and the error are
// left out.
QString webhookDeliveryLine(const QJsonObject& d) {
    QStringList parts{ApiRead::text(d.value(u"status")).value_or(QString())};
    const QJsonValue http = d.value(u"last_http_status");
    if (!http.isNull() && !http.isUndefined()) parts << QStringLiteral("HTTP ") + ApiRead::text(http).value_or(QString());
    const QJsonValue attempts = d.value(u"attempts");
    parts << QStringLiteral("essai ") + (attempts.isNull() || attempts.isUndefined() ? QStringLiteral("0") : ApiRead::text(attempts).value_or(QStringLiteral("0")));
    const QString error = ApiRead::text(d.value(u"last_error")).value_or(QString());
    if (!error.isEmpty()) parts << error;
    return parts.join(QStringLiteral(" · "));
}

// Describes the creation form: an address and a set of events, sent together by the submit
// function. The caller opens it and receives the data of the result.
FormSpec webhookFormSpec() {
    FormSpec f;
    f.name = QStringLiteral("webhookForm");
    f.title = Tr3("WebhooksScreen", "Nouveau webhook");
    f.subtitle = Tr3("WebhooksScreen", "URL HTTPS + événements à recevoir");
    f.icon = LucideIcons::webhook;
    f.accent = CorvantaPalette::violet600;
    f.submitLabel = Tr3("WebhooksScreen", "Créer");
    f.failureText = Tr3("WebhooksScreen", "Erreur");
    FieldSpec url = FieldSpec::text(QStringLiteral("url"), Tr3("WebhooksScreen", "URL HTTPS"), Tr3("WebhooksScreen", "https://exemple.com/webhooks/corvanta"))
                        .require(Tr3("WebhooksScreen", "URL HTTPS requise"))
                        .max(500);
    // Only an https address with a host leaves the client: the backend will call it.
    url.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        // A value that is not a string reads as empty here and is refused like any other address
        // without a host.
        if (webhookUrlIsAcceptable(v.toString())) return std::nullopt;
        return Tr3("WebhooksScreen", "Adresse https:// avec un nom d'hôte requise");
    };
    // The builder is passed as a function, so the chips are created for the sheet that calls it.
    // The name "events" is also the one the chips report as changed and the one submit reads.
    FieldSpec events = FieldSpec::customField(QStringLiteral("events"), webhookEventChips);
    events.label = Tr3("WebhooksScreen", "Événements");
    f.fields = {url, events};
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        QStringList events;
        for (const QJsonValue& e : v.value(QStringLiteral("events")).toArray()) events << e.toString();
        SecurityApi::createWebhook(v.text(QStringLiteral("url")), events, rx, [done](WebhookCreateResult r) {
            // The form expects an ApiActionResult, so the creation result is copied into one. A
            // missing secret becomes an empty string under "secret", and createWebhooksScreen
            // tests for exactly that.
            ApiActionResult a;
            a.success = r.success;
            a.message = r.message;
            a.error = r.error;
            // The secret goes to the dialog only; nothing else keeps it.
            if (r.success) a.data = QJsonObject{{"secret", r.secret.value_or(QString())}};
            done(std::move(a));
        });
    };
    return f;
}

// Shows the new secret as selectable text and calls closed once the dialog has gone, whichever way
// it was closed.
void showWebhookSecretDialog(QWidget* context, const QString& secret, std::function<void()> closed) {
    auto* text = new QLabel(QCoreApplication::translate("WebhooksScreen", "Secret de signature (copiez-le) :\n\n") + secret);
    text->setObjectName(QStringLiteral("webhookSecret"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setWordWrap(true);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(CorvantaFontSize::label);
    text->setFont(mono);
    // The copy action puts the secret alone on the clipboard, without the sentence before it, and
    // does not itself close the route; the second action does.
    const QList<CorvantaDialogAction> actions{
        {QCoreApplication::translate("WebhooksScreen", "Copier"), [secret](CorvantaModalRoute*) { QApplication::clipboard()->setText(secret); }},
        {QCoreApplication::translate("WebhooksScreen", "Fermer"), [](CorvantaModalRoute* route) { route->closeWithoutValue(); }, true}};
    showCorvantaModernDialog<bool>(context, QCoreApplication::translate("WebhooksScreen", "Webhook créé"), text, actions, LucideIcons::webhook,
                                   [closed](std::optional<bool>) {
                                       // The callback may be empty, and calling an empty
                                       // std::function throws.
                                       if (closed) closed();
                                   },
                                   480, CorvantaDialogTone::success);
}

// The sheet returns no value, so its result callback does nothing.
void openWebhookDeliveries(QWidget* context, qint64 webhookId) {
    Sheet::open<bool>(context, Sheet::Kind::picker, 640,
                      [webhookId](CorvantaModalRoute* route) { return new WebhookDeliveriesSheet(route, webhookId); },
                      [](std::optional<bool>) {});
}

ListScreen<WebhookRow>* createWebhooksScreen() {
    auto stats = std::make_shared<QJsonObject>();
    ListScreen<WebhookRow>::Setup s;
    s.name = QStringLiteral("webhooks");
    s.title = Tr3("WebhooksScreen", "Webhooks");
    s.subtitle = Tr3("WebhooksScreen", "Notifications HTTP signées (HMAC)");
    s.wholeList = true;
    s.clearOnError = true;
    s.emptyIcon = LucideIcons::webhook;
    s.emptyTitle = Tr3("WebhooksScreen", "Aucun webhook");
    s.loadError = Tr3("WebhooksScreen", "Erreur");
    // Serves both the header's button and the one shown on an empty list. It opens the form, then
    // the secret dialog, then reloads the list.
    const auto create = [](ListScreenBase* list) {
        QPointer<ListScreenBase> guard(list);
        FormSheet::openForRecord(list, webhookFormSpec(), [guard](std::optional<QJsonObject> created) {
            // Without a created record there is nothing to show or reload, so the flow ends here.
            if (!guard || !created) return;
            const QString secret = created->value(u"secret").toString();
            if (secret.isEmpty()) {
                // Created, but the secret did not come back: say so rather than invite a duplicate.
                securitySnack(guard, QCoreApplication::translate("WebhooksScreen", "Webhook créé, mais son secret n'a pas été renvoyé."), true);
                guard->reload();
                return;
            }
            // The reload waits until the dialog is closed. The guard is tested again because the
            // page can go away while the dialog is open.
            showWebhookSecretDialog(guard, secret, [guard] {
                if (guard) guard->reload();
            });
        });
    };
    s.create = ListScreenBase::Create{Tr3("WebhooksScreen", "Nouveau"), LucideIcons::plus, create};
    s.emptyAction = ListScreenBase::Create{Tr3("WebhooksScreen", "Créer"), LucideIcons::plus, create};
    s.fetch = [](const ListQuery&, QObject* rx, PageDone<WebhookRow> done) {
        SecurityApi::fetchWebhooksMetaWithError(rx, [done](WebhooksMetaResult r) {
            // The presence of an error decides, not its text; an empty one is replaced by a
            // generic text.
            if (r.error) return done(PageResult<WebhookRow>::failure(r.error->isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error));
            PageResult<WebhookRow> out;
            // The active count is made from the rows, by the same rule the cards use, while the
            // delivered and pending figures come from the service's statistics.
            qint64 active = 0;
            for (const QJsonObject& o : r.items) {
                out.rows << WebhookRow::from(o);
                active += securityIsActive(o.value(u"is_active")) ? 1 : 0;
            }
            // A missing or unreadable statistic shows as 0. Capturing by reference is enough
            // because the function is used only before this callback returns.
            const auto stat = [&](const char* key) {
                return QString::number(ApiRead::wholeNumber(r.deliveryStats.value(QLatin1String(key))).value_or(0));
            };
            out.kpis = QList<ListKpi>{{Tr3("WebhooksScreen", "Endpoints"), QString::number(r.items.size()), LucideIcons::webhook, CorvantaPalette::violet600},
                                      {Tr3("WebhooksScreen", "Actifs"), QString::number(active), LucideIcons::circleCheck, CorvantaPalette::emerald500},
                                      {Tr3("WebhooksScreen", "Livrés"), stat("success"), LucideIcons::send, CorvantaPalette::indigo600},
                                      {Tr3("WebhooksScreen", "En attente"), stat("pending"), LucideIcons::clock, CorvantaPalette::amber500}};
            done(std::move(out));
        });
    };
    s.card = [](const WebhookRow& row) {
        const QStringList events = webhookEvents(row.record.value(u"events"));
        const bool active = securityIsActive(row.record.value(u"is_active"));
        QString algorithm = ApiRead::text(row.record.value(u"signing_algorithm")).value_or(QString());
        if (algorithm.isEmpty()) algorithm = QStringLiteral("sha256");
        QStringList labels;
        // At most three labels are listed, while the subtitle counts all the events. With five
        // events whose first three are sale.created, stock.low and customer.created, the
        // untranslated text is "5 événement(s) · HMAC sha256 · Vente créée, Stock bas, Client
        // créé".
        for (int i = 0; i < qMin<qsizetype>(3, events.size()); ++i) labels << webhookEventLabel(events[i]);
        RowCard c;
        c.title = ApiRead::text(row.record.value(u"url")).value_or(QString());
        // The last two texts go into one arg call, which fills both places in a single pass, so a
        // percent sign in the algorithm is not taken for a placeholder.
        c.subtitle = QCoreApplication::translate("WebhooksScreen", "%1 événement(s) · HMAC %2 · %3").arg(events.size()).arg(algorithm, labels.join(QStringLiteral(", ")));
        c.icon = LucideIcons::webhook;
        c.status = active ? Status::success(QCoreApplication::translate("WebhooksScreen", "Actif")) : Status::neutral(QCoreApplication::translate("WebhooksScreen", "Inactif"));
        c.chevron = false;
        // These keys are what the action callback below compares, so a key renamed here has to be
        // renamed there too.
        c.actions = {CardAction{QStringLiteral("test"), LucideIcons::send, QCoreApplication::translate("WebhooksScreen", "Tester (HTTP réel)"), Tone::accent},
                     CardAction{QStringLiteral("deliveries"), LucideIcons::listChecks, QCoreApplication::translate("WebhooksScreen", "Livraisons"), Tone::neutral},
                     CardAction{QStringLiteral("toggle"), active ? LucideIcons::toggleRight : LucideIcons::toggleLeft,
                                QCoreApplication::translate("WebhooksScreen", "Activer / Désactiver"), Tone::neutral},
                     CardAction::remove()};
        return c;
    };
    s.id = [](const WebhookRow& r) { return r.id; };
    // Handles the keys of the card's actions; an unknown key does nothing. The requests answer
    // later, so their callbacks keep the guarded list and not the row.
    s.action = [](ListScreenBase* list, const WebhookRow& row, const QString& key) {
        QPointer<ListScreenBase> guard(list);
        const qint64 id = row.id;
        if (key == u"deliveries") return openWebhookDeliveries(list, id);
        if (key == u"test") {
            // A test carries no active state, hence the empty optional where the toggle passes a
            // value.
            SecurityApi::webhookAction(QStringLiteral("test"), id, std::nullopt, list, [guard](ApiActionResult r) {
                if (!guard) return;
                securitySnack(guard, webhookActionText(r, r.success ? QStringLiteral("Test OK") : QCoreApplication::translate("ApiTexts", "Erreur"), r.success), r.success);
                if (r.success) guard->reload();
            });
        } else if (key == u"toggle") {
            // The new state is the opposite of the one in the loaded record: is_active 1 sends
            // false. A change made elsewhere since the last load is not taken into account.
            const bool active = securityIsActive(row.record.value(u"is_active"));
            SecurityApi::webhookAction(QStringLiteral("toggle"), id, !active, list, [guard](ApiActionResult r) {
                if (!guard) return;
                // A success shows no snack bar, since the reloaded card already displays the new
                // state; only a failure is reported.
                if (r.success) guard->reload();
                else securitySnack(guard, webhookActionText(r, QCoreApplication::translate("ApiTexts", "Erreur"), false), false);
            });
        } else if (key == u"delete") {
            CorvantaConfirmOptions o;
            o.message = QCoreApplication::translate("WebhooksScreen", "Ce webhook et son historique de livraisons seront supprimés.");
            o.cancelLabel = QCoreApplication::translate("WebhooksScreen", "Annuler");
            o.destructive = true;
            o.tone = CorvantaDialogTone::danger;
            showCorvantaConfirmDialog(list, QCoreApplication::translate("WebhooksScreen", "Supprimer ?"), QCoreApplication::translate("WebhooksScreen", "Supprimer"),
                                      [guard, id](std::optional<bool> yes) {
                                          // Closing the dialog without an answer gives no value,
                                          // and a refusal gives false; both leave the webhook in
                                          // place. The guard comes first because the list is
                                          // passed to the request below.
                                          if (!guard || !yes || !*yes) return;
                                          SecurityApi::deleteWebhook(id, guard, [guard](ApiActionResult r) {
                                              if (!guard) return;
                                              securitySnack(guard, webhookActionText(r, r.success ? QCoreApplication::translate("WebhooksScreen", "Supprimé") : QCoreApplication::translate("ApiTexts", "Erreur"), r.success), r.success);
                                              if (r.success) guard->reload();
                                          });
                                      },
                                      o);
        }
    };
    // The setup is moved into the screen, so its callbacks have to be complete before this line
    // and s must not be used after it.
    auto* screen = new ListScreen<WebhookRow>(std::move(s));
    auto* logs = new CorvantaButton(QCoreApplication::translate("WebhooksScreen", "Livraisons"), CorvantaButton::Look::ghost, CorvantaPalette::color(CorvantaPalette::violet600), screen->partsParent());
    logs->setObjectName(QStringLiteral("webhooksDeliveries"));
    logs->setLeadingIcon(LucideIcons::listChecks, 18);
    // This button belongs to no row, so it passes 0 instead of a webhook's id.
    QObject::connect(logs, &QPushButton::clicked, screen, [screen] { openWebhookDeliveries(screen, 0); });
    screen->addTopWidget(logs);
    // "Livraisons" from 720 px of window, "Logs" below.
    auto* labeller = new WebhookLogsLabel(logs, screen);
    // The labeller is a child of the screen it watches, so it lives as long as the screen does.
    // The button's text is set again each time the screen is shown or resized.
    screen->installEventFilter(labeller);
    return screen;
}
