/*
 * Turns a list of field specs into a modal form that can load a record, check what was typed and
 * save it. Each spec becomes a row whose get and set closures hide the widget behind a JSON value,
 * so loading, dirty checks, visibility rules, validation and submit all work through those
 * closures. A user edit clears that field's error, runs the form's own change handler and then
 * re-evaluates visibility and labels. The loading_ flag mutes that path while code fills the
 * fields, and recordRead_ blocks saving until a requested record has arrived. A successful save
 * closes the sheet with the returned data.
 */
#include "app/kit/form_sheet.h"
#include "app/kit/sheet_helpers.h"

#include "app/kit/load_state.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_sheet_header.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/entity_form_sections.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"

#include <QCheckBox>
#include <cmath>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
using R = CorvantaRole;

// The caption a field shows: a required field gets the kit's mark, so a star
// the label already ends with ("Nom *") is not shown a second time.
QString formCaptionOf(const FieldSpec& fs, const QString& label) {
    // An optional field's label passes through untouched, even if it ends with a star. For a
    // required one "Nom *" loses the star, then the space before it, giving "Nom".
    if (!fs.required) return label;
    QString caption = label;
    if (caption.endsWith(u'*')) caption.chop(1);
    return caption.trimmed();
}

// Blank and unreadable text both give nullopt, so a caller that must tell them apart has to test
// the text itself. With whole set, "12" is read but "12,5" is refused rather than rounded.
std::optional<double> formNumberOf(QString text, bool whole) {
    text = text.trimmed();
    text.replace(u',', u'.');
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    if (whole) {
        const qint64 v = text.toLongLong(&ok);
        return ok ? std::optional<double>(double(v)) : std::nullopt;
    }
    return formTypedNumber(text);
}

bool formLooksLikeEmail(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return re.match(t).hasMatch();
}
// Both tests are needed: the pattern limits the characters, the count rejects strings made mostly
// of punctuation. "01 23 45" has six digits and passes; "+33 (0)1" has four and fails.
bool formLooksLikePhone(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^[+0-9 ().-]+$"));
    int digits = 0;
    for (QChar c : t) digits += c.isDigit() ? 1 : 0;
    return re.match(t).hasMatch() && digits >= 6;
}
} // namespace

// A comma counts as the decimal mark, so "1,5" gives 1.5. Grouped digits are refused: "1.000,5"
// becomes "1.000.5", which does not parse.
std::optional<double> formTypedNumber(const QString& typed) {
    QString t = typed;
    t.replace(u',', u'.');
    t = t.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

Tr3 formTooLongText(int limit, qsizetype length) {
    return Tr3("FormSheet", "%1 caractères au plus (%2 saisis)").arg(QString::number(limit)).arg(QString::number(length));
}

Tr3 formNotANumberText(bool whole) {
    return whole ? Tr3("FormSheet", "Saisissez un nombre entier") : Tr3("FormSheet", "Saisissez un nombre");
}

// A JSON number is cut towards zero, so 3.7 gives 3. Other types, including the undefined value of
// an absent key, are left to ApiRead::wholeNumber.
std::optional<qint64> FormValues::integer(const QString& key) const {
    const QJsonValue v = values_.value(key);
    if (v.isDouble()) return qint64(v.toDouble());
    return ApiRead::wholeNumber(v);
}

// The base for the other input kinds, which call this and then overwrite kind. A default changed
// here therefore reaches them too, but not customField, which starts from an empty spec.
FieldSpec FieldSpec::text(const QString& key, const Tr3& label, const Tr3& hint) {
    FieldSpec f;
    f.kind = Kind::text;
    f.key = key;
    f.label = label;
    f.hint = hint;
    return f;
}
FieldSpec FieldSpec::multiline(const QString& key, const Tr3& label, const Tr3& hint) {
    FieldSpec f = text(key, label, hint);
    f.kind = Kind::multiline;
    return f;
}
FieldSpec FieldSpec::email(const QString& key, const Tr3& label) {
    FieldSpec f = text(key, label);
    f.kind = Kind::email;
    return f;
}
FieldSpec FieldSpec::password(const QString& key, const Tr3& label) {
    FieldSpec f = text(key, label);
    f.kind = Kind::password;
    // Spaces at either end can belong to a password, so the value is read exactly as typed. The
    // required check still trims, so a password made only of spaces counts as missing.
    f.trim = false;
    return f;
}
FieldSpec FieldSpec::phone(const QString& key, const Tr3& label) {
    FieldSpec f = text(key, label);
    f.kind = Kind::phone;
    return f;
}
FieldSpec FieldSpec::integer(const QString& key, const Tr3& label, const Tr3& hint) {
    FieldSpec f = text(key, label, hint);
    f.kind = Kind::integer;
    return f;
}
FieldSpec FieldSpec::decimal(const QString& key, const Tr3& label) {
    FieldSpec f = text(key, label);
    f.kind = Kind::decimal;
    return f;
}
FieldSpec FieldSpec::select(const QString& key, const Tr3& label, QList<SelectChoice> choices, const Tr3& placeholder) {
    FieldSpec f = text(key, label);
    f.kind = Kind::select;
    f.choices = std::move(choices);
    f.placeholder = placeholder;
    return f;
}
FieldSpec FieldSpec::date(const QString& key, const Tr3& label) {
    FieldSpec f = text(key, label);
    f.kind = Kind::date;
    return f;
}
FieldSpec FieldSpec::toggle(const QString& key, const Tr3& label) {
    FieldSpec f = text(key, label);
    f.kind = Kind::toggle;
    return f;
}
// The maker is only stored here; it runs when the row is built and receives the sheet, so the
// editor can read or set other fields later.
FieldSpec FieldSpec::customField(const QString& key, std::function<FormFieldEditor(FormSheet* sheet)> make) {
    FieldSpec f;
    f.kind = Kind::custom;
    f.key = key;
    f.custom = std::move(make);
    return f;
}
// A custom field with no reader or writer: its value is undefined and setting it does nothing. The
// label is kept on the spec, but custom rows draw no caption, so the title is not shown twice.
FieldSpec FieldSpec::heading(const QString& key, const Tr3& title) {
    FieldSpec f = customField(key, [title](FormSheet*) {
        return FormFieldEditor{sheetHeading(title.text()), {}, {}};
    });
    f.label = title;
    return f;
}
FieldSpec FieldSpec::note(const QString& key, const Tr3& text) {
    FieldSpec f = customField(key, [text](FormSheet*) { return FormFieldEditor{sheetNote(text.text()), {}, {}}; });
    f.label = text;
    return f;
}

// ---------------------------------------------------------------- one field


namespace {
// A password field and its eye button on one line. A press shows or hides the
// text of every field of `group` under `scope` (the form), each eye following.
QWidget* formEyeRow(QLineEdit* edit, const QString& inputName, const QString& group, QObject* scope) {
    auto* eye = new QToolButton;
    eye->setObjectName(inputName + QStringLiteral("Eye"));
    eye->setAutoRaise(true);
    eye->setCursor(Qt::PointingHandCursor);
    eye->setFont(corvantaIconFont(18));
    eye->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QToolButton { border: none; color: @textMuted; }")));
    eye->setProperty("eyeGroup", group);
    // Stored as a plain QObject pointer so the click handler can read it back with
    // value<QObject*>() and cast it to the line edit.
    eye->setProperty("eyeEdit", QVariant::fromValue(static_cast<QObject*>(edit)));
    // Glyph, accessible name and tooltip change together, and they describe what the next press
    // will do: a visible password gets the "Masquer" wording.
    const auto look = [](QToolButton* b, bool shown) {
        b->setText(lucideGlyph(shown ? LucideIcons::eyeOff : LucideIcons::eye));
        b->setAccessibleName(shown ? Tr3("FormSheet", "Masquer le mot de passe").text() : Tr3("FormSheet", "Afficher le mot de passe").text());
        b->setToolTip(b->accessibleName());
    };
    look(eye, false);
    QPointer<QObject> within(scope);
    QObject::connect(eye, &QToolButton::clicked, eye, [eye, edit, group, within, look] {
        // The pressed field decides for its whole group. If it is hidden, all of them become
        // visible, so fields that had drifted apart end up in the same state.
        const bool show = edit->echoMode() == QLineEdit::Password;
        // When the scope is gone or is not a widget, the search falls back to the window that
        // holds the button.
        QWidget* root = qobject_cast<QWidget*>(within.data());
        if (!root) root = eye->window();
        for (QToolButton* b : root->findChildren<QToolButton*>())
            if (b->property("eyeGroup").toString() == group)
                if (auto* e = qobject_cast<QLineEdit*>(b->property("eyeEdit").value<QObject*>())) {
                    e->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
                    look(b, show);
                }
    });
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::xs);
    row->addWidget(edit, 1);
    row->addWidget(eye);
    return layoutHost(row);
}
} // namespace

namespace detail {
// Builds the widgets of one field and the closures the form uses to reach them. The caller owns
// the returned row object and must put its box into a layout, since nothing here gives the box a
// parent. A new kind has to fill both get and set, because the form calls them without testing
// them.
FormFieldRow* buildFormFieldRow(const FieldSpec& fs, const FormFieldHost& host) {
    auto* f = new FormFieldRow;
    f->field = fs;
    // A form "login" with a key "email" gives "login_email". The form later finds inputs by this
    // name, so the pattern must match the one used in followValues and enterPressed.
    const QString inputName = host.name + u'_' + fs.key;
    QWidget* input = nullptr;
    QWidget* wrapper = nullptr; // what the column shows, when the input has company
    switch (fs.kind) {
    case FieldSpec::Kind::text:
    case FieldSpec::Kind::password:
    case FieldSpec::Kind::email:
    case FieldSpec::Kind::phone:
    case FieldSpec::Kind::integer:
    case FieldSpec::Kind::decimal: {
        auto* e = new QLineEdit;
        e->setPlaceholderText(fs.hint.text());
        // No cap on the field itself: a longer text pasted in would be cut
        // without a word; the limit is checked on submit, under the field.
        if (fs.kind == FieldSpec::Kind::password) e->setEchoMode(QLineEdit::Password);
        const bool whole = fs.kind == FieldSpec::Kind::integer;
        const bool numeric = whole || fs.kind == FieldSpec::Kind::decimal;
        if (numeric || fs.numberText) e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // A numeric field returns its fallback for blank and for unreadable text alike. In an
        // integer field "12,5" therefore yields the fallback, and notANumber below is what reveals
        // the bad input. A numberText field that is not numeric keeps its value as text.
        f->get = [e, fs, numeric, whole]() -> QJsonValue {
            const QString t = fs.trim ? e->text().trimmed() : e->text();
            if (!numeric) return t;
            const auto n = formNumberOf(t, whole);
            return n ? QJsonValue(whole ? QJsonValue(qint64(*n)) : QJsonValue(*n)) : fs.fallback;
        };
        f->set = [e](const QJsonValue& v) { e->setText(ApiRead::text(v).value_or(QString())); };
        // Left unset for ordinary text, so validate tests that it exists before calling it. Blank
        // input is not reported here; that is for the required rule to judge.
        if (numeric || fs.numberText)
            f->notANumber = [e, whole = whole || (fs.numberText && fs.wholeNumber)] {
                const QString t = e->text().trimmed();
                return !t.isEmpty() && !formNumberOf(t, whole);
            };
        // textEdited fires for typing but not for setText, so no loading check is needed here,
        // unlike the multiline and toggle fields.
        QObject::connect(e, &QLineEdit::textEdited, host.context, [host, key = fs.key] { host.changed(key); });
        QObject::connect(e, &QLineEdit::returnPressed, host.context, [host, key = fs.key] {
            if (host.enter) host.enter(key);
        });
        input = e;
        // The form name in front keeps equal group names in different forms apart. Without an
        // eyeGroup the field's own key is used, so its eye acts on that field alone.
        if (fs.kind == FieldSpec::Kind::password && fs.eye) wrapper = formEyeRow(e, inputName, host.name + u'/' + (fs.eyeGroup.isEmpty() ? fs.key : fs.eyeGroup), host.context);
        break;
    }
    case FieldSpec::Kind::multiline: {
        auto* e = new QPlainTextEdit;
        e->setPlaceholderText(fs.hint.text());
        // Room for the requested lines plus a fixed 24 pixels: 4 lines at a spacing of 18 give 96.
        // A line count of zero or less still gets one line.
        e->setFixedHeight(qMax(1, fs.lines) * e->fontMetrics().lineSpacing() + 24);
        // Tab moves on to the next field instead of typing a tab character into the text.
        e->setTabChangesFocus(true);
        f->get = [e, fs]() -> QJsonValue {
            const QString t = e->toPlainText();
            return fs.trim ? t.trimmed() : t;
        };
        f->set = [e](const QJsonValue& v) { e->setPlainText(ApiRead::text(v).value_or(QString())); };
        QObject::connect(e, &QPlainTextEdit::textChanged, host.context, [host, key = fs.key] {
            // textChanged also fires when setPlainText fills the field, so changes made while
            // loading are dropped here.
            if (!host.loading()) host.changed(key);
        });
        input = e;
        break;
    }
    case FieldSpec::Kind::select: {
        CorvantaSelectFieldBase::Look look;
        look.label = formCaptionOf(fs, fs.label.text());
        if (!fs.placeholder.isEmpty()) look.placeholder = fs.placeholder.text();
        if (!fs.sheetTitle.isEmpty()) look.sheetTitle = fs.sheetTitle.text();
        look.accentColor = host.accent;
        look.required = fs.required;
        QList<CorvantaSelectOption<int>> options;
        // The option's id is its index in choices, which lets the picker work with ints while the
        // values can be any JSON.
        for (int i = 0; i < fs.choices.size(); ++i) options << CorvantaSelectOption<int>{i, fs.choices[i].label.text(), QString(), 0};
        // Shared by the pick callback, get and set, and kept alive by them after this function
        // returns. It starts as null, so a select with nothing picked counts as empty.
        auto current = std::make_shared<QJsonValue>(QJsonValue::Null);
        CorvantaSelectField<int>* sel = nullptr;
        sel = new CorvantaSelectField<int>(look, options, std::nullopt, [host, current, fs](int i) {
            if (i >= 0 && i < fs.choices.size()) *current = fs.choices[i].value;
            host.changed(fs.key);
        });
        f->get = [current] { return *current; };
        // A value that matches no choice is still kept and returned by get, although the picker is
        // given no selection; saving an untouched form thus preserves it. If two choices have
        // equal values, the later one is selected.
        f->set = [sel, current, fs](const QJsonValue& v) {
            *current = v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
            std::optional<int> index;
            for (int i = 0; i < fs.choices.size(); ++i)
                if (fs.choices[i].value == *current) index = i;
            sel->setValue(index);
        };
        input = sel;
        break;
    }
    case FieldSpec::Kind::date: {
        CorvantaDateField::Look look;
        look.label = formCaptionOf(fs, fs.label.text());
        look.required = fs.required;
        if (fs.firstDay) look.firstDate = QDateTime(*fs.firstDay, QTime(0, 0));
        // The bound is the last second of the day, so the whole last day lies within the range.
        if (fs.lastDay) look.lastDate = QDateTime(*fs.lastDay, QTime(23, 59, 59));
        auto* d = new CorvantaDateField(look, QString(), [host, key = fs.key](QString) { host.changed(key); });
        // No date is reported as null rather than an empty string.
        f->get = [d]() -> QJsonValue { return d->value().isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(d->value()); };
        f->set = [d](const QJsonValue& v) { d->setValue(ApiRead::text(v).value_or(QString())); };
        input = d;
        break;
    }
    case FieldSpec::Kind::toggle: {
        auto* c = new QCheckBox(corvantaLiteralText(fs.label.text()));
        c->setFont(CorvantaType::font(TypeStyle::bodyStrong));
        // The value is a boolean in either position, so validate does not see an unchecked box as
        // empty and a required toggle does not have to be on.
        f->get = [c]() -> QJsonValue { return c->isChecked(); };
        f->set = [c](const QJsonValue& v) { c->setChecked(ApiRead::flag(v)); };
        QObject::connect(c, &QCheckBox::toggled, host.context, [host, key = fs.key] {
            if (!host.loading()) host.changed(key);
        });
        input = c;
        // A switch's hint is its subtitle, under it.
        if (!fs.hint.isEmpty()) {
            auto* hint = new CorvantaText(fs.hint.text(), CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
            hint->setObjectName(inputName + QStringLiteral("Hint"));
            auto* pair = new QVBoxLayout;
            pair->setContentsMargins(0, 0, 0, 0);
            pair->setSpacing(0);
            pair->addWidget(c);
            pair->addWidget(hint);
            wrapper = layoutHost(pair);
            c->setAccessibleDescription(fs.hint.text());
        }
        break;
    }
    case FieldSpec::Kind::custom: {
        // Without a maker or a sheet the editor is empty, and a blank widget stands in so the code
        // below always has an input to name and place.
        const FormFieldEditor ed = fs.custom && host.sheet ? fs.custom(host.sheet) : FormFieldEditor{};
        input = ed.widget ? ed.widget : new QWidget;
        // A field takes the sheet's width: a drop-down of tenants' or plans'
        // names is cut inside its box, it never widens the sheet past the window.
        for (auto* combo : input->findChildren<QComboBox*>())
            if (combo->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
                // Only combos still on Qt's default policy are changed; one whose maker chose
                // another policy keeps it.
                combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                combo->setMinimumContentsLength(12);
            }
        // findChildren does not return the widget it is called on, so an editor that is itself a
        // combo needs its own check.
        if (auto* combo = qobject_cast<QComboBox*>(input); combo && combo->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(12);
        }
        // Without a reader the value is undefined, which validate treats as empty; marking such a
        // field required would make it fail each time it is shown.
        f->get = ed.value ? ed.value : [] { return QJsonValue(QJsonValue::Undefined); };
        f->set = ed.setValue ? ed.setValue : [](const QJsonValue&) {};
        break;
    }
    }
    // This replaces any object name the maker of a custom editor gave its top widget.
    input->setObjectName(inputName);
    // The caption above a field is not its buddy: name the control after it.
    if (!fs.label.isEmpty())
        if (auto* e = qobject_cast<QLineEdit*>(input); e || qobject_cast<QPlainTextEdit*>(input)) input->setAccessibleName(fs.label.text());
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(CorvantaSpace::xs);
    // These kinds draw their own label or, for custom, leave it to the editor. Their rows have no
    // caption, which followValues has to allow for.
    const bool ownLabel = fs.kind == FieldSpec::Kind::select || fs.kind == FieldSpec::Kind::date ||
                          fs.kind == FieldSpec::Kind::toggle || fs.kind == FieldSpec::Kind::custom;
    if (!ownLabel && !fs.label.isEmpty()) {
        f->caption = new CorvantaText(formCaptionOf(fs, fs.label.text()), CorvantaType::font(TypeStyle::label), R::color(R::textBody));
        if (fs.required) {
            // A required field is marked as the select and date fields mark theirs.
            auto* star = new CorvantaText(QStringLiteral(" *"), CorvantaType::font(TypeStyle::label), R::color(R::markDanger));
            star->setObjectName(inputName + QStringLiteral("Required"));
            column->addWidget(layoutHost(rowLayout({f->caption, star, layoutStretch()})));
        } else {
            column->addWidget(f->caption);
        }
    }
    column->addWidget(wrapper ? wrapper : input);
    f->error = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), R::color(R::statusDangerFg));
    f->error->setObjectName(inputName + QStringLiteral("Error"));
    f->error->hide();
    column->addWidget(f->error);
    f->box = layoutHost(column);
    // An undefined initial means none was given, so the widget keeps its own starting state. An
    // explicit null is still applied.
    if (fs.initial.isUndefined() == false) f->set(fs.initial);
    return f;
}
} // namespace detail


SheetFrame::Options FormSheet::frameOptionsOf(const FormSpec& form) {
    SheetFrame::Options f;
    f.name = form.name;
    f.title = form.title;
    f.subtitle = form.subtitle;
    f.icon = form.icon;
    f.accent = form.accent;
    // A form always has its submit.
    f.submitLabel = form.submitLabel.isEmpty() ? Tr3("FormSheet", "Enregistrer") : form.submitLabel;
    f.cancelLabel = form.cancelLabel;
    return f;
}

// The base class is initialised before form_, so the frame options are read from the spec before
// it is moved from. Below this point only form_ may be used.
FormSheet::FormSheet(FormSpec form, CorvantaModalRoute* route, QPointer<QWidget> opener)
    : SheetFrame(frameOptionsOf(form), route), form_(std::move(form)), opener_(std::move(opener)) {
    connect(this, &SheetFrame::submitRequested, this, &FormSheet::submit);
    const QColor accent = QColor::fromRgba(form_.accent);

    detail::FormFieldHost host;
    host.context = this;
    host.name = form_.name;
    host.accent = accent;
    host.sheet = this;
    host.changed = [this](const QString& key) { fieldChanged(key); };
    host.enter = [this](const QString& key) { enterPressed(key); };
    host.loading = [this] { return loading_; };
    QList<QWidget*> rows;
    QList<QWidget*> advancedRows;
    qsizetype advancedAt = -1; // the block stands where its first field is declared
    for (const FieldSpec& fs : form_.fields) {
        auto* f = detail::buildFormFieldRow(fs, host);
        if (fs.advanced && advancedAt < 0) advancedAt = rows.size();
        QList<QWidget*>& into = fs.advanced ? advancedRows : rows;
        // A field joins the previous one only if both are on the same side of the advanced split
        // and the previous box still stands alone as the last row. With A, then B and C both
        // asking to sit beside, A and B share a line and C starts a new one.
        const bool pairs = fs.besidePrevious && !fields_.isEmpty() && fields_.constLast()->field.advanced == fs.advanced &&
                           !into.isEmpty() && into.constLast() == fields_.constLast()->box;
        if (pairs) {
            // Two halves of one line, each field keeping its own caption and error.
            QWidget* before = into.takeLast();
            into << layoutHost(rowLayout({layoutItem(before, 1, Qt::AlignTop), layoutItem(f->box, 1, Qt::AlignTop)}, CorvantaSpace::md));
        } else {
            into << f->box;
        }
        fields_ << f;
    }
    // Main fields a and b, an advanced one, then c give advancedAt 2, so the block lands between b
    // and c. Pairing cannot cross an advanced field, so the rows before that index do not shift.
    if (!advancedRows.isEmpty()) {
        auto* inner = layoutHost(columnLayout({}, CorvantaSpace::md));
        for (QWidget* w : advancedRows) inner->layout()->addWidget(w);
        // The toggle callback is passed to the constructor before the section's address is known.
        // It goes through this holder, which is filled right after construction.
        auto holder = std::make_shared<QPointer<EntityFormCollapsible>>();
        auto* section = new EntityFormCollapsible(form_.advancedTitle.text(), form_.advancedSubtitle.text(), false,
                                                  [holder] {
                                                      if (*holder) (*holder)->setExpanded(!(*holder)->isExpanded());
                                                  },
                                                  inner, LucideIcons::slidersHorizontal);
        *holder = section;
        section->setObjectName(form_.name + QStringLiteral("Advanced"));
        // Fields declared before and after the advanced ones keep their places around it.
        rows.insert(advancedAt, section);
    }
    addToBody(rows);
    // The baseline is read back through get rather than taken from the spec, so a value that
    // trimming or a fallback alters does not make an untouched form look dirty.
    for (detail::FormFieldRow* f : fields_) initial_.insert(f->field.key, f->get());
    loading_ = false;
    followValues();
    if (form_.load) {
        // Must be cleared before the load starts: until the record arrives, submit does nothing.
        recordRead_ = false;
        loadState_ = new LoadStateView(form_.name, this);
        connect(loadState_, &LoadStateView::retryRequested, this, &FormSheet::loadRecord);
        loadRecord();
    }
}

// Runs for the first load and again for each retry. On failure recordRead_ stays false, so the
// error view remains and saving stays blocked.
void FormSheet::loadRecord() {
    setContentReplaced(loadState_, true);
    loadState_->showLoading();
    // The answer may come after the sheet has been closed and deleted, so the callback checks this
    // pointer before touching anything.
    QPointer<FormSheet> self(this);
    form_.load(this, [self](std::optional<QJsonObject> record, QString error) {
        if (!self) return;
        if (!record) {
            self->loadState_->showError(error);
            return;
        }
        // While this is set, filling the fields does not reach the form's change handler, so the
        // record's values are not taken for user edits.
        self->loading_ = true;
        for (detail::FormFieldRow* f : self->fields_)
            if (record->contains(f->field.key)) f->set(record->value(f->field.key));
        // Taken again for all fields, including those the record did not mention, so the form
        // counts as unchanged right after loading.
        for (detail::FormFieldRow* f : self->fields_) self->initial_.insert(f->field.key, f->get());
        self->loading_ = false;
        self->recordRead_ = true;
        self->setContentReplaced(self->loadState_, false);
        self->followValues();
    });
}

// Answers from the rule, not from the widget: a field inside a folded advanced section still
// counts as shown. A field without a rule is shown, and an unknown key is not.
bool FormSheet::isShown(const QString& key) const {
    for (const detail::FormFieldRow* f : fields_)
        if (f->field.key == key) return !f->field.shownWhen || f->field.shownWhen(values());
    return false;
}

void FormSheet::followValues() {
    // One snapshot serves all the rules, so they judge the same state whatever the order of the
    // fields.
    const FormValues now = values();
    for (detail::FormFieldRow* f : fields_) {
        if (f->field.shownWhen) f->box->setVisible(f->field.shownWhen(now));
        if (!f->field.labelFrom) continue;
        const QString label = f->field.labelFrom(now).text();
        if (f->caption) f->caption->setText(formCaptionOf(f->field, label));
        if (QWidget* input = f->box->findChild<QWidget*>(form_.name + u'_' + f->field.key); input && f->caption)
            input->setAccessibleName(label);
    }
    emit valuesChanged();
}

// The rows are created with plain new and held as raw pointers, so the sheet has to free them
// itself.
FormSheet::~FormSheet() { qDeleteAll(fields_); }

// The form may be the route's content or sit deeper inside it. Returns null when there is no
// route, no content or no form.
FormSheet* FormSheet::of(const CorvantaModalRoute* route) {
    if (!route || !route->content()) return nullptr;
    if (auto* f = qobject_cast<FormSheet*>(route->content())) return f;
    return route->content()->findChild<FormSheet*>();
}

// Hidden fields are included too, so a submit handler that must ignore them has to ask isShown.
FormValues FormSheet::values() const {
    FormValues v;
    for (const detail::FormFieldRow* f : fields_) v.set(f->field.key, f->get());
    return v;
}

// Undefined means there is no such field, while a select or date left blank gives null.
QJsonValue FormSheet::value(const QString& key) const {
    for (const detail::FormFieldRow* f : fields_)
        if (f->field.key == key) return f->get();
    return QJsonValue(QJsonValue::Undefined);
}

void FormSheet::setValue(const QString& key, const QJsonValue& value) {
    // The old state is restored rather than set to false, so a call made during loading does not
    // end the muting early. Because the form's change handler is not run, that handler can itself
    // call setValue without looping.
    const bool was = loading_;
    loading_ = true;
    for (detail::FormFieldRow* f : fields_)
        if (f->field.key == key) f->set(value);
    loading_ = was;
    followValues();
}

// Compares values, not edit history: typing a letter and deleting it again leaves the form
// unchanged.
bool FormSheet::isDirty() const {
    for (const detail::FormFieldRow* f : fields_)
        if (f->get() != initial_.value(f->field.key)) return true;
    return false;
}

void FormSheet::fieldChanged(const QString& key) {
    if (loading_) return;
    for (detail::FormFieldRow* f : fields_)
        if (f->field.key == key) f->error->hide();
    // The handler runs before followValues, so anything it sets in other fields is already counted
    // when visibility and labels are worked out.
    if (form_.changed) form_.changed(this, key);
    followValues();
}

void FormSheet::enterPressed(const QString& key) {
    if (form_.enterMovesOn) {
        // The next one-line field after this one takes the focus; none left: submit.
        bool after = false;
        for (detail::FormFieldRow* f : fields_) {
            if (after) {
                // Searching for a QLineEdit by name passes over selects, text areas and toggles,
                // and disabled inputs are skipped. With email then password, Enter in the first
                // moves to the second, and Enter there submits.
                if (auto* e = f->box->findChild<QLineEdit*>(form_.name + u'_' + f->field.key); e && e->isEnabled()) {
                    e->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
            // Updated after the test above, so the field where Enter was pressed is not picked as
            // its own successor.
            after = after || f->field.key == key;
        }
    }
    submit();
}

// Visits all the fields without stopping at the first failure, so the user sees every problem at
// once. Each field shows one message, from the first rule that fails.
bool FormSheet::validate() {
    bool ok = true;
    const FormValues now = values();
    for (detail::FormFieldRow* f : fields_) {
        // A hidden field is not the user's to fix: its rules wait until it shows.
        if (f->field.shownWhen && !f->field.shownWhen(now)) {
            f->error->hide();
            continue;
        }
        const QJsonValue v = f->get();
        std::optional<Tr3> problem;
        const QString t = v.isString() ? v.toString() : QString();
        const bool empty = v.isNull() || v.isUndefined() || (v.isString() && t.trimmed().isEmpty());
        // This comes first because get has already replaced the unreadable text with the fallback,
        // and the later rules would judge that instead. Further down, the field's own rule runs
        // only when no built-in one has failed, and it also receives empty optional values.
        if (f->notANumber && f->notANumber()) {
            // The field's own rule speaks first ("Montant invalide"), else the kit's.
            if (f->field.validate) problem = f->field.validate(v);
            if (!problem) problem = formNotANumberText(f->field.kind == FieldSpec::Kind::integer || f->field.wholeNumber);
        } else if (f->field.required && empty)
            problem = f->field.requiredText.isEmpty() ? Tr3("FormSheet", "Obligatoire") : f->field.requiredText;
        else if (!empty && f->field.maxLength > 0 && v.isString() && t.size() > f->field.maxLength)
            problem = formTooLongText(f->field.maxLength, t.size());
        else if (!empty && f->field.kind == FieldSpec::Kind::email && !formLooksLikeEmail(t))
            problem = Tr3("FormSheet", "Adresse e-mail invalide");
        else if (!empty && f->field.kind == FieldSpec::Kind::phone && !formLooksLikePhone(t))
            problem = Tr3("FormSheet", "Numéro de téléphone invalide");
        else if (!empty && f->field.minimum && v.isDouble() && v.toDouble() < *f->field.minimum)
            problem = Tr3("FormSheet", "Au moins %1").arg(QString::number(*f->field.minimum));
        else if (f->field.validate)
            problem = f->field.validate(v);
        // Written on success too, which removes a message left by an earlier attempt.
        f->error->setText(problem ? problem->text() : QString());
        f->error->setVisible(problem.has_value());
        ok = ok && !problem;
    }
    return ok;
}

void FormSheet::submit() {
    // The one busy guard: a second press while the save runs sends nothing;
    // and nothing is ever saved over a record that was not read.
    if (isBusy() || !recordRead_ || (route() && route()->isFinished())) return;
    if (!validate()) {
        // An older failure message from a save is removed, since the messages under the fields now
        // say what is wrong.
        setError({});
        return;
    }
    setError({});
    if (!form_.submit) return;
    // A copy taken now, so the save sends the values that were validated even if a field changes
    // afterwards.
    const FormValues v = values();
    runBusy([this, v](Finished finished) {
        QPointer<FormSheet> self(this);
        form_.submit(v, this, [self, finished](ApiActionResult r) {
            if (!self) return;
            // Called before the result is examined, so the busy state ends on failure as well and
            // the user can try again.
            finished();
            if (!r.success) {
                // The sheet stays open with every value as typed.
                const QString e = r.error.value_or(QString());
                self->setError(e.isEmpty() ? self->form_.failureText.text() : e);
                return;
            }
            // Shown on the opener because this sheet is about to close; if the opener is gone, the
            // message is skipped.
            if (!self->form_.successText.isEmpty() && self->opener_)
                CorvantaSnackBar::show(self->opener_, self->form_.successText.text());
            // A success without data still passes an empty object, which open() needs to tell a
            // save from a dismissal.
            self->closeWith(r.data.value_or(QJsonObject()));
        });
    });
}

CorvantaModalRoute* FormSheet::openForRecord(QWidget* context, FormSpec spec,
                                             std::function<void(std::optional<QJsonObject>)> onResult) {
    QPointer<QWidget> opener(context);
    // The builder lambda is stored as a copyable callable, so its copies share one spec; the sheet
    // then gets its own copy.
    auto shared = std::make_shared<FormSpec>(std::move(spec));
    // The route always carries the record; open() reduces it to "saved".
    return Sheet::open<QJsonObject>(
        context, Sheet::Kind::form,
        [shared, opener](CorvantaModalRoute* route) -> QWidget* { return new FormSheet(*shared, route, opener); },
        std::move(onResult));
}

// The result is true after a save and nullopt when the sheet closes without a record; false is not
// used.
CorvantaModalRoute* FormSheet::open(QWidget* context, FormSpec spec, std::function<void(std::optional<bool>)> onResult) {
    return openForRecord(context, std::move(spec), [onResult = std::move(onResult)](std::optional<QJsonObject> record) {
        if (onResult) onResult(record ? std::optional<bool>(true) : std::nullopt);
    });
}
