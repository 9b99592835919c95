/*
 * Builds the common pieces of the printer sheets as plain widgets that the caller puts in its own
 * layout. The functions keep no state between calls. The header adapts to the route it is given,
 * while the card, field and mode button depend only on their arguments. Object names are derived
 * from the one passed in, so parts can be found by name.
 */
#include "app/widgets/printing/printer_sheet_parts.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace PrinterSheetParts {

CorvantaModalRoute* open(QWidget* context, const CorvantaModalRoute::Builder& builder) {
    // The result handler is empty, so whatever value the sheet closes with is dropped here; a
    // caller that needs an outcome must get it by other means.
    return Sheet::open<bool>(context, Sheet::Kind::form, kMaxWidth, builder, [](std::optional<bool>) {});
}

bool isWide(const QWidget* context) { return Sheet::opensAsDialog(context); }

QWidget* header(CorvantaModalRoute* route, const QString& title, const QString& subtitle, const QString& objectName) {
    // The host is created without a parent, so it belongs to nobody until the caller adds it to a
    // layout or gives it a parent.
    auto* host = new QWidget;
    host->setObjectName(objectName);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The handle and the close button follow how the route was actually presented, whereas the
    // title size further down follows isWide.
    const bool dialog = route->presentation() == CorvantaModalRoute::Presentation::dialog;
    if (!dialog) {
        auto* handle = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::slateLight), 2));
        handle->setFixedSize(44, 4);
        column->addWidget(handle, 0, Qt::AlignHCenter);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    const bool compact = !isWide(route);
    auto* titleText = new CorvantaText(title, corvantaBodyFont(compact ? 20 : 22, QFont::ExtraBold),
                                       CorvantaColors::color(CorvantaColors::ink));
    // A header named "printerSheet" would hold "printerSheetTitle" and, in the dialog form,
    // "printerSheetClose".
    titleText->setObjectName(objectName + QStringLiteral("Title"));
    auto* subtitleText = new CorvantaText(subtitle, corvantaBodyFont(13), CorvantaColors::color(CorvantaColors::slate));
    texts->addWidget(titleText);
    texts->addWidget(subtitleText);
    row->addLayout(texts, 1);
    if (dialog) {
        QToolButton* close = corvantaCloseButton();
        close->setObjectName(objectName + QStringLiteral("Close"));
        // The lambda holds a guarded pointer, so a click that arrives after the route has been
        // destroyed does nothing.
        QPointer<CorvantaModalRoute> guard(route);
        QObject::connect(close, &QToolButton::clicked, close, [guard] {
            if (guard) guard->closeWithoutValue();
        });
        row->addWidget(close, 0, Qt::AlignTop);
    }
    column->addLayout(row);
    return host;
}

QWidget* infoCard(char32_t icon, const QString& text, const QString& objectName) {
    auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaKitColors::indigoMist), 14));
    card->setObjectName(objectName);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    // Aligned to the top so the icon stays level with the start of the text when the text is
    // taller than it.
    row->addWidget(corvantaIcon(icon, 18, CorvantaColors::color(CorvantaColors::indigo)), 0, Qt::AlignTop);
    auto* body = new CorvantaText(text, corvantaBodyFont(12), CorvantaColors::color(CorvantaColors::slate));
    body->setObjectName(objectName + QStringLiteral("Text"));
    row->addWidget(body, 1);
    return card;
}

// The border and fill come from the surrounding box, and the line edit inside is bare, so the two
// read as one control. The caller places the host and reads the text through edit, which lives
// only as long as the host.
LabelledField field(const QString& label, const QString& hint, const QString& objectName, Qt::InputMethodHints hints) {
    LabelledField f;
    f.host = new QWidget;
    auto* column = new QVBoxLayout(f.host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new CorvantaText(label, corvantaBodyFont(13, QFont::DemiBold),
                                       CorvantaColors::color(CorvantaKitColors::slateDark)));
    auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), 12)
                                    .withBorder(CorvantaColors::color(CorvantaColors::slateLight), 1));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 10, 12, 10);
    f.edit = corvantaBareLineEdit(hint);
    f.edit->setObjectName(objectName);
    f.edit->setInputMethodHints(hints);
    f.edit->setFont(corvantaBodyFont(15));
    boxRow->addWidget(f.edit);
    column->addWidget(box);
    return f;
}

CorvantaButton* modeButton(const QString& label, char32_t icon, const char* objectName, bool selected) {
    auto* b = new CorvantaButton(label, selected ? CorvantaButton::Look::filled : CorvantaButton::Look::outlined,
                                 CorvantaColors::color(selected ? CorvantaColors::indigo : CorvantaKitColors::slateDark));
    b->setObjectName(QString::fromLatin1(objectName));
    b->setMetrics(40, 20, 13, selected ? QFont::ExtraBold : QFont::DemiBold);
    b->setLeadingIcon(icon, 16);
    // The choice is also stored as a dynamic property, so it can be read back from the button
    // without looking at its colours. It is set once here: changing the mode means building the
    // button again or updating both look and property.
    b->setProperty("selected", selected);
    return b;
}

int portFromText(const QString& text) {
    bool ok = false;
    // " 9101 " gives 9101; an empty field, "91a" and a number too large for an int all give 9100.
    const int port = text.trimmed().toInt(&ok, 10);
    return ok ? port : 9100;
}

} // namespace PrinterSheetParts
