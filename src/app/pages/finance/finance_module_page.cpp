/*
 * Builds one list page from callbacks that a module supplies, and moves it between its body
 * states. The first show starts reload(), which asks the read callback for rows; the answer sets
 * the error and the rows, replaces the model's content and lets refreshState() pick the visible
 * body and rebuild the figures. Clicks on rows, row actions and create buttons are passed on to
 * the callbacks that are set. The static helpers at the end turn raw JSON values into ids, texts,
 * colours and dates. The read callback has to be in place before the page is first shown.
 */
#include "app/pages/finance/finance_module_page.h"

#include "app/kit/card_delegate.h"
#include "app/kit/page_stack.h"
#include "app/kit/record_list_model.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The callbacks are looked up when a click or a card needs them, not copied here, so a module can
// assign them after construction. The pages of body_ are added in the order refreshState() selects
// by number; one inserted in between would shift those numbers.
FinanceModulePage::FinanceModulePage(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    setObjectName(config_.name + QStringLiteral("Page"));
    setAutoFillBackground(true);
    const QString& n = config_.name;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
    col->setSpacing(CorvantaSpace::smPlus);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, CorvantaRole::color(CorvantaRole::textPrimary), 40,
                                    CorvantaRole::color(CorvantaRole::surfaceCard), 10);
    back->setObjectName(n + QStringLiteral("Back"));
    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    col->addWidget(back, 0, Qt::AlignLeft);
    auto* hero = new CorvantaPremiumHero(config_.title, config_.subtitle, CorvantaGradient::indigo(), config_.heroAction, LucideIcons::plus,
                                         [this] {
                                             if (create) create(this);
                                         });
    hero->setObjectName(n + QStringLiteral("Hero"));
    if (auto* pill = hero->findChild<QWidget*>(QStringLiteral("heroAction"))) pill->setObjectName(n + QStringLiteral("Create"));
    col->addWidget(hero);
    header_ = new QVBoxLayout;
    col->addLayout(header_);
    statsHost_ = new QVBoxLayout;
    col->addLayout(statsHost_);

    body_ = new QStackedWidget;
    // 0 spinner
    auto* spinner = new QWidget;
    spinner->setObjectName(n + QStringLiteral("Spinner"));
    auto* sc = new QVBoxLayout(spinner);
    sc->addWidget(new CorvantaProgressRing(32, 3, CorvantaRole::color(CorvantaRole::accent)), 0, Qt::AlignCenter);
    body_->addWidget(spinner);
    // 1 error
    auto* error = new QWidget;
    error->setObjectName(n + QStringLiteral("Error"));
    auto* ec = new QVBoxLayout(error);
    ec->addStretch(1);
    ec->addWidget(corvantaIcon(LucideIcons::alertCircle, 40, CorvantaPalette::color(CorvantaPalette::red500)), 0, Qt::AlignHCenter);
    errorText_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted));
    errorText_->setObjectName(n + QStringLiteral("ErrorText"));
    errorText_->setAlignment(Qt::AlignHCenter);
    ec->addWidget(errorText_);
    auto* retry = new CorvantaButton(QStringLiteral("Réessayer"), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent));
    retry->setObjectName(n + QStringLiteral("Retry"));
    connect(retry, &QPushButton::clicked, this, [this] { reload(); });
    ec->addWidget(retry, 0, Qt::AlignHCenter);
    ec->addStretch(2);
    body_->addWidget(error);
    // 2 empty
    auto* empty = new CorvantaEmptyState(LucideIcons::inbox, config_.emptyText, config_.emptyButton, [this] {
        if (create) create(this);
    });
    empty->setObjectName(n + QStringLiteral("Empty"));
    if (auto* b = empty->findChild<QPushButton*>()) b->setObjectName(n + QStringLiteral("EmptyAction"));
    body_->addWidget(empty);
    // 3 rows
    model_ = new RecordListModel<QJsonObject>([this](const QJsonObject& r) { return card ? card(r) : RowCard{}; },
                                              [](const QJsonObject& r) { return idOf(r); }, this);
    list_ = new KitListView;
    list_->setObjectName(n + QStringLiteral("List"));
    list_->setModel(model_);
    // The index is checked against the model's present content before rowAt() is asked, so a row
    // that a reload has removed opens nothing.
    connect(list_, &KitListView::rowOpened, this, [this](int row) {
        if (open && row >= 0 && row < model_->count()) open(this, model_->rowAt(row));
    });
    connect(list_, &KitListView::actionTriggered, this, [this](int row, const QString& key) {
        if (action && row >= 0 && row < model_->count()) action(this, model_->rowAt(row), key);
    });
    body_->addWidget(list_);
    col->addWidget(body_, 1);
    // Comes last because it writes to body_, errorText_ and statsHost_. As loading_ starts true,
    // the page begins on the spinner.
    refreshState();
}

void FinanceModulePage::push(QWidget* from, FinanceModulePage* page) { PageStack::push(from, page); }

void FinanceModulePage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The flag is set once and not cleared, so a page that comes back into view keeps the rows it
    // has instead of reading again.
    if (!started_) {
        started_ = true;
        reload();
    }
}

void FinanceModulePage::reload() {
    loading_ = true;
    error_.reset();
    refreshState();
    if (!read) return;
    // The number taken here travels with the answer. After two quick reloads the first answer no
    // longer matches the current number, even if it arrives last.
    const int g = latest_.start();
    QPointer<FinanceModulePage> self(this);
    read(this, [self, g](std::optional<QString> error, QList<QJsonObject> rows) {
        // A page that was closed, or a read a newer one replaced, changes nothing.
        if (!self || !self->latest_.isCurrent(g)) return;
        self->loading_ = false;
        self->error_ = error;
        self->rows_ = error ? QList<QJsonObject>{} : std::move(rows);
        self->model_->replace(self->rows_);
        self->refreshState();
    });
}

bool FinanceModulePage::beginRow(qint64 id) {
    if (busy_.contains(id)) return false;
    busy_.insert(id);
    return true;
}

void FinanceModulePage::refreshStats() {
    // The old cards are deleted later, so an event they are handling can finish. The pointer is
    // cleared at once, which leaves a page without a stats callback with no row of figures.
    if (stats_) stats_->deleteLater();
    stats_ = nullptr;
    if (!stats) return;
    stats_ = new CorvantaStatsRow(stats(rows_));
    stats_->setObjectName(config_.name + QStringLiteral("Stats"));
    statsHost_->addWidget(stats_);
}

// The order of the tests is the priority: a running read hides an earlier error, and an error
// hides the empty state, which would match too since a failed read leaves no rows.
void FinanceModulePage::refreshState() {
    if (loading_) body_->setCurrentIndex(0);
    else if (error_) body_->setCurrentIndex(1);
    else if (rows_.isEmpty()) body_->setCurrentIndex(2);
    else body_->setCurrentIndex(3);
    errorText_->setText(error_.value_or(QString()));
    refreshStats();
}

// Goes through the value's text, so an id sent as the string "12" gives 12. A missing or
// unreadable id gives 0.
qint64 FinanceModulePage::idOf(const QJsonObject& row) {
    const QJsonValue v = row.value(u"id");
    bool ok = false;
    const qint64 id = ApiRead::text(v).value_or(QString()).toLongLong(&ok);
    return ok ? id : 0;
}

bool FinanceModulePage::flagOf(const QJsonValue& v) {
    return ApiRead::flag(v);
}

QString FinanceModulePage::textOf(const QJsonObject& row, const char* key) {
    return ApiRead::text(row.value(QLatin1String(key))).value_or(QString());
}

QRgb FinanceModulePage::statusColor(const QString& status) {
    const QString s = status.toLower();
    // Tested first because "unmatched" contains "matched" and would otherwise turn green.
    if (s.contains(u"unmatched")) return CorvantaPalette::red500;
    if (s.contains(u"matched") || s.contains(u"rapproch") || s.contains(u"paid") || s.contains(u"payé")) return CorvantaPalette::emerald500;
    if (s.contains(u"pending") || s.contains(u"attente") || s.contains(u"partial")) return CorvantaPalette::amber500;
    if (s.contains(u"overdue") || s.contains(u"cancel")) return CorvantaPalette::red500;
    return CorvantaPalette::slate500;
}

namespace {
std::optional<QDateTime> financeParsed(const QJsonValue& value) {
    QString t = ApiRead::text(value).value_or(QString()).trimmed();
    // Puts the ISO separator in place of a space: "2024-03-05 14:30:00" becomes
    // "2024-03-05T14:30:00". The size test comes first so that at(10) stays inside the text.
    if (t.size() > 10 && t.at(10) == u' ') t[10] = u'T';
    // A date and time first: the date reader takes the date part of one too.
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid() && t.size() > 10) return dt;
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid()) return QDateTime(d, QTime(0, 0));
    return std::nullopt;
}
} // namespace

QString FinanceModulePage::fmtDate(const QJsonValue& value) {
    const QString t = ApiRead::text(value).value_or(QString());
    // Blank input shows a dash, while text that holds no readable date is shown as it came.
    if (t.trimmed().isEmpty()) return QStringLiteral("—");
    const auto dt = financeParsed(value);
    return dt ? dt->date().toString(QStringLiteral("dd/MM/yyyy")) : t;
}

QString FinanceModulePage::fmtDateTime(const QJsonValue& value) {
    const QString t = ApiRead::text(value).value_or(QString());
    if (t.trimmed().isEmpty()) return QStringLiteral("—");
    const auto dt = financeParsed(value);
    return dt ? dt->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : t;
}

void FinanceModulePage::snack(QWidget* context, const QString& text, std::optional<QRgb> background) {
    // Without a background an invalid QColor is passed, which stands for no colour given.
    CorvantaSnackBar::show(context, text, {CorvantaSnackBar::standardDurationMs, background ? QColor::fromRgba(*background) : QColor()});
}
