/*
 * Answers a status code with a tone, a label or theme roles from a short list searched in order.
 * Roles depend on the tone alone, so codes that share a tone paint alike.
 */
#include "app/kit/status_table.h"

#include "app/theme/corvanta_roles.h"

StatusTable::StatusTable(std::initializer_list<StatusTableEntry> entries, Tone otherwise)
    : entries_(entries), otherwise_(otherwise) {}

// Compares exactly, case included; the first entry wins when a code is listed twice. The pointer
// leads into entries_, so it must not outlive the table.
const StatusTableEntry* StatusTable::find(QStringView code) const {
    for (const StatusTableEntry& e : entries_)
        if (e.code == code) return &e;
    return nullptr;
}

Tone StatusTable::tone(QStringView code) const {
    const StatusTableEntry* e = find(code);
    return e ? e->tone : otherwise_;
}

QString StatusTable::label(QStringView code, const QString& sentLabel) const {
    // Trimming only tests for blankness: a label that is shown keeps its own spaces.
    if (!sentLabel.trimmed().isEmpty()) return sentLabel;
    const StatusTableEntry* e = find(code);
    if (e && !e->label.isEmpty()) return e->label.text();
    return code.toString();
}

ToneRoles StatusTable::roles(QStringView code) const { return toneRoles(tone(code)); }

ToneRoles toneRoles(Tone tone) {
    using R = CorvantaRole;
    switch (tone) {
    case Tone::accent: return {R::statusAccentFg, R::statusAccentBg};
    case Tone::success: return {R::statusSuccessFg, R::statusSuccessBg};
    case Tone::warning: return {R::statusWarningFg, R::statusWarningBg};
    case Tone::caution: return {R::statusCautionFg, R::statusCautionBg};
    case Tone::danger: return {R::statusDangerFg, R::statusDangerBg};
    case Tone::info: return {R::statusInfoFg, R::statusInfoBg};
    // Neutral shares the return below with a value outside the enum.
    case Tone::neutral: break;
    }
    return {R::statusNeutralFg, R::statusNeutralBg};
}
