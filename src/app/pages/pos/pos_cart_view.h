#pragma once

#include <QWidget>
#include <QJsonObject>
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
    // What a line's tile shows: its tile is kept while these stay the same.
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

    // A price typed and not confirmed is set back by any change of the cart.
    bool shows(int shownAt, const ShownInputs& in) const;
    // What a tile's button does, to the line the tile shows when pressed.
    enum class Act { decrement, increment, remove, editPrice };
    void act(const PosCartItemTile* tile, Act what);
    QWidget* buildTile(QWidget* parent);

    PosScreen* screen_;
    std::vector<ShownInputs> shown_;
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
