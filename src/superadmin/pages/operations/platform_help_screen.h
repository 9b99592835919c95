#pragma once

// The console's help centre: articles paged by 30 with counters, category
// tiles, flag chips and a search sent on Enter; the support contacts; and,
// for super administrators, new articles.

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QWidget>

class QLabel;
class CorvantaButton;
class QPushButton;
class KitFlowBox;

class PlatformHelpScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformHelpScreen(QWidget* parent = nullptr);

    ListScreen<QJsonObject>* list() const { return list_; }
    bool isSuperAdmin() const { return role_ == u"super_admin"; }
    const QString& category() const { return category_; }
    static RowCard card(const QJsonObject& article);

    void openCategory(const QString& value);
    void openContacts();
    void openDetail(const QJsonObject& article);
    void openCreate();

private:
    void showAnswerParts();
    ListScreen<QJsonObject>* list_ = nullptr;
    CorvantaButton* create_;
    QList<QLabel*> statValues_;
    QWidget* categoriesHolder_;
    KitFlowBox* categories_ = nullptr;
    QString category_;
    QString role_;
    QJsonObject stats_, filters_, contacts_, tickets_;
};
