#include "app/kit/settings_panel.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"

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
    host.name = spec_.name;
    host.accent = accent;
    host.changed = [this](const QString& key) {
        for (auto* f : fields_)
            if (f->field.key == key) f->error->hide();
        setMessage({}, false);
        refreshButtons();
    };
    host.loading = [this] { return loading_; };
    auto* column = new QVBoxLayout;
    column->setSpacing(CorvantaSpace::md);
    if (!spec_.title.isEmpty())
        column->addWidget(new CorvantaText(spec_.title.text(), CorvantaType::font(TypeStyle::title2), R::color(R::textPrimary)));
    if (!spec_.subtitle.isEmpty())
        column->addWidget(new CorvantaText(spec_.subtitle.text(), CorvantaType::font(TypeStyle::body), R::color(R::textMuted)));
    for (const FieldSpec& fs : spec_.fields) {
        auto* f = detail::buildFormFieldRow(fs, host);
        column->addWidget(f->box);
        fields_ << f;
    }
    message_ = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::statusDangerFg));
    message_->setObjectName(spec_.name + QStringLiteral("Message"));
    message_->hide();
    revert_ = new CorvantaButton(spec_.revertLabel.text(), CorvantaButton::Look::outlined, accent);
    revert_->setObjectName(spec_.name + QStringLiteral("Revert"));
    save_ = new CorvantaButton(spec_.saveLabel.text(), CorvantaButton::Look::filled, accent);
    save_->setObjectName(spec_.name + QStringLiteral("Save"));
    connect(revert_, &QPushButton::clicked, this, &SettingsPanel::revert);
    connect(save_, &QPushButton::clicked, this, &SettingsPanel::save);
    column->addWidget(message_);
    column->addLayout(rowLayout({layoutStretch(), revert_, save_}, CorvantaSpace::sm));
    column->addStretch(1);
    auto* inner = new QWidget;
    inner->setLayout(column);
    column->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl, CorvantaSpace::lg);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(inner);
    body_ = scroll;
    for (QWidget* w : {spinner_, error_, body_}) stack_->addWidget(w);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(stack_);
    reload();
}

SettingsPanel::~SettingsPanel() { qDeleteAll(fields_); }

void SettingsPanel::reload() {
    const int g = latest_.start();
    if (!loaded_) stack_->setCurrentWidget(spinner_);
    if (!spec_.load) return;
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

void SettingsPanel::apply(const QJsonObject& values) {
    loading_ = true;
    baseline_.clear();
    for (auto* f : fields_) {
        f->set(values.contains(f->field.key) ? values.value(f->field.key) : f->field.initial);
        f->error->hide();
        baseline_.insert(f->field.key, f->get());
    }
    loading_ = false;
    loaded_ = true;
    refreshButtons();
}

FormValues SettingsPanel::values() const {
    FormValues v;
    for (const auto* f : fields_) v.set(f->field.key, f->get());
    return v;
}

void SettingsPanel::setValue(const QString& key, const QJsonValue& value) {
    for (auto* f : fields_)
        if (f->field.key == key) f->set(value);
    refreshButtons();
}

bool SettingsPanel::isDirty() const {
    for (const auto* f : fields_)
        if (f->get() != baseline_.value(f->field.key)) return true;
    return false;
}

void SettingsPanel::revert() {
    if (saving_) return;
    loading_ = true;
    for (auto* f : fields_) {
        f->set(baseline_.value(f->field.key));
        f->error->hide();
    }
    loading_ = false;
    setMessage({}, false);
    refreshButtons();
}

void SettingsPanel::setFieldErrors(const QMap<QString, QString>& errors) {
    for (auto* f : fields_) {
        const QString e = errors.value(f->field.key);
        f->error->setText(e);
        f->error->setVisible(!e.isEmpty());
    }
}

QString SettingsPanel::message() const { return message_->isVisible() ? message_->text() : QString(); }

void SettingsPanel::setMessage(const QString& text, bool error) {
    message_->setColor(R::color(error ? R::statusDangerFg : R::statusSuccessFg));
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

void SettingsPanel::refreshButtons() {
    const bool dirty = loaded_ && isDirty();
    save_->setEnabled(dirty && !saving_);
    revert_->setEnabled(dirty && !saving_);
    save_->setBusy(saving_);
}

void SettingsPanel::save() {
    if (saving_ || !loaded_ || !spec_.save) return;
    // The form's rules: required fields, e-mail, phone.
    QMap<QString, QString> problems;
    for (const auto* f : fields_) {
        const QJsonValue v = f->get();
        const bool empty = v.isNull() || v.isUndefined() || (v.isString() && v.toString().trimmed().isEmpty());
        if (f->field.required && empty)
            problems.insert(f->field.key, (f->field.requiredText.isEmpty() ? Tr3("SettingsPanel", "Obligatoire") : f->field.requiredText).text());
        else if (f->field.validate)
            if (const auto p = f->field.validate(v)) problems.insert(f->field.key, p->text());
    }
    setFieldErrors(problems);
    if (!problems.isEmpty()) return;
    saving_ = true;
    setMessage({}, false);
    refreshButtons();
    const FormValues v = values();
    spec_.save(v, this, [this](ApiActionResult r) {
        saving_ = false;
        if (!r.success) {
            // The typed values stay; the backend's per-field errors go under their fields.
            QMap<QString, QString> errors;
            const QJsonObject data = r.data.value_or(QJsonObject{});
            const QJsonObject byField = data.value(u"errors").toObject();
            for (auto it = byField.begin(); it != byField.end(); ++it)
                errors.insert(it.key(), it.value().isArray() ? it.value().toArray().first().toString() : it.value().toString());
            setFieldErrors(errors);
            const QString e = r.error.value_or(QString());
            setMessage(e.isEmpty() ? spec_.failureText.text() : e, true);
            refreshButtons();
            return;
        }
        for (auto* f : fields_) baseline_.insert(f->field.key, f->get());
        setMessage(spec_.savedText.text(), false);
        refreshButtons();
        emit saved();
    });
}
