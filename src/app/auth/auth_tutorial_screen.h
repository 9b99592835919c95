#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// The tutorial page reached from the welcome screen: a banner and the
// tutorial video card (TutorialVideoSection), which opens the video in the
// system browser.
class AuthTutorialScreen : public QWidget {
    Q_OBJECT
public:
    explicit AuthTutorialScreen(QWidget* parent = nullptr);
    // Pushes the page over `context`; onClosed runs when it is closed.
    static AuthTutorialScreen* open(QWidget* context, std::function<void()> onClosed = {});

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslate();
    class QLabel* appBarTitle_;
    class QLabel* bannerTitle_;
    class QLabel* bannerText_;
};
