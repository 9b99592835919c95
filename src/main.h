#pragma once

#include "app/navigation/navigator.h"

#include <QPointer>
#include <QWindow>

#include <functional>

// The root of the application: the window's navigator. Its home is created
// once and survives every change of interface language: a change re-applies
// the theme and tells every widget to re-translate (QEvent::LanguageChange),
// so the whole window redraws in the new language without repeating the
// session check.
class CorvantaApp : public Navigator {
    Q_OBJECT
public:
    using HomeFactory = std::function<QWidget*(QWidget* parent)>;
    // Without a factory the home is the session gate.
    explicit CorvantaApp(HomeFactory home = {}, QWidget* parent = nullptr);

    QWidget* home() const { return pageAt(0); }
    static CorvantaApp* instance();

    // Runs `work` once, just after the window's first frame is on screen (at
    // once when it is).
    void runAfterFirstShown(std::function<void()> work);

    static QString title() { return QStringLiteral("Corvanta"); }

    // How long the notice that the session cannot be kept stays up: it is shown
    // once per run, so it stays long enough to be read.
    static constexpr int sessionNoticeDurationMs = 10000;
    static void resetSessionNoticeForTesting();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onLocaleChanged();
    void showSessionNoticeWhenVisible();
    void onFirstFrame();
    bool sessionNoticePending_ = false;
    bool firstShown_ = false;
    bool firstFrame_ = false;
    QPointer<QWindow> exposeWatched_;
    QPointer<class SessionGate> gate_; // the home when none was given
    std::function<void()> afterFirstShown_;
};

// The application's start steps, in order: the saved interface language, the
// theme, then the root object; the bundled fonts (registered on another
// thread, the pages built on the session check's answer waiting for them) and
// the desktop notifications follow once the root is shown. Nothing here waits
// on the network.
// Needs a QApplication.
CorvantaApp* corvantaMain(QWidget* parent = nullptr);
