#include "app/pages/stock/logistics_page_kit.h"

#include "app/kit/chip.h"
#include "app/kit/detail_page.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"

#include <QCoreApplication>
#include <QLabel>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
const char* const kLogisticsPushedProperty = "logisticsPushedPage";

QColor logisticsInk() { return CorvantaRole::color(CorvantaRole::textPrimary); }
QColor logisticsMuted() { return CorvantaRole::color(CorvantaRole::textMuted); }

CorvantaDecoration logisticsCardLook(double radius = CorvantaShape::card) {
    CorvantaDecoration d = CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), radius);
    d.withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1).withShadow(CorvantaPalette::withAlpha(CorvantaPalette::slate900, 14), 12, 4);
    return d;
}

QWidget* logisticsPushedAncestor(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->property(kLogisticsPushedProperty).toBool()) return w;
    return nullptr;
}

} // namespace

void pushLogisticsPage(QWidget* from, QWidget* page, std::function<void()> onPopped) {
    if (!page) return;
    page->setProperty(kLogisticsPushedProperty, true);
    PageStack::push(from, page, std::move(onPopped));
}

void popLogisticsPage(QWidget* inside) {
    if (QWidget* page = logisticsPushedAncestor(inside)) PageStack::pop(page);
}

int logisticsRowInset(double width) {
    const double gap = width >= 960 ? 24 : (width > 400 ? 20 : 16);
    return int(std::lround(detailSideInset(width) + gap));
}

// ---------------------------------------------------------------- hub tile

LogisticsHubTile::LogisticsHubTile(char32_t icon, const Tr3& title, const Tr3& subtitle, QColor accent,
                                   std::function<void()> onTap, QWidget* parent)
    : CorvantaTapBox(logisticsCardLook(18), parent), title_(title), subtitle_(subtitle) {
    auto* square = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(accent.rgba(), 0.12), 14));
    square->setLayout(columnLayout({corvantaIcon(icon, 24, accent)}, 0, {12, 12, 12, 12}));
    square->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titleText_ = new CorvantaText(title.text(), CorvantaType::font(TypeStyle::headline), logisticsInk());
    titleText_->setMaxLines(2);
    subtitleText_ = new CorvantaText(subtitle.text(), CorvantaType::font(TypeStyle::caption), logisticsMuted());
    subtitleText_->setMaxLines(3);
    auto* open = new CorvantaText(QCoreApplication::translate("LogisticsPageKit", "Ouvrir"), CorvantaType::font(TypeStyle::label), accent);
    open->setObjectName(QStringLiteral("logisticsHubTileOpen"));
    setLayout(columnLayout({layoutItem(square, 0, Qt::AlignLeft), layoutStretch(), layoutSpace(CorvantaSpace::sm), titleText_,
                            layoutSpace(4), subtitleText_, layoutSpace(CorvantaSpace::sm),
                            rowLayout({open, layoutSpace(4), corvantaIcon(LucideIcons::arrowRight, 14, accent), layoutStretch()})},
                           0, {16, 16, 16, 16}));
    connect(this, &CorvantaTapBox::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) onTap(); // a light haptic tap has no desktop form
    });
}

void LogisticsHubTile::changeEvent(QEvent* e) {
    CorvantaTapBox::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        titleText_->setText(title_.text());
        subtitleText_->setText(subtitle_.text());
        if (auto* open = findChild<CorvantaText*>(QStringLiteral("logisticsHubTileOpen"))) open->setText(QCoreApplication::translate("LogisticsPageKit", "Ouvrir"));
    }
}

// ---------------------------------------------------------------- search field

LogisticsSearchField::LogisticsSearchField(const Tr3& hint, std::function<void()> onChanged, std::function<void()> onSubmitted,
                                           QWidget* parent)
    : CorvantaBox(logisticsCardLook(14), parent), hint_(hint) {
    edit_ = corvantaBareLineEdit(hint.text());
    setLayout(rowLayout({corvantaIcon(LucideIcons::search, 18, logisticsMuted()), layoutSpace(10), layoutItem(edit_, 1)}, 0,
                        {14, 10, 14, 10}));
    if (onChanged) connect(edit_, &QLineEdit::textEdited, this, [onChanged] { onChanged(); });
    if (onSubmitted) connect(edit_, &QLineEdit::returnPressed, this, [onSubmitted] { onSubmitted(); });
}

QString LogisticsSearchField::text() const { return edit_->text(); }

void LogisticsSearchField::changeEvent(QEvent* e) {
    CorvantaBox::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) edit_->setPlaceholderText(hint_.text());
}

// ---------------------------------------------------------------- floating button

LogisticsFab::LogisticsFab(const Tr3& label, char32_t icon, const CorvantaGradient& gradient, std::function<void()> onTap,
                           QWidget* parent)
    : CorvantaTapBox(CorvantaDecoration::filled(Qt::transparent, 999)
                         .withGradient(gradient)
                         .withShadow(corvantaAlpha(gradient.first().rgba(), 0.35), 16, 6),
                     parent),
      label_(label) {
    text_ = new CorvantaText(label.text(), CorvantaType::font(TypeStyle::bodyStrong), CorvantaPalette::color(CorvantaPalette::white));
    text_->setMaxLines(1);
    setLayout(rowLayout({corvantaIcon(icon, 18, CorvantaPalette::color(CorvantaPalette::white)), layoutSpace(8), text_}, 0, {18, 13, 20, 13}));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &CorvantaTapBox::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
}

void LogisticsFab::setLabel(const Tr3& label) {
    label_ = label;
    text_->setText(label.text());
    adjustSize();
}

void LogisticsFab::changeEvent(QEvent* e) {
    CorvantaTapBox::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) setLabel(label_);
}

// ---------------------------------------------------------------- statistics

LogisticsMiniStat::LogisticsMiniStat(const CorvantaStatItem& item, QWidget* parent) : CorvantaBox(logisticsCardLook(), parent) {
    setObjectName(QStringLiteral("miniStat"));
    auto* label = new CorvantaText(item.label, CorvantaType::font(TypeStyle::caption), logisticsMuted());
    label->setMaxLines(2);
    auto* value = new CorvantaText(item.value, CorvantaType::font(TypeStyle::title2), item.color);
    value->setObjectName(QStringLiteral("miniStatValue"));
    value->setMaxLines(1);
    setLayout(columnLayout({label, layoutSpace(4), value}, 0, {14, 12, 14, 12}));
}

LogisticsStatsGrid::LogisticsStatsGrid(const QList<CorvantaStatItem>& items, double minTileWidth, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("statsGrid"));
    QList<QWidget*> tiles;
    for (const CorvantaStatItem& it : items) tiles << new LogisticsMiniStat(it);
    setLayout(columnLayout({new AdaptiveWrapGrid(tiles, minTileWidth, 10, 10)}));
}

// ---------------------------------------------------------------- card list

LogisticsCardList::LogisticsCardList(const QString& objectName, QWidget* parent) : KitListView(parent) {
    setObjectName(objectName);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFrameShape(QFrame::NoFrame);
}

void LogisticsCardList::setModel(QAbstractItemModel* model) {
    KitListView::setModel(model);
    if (!model) return;
    const auto grow = [this] {
        updateGeometry();
        setFixedHeight(sizeHint().height());
    };
    connect(model, &QAbstractItemModel::modelReset, this, grow);
    connect(model, &QAbstractItemModel::rowsInserted, this, grow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, grow);
    grow();
}

QSize LogisticsCardList::sizeHint() const {
    int h = 0;
    if (model())
        for (int r = 0; r < model()->rowCount(); ++r) h += sizeHintForRow(r) + 2 * spacing();
    return {KitListView::sizeHint().width(), h + 2};
}

QSize LogisticsCardList::minimumSizeHint() const { return {0, sizeHint().height()}; }

// ---------------------------------------------------------------- module page

ListScreen<QJsonObject>::Setup logisticsListSetup(const QString& name, const Tr3& searchHint, char32_t emptyIcon) {
    ListScreen<QJsonObject>::Setup s;
    s.name = name;
    s.showHeader = false;
    s.wholeList = true;
    s.search = searchHint;
    s.emptyIcon = emptyIcon;
    s.id = [](const QJsonObject& o) { return ApiRead::wholeNumber(o.value("id")).value_or(0); };
    return s;
}

PageResult<QJsonObject> logisticsRows(const std::optional<QString>& error, const QList<QJsonObject>& rows, const QString& fallback) {
    PageResult<QJsonObject> page;
    if (error) page.error = error->isEmpty() && !fallback.isEmpty() ? fallback : *error;
    else page.rows = rows;
    return page;
}

LogisticsAsking::LogisticsAsking(QObject* receiver) : list_(qobject_cast<ListScreenBase*>(receiver)) {
    if (list_) generation_ = list_->controller()->generation();
}

bool LogisticsAsking::isLatest() const { return list_ && list_->controller()->generation() == generation_; }

LogisticsModulePage::LogisticsModulePage(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    const QString n = config_.name;
    setObjectName(n + QStringLiteral("Page"));
    setFocusPolicy(Qt::StrongFocus);
    // A record's page: the framework's detail page loads it (spinner, error with
    // Retry, latest answer only); hero, statistics, search, chip rows, section
    // title and content are its body.
    buildTopBar({16, 12, 16, 0});

    column_ = new QWidget;
    rows_ = new QVBoxLayout(column_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    heroSlot_ = new QVBoxLayout;
    rows_->addLayout(heroSlot_);
    statsSlot_ = new QVBoxLayout;
    statsSlot_->setContentsMargins(0, 0, 0, 0);
    rows_->addLayout(statsSlot_);
    if (!config_.searchHint.isEmpty()) {
        search_ = new LogisticsSearchField(config_.searchHint, config_.onSearchChanged,
                                           config_.onSearchSubmitted ? config_.onSearchSubmitted : config_.onSearchChanged);
        search_->setObjectName(n + QStringLiteral("SearchBox"));
        search_->edit()->setObjectName(n + QStringLiteral("Search"));
        rows_->addSpacing(CorvantaSpace::md);
        rows_->addWidget(search_);
    }
    for (QWidget* row : config_.filterRows) {
        rows_->addSpacing(CorvantaSpace::sm);
        rows_->addWidget(new KitChipRow({row}));
    }
    sectionTitle_ = new CorvantaText(config_.sectionTitle.text(), CorvantaType::font(TypeStyle::title3), logisticsInk());
    sectionCount_ = new CorvantaText(QStringLiteral("0"), CorvantaType::font(TypeStyle::label), config_.accent);
    sectionCount_->setObjectName(n + QStringLiteral("Count"));
    auto* pill = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(config_.accent.rgba(), 0.10), 999));
    pill->setLayout(rowLayout({sectionCount_}, 0, {10, 3, 10, 3}));
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    rows_->addSpacing(CorvantaSpace::lg);
    rows_->addLayout(rowLayout({layoutItem(sectionTitle_, 1), pill}, 8));
    rows_->addSpacing(CorvantaSpace::sm);
    contentSlot_ = new QVBoxLayout;
    contentSlot_->setContentsMargins(0, 0, 0, 0);
    rows_->addLayout(contentSlot_);
    rows_->addStretch();
    rows_->addSpacing(CorvantaSpace::fabClearance);

    DetailPage<QJsonObject>::Setup d;
    d.name = n + QStringLiteral("Detail");
    d.showBack = false; // the page's own bar goes back: it is the page pushed
    d.rebuildWidths = {};
    d.loadError = Tr3("LogisticsPageKit", "Chargement impossible.");
    d.load = [this](QObject* receiver, std::function<void(std::optional<QJsonObject>)> done) {
        QPointer<DetailPageBase> asking = qobject_cast<DetailPageBase*>(receiver);
        QPointer<LogisticsModulePage> self(this);
        auto finish = [self, asking, done = std::move(done)](std::optional<QString> error) {
            if (asking && error) asking->setLoadErrorDetail(*error);
            done(error ? std::nullopt : std::optional<QJsonObject>(QJsonObject{}));
            if (self) self->refreshForm();
        };
        if (config_.load) config_.load(receiver, std::move(finish));
        else QTimer::singleShot(0, receiver, [finish = std::move(finish)] { finish(std::nullopt); }); // nothing to load
        if (detail_) refreshForm();
    };
    // The body is the page's own column, kept across loads.
    d.build = [this](DetailBody& body, const QJsonObject&, DetailPage<QJsonObject>*) { body.add(column_); };
    detail_ = new DetailPage<QJsonObject>(std::move(d));
    setLayout(columnLayout({topBar_, layoutItem(detail_, 1)}));
    buildFrame();
    retranslate();
    if (config_.content) setContent(config_.content);
    refreshForm();
}

void LogisticsModulePage::reload() {
    if (detail_) detail_->reload();
}

void LogisticsModulePage::buildFrame() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorvantaRole::color(CorvantaRole::surfacePage));
    setPalette(pal);
    if (!config_.fabLabel.isEmpty() && config_.onFab) {
        fab_ = new LogisticsFab(config_.fabLabel, config_.fabIcon, config_.gradient, config_.onFab, this);
        fab_->setObjectName(config_.name + QStringLiteral("Fab"));
    }
}

void LogisticsModulePage::buildTopBar(QMargins margins) {
    auto* backButton = corvantaIconButton(LucideIcons::arrowLeft, 20, logisticsInk(), 40, CorvantaPalette::color(CorvantaPalette::white), 12);
    backButton->setObjectName(config_.name + QStringLiteral("Back"));
    connect(backButton, &QToolButton::clicked, this, [this] { popLogisticsPage(this); });
    auto* refreshButton = corvantaIconButton(LucideIcons::refreshCw, 18, logisticsInk(), 40, CorvantaPalette::color(CorvantaPalette::white), 12);
    refreshButton->setObjectName(config_.name + QStringLiteral("Refresh"));
    refreshButton->setToolTip(Tr3("LogisticsPageKit", "Actualiser").text());
    connect(refreshButton, &QToolButton::clicked, this, &LogisticsModulePage::reload);
    back_ = backButton;
    topBar_ = layoutHost(rowLayout({backButton, layoutStretch(), refreshButton}, 0, margins));
}

void LogisticsModulePage::setStats(const QList<CorvantaStatItem>& stats) {
    const bool same = stats_ && stats.size() == state_.stats.size() &&
                      std::equal(stats.cbegin(), stats.cend(), state_.stats.cbegin(), [](const CorvantaStatItem& a, const CorvantaStatItem& b) {
                          return a.label == b.label && a.value == b.value && a.color == b.color;
                      });
    state_.stats = stats;
    if (same) return;
    if (stats_) {
        statsSlot_->removeWidget(stats_);
        stats_->deleteLater();
        stats_ = nullptr;
    }
    if (!stats.isEmpty()) {
        auto* grid = new LogisticsStatsGrid(stats);
        stats_ = layoutHost(columnLayout({grid}, 0, {0, CorvantaSpace::md, 0, 0}));
        stats_->setObjectName(config_.name + QStringLiteral("Stats"));
        statsSlot_->addWidget(stats_);
    }
}

void LogisticsModulePage::setContent(QWidget* content) {
    if (content_ == content) return;
    if (content_) {
        contentSlot_->removeWidget(content_);
        content_->hide();
    }
    content_ = content;
    if (content_) {
        contentSlot_->addWidget(content_);
        content_->show();
    }
}

void LogisticsModulePage::setHeader(const Tr3& title, const Tr3& subtitle) {
    if (title == config_.title && subtitle == config_.subtitle) return;
    config_.title = title;
    config_.subtitle = subtitle;
    retranslate();
}

void LogisticsModulePage::setSectionTitle(const Tr3& title) {
    config_.sectionTitle = title;
    sectionTitle_->setText(title.text());
}

void LogisticsModulePage::setState(const State& state) {
    // Loading and errors are the framework's: a screen hands over its figures.
    setStats(state.stats);
    state_.sectionCount = state.sectionCount;
    if (sectionCount_) sectionCount_->setText(QString::number(state.sectionCount));
}

void LogisticsModulePage::refreshForm() {
    if (!detail_) return; // still being built
    const bool loading = detail_->isLoading(), held = detail_->hasRecord();
    form_ = loading && !held ? Form::spinner : (!held ? Form::error : Form::full);
    body_ = form_ == Form::spinner ? Body::spinner : (form_ == Form::error ? Body::error : Body::content);
    state_.loading = loading;
    state_.error = form_ == Form::error ? std::optional<QString>(errorText()) : std::nullopt;
    state_.hasContent = held;
    topBar_->setVisible(form_ != Form::spinner);
    back_->setVisible(logisticsPushedAncestor(this) != nullptr);
    if (fab_) {
        fab_->setVisible(form_ == Form::full && !fabHidden_);
        fab_->raise();
    }
}

QString LogisticsModulePage::searchText() const {
    return search_ ? search_->text() : QString();
}

QString LogisticsModulePage::errorText() const {
    if (form_ != Form::error || !detail_) return {};
    auto* text = detail_->findChild<CorvantaText*>(config_.name + QStringLiteral("DetailErrorText"));
    return text ? text->text() : QString();
}

void LogisticsModulePage::retranslate() {
    if (hero_) {
        heroSlot_->removeWidget(hero_);
        hero_->deleteLater();
    }
    hero_ = new CorvantaPremiumHero(config_.title.text(), config_.subtitle.text(), config_.gradient);
    hero_->setObjectName(config_.name + QStringLiteral("Hero"));
    heroSlot_->addWidget(hero_);
    if (sectionTitle_) sectionTitle_->setText(config_.sectionTitle.text());
}

void LogisticsModulePage::setTexts(const Tr3& title, const Tr3& subtitle) {
    if (config_.title == title && config_.subtitle == subtitle) return;
    config_.title = title;
    config_.subtitle = subtitle;
    retranslate();
}

void LogisticsModulePage::setFabHidden(bool hidden) {
    fabHidden_ = hidden;
    refreshForm();
}

void LogisticsModulePage::placeFab() {
    if (!fab_) return;
    fab_->adjustSize();
    const int inset = logisticsRowInset(width());
    fab_->move(width() - inset - fab_->width(), height() - 20 - fab_->height());
    fab_->raise();
}

void LogisticsModulePage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    placeFab();
}

void LogisticsModulePage::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        reload();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void LogisticsModulePage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Pushed after it was built: the back button shows now.
    back_->setVisible(logisticsPushedAncestor(this) != nullptr);
}

void LogisticsModulePage::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) retranslate();
}
