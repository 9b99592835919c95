/*
 * Builds the read-only page of one journal entry from the JSON the accounting API returns. open
 * pushes the page that create makes, and create itself only fills a DetailPage setup: its load
 * callback fetches the entry by id, and its build callback lays out the header, the data rows and
 * one card per entry line. The file-local helpers turn JSON values into display text. Totals and
 * line amounts use the currency symbol that comes with the fetched entry.
 */
#include "app/pages/accounting/journal_detail_screen.h"

#include "app/kit/detail_page.h"
#include "app/pages/accounting/accounting_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "l10n/app_localizations.h"
#include "services/api/accounting_api.h"
#include "services/api/api_read.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// Folds "no text" into an empty string, so callers need a single isEmpty() test to decide whether
// to show a field.
QString journalDetailText(const QJsonObject& o, const char* key) {
    return ApiRead::text(o.value(QLatin1String(key))).value_or(QString());
}

// The value goes through ProductsParse::decimal first, so the formatter works on a parsed decimal
// rather than on the raw field.
QString journalDetailMoney(const QJsonValue& v, const QString& symbol) {
    return ProductsFormat::money(QJsonValue(ProductsParse::decimal(v)), symbol);
}

// The card comes back without a parent, so the caller has to place it in a widget tree; create
// passes it to body.add. The index counts from 0 and serves the object name only.
QWidget* journalDetailLineCard(const QJsonObject& line, const QString& symbol, int index) {
    auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::card)
                                     .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
    card->setObjectName(QStringLiteral("journalDetailLine%1").arg(index));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
    col->setSpacing(CorvantaSpace::xs);
    col->addWidget(new CorvantaText(journalDetailText(line, "account_code") + QStringLiteral(" — ") + journalDetailText(line, "account_name"),
                                    CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary)));
    auto* amounts = new QHBoxLayout;
    // Both sides are drawn on every card, a zero one included, so a line shows its debit and its
    // credit in the same places.
    auto* debit = new CorvantaText(QStringLiteral("D: ") + journalDetailMoney(line.value(u"debit"), symbol), CorvantaType::font(TypeStyle::body),
                                   CorvantaPalette::color(CorvantaPalette::emerald500));
    // This name and the credit's are the same on every card. To find one line's amount, look up
    // its card by journalDetailLine<i> first, then search inside it.
    debit->setObjectName(QStringLiteral("journalDetailLineDebit"));
    auto* credit = new CorvantaText(QStringLiteral("C: ") + journalDetailMoney(line.value(u"credit"), symbol), CorvantaType::font(TypeStyle::body),
                                    CorvantaPalette::color(CorvantaPalette::red500));
    credit->setObjectName(QStringLiteral("journalDetailLineCredit"));
    amounts->addWidget(debit);
    amounts->addSpacing(CorvantaSpace::lg);
    amounts->addWidget(credit);
    amounts->addStretch(1);
    col->addLayout(amounts);
    const QString description = journalDetailText(line, "description");
    if (!description.isEmpty())
        col->addWidget(new CorvantaText(description, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted)));
    return card;
}

} // namespace

// Tries a plain ISO date, then a date and time, and falls back to the text itself. "2024-03-05"
// gives "05/03/2024".
QString JournalDetailScreen::dateText(const QJsonValue& value) {
    const QString t = ApiRead::text(value).value_or(QString()).trimmed();
    if (t.isEmpty()) return QStringLiteral("—");
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid()) {
        QString iso = t;
        // Index 10 is the place just after "yyyy-mm-dd": "2024-03-05 14:30:00" becomes
        // "2024-03-05T14:30:00". The size test keeps at(10) in range, and the change is made on a
        // copy.
        if (iso.size() > 10 && iso.at(10) == u' ') iso[10] = u'T';
        const QDateTime dt = QDateTime::fromString(iso, Qt::ISODate);
        // The date is taken as the timestamp states it, with no conversion to local time that
        // could move it to another day.
        if (dt.isValid()) d = dt.date();
    }
    // Text that is no date is read again from the value, so it shows with its own spaces and not
    // in the trimmed form.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : ApiRead::text(value).value_or(QString());
}

// The match is exact and case-sensitive. A value that is not a string reads as empty and, like an
// unknown status, gets the last colour, which differs from the draft one.
QRgb JournalDetailScreen::statusColor(const QJsonValue& status) {
    const QString s = status.toString();
    if (s == u"posted") return CorvantaPalette::emerald500;
    if (s == u"draft") return CorvantaPalette::slate500;
    if (s == u"cancelled") return CorvantaPalette::red500;
    return CorvantaPalette::slate400;
}

QWidget* JournalDetailScreen::create(qint64 id) {
    DetailPage<JournalEntryDetailResult>::Setup s;
    s.name = QStringLiteral("journalDetail");
    s.fallbackTitle = Tr3("JournalDetailScreen", "Écriture");
    s.loadError = Tr3("JournalDetailScreen", "Écriture introuvable");
    // The id is captured by value because the callback can run after create has returned.
    s.load = [id](QObject* rx, std::function<void(std::optional<JournalEntryDetailResult>)> done) {
        AccountingApi::fetchJournalEntryDetail(id, rx, std::move(done));
    };
    s.title = [](const JournalEntryDetailResult&) { return QCoreApplication::translate("JournalDetailScreen", "Écriture"); };
    s.build = [](DetailBody& body, const JournalEntryDetailResult& d, DetailPage<JournalEntryDetailResult>*) {
        const AppLocalizations& l = AppLocalizations::current();
        const QJsonObject& e = d.entry;
        const QString number = journalDetailText(e, "entry_number");
        const QJsonValue journal = e.value(u"journal_type");
        // A code that is not a string is passed on as none rather than as an empty string, leaving
        // AccountingLabels to choose the label and colour for a missing code.
        const std::optional<QString> journalCode = journal.isString() ? std::optional<QString>(journal.toString()) : std::nullopt;
        const std::optional<QString> statusCode = e.value(u"status").isString() ? std::optional<QString>(e.value(u"status").toString()) : std::nullopt;
        QList<DetailBadge> badges{{LucideIcons::bookOpen, AccountingLabels::journalTypeLabel(l, journalCode), AccountingLabels::journalColor(journalCode)},
                                  {LucideIcons::circleCheck, AccountingLabels::statusLabel(l, statusCode), statusColor(e.value(u"status"))}};
        const QString referenceType = journalDetailText(e, "reference_type");
        // A non-empty reference type is what marks an entry as "Auto"; without it the header keeps
        // two badges.
        if (!referenceType.isEmpty()) badges << DetailBadge{LucideIcons::zap, QStringLiteral("Auto"), CorvantaPalette::emerald500};
        // Both totals are shown as the entry carries them; nothing here adds up the lines.
        body.hero(number.isEmpty() ? QStringLiteral("—") : number, badges,
                  QCoreApplication::translate("JournalDetailScreen", "Débit ") + journalDetailMoney(e.value(u"total_debit"), d.currencySymbol) + QCoreApplication::translate("JournalDetailScreen", " • Crédit ") +
                      journalDetailMoney(e.value(u"total_credit"), d.currencySymbol));
        QList<DetailRow> rows{{QStringLiteral("journalDetailDate"), LucideIcons::calendar, QStringLiteral("Date"), dateText(e.value(u"entry_date"))}};
        if (!journalDetailText(e, "description").isEmpty())
            rows << DetailRow{QStringLiteral("journalDetailDescription"), LucideIcons::fileText, QStringLiteral("Description"), journalDetailText(e, "description")};
        // The employee and shop rows depend on the key being present, not on its text, so an empty
        // value still gives a row, unlike the description above.
        if (e.contains(u"employee_name"))
            rows << DetailRow{QStringLiteral("journalDetailEmployee"), LucideIcons::user, QCoreApplication::translate("JournalDetailScreen", "Saisi par"), journalDetailText(e, "employee_name")};
        if (e.contains(u"shop_name"))
            rows << DetailRow{QStringLiteral("journalDetailShop"), LucideIcons::store, QCoreApplication::translate("JournalDetailScreen", "Boutique"), journalDetailText(e, "shop_name")};
        if (e.contains(u"reference_type"))
            rows << DetailRow{QStringLiteral("journalDetailReference"), LucideIcons::link, QCoreApplication::translate("JournalDetailScreen", "Référence"),
                              referenceType + QStringLiteral(" #") + journalDetailText(e, "reference_id")};
        body.rows(rows);
        body.heading(LucideIcons::list, QCoreApplication::translate("JournalDetailScreen", "Lignes (%1)").arg(d.lines.size()));
        for (int i = 0; i < d.lines.size(); ++i) body.add(journalDetailLineCard(d.lines[i], d.currencySymbol, i));
    };
    return new DetailPage<JournalEntryDetailResult>(std::move(s));
}

// The cast holds because create returns a DetailPage; a create that returned another kind of
// widget would break it without a compile error.
void JournalDetailScreen::open(QWidget* from, qint64 id, std::function<void(std::optional<bool>)> done) {
    DetailPageBase::push(from, static_cast<DetailPageBase*>(create(id)), std::move(done));
}
