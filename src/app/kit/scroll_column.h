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
// Header only: it has no slots or signals of its own.

#include <QHBoxLayout>
#include <QMargins>
#include <QScrollArea>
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
        QWidget* old = takeWidget();
        setWidget(content);
        content->setAutoFillBackground(false);
        return old;
    }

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
};
