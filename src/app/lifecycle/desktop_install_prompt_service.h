#pragma once

// The invitation to install the companion mobile application: its texts, its
// addresses, and the rules that show it at most once a run and once a local
// calendar day, never again once the user says the app is installed.

#include <QDate>
#include <QUrl>
#include <QWidget>
#include <functional>

class DesktopInstallPromptService {
public:
    static DesktopInstallPromptService& instance();
    static inline const QString version = QStringLiteral("1.0.2");

    // The text of a key in the interface language, French when the language lacks it, else the key.
    QString t(const QString& key) const;
    static QString t(const QString& key, const QString& language);
    bool hasDismissed() const;
    bool shouldShow() const { return !hasDismissed(); }
    void markAlreadyInstalled();
    bool canShowToday() const;
    void markShownToday();
    // Opens the invitation 900 ms after the tenant home chose its first section, when the rules allow it.
    void scheduleLaunchPrompt(QWidget* context);
    bool openUrl(const QUrl& url) const;
    bool shownThisRun() const { return shownThisRun_; }

    static QString base();
    static QUrl downloadPageUrl();
    static QUrl windowsDownloadUrl();
    static QUrl macDownloadUrl();
    static QUrl appStoreUrl();
    static QUrl googlePlayUrl();
    // "yyyy-MM-dd" with the year unpadded.
    static QString dayText(const QDate& day);

    // Test seams.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    std::function<bool(const QUrl&)> urlOpener;
    int launchDelayMs = 900;
    // Off: the invitation never opens by itself (test programs, which drive screens it would cover).
    bool launchPromptEnabled = true;
    void resetRunForTesting() { shownThisRun_ = false; }

private:
    DesktopInstallPromptService();
    bool shownThisRun_ = false;
};

// The invitation dialog. Object names: installPrompt, installPromptClose,
// installPromptAppStore, installPromptGooglePlay, installPromptAll,
// installPromptAlready, installPromptConfirm.
class DesktopInstallPromptModal : public QWidget {
    Q_OBJECT
public:
    static void show(QWidget* context, std::function<void()> closed = {});
};

// Installs the review and install prompts behind the tenant home's hooks and the rate-the-app route.
void registerLifecycleScreens();
