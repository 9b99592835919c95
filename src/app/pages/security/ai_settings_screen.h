#pragma once

// The connection to the enterprise's own forecasting service: the backend,
// never this client, calls it. The page edits the settings and asks the
// backend to test them; the stored key never comes back, only whether there
// is one and its masked form.
//
// Object names: aiSettings (the page; the kit's names below it: aiSettingsBack,
// aiSettingsSpinner, aiSettingsErrorText, aiSettingsRetry, aiSettingsHero),
// aiSettingsForm (the settings panel: aiSettingsFormSave, aiSettingsFormTest),
// aiSettings_<key> (enabled, cron_enabled, mode, endpoint, api_key,
// auth_header, model), aiSettingsClearKey, aiSettingsCopySample,
// aiSettingsMessage.

#include "app/kit/record_page.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <functional>

class CorvantaButton;
class SettingsPanel;

// The form as the backend receives it.
struct AiSettingsForm {
    bool enabled = false;
    bool cronEnabled = true;
    QString endpoint;
    QString mode = QStringLiteral("webhook");
    QString authHeader = QStringLiteral("Bearer");
    QString model;
    QString typedKey;
};
// The "config" entries in their order; a blank key is left out, clearing sends "__CLEAR__".
QList<QPair<QString, QJsonValue>> aiSettingsPayload(const AiSettingsForm& form, bool clearKey = false);
QJsonObject aiSettingsConfig(const AiSettingsForm& form, bool clearKey = false);
// The sample answer the endpoint must give, as compact JSON in its documented key order.
QString aiSettingsSampleJson();

class AiSettingsScreen : public RecordPage {
    Q_OBJECT
public:
    AiSettingsScreen();
    static void open(QWidget* from, std::function<void()> closed = {});
    AiSettingsForm form() const;

private:
    static Setup setup(AiSettingsScreen* self);
    void load(std::function<void(std::optional<QString> error)> done);
    void test();
    void clearKey();
    void setBusy(bool busy);
    void refreshKey();

    bool busy_ = false; // a test or a key clearing under way
    bool hasKey_ = false;
    QString maskedKey_;
    SettingsPanel* panel_ = nullptr;
    CorvantaButton* clearKey_ = nullptr;
};
