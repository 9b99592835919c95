#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

// The profile's invitation to install the companion mobile app: the two store
// listings, the full download page, and "already installed", which hides it
// for good on this installation (the same preference silences the start-up
// prompt).
class CompanionInstallProfileSection : public QWidget {
    Q_OBJECT
public:
    explicit CompanionInstallProfileSection(QWidget* parent = nullptr);

    // The preference both this card and the start-up prompt read.
    static inline const QString dismissedKey = QStringLiteral("companion_install_mobile_dismissed");
    static bool shouldShow();
    static void markAlreadyInstalled();
    // Where the buttons lead; a deployment setting may name other store pages.
    static QUrl appStoreUrl();
    static QUrl googlePlayUrl();
    static QUrl downloadPageUrl();
    // How a link is opened (a seam for tests); a failure shows nothing.
    using UrlOpener = std::function<bool(const QUrl&)>;
    static UrlOpener& urlOpener();

protected:
    void changeEvent(QEvent* e) override;

private:
    void build();
};
