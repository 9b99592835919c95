#pragma once

#include <QJsonObject>
#include <QString>
#include <QWidget>
#include <functional>

// The enterprise's recorded sale returns, newest first, searchable by return
// or sale number (and customer), paged like every list. Read only.
//
// Object names: saleReturnsScreen, saleReturnsBack and the list's own
// (saleReturnsList, saleReturnsSearch, saleReturnsEmpty, saleReturnsError, ...).
class SaleReturnsScreen {
public:
    SaleReturnsScreen() = delete;
    static QWidget* create();
    static void open(QWidget* context, std::function<void()> closed = {});
    // "Sale V-1 · Boutique Centre", "Sale V-1", "Boutique Centre", or empty.
    static QString cardSubtitle(const QJsonObject& ret);
    // "05/03/2024 09:07", at the right of the amount's line; empty when none is named.
    static QString cardDate(const QJsonObject& ret);
    // The amount with two decimals and the answer's currency symbol.
    static QString cardAmount(const QJsonObject& ret, const QString& symbol);
};
