#pragma once

// The words and colour pairs of support ticket statuses and priorities, shared
// by the ticket list and the conversation. Matching is exact: a value outside
// the tables is shown as it came, an empty one as "—".

#include "app/kit/row_card.h"
#include "app/kit/tr3.h"

#include <QRgb>
#include <QString>

class AppLocalizations;

struct SupportColorPair {
    QRgb text;
    QRgb background;
    bool operator==(const SupportColorPair&) const = default;
};

class SupportLabels {
public:
    SupportLabels() = delete;
    static QString status(const AppLocalizations& l, const QString& status);
    static QString priority(const AppLocalizations& l, const QString& priority);
    // The same words in the three languages.
    static Tr3 statusWords(const QString& status);
    static Tr3 priorityWords(const QString& priority);
    static SupportColorPair statusColors(const QString& status);
    static SupportColorPair priorityColors(const QString& priority);
    // The kit's nearest tone for the painted list rows.
    static Tone statusTone(const QString& status);
    static Tone priorityTone(const QString& priority);
};
