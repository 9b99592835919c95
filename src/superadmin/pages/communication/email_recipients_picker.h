#pragma once

// The e-mail compose sheet's block "Contacts du système": on its first
// opening it loads the contacts the service knows (500 at most), and ticking
// one hands the sheet a new selection and language map (never changing the
// given ones). A contact without an address cannot be ticked; the maximum is
// never passed.

#include "app/kit/latest_request.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedLayout;

class EmailMarketingRecipientsPicker : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(QStringList selection, QMap<QString, QString> languages)>;
    EmailMarketingRecipientsPicker(int maxRecipients, Changed changed, QWidget* parent = nullptr);
    // The sheet's current selection, shown as ticks and in the header.
    void setSelection(const QStringList& selection, const QMap<QString, QString>& languages);
    void toggleExpanded();
    void load(const QString& query);
    void toggleItem(const QJsonObject& contact);
    void selectAllVisible();
    void clearSelection();
    bool isExpanded() const { return expanded_; }
    const QList<QJsonObject>& contacts() const { return contacts_; }
    static QString normalised(const QJsonObject& contact);
    static QString headerText(int selected);

private:
    void render();
    int max_;
    Changed changed_;
    QStringList selection_;
    QMap<QString, QString> languages_;
    QList<QJsonObject> contacts_;
    bool expanded_ = false;
    bool loading_ = false;
    std::optional<QString> error_;
    LatestRequest latest_;
    QPushButton* header_;
    QWidget* body_;
    QLineEdit* search_;
    QPushButton* all_;
    QPushButton* clear_;
    QStackedLayout* state_;
    QWidget* spinnerPage_;
    QWidget* errorPage_;
    QLabel* errorText_;
    QLabel* emptyText_;
    QListWidget* list_;
    bool rendering_ = false;
};
