#pragma once

#include <QWidget>
#include <QJsonObject>
#include <memory>
#include <optional>
#include <vector>

class CorvantaButton;
class CorvantaModalRoute;
class PosCartExtras;
class PosCartItemTile;
class PosCartLineColumn;
class PosScreen;
class PosTotalsCard;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

// The till's cart: the panel beside the products (wide layout) and the cart
// sheet (narrow layout) show it alike, and forward what is pressed to the screen.
class PosCartView : public QWidget {
public:
    // Made under its parent, where it shows: moved in once built, its fields would be styled again.
    PosCartView(PosScreen* screen, bool sheet, CorvantaModalRoute* route = nullptr, QWidget* parent = nullptr);
    // Shows the cart as it stands now.
    void refresh();

private:
    // What a line's tile shows: a tile is kept while these stay the same.
    struct ShownInputs {
        QJsonObject line;
        double step = 1;
        QString symbol;
        std::optional<double> stock, available;
        std::optional<QString> unit, priceError;
        bool operator==(const ShownInputs& o) const {
            return line == o.line && step == o.step && symbol == o.symbol && stock == o.stock &&
                   available == o.available && unit == o.unit && priceError == o.priceError;
        }
        // Where the step came from: the catalogue's record of the line's
        // product (a record read anew with the same step keeps the tile).
        qint64 productId = 0;
        QJsonObject product;
    };
    struct ShownLine {
        ShownInputs inputs;
        PosCartItemTile* tile = nullptr;
        std::shared_ptr<int> index; // the line's place in the cart, read when tapped
        int namedAt = -1;           // the place its object name says
    };

    ShownLine buildTile(ShownInputs in);
    // A price typed and not confirmed is set back by any change of the cart, as a new tile would.
    static bool shows(const ShownLine& shown, const ShownInputs& in);
    // A tile may be the one whose button is being handled: it goes once control is back in the event loop.
    void dropTile(PosCartItemTile* tile);
    // Scrolls the panel on to where a line just added at the end (after
    // `before`) will show.
    void openRoomAtEnd(QWidget* tile, QWidget* before);

    PosScreen* screen_;
    std::vector<ShownLine> shown_;
    // Tiles let go since the memory was last given back, and those of them not yet deleted.
    struct Released {
        int dropped = 0, pending = 0;
    };
    std::shared_ptr<Released> released_ = std::make_shared<Released>();
    QTimer* giveBack_ = nullptr; // gives the memory back once they are all deleted
    bool sheet_;
    CorvantaModalRoute* route_;
    QLabel* count_;
    QToolButton* clear_;
    QScrollArea* scroll_;
    QVBoxLayout* linesColumn_;
    PosCartLineColumn* lines_;
    QWidget* empty_;
    PosCartExtras* extras_;
    QLabel* customer_;
    PosTotalsCard* totals_;
    CorvantaButton* checkout_;
    CorvantaButton* receipt_ = nullptr;
    CorvantaButton* hold_ = nullptr;
};
