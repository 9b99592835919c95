#include "app/auth/signup_controls.h"

#include "app/auth/country_search_sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QCoreApplication>

namespace {

QLabel* signupLabelRow(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::RichText);
    l->setFont(corvantaBodyFont(12, QFont::Bold));
    return l;
}

QString signupLabelHtml(const Tr3& label, bool required) {
    QString html = label.text().toHtmlEscaped();
    if (required)
        html += QStringLiteral("<span style=\"color:%1; font-weight:800;\"> *</span>")
                    .arg(QColor(CorvantaKitColors::requiredMark).name());
    return QStringLiteral("<span style=\"color:%1;\">%2</span>").arg(QColor(CorvantaColors::ink).name(), html);
}

QLabel* signupIconLabel(char32_t icon, int size, QRgb color, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFont(corvantaIconFont(size));
    l->setText(lucideGlyph(icon));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(color).name()));
    return l;
}

} // namespace

QColor signupStatusColor(SignupFieldStatus status) {
    switch (status) {
    case SignupFieldStatus::checking:
        return QColor(CorvantaKitColors::violet);
    case SignupFieldStatus::success:
        return QColor(CorvantaKitColors::emerald);
    case SignupFieldStatus::error:
        return QColor(CorvantaColors::danger);
    case SignupFieldStatus::neutral:
        break;
    }
    return QColor(CorvantaColors::line);
}

// ---------------------------------------------------------------- SignupField

SignupField::SignupField(const Config& config, QWidget* parent) : QWidget(parent), config_(config) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    label_ = signupLabelRow(this);
    col->addWidget(label_);

    box_ = new QWidget(this);
    box_->setObjectName(config_.name + QStringLiteral("Box"));
    box_->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(12, 0, 10, 0);
    row->setSpacing(8);
    if (config_.icon) row->addWidget(signupIconLabel(config_.icon, 16, CorvantaColors::slateLight, box_));
    edit_ = new QLineEdit(box_);
    edit_->setObjectName(config_.name);
    edit_->setFrame(false);
    edit_->setMinimumHeight(44);
    edit_->setFont(corvantaBodyFont(14));
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                             .arg(QColor(CorvantaColors::ink).name()));
    if (config_.maxLength > 0) edit_->setMaxLength(config_.maxLength);
    edit_->installEventFilter(this);
    row->addWidget(edit_, 1);
    spinner_ = new CorvantaProgressRing(18, 2, QColor(CorvantaKitColors::violet), box_);
    spinner_->hide();
    mark_ = new QLabel(box_);
    mark_->setFont(corvantaIconFont(18));
    mark_->hide();
    row->addWidget(spinner_);
    row->addWidget(mark_);
    col->addWidget(box_);

    messageRow_ = new QWidget(this);
    auto* mr = new QHBoxLayout(messageRow_);
    mr->setContentsMargins(0, 0, 0, 0);
    mr->setSpacing(6);
    mr->addWidget(signupIconLabel(LucideIcons::circleAlert, 14, CorvantaAuthColors::errorText, messageRow_), 0, Qt::AlignTop);
    messageText_ = new QLabel(messageRow_);
    messageText_->setObjectName(config_.name + QStringLiteral("Error"));
    messageText_->setWordWrap(true);
    messageText_->setFont(corvantaBodyFont(12, QFont::DemiBold));
    messageText_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(CorvantaAuthColors::errorText).name()));
    mr->addWidget(messageText_, 1);
    messageRow_->hide();
    col->addWidget(messageRow_);
    if (config_.maxLength > 0) {
        counter_ = new QLabel(this);
        counter_->setAlignment(Qt::AlignRight);
        counter_->setFont(corvantaBodyFont(11));
        counter_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(CorvantaColors::slateLight).name()));
        col->addWidget(counter_);
    }
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (counter_) counter_->setText(QStringLiteral("%1/%2").arg(t.size()).arg(config_.maxLength));
    });
    connect(edit_, &QLineEdit::textEdited, this, &SignupField::edited);
    if (counter_) counter_->setText(QStringLiteral("0/%1").arg(config_.maxLength));
    setHidden(config_.hidden);
    retranslate();
    restyle();
}

QString SignupField::text() const { return edit_->text(); }

void SignupField::setText(const QString& text) {
    if (edit_->text() != text) edit_->setText(text);
}

void SignupField::setStatus(SignupFieldStatus status) {
    if (status_ == status) return;
    status_ = status;
    restyle();
}

void SignupField::setMessage(const std::optional<QString>& message) {
    const QString m = message.value_or(QString());
    messageText_->setText(m);
    messageRow_->setVisible(!m.isEmpty());
}

QString SignupField::message() const { return messageRow_->isVisibleTo(const_cast<SignupField*>(this)) ? messageText_->text() : QString(); }

void SignupField::setHidden(bool hidden) {
    config_.hidden = hidden;
    edit_->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

QToolButton* SignupField::addTrailingButton(const QString& objectName, char32_t icon) {
    trailing_ = new QToolButton(box_);
    trailing_->setObjectName(objectName);
    trailing_->setAutoRaise(true);
    trailing_->setCursor(Qt::PointingHandCursor);
    trailing_->setFont(corvantaIconFont(18));
    trailing_->setText(lucideGlyph(icon));
    trailing_->setStyleSheet(QStringLiteral("QToolButton { border: none; color: %1; }").arg(QColor(CorvantaColors::slate).name()));
    static_cast<QHBoxLayout*>(box_->layout())->addWidget(trailing_);
    restyle();
    return trailing_;
}

QString SignupField::trailingShown() const {
    if (trailing_) return QStringLiteral("button");
    switch (status_) {
    case SignupFieldStatus::checking:
        return QStringLiteral("spinner");
    case SignupFieldStatus::success:
        return QStringLiteral("success");
    case SignupFieldStatus::error:
        return QStringLiteral("error");
    case SignupFieldStatus::neutral:
        break;
    }
    return {};
}

void SignupField::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

bool SignupField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) restyle();
    return QWidget::eventFilter(watched, event);
}

void SignupField::retranslate() {
    label_->setText(signupLabelHtml(config_.label, config_.required));
    edit_->setPlaceholderText(config_.hint.text());
}

void SignupField::restyle() {
    const bool focused = edit_->hasFocus();
    const QColor border = focused ? QColor(CorvantaKitColors::violet) : signupStatusColor(status_);
    box_->setStyleSheet(QStringLiteral("#%1 { background: white; border: %2px solid %3; border-radius: 14px; }")
                            .arg(box_->objectName())
                            .arg(focused ? 2 : 1)
                            .arg(border.name()));
    const QString shown = trailingShown();
    spinner_->setVisible(shown == u"spinner");
    mark_->setVisible(shown == u"success" || shown == u"error");
    if (shown == u"success") {
        mark_->setText(lucideGlyph(LucideIcons::circleCheck));
        mark_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(CorvantaKitColors::emerald).name()));
    } else if (shown == u"error") {
        mark_->setText(lucideGlyph(LucideIcons::circleX));
        mark_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(CorvantaColors::danger).name()));
    }
}

// ---------------------------------------------------------------- SignupDropdown

SignupDropdown::SignupDropdown(const QString& name, const Tr3& label, bool required, QWidget* parent)
    : QWidget(parent), label_(label), required_(required) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    labelText_ = signupLabelRow(this);
    col->addWidget(labelText_);
    combo_ = new QComboBox(this);
    combo_->setObjectName(name);
    combo_->setMinimumHeight(46);
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(8);
    combo_->setPlaceholderText(QCoreApplication::translate("SignupControls", "Sélectionner"));
    col->addWidget(combo_);
    message_ = new QLabel(this);
    message_->setObjectName(name + QStringLiteral("Error"));
    message_->setWordWrap(true);
    message_->setFont(corvantaBodyFont(12, QFont::DemiBold));
    message_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(CorvantaAuthColors::errorText).name()));
    message_->hide();
    col->addWidget(message_);
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        if (!filling_ && index >= 0) emit chosen(combo_->itemData(index));
    });
    labelText_->setText(signupLabelHtml(label_, required_));
    restyle();
}

void SignupDropdown::setItems(const QList<Item>& items) {
    const QVariant keep = value();
    filling_ = true;
    combo_->clear();
    for (const Item& i : items) combo_->addItem(i.label, i.value);
    filling_ = false;
    setValue(keep);
}

void SignupDropdown::setValue(const QVariant& value) {
    filling_ = true;
    combo_->setCurrentIndex(value.isValid() ? combo_->findData(value) : -1);
    filling_ = false;
}

QVariant SignupDropdown::value() const { return combo_->currentIndex() < 0 ? QVariant() : combo_->currentData(); }

void SignupDropdown::setStatus(SignupFieldStatus status) {
    status_ = status;
    restyle();
}

void SignupDropdown::setMessage(const std::optional<QString>& message) {
    const QString m = message.value_or(QString());
    message_->setText(m);
    message_->setVisible(!m.isEmpty());
}

void SignupDropdown::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) labelText_->setText(signupLabelHtml(label_, required_));
    QWidget::changeEvent(e);
}

void SignupDropdown::restyle() {
    const QColor border = status_ == SignupFieldStatus::error ? QColor(CorvantaColors::danger) : QColor(CorvantaColors::line);
    combo_->setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: 14px;"
                                         " padding: 0 12px; color: %2; }")
                              .arg(border.name(), QColor(CorvantaColors::ink).name()));
}

// ---------------------------------------------------------------- SignupCountryPicker

SignupCountryPicker::SignupCountryPicker(const QString& name, const Tr3& label, QWidget* parent)
    : QWidget(parent), label_(label) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    labelText_ = signupLabelRow(this);
    col->addWidget(labelText_);
    box_ = new QWidget(this);
    box_->setObjectName(name);
    box_->setAttribute(Qt::WA_StyledBackground);
    box_->setCursor(Qt::PointingHandCursor);
    box_->setFocusPolicy(Qt::StrongFocus);
    box_->setMinimumHeight(46);
    box_->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2; border-radius: 14px; }")
                            .arg(name, QColor(CorvantaColors::line).name()));
    box_->installEventFilter(this);
    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    flag_ = new QLabel(box_);
    flag_->setObjectName(name + QStringLiteral("Flag"));
    QFont ff = flag_->font();
    ff.setPixelSize(20);
    flag_->setFont(ff);
    countryName_ = new QLabel(box_);
    countryName_->setObjectName(name + QStringLiteral("Name"));
    countryName_->setFont(corvantaBodyFont(14));
    row->addWidget(flag_);
    row->addWidget(countryName_, 1);
    row->addWidget(signupIconLabel(LucideIcons::chevronDown, 16, CorvantaColors::slate, box_));
    col->addWidget(box_);
    count_ = new QLabel(this);
    count_->setObjectName(name + QStringLiteral("Count"));
    count_->setFont(corvantaBodyFont(11));
    count_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(CorvantaColors::slate).name()));
    col->addWidget(count_);
    labelText_->setText(signupLabelHtml(label_, false));
    refresh();
}

void SignupCountryPicker::setCountries(const QList<InscriptionCountry>& countries) {
    countries_ = countries;
    refresh();
}

void SignupCountryPicker::setSelected(std::optional<qint64> id) {
    selected_ = id;
    refresh();
}

std::optional<InscriptionCountry> SignupCountryPicker::selected() const {
    if (!selected_) return std::nullopt;
    for (const InscriptionCountry& c : countries_)
        if (c.id == *selected_) return c;
    return std::nullopt;
}

void SignupCountryPicker::openSheet() {
    if (countries_.isEmpty()) return;
    QPointer<SignupCountryPicker> self(this);
    CountrySearchSheet::open(this, countries_, selected_, [self](std::optional<qint64> id) {
        // The action runs with any id that comes back, the current one included.
        if (self && id) emit self->chosen(*id);
    });
}

QString SignupCountryPicker::shownName() const { return countryName_->text(); }
QString SignupCountryPicker::shownFlag() const { return flag_->text(); }

void SignupCountryPicker::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) labelText_->setText(signupLabelHtml(label_, false));
    QWidget::changeEvent(e);
}

bool SignupCountryPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            openSheet();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                openSheet();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SignupCountryPicker::refresh() {
    const auto c = selected();
    flag_->setText(countryFlagEmoji(c ? c->code : std::nullopt));
    countryName_->setText(c ? c->name : QCoreApplication::translate("SignupControls", "Sélectionner un pays"));
    countryName_->setStyleSheet(QStringLiteral("color: %1;")
                                    .arg(QColor(c ? CorvantaColors::ink : CorvantaColors::slateLight).name()));
    count_->setText(QCoreApplication::translate("SignupControls", "%n pays disponible(s)", nullptr, int(countries_.size())));
    count_->setVisible(!countries_.isEmpty());
}

// ---------------------------------------------------------------- SignupResponsiveRow

SignupResponsiveRow::SignupResponsiveRow(const QList<QWidget*>& children, QWidget* parent) : QWidget(parent) {
    layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(12);
    for (QWidget* c : children) layout_->addWidget(c, 1, Qt::AlignTop);
}

bool SignupResponsiveRow::isSideBySide() const { return layout_->direction() == QBoxLayout::LeftToRight; }

void SignupResponsiveRow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    arrange();
}

void SignupResponsiveRow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    arrange();
}

void SignupResponsiveRow::arrange() {
    // The window's width decides, not the form's.
    const bool wide = window() && window()->width() >= 520;
    const auto dir = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (layout_->direction() != dir) layout_->setDirection(dir);
}

// ---------------------------------------------------------------- SignupStrengthMeter

SignupStrengthMeter::SignupStrengthMeter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("signupStrength"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 10, 0, 0);
    col->setSpacing(6);
    col->addSpacing(4);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("signupStrengthCaption"));
    caption_->setFont(corvantaBodyFont(12, QFont::DemiBold));
    caption_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(CorvantaColors::slate).name()));
    col->addWidget(caption_);
    refresh();
}

void SignupStrengthMeter::setPassword(const QString& password) {
    password_ = password;
    refresh();
}

QString SignupStrengthMeter::caption() const { return caption_->text(); }

QColor SignupStrengthMeter::barColor(int index) const {
    if (index >= score_) return QColor(CorvantaColors::line);
    if (score_ <= 1) return QColor(CorvantaColors::danger);
    if (score_ == 2) return QColor(CorvantaKitColors::orange);
    return QColor(CorvantaKitColors::emerald);
}

void SignupStrengthMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double gap = 6;
    const double w = (width() - 3 * gap) / 4.0;
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(barColor(i));
        p.drawRoundedRect(QRectF(i * (w + gap), 10, w, 4), 2, 2);
    }
}

void SignupStrengthMeter::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(e);
}

void SignupStrengthMeter::refresh() {
    score_ = SignupRules::pwdScore(password_);
    if (password_.isEmpty()) {
        caption_->setText(QCoreApplication::translate("SignupControls", "Force du mot de passe"));
    } else {
        static const char* const words[] = {"", QT_TRANSLATE_NOOP("SignupControls", "Faible"),
                                            QT_TRANSLATE_NOOP("SignupControls", "Moyen"), QT_TRANSLATE_NOOP("SignupControls", "Bon"),
                                            QT_TRANSLATE_NOOP("SignupControls", "Excellent")};
        caption_->setText(QCoreApplication::translate("SignupControls", "Force : %1")
                              .arg(score_ > 0 ? QCoreApplication::translate("SignupControls", words[score_]) : QString())
                              .trimmed());
    }
    update();
}
