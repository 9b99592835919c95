#pragma once

// A loading placeholder in the shape of the page to come: static blocks in
// the subtle border colour (no animation), top to bottom. Each row holds one
// block or several side by side; a block of width 0 shares the row's width
// with the other such blocks, any other width is fixed (left-aligned).
//
//   auto* s = new KitSkeleton({{{180, 28}}, {{0, 88}}, {{0, 108}, {0, 108}}});
//   loadState->setLoadingView(s);
//
// Object names: kitSkeletonBlock (each block).

#include <QList>
#include <QWidget>

struct KitSkeletonBlock {
    int width = 0; // 0: a share of the row
    int height = 0;
};

class KitSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit KitSkeleton(const QList<QList<KitSkeletonBlock>>& rows, QWidget* parent = nullptr);
};
