#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// What a page goes through once it is made, seen from an application-wide
// event filter: its root given a new parent while it already holds widgets
// (a built tree moved), and the style of a widget computed again.
struct PageStylingProbe : QObject {
    // What `step` and the events it posts did.
    template <class Step>
    static std::unique_ptr<PageStylingProbe> during(Step step) {
        auto probe = std::make_unique<PageStylingProbe>();
        QCoreApplication::instance()->installEventFilter(probe.get());
        step();
        QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(probe.get());
        return probe;
    }
    std::vector<QPointer<QObject>> moved;
    std::vector<std::pair<QPointer<QObject>, int>> styled;
    // The style changes that reached a widget already polished under the same
    // style sheets (its own and its ancestors'): its style thrown away and
    // computed again, as for a built tree moved to a new parent. A sheet set on
    // it or above it restyles it by right and is not counted.
    std::vector<std::pair<QPointer<QObject>, int>> repolished;
    std::vector<std::pair<QPointer<QObject>, QString>> sheets;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::ParentChange && o->isWidgetType() &&
            !o->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            moved.emplace_back(o);
        if (e->type() == QEvent::StyleChange) {
            auto it = std::find_if(styled.begin(), styled.end(), [o](const auto& s) { return s.first == o; });
            if (it == styled.end()) styled.emplace_back(o, 1);
            else ++it->second;
            if (o->isWidgetType()) {
                QString chain;
                for (auto* w = static_cast<QWidget*>(o); w; w = w->parentWidget()) chain += w->styleSheet() + u'\x1f';
                auto seen = std::find_if(sheets.begin(), sheets.end(), [o](const auto& s) { return s.first == o; });
                if (seen == sheets.end()) {
                    sheets.emplace_back(o, chain);
                } else {
                    if (seen->second == chain && static_cast<QWidget*>(o)->testAttribute(Qt::WA_WState_Polished)) count(repolished, o);
                    seen->second = chain;
                }
            }
        }
        return false;
    }
    static void count(std::vector<std::pair<QPointer<QObject>, int>>& seen, QObject* o) {
        auto it = std::find_if(seen.begin(), seen.end(), [o](const auto& s) { return s.first == o; });
        if (it == seen.end()) seen.emplace_back(o, 1);
        else ++it->second;
    }
    int timesRepolished(QObject* o) const {
        for (const auto& s : repolished)
            if (s.first == o) return s.second;
        return 0;
    }
    bool wasMoved(QObject* o) const {
        return std::any_of(moved.begin(), moved.end(), [o](const QPointer<QObject>& m) { return m == o; });
    }
    int timesStyled(QObject* o) const {
        for (const auto& s : styled)
            if (s.first == o) return s.second;
        return 0;
    }
    // The most a page's root or one of its direct children was styled; a
    // widget given a sheet of its own is styled again by it wherever the page
    // was built, and is left out.
    int mostStyled(QWidget* page) const {
        int most = timesStyled(page);
        for (QWidget* c : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->styleSheet().isEmpty()) most = std::max(most, timesStyled(c));
        return most;
    }
};
