#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>
#include <QWidget>
#include <functional>

// Detail page padding rules, by the width a page is given.
double detailLayoutWidth(const QWidget* widget);                 // the parent's width when positive, else the window's
double detailEffectiveMaxWidth(double width);
double detailSideInset(double width, double maxWidth);
double detailSideInset(double width);
struct DetailPadding {
    double left = 0, top = 0, right = 0, bottom = 0;
    QMargins toMargins() const;
};
DetailPadding detailHorizontalPadding(double width, double top = 0, double bottom = 0);

struct AdaptiveGridCounts {
    int compact = 1;
    int wide = 4;
    int ultraWide = 4;
};
int adaptiveGridColumns(double width, int mediumCount, int expandedCount, AdaptiveGridCounts counts = {});

// Columns and tile width of a wrap grid; 0 columns without children.
struct WrapGridMetrics {
    int columns = 0;
    double tileWidth = 0;
};
WrapGridMetrics adaptiveWrapGridMetrics(double width, double minTileWidth, double spacing, int childCount);

// The layout behind the width-switching components: it decides at layout time
// from the width it is given.
class AdaptiveSwitchLayout : public QLayout {
public:
    enum class Mode { rowColumn, buttonBar, wrapGrid };
    AdaptiveSwitchLayout(Mode mode, double threshold, double spacing, double runSpacing = 0, QWidget* parent = nullptr);
    ~AdaptiveSwitchLayout() override;
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    // Whether the last layout put the children side by side (row or grid).
    bool isRow(double width) const;

private:
    int doLayout(const QRect& rect, bool apply) const;
    static int itemHeight(QLayoutItem* item, int width);
    Mode mode_;
    double threshold_;
    double spacing_;
    double runSpacing_;
    QList<QLayoutItem*> items_;
};

// Children side by side at their own widths from rowMinWidth on, else stacked full width.
class AdaptiveRowColumn : public QWidget {
    Q_OBJECT
public:
    AdaptiveRowColumn(const QList<QWidget*>& children, double rowMinWidth, double spacing, QWidget* parent = nullptr);
    bool isRow() const;
    double rowMinWidth() const { return rowMinWidth_; }

private:
    double rowMinWidth_;
    AdaptiveSwitchLayout* layout_;
};

// Buttons sharing the width equally from rowMinWidth on, else stacked full width.
class AdaptiveButtonBar : public QWidget {
    Q_OBJECT
public:
    AdaptiveButtonBar(const QList<QWidget*>& children, double rowMinWidth, double spacing = 10, QWidget* parent = nullptr);
    bool isRow() const;

private:
    double rowMinWidth_;
    AdaptiveSwitchLayout* layout_;
};

// Tiles of equal width, as many per line as minTileWidth allows.
class AdaptiveWrapGrid : public QWidget {
    Q_OBJECT
public:
    AdaptiveWrapGrid(const QList<QWidget*>& children, double minTileWidth, double spacing, double runSpacing,
                     QWidget* parent = nullptr);
    void addTile(QWidget* child);
    WrapGridMetrics metrics() const;

private:
    double minTileWidth_, spacing_;
    AdaptiveSwitchLayout* layout_;
};

// A detail page body built once; its padding follows the width it is given.
class DetailPageLayout : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QWidget* screen, QMargins padding, double contentWidth)>;
    DetailPageLayout(Builder builder, double topPadding = 16, double bottomPadding = 16, QWidget* parent = nullptr);
    QMargins currentPadding() const { return padding_; }
    double contentWidth() const { return contentWidth_; }
    QWidget* body() const { return body_; }

signals:
    void paddingChanged(QMargins padding, double contentWidth);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void update(double width);
    Builder builder_;
    double top_, bottom_;
    QWidget* body_ = nullptr;
    QMargins padding_;
    double contentWidth_ = -1;
};

// A child with even padding and no width limit of its own.
class AdaptiveDetailContainer : public QWidget {
    Q_OBJECT
public:
    explicit AdaptiveDetailContainer(QWidget* child, int padding = 16, QWidget* parent = nullptr);
};

// Items at their own sizes, left to right, wrapping onto further lines.
class WrapFlowLayout : public QLayout {
public:
    WrapFlowLayout(double spacing, double runSpacing, QWidget* parent = nullptr);
    ~WrapFlowLayout() override;
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    int doLayout(const QRect& rect, bool apply) const;
    double spacing_, runSpacing_;
    QList<QLayoutItem*> items_;
};
