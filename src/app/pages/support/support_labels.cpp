#include "app/pages/support/support_labels.h"

#include "l10n/app_localizations.h"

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
