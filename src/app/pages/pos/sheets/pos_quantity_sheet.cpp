#include "app/pages/pos/sheets/pos_quantity_sheet.h"

#include "app/pages/pos/sheets/pos_sheet_support.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_sheet_header.h"
#include "app/widgets/layout_builders.h"
#include "services/products/products_unit_helper.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QCoreApplication>

CorvantaModalRoute* PosQuantitySheet::open(QWidget* context, const QJsonObject& product,
                                           std::function<void(std::optional<double>)> onResult) {
    const QString name = product.value(u"name").isString() && !product.value(u"name").toString().isEmpty()
                             ? product.value(u"name").toString()
                             : QCoreApplication::translate("PosQuantitySheet", "Produit");
    const QString unit = ProductsUnitHelper::unitLabel(product);
    return showPosSheet<double>(
        context,
        [name, unit](CorvantaModalRoute* route) -> QWidget* {
            QPointer<CorvantaModalRoute> guard(route);
            auto* header = corvantaSheetHeader(QCoreApplication::translate("PosQuantitySheet", "Quantité à vendre"), QString(),
                                               LucideIcons::scale, [guard] {
                                                   if (guard) guard->closeWithoutValue();
                                               },
                                               std::nullopt);
            auto* productName = new CorvantaText(name, corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold), CorvantaColors::color(CorvantaColors::ink));
            productName->setObjectName(QStringLiteral("quantityProduct"));
            productName->setMaxLines(2);
            PosField field = posField(QCoreApplication::translate("PosQuantitySheet", "Quantité (") + unit + QStringLiteral(")"),
                                      QCoreApplication::translate("PosQuantitySheet", "Ex. 1,250"), QStringLiteral("quantityField"),
                                      Qt::ImhFormattedNumbersOnly, 22, true);
            QLineEdit* edit = field.edit;
            // An empty, zero, negative or unreadable quantity closes without one.
            auto submit = [guard, edit] {
                if (!guard || guard->isFinished()) return;
                const double q = ProductsUnitHelper::parseQuantity(edit->text());
                if (q > 0) guard->close(q);
                else guard->closeWithoutValue();
            };
            QObject::connect(edit, &QLineEdit::returnPressed, route, submit);
            auto* cancel = new CorvantaButton(QCoreApplication::translate("PosQuantitySheet", "Annuler"), CorvantaButton::Look::outlined,
                                              CorvantaColors::color(CorvantaKitColors::slateDark));
            cancel->setObjectName(QStringLiteral("quantityCancel"));
            cancel->setMetrics(50, CorvantaKitRadii::button, 15, QFont::Bold);
            cancel->setAutoDefault(true);
            QObject::connect(cancel, &QPushButton::clicked, route, [guard] {
                if (guard) guard->closeWithoutValue();
            });
            auto* add = new CorvantaButton(QCoreApplication::translate("PosQuantitySheet", "Ajouter"), CorvantaButton::Look::filled,
                                           CorvantaColors::color(CorvantaColors::indigo));
            add->setObjectName(QStringLiteral("quantityAdd"));
            add->setMetrics(50, CorvantaKitRadii::button, 15, QFont::ExtraBold);
            add->setLeadingIcon(LucideIcons::plus, 18);
            add->setAutoDefault(true);
            QObject::connect(add, &QPushButton::clicked, route, submit);
            auto* body = new KeyboardAdaptiveScrollBody(
                {productName, layoutHost(columnLayout({layoutSpace(14), field.host, layoutSpace(20),
                                                       rowLayout({layoutItem(cancel, 1), layoutItem(add, 1)}, 12)}))},
                {20, 8, 20, 8}, 12);
            auto* content = layoutHost(columnLayout({header, layoutSpace(8), layoutItem(body, 1)}));
            // The field takes the focus as soon as the sheet is shown.
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::PopupFocusReason); });
            return posSheetPanel(route, content, 0.0, 0.9);
        },
        std::move(onResult), PosSheetOptions{});
}
