#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class Database;

// The demo rows of one area come from its data file (tools/test-backend/data/
// <area>.json, embedded in the program), keyed there by enterprise ("demo",
// "second"), and go in through that enterprise's TenantScope.

// Categories, brands, products with their stock per shop (shops by code) and
// lots. *productIds receives the products' ids in the file's order.
bool loadDemoCatalogue(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                       const QHash<QString, qint64>& shopsByCode, QList<qint64>* productIds, QString* error);
// Customers, created `createdAt`; *customerIds receives their ids in order.
bool loadDemoCustomers(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QString& createdAt,
                       QList<qint64>* customerIds, QString* error);
// Sales with their lines and payment (completed and from the till unless
// "status" and "source" say otherwise), prices including 20 % tax,
// paid in full unless "paid_share" says otherwise (a customer's credit).
// Products by SKU, customers and employees by e-mail, shops by code; `when`
// gives the time of a sale made that many days ago.
bool loadDemoSales(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QHash<QString, qint64>& shopsByCode,
                   const std::function<QString(int daysAgo)>& when, QString* error);
// The returns already recorded on those sales ("returns" of sales.json; routes/sales_routes.cpp).
bool loadDemoSaleReturns(Database& db, qint64 enterpriseId, const QString& enterpriseKey, QString* error);
// The product editor's demo data: a warehouse per shop, a variable product, a
// bundle and a weighed product (routes/products_routes.cpp).
bool loadDemoProductEditor(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                           const QHash<QString, qint64>& shopsByCode, QString* error);
// Warehouses with their bins and stock, global stock, adjustment reasons and
// transfers; products by SKU (already loaded), shops by code.
bool loadDemoStock(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QHash<QString, qint64>& shopsByCode,
                   QString* error);
// Warehouses with bins and stock, purchase orders, a receipt waiting to be
// put away, stock counts, label sheets and reorder suggestions.
bool loadDemoLogistics(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                       const QHash<QString, qint64>& shopsByCode, QString* error);
// The settings' demo rows: the point-of-sale hardware set-up and the shops'
// own tax rates (rates by name, already seeded; shops by code).
bool loadDemoSettings(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                      const QHash<QString, qint64>& shopsByCode, QString* error);
// Invoice templates, documents of every type and status with their lines and
// payments, and the invoices of some demo sales (routes/invoices_routes.cpp).
bool loadDemoInvoices(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                      const QHash<QString, qint64>& shopsByCode, QString* error);

// The operator console's demo data (data/platform.json): billing, alerts, scores and
// tickets of the seeded enterprises and more, and the support operator.
struct BackendConfig;
bool seedPlatformDemoData(Database& db, const BackendConfig& config);
// Announcements, campaigns, plans and push devices of the communication desk (data/platform_communication.json).
bool loadDemoPlatformCommunication(Database& db);
// The console's tenant management demo (data/platform_enterprises.json): quotas, plans and
// period ends, shops in maintenance or inactive, staff, read alerts and score histories.
bool loadDemoPlatformEnterprises(Database& db, const BackendConfig& config);
// The billing back office's plans, subscriptions, invoices, payments and promo
// codes (data/platform_billing.json; routes/platform_billing_routes.cpp).
bool loadDemoPlatformBilling(Database& db);
// The console's configuration keys, referentials and help articles.
bool seedPlatformOperationsDemoData(Database& db);
// The operator team, support sessions and audit journal (data/platform_team.json).
bool loadDemoPlatformTeam(Database& db, const BackendConfig& config);
// The activity journal's past entries (data/reports.json; journal_routes.cpp).
bool loadDemoReports(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                     const std::function<QString(int daysAgo)>& when, QString* error);
// Suppliers, orders and supplier invoices (after the logistics orders, which it links to their suppliers).
bool loadDemoPurchasing(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                        const QHash<QString, qint64>& shopsByCode, QString* error);
// Notifications for every route, the expiry watcher's past events and the push
// devices (data/notifications.json; routes/notification_routes.cpp).
bool loadDemoNotifications(Database& db, qint64 enterpriseId, const QString& enterpriseKey, QString* error);
// Chart of accounts, posted journal entries and this month's expenses (routes/accounting_routes.cpp).
bool loadDemoAccounting(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                        const QHash<QString, qint64>& shopsByCode, QString* error);
// Numbering sequences, exchange rates, reconciliation lines, a connector and
// supplier payments (routes/finance_routes.cpp; after the purchasing data).
bool loadDemoFinance(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                     const QHash<QString, qint64>& shopsByCode, QString* error);
// Shops' full records (type, contact, default, maintenance), a warehouse and
// further shops, more employees with their shops and HR figures (routes/org_routes.cpp).
bool loadDemoOrg(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                 const QHash<QString, qint64>& shopsByCode, QString* error);
// Time entries, leave requests, commissions on demo sales and marketing
// campaigns ("hr" of data/org.json; routes/hr_routes.cpp).
bool loadDemoHr(Database& db, qint64 enterpriseId, const QString& enterpriseKey, QString* error);
// The sector modules' rows ("sector" of data/org.json, keyed by resource file; routes/sector_routes.cpp).
bool loadDemoSector(Database& db, qint64 enterpriseId, const QString& enterpriseKey, QString* error);
// Support tickets with their conversations (data/security.json; routes/support_routes.cpp).
bool loadDemoSupport(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                     const std::function<QString(int daysAgo)>& when, QString* error);
// API keys, allowed addresses, webhooks with deliveries and the offline sync
// log (data/security.json; routes/security_routes.cpp).
bool loadDemoSecurity(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                      const std::function<QString(int daysAgo)>& when, QString* error);
