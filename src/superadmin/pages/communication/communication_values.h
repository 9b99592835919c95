#pragma once

// The rules of the communication desk's pages that do not need a widget:
// how a record's values read, the schedule text of an announcement, the
// answer summaries, the e-mail recipients (what is counted is what is sent)
// and the push confirmation.

#include "app/kit/row_card.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

// A text key: its text (a number as written), else the fallback when absent or empty.
QString commText(const QJsonObject& o, const QString& key, const QString& fallback = {});
// A value as the backend wrote it: an integer as written, a text unchanged, "0" when absent.
QString commJsonText(const QJsonValue& v);
qint64 commInt(const QJsonValue& v);
QList<QJsonObject> commObjects(const QJsonValue& v);
// An option's value and its label (the value when it has none).
QString commOptionValue(const QJsonObject& option);
QString commOptionLabel(const QJsonObject& option);

// An icon code point as a one-character text (drawn with the icon font).
QString commGlyph(char32_t icon);
// Announcement types: colour, icon and the card tone.
char32_t commTypeIcon(const QString& type);
// Active when is_active is absent, true, 1 or "1".
bool commIsActive(const QJsonValue& v);

// The schedule field's text of a stored date: the first 16 characters with the
// "T" made a blank, a date alone at 00:00, a shorter text unchanged.
QString commFmtInput(const QJsonValue& v);
// What the field shows: a value with a time zone is shown in local time.
QString commScheduleShown(const QJsonValue& v);
// What a save sends: the stored value when the field still shows it, else the trimmed text or null.
QJsonValue commScheduleSent(const QString& fieldText, const QJsonValue& stored);

// The announcement preview's message: 137 characters and "…" past 140.
QString commPreviewCut(const QString& message);
// The snackbar after an announcement save.
QString commAnnouncementSummary(const std::optional<QString>& message, const QJsonObject& answer, bool creating);

// The recipients of an e-mail campaign.
struct CommRecipients {
    QStringList addresses; // distinct, lower-cased, in order: typed first, then picked
    QStringList invalid;   // typed pieces without "@"
};
QStringList commSplitRecipients(const QString& text); // trimmed, lower-cased, non-empty pieces
CommRecipients commRecipients(const QString& typed, const QStringList& picked);
// The refusal of a send, or none: subject, addresses, the maximum.
std::optional<QString> commRecipientsRefusal(const QString& subject, const CommRecipients& r, int maxRecipients);
QString commEmailConfirmText(const QString& subject, int count);

// The push confirmation's text from the last audience count.
QString commPushConfirmText(const QString& audience, qint64 enterprises, qint64 devices);
QString commAudienceCountText(const QString& audience, qint64 enterprises, qint64 devices);
// The push detail's recipient rows: the first 20, and "+ n autres…" beyond.
struct CommRecipientRows {
    QList<QPair<QString, QString>> rows; // name, "<n> push"
    QString more;                        // empty when 20 or fewer
};
CommRecipientRows commPushRecipientRows(const QList<QJsonObject>& recipients);
