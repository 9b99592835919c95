#pragma once

// The small display pieces of the product form: the stepper, the step hero,
// the labelled field, the switch tile, the collapsible section and the
// highlighted card. None holds a value: the form owns the values and
// rebuilds or updates the pieces after a change.

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QCheckBox;

class ProductFormStepper : public QWidget {
    Q_OBJECT
public:
    ProductFormStepper(const QStringList& titles, std::function<void(int)> onTap, QWidget* parent = nullptr);
    void setCurrent(int step);
    void setTitles(const QStringList& titles);
    int current() const { return current_; }
    // Filled fraction of the progress bar, in thousandths.
    int progress() const;

private:
    void restyle();
    QStringList titles_;
    int current_ = 0;
    QList<QPushButton*> circles_;
    QList<QPushButton*> labels_;
    QProgressBar* bar_;
};

// The heading card of a step: a coloured square badge with an icon, the title and the subtitle.
QWidget* productFormStepHero(char32_t icon, const QString& title, const QString& subtitle, QColor color,
                             QWidget* parent);

// A labelled field; `multiLines` above 1 gives a plain-text box of that many lines.
struct ProductFieldOptions {
    QString hint;
    char32_t icon = 0;
    int lines = 1;
    int maxLength = 0; // 0: no limit
    bool decimal = false;
    bool integer = false;
    bool enabled = true;
};
class ProductModernField : public QWidget {
    Q_OBJECT
public:
    ProductModernField(const QString& objectName, const QString& label, const QString& value,
                       std::function<void(const QString&)> onEdited, const ProductFieldOptions& options = {},
                       QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text); // does not call onEdited
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return box_; }

private:
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* box_ = nullptr;
};

class ProductToggleTile : public QWidget {
    Q_OBJECT
public:
    ProductToggleTile(const QString& objectName, const QString& title, const QString& subtitle, bool value,
                      std::function<void(bool)> onChanged, char32_t icon, QWidget* parent = nullptr);
    bool value() const { return value_; }

protected:
    void mouseReleaseEvent(class QMouseEvent* e) override;

private:
    bool value_;
    std::function<void(bool)> onChanged_;
    QCheckBox* check_;
};

// A card whose header toggles its content; the owner keeps the expanded flag.
QWidget* productFormCollapsibleSection(const QString& objectName, const QString& title, const QString& subtitle,
                                       bool expanded, std::function<void()> onToggle, QWidget* child, char32_t icon,
                                       QColor color, const std::optional<QString>& badge, QWidget* parent);

// A card tinted with its colour, with a title, a subtitle and a child.
QWidget* productFormHighlightCard(const QString& title, const QString& subtitle, QWidget* child, char32_t icon,
                                  QColor color, QWidget* parent);

// Small shared helpers of the form's pages.
QLabel* productFormLabel(const QString& text, int pixelSize, QFont::Weight weight, QColor color, QWidget* parent);
QLabel* productFormIcon(char32_t icon, int size, QColor color, QWidget* parent);
QPushButton* productFormButton(const QString& objectName, const QString& text, char32_t icon, bool filled,
                               QColor color, QWidget* parent);
