#include "app/pages/support/support_labels.h"
#include "app/theme/corvanta_roles.h"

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
    if (status == u"open") return {CorvantaPalette::sky500, CorvantaPalette::sky100};
    if (status == u"in_progress") return {CorvantaPalette::amber500, CorvantaPalette::orange100};
    if (status == u"waiting") return {CorvantaPalette::violet500, CorvantaPalette::violet100};
    if (status == u"resolved") return {CorvantaPalette::emerald500, CorvantaPalette::emerald100};
    return {CorvantaPalette::slate500, CorvantaPalette::slate100};
}

SupportColorPair SupportLabels::priorityColors(const QString& priority) {
    if (priority == u"medium") return {CorvantaPalette::indigo600, CorvantaPalette::indigo50};
    if (priority == u"high") return {CorvantaPalette::orange500, CorvantaPalette::orange50};
    if (priority == u"urgent") return {CorvantaPalette::red500, CorvantaPalette::red100};
    return {CorvantaPalette::slate500, CorvantaPalette::slate100};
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
