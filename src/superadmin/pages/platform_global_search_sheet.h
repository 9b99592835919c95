#pragma once

// Looks for a text across tenants, licence payments and platform invoices at
// once, 350 ms after the last change of the field, up to eight hits per area.
// A hit closes the sheet and switches the console to its area's section.

#include "app/kit/latest_request.h"
#include "superadmin/registry/platform_sections.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTimer;
class QVBoxLayout;
class CorvantaModalRoute;

class PlatformGlobalSearchSheet : public QWidget {
    Q_OBJECT
public:
    PlatformGlobalSearchSheet(PlatformSelect onSelect, std::function<void()> close, QWidget* parent = nullptr);
    // Opens as a tall bottom sheet over the window of `from`.
    static CorvantaModalRoute* open(QWidget* from, PlatformSelect onSelect);

    static constexpr int debounceMs = 350;
    bool isLoading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }

private:
    void onTextChanged();
    void search();
    void closeAndGo(PlatformSection section);
    void render();
    QWidget* resultTile(const QString& title, const QString& subtitle, char32_t icon, PlatformSection section);

    PlatformSelect onSelect_;
    std::function<void()> close_;
    QLineEdit* field_;
    QTimer* timer_;
    QWidget* spinner_;
    QLabel* message_;
    QWidget* results_ = nullptr;
    QVBoxLayout* column_;
    bool loading_ = false;
    std::optional<QString> error_;
    QList<QJsonObject> enterprises_, payments_, invoices_;
    LatestRequest latest_;
};
