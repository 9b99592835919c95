#pragma once

// Composing one push campaign: a drawn preview of the notification, the
// audience with its count from the server (asked again after every change,
// only the latest answer counts), the enterprise or plan picker, language,
// template by category, note, title, message and type, then one confirmed
// send. The confirmation shows the count of exactly the audience that is
// sent: "Envoyer" waits for a count under way and is refused after a failed
// one. Previews load 350 ms after the last change and fill the title and
// message only while the operator has not written them.

#include "app/kit/latest_request.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaModalRoute;
class CorvantaText;
class KitTabBar;
class SheetFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QTimer;
class QVBoxLayout;

// The notification as a phone would show it.
class PushPreviewCard : public QWidget {
    Q_OBJECT
public:
    explicit PushPreviewCard(QWidget* parent = nullptr);
    void show(const QString& title, const QString& body, const QString& line, bool loading);
    QString shownTitle() const { return title_; }
    QString shownBody() const { return body_; }
    QSize sizeHint() const override { return {360, line_.isEmpty() ? 120 : 146}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString title_, body_, line_;
    bool loading_ = false;
};

class PushMarketingComposeSheet : public QWidget {
    Q_OBJECT
public:
    // The sheet's content inside `frame` (its submit sends).
    PushMarketingComposeSheet(SheetFrame* frame, QJsonObject filters, QWidget* parent = nullptr);
    // Opens the sheet on the page's options; none: it reads them first, behind the loading state.
    static CorvantaModalRoute* open(QWidget* from, const std::optional<QJsonObject>& filters, std::function<void(std::optional<bool>)> done);

    static constexpr int previewDelayMs = 350;
    void loadPreview();
    void refreshAudienceCount();
    void loadEnterprises();
    void send();
    void chooseAudience(const QString& audience);
    void toggleEnterprise(qint64 id, bool on);
    void togglePlan(qint64 id, bool on);
    void onLocaleChanged(const QString& locale);
    QString templateKey() const { return key_; }
    QString audience() const { return audience_; }
    QString locale() const { return locale_; }
    QString notificationType() const { return type_; }
    bool isCounting() const { return counting_; }
    const QList<qint64>& selectedEnterprises() const { return enterpriseIds_; }

private:
    void rebuildAudience();
    void rebuildPickers();
    void rebuildTemplates();
    void rebuildTypes();
    void refresh();
    void confirmAndSend();

    SheetFrame* frame_;
    QJsonObject filters_;
    QList<QJsonObject> templates_, audiences_, types_, plans_, enterprises_;
    QString key_ = QStringLiteral("info_nouvelle_fonction");
    QString audience_ = QStringLiteral("all");
    QString type_ = QStringLiteral("marketing");
    QString locale_ = QStringLiteral("fr_FR");
    QString category_;
    std::optional<QJsonObject> preview_;
    qint64 countEnterprises_ = 0, countDevices_ = 0;
    bool countFailed_ = false;
    QList<qint64> enterpriseIds_, planIds_;
    bool previewLoading_ = false, counting_ = false, loadingEnterprises_ = false;
    bool confirming_ = false, sendWaiting_ = false;
    LatestRequest previewRequest_, countRequest_, enterprisesRequest_, templatesRequest_;
    QTimer* previewTimer_;
    PushPreviewCard* card_;
    KitTabBar* audienceChips_;
    QLabel* countLine_;
    QWidget* enterprisePicker_;
    QLineEdit* enterpriseSearch_;
    QListWidget* enterpriseList_;
    QWidget* planPicker_;
    QComboBox* localeBox_;
    CorvantaText* templatesTitle_;
    QWidget* templatesHost_;
    QTextEdit* note_;
    QLineEdit* title_;
    QTextEdit* message_;
    KitTabBar* typeChips_;
    CorvantaButton* submit_ = nullptr;
    bool fillingPicker_ = false;
};
