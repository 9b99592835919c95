/*
 * Turns rows of block sizes into filled boxes, laid out once in the constructor.
 */
#include "app/kit/skeleton.h"

#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

KitSkeleton::KitSkeleton(const QList<QList<KitSkeletonBlock>>& rows, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl, CorvantaSpace::lg);
    column->setSpacing(CorvantaSpace::md);
    for (const QList<KitSkeletonBlock>& row : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(CorvantaSpace::smPlus);
        bool shared = false;
        for (const KitSkeletonBlock& b : row) {
            auto* block = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::borderSubtle), CorvantaShape::pill));
            block->setObjectName(QStringLiteral("kitSkeletonBlock"));
            block->setFixedHeight(b.height);
            if (b.width > 0) block->setFixedWidth(b.width);
            shared = shared || b.width <= 0;
            // Blocks of stretch 1 split what the fixed ones leave: of widths 40, 0 and 0, the last
            // two halve the rest.
            line->addWidget(block, b.width > 0 ? 0 : 1);
        }
        // With fixed widths only, the stretch takes the spare room, so a lone block of 180 stays
        // at the left.
        if (!shared) line->addStretch();
        column->addLayout(line);
    }
    column->addStretch();
}
