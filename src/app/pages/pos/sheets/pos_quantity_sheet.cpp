/*
 * Shows a modal form that asks for one quantity and hands the number back through a callback. The
 * product's name and unit are read before the sheet is opened, then a builder creates the frame,
 * the field and the button wiring once it receives the route. Enter and the submit button share
 * one closure, which either closes the frame with the parsed number or keeps it open with an
 * error.
 */
#include "app/pages/pos/sheets/pos_quantity_sheet.h"

#include "app/kit/sheet_frame.h"
#include "app/pages/pos/sheets/pos_sheet_support.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "services/products/products_unit_helper.h"

#include <QCoreApplication>
#include <QLineEdit>

CorvantaModalRoute* PosQuantitySheet::open(QWidget* context, const QJsonObject& product,
                                           std::function<void(std::optional<double>)> onResult) {
    // A name that is missing, not a string or empty falls back to the translated "Produit", so the
    // heading is not blank.
    const QString name = product.value(u"name").isString() && !product.value(u"name").toString().isEmpty()
                             ? product.value(u"name").toString()
                             : QCoreApplication::translate("PosQuantitySheet", "Produit");
    const QString unit = ProductsUnitHelper::unitLabel(product);
    // The builder captures copies of the two strings rather than the product reference, so it does
    // not depend on how long the caller's object lives.
    return Sheet::open<double>(
        context, Sheet::Kind::form, posSheetPresentation(CorvantaPosSheetMetrics::inputSheetMaxWidth),
        [name, unit](CorvantaModalRoute* route) -> QWidget* {
            SheetFrame::Options o;
            o.name = QStringLiteral("quantitySheet");
            o.title = Tr3("PosQuantitySheet", "Quantité à vendre");
            o.icon = LucideIcons::scale;
            o.submitLabel = Tr3("PosQuantitySheet", "Ajouter");
            o.cancelLabel = Tr3("PosQuantitySheet", "Annuler");
            auto* frame = new SheetFrame(o, route);
            // The names the point of sale's callers and tests know these buttons by.
            frame->submitButton()->setObjectName(QStringLiteral("quantityAdd"));
            frame->submitButton()->setLeadingIcon(LucideIcons::plus, 18);
            frame->cancelButton()->setObjectName(QStringLiteral("quantityCancel"));
            auto* productName = new CorvantaText(name, corvantaBodyFont(CorvantaFontSize::headline, QFont::Bold),
                                                 CorvantaColors::color(CorvantaColors::ink));
            productName->setObjectName(QStringLiteral("quantityProduct"));
            productName->setMaxLines(2);
            PosField field = posField(QCoreApplication::translate("PosQuantitySheet", "Quantité (") + unit + QStringLiteral(")"),
                                      QCoreApplication::translate("PosQuantitySheet", "Ex. 1,250"), QStringLiteral("quantityField"),
                                      Qt::ImhFormattedNumbersOnly, 22, true);
            frame->addToBody({productName, field.host});
            QLineEdit* edit = field.edit;
            // Nothing is added without a quantity above 0: the sheet stays and says so
            // (Cancel and Escape close it).
            auto submit = [frame, edit] {
                // Enter reaches this closure without going through the submit button, so the busy
                // state has to be checked here too.
                if (frame->isBusy()) return;
                const double q = ProductsUnitHelper::parseQuantity(edit->text());
                // The test is strict: "1,250" closes the sheet with 1.25, while a parsed 0 or
                // negative number falls through to the error.
                if (q > 0) return frame->closeWith(q);
                frame->setError(QCoreApplication::translate("PosQuantitySheet", "Saisissez une quantité supérieure à 0, ex. 1,250"));
                // With the whole text selected, the next keystroke replaces the rejected entry.
                edit->selectAll();
            };
            // The frame is the context object of both connections, so they end with it and the
            // closure cannot run on a destroyed frame.
            QObject::connect(edit, &QLineEdit::returnPressed, frame, submit);
            QObject::connect(frame, &SheetFrame::submitRequested, frame, submit);
            return frame;
        },
        std::move(onResult));
}
