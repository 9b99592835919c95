#pragma once

// "Help & FAQ": a hero, the support and e-mail links, the tutorial video card
// and six questions with their answers, each opened on its own.
//
// Object names: helpScreen (the page; the kit's names below it: helpScreenBack,
// helpScreenTitle, helpScreenHero), helpSupportLink, helpEmailLink (chips),
// helpFaq<i> (the question's button), helpFaqAnswer<i>.

#include "app/kit/record_page.h"

#include <QUrl>
#include <functional>

class HelpScreen : public RecordPage {
    Q_OBJECT
public:
    HelpScreen();
    static void open(QWidget* from, std::function<void()> closed = {});
    // The support team's address (a setting of the build).
    static QString supportEmail();
    // Hands an address to the system; tests replace it.
    static std::function<bool(const QUrl&)>& urlOpener();

protected:
    QString recordTitle() const override;
    void changeEvent(QEvent* e) override;

private:
    QWidget* buildFaq();
    QWidget* faq_ = nullptr;
};

void registerHelpScreens();
