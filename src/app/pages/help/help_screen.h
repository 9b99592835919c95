#pragma once

// "Help & FAQ": a hero, the support and e-mail links, the tutorial video card
// and six questions with their answers, each opened on its own.
//
// Object names: helpScreen, helpBack, helpSupportLink, helpEmailLink,
// helpFaq<i> (the question's button), helpFaqAnswer<i>.

#include <QUrl>
#include <QWidget>
#include <functional>

class HelpScreen : public QWidget {
    Q_OBJECT
public:
    explicit HelpScreen(QWidget* parent = nullptr);
    static void open(QWidget* from, std::function<void()> closed = {});
    // The support team's address (a setting of the build).
    static QString supportEmail();
    // Hands an address to the system; tests replace it.
    static std::function<bool(const QUrl&)>& urlOpener();

protected:
    void changeEvent(QEvent* e) override;

private:
    void build();
    QWidget* content_ = nullptr;
};

void registerHelpScreens();
