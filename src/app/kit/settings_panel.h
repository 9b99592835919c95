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
// Object names: <name> (the panel), <prefix>_<key> and <prefix>_<key>Error (as in
// forms; the prefix is `fieldPrefix`, else the name), <name>Spinner, <name>Error,
// <name>ErrorText, <name>Retry, <name>Save, <name>Revert, <name>Message (or
// `messageName`), <name><action name> for each extra action.
//
// What a settings page needs beyond that, all optional:
// - no `load`: the panel shows `values` at once (the page loaded them);
// - `embedded`: a card with an icon and a title inside a page that scrolls
//   itself (no scroll area, spinner or error of its own);
// - `headings`: a heading before a field; `together`: fields side by side;
// - `enabledWhen`: a field that follows the values of others (a drawer's pin
//   only with the drawer on), checked after every change;
// - `extras`: any widget after a field (a tile, a hint); `aside`: a widget
//   beside the fields from a width on, under them below (a live preview);
// - `actions`: buttons beside Save (a test pulse), shown by the values;
// - `applyEach`: each change the user makes is saved at once with the whole
//   record; a refusal puts the values of the last save back; Save stays to
//   send everything again;
// - `ownSave` off: no Save, Revert or message: the panel joins a page's
//   shared save bar (SettingsSaveBar); `showRevert`, `showMessage` off: the
//   panel goes without them;
// - `changed`: runs after each change the user makes (a value that follows
//   another, a page that mirrors the values), before `applyEach` saves.
// Toggles are the settings switch rows: a title, the hint as a grey
// subtitle and the switch on the right.

#include "app/kit/form_sheet.h"
#include "app/kit/latest_request.h"
#include "app/theme/corvanta_roles.h"

#include <QJsonObject>
#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QStackedWidget;
class SettingsPanel;

// A heading placed before the field with the key.
struct SettingsHeading {
    QString beforeKey;
    Tr3 text;
};

// A widget of the page's own after the field with the key (empty: before the
// first field, "*": after the last).
struct SettingsExtra {
    QString afterKey;
    std::function<QWidget*(SettingsPanel& panel)> make;
};

// A button beside Save; `shownWhen` hides it by the values.
struct SettingsAction {
    QString name; // the object name is the panel's name followed by it
    Tr3 label;
    char32_t icon = 0;
    std::function<void(SettingsPanel& panel)> run;
    std::function<bool(const FormValues& values)> shownWhen;
};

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

    // The page's own pieces (see the head of this file).
    char32_t icon = 0;
    bool embedded = false;
    QString fieldPrefix;
    QString messageName;
    QJsonObject values;
    QList<SettingsHeading> headings;
    QList<QStringList> together;
    QMap<QString, std::function<bool(const FormValues& values)>> enabledWhen;
    QList<SettingsExtra> extras;
    std::function<QWidget*(SettingsPanel& panel)> aside;
    int asideFrom = 0; // the panel's width from which the aside stands beside
    QList<SettingsAction> actions;
    bool applyEach = false;
    // The message after a change saved by `applyEach`; none: `savedText`.
    std::function<QString(const QString& key)> appliedText;
    std::function<void(SettingsPanel& panel, const QString& key)> changed;
    bool ownSave = true;
    bool showRevert = true;
    bool showMessage = true;
    bool saveWhenClean = false; // Save offered with nothing changed (sends the record again)
    char32_t saveIcon = 0;
    bool answerMessageWins = false; // a success message the backend sends replaces `savedText`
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
    // The message line, for a word the page has (a shared status).
    void showMessage(const QString& text, bool success);
    // The required and extra rules; false shows the errors under the fields.
    bool validate();
    // Takes new values as the last loaded ones (a page that loaded them).
    void setValues(const QJsonObject& values);
    void setActionBusy(const QString& name, bool busy);

signals:
    void saved();
    // After every save's answer: the key a change saved (`applyEach`), empty
    // for a whole save; the message the panel shows.
    void finished(const QString& key, bool success, const QString& message);

private:
    void apply(const QJsonObject& values);
    void refreshButtons();
    void refreshEnabled();
    void userChanged(const QString& key);
    void saveNow(const QString& key);
    void setMessage(const QString& text, bool error);
    QWidget* buildSwitchRow(const FieldSpec& fs, const QColor& accent);
    void resizeEvent(QResizeEvent* e) override;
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
    CorvantaButton* save_ = nullptr;
    CorvantaButton* revert_ = nullptr;
    QMap<QString, CorvantaButton*> actions_;
    QBoxLayout* asideRow_ = nullptr;
    bool changing_ = false;
};
