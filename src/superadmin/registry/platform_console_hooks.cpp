/*
 * Keeps the console's shared install points: the section factories by enum value, the hooks and
 * the unread badge, each created on first use. A page is made anew at every sectionPage() call.
 * refresh() asks the `unreadCount` hook, whose number goes through setCount() to the `changed`
 * signal.
 */
#include "superadmin/registry/platform_console_hooks.h"

#include <QCoreApplication>
#include <QHash>

namespace {
QHash<int, PlatformScreens::Factory>& platformFactories() {
    static QHash<int, PlatformScreens::Factory> f;
    return f;
}
} // namespace

void PlatformScreens::section(PlatformSection s, Factory factory) { platformFactories().insert(static_cast<int>(s), std::move(factory)); }

QWidget* PlatformScreens::sectionPage(PlatformSection s, const PlatformSectionContext& ctx) {
    const auto it = platformFactories().constFind(static_cast<int>(s));
    // A section installed with an empty function yields no page, like one never installed.
    return it == platformFactories().constEnd() || !*it ? nullptr : (*it)(ctx);
}

bool PlatformScreens::hasSection(PlatformSection s) { return platformFactories().contains(static_cast<int>(s)); }

void PlatformScreens::resetForTesting() { platformFactories().clear(); }

PlatformConsoleHooks& PlatformConsoleHooks::instance() {
    static PlatformConsoleHooks hooks;
    return hooks;
}

void PlatformConsoleHooks::resetForTesting() {
    // Assigned in place, so references taken from instance() stay valid.
    instance() = PlatformConsoleHooks{};
    PlatformInboxBadge::instance().setCount(0);
}

PlatformInboxBadge& PlatformInboxBadge::instance() {
    static auto* badge = [] {
        auto* b = new PlatformInboxBadge;
        b->setParent(QCoreApplication::instance());
        return b;
    }();
    return *badge;
}

void PlatformInboxBadge::setCount(int count) {
    // A count of -3 becomes 0, and if the badge already shows 0 nothing is emitted.
    const int c = std::max(0, count);
    if (c == count_) return;
    count_ = c;
    emit changed(c);
}

void PlatformInboxBadge::refresh() {
    const auto& counter = PlatformConsoleHooks::instance().unreadCount;
    if (!counter) return; // no inbox yet: the badge keeps its value
    counter(this, [this](int n) { setCount(n); });
}
