// The three tabs of the customer page. They only show what the page holds
// and call back into the page for every action.
#include "app/pages/customers/customer_detail_screen.h"

#include "app/kit/chip.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QDateTime>
#include <QGridLayout>
#include <QToolButton>

namespace {
using R = CorvantaRole;

QString tabText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}
QString tabTextOrDash(const QJsonObject& o, const char* key) {
    return o.contains(QLatin1String(key)) && !o.value(QLatin1String(key)).isNull() ? tabText(o, key) : QStringLiteral("—");
}

CorvantaDecoration tabCard() {
    return CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(R::color(R::borderSubtle), 1);
}

QWidget* tabKpi(const QString& key, char32_t icon, const Tr3& label, const QString& value, QRgb color, std::function<void()> tap = {}) {
    auto* box = new CorvantaTapBox(tabCard());
    box->setObjectName(QStringLiteral("customerKpi_") + key);
    box->setTapEnabled(bool(tap));
    if (tap) QObject::connect(box, &CorvantaTapBox::clicked, box, tap);
    auto* v = new CorvantaText(value, CorvantaType::font(TypeStyle::title3), R::color(color));
    v->setObjectName(QStringLiteral("customerKpiValue"));
    box->setLayout(columnLayout({corvantaIcon(icon, 18, R::color(color)), layoutSpace(CorvantaSpace::s), v,
                                 new CorvantaText(label.text(), CorvantaType::font(TypeStyle::caption), R::color(R::textMuted))},
                                0, {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}));
    return box;
}

QWidget* tabGrid(const QList<QWidget*>& cells, int columns) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(CorvantaSpace::smPlus);
    for (int i = 0; i < cells.size(); ++i) grid->addWidget(cells[i], i / columns, i % columns);
    return layoutHost(grid);
}

QWidget* tabHeading(const Tr3& title, char32_t icon, const QString& buttonName = {}, const Tr3& button = {},
                    std::function<void()> onButton = {}) {
    auto* row = rowLayout({corvantaIcon(icon, 16, R::color(R::accent)), layoutSpace(CorvantaSpace::sm),
                           new CorvantaText(title.text(), CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary)),
                           layoutStretch()});
    if (onButton) {
        auto* b = new CorvantaButton(button.text(), CorvantaButton::Look::ghost, R::color(R::accent));
        b->setObjectName(buttonName);
        QObject::connect(b, &QPushButton::clicked, b, onButton);
        row->addWidget(b);
    }
    return layoutHost(row);
}

QWidget* tabEmpty(char32_t icon, const Tr3& message, const QString& name) {
    auto* box = new CorvantaBox(tabCard());
    box->setObjectName(name);
    box->setLayout(columnLayout({layoutItem(corvantaIcon(icon, 32, R::color(R::textSubtle)), 0, Qt::AlignHCenter), layoutSpace(CorvantaSpace::sm),
                                 layoutItem(new CorvantaText(message.text(), CorvantaType::font(TypeStyle::body), R::color(R::textMuted)), 0,
                                            Qt::AlignHCenter)},
                                0, {CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus}));
    return box;
}

QWidget* tabInfoRow(char32_t icon, const Tr3& label, const QString& value, std::function<void()> copy = {}) {
    auto* row = rowLayout({corvantaIcon(icon, 16, R::color(R::accent)), layoutSpace(CorvantaSpace::smPlus),
                           columnLayout({new CorvantaText(label.text(), CorvantaType::font(TypeStyle::caption), R::color(R::textMuted)),
                                         new CorvantaText(value, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary))}, 2),
                           layoutStretch()},
                          0, {CorvantaSpace::mdPlus, CorvantaSpace::sm, CorvantaSpace::mdPlus, CorvantaSpace::sm});
    if (copy && value != u"—") {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("customerCopyCode"));
        b->setFont(corvantaIconFont(16));
        b->setText(lucideGlyph(LucideIcons::copy));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        QObject::connect(b, &QToolButton::clicked, b, copy);
        row->addWidget(b);
    }
    return layoutHost(row);
}

QWidget* tabTile(const QString& name, char32_t icon, QRgb tint, const QString& title, const QStringList& lines, const QString& trailing,
                 QRgb trailingColor, const Status& badge, std::function<void()> tap) {
    auto* box = new CorvantaTapBox(tabCard());
    box->setObjectName(name);
    box->setTapEnabled(bool(tap));
    if (tap) QObject::connect(box, &CorvantaTapBox::clicked, box, tap);
    auto* text = columnLayout({new CorvantaText(title, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary))}, 2);
    for (const QString& l : lines)
        if (!l.isEmpty()) text->addWidget(new CorvantaText(l, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted)));
    auto* right = columnLayout({layoutItem(new CorvantaText(trailing, CorvantaType::font(TypeStyle::bodyStrong), R::color(trailingColor)), 0,
                                           Qt::AlignRight)},
                               4);
    if (!badge.label.isEmpty()) {
        const ToneRoles roles = toneRoles(badge.tone);
        auto* pill = new CorvantaBox(CorvantaDecoration::filled(R::color(roles.bg), CorvantaShape::pill));
        pill->setObjectName(QStringLiteral("customerTileBadge"));
        pill->setLayout(rowLayout({new CorvantaText(badge.label, CorvantaType::font(TypeStyle::overline), R::color(roles.fg))}, 0, {CorvantaSpace::sm, CorvantaSpace::xxs, CorvantaSpace::sm, CorvantaSpace::xxs}));
        right->addWidget(pill, 0, Qt::AlignRight);
    }
    auto* iconBox = new CorvantaBox(CorvantaDecoration::filled(QColor::fromRgba(tint).lighter(190), 10));
    iconBox->setFixedSize(38, 38);
    iconBox->setLayout(columnLayout({layoutItem(corvantaIcon(icon, 18, R::color(tint)), 1, Qt::AlignCenter)}));
    auto* row = rowLayout({iconBox, layoutSpace(CorvantaSpace::md), layoutItem(layoutHost(text), 1), right}, 0, {CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus});
    if (tap) row->addWidget(corvantaIcon(LucideIcons::chevronRight, 16, R::color(R::textSubtle)));
    box->setLayout(row);
    return box;
}

// A sale's status shows as it was stored: completed in the success tone, any other in the warning tone.
const StatusTable saleStatuses{{{"completed", Tone::success}}, Tone::warning};

QWidget* saleTile(CustomerDetailScreen* page, const QJsonObject& sale, const QString& symbol, int index) {
    const QString number = tabText(sale, "sale_number");
    const QString status = tabText(sale, "status");
    const qint64 id = ProductsParse::id(sale.value(u"id"));
    return tabTile(QStringLiteral("customerSale_%1").arg(index), LucideIcons::receipt, CorvantaColors::indigo,
                   number.isEmpty() ? QStringLiteral("—") : number,
                   {customer_detail::dateText(sale.value(u"sold_at"), QStringLiteral("dd/MM/yyyy HH:mm"), QString())},
                   ProductsFormat::money(ProductsParse::decimal(sale.value(u"total")), symbol), R::textPrimary,
                   Status{status, saleStatuses.tone(status)}, [page, id, number] { page->openSale(id, number); });
}

QWidget* balanceTile(const QJsonObject& entry, const QString& symbol, int index) {
    const bool debt = tabText(entry, "type") == u"debt";
    const QRgb color = debt ? CorvantaColors::danger : CorvantaKitColors::emerald;
    const QString title = entry.contains(u"description") && !entry.value(u"description").isNull()
                              ? tabText(entry, "description")
                              : (debt ? Tr3("CustomerDetailTabs", "Dette") : Tr3("CustomerDetailTabs", "Paiement")).text();
    QStringList lines{customer_detail::dateText(entry.value(u"created_at"), QStringLiteral("dd/MM/yyyy HH:mm"), QString())};
    if (entry.contains(u"balance_after") && !entry.value(u"balance_after").isNull())
        lines << Tr3("CustomerDetailTabs", "Solde après : ").text() +
                     ProductsFormat::money(ProductsParse::decimal(entry.value(u"balance_after")), symbol);
    return tabTile(QStringLiteral("customerBalance_%1").arg(index), debt ? LucideIcons::trendingUp : LucideIcons::banknote, color, title,
                   lines, (debt ? QStringLiteral("+") : QStringLiteral("-")) + ProductsFormat::money(ProductsParse::decimal(entry.value(u"amount")), symbol),
                   color, Status{}, {});
}

QWidget* tabColumn(QWidget* owner, const QString& name) {
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, CorvantaSpace::lg, 0, CorvantaSpace::xl);
    col->setSpacing(CorvantaSpace::md);
    Q_UNUSED(owner);
    return w;
}

QWidget* actionChip(const QString& key, char32_t icon, const Tr3& label, QRgb color, std::function<void()> run) {
    auto* b = new CorvantaButton(label.text(), CorvantaButton::Look::tonal, R::color(color));
    b->setObjectName(QStringLiteral("customerChip_") + key);
    b->setLeadingIcon(icon, 16);
    b->setMetrics(38, 19, 13);
    QObject::connect(b, &QPushButton::clicked, b, std::move(run));
    return b;
}

} // namespace

namespace customer_detail {

QString dateText(const QJsonValue& value, const QString& pattern, const QString& whenAbsent) {
    if (value.isNull() || value.isUndefined()) return whenAbsent;
    const QString t = ApiRead::text(value).value_or(QString()).trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) d = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODate);
    if (!d.isValid()) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (day.isValid()) d = QDateTime(day, QTime(0, 0));
    }
    if (!d.isValid()) return ApiRead::text(value).value_or(QString());
    // A time with a zone is shown in local time; one without is already local.
    if (d.timeSpec() != Qt::LocalTime) d = d.toLocalTime();
    return d.toString(pattern);
}

QString addressText(const QJsonObject& c) {
    QStringList parts;
    for (const char* key : {"address", "postal_code", "city"}) {
        const QString t = tabText(c, key);
        if (!t.isEmpty()) parts << t;
    }
    return parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral(", "));
}

QWidget* summaryTab(CustomerDetailScreen* page, const CustomerDetailResult& r) {
    const QJsonObject& c = r.customer;
    const QString sym = r.currencySymbol;
    const double balance = ProductsParse::decimal(c.value(u"balance"));
    const double credit = ProductsParse::decimal(c.value(u"credit_limit"));
    const qint64 points = ProductsParse::integer(c.value(u"loyalty_points"));
    const bool manage = ApiService::instance().hasPermission(QStringLiteral("customers.manage"));
    const bool portal = ProductsParse::flag(c.value(u"portal_enabled"));
    QWidget* w = tabColumn(page, QStringLiteral("customerSummaryTab"));
    auto* col = static_cast<QVBoxLayout*>(w->layout());

    const QString pts = Tr3("CustomerDetailTabs", " pts").text();
    std::function<void()> loyalty;
    if (manage) loyalty = [page] { page->adjustLoyalty(); };
    col->addWidget(tabGrid({tabKpi(QStringLiteral("due"), LucideIcons::wallet, Tr3("CustomerDetailTabs", "Solde dû"),
                                   ProductsFormat::money(balance, sym), balance > 0 ? CorvantaColors::danger : CorvantaKitColors::emerald),
                            tabKpi(QStringLiteral("credit"), LucideIcons::creditCard, Tr3("CustomerDetailTabs", "Crédit max"),
                                   ProductsFormat::money(credit, sym), CorvantaColors::indigo),
                            tabKpi(QStringLiteral("sales"), LucideIcons::shoppingBag, Tr3("CustomerDetailTabs", "Ventes"),
                                   QString::number(r.sales.size()), CorvantaKitColors::sky),
                            tabKpi(QStringLiteral("points"), LucideIcons::gift, Tr3("CustomerDetailTabs", "Fidélité"),
                                   QString::number(points) + pts, CorvantaKitColors::violet, loyalty)},
                           page->width() >= 640 ? 4 : 2));

    col->addWidget(new CorvantaText(Tr3("CustomerDetailTabs", "Actions rapides").text(), CorvantaType::font(TypeStyle::headline),
                                    R::color(R::textPrimary)));
    QList<QWidget*> chips;
    chips.append(actionChip(QStringLiteral("payment"), LucideIcons::banknote, Tr3("CustomerDetailTabs", "Encaisser"),
                                CorvantaKitColors::emerald, [page] { page->payment(); }));
    if (manage) {
        chips.append(actionChip(QStringLiteral("edit"), LucideIcons::pencil, Tr3("CustomerDetailTabs", "Modifier"), CorvantaColors::indigo,
                                    [page] { page->edit(); }));
        chips.append(actionChip(QStringLiteral("password"), LucideIcons::keyRound, Tr3("CustomerDetailTabs", "MDP portail"),
                                    CorvantaKitColors::violet, [page] { page->setPortalPassword(); }));
    }
    if (portal)
        chips.append(actionChip(QStringLiteral("portal"), LucideIcons::externalLink, Tr3("CustomerDetailTabs", "Ouvrir portail"),
                                    CorvantaKitColors::emerald, [page] { page->openPortal(); }));
    chips.append(actionChip(QStringLiteral("call"), LucideIcons::phone, Tr3("CustomerDetailTabs", "Appeler"), CorvantaKitColors::sky,
                                [page] { page->call(); }));
    chips.append(actionChip(QStringLiteral("email"), LucideIcons::mail, Tr3("CustomerDetailTabs", "Email"), CorvantaKitColors::violet,
                                [page] { page->email(); }));
    // One row that scrolls sideways on narrow pages.
    auto* chipRow = new KitChipRow(chips);
    chipRow->setObjectName(QStringLiteral("customerChips"));
    col->addWidget(chipRow);

    col->addWidget(tabHeading(Tr3("CustomerDetailTabs", "Informations"), LucideIcons::info));
    auto* info = new CorvantaBox(tabCard());
    info->setObjectName(QStringLiteral("customerInfo"));
    auto* rows = new QVBoxLayout(info);
    rows->setContentsMargins(0, CorvantaSpace::xs, 0, CorvantaSpace::xs);
    const Tr3 codeLabel = Tr3("CustomerDetailTabs", "Code");
    const QString code = tabTextOrDash(c, "code");
    rows->addWidget(tabInfoRow(LucideIcons::hash, codeLabel, code, [page, codeLabel, code] { page->copy(codeLabel.text(), code); }));
    rows->addWidget(tabInfoRow(LucideIcons::mapPin, Tr3("CustomerDetailTabs", "Adresse"), addressText(c)));
    rows->addWidget(tabInfoRow(LucideIcons::fileText, Tr3("CustomerDetailTabs", "N° fiscal"), tabTextOrDash(c, "tax_number")));
    rows->addWidget(tabInfoRow(LucideIcons::users, Tr3("CustomerDetailTabs", "Groupe"), tabTextOrDash(c, "customer_group")));
    rows->addWidget(tabInfoRow(LucideIcons::store, Tr3("CustomerDetailTabs", "Boutique"), tabTextOrDash(c, "shop_name")));
    rows->addWidget(tabInfoRow(LucideIcons::externalLink, Tr3("CustomerDetailTabs", "Portail client"),
                               (portal ? Tr3("CustomerDetailTabs", "Actif") : Tr3("CustomerDetailTabs", "Non activé")).text()));
    rows->addWidget(tabInfoRow(LucideIcons::keyRound, Tr3("CustomerDetailTabs", "MDP portail"),
                               (ProductsParse::flag(c.value(u"portal_has_password"))
                                    ? Tr3("CustomerDetailTabs", "Mot de passe défini")
                                    : Tr3("CustomerDetailTabs", "Pas de mot de passe"))
                                   .text()));
    if (!tabText(c, "birth_date").isEmpty())
        rows->addWidget(tabInfoRow(LucideIcons::cake, Tr3("CustomerDetailTabs", "Naissance"),
                                   dateText(c.value(u"birth_date"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("—"))));
    col->addWidget(info);

    const QString notes = tabText(c, "notes");
    if (!notes.trimmed().isEmpty()) {
        col->addWidget(tabHeading(Tr3("CustomerDetailTabs", "Notes"), LucideIcons::fileText));
        auto* box = new CorvantaBox(tabCard());
        auto* t = new CorvantaText(notes, CorvantaType::font(TypeStyle::body), R::color(R::textBody));
        t->setObjectName(QStringLiteral("customerNotes"));
        box->setLayout(columnLayout({t}, 0, {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}));
        col->addWidget(box);
    }

    col->addWidget(tabHeading(Tr3("CustomerDetailTabs", "Dernières ventes"), LucideIcons::shoppingBag,
                              QStringLiteral("customerViewAllSales"), Tr3("CustomerDetailTabs", "Tout voir"),
                              r.sales.isEmpty() ? std::function<void()>() : [page] { page->showTab(1); }));
    if (r.sales.isEmpty())
        col->addWidget(tabEmpty(LucideIcons::receipt, Tr3("CustomerDetailTabs", "Aucune vente enregistrée"),
                                QStringLiteral("customerNoSales")));
    for (int i = 0; i < qMin<int>(3, r.sales.size()); ++i) col->addWidget(saleTile(page, r.sales[i], sym, i));

    if (balance > 0 || !r.balanceHistory.isEmpty()) {
        col->addWidget(tabHeading(Tr3("CustomerDetailTabs", "Compte & dettes"), LucideIcons::wallet,
                                  QStringLiteral("customerHistoryButton"), Tr3("CustomerDetailTabs", "Historique"),
                                  [page] { page->showTab(2); }));
        if (balance > 0) {
            auto* due = new CorvantaBox(CorvantaDecoration::filled(R::color(R::statusDangerBg), CorvantaShape::card)
                                            .withBorder(QColor::fromRgba(CorvantaColors::danger).lighter(160), 1));
            due->setObjectName(QStringLiteral("customerDueCard"));
            auto* collect = new CorvantaButton(Tr3("CustomerDetailTabs", "Encaisser").text(), CorvantaButton::Look::filled,
                                               R::color(CorvantaColors::danger));
            QObject::connect(collect, &QPushButton::clicked, page, [page] { page->payment(); });
            due->setLayout(rowLayout({columnLayout({new CorvantaText(Tr3("CustomerDetailTabs", "Encours client").text(),
                                                                     CorvantaType::font(TypeStyle::caption), R::color(R::textMuted)),
                                                    new CorvantaText(ProductsFormat::money(balance, sym), CorvantaType::font(TypeStyle::title3),
                                                                     R::color(CorvantaColors::danger))}),
                                      layoutStretch(), collect},
                                     0, {CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md}));
            col->addWidget(due);
        }
        for (int i = 0; i < qMin<int>(3, r.balanceHistory.size()); ++i) col->addWidget(balanceTile(r.balanceHistory[i], sym, i));
    }

    if (!r.sales.isEmpty()) {
        double total = 0;
        for (const QJsonObject& s : r.sales) total += ProductsParse::decimal(s.value(u"total"));
        auto* t = new CorvantaText(Tr3("CustomerDetailTabs", "Total ventes affichées : ").text() +
                                       ProductsFormat::money(total, sym),
                                   CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        t->setObjectName(QStringLiteral("customerSalesTotal"));
        col->addWidget(t);
    }
    return w;
}

QWidget* salesTab(CustomerDetailScreen* page, const CustomerDetailResult& r) {
    QWidget* w = tabColumn(page, QStringLiteral("customerSalesTab"));
    auto* col = static_cast<QVBoxLayout*>(w->layout());
    col->setSpacing(CorvantaSpace::sm);
    if (r.sales.isEmpty())
        col->addWidget(tabEmpty(LucideIcons::receipt, Tr3("CustomerDetailTabs", "Aucune vente pour ce client"),
                                QStringLiteral("customerNoSalesAtAll")));
    for (int i = 0; i < r.sales.size(); ++i) col->addWidget(saleTile(page, r.sales[i], r.currencySymbol, i));
    col->addStretch(1);
    return w;
}

QWidget* accountTab(CustomerDetailScreen* page, const CustomerDetailResult& r) {
    const QJsonObject& c = r.customer;
    const QString sym = r.currencySymbol;
    const double balance = ProductsParse::decimal(c.value(u"balance"));
    const double credit = ProductsParse::decimal(c.value(u"credit_limit"));
    const double available = qMax(0.0, credit - balance);
    QWidget* w = tabColumn(page, QStringLiteral("customerAccountTab"));
    auto* col = static_cast<QVBoxLayout*>(w->layout());
    auto* card = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, CorvantaShape::hero)
                                     .withGradient(CorvantaGradient::of({CorvantaColors::danger, CorvantaKitColors::orange})));
    card->setObjectName(QStringLiteral("customerAccountCard"));
    const auto mini = [](const Tr3& label, const QString& value, const QString& name) {
        auto* v = new CorvantaText(value, CorvantaType::font(TypeStyle::bodyStrong), CorvantaPalette::color(CorvantaPalette::white));
        v->setObjectName(name);
        return layoutHost(columnLayout({new CorvantaText(label.text(), CorvantaType::font(TypeStyle::caption), CorvantaPalette::withAlpha(CorvantaPalette::white, 200)), v}));
    };
    auto* inner = columnLayout({new CorvantaText(Tr3("CustomerDetailTabs", "Solde dû").text(), CorvantaType::font(TypeStyle::caption),
                                                 CorvantaPalette::withAlpha(CorvantaPalette::white, 210)),
                                new CorvantaText(ProductsFormat::money(balance, sym), CorvantaType::font(TypeStyle::title1), CorvantaPalette::color(CorvantaPalette::white)),
                                layoutSpace(CorvantaSpace::smPlus),
                                rowLayout({layoutItem(mini(Tr3("CustomerDetailTabs", "Crédit max"), ProductsFormat::money(credit, sym),
                                                           QStringLiteral("customerAccountCredit")), 1),
                                           layoutItem(mini(Tr3("CustomerDetailTabs", "Disponible"), ProductsFormat::money(available, sym),
                                                           QStringLiteral("customerAccountAvailable")), 1)},
                                          10)},
                               2, {CorvantaSpace::cardSide, CorvantaSpace::lg, CorvantaSpace::cardSide, CorvantaSpace::lg});
    if (balance > 0) {
        auto* pay = new CorvantaButton(Tr3("CustomerDetailTabs", "Enregistrer un paiement").text(), CorvantaButton::Look::outlined,
                                       R::color(CorvantaColors::danger)); // white with red text
        pay->setObjectName(QStringLiteral("customerAccountPay"));
        QObject::connect(pay, &QPushButton::clicked, page, [page] { page->payment(); });
        inner->addSpacing(CorvantaSpace::smPlus);
        inner->addWidget(pay);
    }
    card->setLayout(inner);
    col->addWidget(card);
    col->addWidget(new CorvantaText(Tr3("CustomerDetailTabs", "Historique des mouvements").text(),
                                    CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary)));
    if (r.balanceHistory.isEmpty())
        col->addWidget(tabEmpty(LucideIcons::wallet, Tr3("CustomerDetailTabs", "Aucun mouvement de solde"),
                                QStringLiteral("customerNoMovements")));
    for (int i = 0; i < r.balanceHistory.size(); ++i) col->addWidget(balanceTile(r.balanceHistory[i], sym, i));
    col->addStretch(1);
    return w;
}

} // namespace customer_detail
