#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QWidget;

// Opening and closing a register session (the cashier's shift) at the point
// of sale. Both sheets are bottom sheets over `context`'s window; their
// outcome reaches the caller through `onClosed`, and only while `context`
// still exists.
//
// Every close — success, Cancel, the close button, a drag or a tap outside —
// calls `onClosed` exactly once, and never while the sheet's opening or
// closing request is still on its way: a sheet dismissed during that request
// reports its close when the request has been answered (or has failed). So the caller can, and
// should, re-read the open session (PosApi::fetchPosSession) whenever the
// sheet closed without a result: the request the cashier walked away from may
// have opened or closed the register all the same.

class PosOpenRegisterSheet {
public:
    // shops: the point-of-sale data's shop maps ("id", "name"), in their order.
    // currencySymbol: the point-of-sale data's symbol, shown after the amount.
    // selectedShopId: the screen's selected shop; its tile is preselected
    //   (none: the first shop). An id that matches no tile is still sent.
    // onClosed: the new register session record (the backend's "data") after a
    //   successful opening; no value otherwise. With an empty shop list nothing
    //   is shown and onClosed runs at once with no value.
    static void show(QWidget* context, const QList<QJsonObject>& shops, const QString& currencySymbol,
                     std::optional<qint64> selectedShopId,
                     std::function<void(std::optional<QJsonObject>)> onClosed);
};

class PosCloseRegisterSheet {
public:
    // session: the screen's open register session record ("id", "shop_id",
    //   "opening_cash", "cash_sales_net", "ca_total_computed", "total_sales",
    //   "expected_cash_now", "total_sales_count"). The sheet refreshes the
    //   figures from the backend, and takes them only from this same session.
    // currencySymbol: the point-of-sale data's symbol.
    // onClosed: true once the backend closed the session; no value otherwise.
    //   After true the caller stops the live cart, clears it on the backend,
    //   forgets the session and keeps the cart.
    static void show(QWidget* context, const QString& currencySymbol, const QJsonObject& session,
                     std::function<void(std::optional<bool>)> onClosed);
};

// The cash balance check of the closing sheet, in whole cents: 1000.01
// counted against 1000 expected is a surplus of 1 cent, never "balanced".
struct RegisterBalance {
    enum class Tone { balanced, surplus, shortage };
    qint64 differenceCents = 0;
    Tone tone = Tone::balanced;

    static RegisterBalance of(double counted, double expected);
    // "+0.01 €", "-20.00 €": sign, two decimals with a point, no grouping.
    QString text(const QString& currencySymbol) const;
};

// The closing sheet's figures read from a register session record.
struct RegisterSessionTotals {
    double cashNet = 0;
    double cashRefunds = 0; // cash handed back for returns, taken off the expected cash
    double revenue = 0;
    double expected = 0;

    // revenue: "ca_total_computed" when present (0 included), else
    // "total_sales"; expected: "expected_cash_now" when above 0, else the
    // opening cash plus the net cash less the cash refunds.
    static RegisterSessionTotals of(const QJsonObject& session, double openingCash);
};
