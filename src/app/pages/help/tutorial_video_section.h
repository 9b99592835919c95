#pragma once

// The card presenting the product's tutorial video; a tap on the picture or
// the button opens the video in the system browser. Each host gives its own
// subtitle line; the compact form has no subtitle and smaller sizes.
//
// Object names: tutorialVideoSection, tutorialVideoThumbnail, tutorialVideoWatch.

#include "app/kit/tr3.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class CorvantaText;

// The tutorial video's addresses (settings of the build) and how it opens.
class CorvantaTutorial {
public:
    CorvantaTutorial() = delete;
    struct Platform {
        std::function<bool(const QUrl&)> canOpen;
        std::function<bool(const QUrl&)> openExternal;
    };
    // The system's URL handlers; tests replace them.
    static Platform& platform();
    static QUrl watchUrl();
    static QUrl embedUrl();
    // The watch address, or the embed address when the platform cannot open
    // the first; true when the system browser took it.
    static bool openVideo();
};

class TutorialVideoSection : public QWidget {
    Q_OBJECT
public:
    TutorialVideoSection(const Tr3& subtitle, bool compact, QWidget* parent = nullptr);
    bool isCompact() const { return compact_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void play();
    void retranslate();
    Tr3 subtitle_;
    bool compact_;
    CorvantaText* label_;
    CorvantaText* title_;
    CorvantaText* subtitleText_ = nullptr;
    QWidget* thumb_;
    class CorvantaButton* watch_;
};
