#include "app/pages/search/search_results_screen.h"

#include "app/navigation/scan_record_openers.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "core/locale/number_format.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

namespace {
GlobalSearchRunner& runnerOverride() {
    static GlobalSearchRunner r;
    return r;
}
constexpr int kContentMaxWidth = 840;

QColor withA(QRgb c, double a) { return CorvantaColors::withOpacity(c, a); }

// The hit's picture, 56 × 56 with corners of 14, once its bytes have loaded.
class HitImage : public QWidget {
public:
    explicit HitImage(QWidget* fallback) : fallback_(fallback) {
        setFixedSize(56, 56);
        fallback_->setParent(this);
        fallback_->setGeometry(0, 0, 56, 56);
    }
    void setPixmap(const QPixmap& pm) {
        pixmap_ = pm;
        fallback_->hide();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (pixmap_.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setClipPath(corvantaRoundedPath(QRectF(rect()), CorvantaCorners::all(14)));
        const QSize s = pixmap_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawPixmap(QRect((56 - s.width()) / 2, (56 - s.height()) / 2, s.width(), s.height()), pixmap_);
    }

private:
    QWidget* fallback_;
    QPixmap pixmap_;
};

} // namespace

void SearchResultsScreen::setRunnerForTesting(GlobalSearchRunner runner) { runnerOverride() = std::move(runner); }

QRgb SearchResultsScreen::colorForType(const QString& t) {
    if (t == u"Produit") return CorvantaColors::indigo;
    if (t == u"Client") return CorvantaKitColors::sky;
    if (t == u"Vente") return CorvantaKitColors::emerald;
    return CorvantaColors::slate;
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

QString SearchResultsScreen::formatPrice(double value, const QString& symbol) {
    QString s = symbol.trimmed();
    if (s.isEmpty()) s = ApiService::instance().currencySymbol.trimmed();
    if (s.isEmpty()) s = QStringLiteral("€");
    return NumberFormat::fixed(value, 2) + u' ' + s;
}

SearchResultsScreen::SearchResultsScreen(const QString& query, bool scan, std::optional<QString> scanSourceLabel,
                                         std::optional<QString> rawScannedValue, QWidget* parent)
    : QWidget(parent), scanSourceLabel_(std::move(scanSourceLabel)), rawScannedValue_(std::move(rawScannedValue)) {
    setObjectName(QStringLiteral("searchResultsScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorvantaColors::color(CorvantaColors::pageBackground));
    setPalette(pal);
    currency_ = ApiService::instance().currencySymbol;
    const AppLocalizations& l = AppLocalizations::of(this);

    heroHost_ = layoutHost(columnLayout({}));
    // The search field stays across redraws so its text and focus survive.
    auto* card = new CorvantaBox(CorvantaDecoration::filled(Qt::white, 18).withShadow(withA(CorvantaColors::ink, 0.06), 18, 6));
    card->setObjectName(QStringLiteral("searchFieldCard"));
    field_ = corvantaBareLineEdit(l.searchEditHint());
    field_->setObjectName(QStringLiteral("resultsSearchField"));
    field_->setText(query);
    auto* go = corvantaIconButton(LucideIcons::arrowRight, 20, CorvantaColors::color(CorvantaColors::indigo), 40,
                                  withA(CorvantaColors::indigo, 0.08), 12);
    go->setObjectName(QStringLiteral("resultsSearchGo"));
    card->setLayout(rowLayout({corvantaIcon(LucideIcons::search, 20, CorvantaColors::color(CorvantaColors::slateLight)),
                               layoutItem(field_, 1), go},
                              10, {16, 6, 6, 6}));
    connect(field_, &QLineEdit::returnPressed, this, [this] { runSearch(field_->text(), false); });
    connect(go, &QToolButton::clicked, this, [this] { runSearch(field_->text(), false); });

    bodyLayout_ = columnLayout({}, 10);
    auto* cardHost = layoutHost(columnLayout({card}, 0, {16, 0, 16, 0}));
    bannerHost_ = layoutHost(columnLayout({}));
    auto* column = layoutHost(columnLayout({bannerHost_, layoutSpace(16), cardHost, layoutSpace(16),
                                            layoutItem(layoutHost(bodyLayout_), 0), layoutSpace(32), layoutStretch()}));
    column->setObjectName(QStringLiteral("resultsColumn"));
    // The hero spans the page; the field and the cards keep a readable width.
    column->layout()->setContentsMargins(0, 0, 0, 0);
    content_ = column;
    // The column keeps a readable width, centred on wide windows.
    column->setMaximumWidth(kContentMaxWidth);
    // The hero spans the page; the column below keeps a readable width.
    auto* inner = layoutHost(columnLayout({heroHost_, rowLayout({layoutStretch(), layoutItem(column, 100), layoutStretch()}), layoutStretch()}));
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("resultsScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(inner);
    inner->setAutoFillBackground(false); // setWidget turned it on
    corvantaStyleScrollBars(scroll_);
    setLayout(columnLayout({scroll_}));

    scan_ = scan;
    rebuild();
    runSearch(query, scan);
}

QString SearchResultsScreen::rawBannerText() const {
    if (!rawScannedValue_) return {};
    const QString t = rawScannedValue_->trimmed();
    if (t.isEmpty()) return {};
    return t.size() > 80 ? t.left(80) + QStringLiteral("…") : t;
}

GlobalSearchRunner SearchResultsScreen::defaultRunner() {
    if (runnerOverride()) return runnerOverride();
    return detail::globalSearchRunner();
}

void SearchResultsScreen::runSearch(const QString& text, std::optional<bool> scan) {
    const QString t = text.trimmed();
    loading_ = true;
    error_.reset();
    lastQuery_ = t;
    if (scan) scan_ = *scan;
    const int generation = ++generation_;
    if (t.isEmpty()) {
        loading_ = false;
        hits_.clear();
        rebuild();
        return;
    }
    rebuild();
    const bool effective = scan.value_or(scan_);
    QPointer<SearchResultsScreen> self(this);
    defaultRunner()(t, effective, effective ? 20 : 15, this,
                    [self, generation, effective](std::optional<SearchAnswerView> answer, std::optional<QString> error) {
                        // Only the latest search's answer is shown.
                        if (!self || generation != self->generation_) return;
                        self->loading_ = false;
                        if (!answer) {
                            self->error_ = error && !error->isEmpty() ? *error : AppLocalizations::of(self).searchUnavailable();
                            self->hits_.clear();
                        } else {
                            self->hits_ = answer->hits;
                            self->scan_ = answer->scan || effective;
                            const QString sym = answer->currencySymbol.value_or(QString());
                            self->currency_ = sym.isEmpty() ? ApiService::instance().currencySymbol : sym;
                        }
                        self->rebuild();
                    });
}

void SearchResultsScreen::openHit(const SearchHitView& hit) {
    const AppLocalizations& l = AppLocalizations::of(this);
    const QString entity = hit.entity.value_or(QString());
    if (hit.id <= 0) {
        CorvantaSnackBar::show(this, l.searchCannotOpen());
        return;
    }
    RecordOpenOutcome outcome = RecordOpenOutcome::unavailable;
    if (entity == u"product") outcome = openProductRecord(this, hit.id);
    else if (entity == u"sale") outcome = openSaleRecord(this, hit.id);
    if (outcome == RecordOpenOutcome::unavailable) CorvantaSnackBar::show(this, l.searchOpenSoon(hit.type));
}

QWidget* SearchResultsScreen::buildHero() {
    const AppLocalizations& l = AppLocalizations::of(this);
    CorvantaDecoration d;
    d.gradient = CorvantaGradient::indigo();
    d.corners = CorvantaCorners::bottom(28);
    d.shadow = CorvantaShadow{CorvantaColors::color(CorvantaKitColors::heroShadow), 24, {0, 10}};
    auto* hero = new CorvantaBox(d);
    hero->setObjectName(QStringLiteral("resultsHero"));
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, Qt::white, 42, withA(CorvantaKitColors::white, 0.18), 21);
    back->setObjectName(QStringLiteral("resultsBack"));
    connect(back, &QToolButton::clicked, this, [this] {
        if (auto* page = CorvantaPageRoute::of(this)) page->closePage();
    });
    auto* top = rowLayout({back, layoutStretch()});
    if (scan_) {
        auto* pill = new CorvantaBox(CorvantaDecoration::filled(withA(CorvantaKitColors::white, 0.20), 20));
        pill->setObjectName(QStringLiteral("resultsScanPill"));
        auto* pillText = new CorvantaText(scanSourceLabel_.value_or(l.scanPillLabel()), corvantaBodyFont(12, QFont::Bold), Qt::white);
        pillText->setObjectName(QStringLiteral("resultsScanPillText"));
        pill->setLayout(rowLayout({corvantaIcon(LucideIcons::scanLine, 16, Qt::white), pillText}, 6, {12, 8, 12, 8}));
        top->addWidget(pill, 0, Qt::AlignVCenter);
    }
    auto* title = new CorvantaText(l.searchTitle(), corvantaTitleFont(26, QFont::ExtraBold), Qt::white);
    auto* sub = new CorvantaText(scan_ ? l.searchSubtitleScan() : l.searchSubtitle(), corvantaBodyFont(14),
                                 withA(CorvantaKitColors::white, 0.88));
    sub->setObjectName(QStringLiteral("resultsSubtitle"));
    sub->setLineHeight(1.4);
    auto* content = layoutHost(columnLayout({top, layoutSpace(14), title, layoutSpace(6), sub}));
    content->setMaximumWidth(kContentMaxWidth - 32);
    hero->setLayout(rowLayout({layoutStretch(), layoutItem(content, 100), layoutStretch()}, 0, {20, 4 + 12, 20, 24}));
    return hero;
}

QWidget* SearchResultsScreen::buildResultCard(const SearchHitView& hit, bool highlighted) {
    const QRgb typeRgb = colorForType(hit.type);
    const QColor typeColor = CorvantaColors::color(typeRgb);
    CorvantaDecoration d = CorvantaDecoration::filled(Qt::white, 20);
    if (highlighted)
        d.withBorder(withA(CorvantaColors::indigo, 0.45), 1.5).withShadow(withA(CorvantaColors::indigo, 0.12), 16, 6);
    else
        d.withBorder(withA(CorvantaColors::line, 0.70), 1);
    auto* card = new CorvantaTapBox(d);
    card->setObjectName(QStringLiteral("resultCard"));
    card->setProperty("highlighted", highlighted);

    auto* tile = new CorvantaBox(CorvantaDecoration::filled(withA(typeRgb, 0.10), 14));
    tile->setFixedSize(56, 56);
    tile->setLayout(columnLayout({layoutItem(corvantaIcon(iconForType(hit.type), 24, typeColor), 0, Qt::AlignCenter)}));
    QWidget* leading = tile;
    const QString url = hit.imageUrl && !hit.imageUrl->isEmpty() ? ApiService::resolveAssetUrl(*hit.imageUrl) : QString();
    if (!url.isEmpty()) {
        auto* image = new HitImage(tile);
        QPointer<HitImage> guard(image);
        ApiService::instance().fetchAuthenticatedBytes(url, image, [guard](std::optional<QByteArray> bytes) {
            QPixmap pm;
            // An image that fails to load leaves the type tile in its place.
            if (guard && bytes && pm.loadFromData(*bytes)) guard->setPixmap(pm);
        });
        leading = image;
    }

    auto* chip = new CorvantaBox(CorvantaDecoration::filled(withA(typeRgb, 0.10), 8));
    chip->setLayout(rowLayout({new CorvantaText(hit.type, corvantaBodyFont(10, QFont::ExtraBold), typeColor)}, 0, {8, 3, 8, 3}));
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* chipRow = rowLayout({chip}, 6);
    if (highlighted) {
        auto* marker = corvantaIcon(LucideIcons::sparkles, 14, CorvantaColors::color(CorvantaKitColors::amber));
        marker->setObjectName(QStringLiteral("resultMarker"));
        chipRow->addWidget(marker);
    }
    chipRow->addStretch();
    auto* col = columnLayout({chipRow, layoutSpace(6)}, 0);
    auto* title = new CorvantaText(hit.title, corvantaBodyFont(15, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink));
    title->setObjectName(QStringLiteral("resultTitle"));
    title->setMaxLines(2);
    col->addWidget(title);
    if (!hit.subtitle.isEmpty()) {
        auto* sub = new CorvantaText(hit.subtitle, corvantaBodyFont(12), CorvantaColors::color(CorvantaColors::slate));
        sub->setMaxLines(1);
        col->addSpacing(2);
        col->addWidget(sub);
    }
    if (hit.meta && !hit.meta->isEmpty()) {
        auto* meta = new CorvantaText(*hit.meta, corvantaBodyFont(12, QFont::DemiBold), CorvantaColors::color(CorvantaKitColors::emerald));
        meta->setMaxLines(1);
        col->addSpacing(2);
        col->addWidget(meta);
    }
    if (hit.salePrice && *hit.salePrice > 0) {
        auto* price = new CorvantaText(formatPrice(*hit.salePrice, currency_), corvantaTitleFont(14, QFont::ExtraBold),
                                       CorvantaColors::color(CorvantaColors::indigo));
        price->setObjectName(QStringLiteral("resultPrice"));
        col->addSpacing(4);
        col->addWidget(price);
    }
    card->setLayout(rowLayout({layoutItem(leading, 0, Qt::AlignTop), layoutItem(layoutHost(col), 1),
                               layoutItem(corvantaIcon(LucideIcons::chevronRight, 20, CorvantaColors::color(CorvantaColors::slateLight)), 0,
                                          Qt::AlignVCenter)},
                              14, {14, 14, 14, 14}));
    const SearchHitView copy = hit;
    connect(card, &CorvantaTapBox::clicked, this, [this, copy] { openHit(copy); });
    return card;
}

void SearchResultsScreen::rebuild() {
    rebuildContent();
    // New children show at once rather than on the next turn of the event loop.
    for (QLayout* l : {heroHost_->layout(), bannerHost_->layout(), static_cast<QLayout*>(bodyLayout_)})
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = l->itemAt(i)->widget()) w->show();
}

void SearchResultsScreen::rebuildContent() {
    const AppLocalizations& l = AppLocalizations::of(this);
    // Hero: depends on the scan flag.
    QLayout* hl = heroHost_->layout();
    while (QLayoutItem* it = hl->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    hl->addWidget(buildHero());
    QLayout* bl = bannerHost_->layout();
    while (QLayoutItem* it = bl->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    const QString banner = rawBannerText();
    if (!banner.isEmpty()) {
        auto* card = new CorvantaBox(CorvantaDecoration::filled(Qt::white, 14).withBorder(withA(CorvantaKitColors::violet, 0.25), 1));
        card->setObjectName(QStringLiteral("rawCodeBanner"));
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(11);
        auto* text = new CorvantaText(banner, mono, CorvantaColors::color(CorvantaKitColors::slateDark));
        text->setObjectName(QStringLiteral("rawCodeText"));
        card->setLayout(rowLayout({corvantaIcon(LucideIcons::qrCode, 16, CorvantaColors::color(CorvantaKitColors::violet)),
                                   layoutItem(text, 1, Qt::AlignVCenter)},
                                  10, {14, 10, 14, 10}));
        bl->addWidget(layoutHost(columnLayout({card}, 0, {16, 14, 16, 0})));
    }

    while (QLayoutItem* it = bodyLayout_->takeAt(0)) {
        // Later: the retry button may be the sender of this redraw.
        if (it->widget()) {
            it->widget()->hide();
            it->widget()->deleteLater();
        }
        delete it;
    }
    const QMargins side(16, 0, 16, 0);
    bodyLayout_->setContentsMargins(side);
    if (loading_) {
        auto* ring = new CorvantaProgressRing(36, 3, CorvantaColors::color(CorvantaColors::indigo));
        ring->setObjectName(QStringLiteral("resultsLoading"));
        bodyLayout_->addWidget(layoutHost(columnLayout({layoutItem(ring, 0, Qt::AlignCenter)}, 0, {0, 64, 0, 64})));
        return;
    }
    if (error_) {
        auto* text = new CorvantaText(*error_, corvantaBodyFont(14), CorvantaColors::color(CorvantaColors::slate));
        text->setObjectName(QStringLiteral("resultsErrorText"));
        text->setAlignment(Qt::AlignHCenter);
        auto* retry = new CorvantaButton(l.searchRetry(), CorvantaButton::Look::filled, CorvantaColors::color(CorvantaColors::indigo));
        retry->setObjectName(QStringLiteral("resultsRetry"));
        retry->setLeadingIcon(LucideIcons::refreshCw, 16);
        connect(retry, &QPushButton::clicked, this, [this] { runSearch(lastQuery_); });
        auto* block = layoutHost(columnLayout({layoutItem(corvantaIcon(LucideIcons::circleAlert, 48, CorvantaColors::color(CorvantaColors::danger)),
                                                          0, Qt::AlignHCenter),
                                               layoutSpace(12), text, layoutSpace(18), layoutItem(retry, 0, Qt::AlignHCenter)},
                                              0, {24, 40, 24, 40}));
        block->setObjectName(QStringLiteral("resultsError"));
        bodyLayout_->addWidget(block);
        return;
    }
    if (hits_.isEmpty()) {
        auto* title = new CorvantaText(l.searchNoResults(), corvantaTitleFont(18, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink));
        title->setAlignment(Qt::AlignHCenter);
        auto* text = new CorvantaText(l.searchNoMatch(lastQuery_), corvantaBodyFont(14), CorvantaColors::color(CorvantaColors::slate));
        text->setObjectName(QStringLiteral("resultsEmptyText"));
        text->setAlignment(Qt::AlignHCenter);
        auto* block = layoutHost(columnLayout({layoutItem(corvantaIcon(LucideIcons::searchX, 56, CorvantaColors::color(CorvantaColors::slateLight)),
                                                          0, Qt::AlignHCenter),
                                               layoutSpace(14), title, layoutSpace(6), text},
                                              0, {24, 40, 24, 40}));
        block->setObjectName(QStringLiteral("resultsEmpty"));
        bodyLayout_->addWidget(block);
        return;
    }
    auto* count = new CorvantaText(l.searchResultCount(int(hits_.size())), corvantaBodyFont(13, QFont::Bold),
                                   CorvantaColors::color(CorvantaColors::slate));
    count->setObjectName(QStringLiteral("resultsCount"));
    bodyLayout_->addWidget(count);
    for (int i = 0; i < hits_.size(); ++i) bodyLayout_->addWidget(buildResultCard(hits_[i], scan_ && i == 0));
}

void SearchResultsScreen::open(QWidget* context, const QString& query, bool scan, std::optional<QString> scanSourceLabel,
                               std::optional<QString> rawScannedValue, std::function<void()> onClosed) {
    CorvantaPageRoute::push(
        context,
        [=](CorvantaPageRoute*) -> QWidget* { return new SearchResultsScreen(query, scan, scanSourceLabel, rawScannedValue); },
        std::move(onClosed));
}
