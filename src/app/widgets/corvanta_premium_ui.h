#pragma once

#include "app/theme/corvanta_tokens.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class CorvantaTextController;
class QScrollArea;
class QVBoxLayout;
class CorvantaProgressRing;

// Gradient banner with a title, a subtitle and an optional action pill.
class CorvantaPremiumHero : public CorvantaBox {
    Q_OBJECT
public:
    CorvantaPremiumHero(const QString& title, const QString& subtitle, const CorvantaGradient& gradient,
                        const QString& actionLabel = {}, char32_t actionIcon = 0xE13D,
                        std::function<void()> onAction = {}, QWidget* parent = nullptr);
    bool hasActionPill() const { return pill_ != nullptr; }

private:
    QWidget* pill_ = nullptr;
};

// A white list card: leading visual, title, subtitle, chips and a trailing part.
class CorvantaPremiumCard : public QWidget {
    Q_OBJECT
public:
    CorvantaPremiumCard(const QString& title, const QString& subtitle, QWidget* leading, QWidget* trailing = nullptr,
                        const QList<QWidget*>& chips = {}, std::function<void()> onTap = {},
                        QMargins margin = {0, 0, 0, 10}, QWidget* parent = nullptr);
    CorvantaTapBox* surface() const { return surface_; }

private:
    CorvantaTapBox* surface_;
};

class CorvantaBadge : public CorvantaBox {
    Q_OBJECT
public:
    CorvantaBadge(const QString& label, QColor color, std::optional<QColor> background = std::nullopt, QWidget* parent = nullptr);
    QColor fill() const { return decoration().fill; }
};

class CorvantaIconAvatar : public CorvantaBox {
    Q_OBJECT
public:
    CorvantaIconAvatar(char32_t icon, QColor color, QWidget* parent = nullptr);
};

class CorvantaEmptyState : public QWidget {
    Q_OBJECT
public:
    CorvantaEmptyState(char32_t icon, const QString& message, const QString& actionLabel = {},
                       std::function<void()> onAction = {}, QWidget* parent = nullptr);
    bool hasAction() const { return action_ != nullptr; }

private:
    QWidget* action_ = nullptr;
};

struct CorvantaStatItem {
    QString label;
    QString value;
    QColor color;
};

// Statistic cards in a wrap grid, at least 120 px each.
class CorvantaStatsRow : public QWidget {
    Q_OBJECT
public:
    explicit CorvantaStatsRow(const QList<CorvantaStatItem>& items, QWidget* parent = nullptr);
};

enum class CorvantaKeyboardType { text, multiline, number, decimal, phone, email, url };

// A filled text field bound to a caller-owned controller.
class CorvantaFormField : public QWidget {
    Q_OBJECT
public:
    CorvantaFormField(CorvantaTextController* controller, const QString& label, const QString& hint = {},
                      std::optional<CorvantaKeyboardType> keyboardType = std::nullopt, int maxLines = 1,
                      bool required = false, QWidget* parent = nullptr);
    QString shownLabel() const;
    CorvantaKeyboardType keyboardType() const { return keyboard_; }
    QWidget* input() const { return input_; }

private:
    CorvantaKeyboardType keyboard_;
    QWidget* input_;
    CorvantaText* label_;
};

class CorvantaFeatureActionCard : public CorvantaBox {
    Q_OBJECT
public:
    CorvantaFeatureActionCard(char32_t icon, const QString& title, const QString& description, const QString& actionLabel,
                              std::function<void()> onAction, bool busy, const CorvantaGradient& gradient,
                              QWidget* parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

private:
    bool busy_ = false;
    CorvantaTapBox* pill_;
    CorvantaText* pillText_;
    CorvantaProgressRing* spinner_;
    std::function<void()> onAction_;
};

// The standard module page: back button, hero, optional header and stats,
// then exactly one of spinner, error block or body.
class CorvantaModuleLayout : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString title;
        QString subtitle;
        CorvantaGradient gradient = CorvantaGradient::indigo();
        // Runs the refresh and calls done when it has completed.
        std::function<void(std::function<void()> done)> onRefresh;
        QString actionLabel;
        char32_t actionIcon = 0xE13D;
        std::function<void()> onAction;
        QList<CorvantaStatItem> stats;
        QWidget* header = nullptr;
        bool loading = false;
        QString error;
    };
    CorvantaModuleLayout(const Config& config, QWidget* body, QWidget* parent = nullptr);
    static double sideMargin(double windowWidth);
    enum class Shows { spinner, error, body };
    Shows shows() const { return shows_; }
    // Pull-to-refresh's desktop form: F5 or the refresh call.
    void refresh();
    bool isRefreshing() const { return refreshing_; }

signals:
    void backRequested();

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    Config config_;
    Shows shows_;
    QScrollArea* scroll_;
    QWidget* headerBlock_;
    QWidget* contentBlock_;
    CorvantaProgressRing* refreshRing_;
    bool refreshing_ = false;
};

// ---- form sheet

// Runs the caller's save and reports whether the sheet may close.
using CorvantaFormSubmit = std::function<void(std::function<void(bool saved)> done)>;

// A small form in a bottom sheet. Completes with true when onSubmit reported
// success (the sheet closed itself), with no value when the user closed it.
// While a submit runs the sheet cannot be closed: its result must reach the
// opener, which reloads on true.
CorvantaModalRoute* showCorvantaFormSheet(QWidget* context, const QString& title, const QString& subtitle, char32_t icon,
                                          const QList<QWidget*>& fields, const QString& submitLabel,
                                          CorvantaFormSubmit onSubmit, std::function<void(std::optional<bool>)> onResult,
                                          std::optional<QColor> accentColor = std::nullopt);

// Header of the form sheet: handle, gradient icon square, title, subtitle, close.
QWidget* corvantaSheetHeader(const QString& title, const QString& subtitle, char32_t icon, std::function<void()> onClose,
                             std::optional<QColor> accentColor);
