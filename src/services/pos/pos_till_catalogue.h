#pragma once

#include <functional>

#include "services/api/pos_api.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The lines a sale takes from the stock of a catalogue.
struct PosSoldStock {
    PosProductList products;
    QList<QJsonObject> lines;
};

// The catalogue the till sells from, kept for the program so that coming back
// to the point of sale shows it at once, and kept true:
// - one per backend, enterprise, employee and shop (another user or shop never
//   sees it), and forgotten at sign-out and on every identity switch;
// - what the till sells is taken from its stock as soon as the sale is recorded;
// - a write of the back office (a stock receipt, a product edited, a return)
//   marks it out of date, so the till reads it again when it is next shown.
class PosTillCatalogue {
public:
    // The key of the signed-in user's catalogue for a shop (0: no shop).
    static QString keyFor(qint64 shop);

    // The kept catalogue for that key, while nothing marked it out of date.
    static std::optional<PosData> current(const QString& key);
    // Keeps a catalogue asked for when changes() was `askedAt`: up to date
    // unless a write was seen while it was on its way.
    static void keep(const QString& key, const PosData& data, quint64 askedAt);
    // What changed at the till in the kept catalogue (customers found or
    // created): kept without making an out-of-date catalogue current again.
    static void update(const QString& key, const PosData& data);
    static void forget();
    // The kept copy brought up to date with an answer of what changed since
    // it was read (an answer of the whole catalogue is taken as it is); the
    // customers found at the till stay.
    static PosData withChanges(const PosData& kept, const PosData& answer);
    // Whether an answer of changes changes anything in the products.
    static bool changesAnything(const PosData& answer);

    // How many back-office writes were seen in this program run. A catalogue
    // read at one count is out of date at a higher one.
    static quint64 changes();
    // A write that may move stock or products was answered by the backend.
    static void noteChange();
    // `then` runs after each such write while `receiver` lives (a till on
    // screen reads its catalogue again), from the event loop, never inside it.
    static void onChange(QObject* receiver, std::function<void()> then);
    // Whether a request to this endpoint (its path under /api/, with a verb
    // other than GET) may change what the till sells: every write but the
    // till's own (its sales are taken from the stock here), sign-in and the
    // notifications.
    static bool changesCatalogue(const QString& path, const QByteArray& verb);
    // Watches the answers the client receives for writes that change the
    // catalogue; called again after the client was built anew.
    static void watchWrites();
    // A list the user comes back to after a write elsewhere (a stock
    // adjustment from a product, a payment from a customer) reads itself
    // again when it is shown: `reload` runs on a show that follows such a write.
    static void reloadWhenShownAfterWrites(QObject* list, std::function<void()> reload);

    // Takes the lines of a recorded sale from the stock of these products
    // (every copy of the list: the kept catalogue and the screen's).
    static void takeSold(PosProductList products, const QList<QJsonObject>& lines);
    // A sale the backend recorded: its goods leave the till's stock, unless
    // it was put on hold (the backend takes nothing for a held sale until it is paid).
    static void saleRecorded(const PosSoldStock& sold, bool held);
};
