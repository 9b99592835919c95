/*
 * Provides the form controls for signing up: a text field, a dropdown, a country picker, a row
 * that stacks or spreads its children, and a password strength meter. The owner pushes values,
 * statuses and messages in through setters, and the controls redraw from that stored state in
 * restyle() or refresh(). User actions come back as the signals edited and chosen, which the
 * setters do not emit, so the owner can write values back without a loop. Whether an input is
 * valid is decided by the owner; here only the strength score is computed, through SignupRules.
 * Object names double as style sheet selectors.
 */
#include "app/auth/signup_controls.h"

#include "app/auth/country_search_sheet.h"
#include "app/kit/kit_card.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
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
using R = CorvantaRole;

QLabel* signupLabelRow(QWidget* parent) {
    auto* l = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption, QFont::Bold), R::color(R::textPrimary), parent);
    // The text comes from signupLabelHtml(), whose markup has to be interpreted and not shown.
    l->setTextFormat(Qt::RichText);
    return l;
}

QString signupLabelHtml(const Tr3& label, bool required) {
    // Escaped before the star is added, so special characters in a label appear as typed while the
    // star keeps its markup.
    QString html = label.text().toHtmlEscaped();
    if (required) html += QStringLiteral("<span style=\"color:%1; font-weight:800;\"> *</span>").arg(R::css(R::destructive));
    // Both values go in with a single arg() call, so a percent sequence inside the label is not
    // taken for another placeholder.
    return QStringLiteral("<span style=\"color:%1;\">%2</span>").arg(R::css(R::textPrimary), html);
}

QLabel* signupIconLabel(char32_t icon, int size, QRgb role, QWidget* parent) {
    return kitLabel(lucideGlyph(icon), corvantaIconFont(size), R::color(role), parent);
}

// A small line under a control (a message, a counter) in a role's colour.
QLabel* signupNote(int size, QFont::Weight weight, QRgb role, QWidget* parent) {
    return kitLabel({}, corvantaBodyFont(size, weight), R::color(role), parent);
}

// The white box of a control with a border in a colour and width.
QString signupBoxSheet(const QString& selector, const QColor& border, int width = 1) {
    // The selector keeps the border off the widgets inside the box. The border colour is written
    // by name(), which leaves out alpha. Theme tokens are resolved last, on the finished string.
    return CorvantaStyle::themed(QStringLiteral("%1 { background: @surfaceCard; border: %2px solid %3; border-radius: 14px; }")
                                     .arg(selector)
                                     .arg(width)
                                     .arg(border.name()));
}

} // namespace

// There is no default case, so compilers that check switches can point out a status added later.
// Neutral leaves the switch and gets the plain border colour.
QColor signupStatusColor(SignupFieldStatus status) {
    switch (status) {
    case SignupFieldStatus::checking:
        return R::color(R::accentAlt);
    case SignupFieldStatus::success:
        return R::color(R::markSuccess);
    case SignupFieldStatus::error:
        return R::color(R::markDanger);
    case SignupFieldStatus::neutral:
        break;
    }
    return R::color(R::borderSubtle);
}

// ---------------------------------------------------------------- SignupField

SignupField::SignupField(const Config& config, QWidget* parent) : QWidget(parent), config_(config) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    label_ = signupLabelRow(this);
    col->addWidget(label_);

    box_ = new QWidget(this);
    // restyle() selects the box by this name, so config_.name has to be usable as a style sheet
    // identifier.
    box_->setObjectName(config_.name + QStringLiteral("Box"));
    // Lets the style sheet paint the background and border of a plain QWidget.
    box_->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(CorvantaSpace::md, 0, CorvantaSpace::smPlus, 0);
    row->setSpacing(CorvantaSpace::sm);
    if (config_.icon) row->addWidget(signupIconLabel(config_.icon, 16, R::textSubtle, box_));
    edit_ = new QLineEdit(box_);
    edit_->setObjectName(config_.name);
    edit_->setFrame(false);
    edit_->setMinimumHeight(44);
    edit_->setFont(corvantaBodyFont(CorvantaFontSize::body));
    edit_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QLineEdit { background: transparent; border: none; color: @textPrimary; }")));
    // A maxLength of 0 means no limit, and then no counter is created either.
    if (config_.maxLength > 0) edit_->setMaxLength(config_.maxLength);
    // The border belongs to the box but the focus to the line edit, so the field has to watch the
    // edit's focus events.
    edit_->installEventFilter(this);
    row->addWidget(edit_, 1);
    spinner_ = new CorvantaProgressRing(18, 2, R::color(R::accentAlt), box_);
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
    mr->setSpacing(CorvantaSpace::s);
    mr->addWidget(signupIconLabel(LucideIcons::circleAlert, 14, R::statusDangerFg, messageRow_), 0, Qt::AlignTop);
    messageText_ = signupNote(CorvantaFontSize::caption, QFont::DemiBold, R::statusDangerFg, messageRow_);
    messageText_->setObjectName(config_.name + QStringLiteral("Error"));
    messageText_->setWordWrap(true);
    mr->addWidget(messageText_, 1);
    messageRow_->hide();
    col->addWidget(messageRow_);
    if (config_.maxLength > 0) {
        counter_ = signupNote(CorvantaFontSize::overline, QFont::Normal, R::textSubtle, this);
        counter_->setAlignment(Qt::AlignRight);
        col->addWidget(counter_);
    }
    // textChanged also fires for setText(), which keeps the counter right when the owner fills the
    // field.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (counter_) counter_->setText(QStringLiteral("%1/%2").arg(t.size()).arg(config_.maxLength));
    });
    // textEdited fires for the user's input alone, so a value set by the owner is not reported
    // back as an edit.
    connect(edit_, &QLineEdit::textEdited, this, &SignupField::edited);
    // An empty field has had no textChanged yet, so the first count is written by hand.
    if (counter_) counter_->setText(QStringLiteral("0/%1").arg(config_.maxLength));
    setHidden(config_.hidden);
    retranslate();
    restyle();
}

QString SignupField::text() const { return edit_->text(); }

void SignupField::setText(const QString& text) {
    // Setting an identical text would still move the cursor to the end and drop the undo history,
    // which would disturb typing when the owner echoes the value back.
    if (edit_->text() != text) edit_->setText(text);
}

void SignupField::setStatus(SignupFieldStatus status) {
    // Avoids rebuilding the style sheets when validation reports the same status again.
    if (status_ == status) return;
    status_ = status;
    restyle();
}

void SignupField::setMessage(const std::optional<QString>& message) {
    // No message and an empty message are treated alike: the row disappears and takes no space.
    const QString m = message.value_or(QString());
    messageText_->setText(m);
    messageRow_->setVisible(!m.isEmpty());
}

// isVisibleTo() asks whether the row would show if the field did, so a message is also reported
// while the whole form is hidden.
QString SignupField::message() const { return messageRow_->isVisibleTo(const_cast<SignupField*>(this)) ? messageText_->text() : QString(); }

// Hidden concerns the characters, not the widget: they are masked on screen, while text() still
// returns what was typed.
void SignupField::setHidden(bool hidden) {
    config_.hidden = hidden;
    edit_->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

// The caller connects the returned button; the box owns it. From here on the button takes the
// place of the status marks.
QToolButton* SignupField::addTrailingButton(const QString& objectName, char32_t icon) {
    trailing_ = new QToolButton(box_);
    trailing_->setObjectName(objectName);
    trailing_->setAutoRaise(true);
    trailing_->setCursor(Qt::PointingHandCursor);
    trailing_->setFont(corvantaIconFont(18));
    trailing_->setText(lucideGlyph(icon));
    trailing_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QToolButton { border: none; color: @textMuted; }")));
    // The cast relies on the constructor having given box_ a QHBoxLayout.
    static_cast<QHBoxLayout*>(box_->layout())->addWidget(trailing_);
    // Hides a spinner or mark that was showing before the button arrived.
    restyle();
    return trailing_;
}

QString SignupField::trailingShown() const {
    // A button wins over the status, so such a field shows its status through the border alone.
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
    // Only the look changes here; the event goes on to the line edit as usual.
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) restyle();
    return QWidget::eventFilter(watched, event);
}

// The label and the hint can be looked up again in the new language. The message is finished text,
// so it changes when the owner sets it again.
void SignupField::retranslate() {
    label_->setText(signupLabelHtml(config_.label, config_.required));
    edit_->setPlaceholderText(config_.hint.text());
}

void SignupField::restyle() {
    const bool focused = edit_->hasFocus();
    // Focus outranks the status: a field in error shows the accent border, two pixels wide, while
    // being edited, and its red border returns when it loses focus. The mark stays visible
    // throughout.
    const QColor border = focused ? R::color(R::accentAlt) : signupStatusColor(status_);
    box_->setStyleSheet(signupBoxSheet(u'#' + box_->objectName(), border, focused ? 2 : 1));
    // One answer decides both widgets, so the spinner and the mark are not shown together.
    const QString shown = trailingShown();
    spinner_->setVisible(shown == u"spinner");
    mark_->setVisible(shown == u"success" || shown == u"error");
    if (shown == u"success") {
        mark_->setText(lucideGlyph(LucideIcons::circleCheck));
        mark_->setStyleSheet(CorvantaStyle::text(R::markSuccess));
    } else if (shown == u"error") {
        mark_->setText(lucideGlyph(LucideIcons::circleX));
        mark_->setStyleSheet(CorvantaStyle::text(R::markDanger));
    }
}

// ---------------------------------------------------------------- SignupDropdown

SignupDropdown::SignupDropdown(const QString& name, const Tr3& label, bool required, QWidget* parent)
    : QWidget(parent), label_(label), required_(required) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    labelText_ = signupLabelRow(this);
    col->addWidget(labelText_);
    combo_ = new QComboBox(this);
    combo_->setObjectName(name);
    combo_->setMinimumHeight(46);
    // The width hint is based on eight characters plus the icon and not on the longest entry, so
    // long labels do not widen the form.
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(8);
    combo_->setPlaceholderText(QCoreApplication::translate("SignupControls", "Sélectionner"));
    col->addWidget(combo_);
    message_ = signupNote(CorvantaFontSize::caption, QFont::DemiBold, R::statusDangerFg, this);
    message_->setObjectName(name + QStringLiteral("Error"));
    message_->setWordWrap(true);
    message_->hide();
    col->addWidget(message_);
    // activated reports the user's choice and not changes made by code; filling_ mutes it during
    // refills as well. The item's value is sent, not its label.
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        if (!filling_ && index >= 0) emit chosen(combo_->itemData(index));
    });
    labelText_->setText(signupLabelHtml(label_, required_));
    restyle();
}

// Replaces the entries but keeps the selection if its value is still present. If 7 was selected
// and the new list has no 7, nothing is selected afterwards and no signal is sent, so the owner
// has to read value() to notice.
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
    // findData() returns -1 for an unknown value, which clears the selection just as an invalid
    // QVariant does.
    combo_->setCurrentIndex(value.isValid() ? combo_->findData(value) : -1);
    filling_ = false;
}

// An invalid QVariant stands for no selection, matching what setValue() accepts.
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
    // Only an error shows; checking and success look the same as neutral here.
    const QColor border = R::color(status_ == SignupFieldStatus::error ? R::markDanger : R::borderSubtle);
    combo_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QComboBox { background: @surfaceCard; border: 1px solid %1; border-radius: 14px;"
                                                               " padding: 0 @space.md; color: @textPrimary; }")
                                                    .arg(border.name())));
}

// ---------------------------------------------------------------- SignupCountryPicker

SignupCountryPicker::SignupCountryPicker(const QString& name, const Tr3& label, QWidget* parent)
    : QWidget(parent), label_(label) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    labelText_ = signupLabelRow(this);
    col->addWidget(labelText_);
    box_ = new QWidget(this);
    box_->setObjectName(name);
    box_->setAttribute(Qt::WA_StyledBackground);
    box_->setCursor(Qt::PointingHandCursor);
    // Makes the plain widget reachable with the Tab key, so the keys handled in eventFilter() can
    // reach it.
    box_->setFocusPolicy(Qt::StrongFocus);
    box_->setMinimumHeight(46);
    box_->setStyleSheet(signupBoxSheet(u'#' + name, R::color(R::borderSubtle)));
    // The box has no click handling of its own; mouse and key events are picked up in
    // eventFilter().
    box_->installEventFilter(this);
    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(CorvantaSpace::md, 0, CorvantaSpace::md, 0);
    row->setSpacing(CorvantaSpace::smPlus);
    flag_ = new QLabel(box_);
    flag_->setObjectName(name + QStringLiteral("Flag"));
    QFont ff = flag_->font();
    // Only the size changes; the flag keeps the label's own font and does not use the body font.
    ff.setPixelSize(CorvantaFontSize::title2);
    flag_->setFont(ff);
    countryName_ = signupNote(CorvantaFontSize::body, QFont::Normal, R::textPrimary, box_);
    countryName_->setObjectName(name + QStringLiteral("Name"));
    row->addWidget(flag_);
    row->addWidget(countryName_, 1);
    row->addWidget(signupIconLabel(LucideIcons::chevronDown, 16, R::textMuted, box_));
    col->addWidget(box_);
    count_ = signupNote(CorvantaFontSize::overline, QFont::Normal, R::textMuted, this);
    count_->setObjectName(name + QStringLiteral("Count"));
    col->addWidget(count_);
    labelText_->setText(signupLabelHtml(label_, false));
    // Needs the flag, name and count labels, so it runs once they are built.
    refresh();
}

void SignupCountryPicker::setCountries(const QList<InscriptionCountry>& countries) {
    // The selected id is left alone, so setCountries() and setSelected() may be called in either
    // order: an id set first shows its country once the list containing it arrives.
    countries_ = countries;
    refresh();
}

void SignupCountryPicker::setSelected(std::optional<qint64> id) {
    selected_ = id;
    refresh();
}

std::optional<InscriptionCountry> SignupCountryPicker::selected() const {
    // Empty both when nothing was selected and when the id is not in the current list. The result
    // is a copy, so it outlives a change of the list.
    if (!selected_) return std::nullopt;
    for (const InscriptionCountry& c : countries_)
        if (c.id == *selected_) return c;
    return std::nullopt;
}

void SignupCountryPicker::openSheet() {
    // With no countries loaded a click does nothing.
    if (countries_.isEmpty()) return;
    // The sheet's answer can come after the picker was destroyed, so the callback checks a guarded
    // pointer.
    QPointer<SignupCountryPicker> self(this);
    // The picker does not store the answer itself. The owner reacts to chosen and calls
    // setSelected(), and only then does the shown country change.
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
        // Returning true consumes the events that opened the sheet; other buttons and keys take
        // their normal path.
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
    // Without a selection, or for a country without a code, the flag function gets an empty
    // optional.
    flag_->setText(countryFlagEmoji(c ? c->code : std::nullopt));
    countryName_->setText(c ? c->name : QCoreApplication::translate("SignupControls", "Sélectionner un pays"));
    countryName_->setStyleSheet(CorvantaStyle::text(c ? R::textPrimary : R::textSubtle));
    // The number is passed as the plural argument, so a translation can choose between singular
    // and plural forms.
    count_->setText(QCoreApplication::translate("SignupControls", "%n pays disponible(s)", nullptr, int(countries_.size())));
    count_->setVisible(!countries_.isEmpty());
}

// ---------------------------------------------------------------- SignupResponsiveRow

SignupResponsiveRow::SignupResponsiveRow(const QList<QWidget*>& children, QWidget* parent) : QWidget(parent) {
    layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(CorvantaSpace::md);
    // Equal stretch gives the children equal shares of the width when they stand side by side; top
    // alignment keeps a taller neighbour from stretching them.
    for (QWidget* c : children) layout_->addWidget(c, 1, Qt::AlignTop);
}

bool SignupResponsiveRow::isSideBySide() const { return layout_->direction() == QBoxLayout::LeftToRight; }

void SignupResponsiveRow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    arrange();
}

void SignupResponsiveRow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Before being shown the row may not yet belong to its final window, so the choice is made
    // again here.
    arrange();
}

void SignupResponsiveRow::arrange() {
    // The window's width decides, not the form's.
    const bool wide = window() && window()->width() >= 520;
    const auto dir = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // 520 is included: a window 519 wide stacks the children, one 520 wide puts them side by side.
    // Changing the direction invalidates the layout and may resize the row, which comes back here
    // and finds nothing left to do.
    if (layout_->direction() != dir) layout_->setDirection(dir);
}

// ---------------------------------------------------------------- SignupStrengthMeter

SignupStrengthMeter::SignupStrengthMeter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("signupStrength"));
    auto* col = new QVBoxLayout(this);
    // The bars are painted by hand at this height and the layout does not know them. The margin
    // and the extra spacing keep the caption below, so moving the bars means adjusting both.
    col->setContentsMargins(0, CorvantaSpace::smPlus, 0, 0);
    col->setSpacing(CorvantaSpace::s);
    col->addSpacing(CorvantaSpace::xs);
    caption_ = signupNote(CorvantaFontSize::caption, QFont::DemiBold, R::textMuted, this);
    caption_->setObjectName(QStringLiteral("signupStrengthCaption"));
    col->addWidget(caption_);
    refresh();
}

void SignupStrengthMeter::setPassword(const QString& password) {
    // Kept so that a language change can rebuild the caption without the owner.
    password_ = password;
    refresh();
}

QString SignupStrengthMeter::caption() const { return caption_->text(); }

QColor SignupStrengthMeter::barColor(int index) const {
    // Bars from the score upwards stay unfilled. The filled ones share one colour set by the
    // total: a score of 2 gives two caution bars and two plain ones, 3 and 4 give the success
    // colour, and 0 fills none.
    if (index >= score_) return R::color(R::borderSubtle);
    if (score_ <= 1) return R::color(R::markDanger);
    if (score_ == 2) return R::color(R::statusCautionFg);
    return R::color(R::markSuccess);
}

void SignupStrengthMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double gap = CorvantaSpace::s;
    // Four bars and three gaps fill the width: at 218 wide with gaps of 6, each bar is (218 - 18)
    // / 4 = 50.
    const double w = (width() - 3 * gap) / 4.0;
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(barColor(i));
        p.drawRoundedRect(QRectF(i * (w + gap), CorvantaSpace::smPlus, w, 4), 2, 2);
    }
}

void SignupStrengthMeter::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(e);
}

void SignupStrengthMeter::refresh() {
    score_ = SignupRules::pwdScore(password_);
    // An empty password gets the neutral heading, which sets it apart from a typed password that
    // scores 0.
    if (password_.isEmpty()) {
        caption_->setText(QCoreApplication::translate("SignupControls", "Force du mot de passe"));
    } else {
        // Indexed by the score, so pwdScore() has to stay at 4 or below. The words are only marked
        // here and translated when used, which lets them follow the language.
        static const char* const words[] = {"", QT_TRANSLATE_NOOP("SignupControls", "Faible"),
                                            QT_TRANSLATE_NOOP("SignupControls", "Moyen"), QT_TRANSLATE_NOOP("SignupControls", "Bon"),
                                            QT_TRANSLATE_NOOP("SignupControls", "Excellent")};
        // A score of 0 has no word, and trimmed() then removes the space left after the colon.
        caption_->setText(QCoreApplication::translate("SignupControls", "Force : %1")
                              .arg(score_ > 0 ? QCoreApplication::translate("SignupControls", words[score_]) : QString())
                              .trimmed());
    }
    // Setting the caption repaints the label alone; the bars are painted by this widget and need
    // their own update.
    update();
}
