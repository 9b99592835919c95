/*
 * Turns raw ticket status and priority codes into words and tones. The two word functions hold the
 * wording, and both tables fill their labels from them, so a chip and a plain text for the same
 * code agree. The tables are built on first use and kept for the rest of the run.
 */
#include "app/pages/support/support_labels.h"

#include "l10n/app_localizations.h"

// The comparison is case-sensitive: "open" gives "Ouvert", while "Open" passes every test and
// comes back unchanged.
Tr3 SupportLabels::statusWords(const QString& status) {
    if (status.isEmpty()) return Tr3("SupportLabels", "—");
    if (status == u"open") return Tr3("SupportLabels", "Ouvert");
    if (status == u"in_progress") return Tr3("SupportLabels", "En cours");
    if (status == u"waiting") return Tr3("SupportLabels", "En attente");
    if (status == u"resolved") return Tr3("SupportLabels", "Résolu");
    if (status == u"closed") return Tr3("SupportLabels", "Fermé");
    return Tr3::untranslated(status);
}

Tr3 SupportLabels::priorityWords(const QString& priority) {
    if (priority.isEmpty()) return Tr3("SupportLabels", "—");
    if (priority == u"low") return Tr3("SupportLabels", "Basse");
    if (priority == u"medium") return Tr3("SupportLabels", "Moyenne");
    if (priority == u"high") return Tr3("SupportLabels", "Haute");
    if (priority == u"urgent") return Tr3("SupportLabels", "Urgente");
    return Tr3::untranslated(priority);
}

QString SupportLabels::status(const AppLocalizations& l, const QString& status) {
    return statusWords(status).text();
}

QString SupportLabels::priority(const AppLocalizations& l, const QString& priority) {
    return priorityWords(priority).text();
}

// A new status needs a branch in statusWords as well as a row here: without the row it has no tone
// of its own, without the branch its label is the raw code.
const StatusTable& SupportLabels::statuses() {
    static const StatusTable table{{
        {"", Tone::neutral, statusWords({})},
        {"open", Tone::info, statusWords(QStringLiteral("open"))},
        {"in_progress", Tone::warning, statusWords(QStringLiteral("in_progress"))},
        {"waiting", Tone::accent, statusWords(QStringLiteral("waiting"))},
        {"resolved", Tone::success, statusWords(QStringLiteral("resolved"))},
        {"closed", Tone::neutral, statusWords(QStringLiteral("closed"))},
    }};
    return table;
}

// The row with an empty code gives a blank priority the dash and the neutral tone.
const StatusTable& SupportLabels::priorities() {
    static const StatusTable table{{
        {"", Tone::neutral, priorityWords({})},
        {"low", Tone::neutral, priorityWords(QStringLiteral("low"))},
        {"medium", Tone::accent, priorityWords(QStringLiteral("medium"))},
        {"high", Tone::warning, priorityWords(QStringLiteral("high"))},
        {"urgent", Tone::danger, priorityWords(QStringLiteral("urgent"))},
    }};
    return table;
}
