#pragma once

// Creates a platform alert (in the app, optionally by e-mail) for every
// active enterprise or for ticked ones. In the "all" mode the card and the
// button say "toutes les entreprises actives": the backend picks the set, not
// the list the sheet was given. Rows without an id cannot be ticked.

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaModalRoute;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class CreatePlatformAlertSheet : public QWidget {
    Q_OBJECT
public:
    enum class Mode { all, selected };
    // done(true) after alerts were created; no value when closed.
    static void open(QWidget* from, const QList<QJsonObject>& enterprises, const QList<QJsonObject>& severities,
                     const QList<QJsonObject>& types, std::optional<qint64> initialEnterpriseId,
                     std::function<void(std::optional<bool>)> done);

    CreatePlatformAlertSheet(const QList<QJsonObject>& enterprises, const QList<QJsonObject>& severities,
                             const QList<QJsonObject>& types, std::optional<qint64> initialEnterpriseId,
                             CorvantaModalRoute* route, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const QList<qint64>& selected() const { return selected_; }
    void toggle(qint64 id);
    void toggleAllFiltered(bool on);
    QList<QJsonObject> filteredEnterprises() const;
    int targetCount() const { return mode_ == Mode::all ? -1 : selected_.size(); }
    QString submitLabel() const;
    void save();
    bool isSaving() const { return saving_; }

private:
    void refresh();
    void rebuildList();

    QList<QJsonObject> enterprises_, severities_, types_;
    CorvantaModalRoute* route_;
    Mode mode_ = Mode::all;
    QList<qint64> selected_;
    QString query_, type_ = QStringLiteral("churn_risk"), severity_ = QStringLiteral("medium");
    bool sendEmail_ = true, saving_ = false;
    QPushButton *allCard_, *selectedCard_;
    CorvantaButton* submit_;
    QWidget *banner_, *picker_;
    QLineEdit *search_, *title_;
    QPlainTextEdit* message_;
    QLabel *messageLabel_, *badge_, *allTicked_;
    QVBoxLayout* list_;
};
