#include "app/registry/screen_registry.h"

#include "app/kit/form_sheet.h"
#include "app/kit/tr3.h"
#include "app/registry/app_permissions.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"

#include <QMap>

namespace {
// A function-local static is built on first use, so registration does not depend on the
// initialisation order of other files.
QMap<AppSection, SectionFactory>& registrySections() {
    static QMap<AppSection, SectionFactory> map;
    return map;
}
QMap<QString, std::function<QWidget*()>>& registryLists() {
    static QMap<QString, std::function<QWidget*()>> map;
    return map;
}
QMap<QString, std::function<FormSpec()>>& registryForms() {
    static QMap<QString, std::function<FormSpec()>> map;
    return map;
}
} // namespace

// Keyed by route name alone, so names must be unique. Each value holds the Handler of the route's
// exact argument type; tryOpen casts back to it and reports unavailable on a mismatch.
QMap<QString, std::any>& ScreenRegistry::handlers() {
    static QMap<QString, std::any> map;
    return map;
}

void ScreenRegistry::section(AppSection section, SectionFactory factory) {
    if (factory) registrySections().insert(section, std::move(factory));
    else registrySections().remove(section);
}

bool ScreenRegistry::hasSection(AppSection section) { return registrySections().contains(section); }

namespace {
std::function<QWidget*(AppSection)>& registryStandIn() {
    static std::function<QWidget*(AppSection)> factory;
    return factory;
}
} // namespace

void ScreenRegistry::standIn(std::function<QWidget*(AppSection)> factory) { registryStandIn() = std::move(factory); }

QWidget* ScreenRegistry::sectionPage(AppSection section, const SectionContext& context) {
    const auto it = registrySections().constFind(section);
    if (it != registrySections().cend() && *it) return (*it)(context);
    return registryStandIn() ? registryStandIn()(section) : nullptr;
}

void ScreenRegistry::listScreen(const QString& name, std::function<QWidget*()> factory) {
    registryLists().insert(name, std::move(factory));
}
QStringList ScreenRegistry::listScreenNames() { return registryLists().keys(); }
QWidget* ScreenRegistry::makeListScreen(const QString& name) {
    // An unknown name yields an empty function, hence the test before the call.
    const auto f = registryLists().value(name);
    return f ? f() : nullptr;
}

void ScreenRegistry::form(const QString& name, std::function<FormSpec()> spec) { registryForms().insert(name, std::move(spec)); }
QStringList ScreenRegistry::formNames() { return registryForms().keys(); }
std::optional<FormSpec> ScreenRegistry::makeForm(const QString& name) {
    const auto f = registryForms().value(name);
    if (!f) return std::nullopt;
    return f();
}

void ScreenRegistry::resetForTesting() {
    registrySections().clear();
    registryStandIn() = {};
    handlers().clear();
    registryLists().clear();
    registryForms().clear();
}

bool ScreenRegistry::allowed(AppSection section) { return canAccessSection(section); }

// With no widget nothing is shown, but tryOpen still returns notAllowed.
void ScreenRegistry::tellNotAllowed(QWidget* from) {
    if (from) CorvantaSnackBar::show(from, AppLocalizations::of(from).accessNotAllowed());
}

void ScreenRegistry::tellComingSoon(QWidget* from) {
    if (from) CorvantaSnackBar::show(from, Tr3("ScreenRegistry", "Bientôt disponible").text());
}
