#pragma once

// The period's sales beside what was collected, what remains due, the
// customers' debts, a result and the net cash, as the backend computed them.
// Shown by the accounting overview and by the reports overview, each with its
// own result label and extra lines. French in every interface language.

#include <QFrame>
#include <QList>
#include <QRgb>
#include <QString>
#include <optional>

class FinanceCoherenceCard : public QFrame {
    Q_OBJECT
public:
    struct ExtraLine {
        std::optional<QRgb> color; // dark slate when none
        QString label;
        QString value; // shown as given
    };
    struct Figures {
        QString currencySymbol;
        double sales = 0;
        double collected = 0;
        double remaining = 0;
        double customerDebts = 0;
        qint64 customersInDebt = 0;
        QString resultLabel;
        double result = 0;
        double netCash = 0;
        QList<ExtraLine> extraLines;
    };

    explicit FinanceCoherenceCard(Figures figures, QWidget* parent = nullptr);

    // The lines as drawn, for tests: label, value text, colour.
    struct Line {
        QString label;
        QString value;
        QRgb color;
        QString subtitle;
        bool bold = false;
    };
    const QList<Line>& lines() const { return lines_; }
    // The debtors' line under "Dettes clients": "2 clients", empty for none.
    static QString debtorsSubtitle(qint64 count);

private:
    void addLine(class QVBoxLayout* column, Line line);
    QList<Line> lines_;
};
