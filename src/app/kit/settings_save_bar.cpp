/*
 * Shows a message line above one button and turns a click into a save request once the joined
 * panels validate. It saves nothing itself: the receiver of the request does, and must call
 * setBusy(true) and later setBusy(false), since a click leaves the busy flag alone. Panels are
 * held by weak pointers, so one may be deleted before the bar.
 */
#include "app/kit/settings_save_bar.h"

#include "app/kit/settings_panel.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"

#include <QVBoxLayout>

namespace {
using R = CorvantaRole;
}

SettingsSaveBar::SettingsSaveBar(const QString& name, const Tr3& saveLabel, QRgb accent, QWidget* parent)
    : QWidget(parent), label_(saveLabel) {
    setObjectName(name + QStringLiteral("SaveBar"));
    // Created without a parent; adding it to the outer layout below hands it to the bar.
    auto* frame = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), 0).withBorder(R::color(R::borderSubtle), 1));
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::smPlus, CorvantaSpace::lg, CorvantaSpace::md);
    col->setSpacing(CorvantaSpace::sm);
    message_ = new CorvantaText({}, CorvantaType::font(TypeStyle::label), R::color(R::statusSuccessFg));
    message_->setObjectName(name + QStringLiteral("Status"));
    message_->hide();
    col->addWidget(message_);
    save_ = new CorvantaButton(saveLabel.text(), CorvantaButton::Look::filled, QColor::fromRgba(accent));
    save_->setObjectName(name + QStringLiteral("Save"));
    // The page's main action: taller than a form's button.
    save_->setMetrics(52, CorvantaSpace::mdPlus, CorvantaFontSize::headline);
    save_->setLeadingIcon(LucideIcons::save);
    connect(save_, &QPushButton::clicked, this, &SettingsSaveBar::clicked);
    col->addWidget(save_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

void SettingsSaveBar::join(SettingsPanel* panel) {
    if (panel) panels_ << panel;
}

void SettingsSaveBar::clicked() {
    if (busy_) return;
    bool ok = true;
    // Goes on after a failure, so each live panel shows its own errors; with none left, the save
    // is still requested.
    for (const QPointer<SettingsPanel>& p : panels_)
        if (p && !p->validate()) ok = false;
    if (ok) emit saveRequested();
}

void SettingsSaveBar::setBusy(bool busy) {
    busy_ = busy;
    save_->setText(busy ? QString() : label_.text());
    save_->setBusy(busy);
    save_->setEnabled(!busy);
}

void SettingsSaveBar::setSaveLabel(const Tr3& label) {
    label_ = label;
    // While busy the button stays blank; setBusy(false) then shows the stored label.
    if (!busy_) save_->setText(label.text());
}

void SettingsSaveBar::showMessage(const QString& text, bool success) {
    message_->setColor(R::color(success ? R::statusSuccessFg : R::statusDangerFg));
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

// isVisible() also depends on the parents, so a bar on a hidden page returns an empty string even
// with a message set.
QString SettingsSaveBar::message() const { return message_->isVisible() ? message_->text() : QString(); }
