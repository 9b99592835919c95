#pragma once

// Small painted pieces the console pages share: the indigo-to-violet
// gradient card, the white bordered card, an icon on a tinted square, a
// wrapping row of widgets and a label helper.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QWidget>
#include <optional>

class PlatformGradientCard : public QWidget {
    Q_OBJECT
public:
    explicit PlatformGradientCard(QWidget* parent = nullptr, int radius = 22, bool sky = false);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int radius_;
    bool sky_;
};

class PlatformWhiteCard : public QWidget {
    Q_OBJECT
public:
    explicit PlatformWhiteCard(QWidget* parent = nullptr, int radius = 18);
    void setAccent(std::optional<QColor> top, std::optional<QColor> left = std::nullopt);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int radius_;
    std::optional<QColor> top_, left_;
};

class PlatformIconTile : public QWidget {
    Q_OBJECT
public:
    PlatformIconTile(char32_t icon, QColor color, QColor background, int size, QWidget* parent = nullptr);
    char32_t icon() const { return icon_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    char32_t icon_;
    QColor color_, background_;
};

// Lays its items out left to right, wrapping onto further lines.
class PlatformFlowBox : public QWidget {
    Q_OBJECT
public:
    PlatformFlowBox(int hSpacing, int vSpacing, QWidget* parent = nullptr);
    void addItem(QWidget* w);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, heightForWidth(std::max(width(), 1))}; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    int place(int width, bool apply) const;
    QList<QWidget*> items_;
    int h_, v_;
};

QLabel* platformLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

// The body font with the icon font behind it, for a glyph and a label in one text.
QFont platformMixedFont(int pixelSize, QFont::Weight weight = QFont::Normal);
