// The sale screen with 10,000 products: the time from the point-of-sale data
// answer (its bytes) to a grid that has painted its first screen of cards,
// and the time to filter that grid by a query typed one key at a time.
#include "app/pages/pos/pos_screen.h"
#include "app/theme/corvanta_fonts.h"
#include "services/api/api_read.h"
#include "services/pos/pos_cart_sync_service.h"
#include "services/secure_session_storage.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {
QByteArray answerBytes(int count) {
    static const char* words[] = {"Chocolate", "Tea", "Coffee", "Rice", "Oil", "Water", "Honey", "Cookies",
                                  "Juice", "Salt", "Soap", "Milk", "Bread", "Pasta", "Sugar", "Flour"};
    QJsonArray products;
    for (int i = 0; i < count; ++i) {
        QJsonObject p{{"id", i + 1},
                      {"name", QStringLiteral("%1 %2 %3").arg(words[i % 16], words[(i / 16) % 16]).arg(i)},
                      {"barcode", QStringLiteral("40%1").arg(i, 11, 10, QChar('0'))},
                      {"sku", QStringLiteral("SKU-%1").arg(i)},
                      {"sale_price", 1.5 + (i % 97)},
                      {"cost_price", 1},
                      {"category_id", i % 12 + 1},
                      {"track_stock", i % 3 == 0},
                      {"stock", i % 40},
                      {"image_url", QJsonValue()}};
        products.append(p);
    }
    QJsonArray categories;
    for (int c = 1; c <= 12; ++c) categories.append(QJsonObject{{"id", c}, {"name", QStringLiteral("Category %1").arg(c)}});
    const QJsonObject data{{"products", products}, {"categories", categories}, {"customers", QJsonArray{}},
                           {"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Main"}}}}, {"currency_symbol", "€"}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

PosData decode(const QByteArray& bytes) {
    const QJsonObject data = QJsonDocument::fromJson(bytes).object().value("data").toObject();
    PosData d;
    d.products = ApiRead::objectList(data, "products");
    d.categories = ApiRead::objectList(data, "categories");
    d.shops = ApiRead::objectList(data, "shops");
    d.currencySymbol = data.value("currency_symbol").toString();
    return d;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerCorvantaFonts();
    SecureSessionStorage::instance().useInMemoryStoreForTesting();
    const int count = argc > 1 ? QString(argv[1]).toInt() : 10000;
    const int rounds = argc > 2 ? QString(argv[2]).toInt() : 7;
    const QByteArray bytes = answerBytes(count);
    QTextStream out(stdout);

    std::vector<double> toGrid, perKey, wholeQuery;
    for (int r = 0; r < rounds; ++r) {
        PosScreen screen(std::nullopt, [] {});
        screen.resize(1280, 720);
        screen.show();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        screen.applyLoadedData(decode(bytes), QJsonObject{{"id", 1}, {"shop_id", 1}});
        screen.productGrid()->viewport()->repaint(); // the first screen of cards painted
        QApplication::processEvents();
        toGrid.push_back(t.nsecsElapsed() / 1e6);

        const QString query = QStringLiteral("honey coffee 3");
        QElapsedTimer all;
        all.start();
        for (int i = 1; i <= query.size(); ++i) {
            QElapsedTimer k;
            k.start();
            screen.applySearch(query.left(i));
            screen.productGrid()->viewport()->repaint();
            perKey.push_back(k.nsecsElapsed() / 1e6);
        }
        wholeQuery.push_back(all.nsecsElapsed() / 1e6);
        if (r == 0) out << "products " << count << ", matches for \"" << query << "\": " << screen.visibleProductCount() << "\n";
        PosCartSyncService::instance().stop();
    }
    out << "answer to usable grid: median " << median(toGrid) << " ms over " << rounds << " rounds\n";
    out << "filter per typed key: median " << median(perKey) << " ms, worst "
        << *std::max_element(perKey.begin(), perKey.end()) << " ms\n";
    out << "whole 14-key query: median " << median(wholeQuery) << " ms\n";
    return 0;
}
