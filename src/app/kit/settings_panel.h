#pragma once

// A settings panel (company settings, console configuration) from the same
// field declarations as the forms: it loads the values, shows the fields only
// after a good load (a failed load is the error with Retry, never defaults a
// save would write back), tracks what changed, saves with one busy guard,
// reverts to the last loaded or saved values, and shows the backend's
// per-field errors under their fields.
//
//   SettingsSpec s;
//   s.name = "companySettings";
//   s.fields = {FieldSpec::text("company_name", Tr3(...)).require(), FieldSpec::email("email", Tr3(...))};
//   s.load = [](QObject* rx, auto done) { SettingsApi::fetch(rx, [done](auto r) { done(r.data, r.error.value_or("")); }); };
//   s.save = [](const FormValues& v, QObject* rx, FormSpec::Done done) { SettingsApi::save(v.body(), rx, done); };
//   auto* panel = new SettingsPanel(std::move(s));
//
// Object names: <name> (the panel), <name>_<key> and <name>_<key>Error (as in
// forms), <name>Spinner, <name>Error, <name>ErrorText, <name>Retry, <name>Save,
// <name>Revert, <name>Message.

#include "app/kit/form_sheet.h"
#include "app/kit/latest_request.h"
#include "app/theme/corvanta_roles.h"

#include <QJsonObject>
#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedWidget;

struct SettingsSpec {
    QString name;
    Tr3 title;
    Tr3 subtitle;
    QRgb accent = CorvantaRole::accent;
    QList<FieldSpec> fields; // their initial values come from the load
    // The values by wire key, or none with the error text.
    std::function<void(QObject* receiver, std::function<void(std::optional<QJsonObject> values, QString error)> done)> load;
    std::function<void(const FormValues& values, QObject* receiver, FormSpec::Done done)> save;
    Tr3 loadError = Tr3("SettingsPanel", "Impossible de charger les paramètres.");
    Tr3 savedText = Tr3("SettingsPanel", "Paramètres enregistrés");
    Tr3 failureText = Tr3("SettingsPanel", "Erreur");
    Tr3 saveLabel = Tr3("SettingsPanel", "Enregistrer");
    Tr3 revertLabel = Tr3("SettingsPanel", "Annuler les modifications");
};

class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPanel(SettingsSpec spec, QWidget* parent = nullptr);
    ~SettingsPanel() override;

    void reload();
    void save();
    void revert();
    bool isDirty() const;
    bool isLoaded() const { return loaded_; }
    bool isSaving() const { return saving_; }
    FormValues values() const;
    void setValue(const QString& key, const QJsonValue& value);
    // Errors under fields by key (others are cleared).
    void setFieldErrors(const QMap<QString, QString>& errors);
    QString message() const;

signals:
    void saved();

private:
    void apply(const QJsonObject& values);
    void refreshButtons();
    void setMessage(const QString& text, bool error);
    SettingsSpec spec_;
    LatestRequest latest_;
    QList<detail::FormFieldRow*> fields_;
    QMap<QString, QJsonValue> baseline_;
    bool loaded_ = false;
    bool saving_ = false;
    bool loading_ = false;
    QStackedWidget* stack_;
    QWidget* spinner_;
    QWidget* error_;
    CorvantaText* errorText_;
    QWidget* body_;
    CorvantaText* message_;
    CorvantaButton* save_;
    CorvantaButton* revert_;
};
