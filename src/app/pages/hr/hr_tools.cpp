/*
 * Builds four staff tools as list screens: time entries, leave requests, commissions and
 * campaigns. Each one starts from hrSetup() and adds a fetch, a card for a row and, where rows can
 * be acted on, an action. The callbacks of one screen share their state through shared pointers,
 * because answers from the API can arrive after the screen is gone. A write first marks itself as
 * busy, then clears the mark when it answers, shows the outcome and reloads the list on success.
 * Two form descriptions for new leave requests and campaigns complete the set.
 */
#include "app/pages/hr/hr_marketing_screen.h"

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/accounting_api.h"
#include "services/api/api_read.h"
#include "services/api/customers_api.h"
#include "services/api/roles_api.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <memory>

namespace {

// Gives `absent` when the key is missing, when its value is null, and when ApiRead::text() cannot
// read it as text.
QString hrText(const QJsonObject& o, const char* key, const QString& absent = {}) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return absent;
    return ApiRead::text(v).value_or(absent);
}

// A write's outcome in a snack bar: its message (or "OK"), or its error (or "Erreur").
void hrOutcome(QWidget* w, const ApiActionResult& r) {
    if (r.success) {
        CorvantaSnackBar::show(w, r.message.value_or(QString()).isEmpty() ? QStringLiteral("OK") : *r.message);
        return;
    }
    // The message is tested for emptiness as well as presence, so a failure without any text still
    // says something.
    const QString e = r.error.value_or(QString());
    CorvantaSnackBar::show(w, e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e, {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
}

// Rows whose write is under way offer no action until it answers.
struct HrBusyRows {
    // Held by a shared pointer in both the card and the action callbacks of one screen: the action
    // adds and removes ids, the card reads them to decide whether to offer buttons.
    QSet<qint64> ids;
};

// Turns an API result into a page of rows. The presence of an error decides, not its text: an
// empty error is still a failure and takes the fallback message.
template <class Result>
PageResult<QJsonObject> hrRows(const Result& r, const QString& fallback) {
    if (r.error) return PageResult<QJsonObject>::failure(r.error->isEmpty() ? fallback : *r.error);
    PageResult<QJsonObject> out;
    out.rows = r.items;
    // These lists arrive whole in one answer, in line with wholeList in hrSetup(), so there is no
    // further page to ask for.
    out.hasMore = false;
    return out;
}

// The settings that the four lists have in common. The caller still has to set fetch and card
// before it moves the result into a ListScreen.
ListScreen<QJsonObject>::Setup hrSetup(const QString& name, const Tr3& title, const Tr3& subtitle, char32_t icon, const Tr3& empty) {
    ListScreen<QJsonObject>::Setup s;
    s.name = name;
    s.title = title;
    s.subtitle = subtitle;
    s.wholeList = true;
    s.emptyIcon = icon;
    s.emptyTitle = empty;
    s.loadError = Tr3("HrTools", "Chargement impossible");
    // Reads the row's id with parseInt(), as the busy sets do, so a row has the same number in the
    // list and in those sets.
    s.id = [](const QJsonObject& o) { return parseInt(o.value(u"id")); };
    return s;
}

// A status other than approved or rejected, an empty one included, counts as waiting. The leave
// card also picks its badge from this colour, so a change here changes the badge too.
QRgb hrLeaveColor(const QString& status) {
    if (status == u"approved") return CorvantaPalette::emerald500;
    if (status == u"rejected") return CorvantaPalette::red500;
    return CorvantaPalette::amber500;
}

} // namespace

namespace hr_tools {

// Tries the ISO form first, then the one with a space between date and time. A time without a zone
// stays as written, so 14:30 shows as 14:30; with the offset +02:00 it is moved to UTC and shows
// as 12:30.
QString clockText(const QJsonValue& value) {
    const QString t = value.isNull() || value.isUndefined() ? QString() : ApiRead::text(value).value_or(QString());
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) return QStringLiteral("—");
    if (d.timeSpec() != Qt::LocalTime) d = d.toUTC();
    return d.toString(QStringLiteral("dd/MM HH:mm"));
}

// The 31st of January gives the 1st of February. An invalid day gives an empty text.
QString nextDay(const QDate& day) { return day.addDays(1).toString(Qt::ISODate); }

// Both dates are filled in beforehand, with today and the day after, in the same year-month-day
// form as the hint. They are worked out when the form is described, so each opening starts from
// the current day.
FormSpec leaveFormSpec() {
    FormSpec f;
    f.name = QStringLiteral("leaveForm");
    f.title = Tr3("HrTools", "Demande de congé");
    f.subtitle = Tr3("HrTools", "Indiquez la période souhaitée");
    f.icon = LucideIcons::calendar;
    f.submitLabel = Tr3("HrTools", "Envoyer la demande");
    const QDate today = QDate::currentDate();
    f.fields = {FieldSpec::text(QStringLiteral("start_date"), Tr3("HrTools", "Date de début *"), Tr3("HrTools", "AAAA-MM-JJ"))
                    .require(Tr3("HrTools", "La date de début est obligatoire"))
                    .from(today.toString(Qt::ISODate)),
                FieldSpec::text(QStringLiteral("end_date"), Tr3("HrTools", "Date de fin *"), Tr3("HrTools", "AAAA-MM-JJ"))
                    .require(Tr3("HrTools", "La date de fin est obligatoire"))
                    .from(nextDay(today))};
    // The form's `done` goes straight to the API call, so the form itself receives the outcome of
    // the write.
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        RolesApi::createLeaveRequest(v.text(QStringLiteral("start_date")), v.text(QStringLiteral("end_date")), rx, std::move(done));
    };
    return f;
}

// Name and message are required, while the subject may stay empty. The channel starts as email, so
// the type has a value even if the user never touches it.
FormSpec campaignFormSpec() {
    FormSpec f;
    f.name = QStringLiteral("campaignForm");
    f.title = Tr3("HrTools", "Nouvelle campagne");
    f.subtitle = Tr3("HrTools", "Email ou SMS à vos clients");
    f.icon = LucideIcons::megaphone;
    f.submitLabel = Tr3("HrTools", "Créer la campagne");
    f.fields = {FieldSpec::text(QStringLiteral("name"), Tr3("HrTools", "Nom *")).require(Tr3("HrTools", "Le nom est obligatoire")).max(150),
                FieldSpec::select(QStringLiteral("type"), Tr3("HrTools", "Canal"),
                                  {{QStringLiteral("email"), Tr3("HrTools", "Email")}, {QStringLiteral("sms"), Tr3("HrTools", "SMS")}})
                    .from(QStringLiteral("email")),
                FieldSpec::text(QStringLiteral("subject"), Tr3("HrTools", "Sujet")).max(200),
                FieldSpec::multiline(QStringLiteral("content"), Tr3("HrTools", "Message *")).require(Tr3("HrTools", "Le message est obligatoire"))};
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        // The content goes before the subject here, though the form shows them the other way
        // round. Both come from v.text(), so the compiler would not notice a swap.
        CustomersApi::createMarketingCampaign(v.text(QStringLiteral("name")), v.text(QStringLiteral("type")),
                                              v.text(QStringLiteral("content")), v.text(QStringLiteral("subject")), rx, std::move(done));
    };
    return f;
}

// Shows a card for clocking in or out above the history. The last good load decides which of the
// two the button does; the click handler never sets the session state itself, it reloads the list
// after a successful write.
QWidget* timeEntries() {
    // The running session's entry, or empty when there is none. The fetch writes it; refresh() and
    // the button's click read it.
    auto open = std::make_shared<std::optional<QJsonObject>>();
    // One flag for the whole card, since clocking in and clocking out share the same button.
    auto busy = std::make_shared<bool>(false);
    auto s = hrSetup(QStringLiteral("timeEntries"), Tr3("HrTools", "Pointage"), Tr3("HrTools", "Suivi des heures travaillées"), LucideIcons::clock,
                     Tr3("HrTools", "Aucun historique de pointage"));
    s.listHeader = Tr3("HrTools", "Historique");
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("timeEntriesCard"));
    card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QFrame#timeEntriesCard{background:@indigo50;border-radius:@radius.button;}")));
    auto* ccol = new QVBoxLayout(card);
    auto* title = new QLabel;
    title->setObjectName(QStringLiteral("timeEntriesState"));
    title->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:800;").arg(CorvantaFontSize::figure));
    auto* desc = new QLabel;
    desc->setObjectName(QStringLiteral("timeEntriesSince"));
    auto* button = new CorvantaButton(QString(), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent));
    button->setObjectName(QStringLiteral("timeEntriesToggle"));
    ccol->addWidget(title);
    ccol->addWidget(desc);
    ccol->addWidget(button);
    card->hide(); // shown once a load told whether a session is open
    // The API may answer after the page is closed. The labels and the button are children of the
    // card, so this one pointer tells whether all of them still exist.
    QPointer<QFrame> cardPtr(card);
    // Redraws the card from `open` and `busy` alone, so whoever changes either of them must call
    // it afterwards.
    const auto refresh = [cardPtr, title, desc, button, open, busy] {
        if (!cardPtr) return;
        const bool running = open->has_value();
        title->setText(running ? QCoreApplication::translate("HrTools", "Session en cours") : QCoreApplication::translate("HrTools", "Prêt à pointer"));
        desc->setText(running ? QCoreApplication::translate("HrTools", "Depuis %1").arg(clockText((*open)->value(u"clock_in"))) : QCoreApplication::translate("HrTools", "Enregistrez votre entrée"));
        button->setText(running ? QCoreApplication::translate("HrTools", "Terminer le pointage") : QCoreApplication::translate("HrTools", "Pointer entrée"));
        button->setBusy(*busy);
        button->setEnabled(!*busy);
    };
    s.fetch = [open, cardPtr, refresh](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        RolesApi::fetchTimeEntriesWithError(rx, [open, cardPtr, refresh, done](TimeEntriesResult r) {
            // A failed load says so with Retry: no "ready to clock in" over an unknown state.
            if (cardPtr) cardPtr->setVisible(!r.error);
            // Only a good answer replaces the session state. After a failure the old value stays,
            // but the card is hidden until a later load succeeds.
            if (!r.error) {
                *open = r.openEntry;
                refresh();
            }
            // Called on failure too: hrRows() turns the error into a failed page, which ends the
            // load for the list.
            done(hrRows(r, QCoreApplication::translate("HrTools", "Chargement impossible")));
        });
    };
    s.card = [](const QJsonObject& e) {
        RowCard c;
        // A missing or null end means the entry is still running and shows as "…". An end that is
        // there but cannot be read shows as "—", from clockText().
        const QJsonValue out = e.value(u"clock_out");
        c.title = clockText(e.value(u"clock_in")) + QStringLiteral(" → ") + (out.isNull() || out.isUndefined() ? QStringLiteral("…") : clockText(out));
        c.subtitle = hrText(e, "total_minutes", QStringLiteral("—")) + QStringLiteral(" min • ") + hrText(e, "shop_name");
        c.status = Status::success(hrText(e, "status", QStringLiteral("closed")));
        c.icon = LucideIcons::clock;
        c.chevron = false;
        return c;
    };
    // The setup is moved from here, so everything it needs must be set above this line. The card
    // is added afterwards, through the finished list.
    auto* list = new ListScreen<QJsonObject>(std::move(s));
    list->setObjectName(QStringLiteral("timeEntries"));
    list->addTopWidget(card);
    QPointer<ListScreen<QJsonObject>> self(list);
    QObject::connect(button, &QPushButton::clicked, list, [self, open, busy, refresh] {
        // Stops a second click while a write is under way, so one press cannot send two entries.
        if (!self || *busy) return;
        *busy = true;
        refresh();
        // The flag is cleared before the check on the list because it is shared state and does not
        // belong to the widget; refresh() makes its own check on the card. On failure `open` is
        // unchanged, so the button offers the same step again.
        const auto done = [self, busy, refresh](ApiActionResult r) {
            *busy = false;
            refresh();
            if (!self) return;
            hrOutcome(self, r);
            if (r.success) self->reload();
        };
        if (!open->has_value()) return RolesApi::clockIn(self, done);
        // An id below 1 is not passed on as a number: the call gets an empty optional instead.
        const qint64 id = parseInt((*open)->value(u"id"));
        RolesApi::clockOut(id >= 1 ? std::optional<qint64>(id) : std::nullopt, self, done);
    });
    return list;
}

// Lists leave requests and lets those who may manage them approve or refuse the pending ones. That
// right comes with each load and is not known before the first one, so it starts as false.
QWidget* leaveRequests() {
    auto canManage = std::make_shared<bool>(false);
    auto busy = std::make_shared<HrBusyRows>();
    auto s = hrSetup(QStringLiteral("leaveRequests"), Tr3("HrTools", "Congés"), Tr3("HrTools", "Demandes et validations"), LucideIcons::calendar,
                     Tr3("HrTools", "Aucune demande de congé"));
    s.fetch = [canManage](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        RolesApi::fetchLeaveRequestsWithError(rx, [canManage, done](LeaveRequestsResult r) {
            auto out = hrRows(r, QCoreApplication::translate("HrTools", "Chargement impossible"));
            // The right is stored before done() hands over the rows, because the cards built from
            // them read it. The figures are made only for a good answer, so a failure does not
            // show zeros.
            if (!r.error) {
                *canManage = r.canManage;
                int pending = 0;
                // The comparison adds 1 or 0: the statuses pending, approved, pending give 2.
                for (const QJsonObject& o : r.items) pending += o.value(u"status").toString() == u"pending";
                out.kpis = QList<ListKpi>{{Tr3("HrTools", "Total"), QString::number(r.items.size()), LucideIcons::calendar, CorvantaPalette::indigo600},
                                          {Tr3("HrTools", "En attente"), QString::number(pending), LucideIcons::clock, CorvantaPalette::amber500}};
            }
            done(std::move(out));
        });
    };
    s.card = [canManage, busy](const QJsonObject& l) {
        RowCard c;
        c.title = hrText(l, "employee_name", QCoreApplication::translate("HrTools", "Employé"));
        c.subtitle = hrText(l, "start_date") + QStringLiteral(" → ") + hrText(l, "end_date");
        const QString status = hrText(l, "status");
        const QRgb color = hrLeaveColor(status);
        // Turns the colour back into a kind of badge, so the rule for statuses stays in
        // hrLeaveColor(). The text is the status as received.
        c.status = color == CorvantaPalette::emerald500 ? Status::success(status) : color == CorvantaPalette::red500 ? Status::danger(status) : Status::warning(status);
        c.icon = LucideIcons::calendar;
        c.chevron = false;
        // Three conditions must hold: the user may manage requests, the request is still pending,
        // and no review of it is under way.
        if (*canManage && status == u"pending" && !busy->ids.contains(parseInt(l.value(u"id"))))
            c.actions = {CardAction{QStringLiteral("approve"), LucideIcons::check, QCoreApplication::translate("HrTools", "Approuver"), Tone::success},
                         CardAction{QStringLiteral("reject"), LucideIcons::x, QCoreApplication::translate("HrTools", "Refuser"), Tone::danger}};
        return c;
    };
    // Sends the decision for one row. The id is marked before the list is refiltered, so that the
    // card, when built again, no longer offers the buttons.
    s.action = [busy](ListScreenBase* list, const QJsonObject& l, const QString& key) {
        const qint64 id = parseInt(l.value(u"id"));
        if (busy->ids.contains(id)) return;
        busy->ids.insert(id);
        list->refilter();
        QPointer<ListScreenBase> self(list);
        // The card offers two keys: "approve" sends true, and "reject", like any other key, sends
        // false.
        RolesApi::reviewLeaveRequest(id, key == u"approve", list, [self, busy, id](ApiActionResult r) {
            // Removed before the check on the list and before the redraw. If it stayed, a review
            // that failed would leave the row without its buttons.
            busy->ids.remove(id);
            if (!self) return;
            hrOutcome(self, r);
            // Success changed the data, so the list is fetched again. After a failure the rows are
            // the same and only need to show their actions again.
            if (r.success) self->reload();
            else self->refilter();
        });
    };
    // Shared by the create button and the button of the empty list, so both open the same form and
    // reload the list once it is saved.
    const auto create = [](ListScreenBase* list) { FormSheet::open(list, leaveFormSpec(), list->reloadWhenSaved()); };
    s.create = ListScreenBase::Create{Tr3("HrTools", "Nouvelle demande"), LucideIcons::plus, create};
    s.emptyAction = ListScreenBase::Create{Tr3("HrTools", "Créer une demande"), LucideIcons::plus, create};
    auto* list = new ListScreen<QJsonObject>(std::move(s));
    list->setObjectName(QStringLiteral("leaveRequests"));
    return list;
}

QWidget* commissions() {
    // A starting value only: each good load replaces it with the symbol from the answer, and the
    // cards read it when they write their amounts.
    auto currency = std::make_shared<QString>(QStringLiteral("€"));
    auto busy = std::make_shared<HrBusyRows>();
    auto s = hrSetup(QStringLiteral("commissions"), Tr3("HrTools", "Commissions"), Tr3("HrTools", "Suivi et paiement des commissions"), LucideIcons::percent,
                     Tr3("HrTools", "Aucune commission enregistrée"));
    s.fetch = [currency](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        AccountingApi::fetchCommissionsWithError(rx, [currency, done](CommissionsResult r) {
            auto out = hrRows(r, QCoreApplication::translate("HrTools", "Chargement impossible"));
            if (!r.error) {
                *currency = r.currencySymbol;
                // The three figures come from the answer's own statistics and are not added up
                // from the rows. The lambda refers to `r`, which is fine because it is used only
                // within this callback.
                const auto money = [&](const char* key) { return ProductsFormat::money(QJsonValue(ProductsParse::decimal(r.stats.value(QLatin1String(key)))), r.currencySymbol); };
                out.kpis = QList<ListKpi>{{Tr3("HrTools", "Total"), money("total"), LucideIcons::percent, CorvantaPalette::indigo600},
                                          {Tr3("HrTools", "En attente"), money("pending"), LucideIcons::clock, CorvantaPalette::amber500},
                                          {Tr3("HrTools", "Payées"), money("paid"), LucideIcons::check, CorvantaPalette::emerald500}};
            }
            done(std::move(out));
        });
    };
    s.card = [currency, busy](const QJsonObject& c0) {
        RowCard c;
        c.title = hrText(c0, "employee_name");
        c.subtitle = QCoreApplication::translate("HrTools", "Vente %1").arg(hrText(c0, "sale_number", QStringLiteral("—")));
        // Uses the symbol kept by the fetch, which is stored before the rows are handed over, so
        // rows and figures show the same currency.
        c.trailing = ProductsFormat::money(QJsonValue(ProductsParse::decimal(c0.value(u"amount"))), *currency);
        const QString status = hrText(c0, "status");
        // Only "paid" gets the success badge. "pending" gets a translated text, and another status
        // appears as received, both as a warning.
        c.status = status == u"paid" ? Status::success(QCoreApplication::translate("HrTools", "Payée")) : Status::warning(status == u"pending" ? QCoreApplication::translate("HrTools", "En attente") : status);
        c.icon = LucideIcons::percent;
        c.chevron = false;
        // Payment is offered for a pending commission only, and not while its write is under way.
        if (status == u"pending" && !busy->ids.contains(parseInt(c0.value(u"id"))))
            c.actions = {CardAction{QStringLiteral("pay"), LucideIcons::check, QCoreApplication::translate("HrTools", "Marquer payée"), Tone::success}};
        return c;
    };
    // The key is ignored because the card offers a single action. The steps are those of the leave
    // review: mark, redraw, send, unmark, then reload or redraw.
    s.action = [busy](ListScreenBase* list, const QJsonObject& c0, const QString&) {
        const qint64 id = parseInt(c0.value(u"id"));
        if (busy->ids.contains(id)) return;
        busy->ids.insert(id);
        list->refilter();
        QPointer<ListScreenBase> self(list);
        AccountingApi::markCommissionPaid(id, list, [self, busy, id](ApiActionResult r) {
            // The set is shared, so it can be updated even when the screen is gone; only what
            // follows needs the list.
            busy->ids.remove(id);
            if (!self) return;
            hrOutcome(self, r);
            if (r.success) self->reload();
            else self->refilter();
        });
    };
    auto* list = new ListScreen<QJsonObject>(std::move(s));
    list->setObjectName(QStringLiteral("commissions"));
    return list;
}

// Only the three statuses the list knows get a French name; any other one
// (sending, failed...) is shown as the backend writes it, never as a draft.
Status campaignStatus(const QString& status) {
    if (status == u"sent") return Status::success(QCoreApplication::translate("HrTools", "Envoyée"));
    if (status == u"scheduled") return Status::info(QCoreApplication::translate("HrTools", "Planifiée"));
    if (status == u"draft") return Status::warning(QCoreApplication::translate("HrTools", "Brouillon"));
    return Status::warning(status);
}

// Lists campaigns and sends drafts after a confirmation. The set of busy ids is the only state its
// callbacks share.
QWidget* campaigns() {
    auto busy = std::make_shared<HrBusyRows>();
    auto s = hrSetup(QStringLiteral("campaigns"), Tr3("HrTools", "Campagnes"), Tr3("HrTools", "Marketing SMS et email"), LucideIcons::megaphone,
                     Tr3("HrTools", "Aucune campagne"));
    s.fetch = [](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        CustomersApi::fetchMarketingCampaignsWithError(rx, [done](MarketingCampaignsResult r) {
            auto out = hrRows(r, QCoreApplication::translate("HrTools", "Chargement impossible"));
            if (!r.error) {
                int sent = 0;
                // Counts the rows with the status "sent": sent, draft, sent give 2. A scheduled
                // campaign is not counted.
                for (const QJsonObject& o : r.items) sent += hrText(o, "status") == u"sent";
                out.kpis = QList<ListKpi>{{Tr3("HrTools", "Campagnes"), QString::number(r.items.size()), LucideIcons::megaphone, CorvantaPalette::indigo600},
                                          {Tr3("HrTools", "Envoyées"), QString::number(sent), LucideIcons::send, CorvantaPalette::emerald500}};
            }
            done(std::move(out));
        });
    };
    s.card = [busy](const QJsonObject& m) {
        RowCard c;
        c.title = hrText(m, "name", QCoreApplication::translate("HrTools", "Campagne"));
        const QString type = hrText(m, "type");
        // A campaign without a type is shown as EMAIL. The dot appears only with a subject: type
        // sms and subject Soldes give "SMS • Soldes", and without the subject just "SMS".
        c.subtitle = (type.isEmpty() ? QStringLiteral("email") : type).toUpper() +
                     (hrText(m, "subject").isEmpty() ? QString() : QStringLiteral(" • ") + hrText(m, "subject"));
        const QString status = hrText(m, "status");
        c.status = campaignStatus(status);
        // Only "sms" gets the message icon; an empty or other type gets the mail icon, in keeping
        // with the default above.
        c.icon = type == u"sms" ? LucideIcons::messageSquare : LucideIcons::mail;
        c.chevron = false;
        // Only a draft can be sent, so the button is gone once the reload brings another status.
        if (status == u"draft" && !busy->ids.contains(parseInt(m.value(u"id"))))
            c.actions = {CardAction{QStringLiteral("send"), LucideIcons::send, QCoreApplication::translate("HrTools", "Envoyer"), Tone::accent}};
        return c;
    };
    s.action = [busy](ListScreenBase* list, const QJsonObject& m, const QString&) {
        const qint64 id = parseInt(m.value(u"id"));
        // A row that is already being sent does not even raise the question.
        if (busy->ids.contains(id)) return;
        // A campaign reaches every customer at once: asked first.
        CorvantaConfirmOptions o;
        o.message = QCoreApplication::translate("HrTools", "La campagne « %1 » sera envoyée à vos clients. Cette action est définitive.").arg(hrText(m, "name"));
        QPointer<ListScreenBase> self(list);
        showCorvantaConfirmDialog(list, QCoreApplication::translate("HrTools", "Envoyer la campagne ?"), QCoreApplication::translate("HrTools", "Envoyer"), [self, busy, id](std::optional<bool> yes) {
            // The dialog answers later, so everything is checked again: the list may be gone, the
            // answer may be empty or no, and the same campaign may have been started meanwhile.
            // The id is marked only after a yes, so a refusal leaves nothing to undo.
            if (!self || !yes || !*yes || busy->ids.contains(id)) return;
            busy->ids.insert(id);
            self->refilter();
            CustomersApi::marketingCampaignAction(id, self, [self, busy, id](ApiActionResult r) {
                // Unmarked whatever the outcome, so that a failed send can be tried again from the
                // card.
                busy->ids.remove(id);
                if (!self) return;
                hrOutcome(self, r);
                if (r.success) self->reload();
                else self->refilter();
            });
        }, o);
    };
    // Opens the same form description that is registered under campaignForm, so a field changed in
    // campaignFormSpec() changes in both places.
    const auto create = [](ListScreenBase* list) { FormSheet::open(list, campaignFormSpec(), list->reloadWhenSaved()); };
    s.create = ListScreenBase::Create{Tr3("HrTools", "Nouvelle campagne"), LucideIcons::plus, create};
    s.emptyAction = ListScreenBase::Create{Tr3("HrTools", "Créer"), LucideIcons::plus, create};
    auto* list = new ListScreen<QJsonObject>(std::move(s));
    list->setObjectName(QStringLiteral("campaigns"));
    return list;
}

} // namespace hr_tools
