#pragma once

// A page's hero card: on a gradient, its texts (an optional overline, the
// title, a line) at the left and a row of actions. On a page of
// KitHero::compactBelow px and more the actions stand at the texts' right;
// on a narrower page the overline goes and the actions wrap under the texts.
// The page's width decides, not the card's own (the card sits inside the
// page's margins). The texts and the actions' captions follow the language.
//
// Object names: <name>Hero, <name>HeroOverline, <name>HeroTitle,
// <name>HeroLine, <name>HeroTexts, <name>HeroButtons; each action its own.
//
//   KitHero::Setup h;
//   h.name = "alerts";
//   h.title = Tr3("AlertsScreen", "Centre d'alertes");
//   h.actions = {{"alertsMarkAll", Tr3("AlertsScreen", "Tout vu"), LucideIcons::checkCheck, true, [] { ... }}};
//   list->addTopWidget(new KitHero(std::move(h), list));

#include "app/kit/tr3.h"
#include "app/widgets/corvanta_box.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QGridLayout;

class KitHero : public CorvantaBox {
    Q_OBJECT
public:
    struct Action {
        QString name;          // the button's object name
        Tr3 label;
        char32_t icon = 0;
        bool primary = false;  // dark and filled; else white with the hero's ink
        std::function<void()> run;
    };
    struct Setup {
        QString name;          // object-name prefix
        Tr3 overline;          // empty: none
        Tr3 title;
        Tr3 line;              // empty: none
        CorvantaGradient gradient = CorvantaGradient::indigo();
        QRgb ink = 0;          // the caption of a white action (0: the gradient's first colour)
        QList<Action> actions;
    };
    // Below this width of the page the hero is compact.
    static constexpr int compactBelow = 520;

    // `page`: the widget whose width decides the arrangement (none: the hero's own).
    KitHero(Setup setup, QWidget* page, QWidget* parent = nullptr);
    ~KitHero() override;
    // The action's button by its name (busy while its request runs, say).
    CorvantaButton* action(const QString& name) const;
    // The title and the line from now on.
    void setTexts(const Tr3& title, const Tr3& line);
    bool isCompact() const { return compact_ == 1; }

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void arrange();
    void retranslate();
    Setup setup_;
    QPointer<QWidget> page_;
    CorvantaText* overline_ = nullptr;
    CorvantaText* title_ = nullptr;
    CorvantaText* line_ = nullptr;
    QWidget* texts_ = nullptr;
    QWidget* buttons_ = nullptr;
    QList<CorvantaButton*> actionButtons_;
    QGridLayout* grid_ = nullptr;
    int compact_ = -1;
};
