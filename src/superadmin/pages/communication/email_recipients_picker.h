#pragma once

// The e-mail compose sheet's block "Contacts du système": on its first
// opening it loads the contacts the service knows (500 at most), and ticking
// one hands the sheet a new selection and language map (never changing the
// given ones). A contact without an address cannot be ticked; the maximum is
// never passed.
//
// Built on the kit: a card whose header is a tap box, the kit's list view
// over the contacts (a ticked contact shows a ticked box and the accent
// border; the list scrolls on its own up to 280 px) and the kit's load
// state. Object names: emailRecipientsPicker, emailRecipientsHeader,
// emailRecipientsHeaderText, emailRecipientsSearch, emailRecipientsGo,
// emailRecipientsAll, emailRecipientsClear, emailRecipientsList,
// emailRecipientsEmpty, and the load state's emailRecipientsLoading,
// emailRecipientsLoadError, emailRecipientsLoadErrorText, emailRecipientsLoadRetry.

#include "app/kit/latest_request.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaText;
class KitListView;
class LoadStateView;
class QLabel;
class QLineEdit;
class QStackedWidget;
template <class Row> class RecordListModel;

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
    bool isTicked(int row) const;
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
    CorvantaText* headerText_;
    QLabel* chevron_;
    QWidget* body_;
    QLineEdit* search_;
    CorvantaButton* all_;
    CorvantaButton* clear_;
    QStackedWidget* state_;
    LoadStateView* loadState_;
    QWidget* emptyText_;
    KitListView* list_;
    RecordListModel<QJsonObject>* model_;
};
