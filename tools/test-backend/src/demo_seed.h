#pragma once

#include <QString>

class Database;
class QTextStream;
struct BackendConfig;

// Demo e-mail addresses, also used by the tests.
namespace demo {
inline constexpr char kDefaultDemoPassword[] = "demo-corvanta";
inline constexpr char kDefaultOperatorPassword[] = "operator-corvanta";
inline constexpr char kOwnerEmail[] = "owner@demo.corvanta.test";       // owner, signs in with an e-mailed code
inline constexpr char kManagerEmail[] = "manager@demo.corvanta.test";   // manager, both shops
inline constexpr char kCashierEmail[] = "cashier@demo.corvanta.test";   // cashier, first shop
inline constexpr char kUnassignedEmail[] = "new.staff@demo.corvanta.test"; // cashier without a shop
inline constexpr char kSecondOwnerEmail[] = "owner@second.corvanta.test";  // the other enterprise
inline constexpr char kOperatorEmail[] = "operator@corvanta.test";      // platform operator, super_admin
inline constexpr char kSupportEmail[] = "support@corvanta.test";        // platform operator, support (data/platform.json)
} // namespace demo

// Seeds the reference data, the demo enterprise, a second small enterprise and
// the operator account into an empty database.
bool seedDemoData(Database& db, const BackendConfig& config, QString* error);

// Prints the demo sign-ins; a password given by flag or environment is never printed.
void printDemoAccounts(QTextStream& out, const BackendConfig& config, bool created);
