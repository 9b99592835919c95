/*
 * Shows the hits of a scanned or typed search as cards under a coloured hero. Searches started by
 * code or typed in the field both end in the list's fetch callback, which calls the runner and
 * turns its answer into a single page. The callback also keeps the shared state: the last query,
 * the scan mode and the currency, which the hero and the cards read. Opening a card goes to the
 * product or sale it stands for, or explains in a snack bar why it can't.
 */
#include "app/pages/search/search_results_screen.h"

#include "app/kit/list_screen.h"
#include "app/navigation/scan_record_openers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_service.h"
#include "services/values/money.h"

#include <QEvent>
#include <QToolButton>

namespace {
using R = CorvantaRole;
constexpr int kSearchContentMaxWidth = 840;

// One runner for all screens, empty until setRunnerForTesting fills it; returned by reference so
// that the setter can assign to it.
GlobalSearchRunner& searchRunnerOverride() {
    static GlobalSearchRunner r;
    return r;
}

const Tr3 kSearchTitle = Tr3("SearchResultsScreen", "Recherche intelligente");
const Tr3 kSearchSubtitle = Tr3("SearchResultsScreen", "Produits, clients, ventes et plus — données Corvanta.");
const Tr3 kSearchSubtitleScan = Tr3("SearchResultsScreen", "Correspondances exactes puis élargissement automatique.");
const Tr3 kSearchScanPill = Tr3("SearchResultsScreen", "Scan");
const Tr3 kSearchNoMatch = Tr3("SearchResultsScreen", "Aucune correspondance pour « %1 ».");
const Tr3 kSearchCannotOpen = Tr3("SearchResultsScreen", "Élément non ouvrable sur mobile");
const Tr3 kSearchOpenSoon = Tr3("SearchResultsScreen", "%1 — ouverture mobile à venir");
} // namespace

// The runner stays in place for later screens too; passing an empty one brings the real search
// back.
void SearchResultsScreen::setRunnerForTesting(GlobalSearchRunner runner) { searchRunnerOverride() = std::move(runner); }

// Asked again at each fetch, so a runner set while a screen is open serves its next search.
GlobalSearchRunner SearchResultsScreen::defaultRunner() {
    if (searchRunnerOverride()) return searchRunnerOverride();
    return detail::globalSearchRunner();
}

// Matches the French labels exactly, case included. Types such as "Facture" have their own icon
// below but share the neutral tone.
Tone SearchResultsScreen::toneForType(const QString& t) {
    if (t == u"Produit") return Tone::accent;
    if (t == u"Client") return Tone::info;
    if (t == u"Vente") return Tone::success;
    return Tone::neutral;
}

char32_t SearchResultsScreen::iconForType(const QString& t) {
    if (t == u"Produit") return LucideIcons::package;
    if (t == u"Client") return LucideIcons::user;
    if (t == u"Vente") return LucideIcons::receipt;
    if (t == u"Facture") return LucideIcons::fileText;
    if (t == u"Fournisseur") return LucideIcons::truck;
    if (t == u"Boutique") return LucideIcons::store;
    if (t == u"Employé") return LucideIcons::idCard;
    if (t == u"Support") return LucideIcons::lifeBuoy;
    return LucideIcons::search;
}

RowCard SearchResultsScreen::cardFor(const SearchHitView& hit, const QString& currencySymbol, bool bestMatch) {
    RowCard c;
    c.title = hit.title;
    QStringList lines;
    if (!hit.subtitle.isEmpty()) lines << hit.subtitle;
    if (hit.meta && !hit.meta->isEmpty()) lines << *hit.meta;
    // Only non-empty parts were gathered, so a hit with no subtitle shows its meta alone, without
    // a leading separator.
    c.subtitle = lines.join(QStringLiteral(" · "));
    // A missing or zero price leaves the trailing text empty rather than showing a zero amount.
    if (hit.salePrice && *hit.salePrice > 0) c.trailing = Money::text(*hit.salePrice, Money::Style::grouped, currencySymbol);
    c.status = Status{hit.type, toneForType(hit.type)};
    c.icon = iconForType(hit.type);
    // A picture that fails to load leaves the type tile in its place.
    if (hit.imageUrl && !hit.imageUrl->isEmpty()) c.imageUrl = ApiService::resolveAssetUrl(*hit.imageUrl);
    c.emphasised = bestMatch;
    return c;
}

SearchResultsScreen::SearchResultsScreen(const QString& query, bool scan, std::optional<QString> scanSourceLabel,
                                         std::optional<QString> rawScannedValue, QWidget* parent)
    : QWidget(parent), scanSourceLabel_(std::move(scanSourceLabel)), rawScannedValue_(std::move(rawScannedValue)),
      scan_(scan), currency_(ApiService::instance().currencySymbol) {
    setObjectName(QStringLiteral("searchResultsScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, R::color(R::surfacePage));
    setPalette(pal);

    ListScreen<SearchHitView>::Setup s;
    s.name = QStringLiteral("results");
    s.showHeader = false;
    s.search = Tr3("SearchResultsScreen", "Modifier la recherche…");
    s.searchOnType = false;
    s.emptyIcon = LucideIcons::searchX;
    s.emptyTitle = Tr3("SearchResultsScreen", "Aucun résultat");
    // The quotes stay empty until the first fetch puts the searched text between them.
    s.emptyText = kSearchNoMatch.arg(QString());
    s.loadError = Tr3("SearchResultsScreen", "Recherche impossible");
    s.listHeader = Tr3("SearchResultsScreen", "Résultats");
    s.card = [this](const SearchHitView& h) {
        // Compares addresses, not contents, so the list must pass the model's own row: a copy
        // would never be marked. Of two identical hits, only the first is emphasised, and only in
        // scan mode.
        const bool best = scan_ && !hits().isEmpty() && &h == &hits().first();
        return cardFor(h, currency_, best);
    };
    s.open = [this](ListScreenBase*, const SearchHitView& h) { openHit(h); };
    s.fetch = [this](const ListQuery& q, QObject* rx, PageDone<SearchHitView> done) {
        // A search typed in the field for another text is a plain search.
        if (q.text != lastQuery_) scan_ = false;
        lastQuery_ = q.text;
        if (list_) list_->setEmptyText(kSearchNoMatch.arg(q.text));
        // Taken before the empty-text return, so clearing the field also outdates a request still
        // under way.
        const int generation = latest_.start();
        refreshHero();
        if (q.text.isEmpty()) {
            PageResult<SearchHitView> none;
            none.hasMore = false;
            return done(none);
        }
        // Copied because scan_ may change before the answer arrives.
        const bool scan = scan_;
        // A scan asks for up to 20 hits, a typed search for 15.
        defaultRunner()(q.text, scan, scan ? 20 : 15, rx,
                        [this, generation, scan, done](std::optional<SearchAnswerView> answer, std::optional<QString> error) {
                            if (!answer) return done(PageResult<SearchHitView>::failure(error.value_or(QString())));
                            // An outdated answer still completes its page but leaves the mode, the
                            // currency and the hero to the newer search.
                            if (latest_.isCurrent(generation)) {
                                // An answer can switch the mode on but not off: a scan request
                                // stays a scan even if the answer says otherwise.
                                scan_ = answer->scan || scan;
                                const QString sym = answer->currencySymbol.value_or(QString());
                                // A missing or empty symbol falls back to the application's. Set
                                // before done(page), so cards made from this page use it.
                                currency_ = sym.isEmpty() ? ApiService::instance().currencySymbol : sym;
                                refreshHero();
                            }
                            PageResult<SearchHitView> page;
                            page.rows = answer->hits;
                            // The runner takes a limit but no offset, so there is no second page
                            // to ask for.
                            page.hasMore = false;
                            done(page);
                        });
    };
    // Built before the list, whose fetch refreshes the labels created here.
    QWidget* hero = buildHero();
    list_ = new ListScreen<SearchHitView>(std::move(s));
    list_->setMaximumWidth(kSearchContentMaxWidth);
    const QString banner = rawBannerText();
    if (!banner.isEmpty()) {
        auto* card = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::control)
                                         .withBorder(corvantaAlpha(R::catalogueVioletDeep, 0.25), 1),
                                     list_->partsParent());
        card->setObjectName(QStringLiteral("rawCodeBanner"));
        QFont mono(QStringLiteral("monospace"));
        // Lets Qt choose another fixed-width font where no family is called "monospace".
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(CorvantaType::pixelSize(TypeStyle::caption));
        auto* text = new CorvantaText(banner, mono, R::color(R::textBody), card);
        text->setObjectName(QStringLiteral("rawCodeText"));
        card->setLayout(rowLayout({corvantaIcon(LucideIcons::qrCode, 16, R::color(R::catalogueVioletDeep)),
                                   layoutItem(text, 1, Qt::AlignVCenter)},
                                  CorvantaSpace::md, {14, 10, 14, 10}));
        list_->addTopWidget(card);
    }
    // The high stretch factor gives the list the width up to its 840 maximum; beyond that, the
    // stretches on both sides share the rest and keep it centred.
    setLayout(columnLayout({hero, layoutItem(layoutHost(rowLayout({layoutStretch(), layoutItem(list_, 100), layoutStretch()})), 1)}));
    // Comes last because it uses list_ and may fetch at once.
    runSearch(query, scan);
}

// Leaves the labels empty: refreshHero fills them, both for a search and for a change of language.
QWidget* SearchResultsScreen::buildHero() {
    CorvantaDecoration d;
    d.gradient = CorvantaGradient::indigo();
    d.corners = CorvantaCorners::bottom(CorvantaShape::hero);
    d.shadow = CorvantaShadow{R::color(CorvantaKitColors::heroShadow), 24, {0, 10}};
    auto* hero = new CorvantaBox(d);
    hero->setObjectName(QStringLiteral("resultsHero"));
    const QColor onAccent = R::color(R::textOnAccent);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, onAccent, 42, corvantaAlpha(R::textOnAccent, 0.18), 21);
    back->setObjectName(QStringLiteral("resultsBack"));
    connect(back, &QToolButton::clicked, this, [this] {
        // Outside a page route there is nothing to close, and the button does nothing.
        if (auto* page = CorvantaPageRoute::of(this)) page->closePage();
    });
    scanPill_ = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(R::textOnAccent, 0.20), CorvantaShape::pill));
    scanPill_->setObjectName(QStringLiteral("resultsScanPill"));
    pillText_ = new CorvantaText({}, CorvantaType::font(TypeStyle::label), onAccent);
    pillText_->setObjectName(QStringLiteral("resultsScanPillText"));
    scanPill_->setLayout(rowLayout({corvantaIcon(LucideIcons::scanLine, 16, onAccent), pillText_}, CorvantaSpace::s, {12, 8, 12, 8}));
    title_ = new CorvantaText({}, CorvantaType::font(TypeStyle::display), onAccent);
    subtitle_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), corvantaAlpha(R::textOnAccent, 0.88));
    subtitle_->setObjectName(QStringLiteral("resultsSubtitle"));
    subtitle_->setLineHeight(1.4);
    auto* content = layoutHost(columnLayout({rowLayout({back, layoutStretch(), layoutItem(scanPill_, 0, Qt::AlignVCenter)}),
                                             layoutSpace(14), title_, layoutSpace(CorvantaSpace::s), subtitle_}));
    content->setMaximumWidth(kSearchContentMaxWidth - 2 * CorvantaSpace::lg);
    hero->setLayout(rowLayout({layoutStretch(), layoutItem(content, 100), layoutStretch()}, 0, {20, 16, 20, CorvantaSpace::xl}));
    return hero;
}

void SearchResultsScreen::refreshHero() {
    if (!title_) return;
    title_->setText(kSearchTitle.text());
    subtitle_->setText((scan_ ? kSearchSubtitleScan : kSearchSubtitle).text());
    // The caller's source label, if given, replaces the default "Scan" and isn't translated here.
    pillText_->setText(scanSourceLabel_.value_or(kSearchScanPill.text()));
    scanPill_->setVisible(scan_);
}

void SearchResultsScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) refreshHero();
    QWidget::changeEvent(e);
}

QString SearchResultsScreen::rawBannerText() const {
    if (!rawScannedValue_) return {};
    const QString t = rawScannedValue_->trimmed();
    if (t.isEmpty()) return {};
    // A code of 80 characters is shown whole; one of 81 is cut to its first 80 plus an ellipsis.
    return t.size() > 80 ? t.left(80) + QStringLiteral("…") : t;
}

void SearchResultsScreen::runSearch(const QString& text, std::optional<bool> scan) {
    // The mode is the caller's for this text, whatever the field held before.
    lastQuery_ = text.trimmed();
    // Without a value the current mode stays. Both fields must be set before the search below,
    // since fetch reads them.
    if (scan) scan_ = *scan;
    list_->search(lastQuery_);
}

bool SearchResultsScreen::isLoading() const { return list_->controller()->isLoading(); }

std::optional<QString> SearchResultsScreen::errorText() const {
    if (list_->controller()->state() != PagedListController::State::error) return std::nullopt;
    return list_->controller()->errorText();
}

// Refers to the model's own rows, which the best-match test relies on; don't keep it across a new
// search.
const QList<SearchHitView>& SearchResultsScreen::hits() const { return list_->model()->rows(); }

void SearchResultsScreen::openHit(const SearchHitView& hit) {
    if (hit.id <= 0) {
        CorvantaSnackBar::show(this, kSearchCannotOpen.text());
        return;
    }
    const QString entity = hit.entity.value_or(QString());
    // Stays unavailable for a missing entity or one other than product and sale, so these hits end
    // in the "coming soon" message with their type.
    RecordOpenOutcome outcome = RecordOpenOutcome::unavailable;
    if (entity == u"product") outcome = openProductRecord(this, hit.id);
    else if (entity == u"sale") outcome = openSaleRecord(this, hit.id);
    if (outcome == RecordOpenOutcome::unavailable) CorvantaSnackBar::show(this, kSearchOpenSoon.arg(hit.type).text());
}

void SearchResultsScreen::open(QWidget* context, const QString& query, bool scan, std::optional<QString> scanSourceLabel,
                               std::optional<QString> rawScannedValue, std::function<void()> onClosed) {
    CorvantaPageRoute::push(
        context,
        [=](CorvantaPageRoute*) -> QWidget* { return new SearchResultsScreen(query, scan, scanSourceLabel, rawScannedValue); },
        std::move(onClosed));
}
