/*
 * Turns the desk's JSON records and typed text into what the pages show and send, without touching
 * a widget. The small readers at the top absorb absent or oddly typed values, and the later
 * functions build on them. The schedule functions form a round trip: commScheduleShown gives the
 * field's text, and commScheduleSent calls it again to find out whether the user changed anything.
 * Recipients go from commSplitRecipients through commRecipients to commRecipientsRefusal, which
 * judges the same list that is to be sent.
 */
#include "superadmin/pages/communication/communication_values.h"

#include "app/theme/lucide_icons.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/widgets/platform_status.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

QString commText(const QJsonObject& o, const QString& key, const QString& fallback) {
    const auto t = ApiRead::text(o.value(key));
    return t && !t->isEmpty() ? *t : fallback;
}

QString commJsonText(const QJsonValue& v) { return ApiRead::text(v).value_or(QStringLiteral("0")); }

qint64 commInt(const QJsonValue& v) { return ProductsParse::integer(v); }

// A value that is not an array gives an empty list, and elements that are not objects are skipped,
// so positions in the result can differ from those in the JSON.
QList<QJsonObject> commObjects(const QJsonValue& v) {
    QList<QJsonObject> out;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject()) out << e.toObject();
    return out;
}

QString commOptionValue(const QJsonObject& option) { return ApiRead::text(option.value(u"value")).value_or(QString()); }
QString commOptionLabel(const QJsonObject& option) { return commText(option, QStringLiteral("label"), commOptionValue(option)); }

// fromUcs4 is needed because a code point above U+FFFF takes two UTF-16 units, which a single
// QChar cannot hold.
QString commGlyph(char32_t icon) { return QString::fromUcs4(&icon, 1); }

char32_t commTypeIcon(const QString& type) {
    if (type == u"urgent") return LucideIcons::octagonAlert;
    if (type == u"maintenance") return LucideIcons::wrench;
    if (type == u"warning") return LucideIcons::triangleAlert;
    return LucideIcons::info;
}
// Anything else present is inactive: 0, 2 and the text "true" all give false, while " 1 " passes
// because it is trimmed.
bool commIsActive(const QJsonValue& v) {
    if (v.isUndefined() || v.isNull()) return true;
    if (v.isBool()) return v.toBool();
    if (v.isDouble()) return v.toDouble() == 1.0;
    return v.isString() && v.toString().trimmed() == u"1";
}

// Sixteen characters are exactly "yyyy-MM-dd HH:mm", so seconds and zone are cut off. A text of 10
// to 15 characters keeps its first 10 and loses a partial time.
QString commFmtInput(const QJsonValue& v) {
    const QString t = ApiRead::text(v).value_or(QString());
    if (t.size() >= 16) {
        QString head = t.left(16);
        const int at = head.indexOf(u'T');
        if (at >= 0) head[at] = u' ';
        return head;
    }
    if (t.size() >= 10) return t.left(10) + QStringLiteral(" 00:00");
    return t;
}

namespace {
// A stored date-time that names its zone ("Z" or an offset after the time).
bool commHasZone(const QString& t) {
    // The time part is required, so the "-dd" that ends a plain date is not mistaken for an
    // offset. Both "+0200" and "+02:00" match.
    static const QRegularExpression zone(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[T ]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?(Z|[+-]\\d{2}:?\\d{2})$"));
    return zone.match(t.trimmed()).hasMatch();
}
} // namespace

QString commScheduleShown(const QJsonValue& v) {
    const QString t = ApiRead::text(v).value_or(QString()).trimmed();
    if (commHasZone(t)) {
        QString iso = t;
        // A blank between date and time is made a "T" before the ISO parse; if the parse still
        // fails, the text is shown through commFmtInput without conversion.
        if (iso.size() > 10 && iso[10] == u' ') iso[10] = u'T';
        const QDateTime d = QDateTime::fromString(iso, Qt::ISODateWithMs);
        // The day can change as well: 23:30Z shows as 01:30 of the next day on a machine two hours
        // ahead of UTC.
        if (d.isValid()) return d.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    return commFmtInput(v);
}

QJsonValue commScheduleSent(const QString& fieldText, const QJsonValue& stored) {
    const QString typed = fieldText.trimmed();
    const bool hadValue = !stored.isUndefined() && !stored.isNull();
    // Returning `stored` itself keeps the seconds and the zone that the field does not show;
    // sending the shown text instead would alter a date nobody edited. An emptied field falls
    // through to null, which differs from leaving it alone.
    if (hadValue && typed == commScheduleShown(stored).trimmed() && !typed.isEmpty()) return stored;
    if (typed.isEmpty()) return QJsonValue(QJsonValue::Null);
    return typed;
}

// 140 characters pass unchanged; 141 become 137 plus the one-character ellipsis, 138 in all.
QString commPreviewCut(const QString& message) {
    return message.size() > 140 ? message.left(137) + QStringLiteral("…") : message;
}

QString commAnnouncementSummary(const std::optional<QString>& message, const QJsonObject& answer, bool creating) {
    if (message && !message->isEmpty()) return *message;
    if (!creating) return QStringLiteral("Annonce mise à jour");
    const QJsonObject n = answer.value(u"notifications").toObject();
    // The three values go into a single arg call, so a "%" sequence inside one of them is not
    // taken for a placeholder.
    return QStringLiteral("Annonce créée — %1 notif., %2 push (%3 entreprises)")
        .arg(commJsonText(n.value(u"inserted")), commJsonText(n.value(u"push_sent")), commJsonText(n.value(u"enterprises")));
}

// A run of blanks, commas and semicolons counts as one separator, so "a, b;;c" gives three pieces.
QStringList commSplitRecipients(const QString& text) {
    static const QRegularExpression sep(QStringLiteral("[\\s,;]+"));
    QStringList out;
    for (const QString& piece : text.split(sep, Qt::SkipEmptyParts)) {
        const QString a = piece.trimmed().toLower();
        if (!a.isEmpty()) out << a;
    }
    return out;
}

// `seen` spans both sources, so an address typed and also picked is kept once, at its typed place.
// A picked entry without "@" is dropped silently; a typed one is reported in `invalid`, once per
// spelling.
CommRecipients commRecipients(const QString& typed, const QStringList& picked) {
    CommRecipients r;
    QSet<QString> seen;
    for (const QString& a : commSplitRecipients(typed)) {
        if (!a.contains(u'@')) {
            if (!r.invalid.contains(a)) r.invalid << a;
            continue;
        }
        if (!seen.contains(a)) {
            seen.insert(a);
            r.addresses << a;
        }
    }
    for (const QString& p : picked) {
        const QString a = p.trimmed().toLower();
        if (a.contains(u'@') && !seen.contains(a)) {
            seen.insert(a);
            r.addresses << a;
        }
    }
    return r;
}

// The first failing rule wins, so a single message is shown at a time. The maximum is compared
// with the distinct addresses, not with the typed pieces.
std::optional<QString> commRecipientsRefusal(const QString& subject, const CommRecipients& r, int maxRecipients) {
    if (subject.trimmed().isEmpty()) return QStringLiteral("Sujet requis");
    if (!r.invalid.isEmpty()) return QStringLiteral("Adresse invalide : ") + r.invalid.join(QStringLiteral(", "));
    if (r.addresses.isEmpty()) return QStringLiteral("Ajoutez au moins une adresse email valide");
    if (r.addresses.size() > maxRecipients) return QStringLiteral("Maximum %1 destinataires").arg(maxRecipients);
    return std::nullopt;
}

QString commEmailConfirmText(const QString& subject, int count) {
    return QStringLiteral("Vous allez envoyer \"%1\" à %2 destinataire%3.\n\nCette action est irréversible.")
        .arg(subject)
        .arg(count)
        .arg(count >= 2 ? QStringLiteral("s") : QString());
}

QString commPushConfirmText(const QString& audience, qint64 enterprises, qint64 devices) {
    if (audience == u"platform_admins") return QStringLiteral("%1 appareil(s) équipe plateforme seront notifiés.").arg(devices);
    return QStringLiteral("%1 entreprise(s) · ~%2 appareil(s) push.").arg(enterprises).arg(devices);
}

QString commAudienceCountText(const QString& audience, qint64 enterprises, qint64 devices) {
    if (audience == u"platform_admins") return QStringLiteral("%1 appareil(s) équipe plateforme").arg(devices);
    return QStringLiteral("%1 entreprise(s) · ~%2 appareil(s) push").arg(enterprises).arg(devices);
}

// With 23 recipients this gives 20 rows and "+ 3 autres…". A push_sent of 0 is kept as the count;
// `devices` stands in only when push_sent is absent or null.
CommRecipientRows commPushRecipientRows(const QList<QJsonObject>& recipients) {
    CommRecipientRows out;
    for (int i = 0; i < recipients.size() && i < 20; ++i) {
        const QJsonObject& r = recipients[i];
        const QString name = commText(r, QStringLiteral("name"), commText(r, QStringLiteral("type")));
        QJsonValue count = r.value(u"push_sent");
        if (count.isUndefined() || count.isNull()) count = r.value(u"devices");
        out.rows.append({name, commJsonText(count) + QStringLiteral(" push")});
    }
    if (recipients.size() > 20) out.more = QStringLiteral("+ %1 autres…").arg(recipients.size() - 20);
    return out;
}
