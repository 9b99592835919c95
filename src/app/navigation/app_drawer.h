#pragma once

#include "app/registry/app_sections.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;
class QScrollArea;

using SectionCallback = std::function<void(AppSection)>;

// The navigation panel: header, the allowed sections by group, sign-out.
// Shown as the persistent sidebar (embedded) and inside the slide-in drawer.
class CorvantaAppDrawerPanel : public QWidget {
    Q_OBJECT
public:
    CorvantaAppDrawerPanel(AppSection section, SectionCallback onSelect, std::function<void()> onLogout,
                           bool embedded, bool collapsed, QWidget* parent = nullptr);

    void setSection(AppSection section);
    void setCollapsed(bool collapsed);
    bool collapsed() const { return collapsed_; }
    // Reads the section table, the permissions and the enterprise name again.
    void rebuild();

    static QString enterpriseNameOrDefault();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    AppSection section_;
    SectionCallback onSelect_;
    std::function<void()> onLogout_;
    bool embedded_;
    bool collapsed_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QPointer<QScrollArea> list_;
    // Where the list was scrolled: kept across rebuilds (a choice, a language
    // change); none until it is first laid out.
    std::optional<int> listScroll_;
};

// The slide-in drawer of narrow windows, over a barrier that closes it.
class CorvantaAppDrawer : public QWidget {
    Q_OBJECT
public:
    // Opens over the window that shows `host`.
    static CorvantaAppDrawer* open(QWidget* host, AppSection section, SectionCallback onSelect,
                                   std::function<void()> onLogout);
    static double widthForWindow(double windowWidth);
    static CorvantaAppDrawer* openIn(const QWidget* window);

    void close();
    CorvantaAppDrawerPanel* panel() const { return panel_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CorvantaAppDrawer(QWidget* window, AppSection section, SectionCallback onSelect, std::function<void()> onLogout);
    void layoutPanel();
    CorvantaAppDrawerPanel* panel_;
    bool closing_ = false;
};
