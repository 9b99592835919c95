#pragma once

// The connection to the enterprise's own forecasting service: the backend,
// never this client, calls it. The page edits the settings and asks the
// backend to test them; the stored key never comes back, only whether there
// is one and its masked form.
//
// Object names: aiSettings, aiSettingsBack, aiSettingsEnabled, aiSettingsCron,
// aiSettingsMode_<mode>, aiSettingsEndpoint, aiSettingsKey, aiSettingsClearKey,
// aiSettingsAuth_<value>, aiSettingsModel, aiSettingsCopySample, aiSettingsError,
// aiSettingsMessage, aiSettingsTest, aiSettingsSave, aiSettingsRetry.

#include "app/kit/latest_request.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QWidget>
#include <functional>

class CorvantaButton;
class CorvantaText;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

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

class AiSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit AiSettingsScreen(QWidget* parent = nullptr);
    static void open(QWidget* from, std::function<void()> closed = {});
    AiSettingsForm form() const;

private:
    void load();
    void save();
    void test();
    void clearKey();
    void setBusy(bool busy);
    void setMode(const QString& mode);
    void setAuth(const QString& auth);
    void showLine(CorvantaText* line, const QString& text);

    LatestRequest latest_;
    bool busy_ = false;
    bool hasKey_ = false;
    QString mode_ = QStringLiteral("webhook");
    QString auth_ = QStringLiteral("Bearer");
    QStackedWidget* stack_;
    CorvantaText* loadError_;
    QCheckBox* enabled_;
    QCheckBox* cron_;
    QList<QPushButton*> modeChips_;
    QList<QPushButton*> authChips_;
    QLineEdit* endpoint_;
    QLineEdit* key_;
    QPushButton* clearKey_;
    QWidget* modelBox_;
    QLineEdit* model_;
    CorvantaText* error_;
    CorvantaText* message_;
    CorvantaButton* test_;
    CorvantaButton* save_;
};
