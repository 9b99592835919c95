#pragma once

// The entry page of the enterprise's security and integration tools: seven
// module tiles, a strip of four quick links and, from 900 px, a side panel
// of the same links. It loads and writes nothing.
//
// Object names: securityIntegrations, securityHubBack, securityHubTile<i>,
// securityHubQuick<i>, securityHubPanel, securityHubPanelLine<i>.

#include <QWidget>
#include <functional>

class SecurityIntegrationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SecurityIntegrationsScreen(QWidget* parent = nullptr);
    static void open(QWidget* from, std::function<void()> closed = {});
    // The tile columns and width-to-height ratio at a width.
    static int tileColumns(int width);
    static double tileRatio(int width);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void build();
    void relayout();
    QWidget* content_ = nullptr;
    QWidget* panel_ = nullptr;
    class QGridLayout* grid_ = nullptr;
    QList<QWidget*> tiles_;
    int columns_ = 0;
};

// Installs the hub and the pages it opens on their routes.
void registerSecurityScreens();
