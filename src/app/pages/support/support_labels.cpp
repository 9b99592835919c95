#include "app/pages/support/support_labels.h"
#include "app/theme/corvanta_roles.h"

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
