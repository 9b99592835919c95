#pragma once

// The named widgets that were moved to another parent after they were made:
// a widget gets its name once made, so a parent change it hears while named
// is a move of a part built apart. Moving a part styles, fonts and colours it
// (and all it holds) a second time; the sheets make every part in place.
//
//   MovedParts moved;          // listens from here on
//   ...open the sheet...
//   EXPECT_EQ(moved.frameParts(sheet), QStringList());
#include "app/kit/sheet_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class MovedParts : public QObject {
public:
    MovedParts() { qApp->installEventFilter(this); }
    ~MovedParts() override { qApp->removeEventFilter(this); }
    MovedParts(const MovedParts&) = delete;
    MovedParts& operator=(const MovedParts&) = delete;

    // The moved widgets under `root` (itself included) whose name `part` accepts, by name.
    template <typename Accept>
    QStringList under(const QWidget* root, Accept part) const {
        QStringList out;
        for (const QPointer<QWidget>& w : moved_)
            if (w && (w == root || root->isAncestorOf(w)) && part(w.data())) out << w->objectName();
        out.removeDuplicates();
        return out;
    }
    // Every moved named widget under `root`.
    QStringList under(const QWidget* root) const {
        return under(root, [](const QWidget*) { return true; });
    }
    // The moved parts of the sheet frames under `root`: their header, body and footer and what those hold.
    QStringList frameParts(const QWidget* root) const {
        QList<const SheetFrame*> frames;
        if (auto* f = qobject_cast<const SheetFrame*>(root)) frames << f;
        for (const SheetFrame* f : root->findChildren<SheetFrame*>()) frames << f;
        QStringList out;
        for (const SheetFrame* f : frames) {
            const QString name = f->objectName();
            out << under(f, [&name](const QWidget* w) {
                static const QStringList header{QStringLiteral("sheetTitle"), QStringLiteral("sheetSubtitle"), QStringLiteral("sheetHeaderIcon")};
                static const QStringList own{QStringLiteral("Close"), QStringLiteral("Body"), QStringLiteral("Footer"), QStringLiteral("Error"),
                                             QStringLiteral("Submit"), QStringLiteral("Cancel")};
                const QString n = w->objectName();
                return header.contains(n) || (n.startsWith(name) && own.contains(n.mid(name.size())));
            });
        }
        return out;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::ParentChange && o->isWidgetType() && !o->objectName().isEmpty())
            moved_ << QPointer<QWidget>(static_cast<QWidget*>(o));
        return false;
    }

private:
    QList<QPointer<QWidget>> moved_;
};
