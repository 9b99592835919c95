#pragma once

// What a label shows a person: its text as laid out, markup read as markup
// where the label reads it so (the way a user or server text smuggled into a
// rich-text label would be rendered), plain text as it stands.
#include <QLabel>
#include <QTextDocumentFragment>

inline QString labelShownText(const QLabel* label) {
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

// The texts every label under `root` shows.
inline QStringList labelsShownText(const QWidget* root) {
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>()) out << labelShownText(label);
    return out;
}
