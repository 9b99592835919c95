/*
 * Turns a list of entries into a picker sheet and hands one key back. The first lambda builds the
 * sheet's buttons, a click closes the route with that button's key, and the second lambda receives
 * the key as the sheet's result. An empty list opens no sheet and never calls `chosen`.
 */
#include "app/kit/menu_sheet.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"

#include <QPointer>
#include <QVBoxLayout>

void KitMenu::open(QWidget* context, const QString& name, QList<KitMenuEntry> entries, std::function<void(const QString& key)> chosen) {
    if (entries.isEmpty()) return;
    // The context may be destroyed while the sheet is open; this pointer then turns null and the
    // result is dropped.
    QPointer<QWidget> self(context);
    Sheet::open<QString>(
        context, Sheet::Kind::picker,
        [name, entries](CorvantaModalRoute* route) {
            auto* w = new QWidget;
            w->setObjectName(name);
            auto* col = new QVBoxLayout(w);
            col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::lg);
            col->setSpacing(CorvantaSpace::xs);
            for (const KitMenuEntry& e : entries) {
                auto* b = new CorvantaButton(e.label.text(), CorvantaButton::Look::ghost,
                                             CorvantaRole::color(e.danger ? CorvantaRole::statusDangerFg : CorvantaRole::textPrimary));
                b->setObjectName(name + QStringLiteral("_") + e.key);
                if (e.icon) b->setLeadingIcon(e.icon, 18);
                // The key is copied into the lambda because `e` refers to a loop element, while
                // the click comes after the loop.
                QObject::connect(b, &QPushButton::clicked, w, [route, key = e.key] { route->close(key); });
                col->addWidget(b);
            }
            return w;
        },
        [self, chosen = std::move(chosen)](std::optional<QString> key) {
            // The menu has closed; the choice runs now.
            if (self && key && chosen) chosen(*key);
        });
}
