/*
 * Shows the three kinds of AI insight of a shop as one list whose tab chips filter rows already
 * held. A fetch keeps the three lists for the figures and hands the list one flat run of rows,
 * each tagged with its tab and a number. Changing tab therefore sends no request; it changes what
 * the match function lets through. Recalculating, accepting and rejecting go to the backend, and
 * on success the list is reloaded rather than edited in place. The shop id starts at 0, is taken
 * from the first answer that names one, and goes out with later requests.
 */
#include "app/pages/security/ai_insights_screen.h"
#include "core/text/search_fold.h"

#include "app/kit/page_stack.h"
#include "app/pages/security/security_page_support.h"
#include "app/kit/chip.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/security_api.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QCoreApplication>

namespace {

// Reads only the first ten characters, so a time after the day is dropped: "2026-07-22 03:00:00"
// gives "22/07/2026". A text that is no date is shown whole.
QString aiInsightDate(const QJsonValue& v) {
    const QString text = ApiRead::text(v).value_or(QString());
    if (text.isEmpty()) return QStringLiteral("—");
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

QString aiInsightOr(const QJsonObject& o, const char* key, const char* fallback) {
    const QString t = ApiRead::text(o.value(QLatin1String(key))).value_or(QString());
    // Empty and missing values both take the fallback. It is decoded as UTF-8 because the dash
    // passed by the callers is not a Latin-1 character.
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

Tr3 aiInsightTabLabel(const QString& tab) {
    if (tab == u"rotation") return Tr3("AiInsightsScreen", "Rotation");
    if (tab == u"suggestions") return Tr3("AiInsightsScreen", "Suggestions");
    // Any other key reads as the forecasts tab, the same default aiInsightCard uses.
    return Tr3("AiInsightsScreen", "Prévisions");
}

} // namespace

bool aiInsightMatches(const QJsonObject& item, const QString& text) {
    // A blank search lets every item through, including one that has none of the searched fields.
    if (text.trimmed().isEmpty()) return true;
    QStringList parts;
    for (const char* key : {"product_name", "sku", "reason", "model_version"})
        if (item.contains(QLatin1String(key))) parts << ApiRead::text(item.value(QLatin1String(key))).value_or(QString());
    // The fields are joined into one text, so searchMatches judges them together rather than one
    // by one.
    return searchMatches(parts.join(u' '), text);
}

RowCard aiInsightCard(const QString& tab, const QJsonObject& o) {
    RowCard c;
    c.title = aiInsightOr(o, "product_name", "—");
    // The subtitle is collected in parts and joined at the end, so a missing SKU or reason leaves
    // no stray separator.
    QStringList parts;
    if (const QString sku = ApiRead::text(o.value("sku")).value_or(QString()); !sku.isEmpty()) parts << sku;
    c.chevron = false;
    if (tab == u"rotation") {
        // With a turnover of 4 and 12 days in stock, the subtitle reads "×4 · 12 j" followed by
        // the last sale date, after the SKU if there is one.
        parts << QStringLiteral("×") + aiInsightOr(o, "turnover_rate", "—") << aiInsightOr(o, "days_in_stock", "—") + QStringLiteral(" j")
              << aiInsightDate(o.value("last_sale_date"));
        c.icon = LucideIcons::refreshCw;
        c.status = Status{QCoreApplication::translate("AiInsightsScreen", "Rotation", "Turnover"), Tone::accent};
        c.trailing = aiInsightOr(o, "turnover_rate", "—");
    } else if (tab == u"suggestions") {
        const QString quantity = aiInsightOr(o, "suggested_quantity", "0");
        parts << QStringLiteral("× ") + quantity;
        if (const QString reason = ApiRead::text(o.value("reason")).value_or(QString()); !reason.isEmpty()) parts << reason;
        // A suggestion without a status counts as pending. The list's open handler uses the same
        // default, and the two must stay in step.
        const QString status = aiInsightOr(o, "status", "pending");
        c.icon = LucideIcons::shoppingCart;
        c.status = status == u"pending" ? Status::warning(status) : Status::success(status);
        c.trailing = QStringLiteral("×") + quantity;
        // The chevron marks just the rows that open the accept or reject dialog.
        c.chevron = status == u"pending";
    } else {
        // The confidence score is printed as sent, without scaling: 70 gives "70%".
        parts << aiInsightDate(o.value("forecast_date")) << QCoreApplication::translate("AiInsightsScreen", "qté ") + aiInsightOr(o, "predicted_quantity", "—")
              << aiInsightOr(o, "confidence_score", "—") + QStringLiteral("%");
        c.icon = LucideIcons::trendingUp;
        c.status = Status::info(aiInsightOr(o, "model_version", "mvp"));
        c.trailing = aiInsightOr(o, "predicted_quantity", "—");
    }
    c.subtitle = parts.join(QStringLiteral(" · "));
    return c;
}

AiInsightsScreen::AiInsightsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("aiInsightsScreen"));
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("aiInsights");
    s.title = Tr3("AiInsightsScreen", "Insights IA");
    s.subtitle = Tr3("AiInsightsScreen", "Prévisions, rotation stock et suggestions de commande");
    s.hero = true;
    s.heroColors = {CorvantaPalette::sky500, CorvantaPalette::sky600};
    s.backBar = true;
    s.wholeList = true; // one answer holds every tab; the tab and the search choose among its rows
    s.search = Tr3("AiInsightsScreen", "Rechercher un produit…");
    s.emptyIcon = LucideIcons::sparkles;
    s.listHeader = aiInsightTabLabel(tab_);
    s.floating = ListScreenBase::Create{Tr3("AiInsightsScreen", "Recalculer"), LucideIcons::refreshCw,
                                        [this](ListScreenBase*) { recalculate(); }};
    // The query is ignored, because one answer holds all rows and the search runs over them in the
    // match function.
    s.fetch = [this](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        SecurityApi::fetchAiInsightsWithError(shopId_, rx, [this, done](AiInsightsResult r) {
            // After an error the last good lists and shop id stay, so the figures do not fall back
            // to zero.
            if (!r.error) {
                // An answer without a usable shop id must not overwrite one already known.
                if (r.shopId > 0) shopId_ = r.shopId;
                forecasts_ = r.forecasts;
                rotation_ = r.rotation;
                suggestions_ = r.suggestions;
            }
            // The list holds every tab's rows; the tab chooses among them.
            QList<QJsonObject> rows;
            const auto tagged = [&rows](const QList<QJsonObject>& items, const char* tab) {
                // Each item is copied before it is tagged, so the lists kept for the figures stay
                // as the backend sent them.
                for (QJsonObject o : items) {
                    o.insert(QStringLiteral("_tab"), QString::fromLatin1(tab));
                    // Numbers run on across the tabs: with two forecasts and three rotation rows,
                    // the suggestions start at 6.
                    o.insert(QStringLiteral("_row"), rows.size() + 1);
                    rows << o;
                }
            };
            tagged(r.forecasts, "forecasts");
            tagged(r.rotation, "rotation");
            tagged(r.suggestions, "suggestions");
            PageResult<QJsonObject> page;
            if (r.error) page.error = *r.error;
            else page.rows = std::move(rows);
            done(std::move(page));
        });
    };
    s.card = [](const QJsonObject& o) { return aiInsightCard(o.value(u"_tab").toString(), o); };
    // The row number serves as identity because it is unique across the three lists. It is a
    // position, so after a reload the same number may stand for another item.
    s.id = [](const QJsonObject& o) { return qint64(o.value(u"_row").toInteger()); };
    s.match = [this](const QJsonObject& o, const QString& text, const FilterValues&) {
        // The tab is checked first; the search therefore never brings up rows of another tab.
        return o.value(u"_tab").toString() == tab_ && aiInsightMatches(o, text);
    };
    s.open = [this](ListScreenBase*, const QJsonObject& o) {
        // Tapping any other row does nothing, as its card has no chevron.
        if (o.value(u"_tab").toString() == u"suggestions" && aiInsightOr(o, "status", "pending") == u"pending") handle(o);
    };
    s.emptyText = Tr3("AiInsightsScreen", "Aucune donnée — lancez un recalcul");
    // The setup is moved away here and must not be used afterwards. The list must exist before the
    // chips, which take their parent from it.
    list_ = new ListScreen<QJsonObject>(std::move(s));
    // The chips are made in their row, where they show: one styled apart is styled again when moved in.
    auto* tabs = new KitChipRow({}, list_->partsParent());
    for (const char* key : {"forecasts", "rotation", "suggestions"}) {
        const QString k = QString::fromLatin1(key);
        auto* chip = new KitChip(aiInsightTabLabel(k), [this, k] { setTab(k); }, CorvantaPalette::sky500, KitChip::Look::filled, tabs->chipParent());
        chip->setObjectName(QStringLiteral("aiInsightsTab_") + k);
        // The key is kept beside its chip so that refreshPage can tell which one to select.
        chips_ << qMakePair(k, chip);
        tabs->addChip(chip);
    }
    list_->addBelowSearchWidget(tabs);
    setLayout(columnLayout({list_}));
    // The fetch stores the lists without touching the figures; they are brought up to date once
    // the rows are shown.
    connect(list_, &ListScreenBase::rowsShown, this, &AiInsightsScreen::refreshPage);
    // Selects the starting chip and shows zero counts until the first answer arrives.
    refreshPage();
}

void AiInsightsScreen::open(QWidget* from, std::function<void()> closed) {
    PageStack::push(from, new AiInsightsScreen, std::move(closed));
}

void AiInsightsScreen::setTab(const QString& tab) {
    // Must change before refilter(), since the match function reads tab_.
    tab_ = tab;
    list_->setListHeader(aiInsightTabLabel(tab));
    list_->refilter();
    refreshPage();
}

void AiInsightsScreen::refreshPage() {
    for (const auto& [key, chip] : chips_) chip->setSelected(key == tab_);
    // The figures count whole lists, whatever the search or the tab leaves visible.
    list_->setStats({{Tr3("AiInsightsScreen", "Prévisions"), QString::number(forecasts_.size()), LucideIcons::trendingUp, CorvantaPalette::sky500},
                     {Tr3("AiInsightsScreen", "Rotation"), QString::number(rotation_.size()), LucideIcons::refreshCw, CorvantaPalette::violet600},
                     {Tr3("AiInsightsScreen", "Suggestions"), QString::number(suggestions_.size()), LucideIcons::shoppingCart, CorvantaPalette::amber500}});
}

void AiInsightsScreen::recalculate() {
    // One recalculation at a time: the flag stops a second call while the button is hidden, and
    // both are reset when the answer arrives.
    if (refreshing_) return;
    refreshing_ = true;
    list_->setFloatingHidden(true);
    QPointer<AiInsightsScreen> self(this);
    SecurityApi::aiInsightsAction(QStringLiteral("refresh"), shopId_, std::nullopt, this, [self](ApiActionResult r) {
        self->refreshing_ = false;
        self->list_->setFloatingHidden(false);
        if (!r.success) {
            securitySnack(self, r.error.value_or(QString()).isEmpty()
                                    ? QCoreApplication::translate("AiInsightsScreen", "Échec du recalcul")
                                    : *r.error,
                          false);
            return;
        }
        // Success is announced only when the new rows are on screen. The connection is made before
        // reload() so that the signal cannot be missed, and it fires once, so later reloads stay
        // silent.
        QObject::connect(self->list_, &ListScreenBase::firstPageShown, self, [self] {
            securitySnack(self, QCoreApplication::translate("AiInsightsScreen", "Insights recalculés"), true);
        }, Qt::SingleShotConnection);
        self->list_->reload();
    });
}

// Asks whether to accept or reject one suggestion. The id is read before the dialog opens, so the
// request does not depend on the row still being in the list.
void AiInsightsScreen::handle(const QJsonObject& suggestion) {
    const qint64 id = parseInt(suggestion.value(u"id"));
    auto* text = new QLabel(ApiRead::text(suggestion.value(u"product_name")).value_or(QString()));
    text->setWordWrap(true);
    QPointer<AiInsightsScreen> self(this);
    // Builds the handler of one button; both differ only in the action name sent to the backend.
    const auto act = [self, id](const QString& action) {
        return [self, id, action](CorvantaModalRoute* route) {
            // The dialog closes before the request is sent, so a failure appears as a snack on the
            // page.
            route->closeWithoutValue();
            // The page may be gone by the time a button is pressed.
            if (!self) return;
            SecurityApi::aiInsightsAction(action, self->shopId_, id, self, [self](ApiActionResult r) {
                // The reload fetches the suggestion's new status and refreshes the counts with it.
                if (r.success) self->list_->reload();
                else securitySnack(self, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error, false);
            });
        };
    };
    // The result callback is empty because the buttons do the work; closing the dialog without a
    // choice sends nothing.
    showCorvantaModernDialog<bool>(this, QCoreApplication::translate("AiInsightsScreen", "Traiter la suggestion"), text,
                                   {{QCoreApplication::translate("AiInsightsScreen", "Rejeter"), act(QStringLiteral("reject"))},
                                    {QCoreApplication::translate("AiInsightsScreen", "Accepter"), act(QStringLiteral("accept")), true}},
                                   LucideIcons::sparkles, [](std::optional<bool>) {}, 420, CorvantaDialogTone::info);
}
