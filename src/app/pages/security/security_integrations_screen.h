#pragma once

// The entry page of the enterprise's security and integration tools: seven
// module tiles, a row of four quick links and, from 900 px, a side panel of
// the same links. It loads and writes nothing.
//
// Object names: securityIntegrations (the page; the kit's names below it:
// securityIntegrationsBack, securityIntegrationsHero, securityIntegrationsFigures),
// securityHubTile_<i>, securityHubQuick<i>, securityHubPanel, securityHubPanelLine<i>.

#include "app/kit/record_page.h"

#include <functional>

class SecurityIntegrationsScreen : public RecordPage {
    Q_OBJECT
public:
    SecurityIntegrationsScreen();
    static void open(QWidget* from, std::function<void()> closed = {});
    // The tile columns and width-to-height ratio at a width.
    static int tileColumns(int width);
    static double tileRatio(int width);

protected:
    QWidget* buildSide() override;
};

// Installs the hub and the pages it opens on their routes.
void registerSecurityScreens();
