#pragma once

// The company settings page (section Settings): one load of every setting,
// one panel at a time behind tab chips (below 960 px) or a vertical tab list
// (from 960 px), the common save of the General, Address, Legal and
// Preferences panels in a bar under the page, and the dedicated saves of the
// Tax, POS hardware, Receipt and Security panels. A failed load shows its
// error with Retry, never defaults that a save would write back.
//
// Applying the settings refreshes the client's enterprise name, currency
// symbol, cached receipt and hardware settings and the interface language.
// Each dedicated save writes its result into the record in use, so a later
// common save or language change never brings back older values.

#include "app/kit/detail_page.h"
#include "app/registry/app_sections.h"
#include "services/api/account_api.h"
#include "services/api/enterprise_settings_api.h"

#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <functional>
#include <optional>

class KitTabBar;
class QVBoxLayout;
class ReceiptHtmlPreview;
class SettingsPanel;
class SettingsSaveBar;
struct SettingsSpec;

class SettingsScreen : public DetailPage<EnterpriseSettingsData> {
    Q_OBJECT
public:
    explicit SettingsScreen(std::function<void(AppSection)> onNavigate, QWidget* parent = nullptr);
    ~SettingsScreen() override;

    enum Tab { general = 0, address = 1, legal = 2, tax = 3, preferences = 4, hardware = 5, receipt = 6, security = 7 };

    int selectedTab() const { return selectedTab_; }
    void selectTab(int index);
    int tabCount() const;
    bool usesDedicatedSave() const;
    std::optional<QString> statusMessage() const {
        return statusMessage_ ? std::optional<QString>(statusMessage_->text()) : std::nullopt;
    }
    bool statusSuccess() const { return statusSuccess_; }
    bool isSaving() const { return saving_; }
    const SecurityPolicy& securityPolicy() const { return policy_; }
    const ReceiptSettings& receiptSettings() const { return receipt_; }
    const PosHardwareSettings& hardwareSettings() const { return hardware_; }
    const TaxSettings& taxSettings() const { return tax_; }
    const std::optional<EnterpriseSettingsData>& settingsInUse() const { return data_; }
    QString locale() const { return locale_; }
    std::optional<QString> pendingLogo() const { return logoDataUri_; }

    // The body of the common save, as it would be sent now.
    QJsonObject buildPayload() const;
    void save();
    void pickLogo();
    void changeLocale(const QString& code);

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Takes the record into the page; false when a member has the wrong kind.
    bool applyData(const EnterpriseSettingsData& data);
    void build(DetailBody& body);
    void rebuildPanel();
    void refreshSaveBar();
    void setStatus(const Tr3& text, bool success);
    void go(AppSection section);
    QWidget* tabSelector();
    QWidget* quickLinks();
    QWidget* activePanel();
    QWidget* panelGeneral();
    QWidget* panelAddress();
    QWidget* panelLegal();
    QWidget* panelPrefs();
    QWidget* panelTax();
    QWidget* panelHardware();
    QWidget* panelReceipt();
    QWidget* panelSecurity();
    // A panel of this page: the page loaded its values and keeps them.
    SettingsSpec panelSpec(const QString& name, char32_t icon, const Tr3& title) const;
    SettingsPanel* ownSavePanel(SettingsSpec declared);
    QJsonObject commonValues() const;
    // The values of a panel back into the page's state.
    void takeValues(const QJsonObject& values);
    // The shown panel's values into the state, before it is built again.
    void capturePanel();
    void rebuildBodyKeepingEdits();

    // Tax.
    QWidget* taxRatesBlock();
    void saveTaxSettings(std::function<void(ApiActionResult)> done);
    void openTaxRateSheet(const std::optional<QJsonObject>& rate);
    void confirmDeleteTaxRate(const QJsonObject& rate);
    void setTaxRates(const QList<QJsonObject>& rates);
    // POS hardware.
    void testCashDrawer();
    // Receipt.
    ReceiptSettings receiptSettingsForPreview() const;
    void patchReceipt(const std::function<void(ReceiptSettings&)>& change);
    void bumpReceiptPreview();

    std::function<void(AppSection)> onNavigate_;
    std::optional<EnterpriseSettingsData> data_;
    int selectedTab_ = 0;
    bool expanded_ = false;
    bool saving_ = false;
    // Kept as a text to show, not as shown: it follows a language switch.
    std::optional<Tr3> statusMessage_;
    bool statusSuccess_ = false;
    std::optional<QString> logoDataUri_;
    std::optional<QString> logoUrl_;
    QMap<QString, QString> texts_; // the fifteen text fields by their wire key
    QString sector_ = QStringLiteral("retail");
    std::optional<int> countryId_;
    std::optional<int> defaultCurrencyId_;
    QString timezone_ = QStringLiteral("Europe/Paris");
    QString locale_ = QStringLiteral("fr_FR");
    bool canManageSecurity_ = false;
    SecurityPolicy policy_;
    bool savingSecurity_ = false;
    ReceiptSettings receipt_;
    bool savingReceipt_ = false;
    int receiptPreviewVersion_ = 0;
    PosHardwareSettings hardware_;
    bool savingHardware_ = false;
    bool testingDrawer_ = false;
    TaxSettings tax_;
    QList<QJsonObject> taxRates_;
    QList<QJsonObject> shopsTax_;
    QMap<int, std::optional<int>> shopTaxRateIds_;
    QMap<int, std::optional<bool>> shopTaxEnabled_;
    bool savingTax_ = false;
    bool deletingTaxRate_ = false;

    QPointer<KitTabBar> tabs_;
    QPointer<QVBoxLayout> panelHost_;
    QPointer<QWidget> panel_;
    QPointer<ReceiptHtmlPreview> preview_;
    SettingsSaveBar* saveBar_ = nullptr;
};

// Installs the Settings section.
void registerSettingsScreens();
