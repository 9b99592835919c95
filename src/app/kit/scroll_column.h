#pragma once

// A page body that scrolls up and down and lets the page's backdrop show
// through: no frame, no sideways scroll bar, and neither the viewport nor the
// content paints a background. The content follows the area's width.
//
// centred() puts the content in a column no wider than a maximum, centred
// between equal stretches, with margins around it; the column keeps to the
// top when the content is shorter than the area.
//
//   auto* body = new QWidget;             // the page's column
//   root->addWidget(KitScrollColumn::centred(body, 520, {16, 24, 16, 32}), 1);
//   delete area->replaceContent(newBody); // a body rebuilt in place
//
// A body rebuilt on each answer is best made under bodyParent() (the area
// then starts with an empty content, new KitScrollColumn(new QWidget)): it
// goes in place of the old one without either being moved, where a tree
// moved to another parent is styled again, widget by widget, under the
// application's style sheet.
//
// Header only: it has no slots or signals of its own.

#include <QHBoxLayout>
#include <QMargins>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

class KitScrollColumn : public QScrollArea {
public:
    explicit KitScrollColumn(QWidget* content, QWidget* parent = nullptr) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A style sheet of its own, as the sign-in pages' areas always had:
        // without it the welcome page's hero title, polished aside and moved
        // into a new column when the page rearranges, falls back to the
        // application's font.
        setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
        viewport()->setAutoFillBackground(false);
        setWidget(content);
        // setWidget gives the content a filled background; the backdrop shows instead.
        content->setAutoFillBackground(false);
    }

    // Puts content in place of the one shown, the backdrop still showing
    // through, and hands back the old one (the caller deletes it): a page
    // that rebuilds its body on each answer or width keeps its area.
    QWidget* replaceContent(QWidget* content) {
        if (content->parentWidget() == widget()) return swapBody(content);
        QWidget* old = takeWidget();
        setWidget(content);
        content->setAutoFillBackground(false);
        return old;
    }

    // Where a body given to replaceContent is made: the area's own content,
    // which then holds one body at a time.
    QWidget* bodyParent() const { return widget(); }

    // The column, at most maxWidth wide, centred in the area's width.
    static KitScrollColumn* centred(QWidget* column, int maxWidth, const QMargins& margins, QWidget* parent = nullptr) {
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(margins);
        row->setSpacing(0);
        column->setMaximumWidth(maxWidth);
        row->addStretch(1);
        row->addWidget(column, 100, Qt::AlignTop);
        row->addStretch(1);
        return new KitScrollColumn(page, parent);
    }

private:
    // The body made under the content in place of the one it held, which
    // comes back hidden.
    QWidget* swapBody(QWidget* body) {
        QWidget* holder = widget();
        auto* column = qobject_cast<QVBoxLayout*>(holder->layout());
        if (!column) {
            column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
        }
        QWidget* old = nullptr;
        if (QLayoutItem* item = column->takeAt(0)) {
            old = item->widget();
            delete item;
        }
        if (old) old->hide();
        column->addWidget(body);
        body->setAutoFillBackground(false);
        body->show();
        return old;
    }
};
