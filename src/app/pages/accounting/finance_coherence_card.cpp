/*
 * Draws a card of financial figures, one line per amount, all laid out in the constructor from the
 * figures it is given. Sales, collections, debts and the caller's extra lines stand above a
 * divider, the result and net cash below it. Every line goes through addLine, which builds its
 * labels and keeps a copy of its content in display order. The card computes no figure itself, and
 * nothing here updates it after construction.
 */
#include "app/pages/accounting/finance_coherence_card.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "services/products/products_format.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
namespace CoherenceColors {
constexpr QRgb indigo = CorvantaPalette::indigo600;
constexpr QRgb green = CorvantaPalette::emerald500;
constexpr QRgb amber = CorvantaPalette::amber500;
constexpr QRgb red = CorvantaPalette::red500;
constexpr QRgb slate = CorvantaPalette::slate500;
constexpr QRgb darkSlate = CorvantaPalette::slate700;
constexpr QRgb violet = CorvantaPalette::violet600;
constexpr QRgb sky = CorvantaPalette::sky500;
} // namespace CoherenceColors

// Takes the symbol on each call, so every amount formatted here follows the currency passed with
// the figures.
QString coherenceMoney(double v, const QString& symbol) { return ProductsFormat::money(QJsonValue(v), symbol); }
} // namespace

// 0 or less gives an empty text, which makes addLine leave the subtitle out; 1 gives "1 client"
// and 2 gives "2 clients".
QString FinanceCoherenceCard::debtorsSubtitle(qint64 count) {
    if (count < 1) return {};
    return QString::number(count) + QStringLiteral(" client") + (count >= 2 ? QStringLiteral("s") : QString());
}

FinanceCoherenceCard::FinanceCoherenceCard(Figures f, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("financeCoherenceCard"));
    // The selector relies on the object name set just above; renaming one without the other loses
    // the card's background and border. The second rule keeps the labels inside free of a frame
    // and fill of their own.
    setStyleSheet(CorvantaStyle::themed(QStringLiteral("#financeCoherenceCard{background:@white;border:1px solid @slate200;border-radius:@radius.card;}"
                                 "#financeCoherenceCard QLabel{border:none;background:transparent;}")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    column->setSpacing(CorvantaSpace::smPlus);
    auto* header = new QHBoxLayout;
    auto* badge = new QLabel(lucideGlyph(LucideIcons::shieldCheck));
    badge->setFixedSize(34, 34);
    badge->setAlignment(Qt::AlignCenter);
    // The badge's icon is a character, so it needs the icon font to show as the shield.
    badge->setFont(corvantaIconFont(17));
    badge->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QLabel{color:@white;border-radius:@radius.chip;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,"
                                        "stop:0 @indigo600,stop:1 @violet600);}")));
    header->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(QCoreApplication::translate("FinanceCoherenceCard", "Données réelles & cohérentes"));
    title->setObjectName(QStringLiteral("coherenceTitle"));
    title->setFont(corvantaTitleFont(CorvantaFontSize::headline, QFont::ExtraBold));
    auto* sub = new QLabel(QCoreApplication::translate("FinanceCoherenceCard", "Calculs issus de la base (ventes terminées, encaissements, dettes)"));
    sub->setWordWrap(true);
    sub->setFont(CorvantaType::font(TypeStyle::caption));
    sub->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500;")));
    texts->addWidget(title);
    texts->addWidget(sub);
    header->addLayout(texts, 1);
    column->addLayout(header);

    // Refers into the by-value parameter, which lives until the constructor ends.
    const QString& sym = f.currencySymbol;
    addLine(column, {QCoreApplication::translate("FinanceCoherenceCard", "CA ventes (période)"), coherenceMoney(f.sales, sym), CoherenceColors::indigo, {}, false});
    addLine(column, {QCoreApplication::translate("FinanceCoherenceCard", "Encaissé"), coherenceMoney(f.collected, sym), CoherenceColors::green, {}, false});
    // Leaves the line out for amounts under about a cent, such as rounding residue: 0.005 is
    // hidden and 0.01 shown. Negative amounts are hidden too, so the positions of later lines in
    // lines_ can vary.
    if (f.remaining > 0.009)
        addLine(column, {QCoreApplication::translate("FinanceCoherenceCard", "Reste sur ventes"), coherenceMoney(f.remaining, sym), CoherenceColors::amber, {}, false});
    // Shown even at zero, then in slate; above zero it turns red. The subtitle depends on the
    // number of customers, not on the amount.
    addLine(column, {QCoreApplication::translate("FinanceCoherenceCard", "Dettes clients"), coherenceMoney(f.customerDebts, sym),
                     f.customerDebts > 0 ? CoherenceColors::red : CoherenceColors::slate, debtorsSubtitle(f.customersInDebt), false});
    // Extra lines keep the caller's order and arrive already formatted, so the currency symbol is
    // not applied to them. One without a colour gets the dark slate.
    for (const ExtraLine& extra : f.extraLines)
        addLine(column, {extra.label, extra.value, extra.color.value_or(CoherenceColors::darkSlate), {}, false});
    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("coherenceDivider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@slate200;border:none;")));
    column->addWidget(divider);
    // The only bold line, with a label chosen by the caller.
    addLine(column, {f.resultLabel, coherenceMoney(f.result, sym), CoherenceColors::violet, {}, true});
    addLine(column, {QCoreApplication::translate("FinanceCoherenceCard", "Trésorerie nette"), coherenceMoney(f.netCash, sym), CoherenceColors::sky, {}, false});
}

// Adds one row, label on the left and value on the right, and takes its line by value so that it
// can be stored at the end.
void FinanceCoherenceCard::addLine(QVBoxLayout* column, Line line) {
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* label = new QLabel(line.label);
    label->setWordWrap(true);
    label->setFont(CorvantaType::font(TypeStyle::label));
    label->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500;")));
    texts->addWidget(label);
    // No label is created for an empty subtitle, so such rows keep the height of a single line.
    if (!line.subtitle.isEmpty()) {
        auto* sub = new QLabel(line.subtitle);
        sub->setFont(CorvantaType::font(TypeStyle::caption));
        sub->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate400;")));
        texts->addWidget(sub);
    }
    // The stretch gives spare width to the texts, which pushes the value to the right edge.
    row->addLayout(texts, 1);
    auto* value = new QLabel(line.value);
    value->setObjectName(QStringLiteral("coherenceValue"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFont(line.bold ? corvantaTitleFont(CorvantaFontSize::title3, QFont::ExtraBold) : corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold));
    // name() gives "#rrggbb", a form style sheets accept; any transparency in the colour is
    // dropped.
    value->setStyleSheet(QStringLiteral("color:%1;").arg(QColor::fromRgba(line.color).name()));
    row->addWidget(value);
    column->addLayout(row);
    // The move has to stay last, since the labels above still read from the line.
    lines_ << std::move(line);
}
