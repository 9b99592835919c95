#pragma once

// Forms declared once. A FormSpec names the fields (wire key, label, initial
// value from the record, rules), the submit (the family's save) and the
// texts; FormSheet::open shows it through Sheet::open and gives the values
// back as the request body.
//
//   FormSpec f;
//   f.name = "brandForm";
//   f.title = Tr3("BrandFormSheet", "Nouvelle marque");
//   f.fields = {FieldSpec::text("name", Tr3("BrandFormSheet", "Nom *")).require(Tr3("BrandFormSheet", "Le nom est obligatoire")).max(100)};
//   f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
//       BrandsApi::saveBrand(std::nullopt, v.text("name"), std::nullopt, false, rx, std::move(done));
//   };
//   FormSheet::open(this, std::move(f), list->reloadWhenSaved());
//
// The sheet's one busy guard: while the save runs a second press sends
// nothing and the sheet cannot be closed (close button, barrier, Escape).
// A failed save keeps the sheet open with every value as typed and shows the
// error; the success text, when given, is shown only after a success, and the
// sheet then completes with true, or, opened with openForRecord, with the
// record the write answered (ApiActionResult::data). Required, e-mail, phone and minimum rules
// are checked on submit and shown under their fields; nothing is sent then.
//
// Fields that depend on others: `showWhen` shows a field only while the
// form's values pass its test (a hidden field keeps its value, stays in the
// body and is not checked); `labelWhen` relabels the caption the kit draws
// above a text or number field from the values (an amount labelled by its
// unit). Both follow every change, a setValue and a loaded record;
// `valuesChanged` tells custom lines (a preview) the same.
//
// Object names: <name> (the sheet), <name>_<key> (a field's input),
// <name>_<key>Error, <name>Error, <name>Submit, <name>Cancel, <name>Close.

#include "app/kit/sheet_frame.h"
#include "app/kit/tr3.h"
#include "app/theme/corvanta_roles.h"
#include "services/api/api_action_result.h"

#include <QColor>
#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaModalRoute;
class CorvantaText;
class FormSheet;

// The values of a form by wire key. A value that is undefined is left out of the body.
class FormValues {
public:
    QJsonObject body() const { return values_; }
    QJsonValue value(const QString& key) const { return values_.value(key); }
    QString text(const QString& key) const { return values_.value(key).toString(); }
    // A whole number (or none when empty or not whole).
    std::optional<qint64> integer(const QString& key) const;
    bool flag(const QString& key) const { return values_.value(key).toBool(); }
    void set(const QString& key, const QJsonValue& v) {
        if (v.isUndefined()) values_.remove(key);
        else values_.insert(key, v);
    }

private:
    QJsonObject values_;
};

// A number as typed in a field: every "," read as ".", blanks around
// ignored; none when it is no finite number ("12,5" is 12.5, "" and "x" none).
std::optional<double> formTypedNumber(const QString& typed);

struct SelectChoice {
    QJsonValue value; // null: the "none" choice
    Tr3 label;
};

// A field's own editor, for fields the kit has no kind for (a picture picker).
struct FormFieldEditor {
    QWidget* widget = nullptr;
    std::function<QJsonValue()> value;               // undefined: leave the key out
    std::function<void(const QJsonValue&)> setValue; // optional
};

struct FieldSpec {
    enum class Kind { text, multiline, email, phone, integer, decimal, select, date, toggle, custom, password };
    Kind kind = Kind::text;
    QString key;
    Tr3 label;
    Tr3 hint;
    QJsonValue initial;
    bool required = false;
    Tr3 requiredText;          // the error under the field when it is empty
    int maxLength = 0;         // 0: no limit
    int lines = 3;             // multiline: the lines shown at a time (it scrolls beyond)
    std::optional<double> minimum;
    bool trim = true;          // texts are sent without surrounding white space
    // text: a number typed as text (sent as typed, read by the screen); letters
    // are refused like in an integer or decimal field. asNumber() sets it.
    bool numberText = false;
    bool wholeNumber = false;
    bool advanced = false;     // inside the collapsible "advanced" section
    bool besidePrevious = false; // shares a line with the field declared before it, each half the width
    // password: an eye button after the field (<form>_<key>Eye) shows or hides
    // what is typed; the fields of one group show and hide together.
    bool eye = false;
    QString eyeGroup;
    QList<SelectChoice> choices;
    Tr3 placeholder;           // select: shown while no choice matches
    Tr3 sheetTitle;            // select: the title of its choice sheet (none: the label)
    std::function<std::optional<Tr3>(const QJsonValue&)> validate; // an extra rule
    std::function<FormFieldEditor(FormSheet* sheet)> custom;
    QJsonValue fallback = QJsonValue(QJsonValue::Null); // integer, decimal: sent when the text is not a number
    std::function<bool(const FormValues&)> shownWhen;   // none: always shown
    std::function<Tr3(const FormValues&)> labelFrom;    // none: `label` always
    // date: the days the picker offers; none: from today to two years on.
    std::optional<QDate> firstDay, lastDay;

    static FieldSpec text(const QString& key, const Tr3& label, const Tr3& hint = {});
    static FieldSpec multiline(const QString& key, const Tr3& label, const Tr3& hint = {});
    static FieldSpec email(const QString& key, const Tr3& label);
    // Hidden characters, sent exactly as typed (never trimmed).
    static FieldSpec password(const QString& key, const Tr3& label);
    static FieldSpec phone(const QString& key, const Tr3& label);
    static FieldSpec integer(const QString& key, const Tr3& label, const Tr3& hint = {});
    static FieldSpec decimal(const QString& key, const Tr3& label);
    static FieldSpec select(const QString& key, const Tr3& label, QList<SelectChoice> choices, const Tr3& placeholder = {});
    static FieldSpec date(const QString& key, const Tr3& label);
    static FieldSpec toggle(const QString& key, const Tr3& label);
    static FieldSpec customField(const QString& key, std::function<FormFieldEditor(FormSheet* sheet)> make);
    // A section title between fields (<form>_<key>); it sends nothing.
    static FieldSpec heading(const QString& key, const Tr3& title);
    // A muted line of help between fields (<form>_<key>); it sends nothing.
    static FieldSpec note(const QString& key, const Tr3& text);

    FieldSpec& require(const Tr3& text = {}) {
        required = true;
        requiredText = text;
        return *this;
    }
    FieldSpec& max(int length) {
        maxLength = length;
        return *this;
    }
    FieldSpec& min(double value) {
        minimum = value;
        return *this;
    }
    FieldSpec& from(const QJsonValue& value) {
        initial = value;
        return *this;
    }
    // A text field that holds a number: "vingt" or "12 €" is refused with the
    // number fields' error; empty stays empty (required() decides).
    FieldSpec& asNumber(bool whole = false) {
        numberText = true;
        wholeNumber = whole;
        return *this;
    }
    FieldSpec& orElse(const QJsonValue& value) {
        fallback = value;
        return *this;
    }
    FieldSpec& between(const QDate& first, const QDate& last) {
        firstDay = first;
        lastDay = last;
        return *this;
    }
    FieldSpec& inAdvanced() {
        advanced = true;
        return *this;
    }
    // On the line of the field declared just before (city beside postal code).
    FieldSpec& besideThePrevious() {
        besidePrevious = true;
        return *this;
    }
    // A password with its own eye button; a group shares it with the others (a password and its confirmation).
    FieldSpec& withEye(const QString& group = {}) {
        eye = true;
        eyeGroup = group;
        return *this;
    }
    FieldSpec& showWhen(std::function<bool(const FormValues&)> test) {
        shownWhen = std::move(test);
        return *this;
    }
    FieldSpec& labelWhen(std::function<Tr3(const FormValues&)> label) {
        labelFrom = std::move(label);
        return *this;
    }
    FieldSpec& titled(const Tr3& title) {
        sheetTitle = title;
        return *this;
    }
    FieldSpec& showingLines(int count) {
        lines = count;
        return *this;
    }
};

struct FormSpec {
    using Done = std::function<void(ApiActionResult)>;
    QString name;
    Tr3 title;
    Tr3 subtitle;
    char32_t icon = 0;
    QRgb accent = CorvantaRole::accent;
    Tr3 submitLabel;
    // Shown as a button beside the submit when given; it closes the sheet.
    Tr3 cancelLabel;
    // Enter in a one-line field moves on to the next one; the last submits.
    // Off: Enter submits from any one-line field.
    bool enterMovesOn = false;
    QList<FieldSpec> fields;
    Tr3 advancedTitle;
    Tr3 advancedSubtitle;
    // Sends the values; done gets the write's result.
    std::function<void(const FormValues& values, QObject* receiver, Done done)> submit;
    // Shown in a snack bar over the opener after a success only; empty: none.
    Tr3 successText;
    // The error when a failed write names none.
    Tr3 failureText = Tr3("FormSheet", "Erreur");
    // Runs after a field's value changed by the user (a slug following a name).
    std::function<void(FormSheet* sheet, const QString& key)> changed;
    // A form that edits a stored record reads it first: while the read runs the
    // sheet shows the loading state, a failure shows the error with Retry and
    // no Save; the record's values then fill the fields by wire key. Save is
    // never offered over a record that was not read.
    using Loaded = std::function<void(std::optional<QJsonObject> record, QString error)>;
    std::function<void(QObject* receiver, Loaded done)> load;
};

namespace detail {
// One built field: its box (label, input, error line) and how to read and set it.
struct FormFieldRow {
    FieldSpec field;
    QWidget* box = nullptr;
    CorvantaText* error = nullptr;
    CorvantaText* caption = nullptr; // the label above the input, when the kit draws one
    std::function<QJsonValue()> get;
    std::function<void(const QJsonValue&)> set;
    // Number fields: true while the input holds text that is not a number
    // ("vingt"); such a field is refused, never sent as its fallback.
    std::function<bool()> notANumber;
};
// What a field reports to the form or panel that holds it.
struct FormFieldHost {
    QObject* context = nullptr;
    QString name;                                   // the object-name prefix
    QColor accent;
    FormSheet* sheet = nullptr;                     // custom fields only live in a sheet
    std::function<void(const QString& key)> changed; // the user changed a field
    std::function<void(const QString& key)> enter;  // Enter in a one-line field
    std::function<bool()> loading;                  // values being set, not typed
};
FormFieldRow* buildFormFieldRow(const FieldSpec& spec, const FormFieldHost& host);
} // namespace detail

// The error under a number field whose text is not a number.
Tr3 formNotANumberText(bool whole);
// The error under a text longer than its field takes.
Tr3 formTooLongText(int limit, qsizetype length);

// Built on SheetFrame: its header, scrolling body, footer and busy guard.
class FormSheet : public SheetFrame {
    Q_OBJECT
public:
    // Completes with true after a successful save, no value when closed.
    static CorvantaModalRoute* open(QWidget* context, FormSpec spec, std::function<void(std::optional<bool>)> onResult);
    // Completes with the record the successful write handed back (empty when
    // it named none), no value when closed.
    static CorvantaModalRoute* openForRecord(QWidget* context, FormSpec spec,
                                             std::function<void(std::optional<QJsonObject>)> onResult);
    // The sheet shown by a route, if any.
    static FormSheet* of(const CorvantaModalRoute* route);
    ~FormSheet() override;

    const FormSpec& form() const { return form_; }
    FormValues values() const;
    QJsonValue value(const QString& key) const;
    // Sets a field without counting as the user's change.
    void setValue(const QString& key, const QJsonValue& value);
    bool isSaving() const { return isBusy(); }
    bool isDirty() const;
    // Runs the submit as the button does.
    void submit();
    // A custom editor reports its change.
    void fieldChanged(const QString& key);

    // Whether the record the form edits was read (always, for a form without a load).
    bool recordRead() const { return recordRead_; }
    // Whether a field is shown now (its `showWhen` passes, or it has none).
    bool isShown(const QString& key) const;

signals:
    // The values changed: once the fields are built, after each change by the
    // user, each setValue and the loaded record.
    void valuesChanged();

private:
    FormSheet(FormSpec form, CorvantaModalRoute* route, QPointer<QWidget> opener);
    static SheetFrame::Options frameOptionsOf(const FormSpec& form);
    void loadRecord();
    bool validate();
    // Applies showWhen and labelWhen to the values now, then tells valuesChanged.
    void followValues();
    void enterPressed(const QString& key);
    FormSpec form_;
    QPointer<QWidget> opener_;
    QList<detail::FormFieldRow*> fields_;
    QMap<QString, QJsonValue> initial_;
    bool loading_ = true;
    bool recordRead_ = true;
    class LoadStateView* loadState_ = nullptr;
};
