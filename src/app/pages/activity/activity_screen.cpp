/*
 * Runs the journal page: counters, search, type chips and filters above a list that grows as it is
 * scrolled. A change of filter or a search ends in load(), which empties the list and fetches the
 * first page; onScroll() calls loadMore() for the next ones. generation_ ties a reply to the load
 * it belongs to, so late replies are dropped. entries_ and the model must hold the same rows in
 * the same order, because rows are opened by index. showState() picks the visible view from that
 * state, and opening a row fetches its full entry for the detail sheet.
 */
#include "app/pages/activity/activity_screen.h"

#include "app/kit/card_delegate.h"
#include "app/kit/hero.h"
#include "app/kit/record_list_model.h"
#include "app/kit/sheet.h"
#include "app/pages/activity/activity_detail_sheet.h"
#include "app/pages/activity/activity_labels.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_snack_bar.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// Builds a card from the raw entry, with the subtitle in a fixed order: source, time, preview,
// user. Time and preview are left out when empty, so no two separators meet. An act that is no
// string reads as an empty key and gets the dash from ActivityLabels::action().
RowCard journalCard(const QJsonObject& e) {
    const QString act = e.value(u"act").toString();
    const QString src = e.value(u"src").toString();
    RowCard c;
    c.title = ActivityLabels::action(act);
    QStringList parts{ActivityLabels::source(src)};
    if (const QString t = ActivityScreen::tileTime(e.value(u"created_at")); !t.isEmpty()) parts << t;
    if (const QString p = ActivityLabels::detailsPreview(e); !p.isEmpty()) parts << p;
    parts << ActivityDetailSheet::userName(e);
    c.subtitle = parts.join(QStringLiteral(" · "));
    c.icon = ActivityLabels::iconFor(act, src);
    if (e.contains(u"success"))
        c.status = ActivityDetailSheet::isSuccess(e.value(u"success")) ? Status::success(QCoreApplication::translate("ActivityScreen", "Succès"))
                                                                      : Status::danger(QCoreApplication::translate("ActivityScreen", "Échec"));
    return c;
}

// In several columns each card fills its cell of the grid.
class JournalGridDelegate : public CardDelegate {
public:
    explicit JournalGridDelegate(KitListView* view) : CardDelegate(view) {}
    void setCell(QSize cell) { cell_ = cell; }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A default QSize is -1 by -1 and so not valid; setCell({}) thus gives the sizing back to
        // the base delegate for the single-column list.
        return cell_.isValid() ? cell_ : CardDelegate::sizeHint(option, index);
    }

private:
    QSize cell_;
};

// The journal's filters sheet: type and the two dates as typed.
class JournalFiltersSheet : public QWidget {
public:
    // Works on a copy of the current filters and gives its result only through the route. Either
    // button closes with a filter set; without one, openFilters() leaves the page as it is.
    JournalFiltersSheet(CorvantaModalRoute* route, const ActivityJournalFilters& current) {
        setObjectName(QStringLiteral("activityFiltersSheet"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
        auto* title = new QLabel(QCoreApplication::translate("ActivityScreen", "Filtres"));
        title->setFont(corvantaTitleFont(CorvantaFontSize::figure, QFont::ExtraBold));
        col->addWidget(title);
        auto* form = new QFormLayout;
        auto* type = new QComboBox;
        type->setObjectName(QStringLiteral("activityFilterType"));
        type->addItem(QCoreApplication::translate("ActivityScreen", "Tous"), QStringLiteral("all"));
        type->addItem(QCoreApplication::translate("ActivityScreen", "Activité uniquement"), QStringLiteral("activity"));
        type->addItem(QCoreApplication::translate("ActivityScreen", "Sécurité uniquement"), QStringLiteral("security"));
        type->setCurrentIndex(std::max(0, type->findData(current.type)));
        auto* from = new QLineEdit(current.dateFrom);
        from->setObjectName(QStringLiteral("activityFilterFrom"));
        auto* to = new QLineEdit(current.dateTo);
        to->setObjectName(QStringLiteral("activityFilterTo"));
        form->addRow(QCoreApplication::translate("ActivityScreen", "Type de journal"), type);
        form->addRow(QCoreApplication::translate("ActivityScreen", "Date début (AAAA-MM-JJ)"), from);
        form->addRow(QCoreApplication::translate("ActivityScreen", "Date fin"), to);
        col->addLayout(form);
        auto* apply = new QPushButton(QCoreApplication::translate("ActivityScreen", "Appliquer"));
        apply->setObjectName(QStringLiteral("activityFilterApply"));
        auto* reset = new QPushButton(QCoreApplication::translate("ActivityScreen", "Réinitialiser"));
        reset->setObjectName(QStringLiteral("activityFilterReset"));
        col->addWidget(apply);
        col->addWidget(reset);
        // Starts from the current filters so that fields without an input here keep their value in
        // the result. The dates are passed on as text, only trimmed.
        connect(apply, &QPushButton::clicked, this, [route, current, type, from, to] {
            ActivityJournalFilters f = current;
            f.type = type->currentData().toString().isEmpty() ? QStringLiteral("all") : type->currentData().toString();
            f.dateFrom = from->text().trimmed();
            f.dateTo = to->text().trimmed();
            route->close(f);
        });
        // Closes with default filters, which counts as a result and so triggers a reload, unlike a
        // dismissal. The search text stays, as it lives in the search field of the page.
        connect(reset, &QPushButton::clicked, this, [route] { route->close(ActivityJournalFilters{}); });
    }
};
} // namespace

QString ActivityScreen::tileTime(const QJsonValue& createdAt) {
    if (!createdAt.isString()) return {};
    const QString text = createdAt.toString();
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODateWithMs);
    if (!dt.isValid()) return text;
    // Same zone rule as ActivityDetailSheet::dateText(), so the card and the sheet show the same
    // clock time; only the seconds are left out here.
    if (dt.timeSpec() != Qt::LocalTime) dt = dt.toUTC();
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

ActivityScreen::ActivityScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("activityScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
    column_ = col;
    col->setSpacing(CorvantaSpace::md);

    KitHero::Setup hero;
    hero.name = QStringLiteral("activity");
    hero.overline = Tr3::untranslated(u"CORVANTA");
    hero.title = Tr3("ActivityScreen", "Journal d'activité");
    hero.line = Tr3("ActivityScreen", "Historique des actions et événements.");
    hero.gradient = CorvantaGradient::of({CorvantaPalette::indigo600, CorvantaPalette::sky500});
    hero.ink = CorvantaPalette::indigo600;
    hero.actions = {{QStringLiteral("activityPdf"), Tr3("ActivityScreen", "PDF"), LucideIcons::fileDown, false, [this] { exportPdf(); }}};
    col->addWidget(new KitHero(std::move(hero), this));

    // Side by side; below 640 px a strip that scrolls sideways, cards 130 wide.
    // Every part is made in the widget it shows in: one styled apart (the
    // cards set sheets of their own) is styled again when moved in.
    auto* counterArea = new QScrollArea(this);
    counterArea->setObjectName(QStringLiteral("activityCounters"));
    counterArea->setFrameShape(QFrame::NoFrame);
    counterArea->setWidgetResizable(true);
    counterArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    counterArea->setFixedHeight(88);
    counterArea->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* counterBox = new QWidget(counterArea->viewport());
    counterBox->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* counters = new QHBoxLayout(counterBox);
    counters->setContentsMargins(0, 0, 0, 0);
    counters->setSpacing(CorvantaSpace::smPlus);
    // The order is tied to values[] in showState(): today, activity, security, failedAuth. Moving
    // a row here without moving it there puts a number under the wrong label.
    const struct {
        const char* text; // French source, translated where it is shown
        QRgb color;
        char32_t icon;
    } counterDefs[4] = {{QT_TRANSLATE_NOOP("ActivityScreen", "Aujourd'hui"), CorvantaPalette::indigo500, LucideIcons::calendar},
                        {QT_TRANSLATE_NOOP("ActivityScreen", "Activité"), CorvantaPalette::emerald500, LucideIcons::history},
                        {QT_TRANSLATE_NOOP("ActivityScreen", "Sécurité"), CorvantaPalette::amber500, LucideIcons::shield},
                        {QT_TRANSLATE_NOOP("ActivityScreen", "Échecs auth."), CorvantaPalette::red500, LucideIcons::circleX}};
    for (int i = 0; i < 4; ++i) {
        auto* card = new QFrame(counterBox);
        card->setObjectName(QStringLiteral("activityCounter%1").arg(i));
        // The selector names this card, so its border and background do not spread to the labels
        // inside. The object name must be set before it is read here.
        card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#%1{background:@white;border:1px solid @slate200;border-radius:@radius.field;}")).arg(card->objectName()));
        auto* v = new QVBoxLayout(card);
        auto* label = new QLabel(card);
        translated(label, Tr3("ActivityScreen", counterDefs[i].text), lucideGlyph(counterDefs[i].icon) + QStringLiteral("  "));
        label->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500;border:none;")));
        counters_[i] = new QLabel(QStringLiteral("0"), card);
        counters_[i]->setObjectName(QStringLiteral("activityCounterValue%1").arg(i));
        counters_[i]->setFont(corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold));
        counters_[i]->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(QColor::fromRgba(counterDefs[i].color).name()));
        v->addWidget(label);
        v->addWidget(counters_[i]);
        card->setMinimumWidth(130);
        counters->addWidget(card, 1);
    }
    counterArea->setWidget(counterBox);
    col->addWidget(counterArea);

    auto* toolbar = new QHBoxLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("activitySearch"));
    translated(search_, Tr3("ActivityScreen", "Action / mot-clé…"));
    connect(search_, &QLineEdit::returnPressed, this, &ActivityScreen::load);
    auto* searchButton = new QPushButton(lucideGlyph(LucideIcons::search), this);
    searchButton->setObjectName(QStringLiteral("activitySearchButton"));
    translatedTooltip(searchButton, Tr3("ActivityScreen", "Rechercher"));
    searchButton->setFont(corvantaIconFont(16));
    searchButton->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{background:@indigo600;color:@white;border-radius:@radius.chip;padding:@space.s @space.md;}")));
    connect(searchButton, &QPushButton::clicked, this, &ActivityScreen::load);
    auto* filterButton = new QPushButton(lucideGlyph(LucideIcons::slidersHorizontal), this);
    filterButton->setObjectName(QStringLiteral("activityFilters"));
    translatedTooltip(filterButton, Tr3("ActivityScreen", "Filtres"));
    filterButton->setFont(corvantaIconFont(16));
    connect(filterButton, &QPushButton::clicked, this, &ActivityScreen::openFilters);
    toolbar->addWidget(search_, 1);
    toolbar->addWidget(searchButton);
    toolbar->addWidget(filterButton);
    col->addLayout(toolbar);

    auto* chips = new QHBoxLayout;
    const struct {
        const char* key;
        const char* text; // French source, translated where it is shown
    } chipDefs[3] = {{"all", QT_TRANSLATE_NOOP("ActivityScreen", "Tous")}, {"activity", QT_TRANSLATE_NOOP("ActivityScreen", "Activité")}, {"security", QT_TRANSLATE_NOOP("ActivityScreen", "Sécurité")}};
    for (const auto& c : chipDefs) {
        auto* chip = new QPushButton(this);
        translated(chip, Tr3("ActivityScreen", c.text));
        const QString key = QString::fromLatin1(c.key);
        // updateChips() finds the active chip by this name, prefix plus type key, so the two must
        // change together.
        chip->setObjectName(QStringLiteral("activityChip_") + key);
        chip->setCheckable(true);
        // The click has already toggled the chip; setType() runs updateChips(), which sets the
        // checked state again from filters_, so pressing the active chip leaves it on.
        connect(chip, &QPushButton::clicked, this, [this, key] { setType(key); });
        chips->addWidget(chip);
        chips_ << chip;
    }
    chips->addStretch();
    col->addLayout(chips);

    // Pages are chosen by index in showState(): 0 loading, 1 error, 2 empty, 3 list. The order of
    // the addWidget calls below fixes those numbers.
    stack_ = new QStackedWidget(this);
    auto* spinner = new QLabel(stack_);
    translated(spinner, Tr3("ActivityScreen", "Chargement…"));
    spinner->setAlignment(Qt::AlignCenter);
    stack_->addWidget(spinner);
    auto* errorView = new QWidget(stack_);
    {
        auto* v = new QVBoxLayout(errorView);
        v->addStretch();
        errorText_ = new QLabel(errorView);
        errorText_->setObjectName(QStringLiteral("activityError"));
        errorText_->setAlignment(Qt::AlignCenter);
        errorText_->setWordWrap(true);
        auto* retry = new QPushButton(errorView);
        translated(retry, Tr3("ActivityScreen", "Réessayer"));
        retry->setObjectName(QStringLiteral("activityRetry"));
        connect(retry, &QPushButton::clicked, this, &ActivityScreen::load);
        v->addWidget(errorText_);
        v->addWidget(retry, 0, Qt::AlignHCenter);
        v->addStretch();
    }
    stack_->addWidget(errorView);
    emptyText_ = new QLabel(stack_);
    translated(emptyText_, Tr3("ActivityScreen", "Aucune activité enregistrée"));
    emptyText_->setObjectName(QStringLiteral("activityEmpty"));
    emptyText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    emptyText_->setContentsMargins(0, CorvantaSpace::emptyTop, 0, 0);
    stack_->addWidget(emptyText_);
    list_ = new KitListView(stack_);
    list_->setObjectName(QStringLiteral("activityList"));
    model_ = new RecordListModel<QJsonObject>(journalCard, [](const QJsonObject& e) { return e.value(u"id").toInteger(); }, this);
    list_->setItemDelegate(new JournalGridDelegate(list_));
    list_->viewport()->installEventFilter(this);
    list_->setModel(model_);
    connect(list_, &KitListView::rowOpened, this, [this](int row) {
        if (row >= 0 && row < entries_.size()) openDetail(entries_.at(row));
    });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ActivityScreen::onScroll);
    // A range change counts as a scroll too: a taller window or a short page can bring the end
    // into view without the bar moving.
    connect(list_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ActivityScreen::onScroll);
    stack_->addWidget(list_);
    col->addWidget(stack_, 1);
    updateChips();
    // Runs last because load() already touches the model, the counters and the stack.
    load();
}

ActivityScreen::~ActivityScreen() = default;

// Remembers the widget with its source text so that changeEvent() can write it again in a new
// language, then writes it once now. The QPointer goes null when the widget is deleted, and
// applyText() then skips the record.
void ActivityScreen::translated(QWidget* widget, Tr3 text, QString prefix) {
    texts_.append({QPointer<QWidget>(widget), std::move(text), std::move(prefix)});
    applyText(texts_.last());
}

void ActivityScreen::translatedTooltip(QWidget* widget, Tr3 text) {
    texts_.append({QPointer<QWidget>(widget), std::move(text), {}, true});
    applyText(texts_.last());
}

// Picks the property by widget type. For a line edit that is the placeholder, so what the user
// typed is not touched; a widget of another type is left alone unless the record is a tooltip.
void ActivityScreen::applyText(const TranslatedText& t) {
    if (!t.widget) return;
    const QString text = t.prefix + t.text.text();
    if (t.tooltip) t.widget->setToolTip(text);
    else if (auto* l = qobject_cast<QLabel*>(t.widget)) l->setText(text);
    else if (auto* b = qobject_cast<QPushButton*>(t.widget)) b->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(t.widget)) e->setPlaceholderText(text);
}

void ActivityScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        for (const TranslatedText& t : texts_) applyText(t);
        model_->replace(entries_); // the rows' labels
    }
    QWidget::changeEvent(e);
}

void ActivityScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = width();
    const int side = w >= 960 ? 24 : w > 400 ? 20 : 16;
    column_->setContentsMargins(side, 16, side, 16);
    // 3 columns from 1280 px, 2 from 900, else one list.
    const int columns = w >= 1280 ? 3 : w >= 900 ? 2 : 1;
    auto* grid = static_cast<JournalGridDelegate*>(list_->itemDelegate());
    if (columns == 1) {
        if (columns_ == 1) return;
        columns_ = 1;
        // The delegate's cell and the view's grid size are cleared together, or the rows would
        // keep the size of a grid cell. An empty grid size also makes fitGrid() see a difference
        // when the columns come back.
        grid->setCell({});
        list_->setViewMode(QListView::ListMode);
        list_->setGridSize({});
        list_->doItemsLayout();
        return;
    }
    columns_ = columns;
    list_->setViewMode(QListView::IconMode);
    // Icon mode lets items be dragged about by default; Static stops that, and Adjust lays the
    // cells out again when the view is resized.
    list_->setMovement(QListView::Static);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    fitGrid();
}

void ActivityScreen::fitGrid() {
    if (columns_ <= 1) return;
    auto* grid = static_cast<JournalGridDelegate*>(list_->itemDelegate());
    const int available = list_->viewport()->width();
    if (available <= 0) return;
    // A few pixels of slack: the view wraps a row that fills its width exactly.
    const QSize cell((available - 8) / columns_, CorvantaShape::listRow + 8);
    // An unchanged cell needs no work. A layout can bring in the scroll bar, whose viewport resize
    // calls back here; this test ends that round once the width has settled.
    if (cell == list_->gridSize()) return;
    grid->setCell(cell);
    list_->setGridSize(cell);
    list_->doItemsLayout();
}

// The viewport can change width while the screen does not, for instance when the scroll bar
// appears, and resizeEvent() would miss that. The event is only watched: the base returns false,
// so the viewport still handles it.
bool ActivityScreen::eventFilter(QObject* watched, QEvent* e) {
    // The grid's cells follow the list's own width.
    if (watched == list_->viewport() && e->type() == QEvent::Resize) fitGrid();
    return QWidget::eventFilter(watched, e);
}

ActivityJournalFilters ActivityScreen::requestFilters() const {
    ActivityJournalFilters f = filters_;
    // The field is read at the time of the call and replaces the action in the copy; filters_
    // itself is not changed.
    f.action = search_->text().trimmed();
    return f;
}

// Starts over from page one. loading_ must be set and entries_ emptied before showState(), which
// shows the loading page only for that pair. The counters keep their last numbers until a reply
// brings new ones.
void ActivityScreen::load() {
    loading_ = true;
    // Cleared here because the reply to a page still under way will be dropped by the generation
    // test before it can clear the flag itself; left set, it would block loadMore() for good.
    loadingMore_ = false;
    error_.reset();
    page_ = 1;
    entries_.clear();
    model_->replace({});
    showState();
    // Two quick chip clicks take, say, 5 and 6: the reply for 5 finds generation_ at 6 and returns
    // before touching any state, whichever arrives first.
    const int generation = ++generation_;
    JournalApi::fetchActivityJournalWithError(requestFilters(), 1, true, this, [this, generation](FetchResult<ActivityJournalListResult> r) {
        if (generation != generation_) return; // a later load replaced this one
        loading_ = false;
        if (!r.data) {
            error_ = r.error.value_or(QCoreApplication::translate("ActivityScreen", "Impossible de charger le journal."));
        } else {
            stats_ = r.data->stats;
            hasMore_ = r.data->hasMore;
            page_ = 1;
            entries_ = r.data->logs;
            model_->replace(entries_);
        }
        showState();
        // Queued so that the view can take in the new rows first; then a page too short to fill
        // the list asks for the next one.
        QMetaObject::invokeMethod(this, [this] { onScroll(); }, Qt::QueuedConnection);
    });
}

void ActivityScreen::loadMore() {
    if (loadingMore_ || !hasMore_ || loading_) return;
    loadingMore_ = true;
    // Takes the current generation without raising it, so a load() started meanwhile makes this
    // reply stale.
    const int generation = generation_;
    JournalApi::fetchActivityJournalWithError(requestFilters(), page_ + 1, false, this,
                                              [this, generation](FetchResult<ActivityJournalListResult> r) {
                                                  // Stale replies leave before loadingMore_ is
                                                  // cleared, since the flag may by then belong to a
                                                  // request of the newer load.
                                                  if (generation != generation_) return;
                                                  loadingMore_ = false;
                                                  // A failed next page is silent; the next scroll asks again.
                                                  if (!r.data) return;
                                                  // The page number moves only with a reply that has
                                                  // data, so a retry asks for the same page. entries_
                                                  // and the model get the same rows, which keeps their
                                                  // indexes equal.
                                                  ++page_;
                                                  hasMore_ = r.data->hasMore;
                                                  entries_ += r.data->logs;
                                                  model_->append(r.data->logs);
                                              });
}

void ActivityScreen::onScroll() {
    if (loadingMore_ || loading_ || !hasMore_) return;
    QScrollBar* bar = list_->verticalScrollBar();
    // With a maximum of 1000 the next page is asked for from 800 on. When all rows fit, the
    // maximum is 0 and the test holds at once, so pages are added until the list fills or hasMore_
    // is false.
    if (bar->value() >= bar->maximum() - 200) loadMore();
}

void ActivityScreen::setType(const QString& type) {
    filters_.type = type;
    updateChips();
    load();
}

void ActivityScreen::applyFilters(const ActivityJournalFilters& filters) {
    filters_ = filters;
    filters_.action.clear(); // the action always comes from the search field
    updateChips();
    load();
}

void ActivityScreen::updateChips() {
    // setChecked() does not emit clicked, so this cannot loop back into setType(). A type without
    // a chip of its own leaves them all off.
    for (QPushButton* chip : chips_) {
        const bool on = chip->objectName() == QStringLiteral("activityChip_") + filters_.type;
        chip->setChecked(on);
        chip->setStyleSheet(on ? CorvantaStyle::themed(QStringLiteral("QPushButton{background:@indigo600;color:@white;border-radius:@radius.pill;padding:@space.xs @space.mdPlus;}"))
                               : CorvantaStyle::themed(QStringLiteral("QPushButton{background:@white;color:@slate600;border:1px solid @slate200;border-radius:@radius.field;padding:@space.xs @space.mdPlus;}")));
    }
}

void ActivityScreen::showState() {
    for (int i = 0; i < 4; ++i) {
        const qint64 values[4] = {stats_.today, stats_.activity, stats_.security, stats_.failedAuth};
        counters_[i]->setText(QString::number(values[i]));
    }
    // The order of the tests matters: without rows, loading comes before an error, and an error
    // before the empty text. Otherwise a failed load would read as an empty journal.
    if (loading_ && entries_.isEmpty()) return stack_->setCurrentIndex(0);
    if (error_ && entries_.isEmpty()) {
        errorText_->setText(*error_);
        return stack_->setCurrentIndex(1);
    }
    stack_->setCurrentIndex(entries_.isEmpty() ? 2 : 3);
}

void ActivityScreen::openFilters() {
    Sheet::open<ActivityJournalFilters>(
        this, Sheet::Kind::form, 640, [f = filters_](CorvantaModalRoute* route) { return new JournalFiltersSheet(route, f); },
        [this](std::optional<ActivityJournalFilters> result) {
            if (result) applyFilters(*result);
        });
}

// Prefers the full entry from the server and falls back on the one from the list, so a failed
// request still opens a sheet. Without id or src there is nothing to ask with, and the list's
// entry is shown directly.
void ActivityScreen::openDetail(const QJsonObject& entry) {
    if (!entry.contains(u"id") || !entry.contains(u"src")) return ActivityDetailSheet::open(this, entry);
    if (detailLoading_) return; // one entry at a time
    detailLoading_ = true;
    const QJsonValue idValue = entry.value(u"id");
    const qint64 id = idValue.isDouble() ? qint64(idValue.toDouble()) : idValue.toString().toLongLong();
    QPointer<ActivityScreen> self(this);
    // The entry is captured as a copy because load() may clear entries_, which the reference can
    // point into, before the reply comes. self is null by then if the screen is gone.
    JournalApi::fetchActivityJournalDetailWithError(id, entry.value(u"src").toString(), this, [self, entry](FetchResult<QJsonObject> r) {
        if (!self) return;
        self->detailLoading_ = false;
        ActivityDetailSheet::open(self, r.data ? *r.data : entry);
    });
}

// Exports with the search text and filters in force at the click. exporting_ bars a second
// download meanwhile and is cleared before the reply is examined, so a failure does not block the
// next try.
void ActivityScreen::exportPdf() {
    if (exporting_) return;
    exporting_ = true;
    const QString url = JournalApi::activityJournalPdfUrl(requestFilters());
    QPointer<ActivityScreen> self(this);
    // The journal needs the session: it is downloaded, then opened from a local file.
    ApiService::instance().fetchAuthenticatedBytes(url, this, [self](std::optional<QByteArray> bytes) {
        if (!self) return;
        self->exporting_ = false;
        // A PDF file starts with these four characters; an error page or a JSON answer sent in its
        // place is refused here.
        if (!bytes || !bytes->startsWith("%PDF")) {
            CorvantaSnackBar::show(self, QCoreApplication::translate("ActivityScreen", "Impossible de télécharger le PDF"));
            return;
        }
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        const QString path = QDir(dir).filePath(QStringLiteral("journal-activite-%1.pdf").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
            CorvantaSnackBar::show(self, QCoreApplication::translate("ActivityScreen", "Impossible de télécharger le PDF"));
            return;
        }
        // Closing flushes Qt's write buffer; the viewer started next must find the whole file on
        // disk.
        file.close();
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    });
}

void registerActivityScreens() {
    // Hands over a factory only: the screen, and with it the first request, comes into being when
    // the factory is called, with ctx.parent as its parent.
    ScreenRegistry::section(AppSection::activity, [](const SectionContext& ctx) -> QWidget* { return new ActivityScreen(ctx.parent); });
}
