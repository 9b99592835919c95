#include "app/pages/accounting/accounting_labels.h"
#include "app/theme/corvanta_roles.h"

namespace {
QString accountingLabelLookup(const AccountingLabels::Pairs& pairs, const std::optional<QString>& code) {
    if (!code) return QStringLiteral("—");
    for (const auto& p : pairs)
        if (p.first == *code) return p.second;
    return *code;
}
class AccountingLabelsLanguage : public AppLocalizations {
public:
    explicit AccountingLabelsLanguage(Language l) : language_(l) {}
    QString localeName() const override {
        return language_ == Language::French ? QStringLiteral("fr") : language_ == Language::Turkish ? QStringLiteral("tr") : QStringLiteral("en");
    }
    Language language() const override { return language_; }

private:
    Language language_;
};
} // namespace

Tr3 AccountingLabels::inEveryLanguage(const std::function<QString(const AppLocalizations&)>& label) {
    Tr3 t;
    t.en = label(AccountingLabelsLanguage(AppLocalizations::Language::English));
    t.fr = label(AccountingLabelsLanguage(AppLocalizations::Language::French));
    t.tr = label(AccountingLabelsLanguage(AppLocalizations::Language::Turkish));
    return t;
}

AccountingLabels::Pairs AccountingLabels::accountTypes(const AppLocalizations& l) {
    return {{QStringLiteral("asset"), l.pick(u"Asset", u"Actif", u"Varlık")},
            {QStringLiteral("liability"), l.pick(u"Liability", u"Passif", u"Sorumluluk")},
            {QStringLiteral("equity"), l.pick(u"Equity", u"Capitaux", u"özsermaye")},
            {QStringLiteral("revenue"), l.pick(u"Revenue", u"Produit", u"Gelir")},
            {QStringLiteral("expense"), l.pick(u"Expense", u"Charge", u"Gider")}};
}

AccountingLabels::Pairs AccountingLabels::journalTypes(const AppLocalizations& l) {
    return {{QStringLiteral("sales"), l.pick(u"Sales", u"Ventes", u"Satış")},
            {QStringLiteral("purchases"), l.pick(u"Purchases", u"Achats", u"Satın almalar")},
            {QStringLiteral("expenses"), l.pick(u"Expenses", u"Dépenses", u"Giderler")},
            {QStringLiteral("bank"), l.pick(u"Bank", u"Banque", u"Banka")},
            {QStringLiteral("general"), l.pick(u"General", u"Général", u"Genel")},
            {QStringLiteral("opening"), l.pick(u"Opening", u"Ouverture", u"Açılış")}};
}

AccountingLabels::Pairs AccountingLabels::entryStatuses(const AppLocalizations& l) {
    return {{QString(), l.pick(u"All", u"Tous", u"Hepsi")},
            {QStringLiteral("draft"), l.pick(u"Draft", u"Brouillon", u"Taslak")},
            {QStringLiteral("posted"), l.pick(u"Posted", u"Comptabilisé", u"Gönderildi")},
            {QStringLiteral("cancelled"), l.pick(u"Cancelled", u"Annulé", u"İptal edildi")}};
}

QString AccountingLabels::accountTypeLabel(const AppLocalizations& l, const std::optional<QString>& code) {
    return accountingLabelLookup(accountTypes(l), code);
}

QString AccountingLabels::journalTypeLabel(const AppLocalizations& l, const std::optional<QString>& code) {
    return accountingLabelLookup(journalTypes(l), code);
}

QString AccountingLabels::statusLabel(const AppLocalizations& l, const std::optional<QString>& code) {
    return accountingLabelLookup(entryStatuses(l).mid(1), code);
}

QRgb AccountingLabels::accountTypeColor(const std::optional<QString>& code) {
    const QString c = code.value_or(QString());
    if (c == u"asset") return CorvantaPalette::indigo500;
    if (c == u"liability") return CorvantaPalette::amber500;
    if (c == u"equity") return CorvantaPalette::violet500;
    if (c == u"revenue") return CorvantaPalette::emerald500;
    if (c == u"expense") return CorvantaPalette::red500;
    return CorvantaPalette::slate500;
}

QRgb AccountingLabels::journalColor(const std::optional<QString>& code) {
    const QString c = code.value_or(QString());
    if (c == u"sales") return CorvantaPalette::emerald500;
    if (c == u"purchases") return CorvantaPalette::amber500;
    if (c == u"expenses") return CorvantaPalette::red500;
    if (c == u"bank") return CorvantaPalette::sky500;
    if (c == u"opening") return CorvantaPalette::violet500;
    return CorvantaPalette::indigo600;
}

QString AccountingLabels::accountLabel(const QJsonObject& account) {
    const auto part = [&](const char* key) {
        const QJsonValue v = account.value(QLatin1String(key));
        if (v.isString()) return v.toString();
        if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
        return QString();
    };
    return (part("code") + QStringLiteral(" — ") + part("name")).trimmed();
}
