#pragma once

#include "app/widgets/corvanta_box.h"

#include <QString>
#include <functional>

class QLineEdit;
class QLabel;
class QVariantAnimation;

// The look of a business form's text field.
struct EntityInputDecoration {
    QString label;
    QString hint;        // empty: no placeholder
    char32_t icon = 0;   // 0: no prefix glyph
};
EntityInputDecoration entityInputDecoration(const QString& label, const QString& hint = {}, char32_t icon = 0);

// A labelled, filled, rounded field around a line edit, drawn from a decoration.
class EntityDecoratedField : public QWidget {
    Q_OBJECT
public:
    EntityDecoratedField(QLineEdit* edit, const EntityInputDecoration& decoration, QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }
    bool hasPrefixIcon() const { return prefix_ != nullptr; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void restyle();
    QLineEdit* edit_;
    CorvantaBox* box_;
    QLabel* prefix_ = nullptr;
};

class EntityFormSectionHeader : public QWidget {
    Q_OBJECT
public:
    EntityFormSectionHeader(const QString& title, const QString& subtitle, char32_t icon, QWidget* parent = nullptr);
    bool hasSubtitle() const { return hasSubtitle_; }

private:
    bool hasSubtitle_;
};

// A card whose heading shows or hides a group of optional fields; the owner
// keeps the expanded flag and calls setExpanded after onToggle.
class EntityFormCollapsible : public QWidget {
    Q_OBJECT
public:
    EntityFormCollapsible(const QString& title, const QString& subtitle, bool expanded, std::function<void()> onToggle,
                          QWidget* child, char32_t icon, QWidget* parent = nullptr);
    void setExpanded(bool expanded);
    bool isExpanded() const { return expanded_; }
    double chevronTurns() const { return turns_; } // 0 pointing down, 0.5 up
    CorvantaTapBox* heading() const { return heading_; }

private:
    bool expanded_;
    double turns_;
    CorvantaTapBox* heading_;
    QWidget* childHost_;
    QLabel* chevron_;
    QVariantAnimation* turn_;
};
