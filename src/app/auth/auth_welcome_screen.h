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
// strip and sign-up footer, arranged by the window's width class.
class AuthWelcomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit AuthWelcomeScreen(QWidget* parent = nullptr);

    // compact: one scrolling list (below 600); column: the brand header over
    // one scrolling column (600 to 959); split: two panes (960 and wider).
    enum class Arrangement { compact, column, split };
    Arrangement arrangement() const { return arrangement_; }
    AuthGlassCard* card() const { return card_; }
    PartnersCarousel* carousel() const { return carousel_; }

    // Whether the banner names the service's own server: https to exactly the
    // built-in default's host.
    static bool isOnlineServer(const QString& baseUrl);

    // Opens the sign-up from the footer.
    static std::function<void(QWidget* context)>& signupOpener();

signals:
    // The card signed the user in; the root opens the signed-in home.
    void signedIn();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void arrange(bool force = false);
    void updateSizes();
    Arrangement arrangementNow() const;
    void buildFrame(Arrangement a);
    void placeParts();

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
    QWidget* brand_;
    class AuthHeroPanel* hero_;
    QWidget* chips_;
    QWidget* tutorial_;
    QWidget* banner_;
    AuthGlassCard* card_;
    PartnersCarousel* carousel_;
    QWidget* footer_;
};
