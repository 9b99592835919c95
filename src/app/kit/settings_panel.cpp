/*
 * Builds a settings form from a SettingsSpec and carries its values through loading, editing,
 * checking and saving. The constructor lays the widgets out once; after that, `apply` fills the
 * fields and records a baseline, the values that count as stored. User edits arrive in
 * `userChanged`, which refreshes the enabled states and, with `applyEach`, saves at once;
 * otherwise the Save button starts the same `saveNow`. The flags `loading_`, `changing_` and
 * `saving_` tell a value set by the program from one the user set, and keep two saves from
 * overlapping. Nothing is saved until values have been applied, because `saveNow` returns while
 * `loaded_` is false.
 */
#include "app/kit/settings_panel.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"

#include "services/api/api_read.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
using R = CorvantaRole;
}

SettingsPanel::SettingsPanel(SettingsSpec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)) {
    setObjectName(spec_.name);
    const QColor accent = QColor::fromRgba(spec_.accent);
    stack_ = new QStackedWidget;
    spinner_ = layoutHost(columnLayout({layoutStretch(), layoutItem(new CorvantaProgressRing(32, 3, accent), 0, Qt::AlignCenter), layoutStretch()}));
    spinner_->setObjectName(spec_.name + QStringLiteral("Spinner"));
    errorText_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), R::color(R::textMuted));
    errorText_->setObjectName(spec_.name + QStringLiteral("ErrorText"));
    errorText_->setAlignment(Qt::AlignHCenter);
    auto* retry = new CorvantaButton(Tr3("SettingsPanel", "Réessayer").text(), CorvantaButton::Look::filled, accent);
    retry->setObjectName(spec_.name + QStringLiteral("Retry"));
    connect(retry, &QPushButton::clicked, this, &SettingsPanel::reload);
    error_ = layoutHost(columnLayout({layoutStretch(), errorText_, layoutSpace(CorvantaSpace::md), layoutItem(retry, 0, Qt::AlignHCenter),
                                      layoutStretch()}, 0, {24, 24, 24, 24}));
    error_->setObjectName(spec_.name + QStringLiteral("Error"));

    detail::FormFieldHost host;
    host.context = this;
    // The prefix replaces the panel's name for the field rows only. With name "Tax", fieldPrefix
    // "shop" and a field key "vat", a toggle's check box is named "shop_vat" while the Save button
    // is still "TaxSave".
    host.name = spec_.fieldPrefix.isEmpty() ? spec_.name : spec_.fieldPrefix;
    host.accent = accent;
    // Rows report edits here and can ask whether the panel is filling them in, so that both kinds
    // of row, toggles and built ones, end in the same `userChanged`.
    host.changed = [this](const QString& key) { userChanged(key); };
    host.loading = [this] { return loading_; };
    auto* column = new QVBoxLayout;
    column->setSpacing(CorvantaSpace::md);
    if (spec_.embedded && (spec_.icon || !spec_.title.isEmpty())) {
        auto* head = new QHBoxLayout;
        head->setSpacing(CorvantaSpace::smPlus);
        if (spec_.icon) head->addWidget(corvantaIcon(spec_.icon, CorvantaFontSize::title2, accent));
        head->addWidget(new CorvantaText(spec_.title.text(), CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary)), 1);
        column->addLayout(head);
    } else if (!spec_.title.isEmpty()) {
        column->addWidget(new CorvantaText(spec_.title.text(), CorvantaType::font(TypeStyle::title2), R::color(R::textPrimary)));
    }
    if (!spec_.subtitle.isEmpty()) {
        auto* sub = new CorvantaText(spec_.subtitle.text(), CorvantaType::font(spec_.embedded ? TypeStyle::caption : TypeStyle::body),
                                     R::color(R::textMuted));
        column->addWidget(sub);
    }
    const auto extrasAfter = [this, column](const QString& key) {
        for (const SettingsExtra& x : spec_.extras)
            if (x.afterKey == key && x.make)
                if (QWidget* w = x.make(*this)) column->addWidget(w);
    };
    // The empty key marks extras that stand above the first field, and "*" those that come after
    // the last one. Any other afterKey has to match a field's key exactly, or the extra is not
    // made.
    extrasAfter(QString());
    QMap<QString, QHBoxLayout*> lines; // the first key of a `together` group -> its line
    for (const FieldSpec& fs : spec_.fields) {
        for (const SettingsHeading& h : spec_.headings)
            if (h.beforeKey == fs.key) {
                auto* t = new CorvantaText(h.text.text(), CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary));
                t->setObjectName(spec_.name + QStringLiteral("Heading_") + fs.key);
                column->addWidget(t);
            }
        detail::FormFieldRow* f = nullptr;
        if (fs.kind == FieldSpec::Kind::toggle) {
            f = new detail::FormFieldRow;
            f->field = fs;
            f->box = buildSwitchRow(fs, accent);
            // buildSwitchRow returns only the box, so its one check box is looked up here. A
            // second QCheckBox added to that row could be found instead.
            auto* c = f->box->findChild<QCheckBox*>();
            c->setObjectName(host.name + u'_' + fs.key);
            f->get = [c]() -> QJsonValue { return c->isChecked(); };
            f->set = [c](const QJsonValue& v) { c->setChecked(ApiRead::flag(v)); };
            f->error = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), R::color(R::statusDangerFg), f->box);
            f->error->hide();
            // `toggled` also fires when `set` changes the state from code. Without the `loading_`
            // test, filling the form would count as a user edit and, with `applyEach`, could start
            // a save.
            connect(c, &QCheckBox::toggled, this, [this, key = fs.key] {
                if (!loading_) userChanged(key);
            });
        } else {
            f = detail::buildFormFieldRow(fs, host);
        }
        fields_ << f;
        // The loop does not stop at a match, so a key listed in several groups joins the last one.
        // A group of a single key is treated as no group.
        QStringList group;
        for (const QStringList& g : spec_.together)
            if (g.contains(fs.key)) group = g;
        if (group.size() > 1) {
            const QString first = group.first();
            // The first member reached creates the line and later ones join it. For the group
            // {"a","b"} and fields in the order a, x, b, the line holds a and b side by side and x
            // comes below it, although x precedes b in the spec.
            if (!lines.contains(first)) {
                auto* line = new QHBoxLayout;
                line->setSpacing(CorvantaSpace::smPlus);
                column->addLayout(line);
                lines.insert(first, line);
            }
            lines.value(first)->addWidget(f->box, 1, Qt::AlignTop);
        } else {
            column->addWidget(f->box);
        }
        extrasAfter(fs.key);
    }
    extrasAfter(QStringLiteral("*"));
    message_ = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::statusDangerFg));
    message_->setObjectName(spec_.messageName.isEmpty() ? spec_.name + QStringLiteral("Message") : spec_.messageName);
    message_->hide();
    column->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(CorvantaSpace::sm);
    buttons->addStretch(1);
    for (const SettingsAction& a : spec_.actions) {
        auto* b = new CorvantaButton(a.label.text(), CorvantaButton::Look::outlined, accent);
        b->setObjectName(spec_.name + a.name);
        if (a.icon) b->setLeadingIcon(a.icon);
        // The action's `run` is copied into the slot; an action without one still gets its button,
        // and a click does nothing.
        connect(b, &QPushButton::clicked, this, [this, run = a.run] {
            if (run) run(*this);
        });
        // Names must differ between actions: a repeated name replaces the earlier entry, and
        // `refreshEnabled` and `setActionBusy` would then no longer reach the first button.
        actions_.insert(a.name, b);
        buttons->addWidget(b);
    }
    if (spec_.ownSave) {
        if (spec_.showRevert) {
            revert_ = new CorvantaButton(spec_.revertLabel.text(), CorvantaButton::Look::outlined, accent);
            revert_->setObjectName(spec_.name + QStringLiteral("Revert"));
            connect(revert_, &QPushButton::clicked, this, &SettingsPanel::revert);
            buttons->addWidget(revert_);
        }
        save_ = new CorvantaButton(spec_.saveLabel.text(), CorvantaButton::Look::filled, accent);
        save_->setObjectName(spec_.name + QStringLiteral("Save"));
        if (spec_.saveIcon) save_->setLeadingIcon(spec_.saveIcon);
        connect(save_, &QPushButton::clicked, this, &SettingsPanel::save);
        buttons->addWidget(save_);
    }
    // `save_` alone is tested because the revert button is only made together with it. An unused
    // layout has no parent to free it, so it is deleted here.
    if (!actions_.isEmpty() || save_) column->addLayout(buttons);
    else delete buttons;
    // In the scrolling form the stretch takes up spare height and keeps the fields at the top. An
    // embedded panel leaves that to its page.
    if (!spec_.embedded) column->addStretch(1);
    auto* inner = new QWidget;
    if (spec_.aside) {
        auto* form = new QWidget;
        form->setLayout(column);
        column->setContentsMargins(0, 0, 0, 0);
        asideRow_ = new QBoxLayout(QBoxLayout::LeftToRight, inner);
        asideRow_->setSpacing(CorvantaSpace::lg);
        // The fields and the aside share the width 3 to 2 while side by side, so about 600 and 400
        // out of 1000 where their minimum sizes allow it.
        asideRow_->addWidget(form, 3, Qt::AlignTop);
        if (QWidget* a = spec_.aside(*this)) asideRow_->addWidget(a, 2, Qt::AlignTop);
    } else {
        inner->setLayout(column);
    }
    // This is the aside row when there is one, otherwise the column itself. Margins are set on
    // whichever is outermost, so they are applied once; in a card, the card's own layout supplies
    // them instead.
    QLayout* innerLayout = inner->layout();
    if (spec_.embedded) {
        auto* card = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(R::color(R::borderSubtle), 1));
        auto* cl = new QVBoxLayout(card);
        cl->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
        cl->addWidget(inner);
        innerLayout->setContentsMargins(0, 0, 0, 0);
        body_ = card;
    } else {
        innerLayout->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl, CorvantaSpace::lg);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(inner);
        body_ = scroll;
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (spec_.embedded) {
        // Inside a page that loaded the values and scrolls itself.
        spinner_->hide();
        error_->hide();
        // Neither widget goes into a layout here. Being children of the panel, they are still
        // deleted with it, and the pointers to them stay valid.
        spinner_->setParent(this);
        error_->setParent(this);
        delete stack_;
        stack_ = nullptr;
        outer->addWidget(body_);
    } else {
        // The spinner is added first, and a QStackedWidget shows its first page by default, so it
        // is what appears until a load answers.
        for (QWidget* w : {spinner_, error_, body_}) stack_->addWidget(w);
        outer->addWidget(stack_);
    }
    // This has to stay last: `apply` touches the fields, the message and the buttons, and a load
    // may answer before `reload` returns.
    if (spec_.load) {
        reload();
    } else {
        apply(spec_.values);
        if (stack_) stack_->setCurrentWidget(body_);
    }
}

// Returns a box with no parent yet; the constructor puts it into a layout, which gives it one. The
// check box carries no text of its own, so the label is also set as its accessible name.
QWidget* SettingsPanel::buildSwitchRow(const FieldSpec& fs, const QColor& accent) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceSunken), CorvantaShape::control));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xxs);
    texts->addWidget(new CorvantaText(fs.label.text(), CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary), box));
    if (!fs.hint.isEmpty()) texts->addWidget(new CorvantaText(fs.hint.text(), CorvantaType::font(TypeStyle::caption), R::color(R::textMuted), box));
    row->addLayout(texts, 1);
    auto* c = new QCheckBox(box);
    c->setCursor(Qt::PointingHandCursor);
    c->setAccessibleName(fs.label.text());
    Q_UNUSED(accent);
    row->addWidget(c, 0, Qt::AlignVCenter);
    return box;
}

// The rows are held by plain pointers made during construction. This body runs before QWidget
// deletes its child widgets, so the rows go first.
SettingsPanel::~SettingsPanel() { qDeleteAll(fields_); }

void SettingsPanel::reload() {
    if (!spec_.load || !stack_) return;
    // Each load takes a number, and an answer is dropped when its number is no longer the current
    // one. If two reloads overlap, only the second may fill the fields, whichever answers first.
    const int g = latest_.start();
    // The spinner shows only while there is nothing to display. A refresh of a loaded panel leaves
    // the form in view, while a retry after a failure shows the spinner again, since the failure
    // cleared `loaded_`.
    if (!loaded_) stack_->setCurrentWidget(spinner_);
    spec_.load(this, [this, g](std::optional<QJsonObject> values, QString error) {
        if (!latest_.isCurrent(g)) return;
        if (!values) {
            // Never the defaults: a save from them would overwrite the real values.
            loaded_ = false;
            errorText_->setText(error.isEmpty() ? spec_.loadError.text() : error);
            stack_->setCurrentWidget(error_);
            return;
        }
        apply(*values);
        stack_->setCurrentWidget(body_);
    });
}

// Fills the fields and makes the result the new baseline. A key that is absent takes the field's
// initial value; a key present with null is passed on as null.
void SettingsPanel::apply(const QJsonObject& values) {
    loading_ = true;
    baseline_.clear();
    for (auto* f : fields_) {
        f->set(values.contains(f->field.key) ? values.value(f->field.key) : f->field.initial);
        f->error->hide();
        // The baseline is read back from the field rather than copied from the input. A toggle
        // given the number 1 reports a boolean, and a raw 1 would never equal it, leaving an
        // untouched form dirty.
        baseline_.insert(f->field.key, f->get());
    }
    loading_ = false;
    loaded_ = true;
    refreshEnabled();
    refreshButtons();
}

void SettingsPanel::setValues(const QJsonObject& values) { apply(values); }

FormValues SettingsPanel::values() const {
    FormValues v;
    for (const auto* f : fields_) v.set(f->field.key, f->get());
    return v;
}

// Changes a field without moving the baseline, so the panel can become dirty and offer Save,
// unlike `setValues`, which starts a new baseline. It does not start a save by itself, even with
// `applyEach`.
void SettingsPanel::setValue(const QString& key, const QJsonValue& value) {
    const bool was = loading_;
    loading_ = true;
    for (auto* f : fields_)
        if (f->field.key == key) f->set(value);
    // The earlier state is restored rather than cleared, so a call made while the fields are being
    // filled does not end that guard early.
    loading_ = was;
    refreshEnabled();
    refreshButtons();
}

// Compares values, not edits: a switch turned off and on again leaves the panel clean.
bool SettingsPanel::isDirty() const {
    for (const auto* f : fields_)
        if (f->get() != baseline_.value(f->field.key)) return true;
    return false;
}

void SettingsPanel::userChanged(const QString& key) {
    // A value set by `changed` itself is no new change of the user's.
    if (changing_) return;
    for (auto* f : fields_)
        if (f->field.key == key) f->error->hide();
    setMessage({}, false);
    // The hook runs before the enabling rules and before any immediate save, so both see the
    // values it set through `setValue`.
    if (spec_.changed) {
        changing_ = true;
        spec_.changed(*this, key);
        changing_ = false;
    }
    refreshEnabled();
    refreshButtons();
    if (spec_.applyEach && loaded_) saveNow(key);
}

void SettingsPanel::refreshEnabled() {
    // The rules share one snapshot of the values. Disabling a field does not drop it: `values`
    // still reads it, and a save still sends it.
    const FormValues v = values();
    for (auto* f : fields_) {
        bool on = true;
        if (const auto rule = spec_.enabledWhen.value(f->field.key)) on = rule(v);
        // Nothing is changed while a change of this panel is being saved.
        if (spec_.applyEach && saving_) on = false;
        f->box->setEnabled(on);
    }
    for (const SettingsAction& a : spec_.actions)
        if (auto* b = actions_.value(a.name)) b->setVisible(!a.shownWhen || a.shownWhen(v));
}

// Puts back the baseline, which means the last values applied or saved and not the spec's initial
// ones. It also clears the field errors and the message, so a caller that wants to show either
// must set it afterwards.
void SettingsPanel::revert() {
    if (saving_) return;
    loading_ = true;
    for (auto* f : fields_) {
        f->set(baseline_.value(f->field.key));
        f->error->hide();
    }
    loading_ = false;
    setMessage({}, false);
    refreshEnabled();
    refreshButtons();
}

// Replaces the whole set of errors: a field missing from the map has its error cleared, and a key
// that matches no field is ignored.
void SettingsPanel::setFieldErrors(const QMap<QString, QString>& errors) {
    for (auto* f : fields_) {
        const QString e = errors.value(f->field.key);
        f->error->setText(e);
        f->error->setVisible(!e.isEmpty());
    }
}

// With `showMessage` off the label is never shown, so this stays empty; the `finished` signal
// still carries the outcome's text.
QString SettingsPanel::message() const { return message_->isVisible() ? message_->text() : QString(); }

void SettingsPanel::showMessage(const QString& text, bool success) { setMessage(text, !success); }

void SettingsPanel::setMessage(const QString& text, bool error) {
    message_->setColor(R::color(error ? R::statusDangerFg : R::statusSuccessFg));
    message_->setText(text);
    message_->setVisible(spec_.showMessage && !text.isEmpty());
}

void SettingsPanel::setActionBusy(const QString& name, bool busy) {
    if (auto* b = actions_.value(name)) {
        b->setBusy(busy);
        b->setEnabled(!busy);
    }
}

void SettingsPanel::refreshButtons() {
    const bool dirty = loaded_ && isDirty();
    if (save_) {
        // Save needs a change unless `saveWhenClean` is set. A loaded, untouched panel with that
        // option enables Save but not Revert, and before a load succeeds both are off.
        save_->setEnabled((dirty || (spec_.saveWhenClean && loaded_)) && !saving_);
        save_->setBusy(saving_);
    }
    if (revert_) revert_->setEnabled(dirty && !saving_);
}

bool SettingsPanel::validate() {
    // The form's rules: required fields, e-mail, phone.
    QMap<QString, QString> problems;
    // Each field gets at most one problem, the first that applies: unreadable number, missing
    // value, excess length, then its own rule. With maxLength 10, ten characters pass and twelve
    // are refused without the rule being asked. Text of spaces alone counts as empty, but a
    // required toggle that is off does not, since false is a value.
    for (const auto* f : fields_) {
        const QJsonValue v = f->get();
        const bool empty = v.isNull() || v.isUndefined() || (v.isString() && v.toString().trimmed().isEmpty());
        if (f->notANumber && f->notANumber()) {
            // The field's own rule may supply a better text for an unreadable number; the general
            // text is used when it returns nothing.
            std::optional<Tr3> own = f->field.validate ? f->field.validate(v) : std::nullopt;
            problems.insert(f->field.key, (own ? *own : formNotANumberText(f->field.kind == FieldSpec::Kind::integer || f->field.wholeNumber)).text());
        } else if (f->field.required && empty)
            problems.insert(f->field.key, (f->field.requiredText.isEmpty() ? Tr3("SettingsPanel", "Obligatoire") : f->field.requiredText).text());
        else if (!empty && f->field.maxLength > 0 && v.isString() && v.toString().size() > f->field.maxLength)
            problems.insert(f->field.key, formTooLongText(f->field.maxLength, v.toString().size()).text());
        else if (f->field.validate)
            if (const auto p = f->field.validate(v)) problems.insert(f->field.key, p->text());
    }
    setFieldErrors(problems);
    return problems.isEmpty();
}

void SettingsPanel::save() { saveNow(QString()); }

// An empty key means the Save button; otherwise it names the field whose change is applied at
// once. The key only decides what happens afterwards: in both cases the full set of values is
// validated and sent.
void SettingsPanel::saveNow(const QString& key) {
    if (saving_ || !loaded_ || !spec_.save) return;
    if (!validate()) {
        // A change saved at once that breaks a rule goes back.
        if (!key.isEmpty()) revert();
        return;
    }
    // Set before the refreshes below, which read it to lock the buttons and, with `applyEach`, the
    // fields.
    saving_ = true;
    // A load still under way read the record before this save: its answer
    // would put the older values back over the saved ones.
    latest_.cancel();
    setMessage({}, false);
    refreshEnabled();
    refreshButtons();
    const FormValues v = values();
    // The answer may come after the panel is gone; the QPointer is then null and the callback
    // stops before touching any member.
    QPointer<SettingsPanel> self(this);
    spec_.save(v, this, [self, key](ApiActionResult r) {
        if (!self) return;
        SettingsPanel* p = self;
        // Cleared before anything else, because `revert` does nothing while a save is marked as
        // running.
        p->saving_ = false;
        if (!r.success) {
            // The typed values stay; the backend's per-field errors go under their fields.
            QMap<QString, QString> errors;
            const QJsonObject data = r.data.value_or(QJsonObject{});
            // An entry may be a string or a list, of which only the first is shown: {"email":
            // ["taken", "too long"]} puts "taken" under the email field.
            const QJsonObject byField = data.value(u"errors").toObject();
            for (auto it = byField.begin(); it != byField.end(); ++it)
                errors.insert(it.key(), it.value().isArray() ? it.value().toArray().first().toString() : it.value().toString());
            // A change applied at once is taken back: the switch shows what is stored.
            if (!key.isEmpty()) p->revert();
            // Comes after `revert`, which hides field errors and clears the message; in the other
            // order the reason for the failure would vanish.
            p->setFieldErrors(errors);
            const QString e = r.error.value_or(QString());
            const QString text = e.isEmpty() ? p->spec_.failureText.text() : e;
            p->setMessage(text, true);
            p->refreshEnabled();
            p->refreshButtons();
            emit p->finished(key, false, text);
            return;
        }
        for (auto* f : p->fields_) p->baseline_.insert(f->field.key, f->get());
        // The first text that applies wins: `appliedText` for a single change, then the backend's
        // message if the spec prefers it and it is not empty, then the fixed `savedText`.
        const QString text = !key.isEmpty() && p->spec_.appliedText ? p->spec_.appliedText(key)
                             : p->spec_.answerMessageWins && r.message && !r.message->isEmpty() ? *r.message
                                                                                                    : p->spec_.savedText.text();
        p->setMessage(text, false);
        p->refreshEnabled();
        p->refreshButtons();
        // `finished` is emitted for success and failure alike, `saved` only after a success and
        // always second.
        emit p->finished(key, true, text);
        emit p->saved();
    });
}

// The width tested is the panel's own, not the window's: with `asideFrom` at 900, a panel 880 wide
// in a 1200 wide window puts the aside underneath.
void SettingsPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The aside stands beside the fields from its width on, under them below.
    if (asideRow_) asideRow_->setDirection(width() >= spec_.asideFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}
