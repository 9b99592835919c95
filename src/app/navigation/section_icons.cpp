/*
 * Maps each section to its icon code point with one stateless switch.
 */
#include "app/navigation/section_icons.h"

char32_t sectionIcon(AppSection section) {
    using S = AppSection;
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a section added without a glyph.
    switch (section) {
    case S::dashboard: return 0xE1C1;
    case S::pos: return 0xE0AA;
    case S::cashRegister:
    case S::debts: return 0xE204;
    case S::sales: return 0xE15C;
    case S::purchases: return 0xE15B;
    case S::expenses: return 0xE052;
    case S::products: return 0xE129;
    case S::categories: return 0xE529;
    case S::brands: return 0xE17F;
    case S::stock: return 0xE3E6;
    case S::stockLogistics:
    case S::suppliers: return 0xE194;
    case S::alerts: return 0xE193;
    case S::customers: return 0xE1A4;
    case S::invoices: return 0xE0CC;
    case S::customerOrders: return 0xE086;
    case S::advancedFinance:
    case S::accounting: return 0xE23A;
    case S::sectorOperations: return 0xE2F1;
    case S::reports: return 0xE2A3;
    case S::activity: return 0xE1F5;
    case S::boutiques: return 0xE3E4;
    case S::employees: return 0xE474;
    case S::hrMarketing: return 0xE235;
    case S::support: return 0xE0F1;
    case S::settings: return 0xE154;
    case S::profile: return 0xE19F;
    }
    // Reached only for a value without a case; it falls back to the dashboard's glyph, so the
    // result is never zero.
    return 0xE1C1;
}
