#pragma once

// The operator console's sections: identifiers, drawer entries with their
// groups, each section's header data and the four bottom-bar entries. Every
// operator sees every section; a page reserved to a role checks it itself.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum class PlatformSection {
    dashboard,
    adminAlerts,
    enterprises,
    enterpriseHealth,
    subscriptions,
    subscriptionPlans,
    platformPayments,
    platformInvoices,
    promoCodes,
    announcements,
    emailMarketing,
    pushMarketing,
    supportTickets,
    impersonation,
    platformActivity,
    currenciesCountries,
    platformConfig,
    platformUsers,
    storageQuota,
    profile,
    help,
};

inline constexpr int platformSectionCount = 21;

// The section switch callback the home hands to the shell, pages and sheets.
using PlatformSelect = std::function<void(PlatformSection)>;

struct PlatformNavItem {
    PlatformSection section;
    QString label;
    char32_t icon;
    std::optional<QString> group;
};

struct PlatformSectionMeta {
    QString title;
    QString subtitle;
    QString description;
    char32_t icon;
    QStringList tables;
};

// The drawer's 20 entries (every section but the profile), in order.
const QList<PlatformNavItem>& platformNavItems();
// The drawer's group titles in order; the first, empty, is the untitled group.
const QStringList& platformNavGroups();
const PlatformSectionMeta& platformSectionMeta(PlatformSection section);
char32_t platformSectionIcon(PlatformSection section);

// The bottom bar: 0 dashboard, 1 enterprises, 2 platformPayments, 3 profile.
struct PlatformBottomItem {
    PlatformSection section;
    QString label;
};
const QList<PlatformBottomItem>& platformBottomItems();
std::optional<PlatformSection> platformBottomSection(int index);
std::optional<int> platformBottomIndex(PlatformSection section);

// The app bar's title: French but for the settings section, which follows the
// interface language.
QString platformShellTitle(PlatformSection section);
