/*
 * Shows one shop as a detail page: a header, key figures, a contact card and four tabs, with
 * actions to edit it, make it the default, switch maintenance and deactivate it. The load passes
 * one ShopDetailResult to the build step, where small helpers turn loose JSON fields into display
 * text and widgets. After a successful request, the default and maintenance actions reload the
 * page, while edit and deactivate finish it with true so that the opener can react. Replies and
 * dialogs may arrive after the page has gone, so the actions' callbacks hold it through a QPointer
 * and test that first.
 */
#include "app/pages/org/shop_detail_screen.h"

#include "app/kit/info_line.h"
#include "app/kit/tab_bar.h"

#include "app/pages/org/shop_form_sheet.h"
#include "app/pages/org/shops_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Absent, null and unreadable values all come back as an empty text, so a caller cannot tell them
// apart. Callers that want a fallback label for a missing name test the key themselves before
// calling.
QString shopDetailText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// The label is returned without a parent, as are the widgets of the helpers below. The caller must
// put it into a layout or body that takes it over.
QLabel* shopDetailLabel(const QString& text, const QString& style, const QString& name = {}) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    l->setStyleSheet(style);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

QWidget* shopDetailBanner(const QString& text, const QString& name) {
    auto* box = new QFrame;
    box->setObjectName(name);
    // The rule is tied to the object name because a bare style would also reach the label inside
    // and draw a second border round it. The name must therefore be usable as a style sheet id.
    box->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QFrame#%1{background:@amber50;border:1px solid %2;border-radius:@radius.pill;}").arg(name, CorvantaRole::css(CorvantaRegisterColors::warningLine))));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
    row->addWidget(shopDetailLabel(text, CorvantaStyle::themed(QStringLiteral("color:@amber700;font-weight:700;")), name + QStringLiteral("Text")), 1);
    return box;
}

// One line of a tab: a title, a grey subtitle when not empty, a status in its colour.
QWidget* shopDetailEntity(const QString& title, const QString& subtitle, const QString& status, QRgb color, const QString& name) {
    auto* card = new QFrame;
    card->setObjectName(name);
    card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QFrame#%1{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:@radius.pill;}").arg(name)));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xxs);
    texts->addWidget(shopDetailLabel(title, CorvantaStyle::themed(QStringLiteral("font-weight:700;color:@textPrimary;"))));
    if (!subtitle.isEmpty()) texts->addWidget(shopDetailLabel(subtitle, CorvantaStyle::themed(QStringLiteral("color:@textMuted;font-size:@caption;")), name + QStringLiteral("Sub")));
    row->addLayout(texts, 1);
    if (!status.isEmpty()) {
        // The colour is read only here, so callers that pass no status give 0 for it. name()
        // writes the colour as #rrggbb, which leaves the alpha part out.
        auto* s = shopDetailLabel(status, QStringLiteral("font-weight:700;color:%1;").arg(QColor::fromRgba(color).name()), name + QStringLiteral("Status"));
        // Undoes the wrapping set by shopDetailLabel: the status keeps to one line, and the text
        // column, which has the stretch, does the wrapping.
        s->setWordWrap(false);
        row->addWidget(s);
    }
    return card;
}

QWidget* shopDetailEmpty(const QString& text, const QString& name) {
    QLabel* l = shopDetailLabel(text, CorvantaStyle::themed(QStringLiteral("color:@textMuted;qproperty-alignment:AlignCenter;")), name);
    l->setMargin(CorvantaSpace::xl);
    return l;
}

QWidget* shopDetailTab(const QList<QWidget*>& items) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, CorvantaSpace::md, 0, CorvantaSpace::xl);
    col->setSpacing(CorvantaSpace::sm);
    for (QWidget* item : items) col->addWidget(item);
    // Takes up the spare height, so that a few short cards stay at the top instead of spreading
    // over the tab.
    col->addStretch(1);
    return w;
}

// Digits without thousands separators, unlike grouped: 12345 stays 12345 in every language.
QString shopDetailPlain(qint64 n) { return QString::number(n); }

// The count that picks a message's plural form.
int pluralCount(qint64 n) { return int(std::clamp<qint64>(n, 0, INT_MAX)); }

// The key figures are a strip of short cards: side by side they are about as
// tall as the strip of six figures they stand for, not a third of their width.
constexpr double kShopDetailFigureRatio = 4.2;

} // namespace

// ---------------------------------------------------------------- readings

namespace shop_detail {

// A missing or null value gives a dash, and a text that fits neither date form is shown as it
// came, so an unexpected format stays visible instead of vanishing.
QString saleDate(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return QStringLiteral("—");
    const QString t = ApiRead::text(value).value_or(QString());
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) return t;
    // As sent: the wall-clock time of the answer, not moved to this machine's zone.
    return d.toString(QStringLiteral("dd/MM/yyyy · HH:mm"));
}

// Reads the same forms as saleDate but drops the time. It has no dash for a missing value, so
// build tests created_at before calling it.
QString createdDate(const QJsonValue& value) {
    const QString t = ApiRead::text(value).value_or(QString());
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) {
        // Last attempt, for a text that holds a day alone. If this fails too, the text is returned
        // unchanged.
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (day.isValid()) return day.toString(QStringLiteral("dd/MM/yyyy"));
        return t;
    }
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Accepts a country sent as an object or as plain text. In an object the name wins over the code,
// and blanks count as empty: {"name":" ","code":"FR"} gives "FR". With no usable value the result
// is nullopt, and the contact card then has no country line.
std::optional<QString> countryLabel(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return std::nullopt;
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        const QString name = ApiRead::text(o.value(u"name")).value_or(QString()).trimmed();
        if (!name.isEmpty()) return name;
        const QString code = ApiRead::text(o.value(u"code")).value_or(QString()).trimmed();
        if (!code.isEmpty()) return code;
        return std::nullopt;
    }
    const QString t = ApiRead::text(value).value_or(QString()).trimmed();
    // A text that starts with a brace looks like an object written out as text, which would be
    // unreadable as a country name, so it counts as no country.
    if (t.isEmpty() || t.startsWith(u'{')) return std::nullopt;
    return t;
}

// Takes the first letter of the first and last words and skips those between: "aa bb cc" gives
// "AC". One word gives one letter, and a blank name gives "?". Splitting on runs of white space
// keeps double blanks from adding empty words.
QString initials(const QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty()) return QStringLiteral("?");
    if (words.size() == 1) return words.first().left(1).toUpper();
    return (words.first().left(1) + words.last().left(1)).toUpper();
}

// Counts and quantities are written the interface language's way.
QString grouped(qint64 n) { return LocaleController::instance().locale().toString(n); }

QString quantity(const QJsonValue& value) {
    const double q = ProductsParse::decimal(value);
    // A value that does not come out as a finite number is shown as a dash. This test must stay
    // ahead of the cast below, which is undefined for such values.
    if (!std::isfinite(q)) return QStringLiteral("—");
    const QLocale locale = LocaleController::instance().locale();
    // Whole numbers are written without decimals. The 1e15 limit keeps the cast well inside the
    // range of qint64; larger values go through the decimal path, which trims them to a whole
    // number as well.
    if (q == std::floor(q) && std::abs(q) < 1e15) return locale.toString(qint64(q));
    // Always writes three decimals, then removes the zeros at the end: 2.5 becomes 2.500 and then
    // 2.5. The decimal point stops the loop, so 100.0004 ends as 100 and does not lose the zeros
    // of its whole part.
    QString t = locale.toString(q, 'f', 3);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(locale.decimalPoint())) t.chop(locale.decimalPoint().size()); // 2.0001 reads "2", not "2,"
    return t;
}

QString productsCountText(qint64 n) {
    if (n <= 0) return QCoreApplication::translate("ShopDetailScreen", "Aucun article");
    // %n supplies both the number shown and the plural form, so the figure is the clamped count
    // and carries no thousands separators.
    return QCoreApplication::translate("ShopDetailScreen", "%n article(s)", nullptr, pluralCount(n));
}

// Zero has no wording of its own here or in lowStockBannerText, because build uses both only when
// the low-stock list has entries.
QString lowStockCardText(qint64 n) {
    return QCoreApplication::translate("ShopDetailScreen", "%n alerte(s) stock (rupture ou stock bas)", nullptr, pluralCount(n));
}

QString lowStockBannerText(qint64 n) {
    return QCoreApplication::translate("ShopDetailScreen", "%n produit(s) en rupture ou stock bas", nullptr, pluralCount(n));
}

QString addressLine(const QJsonObject& shop) {
    QStringList parts;
    // The address comes before the city, and blank parts are skipped, so a shop with only a city
    // gets no leading comma.
    for (const char* key : {"address", "city"})
        if (const QString t = shopDetailText(shop, key).trimmed(); !t.isEmpty()) parts << t;
    return parts.join(QStringLiteral(", "));
}

bool activeFlag(const QJsonValue& value) {
    return ApiRead::flag(value);
}

// Picks title, status, colour and subtitle from one product record. A stock_status that is missing
// or not text is read as "ok", and an unknown text ends in the same OK branch below, so only
// "not_tracked", "out" and "low" change the result.
StockLine stockLine(const QJsonObject& p) {
    StockLine out;
    out.title = p.contains(u"name") && !p.value(u"name").isNull() ? shopDetailText(p, "name") : QStringLiteral("—");
    const QString status = p.value(u"stock_status").isString() ? p.value(u"stock_status").toString() : QStringLiteral("ok");
    const QString sku = shopDetailText(p, "sku").trimmed();
    // Returns early because a quantity or a threshold means nothing for an untracked product. The
    // subtitle is the SKU, or a short phrase when there is none.
    if (status == u"not_tracked") {
        out.status = QCoreApplication::translate("ShopDetailScreen", "Non suivi");
        out.color = CorvantaPalette::slate400;
        out.subtitle = sku.isEmpty() ? QCoreApplication::translate("ShopDetailScreen", "Stock non suivi") : QCoreApplication::translate("ShopDetailScreen", "SKU %1").arg(sku);
        return out;
    }
    if (status == u"out") {
        out.status = QCoreApplication::translate("ShopDetailScreen", "Rupture");
        out.color = CorvantaPalette::red500;
    } else if (status == u"low") {
        out.status = QCoreApplication::translate("ShopDetailScreen", "Stock bas");
        out.color = CorvantaPalette::amber700;
    } else {
        out.status = QCoreApplication::translate("ShopDetailScreen", "OK");
        out.color = CorvantaPalette::emerald500;
    }
    // The threshold is shown only when it is finite and at least 1, so 0 or 0.5 leaves the
    // quantity alone. With qty 3, stock_min 5 and SKU A1 the subtitle reads "Qté 3 · Seuil 5 ·
    // A1".
    const double threshold = ProductsParse::decimal(p.value(u"stock_min"));
    QString sub = std::isfinite(threshold) && threshold >= 1
                      ? QCoreApplication::translate("ShopDetailScreen", "Qté %1 · Seuil %2").arg(quantity(p.value(u"qty")), quantity(QJsonValue(threshold)))
                      : QCoreApplication::translate("ShopDetailScreen", "Qté %1").arg(quantity(p.value(u"qty")));
    if (!sku.isEmpty()) sub += QStringLiteral(" · ") + sku;
    out.subtitle = sub;
    return out;
}

QString maintenanceText(const QJsonObject& shop) {
    const QJsonValue reason = shop.value(u"maintenance_reason");
    const QString text = reason.isNull() || reason.isUndefined() ? QString() : ApiRead::text(reason).value_or(QString());
    // The trim serves only the test: a reason made of blanks counts as none, while a real one is
    // shown as sent, outer blanks included.
    if (!text.trimmed().isEmpty()) return QCoreApplication::translate("ShopDetailScreen", "Maintenance : %1").arg(text);
    return QCoreApplication::translate("ShopDetailScreen", "Cette boutique est en mode maintenance.");
}

} // namespace shop_detail

// ---------------------------------------------------------------- page

ShopDetailScreen::ShopDetailScreen(qint64 shopId, std::optional<ShopsMeta> meta)
    : DetailPage<ShopDetailResult>(setup(this, shopId)), id_(shopId), meta_(std::move(meta)) {}

// Runs while the base class is being constructed, before id_ and meta_ exist. That is why the shop
// id comes in as a parameter and self is only stored in lambdas for later use.
DetailPage<ShopDetailResult>::Setup ShopDetailScreen::setup(ShopDetailScreen* self, qint64 shopId) {
    Setup s;
    s.name = QStringLiteral("shopDetail");
    s.fallbackTitle = Tr3("ShopDetailScreen", "Boutique");
    s.loadError = Tr3("ShopDetailScreen", "Boutique introuvable");
    s.maxWidth = 960;
    s.load = [self, shopId](QObject* rx, std::function<void(std::optional<ShopDetailResult>)> done) {
        ShopsApi::fetchShopDetailWithError(shopId, rx, [self, done](FetchResult<ShopDetailResult> r) {
            // The error text has to be stored before done runs, since done tells the page how the
            // load ended.
            if (r.error && !r.error->isEmpty()) self->setLoadErrorDetail(*r.error);
            done(std::move(r.data));
        });
    };
    s.title = [](const ShopDetailResult& r) {
        // Only an absent or null name gets the generic title; a name sent as an empty text stays
        // empty.
        return r.shop.contains(u"name") && !r.shop.value(u"name").isNull() ? shopDetailText(r.shop, "name") : QCoreApplication::translate("ShopDetailScreen", "Boutique");
    };
    s.build = [self](DetailBody& body, const ShopDetailResult& r, DetailPage<ShopDetailResult>*) { self->build(body, r); };
    // Edit reports finished at once, since the form sheet answers through a callback of its own.
    // The other three pass finished on, and it is called when the request is answered or the
    // dialog is refused. The last lambda of the default and deactivate actions is a condition on
    // the loaded shop: not yet the default, and still active.
    s.actions << Action{QStringLiteral("edit"), LucideIcons::pencil, Tone::neutral, Tr3("ShopDetailScreen", "Modifier la boutique"),
                        [self](DetailPage*, const ShopDetailResult&, std::function<void()> finished) {
                            finished();
                            self->edit();
                        }}
              << Action{QStringLiteral("default"), LucideIcons::star, Tone::warning, Tr3("ShopDetailScreen", "Définir par défaut"),
                        [self](DetailPage*, const ShopDetailResult&, std::function<void()> finished) { self->setDefault(std::move(finished)); },
                        [](const ShopDetailResult& r) { return !ShopsLabels::flag(r.shop.value(u"is_default")); }}
              << Action{QStringLiteral("maintenance"), LucideIcons::wrench, Tone::warning, Tr3("ShopDetailScreen", "Mode maintenance"),
                        [self](DetailPage*, const ShopDetailResult&, std::function<void()> finished) { self->toggleMaintenance(std::move(finished)); }}
              << Action{QStringLiteral("deactivate"), LucideIcons::circleSlash, Tone::danger, Tr3("ShopDetailScreen", "Désactiver"),
                        [self](DetailPage*, const ShopDetailResult&, std::function<void()> finished) { self->deactivate(std::move(finished)); },
                        [](const ShopDetailResult& r) { return ShopsLabels::flag(r.shop.value(u"is_active")); }};
    return s;
}

void ShopDetailScreen::open(QWidget* from, const std::optional<ShopsMeta>& meta, qint64 shopId, std::function<void(std::optional<bool>)> done) {
    DetailPageBase::push(from, new ShopDetailScreen(shopId, meta), std::move(done));
}

int ShopDetailScreen::currentTab() const {
    // The name is the key given to body.tabs and chooseTab followed by "Tabs". Before the tab bar
    // has been built there is none to find, and the first tab, 0, is reported.
    const auto* bar = findChild<KitTabBar*>(QStringLiteral("shopDetailTabs"));
    return bar ? bar->current() : 0;
}

void ShopDetailScreen::showTab(int index) { chooseTab(QStringLiteral("shopDetail"), index); }

void ShopDetailScreen::snack(const QString& text, bool failure) {
    // The standard duration has to be spelled out here because the colour comes after it in the
    // options.
    if (failure) CorvantaSnackBar::show(this, text, {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
    else CorvantaSnackBar::show(this, text);
}

// Lays the page out from top to bottom in the order of the body calls. Optional parts such as the
// maintenance and low-stock banners are left out when they do not apply.
void ShopDetailScreen::build(DetailBody& body, const ShopDetailResult& r) {
    using namespace shop_detail;
    const AppLocalizations& l = AppLocalizations::current();
    const QJsonObject& shop = r.shop;
    // Only a text is accepted as the type; anything else is passed on to typeLabel as nullopt.
    const auto type = shop.value(u"type").isString() ? std::optional<QString>(shop.value(u"type").toString()) : std::nullopt;
    QList<DetailBadge> badges{{ShopsLabels::typeIcon(shop.value(u"type")), ShopsLabels::statusLabel(l, shop), ShopsLabels::statusColor(shop)},
                              {0, ShopsLabels::typeLabel(l, type), CorvantaPalette::slate500}};
    if (ShopsLabels::flag(shop.value(u"is_default"))) badges << DetailBadge{LucideIcons::star, QCoreApplication::translate("ShopDetailScreen", "Par défaut"), CorvantaPalette::amber400};
    // Follows the same rule as the title lambda in setup, so the two must be changed together or
    // the page title and the header will differ.
    const QString title = shop.contains(u"name") && !shop.value(u"name").isNull() ? shopDetailText(shop, "name") : QCoreApplication::translate("ShopDetailScreen", "Boutique");
    body.hero(title, badges, shopDetailText(shop, "code"));
    // This is the flag toggleMaintenance reads to choose its direction, so the banner and the
    // action agree for the same loaded record.
    if (ShopsLabels::flag(shop.value(u"maintenance_mode"))) body.add(shopDetailBanner(maintenanceText(shop), QStringLiteral("shopDetailBanner")));

    const ShopDetailKpis& k = r.kpis;
    auto* kpis = body.grid({{Tr3("ShopDetailScreen", "Ventes"), ProductsFormat::moneyCompact(k.sales, r.currencySymbol), true},
                            {Tr3("ShopDetailScreen", "Transactions"), grouped(k.salesCount), true},
                            {Tr3("ShopDetailScreen", "Articles"), grouped(k.productsCount), true},
                            {Tr3("ShopDetailScreen", "Unités stock"), grouped(k.stockUnits), true},
                            {Tr3("ShopDetailScreen", "Stock valorisé"), ProductsFormat::moneyCompact(k.stockValuation, r.currencySymbol), true},
                            {Tr3("ShopDetailScreen", "Employés"), grouped(k.employees), true}},
                           kShopDetailFigureRatio);
    kpis->setObjectName(QStringLiteral("shopDetailKpis"));

    // Catalogue summary.
    const qint64 low = r.lowStock.size();
    // The text has no %n, so pluralCount only picks the plural form here. The figures themselves
    // come from arg and keep the grouping of the interface language.
    body.section(Tr3("ShopDetailScreen", "Catalogue boutique"),
                 {{Tr3("ShopDetailScreen", "Catalogue"), QCoreApplication::translate("ShopDetailScreen", "%1 · %2 unité(s) en stock", nullptr, pluralCount(k.stockUnits)).arg(productsCountText(k.productsCount), grouped(k.stockUnits)), true}});
    if (low > 0) body.add(shopDetailBanner(lowStockCardText(low), QStringLiteral("shopDetailLowStock")));

    // Contact card: the phone and the e-mail can be copied.
    auto* contact = new KitInfoCard(QCoreApplication::translate("ShopDetailScreen", "Coordonnées"));
    contact->setObjectName(QStringLiteral("shopDetailContact"));
    // Capturing by reference is enough for this helper, which is used only while build runs. The
    // lambda given to the line lives on after that, so it takes its own copies of the page pointer
    // and the text.
    const auto contactRow = [&](const QString& text, const QString& copyKey) {
        KitInfoLine* line = contact->addLine({}, text);
        // An empty key means a line without a copy button, as used for the address and the
        // country.
        if (copyKey.isEmpty()) return;
        QPointer<ShopDetailScreen> self(this);
        line->setAction(QStringLiteral("shopDetailCopy_") + copyKey, QCoreApplication::translate("ShopDetailScreen", "Copier"), 0, [self, text] {
            // Copying does not need the page, so it happens before the test; only the confirmation
            // message depends on the page still being there.
            QGuiApplication::clipboard()->setText(text);
            if (self) self->snack(QCoreApplication::translate("ShopDetailScreen", "Copié"), false);
        });
    };
    if (const QString a = addressLine(shop); !a.isEmpty()) contactRow(a, {});
    if (const auto c = countryLabel(shop.value(u"country"))) contactRow(*c, {});
    if (const QString p = shopDetailText(shop, "phone").trimmed(); !p.isEmpty()) contactRow(p, QStringLiteral("phone"));
    if (const QString e = shopDetailText(shop, "email").trimmed(); !e.isEmpty()) contactRow(e, QStringLiteral("email"));
    // Each line above is added only when it has text, so a count of zero means that no contact
    // detail at all was usable.
    if (contact->lineCount() == 0) contact->setNote(QCoreApplication::translate("ShopDetailScreen", "Aucune coordonnée renseignée"));
    body.add(contact);

    // Tabs, each built the first time it is shown.
    QList<DetailTab> tabs;
    // Wraps a function that returns widgets, not the widgets themselves. The function is moved
    // into the DetailTab and called when the tab's page is built, so tabs that are never opened
    // create nothing.
    const auto tab = [&tabs](const QString& key, const Tr3& label, std::function<QList<QWidget*>()> items) {
        tabs << DetailTab{key, label, 0, [items = std::move(items)](DetailBody& page) { page.add(shopDetailTab(items())); }};
    };

    // This lambda may run after build has returned. Capturing by value copies the objects that r,
    // shop and k refer to, while l stays a reference to the object given by
    // AppLocalizations::current(). The other tabs copy what they use in the same way.
    tab(QStringLiteral("overview"), Tr3("ShopDetailScreen", "Aperçu"), [=, &l] {
    QList<QWidget*> overview;
    // A negative product count is shown as 0. The alerts figure is added below only when there are
    // low-stock entries, so a shop without them has four figures instead of five.
    QList<DetailField> summary{{Tr3("ShopDetailScreen", "Articles"), k.productsCount > 0 ? grouped(k.productsCount) : QStringLiteral("0"), true},
                               {Tr3("ShopDetailScreen", "Unités"), grouped(k.stockUnits), true},
                               {Tr3("ShopDetailScreen", "Ventes"), shopDetailPlain(k.salesCount), true},
                               {Tr3("ShopDetailScreen", "Équipe"), shopDetailPlain(k.employees), true}};
    if (low > 0) summary << DetailField{Tr3("ShopDetailScreen", "Alertes"), shopDetailPlain(low), true};
    QStringList info{QCoreApplication::translate("ShopDetailScreen", "Type : %1").arg(ShopsLabels::typeLabel(l, type)), QCoreApplication::translate("ShopDetailScreen", "Statut : %1").arg(ShopsLabels::statusLabel(l, shop))};
    if (const QString c = shopDetailText(shop, "code"); !c.isEmpty()) info << QCoreApplication::translate("ShopDetailScreen", "Code : %1").arg(c);
    if (const QString tz = shopDetailText(shop, "timezone"); !tz.isEmpty()) info << QCoreApplication::translate("ShopDetailScreen", "Fuseau : %1").arg(tz);
    if (shop.contains(u"created_at") && !shop.value(u"created_at").isNull()) info << QCoreApplication::translate("ShopDetailScreen", "Créée le : %1").arg(createdDate(shop.value(u"created_at")));
    QStringList summaryLines;
    // The fields serve only as label and value pairs for one line of text, such as "Articles : 12
    // · Unités : 340".
    for (const DetailField& f : summary) summaryLines << QCoreApplication::translate("ShopDetailScreen", "%1 : %2").arg(f.label.text(), f.value);
    overview << shopDetailLabel(QCoreApplication::translate("ShopDetailScreen", "Résumé"), QStringLiteral("font-weight:700;"))
             << shopDetailEntity(summaryLines.join(QStringLiteral(" · ")), {}, {}, 0, QStringLiteral("shopDetailSummary"))
             << shopDetailLabel(QCoreApplication::translate("ShopDetailScreen", "Informations"), QStringLiteral("font-weight:700;"))
             << shopDetailEntity(info.join(u'\n'), {}, {}, 0, QStringLiteral("shopDetailInfo"))
             << shopDetailLabel(QCoreApplication::translate("ShopDetailScreen", "Entrepôts liés"), QStringLiteral("font-weight:700;"));
    if (r.warehouses.isEmpty()) overview << shopDetailEmpty(QCoreApplication::translate("ShopDetailScreen", "Aucun entrepôt lié"), QStringLiteral("shopDetailNoWarehouse"));
    // The object names carry the position in the list and not an id, so they stay distinct within
    // the tab even when a record has no id.
    for (int i = 0; i < r.warehouses.size(); ++i) {
        const QJsonObject& w = r.warehouses[i];
        const bool on = activeFlag(w.value(u"is_active"));
        overview << shopDetailEntity(w.contains(u"name") && !w.value(u"name").isNull() ? shopDetailText(w, "name") : QStringLiteral("—"),
                                     shopDetailText(w, "code"), on ? QCoreApplication::translate("ShopDetailScreen", "Actif") : QCoreApplication::translate("ShopDetailScreen", "Inactif"),
                                     on ? CorvantaPalette::emerald500 : CorvantaPalette::slate400, QStringLiteral("shopDetailWarehouse_%1").arg(i));
    }
    return overview;
    });

    // The figure in the label is the length of the recent sales list, not the transaction count
    // from the key figures. The team and stock labels count their own lists in the same way.
    tab(QStringLiteral("sales"), Tr3("ShopDetailScreen", "Ventes (%1)").arg(r.recentSales.size()), [=] {
    QList<QWidget*> sales;
    if (r.recentSales.isEmpty()) sales << shopDetailEmpty(QCoreApplication::translate("ShopDetailScreen", "Aucune vente récente sur cette boutique"), QStringLiteral("shopDetailNoSale"));
    for (int i = 0; i < r.recentSales.size(); ++i) {
        const QJsonObject& s = r.recentSales[i];
        const QString number = s.contains(u"sale_number") && !s.value(u"sale_number").isNull() ? shopDetailText(s, "sale_number") : QCoreApplication::translate("ShopDetailScreen", "Vente");
        // The total is read into a number first and wrapped again, because money is handed a JSON
        // value.
        sales << shopDetailEntity(number, saleDate(s.value(u"sold_at")),
                                  ProductsFormat::money(QJsonValue(ProductsParse::decimal(s.value(u"total"))), r.currencySymbol), CorvantaPalette::indigo600,
                                  QStringLiteral("shopDetailSale_%1").arg(i));
    }
    return sales;
    });

    tab(QStringLiteral("team"), Tr3("ShopDetailScreen", "Équipe (%1)").arg(r.employees.size()), [=] {
    QList<QWidget*> team;
    if (r.employees.isEmpty()) team << shopDetailEmpty(QCoreApplication::translate("ShopDetailScreen", "Aucun employé assigné à cette boutique"), QStringLiteral("shopDetailNoEmployee"));
    for (int i = 0; i < r.employees.size(); ++i) {
        const QJsonObject& e = r.employees[i];
        // The trim removes the blank that is left when one of the two names is missing: an empty
        // first name and "Bb" give "Bb", not " Bb".
        const QString name = (shopDetailText(e, "first_name") + u' ' + shopDetailText(e, "last_name")).trimmed();
        QStringList lines;
        if (const QString m = shopDetailText(e, "email"); !m.isEmpty()) lines << m;
        if (const QString p = shopDetailText(e, "phone"); !p.isEmpty()) lines << p;
        // With no name at all, the initials fall back to "?" and the title reads "(?)  —". The
        // e-mail and the phone go on separate lines, and an employee with neither gets no
        // subtitle.
        team << shopDetailEntity(QStringLiteral("(%1)  ").arg(initials(name)) + (name.isEmpty() ? QStringLiteral("—") : name), lines.join(u'\n'), {}, 0,
                                 QStringLiteral("shopDetailEmployee_%1").arg(i));
    }
    return team;
    });

    tab(QStringLiteral("stock"), Tr3("ShopDetailScreen", "Articles (%1)").arg(r.stockProducts.size()), [=] {
    QList<QWidget*> stock;
    if (r.stockProducts.isEmpty()) {
        stock << shopDetailEmpty(QCoreApplication::translate("ShopDetailScreen", "Aucun article dans le catalogue de cette boutique"), QStringLiteral("shopDetailNoProduct"));
    } else {
        // The banner belongs to this branch, so an empty catalogue shows its empty text alone.
        if (low > 0) stock << shopDetailBanner(lowStockBannerText(low), QStringLiteral("shopDetailLowStockBanner"));
        for (int i = 0; i < r.stockProducts.size(); ++i) {
            const StockLine line = stockLine(r.stockProducts[i]);
            stock << shopDetailEntity(line.title, line.subtitle, line.status, line.color, QStringLiteral("shopDetailProduct_%1").arg(i));
        }
    }
    return stock;
    });
    // The order in which the tabs were added sets the indexes for showTab and currentTab: 0
    // overview, 1 sales, 2 team, 3 stock. A tab inserted in between shifts those after it.
    body.tabs(QStringLiteral("shopDetail"), tabs);
}

void ShopDetailScreen::edit() {
    // Without a loaded record there is no shop to fill the form with.
    if (!record()) return;
    QPointer<ShopDetailScreen> self(this);
    // A page opened without meta hands the form an empty ShopsMeta. Only a result of true finishes
    // the page; false or no result leaves it open and unchanged.
    ShopFormSheet::open(this, meta_.value_or(ShopsMeta{}), record()->shop, [self](std::optional<bool> saved) {
        if (self && saved && *saved) self->finish(true);
    });
}

void ShopDetailScreen::setDefault(std::function<void()> finished) {
    QPointer<ShopDetailScreen> self(this);
    ShopsApi::setShopDefault(id_, this, [self, finished](ApiActionResult r) {
        // Called before the page is tested, so the action is reported as over even when the page
        // went away during the request.
        finished();
        if (!self) return;
        // An absent and an empty error both get the generic text. The error is dereferenced only
        // in the other branch, where it is known to hold a value.
        if (!r.success) return self->snack(r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error, true);
        self->snack(QCoreApplication::translate("ShopDetailScreen", "Boutique par défaut définie"), false);
        self->reload();
    });
}

// The direction comes from the loaded record: a shop in maintenance gets a confirmation to end it,
// any other shop a dialog that asks for an optional reason. Both ways meet in send, and each path
// calls finished once, whether refused, failed or done.
void ShopDetailScreen::toggleMaintenance(std::function<void()> finished) {
    if (!record()) return finished();
    const bool on = ShopsLabels::flag(record()->shop.value(u"maintenance_mode"));
    QPointer<ShopDetailScreen> self(this);
    // Captures by value because the dialogs keep a copy of it after this method has returned. The
    // page is tested again here, since it may have gone while a dialog was open.
    const auto send = [self, finished](bool next, const QString& reason) {
        if (!self) return finished();
        ShopsApi::setShopMaintenance(self->id_, next, reason, self, [self, finished](ApiActionResult r) {
            finished();
            if (!self) return;
            if (!r.success) return self->snack(r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error, true);
            // Reloads instead of changing the record in place, so the banner, the status and the
            // next toggle work from what the backend returns.
            self->reload();
        });
    };
    if (on) {
        CorvantaConfirmOptions o;
        o.message = QCoreApplication::translate("ShopDetailScreen", "La boutique redevient accessible au personnel et aux ventes.");
        o.tone = CorvantaDialogTone::success;
        showCorvantaConfirmDialog(this, QCoreApplication::translate("ShopDetailScreen", "Fin de maintenance"), QCoreApplication::translate("ShopDetailScreen", "Confirmer"),
                                  [send, finished](std::optional<bool> yes) {
                                      if (!yes || !*yes) return finished();
                                      // Ending maintenance sends no reason, so an empty text is
                                      // passed.
                                      send(false, QString());
                                  },
                                  o);
        // Keeps the activation dialog below from opening as well.
        return;
    }
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(shopDetailLabel(QCoreApplication::translate("ShopDetailScreen", "Motif (optionnel)"), CorvantaStyle::themed(QStringLiteral("color:@slate600;"))));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("shopDetailMaintenanceReason"));
    field->setPlaceholderText(QCoreApplication::translate("ShopDetailScreen", "Ex. travaux, inventaire…"));
    col->addWidget(field);
    QPointer<QLineEdit> reasonField(field);
    // Carries the reason from the button handler to the result callback, which gets only a bool.
    // It is shared because both lambdas must see the same text.
    auto reason = std::make_shared<QString>();
    showCorvantaModernDialog<bool>(
        this, QCoreApplication::translate("ShopDetailScreen", "Mode maintenance"), content,
        {CorvantaDialogAction{QCoreApplication::translate("ShopDetailScreen", "Annuler"), [](CorvantaModalRoute* route) { route->close(false); }},
         CorvantaDialogAction{QCoreApplication::translate("ShopDetailScreen", "Activer"),
                              [reasonField, reason](CorvantaModalRoute* route) {
                                  // The text is read before the route closes, while the field
                                  // should still exist; the QPointer covers the case where it does
                                  // not. A reason made of blanks is sent as an empty text.
                                  if (reasonField) *reason = reasonField->text().trimmed();
                                  route->close(true);
                              },
                              true}},
        LucideIcons::wrench,
        [send, finished, reason](std::optional<bool> yes) {
            // A missing result is treated like Cancel: nothing is sent and the action simply ends.
            if (!yes || !*yes) return finished();
            send(true, *reason);
        },
        400, CorvantaDialogTone::warning);
}

// Asks for confirmation, then sends the request. Unlike the default and maintenance actions,
// success closes the page with true instead of reloading it.
void ShopDetailScreen::deactivate(std::function<void()> finished) {
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("ShopDetailScreen", "La boutique sera marquée inactive (non supprimée).");
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<ShopDetailScreen> self(this);
    showCorvantaConfirmDialog(this, QCoreApplication::translate("ShopDetailScreen", "Désactiver la boutique ?"), QCoreApplication::translate("ShopDetailScreen", "Désactiver"),
                              [self, finished](std::optional<bool> yes) {
                                  // If the page has gone, or the answer is no or missing, no
                                  // request is sent, but finished must still be called to end the
                                  // action.
                                  if (!self || !yes || !*yes) return finished();
                                  ShopsApi::deleteShop(self->id_, self, [self, finished](ApiActionResult r) {
                                      finished();
                                      if (!self) return;
                                      // finished has already run at this point, so the action is
                                      // over before the page closes. On failure the page stays
                                      // open and shows the error.
                                      if (r.success) return self->finish(true);
                                      self->snack(r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error, true);
                                  });
                              },
                              o);
}
