#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

// The return of goods of one sale: the lines still returnable (asked of the
// backend), a quantity per line, a reason, notes, one of the refund methods
// the backend offers and whether the goods go back into stock; completes with
// true once the backend recorded the return, with nothing when closed.
//
// Object names: saleReturnSheet, saleReturnClose, saleReturnMessage,
// saleReturnReason_<code>, saleReturnNotes, saleReturnSelectAll,
// saleReturnLine_<sale_item_id> holding saleReturnMinus, saleReturnQty,
// saleReturnPlus, saleReturnMax; saleReturnMethod_<code>, saleReturnRestock,
// saleReturnRecapItems, saleReturnRecapAmount, saleReturnError, saleReturnSubmit.
class SaleReturnFormSheet {
public:
    SaleReturnFormSheet() = delete;
    static void open(QWidget* context, qint64 saleId, std::function<void(std::optional<bool>)> done);

    // A line's chosen quantity kept within 0 .. remaining; a line with
    // nothing left (or less) stays at 0.
    static double clampQuantity(double value, double remaining);
    // The offered methods (["cash"] when none), and the one chosen at first:
    // "cash" when offered, else the first.
    static QStringList offeredMethods(const QJsonObject& data);
    static QString initialMethod(const QStringList& offered);
    // Sum of quantity × unit refund of the chosen lines; 0 with "no_refund".
    static double refundPreview(const QList<QJsonObject>& lines, const QMap<qint64, double>& quantities, const QString& method);
    // One {"sale_item_id", "quantity"} per line above 0, in the lines' order.
    static QList<QJsonObject> payloadItems(const QList<QJsonObject>& lines, const QMap<qint64, double>& quantities);
    // "12.50 €"; "12.50" alone with an empty symbol.
    static QString fmt(double amount, const QString& symbol);
    // The label of a refund method in the interface language.
    static QString refundLabel(const QString& code);
};
