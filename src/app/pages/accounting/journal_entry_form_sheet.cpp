/*
 * Describes the sheet for a manual journal entry and turns its values into one write to the
 * accounting API. The entry's lines are a single custom field, whose editor holds both the
 * one-amount mode and the row mode and reports them as one JSON object. On submit that object is
 * unpacked and given to JournalEntryLines::build, which returns either an error for the sheet or
 * the array of lines. Only a result without error becomes a request body, sent through
 * UnresolvedWrites.
 */
#include "app/pages/accounting/journal_entry_form_sheet.h"

#include "app/pages/accounting/accounting_labels.h"
#include "app/pages/accounting/journal_entry_lines.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "l10n/app_localizations.h"
#include "services/api/unresolved_writes.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Accepts digits with at most one point or comma and two decimals, so a minus sign cannot be
// typed. "12,5", ",5" and an empty field pass, "1.234" does not. A lone comma passes too and is
// refused later by JournalEntryLines::readAmount.
QRegularExpressionValidator* journalAmountValidator(QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]{0,2}")), parent);
}

// Items keep the order of the list, so an item's index is also the account's position in it; the
// editor relies on that when it preselects accounts. The account id travels as item data and the
// label is for display only.
QComboBox* journalAccountCombo(const QList<QJsonObject>& accounts, const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const QJsonObject& a : accounts) box->addItem(AccountingLabels::accountLabel(a), ProductsParse::id(a.value(u"id")));
    // Together with the size policy below, this bases the width on twelve characters instead of
    // the longest account label, which could otherwise stretch the sheet.
    box->setMinimumContentsLength(12);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

QLineEdit* journalAmountField(const QString& placeholder, const QString& name) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(placeholder);
    // The field is the validator's parent, so both are destroyed together.
    e->setValidator(journalAmountValidator(e));
    e->setStyleSheet(CorvantaStyle::searchField());
    return e;
}

CorvantaText* journalCaption(const QString& text) {
    return new CorvantaText(text, CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::textMuted));
}

// The lines of the entry: the simple amount between two accounts, or rows.
// Both modes keep their values while hidden; only the visible one is sent.
class JournalLinesEditor : public QWidget {
public:
    // Builds the widgets of both modes once. Switching modes later only shows and hides them,
    // which is why typed values survive a switch.
    JournalLinesEditor(FormSheet* sheet, QList<QJsonObject> accounts) : sheet_(sheet), accounts_(std::move(accounts)) {
        setObjectName(QStringLiteral("journalEntryLines"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(CorvantaSpace::sm);
        multi_ = new QCheckBox(QCoreApplication::translate("JournalEntryFormSheet", "Mode multi-lignes"));
        multi_->setObjectName(QStringLiteral("journalEntryMulti"));
        col->addWidget(multi_);

        simple_ = new QWidget;
        auto* s = new QVBoxLayout(simple_);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(CorvantaSpace::s);
        amount_ = journalAmountField(QStringLiteral("0,00"), QStringLiteral("journalEntryAmount"));
        s->addWidget(journalCaption(QCoreApplication::translate("JournalEntryFormSheet", "Montant *")));
        s->addWidget(amount_);
        // With no account to choose from, the combos are not created: debit_ and credit_ stay null
        // and the two captions turn red in their place. value() then reports account id 0 on both
        // sides, which JournalEntryLines::build refuses.
        if (accounts_.isEmpty()) {
            auto* d = journalCaption(QCoreApplication::translate("JournalEntryFormSheet", "Compte débit *"));
            d->setColor(CorvantaPalette::color(CorvantaPalette::red500));
            auto* c = journalCaption(QCoreApplication::translate("JournalEntryFormSheet", "Compte crédit *"));
            c->setColor(CorvantaPalette::color(CorvantaPalette::red500));
            s->addWidget(d);
            s->addWidget(c);
        } else {
            debit_ = journalAccountCombo(accounts_, QStringLiteral("journalEntryDebit"));
            credit_ = journalAccountCombo(accounts_, QStringLiteral("journalEntryCredit"));
            // Starts the two sides on different accounts when there are at least two. With a
            // single account both stay on index 0, which Qt selects when the first item is added.
            if (accounts_.size() >= 2) credit_->setCurrentIndex(1);
            s->addWidget(journalCaption(QCoreApplication::translate("JournalEntryFormSheet", "Compte débit *")));
            s->addWidget(debit_);
            s->addWidget(journalCaption(QCoreApplication::translate("JournalEntryFormSheet", "Compte crédit *")));
            s->addWidget(credit_);
        }
        col->addWidget(simple_);

        rowsHost_ = new QWidget;
        rowsColumn_ = new QVBoxLayout(rowsHost_);
        rowsColumn_->setContentsMargins(0, 0, 0, 0);
        rowsColumn_->setSpacing(CorvantaSpace::sm);
        add_ = new CorvantaButton(QCoreApplication::translate("JournalEntryFormSheet", "Ajouter une ligne"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accent));
        add_->setObjectName(QStringLiteral("journalEntryAddLine"));
        add_->setLeadingIcon(LucideIcons::plus);
        add_->setEnabled(!accounts_.isEmpty());
        init_ = new CorvantaButton(QCoreApplication::translate("JournalEntryFormSheet", "Initialiser 2 lignes"), CorvantaButton::Look::ghost, CorvantaRole::color(CorvantaRole::accent));
        init_->setObjectName(QStringLiteral("journalEntryInitLines"));
        auto* multiBox = new QWidget;
        auto* m = new QVBoxLayout(multiBox);
        m->setContentsMargins(0, 0, 0, 0);
        m->setSpacing(CorvantaSpace::sm);
        m->addWidget(rowsHost_);
        m->addWidget(add_);
        m->addWidget(init_);
        multiBox_ = multiBox;
        col->addWidget(multiBox_);
        // The check box starts unchecked and emits toggled only on a change, so the starting state
        // has to be set by hand.
        multiBox_->hide();

        connect(multi_, &QCheckBox::toggled, this, [this](bool on) {
            simple_->setVisible(!on);
            multiBox_->setVisible(on);
            // Switching modes changes what will be sent even if no text was edited, so the sheet
            // is told here as well.
            changed();
        });
        // textEdited fires for the user's typing only, not for setText, so filling the field from
        // code would not report a change.
        connect(amount_, &QLineEdit::textEdited, this, [this] { changed(); });
        connect(add_, &QPushButton::clicked, this, [this] {
            if (accounts_.isEmpty()) return;
            addRow(0);
        });
        connect(init_, &QPushButton::clicked, this, [this] {
            if (!rows_.isEmpty() || accounts_.isEmpty()) return;
            addRow(0);
            // The second row starts on the second account if there is one, as in the simple mode;
            // with a single account both rows start on it.
            addRow(accounts_.size() >= 2 ? 1 : 0);
        });
    }

    // Reports both modes at once, with the "multi" flag telling which one counts. Amounts stay as
    // typed, since reading and checking them is left to the submit. The keys used here have to
    // match those that the submit callback in form reads.
    QJsonValue value() const {
        JournalSimpleInput simple;
        simple.amount = amount_->text();
        // Without accounts the combos are null and the ids keep their default of 0.
        if (debit_) simple.debitAccountId = debit_->currentData().toLongLong();
        if (credit_) simple.creditAccountId = credit_->currentData().toLongLong();
        QJsonArray rows;
        for (const Row& r : rows_)
            rows.append(QJsonObject{{"account_id", r.account->currentData().toLongLong()}, {"debit", r.debit->text()}, {"credit", r.credit->text()}});
        return QJsonObject{{"multi", multi_->isChecked()},
                           {"amount", simple.amount},
                           {"debit_account_id", simple.debitAccountId},
                           {"credit_account_id", simple.creditAccountId},
                           {"rows", rows}};
    }

private:
    // Plain pointers to the widgets of one row. The fields belong to the card and go when it is
    // deleted, so a row has to leave rows_ at the moment its card is given up.
    struct Row {
        QWidget* card;
        CorvantaText* heading;
        QComboBox* account;
        QLineEdit* debit;
        QLineEdit* credit;
    };
    void changed() {
        // The key has to equal the one given to the custom field in form.
        if (sheet_) sheet_->fieldChanged(QStringLiteral("lines"));
    }
    // Adds a row at the end, with accountIndex as a position in accounts_. Callers make sure that
    // accounts_ is not empty. The heading text and the final object names are left to renumber(),
    // which needs the row to be in rows_ already.
    void addRow(int accountIndex) {
        auto* card = new CorvantaBox;
        card->setObjectName(QStringLiteral("journalEntryLineCard"));
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::sm, CorvantaSpace::smPlus, CorvantaSpace::sm);
        col->setSpacing(CorvantaSpace::s);
        auto* heading = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
        auto* remove = corvantaIconButton(LucideIcons::trash2, 16, CorvantaPalette::color(CorvantaPalette::red500), 30, QColor(Qt::transparent), 8);
        auto* head = new QHBoxLayout;
        head->addWidget(heading, 1);
        head->addWidget(remove);
        col->addLayout(head);
        auto* account = journalAccountCombo(accounts_, {});
        account->setCurrentIndex(accountIndex);
        col->addWidget(account);
        auto* amounts = new QHBoxLayout;
        auto* debit = journalAmountField(QCoreApplication::translate("JournalEntryFormSheet", "Débit"), {});
        auto* credit = journalAmountField(QCoreApplication::translate("JournalEntryFormSheet", "Crédit"), {});
        amounts->addWidget(debit);
        amounts->addWidget(credit);
        col->addLayout(amounts);
        rowsColumn_->addWidget(card);
        rows_ << Row{card, heading, account, debit, credit};
        // The slot finds its row by the card and not by a stored index, because indexes shift:
        // once row 0 of three is removed, the former row 2 sits at index 1.
        QPointer<QWidget> c(card);
        connect(remove, &QToolButton::clicked, this, [this, c] {
            for (qsizetype k = 0; k < rows_.size(); ++k)
                if (rows_[k].card == c) {
                    // The click comes from a button inside this card, so deleting the card at once
                    // would destroy the sender in the middle of its own signal. The row still
                    // leaves rows_ immediately, so value() no longer reports it.
                    rows_[k].card->deleteLater();
                    rows_.removeAt(k);
                    break;
                }
            renumber();
            changed();
        });
        connect(debit, &QLineEdit::textEdited, this, [this] { changed(); });
        connect(credit, &QLineEdit::textEdited, this, [this] { changed(); });
        renumber();
        changed();
    }
    // Names and headings follow the rows' positions, so removing one renumbers the others.
    void renumber() {
        // Headings count from 1 and object names from 0. If the first of three rows is removed,
        // the two left read "Ligne 1" and "Ligne 2" and are named journalEntryLine0 and
        // journalEntryLine1.
        for (qsizetype k = 0; k < rows_.size(); ++k) {
            const QString p = QStringLiteral("journalEntryLine%1").arg(k);
            rows_[k].heading->setText(QCoreApplication::translate("JournalEntryFormSheet", "Ligne %1").arg(k + 1));
            rows_[k].card->setObjectName(p);
            rows_[k].account->setObjectName(p + QStringLiteral("_account"));
            rows_[k].debit->setObjectName(p + QStringLiteral("_debit"));
            rows_[k].credit->setObjectName(p + QStringLiteral("_credit"));
            // Row keeps no pointer to the remove button, so it is found by its type. A second
            // QToolButton added to the card would receive the same name.
            for (auto* b : rows_[k].card->findChildren<QToolButton*>()) b->setObjectName(p + QStringLiteral("_remove"));
        }
        init_->setVisible(rows_.size() < 2);
    }

    // Turns null if the sheet is destroyed first, which changed() tests before calling it.
    QPointer<FormSheet> sheet_;
    QList<QJsonObject> accounts_;
    QCheckBox* multi_;
    QWidget* simple_;
    QLineEdit* amount_;
    // Both combos stay null when there are no accounts, so test them before use.
    QComboBox* debit_ = nullptr;
    QComboBox* credit_ = nullptr;
    QWidget* multiBox_;
    QWidget* rowsHost_;
    QVBoxLayout* rowsColumn_;
    CorvantaButton* add_;
    CorvantaButton* init_;
    // In display order, which is also the order in which the lines are numbered and sent.
    QList<Row> rows_;
};

} // namespace

// The returned spec keeps no reference to the arguments: the accounts are copied into the editor's
// factory, and of meta only the default currency id is kept. The caller may drop both after the
// call.
FormSpec JournalEntryFormSheet::form(const QList<QJsonObject>& accounts, const AccountingMeta& meta) {
    FormSpec f;
    f.name = QStringLiteral("journalEntryForm");
    f.title = Tr3("JournalEntryFormSheet", "Nouvelle écriture");
    f.icon = LucideIcons::bookOpen;
    f.submitLabel = Tr3("JournalEntryFormSheet", "Enregistrer l'écriture");
    f.failureText = Tr3("JournalEntryFormSheet", "Erreur");
    QList<SelectChoice> journals, statuses;
    for (const auto& pair : AccountingLabels::journalTypes(AppLocalizations::current())) {
        // Copied out of the pair because the label callback below captures it by value and so does
        // not depend on the list being looped over.
        const QString code = pair.first;
        journals << SelectChoice{code, AccountingLabels::inEveryLanguage([code](const AppLocalizations& l) { return AccountingLabels::journalTypeLabel(l, code); })};
    }
    for (const auto& pair : AccountingLabels::entryStatuses(AppLocalizations::current())) {
        const QString code = pair.first;
        // An empty code names no status that an entry could be saved with, so it is not offered as
        // a choice.
        if (code.isEmpty()) continue;
        statuses << SelectChoice{code, AccountingLabels::inEveryLanguage([code](const AppLocalizations& l) { return AccountingLabels::statusLabel(l, code); })};
    }
    FieldSpec lines = FieldSpec::customField(QStringLiteral("lines"), [accounts](FormSheet* sheet) {
        auto* editor = new JournalLinesEditor(sheet, accounts);
        FormFieldEditor e;
        e.widget = editor;
        // The value callback may outlive the editor. It then returns a null value, which the
        // submit reads as simple mode with an empty amount and no accounts, and build refuses
        // that.
        QPointer<JournalLinesEditor> ed(editor);
        e.value = [ed]() -> QJsonValue { return ed ? ed->value() : QJsonValue(); };
        return e;
    });
    // The date starts at the day on which form is called, as ISO text, the same format that goes
    // out in "entry_date".
    f.fields = {FieldSpec::date(QStringLiteral("entry_date"), Tr3("JournalEntryFormSheet", "Date *")).from(QDate::currentDate().toString(Qt::ISODate)).require(Tr3("JournalEntryFormSheet", "Date requise")),
                FieldSpec::select(QStringLiteral("journal_type"), Tr3("JournalEntryFormSheet", "Journal"), journals).from(QStringLiteral("general")),
                FieldSpec::select(QStringLiteral("status"), Tr3("JournalEntryFormSheet", "Statut"), statuses).from(QStringLiteral("posted")),
                FieldSpec::text(QStringLiteral("description"), Tr3("JournalEntryFormSheet", "Description")).max(500),
                lines};
    const qint64 currency = meta.defaultCurrencyId;
    // A submit sent again after a lost answer, in this sheet or a new one, records one entry.
    f.submit = [currency](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const QJsonObject l = v.value(QStringLiteral("lines")).toObject();
        JournalSimpleInput simple;
        simple.amount = l.value(u"amount").toString();
        simple.debitAccountId = ProductsParse::id(l.value(u"debit_account_id"));
        simple.creditAccountId = ProductsParse::id(l.value(u"credit_account_id"));
        QList<JournalLineInput> rows;
        // Rows have no description field of their own, so the last member is empty. In row mode
        // the lines therefore go out without a description, and the typed one is sent on the entry
        // only.
        for (const QJsonValue& r : l.value(u"rows").toArray())
            rows << JournalLineInput{ProductsParse::id(r.toObject().value(u"account_id")), r.toObject().value(u"debit").toString(),
                                     r.toObject().value(u"credit").toString(), QString()};
        const QString description = v.text(QStringLiteral("description")).trimmed();
        // Only the mode named by "multi" is checked, so half-typed values left in the other one
        // cannot block the entry.
        const JournalLinesResult built = JournalEntryLines::build(l.value(u"multi").toBool(), simple, rows, description);
        // An entry that does not balance never leaves the sheet.
        if (!built.error.isEmpty()) return done(ApiActionResult::failure(built.error));
        QJsonObject body{{"entry_date", v.text(QStringLiteral("entry_date")).trimmed()},
                         {"journal_type", v.text(QStringLiteral("journal_type"))},
                         {"description", description},
                         {"status", v.text(QStringLiteral("status"))},
                         {"lines", built.lines}};
        // With no default currency the key is left out altogether instead of sending an id of 0.
        if (currency > 0) body.insert("currency_id", currency);
        UnresolvedWrites::submitOn(
            MoneyWriteTarget::newDocument("journal-entry"), rx,
            [body, rx](MoneyWriteKey key, std::function<void(ApiActionResult)> answered) {
                // The key received from UnresolvedWrites has to go along with the body, as it
                // identifies this write. The body is captured by value because the call may come
                // after the submit callback has returned.
                AccountingApi::saveJournalEntry(body, rx, std::move(answered), key);
            },
            [done](ApiActionResult r) {
                // A failure without a message gets a general one, so the sheet has a text to show.
                // Successes pass through unchanged.
                if (!r.success && (!r.error || r.error->isEmpty())) r.error = QCoreApplication::translate("ApiTexts", "Erreur");
                done(r);
            });
    };
    return f;
}

// The write target named here has to stay equal to the one in the submit callback, or the check
// made on closing would concern a different write.
void JournalEntryFormSheet::open(QWidget* context, const QList<QJsonObject>& accounts, const AccountingMeta& meta,
                                 std::function<void(std::optional<bool>)> done) {
    // Closed while the entry's outcome is unknown, the sheet answers as after
    // a saved one: the journal behind is read again.
    FormSheet::open(context, form(accounts, meta),
                    UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::newDocument("journal-entry"), std::move(done)));
}
