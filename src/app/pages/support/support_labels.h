#pragma once

// The words and tones of support ticket statuses and priorities, shared by the
// ticket list and the conversation. Matching is exact: a value outside the
// tables is shown as it came in the neutral tone, an empty one as "—".

#include "app/kit/row_card.h"
#include "app/kit/status_table.h"
#include "app/kit/tr3.h"

#include <QString>

class AppLocalizations;

class SupportLabels {
public:
    SupportLabels() = delete;
    static QString status(const AppLocalizations& l, const QString& status);
    static QString priority(const AppLocalizations& l, const QString& priority);
    // The same words in the three languages.
    static Tr3 statusWords(const QString& status);
    static Tr3 priorityWords(const QString& priority);
    // A status or priority as a label and a tone.
    static const StatusTable& statuses();
    static const StatusTable& priorities();
    static Tone statusTone(const QString& status) { return statuses().tone(status); }
    static Tone priorityTone(const QString& priority) { return priorities().tone(priority); }
};
