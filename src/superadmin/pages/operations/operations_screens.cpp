/*
 * Passes factories, not widgets, to two registries, and builds nothing itself. PlatformScreens
 * receives builders for three console sections, which take their parent from the section context.
 * ScreenRegistry receives parentless lists and blank forms under string keys. The forms get no
 * context widget and no stored record, so each one describes a creation.
 */
#include "superadmin/pages/operations/operations_screens.h"

#include "app/kit/form_sheet.h"
#include "app/registry/screen_registry.h"
#include "superadmin/pages/operations/config_sheets.h"
#include "superadmin/pages/operations/help_sheets.h"
#include "superadmin/pages/operations/platform_config_screen.h"
#include "superadmin/pages/operations/platform_help_screen.h"
#include "superadmin/pages/operations/platform_referentials_screen.h"
#include "superadmin/pages/operations/platform_settings_screen.h"
#include "superadmin/pages/operations/referential_form_sheet.h"
#include "superadmin/registry/platform_console_hooks.h"

#include <QJsonArray>

void registerOperationsConsoleScreens() {
    // This section opens PlatformSettingsScreen, while the "platformConfig" list key further down
    // builds PlatformConfigScreen. The two entries share a name but not a screen, so check which
    // one is meant before changing either.
    PlatformScreens::section(PlatformSection::platformConfig, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformSettingsScreen(ctx.onSelect, ctx.parent);
    });
    PlatformScreens::section(PlatformSection::currenciesCountries, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformReferentialsScreen(ctx.parent);
    });
    PlatformScreens::section(PlatformSection::help, [](const PlatformSectionContext& ctx) -> QWidget* {
        return new PlatformHelpScreen(ctx.parent);
    });

    ScreenRegistry::listScreen(QStringLiteral("platformConfig"), [] { return new PlatformConfigScreen; });
    ScreenRegistry::listScreen(QStringLiteral("referentials"), [] { return new PlatformReferentialsScreen; });
    ScreenRegistry::listScreen(QStringLiteral("platformHelp"), [] { return new PlatformHelpScreen; });
    ScreenRegistry::form(QStringLiteral("configForm"), [] { return ConfigFormSheet::form(nullptr, {}, std::nullopt); });
    ScreenRegistry::form(QStringLiteral("helpArticleForm"), [] {
        // The role is passed in because the article form has a refusal for anyone but super
        // administrators; a fixed role makes the form independent of who is signed in.
        return HelpArticleFormSheet::form(nullptr, {}, std::nullopt, QStringLiteral("super_admin"));
    });
    ScreenRegistry::form(QStringLiteral("currencyForm"), [] {
        return ReferentialFormSheet::form(nullptr, ReferentialKind::currency, {}, std::nullopt);
    });
    // The country and exchange-rate forms choose currencies among the list's
    // options: the suites open them over two (a rate needs two that differ).
    const auto twoCurrencies = [] {
        return QJsonObject{{"currencies", QJsonArray{QJsonObject{{"id", 1}, {"code", "EUR"}, {"name", "Euro"}, {"symbol", "€"}},
                                                     QJsonObject{{"id", 2}, {"code", "XAF"}, {"name", "Franc CFA"}, {"symbol", "FCFA"}}}}};
    };
    // twoCurrencies is captured by value because this lambda can be called after the function has
    // returned, when a reference to the local would dangle.
    ScreenRegistry::form(QStringLiteral("countryForm"), [twoCurrencies] {
        return ReferentialFormSheet::form(nullptr, ReferentialKind::country, twoCurrencies(), std::nullopt);
    });
    ScreenRegistry::form(QStringLiteral("exchangeRateForm"), [twoCurrencies] {
        return ReferentialFormSheet::form(nullptr, ReferentialKind::exchangeRate, twoCurrencies(), std::nullopt);
    });
    // Its country is chosen among the list's options: the suites open it over two.
    ScreenRegistry::form(QStringLiteral("taxRateForm"), [] {
        // The choices sit under "countries" here, not under "currencies" as for the two forms
        // above.
        const QJsonObject options{{"countries", QJsonArray{QJsonObject{{"id", 1}, {"code", "FR"}, {"name", "France"}},
                                                           QJsonObject{{"id", 2}, {"code", "TR"}, {"name", "Türkiye"}}}}};
        return ReferentialFormSheet::form(nullptr, ReferentialKind::taxRate, options, std::nullopt);
    });
}
