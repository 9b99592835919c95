#pragma once

#include "core/platform/adaptive_breakpoint.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class AuthGlassCard;
class PartnersCarousel;

// The first screen of everybody who is not signed in: brand header, hero
// panel, trust chips, tutorial link, server banner, sign-in card, partner
// strip and sign-up footer, arranged by the window's width class. Beside the
// card (two panes), what is around it (hero, chips, tutorial link, partner
// strip, the footer under the card) is built in the turns after the card's
// first paint, one part a turn.
class AuthWelcomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit AuthWelcomeScreen(QWidget* parent = nullptr);

    // compact: one scrolling list (below 600); column: the brand header over
    // one scrolling column (600 to 959); split: two panes (960 and wider).
    enum class Arrangement { compact, column, split };
    Arrangement arrangement() const { return arrangement_; }
    AuthGlassCard* card() const { return card_; }
    // Null until built (see above); isComplete() says when every part is.
    PartnersCarousel* carousel() const { return carousel_; }
    bool isComplete() const { return lateBuilt_ == kLateParts; }

    // Whether the banner names the service's own server: https to exactly the
    // built-in default's host.
    static bool isOnlineServer(const QString& baseUrl);

    // Opens the sign-up from the footer.
    static std::function<void(QWidget* context)>& signupOpener();

signals:
    // The card signed the user in; the root opens the signed-in home.
    void signedIn();

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Hero, chips, tutorial link, partner strip (the hero's column), footer.
    static constexpr int kLateParts = 5;
    static constexpr int kFooterPart = 4;
    void arrange(bool force = false);
    void updateSizes();
    Arrangement arrangementNow() const;
    void buildFrame(Arrangement a);
    void placeParts();
    QList<QWidget*> parts() const;
    QWidget* buildLatePart();
    void buildLateParts(int upTo = kLateParts);
    void latePartsLater();
    void placeLatePart(int index);
    void placeTutorialInTabOrder();
    void holdAnimations(bool held);

    Arrangement arrangement_ = Arrangement::compact;
    AdaptiveBreakpoint breakpoint_ = AdaptiveBreakpoint::compact;
    bool arranged_ = false;
    QWidget* host_;
    QWidget* stash_;
    QPointer<QWidget> container_;
    // Where the parts go in the current arrangement: the brand header, the
    // hero's column, the sign-in card's column (one widget when compact).
    QPointer<QWidget> brandPane_;
    QPointer<QWidget> leadPane_;
    QPointer<QWidget> formPane_;
    QList<class QSpacerItem*> compactGaps_;
    QWidget* brand_ = nullptr;
    class AuthHeroPanel* hero_ = nullptr;
    QWidget* chips_ = nullptr;
    QWidget* tutorial_ = nullptr;
    QWidget* banner_ = nullptr;
    AuthGlassCard* card_ = nullptr;
    PartnersCarousel* carousel_ = nullptr;
    QWidget* footer_ = nullptr;
    int lateBuilt_ = 0; // how many of the parts around the card are built, in their order
    bool latePartsScheduled_ = false;
};
