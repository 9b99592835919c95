#pragma once

// The tenant's "Alerts" section: products below their threshold, out of
// stock and batches nearing expiry, in three sections with their counts, a
// search sent on Enter, type chips and a filters sheet (category, brand,
// shop, expiry window). A card opens its product; "Adjust" corrects its
// stock, "Mark" acknowledges it; "Mark all seen" acknowledges everything;
// "Journal DLC" opens the expiry watcher's log.
//
// Object names: alertsScreen (a ListScreen named "alerts": alertsList,
// alertsSearch, alertsFilters...), alertsHero, alertsJournal, alertsMarkAll.

class ListScreenBase;

ListScreenBase* createAlertsScreen(QWidget* parent = nullptr);
void registerAlertsScreens();
