#pragma once

// The controls every step of the sign-up is built from: a labelled text box
// with a check mark, a labelled choice list, a country field that opens the
// country search sheet, a row that pairs two fields on wide windows, and the
// password strength meter.

#include "app/auth/signup_rules.h"
#include "app/kit/tr3.h"
#include "services/api/inscription_api.h"

#include <QList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class CorvantaProgressRing;

// The colour of a mark's border.
QColor signupStatusColor(SignupFieldStatus status);

class SignupField : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString name;      // object-name prefix: <name> is the input, <name>Error the message
        Tr3 label;
        Tr3 hint;
        bool required = false;
        bool hidden = false; // characters shown as "•"
        int maxLength = 0;
        char32_t icon = 0;
    };
    explicit SignupField(const Config& config, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QString text() const;
    void setText(const QString& text);
    void setStatus(SignupFieldStatus status);
    SignupFieldStatus status() const { return status_; }
    // Absent or empty: no message.
    void setMessage(const std::optional<QString>& message);
    QString message() const;
    void setHidden(bool hidden);
    // A trailing button takes the place of the mark's sign.
    QToolButton* addTrailingButton(const QString& objectName, char32_t icon);
    // What shows at the end of the box: "button", "spinner", "success", "error" or "".
    QString trailingShown() const;

signals:
    void edited();

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void restyle();
    Config config_;
    SignupFieldStatus status_ = SignupFieldStatus::neutral;
    QLabel* label_;
    QWidget* box_;
    QLineEdit* edit_;
    CorvantaProgressRing* spinner_;
    QLabel* mark_;
    QToolButton* trailing_ = nullptr;
    QWidget* messageRow_;
    QLabel* messageText_;
    QLabel* counter_ = nullptr;
};

// A labelled single choice; its placeholder is "Sélectionner" in every language.
class SignupDropdown : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QVariant value;
        QString label;
    };
    SignupDropdown(const QString& name, const Tr3& label, bool required, QWidget* parent = nullptr);
    void setItems(const QList<Item>& items);
    // Shown only when one of the items holds it; else the placeholder.
    void setValue(const QVariant& value);
    QVariant value() const;
    void setStatus(SignupFieldStatus status);
    void setMessage(const std::optional<QString>& message);
    QComboBox* combo() const { return combo_; }

signals:
    void chosen(const QVariant& value);

protected:
    void changeEvent(QEvent* e) override;

private:
    void restyle();
    Tr3 label_;
    bool required_;
    SignupFieldStatus status_ = SignupFieldStatus::neutral;
    QLabel* labelText_;
    QComboBox* combo_;
    QLabel* message_;
    bool filling_ = false;
};

// A labelled country choice: the selected country's flag and name, and the
// country search sheet on a tap.
class SignupCountryPicker : public QWidget {
    Q_OBJECT
public:
    SignupCountryPicker(const QString& name, const Tr3& label, QWidget* parent = nullptr);
    void setCountries(const QList<InscriptionCountry>& countries);
    void setSelected(std::optional<qint64> id);
    std::optional<InscriptionCountry> selected() const;
    // Opens the sheet; does nothing with an empty list.
    void openSheet();
    QString shownName() const;
    QString shownFlag() const;

signals:
    void chosen(qint64 id);

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    Tr3 label_;
    QList<InscriptionCountry> countries_;
    std::optional<qint64> selected_;
    QLabel* labelText_;
    QWidget* box_;
    QLabel* flag_;
    QLabel* countryName_;
    QLabel* count_;
};

// Two fields side by side from a window width of 520, stacked below it; 12 apart.
class SignupResponsiveRow : public QWidget {
public:
    explicit SignupResponsiveRow(const QList<QWidget*>& children, QWidget* parent = nullptr);
    bool isSideBySide() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void arrange();
    QBoxLayout* layout_;
};

// Four bars and a caption for a password score.
class SignupStrengthMeter : public QWidget {
public:
    explicit SignupStrengthMeter(QWidget* parent = nullptr);
    void setPassword(const QString& password);
    QString caption() const;
    int score() const { return score_; }
    // The colour of bar i (0 to 3).
    QColor barColor(int index) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void refresh();
    QString password_;
    int score_ = 0;
    QLabel* caption_;
};
