#pragma once

// The rate-the-app prompts: their memory in the preferences store, when the
// automatic prompt may open (only after a start, at most once a run, never
// once rated), the rating flow, and the prompt dialog. This desktop has no
// native review facility: the store listing opens in the system browser.

#include <QDateTime>
#include <QUrl>
#include <QWidget>
#include <functional>

enum class AppReviewTrigger { appLaunch, saleCompleted, productSaved };

class AppReviewService {
public:
    static AppReviewService& instance();

    void recordAppLaunch();
    void recordPositiveAction(AppReviewTrigger trigger);
    bool hasRated() const;
    bool shouldShowAutoPrompt(AppReviewTrigger trigger) const;
    // Opens the prompt 60 s after the tenant home started, while that home is shown.
    void scheduleLaunchReviewPrompt(QWidget* context);
    // Opens the prompt 700 ms after a sale or a new product, when the rules allow it.
    void maybeShowPromptAfterAction(QWidget* context, AppReviewTrigger trigger);
    void markPromptShown();
    void markDeclinedLater() { markPromptShown(); }
    void markUserRated();
    // The store listing in the browser; true when it opened. The user counts as
    // having rated only when it did.
    bool requestNativeReview();
    bool openStoreListing();
    bool promptedThisRun() const { return promptedThisRun_; }

    // Test seams: the clock, the URL opener, the waits, and a fresh run.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    std::function<bool(const QUrl&)> openUrl;
    int launchDelayMs = 60000;
    int actionDelayMs = 700;
    // Off: no prompt opens by itself (test programs, which drive screens the prompt would cover).
    bool autoPromptsEnabled = true;
    void resetRunForTesting() { promptedThisRun_ = false; }

private:
    AppReviewService();
    bool promptedThisRun_ = false;
};

// The prompt dialog; French in every interface language.
// Object names: appReviewModal, appReviewRate, appReviewLater, appReviewNoThanks, appReviewMessage.
class AppReviewModal : public QWidget {
    Q_OBJECT
public:
    static void show(QWidget* context, AppReviewTrigger trigger, std::function<void()> closed = {});
    static QString message(AppReviewTrigger trigger);
};

// "Rate Corvanta": the rating flow at the user's choice, and whether they have rated.
// Object names: appReviewScreen, appReviewBack, appReviewRateButton, appReviewStoreButton, appReviewRatedBox.
class AppReviewScreen : public QWidget {
    Q_OBJECT
public:
    explicit AppReviewScreen(QWidget* parent = nullptr);
    static void open(QWidget* from, std::function<void()> closed = {});

private:
    void build();
    void rate();
    bool rated_ = false;
    bool busy_ = false;
    QWidget* content_ = nullptr;
};
