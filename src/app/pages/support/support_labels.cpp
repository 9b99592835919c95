#include "app/pages/support/support_labels.h"

#include "l10n/app_localizations.h"

Tr3 SupportLabels::statusWords(const QString& status) {
    if (status.isEmpty()) return Tr3::same(u"—");
    if (status == u"open") return {u"Open", u"Ouvert", u"Açık"};
    if (status == u"in_progress") return {u"In progress", u"En cours", u"Devam ediyor"};
    if (status == u"waiting") return {u"Waiting", u"En attente", u"Bekliyor"};
    if (status == u"resolved") return {u"Resolved", u"Résolu", u"Çözüldü"};
    if (status == u"closed") return {u"Closed", u"Fermé", u"Kapalı"};
    return Tr3::same(status);
}

Tr3 SupportLabels::priorityWords(const QString& priority) {
    if (priority.isEmpty()) return Tr3::same(u"—");
    if (priority == u"low") return {u"Low", u"Basse", u"Düşük"};
    if (priority == u"medium") return {u"Medium", u"Moyenne", u"Orta"};
    if (priority == u"high") return {u"High", u"Haute", u"Yüksek"};
    if (priority == u"urgent") return {u"Urgent", u"Urgente", u"Acil"};
    return Tr3::same(priority);
}

QString SupportLabels::status(const AppLocalizations& l, const QString& status) {
    const Tr3 w = statusWords(status);
    return l.pick(w.en, w.fr, w.tr);
}

QString SupportLabels::priority(const AppLocalizations& l, const QString& priority) {
    const Tr3 w = priorityWords(priority);
    return l.pick(w.en, w.fr, w.tr);
}

SupportColorPair SupportLabels::statusColors(const QString& status) {
    if (status == u"open") return {0xFF0EA5E9, 0xFFE0F2FE};
    if (status == u"in_progress") return {0xFFF59E0B, 0xFFFFEDD5};
    if (status == u"waiting") return {0xFF8B5CF6, 0xFFEDE9FE};
    if (status == u"resolved") return {0xFF10B981, 0xFFD1FAE5};
    return {0xFF64748B, 0xFFF1F5F9};
}

SupportColorPair SupportLabels::priorityColors(const QString& priority) {
    if (priority == u"medium") return {0xFF4F46E5, 0xFFEEF2FF};
    if (priority == u"high") return {0xFFF97316, 0xFFFFF7ED};
    if (priority == u"urgent") return {0xFFEF4444, 0xFFFEE2E2};
    return {0xFF64748B, 0xFFF1F5F9};
}

Tone SupportLabels::statusTone(const QString& status) {
    if (status == u"open") return Tone::info;
    if (status == u"in_progress") return Tone::warning;
    if (status == u"waiting") return Tone::accent;
    if (status == u"resolved") return Tone::success;
    return Tone::neutral;
}

Tone SupportLabels::priorityTone(const QString& priority) {
    if (priority == u"medium") return Tone::accent;
    if (priority == u"high") return Tone::warning;
    if (priority == u"urgent") return Tone::danger;
    return Tone::neutral;
}
