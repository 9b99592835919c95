#pragma once

// A record's "label – value – action" lines, for the facts of one record
// inside a page (an address, a code to copy, a phone number):
// - KitInfoLine: an optional icon in the accent colour, an optional caption
//   in the muted caption style over the value (the value alone is written in
//   the body style), and an optional button at the line's right, a ghost
//   button in the accent with a caption, or the icon alone (its caption then
//   becomes the tooltip and the accessible name). The value wraps; the button
//   keeps its width.
// - KitInfoCard: a KitCard holding such lines one under the other, with an
//   optional title above them and a muted note in place of lines (nothing
//   filled in).
//
//   auto* card = new KitInfoCard(tr("Coordonnées"));
//   card->addLine({}, phone)->setAction(QStringLiteral("copyPhone"), tr("Copier"), 0, [=] { copy(phone); });
//   auto* code = card->addLine(tr("Code"), "C-42", LucideIcons::hash);
//   code->setAction(QStringLiteral("copyCode"), tr("Copier"), LucideIcons::copy, [=] { ... }, KitInfoLine::iconOnly);
//   if (card->lineCount() == 0) card->setNote(tr("Aucune coordonnée renseignée"));
//
// Object names: <name>Caption, <name>Value on a named line's texts (set the
// line's name before filling it: setObjectName then setTexts, or use
// KitInfoCard::addLine's `name`); the button takes the name given.

#include "app/kit/kit_card.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

// Kept in the header: the lines are small, and a header adds no unit to the build.
class KitInfoLine : public QWidget {
    Q_OBJECT
public:
    enum ActionLook { captioned, iconOnly };
    static constexpr int iconSize = 16;
    static constexpr int buttonHeight = 32;

    KitInfoLine(const QString& caption, const QString& value, char32_t icon = 0, QWidget* parent = nullptr) : QWidget(parent) {
        using R = CorvantaRole;
        row_ = new QHBoxLayout(this);
        row_->setContentsMargins(0, 0, 0, 0);
        row_->setSpacing(CorvantaSpace::smPlus);
        if (icon) row_->addWidget(corvantaIcon(icon, iconSize, R::color(R::accent), this), 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(CorvantaSpace::xxs);
        caption_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted), this);
        value_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), R::color(R::textBody), this);
        // The texts stand centred against a taller button.
        texts->addStretch(1);
        texts->addWidget(caption_);
        texts->addWidget(value_);
        texts->addStretch(1);
        row_->addLayout(texts, 1);
        setTexts(caption, value);
    }

    void setTexts(const QString& caption, const QString& value) {
        using R = CorvantaRole;
        caption_->setText(caption);
        value_->setText(value);
        if (!objectName().isEmpty()) {
            caption_->setObjectName(objectName() + QStringLiteral("Caption"));
            value_->setObjectName(objectName() + QStringLiteral("Value"));
        }
        // Under a caption the value is the line's point, so it reads strong.
        const bool withCaption = !caption.isEmpty();
        caption_->setVisible(withCaption);
        value_->setTextFont(CorvantaType::font(withCaption ? TypeStyle::bodyStrong : TypeStyle::body));
        value_->setColor(R::color(withCaption ? R::textPrimary : R::textBody));
    }

    // The button at the right; a second call replaces the first.
    CorvantaButton* setAction(const QString& objectName, const QString& text, char32_t icon, std::function<void()> run,
                              ActionLook look = captioned) {
        using R = CorvantaRole;
        delete action_;
        action_ = new CorvantaButton(look == iconOnly ? QString() : text, CorvantaButton::Look::ghost, R::color(R::accent), this);
        action_->setObjectName(objectName);
        action_->setMetrics(buttonHeight, CorvantaShape::control, CorvantaFontSize::label);
        if (icon) action_->setLeadingIcon(icon, iconSize);
        if (look == iconOnly) {
            action_->setToolTip(text);
            action_->setAccessibleName(text);
        }
        action_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QObject::connect(action_, &QPushButton::clicked, this, [run = std::move(run)] {
            if (run) run();
        });
        row_->addWidget(action_, 0, Qt::AlignVCenter);
        return action_;
    }

    QString caption() const { return caption_->text(); }
    QString value() const { return value_->text(); }
    CorvantaButton* action() const { return action_; }

private:
    QHBoxLayout* row_;
    CorvantaText* caption_;
    CorvantaText* value_;
    CorvantaButton* action_ = nullptr;
};

class KitInfoCard : public KitCard {
    Q_OBJECT
public:
    explicit KitInfoCard(const QString& title = {}, QWidget* parent = nullptr) : KitCard(parent, CorvantaShape::card) {
        using R = CorvantaRole;
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
        column_->setSpacing(CorvantaSpace::smPlus);
        if (!title.isEmpty()) {
            auto* t = new CorvantaText(title, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary), this);
            t->setObjectName(QStringLiteral("kitInfoCardTitle"));
            column_->addWidget(t);
        }
    }

    // A line at the bottom, above the note; `name` names the line (and through it its texts).
    KitInfoLine* addLine(const QString& caption, const QString& value, char32_t icon = 0, const QString& name = {}) {
        auto* line = new KitInfoLine({}, {}, icon, this);
        if (!name.isEmpty()) line->setObjectName(name);
        line->setTexts(caption, value);
        column_->insertWidget(note_ ? column_->indexOf(note_) : column_->count(), line);
        lines_ << line;
        return line;
    }
    // A muted text under the lines (empty: none).
    void setNote(const QString& text) {
        using R = CorvantaRole;
        if (!note_) {
            note_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), R::color(R::textMuted), this);
            note_->setObjectName(QStringLiteral("kitInfoCardNote"));
            column_->addWidget(note_);
        }
        note_->setText(text);
        note_->setVisible(!text.isEmpty());
    }
    int lineCount() const { return int(lines_.size()); }
    KitInfoLine* line(int index) const { return lines_.value(index); }
    CorvantaText* note() const { return note_; }

private:
    QVBoxLayout* column_;
    QList<KitInfoLine*> lines_;
    CorvantaText* note_ = nullptr;
};
