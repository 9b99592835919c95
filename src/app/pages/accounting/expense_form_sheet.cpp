/*
 * Builds the form for recording a new expense and turns its answers into one money write. The form
 * is described as a FormSpec from the period's meta data and an optional category list, with a
 * chip picker added as a custom field for the category. Fields that depend on shops, employees or
 * currencies appear only when there is something to choose. On submit the values are checked in
 * order (amount and date, category, currency), and the first failure ends the attempt before a
 * body is built. What passes goes through UnresolvedWrites, which supplies the key sent along with
 * the expense.
 */
#include "app/pages/accounting/expense_form_sheet.h"

#include "app/pages/accounting/accounting_labels.h"
#include "app/pages/accounting/expense_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/unresolved_writes.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace {

// Compared with the raw category key, not with the translated chip label, so it must stay
// untranslated.
const QString kExpenseOther = QStringLiteral("Autre");

QString expenseFormText(const QJsonObject& o, const char* key) { return ApiRead::text(o.value(QLatin1String(key))).value_or(QString()); }

// The category chips and, while "Autre" is chosen, the words for it.
class ExpenseCategoryPicker : public QWidget {
public:
    ExpenseCategoryPicker(FormSheet* sheet, QStringList categories) : sheet_(sheet), categories_(std::move(categories)) {
        setObjectName(QStringLiteral("expenseForm_category"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(CorvantaSpace::s);
        col->addWidget(new CorvantaText(QCoreApplication::translate("ExpenseFormSheet", "Catégorie *"), CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::textMuted)));
        auto* grid = new QGridLayout;
        grid->setSpacing(CorvantaSpace::s);
        for (int i = 0; i < categories_.size(); ++i) {
            // A copy per turn, because the click handler below keeps its own key after the loop
            // has moved on.
            const QString c = categories_[i];
            auto* chip = new CorvantaButton(ExpenseLabels::categoryLabel(AppLocalizations::current(), c), CorvantaButton::Look::outlined,
                                            QColor::fromRgba(ExpenseLabels::categoryColor(c)));
            chip->setObjectName(QStringLiteral("expenseCategory_%1").arg(i));
            chip->setMetrics(34, 17, CorvantaFontSize::caption);
            connect(chip, &QPushButton::clicked, this, [this, c] { choose(c); });
            // Two chips to a row: index 3 lands in row 1, column 1.
            grid->addWidget(chip, i / 2, i % 2);
            chips_ << chip;
        }
        col->addLayout(grid);
        other_ = new QLineEdit;
        other_->setObjectName(QStringLiteral("expenseCategoryOther"));
        other_->setPlaceholderText(QCoreApplication::translate("ExpenseFormSheet", "Précisez la catégorie *"));
        other_->setStyleSheet(CorvantaStyle::searchField());
        // textEdited fires for typing only, not for text set by code.
        connect(other_, &QLineEdit::textEdited, this, [this] {
            if (sheet_) sheet_->fieldChanged(QStringLiteral("category"));
        });
        col->addWidget(other_);
        // Has to come last: choose() touches the chips and other_, which must exist by then. With
        // an empty list there are no chips, so "Autre" is chosen and the free text field is the
        // only way to name the category.
        choose(categories_.isEmpty() ? kExpenseOther : categories_.first());
    }
    // The free words are handed over even while their field is hidden. Submit reads them only when
    // the choice is "Autre", so switching chips back and forth loses nothing typed.
    QJsonValue value() const { return QJsonObject{{"choice", chosen_}, {"other", other_->text()}}; }
    void setValue(const QJsonValue& v) {
        if (v.isString()) choose(v.toString());
    }

private:
    void choose(const QString& c) {
        chosen_ = c;
        for (int i = 0; i < chips_.size(); ++i) {
            // Chips and categories share their index, since the constructor adds one chip for each
            // category in order.
            const QString key = categories_[i];
            // The chosen chip is drawn filled in its category's colour.
            auto* old = chips_[i];
            old->setProperty("chosen", key == c);
            // An empty style sheet takes the fill off again, so the chip chosen before returns to
            // its outlined look.
            old->setStyleSheet(key == c ? CorvantaStyle::themed(QStringLiteral("QPushButton{background:%1;color:@white;border-radius:17px;}"))
                                              .arg(QColor::fromRgba(ExpenseLabels::categoryColor(key)).name())
                                        : QString());
        }
        other_->setVisible(c == kExpenseOther);
        if (sheet_) sheet_->fieldChanged(QStringLiteral("category"));
    }
    QPointer<FormSheet> sheet_;
    QStringList categories_;
    QList<CorvantaButton*> chips_;
    QLineEdit* other_;
    QString chosen_;
};

} // namespace

// The default currency wins when its id is at least 1; otherwise the first listed currency is
// taken. With a default of 0 and a list starting at id 3 the answer is 3; with no list either,
// there is none.
std::optional<qint64> ExpenseFormSheet::initialCurrency(const AccountingMeta& meta) {
    if (meta.defaultCurrencyId >= 1) return meta.defaultCurrencyId;
    if (!meta.currencies.isEmpty()) return ProductsParse::id(meta.currencies.first().value(u"id"));
    return std::nullopt;
}

FormSpec ExpenseFormSheet::form(const AccountingMeta& meta, const std::optional<QStringList>& categories) {
    FormSpec f;
    f.name = QStringLiteral("expenseForm");
    f.title = Tr3("ExpenseFormSheet", "Nouvelle dépense");
    f.subtitle = Tr3("ExpenseFormSheet", "Enregistrée en base — compta & rapports");
    f.icon = LucideIcons::receipt;
    f.accent = CorvantaPalette::red500;
    f.submitLabel = Tr3("ExpenseFormSheet", "Enregistrer la dépense");
    f.failureText = Tr3("ExpenseFormSheet", "Erreur");
    f.advancedTitle = Tr3("ExpenseFormSheet", "Détails optionnels");
    f.advancedSubtitle = Tr3("ExpenseFormSheet", "Devise, boutique, employé, description, reçu");
    // Only a missing list falls back to the built-in categories. A list that is given but empty
    // stays empty, and the picker then offers just the free text.
    const QStringList offered = categories.value_or(ExpenseLabels::categories());
    FieldSpec category = FieldSpec::customField(QStringLiteral("category"), [offered](FormSheet* sheet) {
        auto* picker = new ExpenseCategoryPicker(sheet, offered);
        // The two functions below may outlive the widget, so they hold a guarded pointer: once the
        // picker is gone, reading gives a null value and writing does nothing.
        QPointer<ExpenseCategoryPicker> p(picker);
        FormFieldEditor e;
        e.widget = picker;
        e.value = [p]() -> QJsonValue { return p ? p->value() : QJsonValue(); };
        e.setValue = [p](const QJsonValue& v) {
            if (p) p->setValue(v);
        };
        return e;
    });
    FieldSpec amount = FieldSpec::decimal(QStringLiteral("amount"), Tr3("ExpenseFormSheet", "Montant *")).require(Tr3("ExpenseFormSheet", "Montant et date requis")).max(16);
    amount.hint = Tr3("ExpenseFormSheet", "0,00");
    // The date is checked on submit with the amount: clearing it is refused there.
    f.fields = {amount, category,
                FieldSpec::date(QStringLiteral("expense_date"), Tr3("ExpenseFormSheet", "Date de la dépense *")).from(QDate::currentDate().toString(Qt::ISODate))};
    const std::optional<qint64> currency = initialCurrency(meta);
    // A single currency leaves nothing to choose, so the field is left out and submit uses the
    // default captured further down.
    if (meta.currencies.size() > 1) {
        QList<SelectChoice> choices;
        for (const QJsonObject& c : meta.currencies)
            choices << SelectChoice{ProductsParse::id(c.value(u"id")),
                                    Tr3::untranslated(expenseFormText(c, "code") + QStringLiteral(" (") + expenseFormText(c, "symbol") + u')')};
        f.fields << FieldSpec::select(QStringLiteral("currency_id"), Tr3("ExpenseFormSheet", "Devise"), choices).from(currency ? QJsonValue(*currency) : QJsonValue()).inAdvanced();
    }
    if (!meta.shops.isEmpty()) {
        // The null entry comes first and is preselected. Submit adds shop_id to the body only for
        // an id of at least 1.
        QList<SelectChoice> choices{SelectChoice{QJsonValue(QJsonValue::Null), Tr3("ExpenseFormSheet", "— Siège / toutes")}};
        for (const QJsonObject& s : meta.shops) choices << SelectChoice{ProductsParse::id(s.value(u"id")), Tr3::untranslated(expenseFormText(s, "name"))};
        f.fields << FieldSpec::select(QStringLiteral("shop_id"), Tr3("ExpenseFormSheet", "Boutique"), choices).from(QJsonValue(QJsonValue::Null)).inAdvanced();
    }
    if (!meta.employees.isEmpty()) {
        QList<SelectChoice> choices{SelectChoice{QJsonValue(QJsonValue::Null), Tr3("ExpenseFormSheet", "— Moi (session actuelle)")}};
        // Trimming covers a missing half of the name: an empty first name with "Durand" gives "
        // Durand", shown as "Durand".
        for (const QJsonObject& e : meta.employees)
            choices << SelectChoice{ProductsParse::id(e.value(u"id")),
                                    Tr3::untranslated((expenseFormText(e, "first_name") + u' ' + expenseFormText(e, "last_name")).trimmed())};
        f.fields << FieldSpec::select(QStringLiteral("employee_id"), Tr3("ExpenseFormSheet", "Enregistré par"), choices).from(QJsonValue(QJsonValue::Null)).inAdvanced();
    }
    f.fields << FieldSpec::multiline(QStringLiteral("description"), Tr3("ExpenseFormSheet", "Description")).max(500).inAdvanced()
             << FieldSpec::text(QStringLiteral("receipt_url"), Tr3("ExpenseFormSheet", "URL du reçu (facture)")).max(500).inAdvanced();
    // Only digits, "." and "," go into the amount.
    f.changed = [](FormSheet* sheet, const QString& key) {
        if (key != u"amount") return;
        auto* edit = sheet->findChild<QLineEdit*>(QStringLiteral("expenseForm_amount"));
        if (!edit) return;
        QString kept = edit->text();
        kept.remove(QRegularExpression(QStringLiteral("[^0-9.,]")));
        // setText moves the cursor to the end, so it is called only when something was removed.
        // Typing "12a,5" leaves "12,5", while a clean amount can be edited in the middle
        // undisturbed.
        if (kept != edit->text()) edit->setText(kept);
    };
    // Without a choice on screen the currency is the one first selected.
    const qint64 defaultCurrency = currency.value_or(0);
    // A submit sent again after a lost answer, in this sheet or a new one, records one expense.
    f.submit = [defaultCurrency](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const QJsonValue typed = v.value(QStringLiteral("amount"));
        // Anything that is not a finite number counts as 0, so an empty amount is refused by the
        // same check as zero or a negative one.
        double amount = typed.isDouble() ? typed.toDouble() : 0;
        if (!std::isfinite(amount)) amount = 0;
        const QString date = v.text(QStringLiteral("expense_date")).trimmed();
        if (!(amount > 0) || date.isEmpty()) return done(ApiActionResult::failure(QCoreApplication::translate("ExpenseFormSheet", "Montant et date requis")));
        const QJsonObject c = v.value(QStringLiteral("category")).toObject();
        QString category = c.value(u"choice").toString();
        if (category == kExpenseOther) {
            const QString words = c.value(u"other").toString().trimmed();
            if (words.isEmpty()) return done(ApiActionResult::failure(QCoreApplication::translate("ExpenseFormSheet", "Précisez la catégorie ou choisissez un type")));
            // The typed words replace "Autre" in what is saved: " Parking " is sent as "Parking".
            category = words;
        }
        qint64 currency = ProductsParse::id(v.value(QStringLiteral("currency_id")));
        if (currency < 1) currency = defaultCurrency;
        if (currency < 1) return done(ApiActionResult::failure(QCoreApplication::translate("ExpenseFormSheet", "Devise requise")));
        // Description and receipt are sent even when blank, as empty strings, whereas shop and
        // employee are left out of the body unless one was picked.
        QJsonObject body{{"category", category},
                         {"amount", amount},
                         {"expense_date", date},
                         {"description", v.text(QStringLiteral("description")).trimmed()},
                         {"receipt_url", v.text(QStringLiteral("receipt_url")).trimmed()},
                         {"currency_id", currency}};
        if (const qint64 shop = ProductsParse::id(v.value(QStringLiteral("shop_id"))); shop >= 1) body.insert("shop_id", shop);
        if (const qint64 employee = ProductsParse::id(v.value(QStringLiteral("employee_id"))); employee >= 1) body.insert("employee_id", employee);
        // The body is captured by value because the sending function may run after this handler
        // has returned. The key it receives must be passed on to saveExpense, since it identifies
        // this write when it is sent again.
        UnresolvedWrites::submitOn(
            MoneyWriteTarget::newDocument("expense"), rx,
            [body, rx](MoneyWriteKey key, std::function<void(ApiActionResult)> answered) {
                AccountingApi::saveExpense(body, rx, std::move(answered), key);
            },
            [done](ApiActionResult r) {
                // A failure without a message gets a general one, so the form has words to show; a
                // success passes through unchanged.
                if (!r.success && (!r.error || r.error->isEmpty())) r.error = QCoreApplication::translate("ApiTexts", "Erreur");
                done(r);
            });
    };
    return f;
}

// The target named here must stay the same as the one in submit, or closing the sheet would be
// judged by a different write from the one that was sent.
void ExpenseFormSheet::open(QWidget* context, const AccountingMeta& meta, const std::optional<QStringList>& categories,
                            std::function<void(std::optional<bool>)> done) {
    // Closed while the expense's outcome is unknown, the sheet answers as after
    // a saved one: the expenses behind are read again.
    FormSheet::open(context, form(meta, categories), UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::newDocument("expense"), std::move(done)));
}
