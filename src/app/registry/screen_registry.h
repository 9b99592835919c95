#pragma once

// The screen registry: which page shows a section, and typed routes through
// which screens reach one another without knowing each other.
//
// Sections. A screen's own registration function installs its page:
//
//   void registerBrandsScreens() {
//       ScreenRegistry::section(AppSection::brands, [](const SectionContext& c) { return makeBrandsList(c.parent); });
//       ScreenRegistry::route(Routes::brandDetail, [](QWidget* from, const qint64& id, RouteDone done) {
//           BrandDetailScreen::open(from, id, std::move(done));
//       });
//   }
//
// The home asks sectionPage(section, context); a section without a page shows
// the stand-in. The composition root (AppRoutes) calls the registration
// functions; nothing else does.
//
// Routes. open(from, route, argument, done) checks the role's permission for
// the route's section first ("Access not allowed for your role"), then runs
// the installed handler; a route nobody installed says "Coming soon". done
// receives what the opened page or sheet closed with (true: it changed data).
//
//   ScreenRegistry::open(this, Routes::brandDetail, brand.id, [this](std::optional<bool> deleted) { ... });
//
// Test seams are registry entries too: a test installs a route or a section,
// and resetForTesting() (run by the test environment's reset) clears them all.
//
// Lists and forms registered with listScreen() and form() are what the list
// and form contract suites run over.

#include "app/registry/app_sections.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <optional>

class QWidget;
struct FormSpec;

// What a section page may use of the home that shows it.
struct SectionContext {
    QWidget* home = nullptr;
    // Every move goes through the permission test.
    std::function<void(AppSection)> navigate;
    std::function<void(qint64)> resumeSale;
    std::function<void()> logout;
    // The held sale the point of sale resumes, and how it says it has.
    std::optional<qint64> pendingSale;
    std::function<void()> clearPendingSale;
    // What the page is built in: the shell's frame for it. A page made without
    // it is moved there afterwards, and its whole tree styled a second time.
    QWidget* parent = nullptr;
};
using SectionFactory = std::function<QWidget*(const SectionContext&)>;

// What an opened page or sheet closed with: true when it changed data.
using RouteDone = std::function<void(std::optional<bool>)>;

// A route with no argument.
struct NoArg {
    bool operator==(const NoArg&) const = default;
};

// A typed route: its name, and the section whose permission it needs (none: any role).
template <class Arg>
struct Route {
    const char* name;
    std::optional<AppSection> section;
};

// The parent a category level is shown under.
struct CategoryLevel {
    qint64 parentId = 0;
    QString parentName;
};

// What the global search was asked for.
struct SearchRequest {
    QString query;
    bool scan = false;
    std::optional<QString> scanSourceLabel;
    std::optional<QString> rawScan;
};

// The customer portal for one customer: its e-mail, and the enterprise it signs in to (0: the employee's).
struct PortalLoginRequest {
    QString email;
    qint64 enterpriseId = 0;
    QString enterpriseName;
};

// The product form: an existing product, or a new one (id 0), prefilled from a scanned code.
struct ProductFormRequest {
    qint64 productId = 0;
    QString scannedCode;
    QJsonObject record; // the product as the opener shows it: the editor starts from it and refreshes it
    bool operator==(const ProductFormRequest&) const = default;
};

// The stock adjustment of one product, as a list that shows it knows it.
struct StockAdjustRequest {
    qint64 productId = 0;
    QString productName;
    QList<QJsonObject> shops;
    double currentQuantity = 0;
    std::optional<qint64> initialShopId;
};

// Ends the operator's support session; finished(ok, text) once it has been answered.
struct EndImpersonationRequest {
    std::function<void(bool ok, QString text)> finished;
};

namespace Routes {
inline constexpr Route<qint64> saleDetail{"saleDetail", AppSection::sales};
inline constexpr Route<qint64> productDetail{"productDetail", AppSection::products};
inline constexpr Route<qint64> brandDetail{"brandDetail", AppSection::brands};
inline constexpr Route<qint64> categoryDetail{"categoryDetail", AppSection::categories};
inline constexpr Route<CategoryLevel> categoryChildren{"categoryChildren", AppSection::categories};
inline constexpr Route<SearchRequest> globalSearch{"globalSearch", std::nullopt};
// The held sale to resume at the point of sale (installed by the tenant home).
inline constexpr Route<qint64> resumeHeldSale{"resumeHeldSale", AppSection::pos};
// The shell's buttons.
inline constexpr Route<NoArg> posScan{"posScan", std::nullopt};   // installed while the point of sale shows
inline constexpr Route<NoArg> generalScan{"generalScan", std::nullopt};
inline constexpr Route<NoArg> notifications{"notifications", std::nullopt};
inline constexpr Route<NoArg> help{"help", std::nullopt};
// The support banner's quit (installed by the operator console's code).
inline constexpr Route<EndImpersonationRequest> endImpersonation{"endImpersonation", std::nullopt};
// Catalogue and stock screens reaching one another (argument: the product id, or the sale id).
inline constexpr Route<ProductFormRequest> productForm{"productForm", AppSection::products};
inline constexpr Route<qint64> productHistory{"productHistory", AppSection::products};
inline constexpr Route<qint64> productStockTransfer{"productStockTransfer", AppSection::stock};
inline constexpr Route<qint64> productStockAdjust{"productStockAdjust", AppSection::stock};
inline constexpr Route<qint64> receiptViewer{"receiptViewer", std::nullopt};
// One customer document by id (the dashboard's overdue list, notifications).
inline constexpr Route<qint64> invoiceDetail{"invoiceDetail", AppSection::invoices};
// The customer portal's sign-in, opened from a customer's page.
inline constexpr Route<PortalLoginRequest> customerPortal{"customerPortal", AppSection::customers};
// A customer's page, opened from the dashboard's debtors and notifications (argument: the id);
// true when the customer was deactivated there.
inline constexpr Route<qint64> customerDetail{"customerDetail", AppSection::customers};
// Pages one area opens and another installs (the settings page's quick links,
// the security hub, notification taps, the sector screens).
inline constexpr Route<NoArg> rolesPermissions{"rolesPermissions", std::nullopt};
inline constexpr Route<NoArg> securityIntegrations{"securityIntegrations", std::nullopt};
inline constexpr Route<NoArg> apiKeys{"apiKeys", std::nullopt};
inline constexpr Route<NoArg> aiSettings{"aiSettings", std::nullopt};
inline constexpr Route<NoArg> appReview{"appReview", std::nullopt};
inline constexpr Route<NoArg> pushDevices{"pushDevices", std::nullopt};
inline constexpr Route<NoArg> expiryAlertLog{"expiryAlertLog", AppSection::stock};
// Screens of one area opened from another's (the alerts' adjust, the help's
// support link, the HR tools' loyalty, the team's HR sheet, the profile's reset).
inline constexpr Route<StockAdjustRequest> stockAdjust{"stockAdjust", std::nullopt};
inline constexpr Route<NoArg> supportPage{"supportPage", std::nullopt};
inline constexpr Route<NoArg> loyalty{"loyalty", std::nullopt};
inline constexpr Route<NoArg> hrMarketing{"hrMarketing", std::nullopt};
inline constexpr Route<std::optional<QString>> forgotPassword{"forgotPassword", std::nullopt};
// One support ticket's conversation (argument: the ticket id).
inline constexpr Route<qint64> supportTicketDetail{"supportTicketDetail", std::nullopt};
} // namespace Routes

enum class RouteOutcome { opened, notAllowed, unavailable };

class ScreenRegistry {
public:
    ScreenRegistry() = delete;

    // ---- Sections.
    static void section(AppSection section, SectionFactory factory);
    static bool hasSection(AppSection section);
    // The page shown for a section no screen has registered yet (installed by the composition root).
    static void standIn(std::function<QWidget*(AppSection)> factory);
    // The section's page, else the stand-in, or null when neither is installed.
    static QWidget* sectionPage(AppSection section, const SectionContext& context);

    // ---- Routes.
    template <class Arg>
    using Handler = std::function<void(QWidget* from, const Arg& argument, RouteDone done)>;

    template <class Arg>
    static void route(const Route<Arg>& route, Handler<Arg> handler) {
        if (handler) handlers().insert(QString::fromLatin1(route.name), std::any(std::move(handler)));
        else handlers().remove(QString::fromLatin1(route.name));
    }
    // Removes a route (a screen that installed it while shown, going away).
    template <class Arg>
    static void unroute(const Route<Arg>& route) {
        handlers().remove(QString::fromLatin1(route.name));
    }
    template <class Arg>
    static bool has(const Route<Arg>& route) {
        return handlers().contains(QString::fromLatin1(route.name));
    }
    template <class Arg>
    static RouteOutcome open(QWidget* from, const Route<Arg>& route, const Arg& argument, RouteDone done = {}) {
        const RouteOutcome o = tryOpen(from, route, argument, std::move(done));
        if (o == RouteOutcome::unavailable) tellComingSoon(from);
        return o;
    }
    // As open, but a route nobody installed is only reported (the caller tells the user).
    template <class Arg>
    static RouteOutcome tryOpen(QWidget* from, const Route<Arg>& route, const Arg& argument, RouteDone done = {}) {
        if (route.section && !allowed(*route.section)) {
            tellNotAllowed(from);
            return RouteOutcome::notAllowed;
        }
        const auto it = handlers().constFind(QString::fromLatin1(route.name));
        const Handler<Arg>* handler = it == handlers().cend() ? nullptr : std::any_cast<Handler<Arg>>(&*it);
        if (!handler || !*handler) return RouteOutcome::unavailable;
        (*handler)(from, argument, std::move(done));
        return RouteOutcome::opened;
    }
    static RouteOutcome open(QWidget* from, const Route<NoArg>& route, RouteDone done = {}) {
        return open(from, route, NoArg{}, std::move(done));
    }
    // Runs the route when installed, without telling anything when it is not.
    template <class Arg>
    static bool openIfInstalled(QWidget* from, const Route<Arg>& route, const Arg& argument, RouteDone done = {}) {
        if (!has(route)) return false;
        return open(from, route, argument, std::move(done)) == RouteOutcome::opened;
    }

    // ---- What the contract suites run over.
    // A list screen by name, built on its own (as its section would show it).
    static void listScreen(const QString& name, std::function<QWidget*()> factory);
    static QStringList listScreenNames();
    static QWidget* makeListScreen(const QString& name);
    // A form by name, in its create mode.
    static void form(const QString& name, std::function<FormSpec()> spec);
    static QStringList formNames();
    static std::optional<FormSpec> makeForm(const QString& name);

    // Clears every section, route, list and form (tests).
    static void resetForTesting();

private:
    static QMap<QString, std::any>& handlers();
    static bool allowed(AppSection section);
    static void tellNotAllowed(QWidget* from);
    static void tellComingSoon(QWidget* from);
};
