#pragma once

// Writing or editing a system announcement: templates (when creating),
// content, type, target with the plan picker, schedule, the active switch and
// a live preview. One save at a time; a success closes the sheet with true
// and says what was filed, a failure keeps everything entered.

#include "superadmin/services/platform_communication_api.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class KitFlowBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;
class SheetFrame;

class AnnouncementFormSheet : public QWidget {
    Q_OBJECT
public:
    AnnouncementFormSheet(CorvantaModalRoute* route, QJsonObject filters, std::optional<QJsonObject> announcement,
                          QWidget* parent = nullptr);
    static CorvantaModalRoute* open(QWidget* from, const QJsonObject& filters, const std::optional<QJsonObject>& announcement,
                                    std::function<void(std::optional<bool>)> done);

    void save();
    void applyTemplate(const QJsonObject& tpl);
    QString type() const { return type_; }
    QString target() const { return target_; }
    bool active() const;
    const QList<qint64>& selectedPlans() const { return plans_; }
    bool isSaving() const;
    // The request's fields as a save would send them.
    QJsonObject fields() const;

private:
    void rebuildChoices();
    void rebuildTemplates();
    void refreshPreview();
    QList<QJsonObject> visibleTemplates() const;

    QJsonObject filters_;
    std::optional<QJsonObject> editing_;
    SheetFrame* frame_;
    QLineEdit* title_;
    QTextEdit* message_;
    QLineEdit* start_;
    QLineEdit* end_;
    QCheckBox* active_;
    KitFlowBox* types_ = nullptr;
    QVBoxLayout* targets_ = nullptr;
    QWidget* targetsHost_ = nullptr;
    QWidget* planBox_ = nullptr;
    QWidget* templatesHost_ = nullptr;
    QWidget* preview_ = nullptr;
    QLabel* previewBadge_ = nullptr;
    QLabel* previewTitle_ = nullptr;
    QLabel* previewMessage_ = nullptr;
    QString type_ = QStringLiteral("info");
    QString target_ = QStringLiteral("all");
    QList<qint64> plans_;
    QString templateKey_;
    QString category_;
};
