/*
 * Describes one form that serves both to create and to edit a ticket, and opens it in a sheet.
 * Whether a record is passed decides the title, the button text, the message field and the API
 * call made on submit. Submit reads the values back by field name, so "subject", "priority" and
 * "message" must match the names given to the fields.
 */
#include "app/pages/support/support_ticket_form_sheet.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "services/api/api_read.h"
#include "services/api/support_api.h"

FormSpec SupportTicketFormSheet::form(const std::optional<QJsonObject>& ticket) {
    const bool edit = ticket.has_value();
    FormSpec f;
    f.name = QStringLiteral("supportTicketForm");
    f.title = (edit ? Tr3("SupportTicketFormSheet", "Modifier ticket") : Tr3("SupportTicketFormSheet", "Nouveau ticket"));
    f.icon = LucideIcons::lifeBuoy;
    f.accent = CorvantaPalette::slate900;
    f.submitLabel = (edit ? Tr3("SupportTicketFormSheet", "Enregistrer") : Tr3("SupportTicketFormSheet", "Créer le ticket"));
    f.failureText = Tr3("SupportTicketFormSheet", "Erreur serveur");
    // Without a ticket an empty record is used, so the reads below give blank values and need no
    // separate branch.
    const QJsonObject record = ticket.value_or(QJsonObject{});
    QString priority = ApiRead::text(record.value(u"priority")).value_or(QString());
    // A new ticket, or one without a readable priority, starts at "medium".
    if (priority.isEmpty()) priority = QStringLiteral("medium");
    f.fields << FieldSpec::text(QStringLiteral("subject"), Tr3("SupportTicketFormSheet", "Sujet"))
                    .require(Tr3("SupportTicketFormSheet", "Sujet requis"))
                    .max(200)
                    .from(ApiRead::text(record.value(u"subject")).value_or(QString()));
    QList<SelectChoice> choices{{QStringLiteral("low"), Tr3("SupportTicketFormSheet", "Basse")},
                                {QStringLiteral("medium"), Tr3("SupportTicketFormSheet", "Moyenne")},
                                {QStringLiteral("high"), Tr3("SupportTicketFormSheet", "Haute")},
                                {QStringLiteral("urgent"), Tr3("SupportTicketFormSheet", "Urgente")}};
    // A priority the backend knows and this list does not is sent back unchanged.
    bool known = false;
    // For example, a stored "critical" matches none of the four and is added as a fifth choice
    // under its raw name, so it can stay selected.
    for (const SelectChoice& c : choices) known = known || c.value.toString() == priority;
    if (!known) choices << SelectChoice{priority, Tr3::untranslated(priority)};
    f.fields << FieldSpec::select(QStringLiteral("priority"), Tr3("SupportTicketFormSheet", "Priorité"), choices).from(priority);
    // The description is asked for at creation only; an edit sends just the subject and the
    // priority.
    if (!edit)
        f.fields << FieldSpec::multiline(QStringLiteral("message"), Tr3("SupportTicketFormSheet", "Description"), Tr3("SupportTicketFormSheet", "Décrivez votre demande…"))
                        .require(Tr3("SupportTicketFormSheet", "Message requis"))
                        .max(5000);
    const qint64 id = ApiRead::wholeNumber(record.value(u"id")).value_or(0);
    // The id and the mode are copied, because submit runs after the ticket reference has gone out
    // of scope. The id is 0 for a new ticket and is not used then.
    f.submit = [edit, id](const FormValues& v, QObject* rx, FormSpec::Done done) {
        QString priority = v.text(QStringLiteral("priority"));
        // Gives the same default as above if the form returns no priority.
        if (priority.isEmpty()) priority = QStringLiteral("medium");
        if (edit) SupportApi::supportUpdateTicket(id, v.text(QStringLiteral("subject")), priority, rx, std::move(done));
        else
            SupportApi::supportCreateTicket(v.text(QStringLiteral("subject")), v.text(QStringLiteral("message")), priority, rx,
                                            std::move(done));
    };
    return f;
}

CorvantaModalRoute* SupportTicketFormSheet::openCreate(QWidget* context, std::function<void(std::optional<bool>)> done) {
    return FormSheet::open(context, form(std::nullopt), std::move(done));
}

CorvantaModalRoute* SupportTicketFormSheet::openEdit(QWidget* context, const QJsonObject& ticket,
                                                     std::function<void(std::optional<bool>)> done) {
    return FormSheet::open(context, form(ticket), std::move(done));
}
