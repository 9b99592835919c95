/*
 * Builds a boxed form field that shows one choice, and the bottom sheets in which that choice is
 * made. One sheet receives its entries up front, filters them locally by hiding rows and completes
 * with an index; the other keeps fixed options on top, asks a search callback for the rest and
 * completes with the whole option. Both share the header, search box, option rows, card frame and
 * arrow-key handler, so a change to those helpers reaches both. In the searched field a tap opens
 * the sheet, and the picked option is stored and drawn before the caller's callback hears of it.
 * Customer records are turned into options at the end.
 */
#include "app/widgets/corvanta_select_field.h"
#include "core/text/search_fold.h"

#include "app/kit/latest_request.h"
#include "app/theme/corvanta_fonts.h"
#include "app/widgets/corvanta_search_select_field.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/customers_api.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <algorithm>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

// The comparison is strict: a list exactly as long as the threshold still gets no search box.
bool corvantaSelectShowsSearch(bool searchable, int n) { return searchable && n > CorvantaKitMetrics::selectSearchThreshold; }

// A blank query matches every entry, so clearing the search box brings all rows back. Label and
// subtitle are tested separately: one of them has to match the query by itself.
bool corvantaSelectMatches(const QString& label, const QString& subtitle, const QString& query) {
    if (query.trimmed().isEmpty()) return true;
    if (searchMatches(label, query)) return true;
    return !subtitle.isEmpty() && searchMatches(subtitle, query);
}

namespace {
// The result is always a CorvantaTapBox, although the type says QWidget. Both sheets cast it back
// to connect its click, so another widget class here would break those casts.
QWidget* optionRow(const CorvantaSelectEntry& e, QColor accent) {
    CorvantaDecoration d = CorvantaDecoration::filled(
        e.current ? [&] { QColor c = accent; c.setAlphaF(0.08f); return c; }() : CorvantaColors::color(CorvantaColors::pageBackground),
        CorvantaKitRadii::field);
    // The accent border is only used for the current option; the other rows get the plain line
    // colour.
    QColor border = accent;
    border.setAlphaF(0.40f);
    d.withBorder(e.current ? border : CorvantaColors::color(CorvantaColors::line), 1);
    auto* row = new CorvantaTapBox(d);
    row->setTintColor(accent);
    auto* h = rowLayout({}, 12, {12, 10, 12, 10});
    // An icon of 0 means no icon: the tile is left out and the texts start at the row's left
    // padding. The searched sheet passes 0 for its rows.
    if (e.icon) {
        QColor sq = accent;
        sq.setAlphaF(0.15f);
        auto* tile = new CorvantaBox(CorvantaDecoration::filled(e.current ? sq : QColor(Qt::white), 10));
        tile->setFixedSize(36, 36);
        attachLayout(tile, columnLayout({layoutItem(corvantaIcon(e.icon, 18, accent), 0, Qt::AlignCenter)}));
        h->addWidget(tile, 0, Qt::AlignVCenter);
    }
    auto* texts = columnLayout({}, 2);
    auto* label = new CorvantaText(e.label, corvantaBodyFont(14, QFont::Bold), CorvantaColors::color(CorvantaColors::ink));
    label->setMaxLines(2);
    texts->addWidget(label);
    if (!e.subtitle.isEmpty()) {
        auto* sub = new CorvantaText(e.subtitle, corvantaBodyFont(11), CorvantaColors::color(CorvantaColors::slate));
        sub->setMaxLines(2);
        texts->addWidget(sub);
    }
    // The stretch of 1 gives the texts all the spare width, which keeps the trailing mark at the
    // right edge whatever the label's length.
    h->addLayout(texts, 1);
    h->addWidget(e.current ? corvantaIcon(0xE226, 22, accent)
                           : corvantaIcon(0xE076, 22, corvantaAlpha(CorvantaColors::slateLight, 0.6)),
                 0, Qt::AlignVCenter);
    row->setLayout(h);
    return row;
}
} // namespace

namespace {
// The sheet's header: drag handle, title and close button.
void addSelectSheetHeader(QVBoxLayout* col, CorvantaModalRoute* route, const QString& title) {
    col->addWidget(corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight));
    auto* titleText = new CorvantaText(title, corvantaTitleFont(18, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink));
    titleText->setObjectName(QStringLiteral("selectSheetTitle"));
    titleText->setMaxLines(2);
    auto* close = corvantaCloseButton();
    close->setObjectName(QStringLiteral("selectClose"));
    // Closing this way completes the route without a value, which the callers read as "nothing
    // chosen" and not as a choice of an empty option. The route is the connection's context, so
    // the handler cannot run after the route is destroyed.
    QObject::connect(close, &QToolButton::clicked, route, [route] { route->closeWithoutValue(); });
    col->addLayout(rowLayout({layoutItem(titleText, 1, Qt::AlignVCenter), close}, 8, {20, 12, 12, 8}));
}

// Adds the search box to the column and returns the bare field. Nothing is connected here: the
// caller decides whether typing filters rows or starts a search.
QLineEdit* addSelectSheetSearch(QVBoxLayout* col) {
    auto* search = corvantaBareLineEdit(QStringLiteral("Rechercher…"));
    search->setObjectName(QStringLiteral("selectSearch"));
    auto* searchBox =
        new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::pageBackground), CorvantaKitRadii::field));
    searchBox->setLayout(rowLayout({corvantaIcon(0xE151, 18, CorvantaColors::color(CorvantaColors::slateLight)), layoutItem(search, 1)},
                                   10, {14, 4, 10, 4}));
    col->addLayout(rowLayout({searchBox}, 0, {20, 4, 20, 10}));
    return search;
}

// Wraps the card in the adaptive sheet and gives it its white background, rounded corners and
// shadow. It goes with sheetSurface being off in selectSheetOptions.
QWidget* selectSheetFrame(QWidget* card) {
    CorvantaDecoration deco = CorvantaDecoration::filled(Qt::white, CorvantaKitRadii::pickerCard);
    deco.withShadow(corvantaAlpha(CorvantaColors::ink, 0.18), 28, 8);
    return new KeyboardAdaptiveSheet(card, 0, CorvantaKitMetrics::selectCardMaxHeightFactor,
                                     QMargins(CorvantaKitMetrics::pickerCardSide, CorvantaKitMetrics::pickerCardTop,
                                              CorvantaKitMetrics::pickerCardSide, CorvantaKitMetrics::pickerCardSide),
                                     deco);
}

// The arrows move through the options shown, from the search field down and
// back up to it; Enter on an option picks it (the option's own key).
class SelectSheetArrows : public QObject {
public:
    // Create this after the card has its layout: only then are the scroll area and rows children
    // of the card, and findChildren would miss them earlier. The card owns the handler, so nobody
    // has to keep or delete it.
    SelectSheetArrows(QWidget* card, QLineEdit* search) : QObject(card), card_(card), search_(search) {
        // The options' scroll area takes the arrows for itself: they are read before it.
        card->installEventFilter(this);
        for (QAbstractScrollArea* area : card->findChildren<QAbstractScrollArea*>()) area->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Everything but a press of Up or Down passes through untouched, so typing, Tab and Enter
        // keep their usual handling.
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Down && key != Qt::Key_Up) return false;
        // The rows are collected anew at each key press, because filtering hides them and a new
        // search answer replaces them. Filtering hides the holder around a row and not the row
        // itself; isVisibleTo looks at the parents up to the card and so leaves such rows out.
        QList<QWidget*> rows;
        for (QWidget* w : card_->findChildren<QWidget*>())
            if (w->objectName().startsWith(u"selectOption") && w->isVisibleTo(card_)) rows << w;
        // findChildren follows the object tree, so the rows are sorted by their height on the card
        // to make the arrows follow what the user sees.
        std::sort(rows.begin(), rows.end(), [this](QWidget* a, QWidget* b) {
            return a->mapTo(card_, QPoint()).y() < b->mapTo(card_, QPoint()).y();
        });
        // With the focus outside the rows, as in the search field, the index is -1. Down then
        // gives 0, the first row, while Up gives -2 and goes to the search field. With three rows
        // and the focus on the last, Down gives 3, which matches neither branch, and the focus
        // stays.
        const qsizetype at = rows.indexOf(QApplication::focusWidget());
        const qsizetype next = key == Qt::Key_Down ? at + 1 : at - 1;
        if (next < 0) {
            // A sheet without a search box has no field here, and Up on the first row then leaves
            // the focus where it is.
            if (search_) search_->setFocus(Qt::BacktabFocusReason);
        } else if (next < rows.size()) {
            rows[next]->setFocus(key == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // setFocus does not scroll by itself, so the nearest enclosing scroll area is told to
            // bring the row into view.
            for (QWidget* p = rows[next]->parentWidget(); p; p = p->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                    scroll->ensureWidgetVisible(rows[next]);
                    break;
                }
        }
        // The key is consumed even when the focus could not move; otherwise the scroll area would
        // scroll at either end of the list.
        return true;
    }

private:
    QWidget* card_;
    QPointer<QLineEdit> search_;
};

CorvantaModalRoute::Options selectSheetOptions() {
    CorvantaModalRoute::Options o;
    o.presentation = CorvantaModalRoute::Presentation::bottomSheet;
    // The route's own surface is off because selectSheetFrame draws the card.
    o.sheetSurface = false;
    o.maxWidth = CorvantaKitMetrics::pickerSheetMaxWidth;
    return o;
}
} // namespace

CorvantaModalRoute* showCorvantaSelectSheetEntries(QWidget* context, QColor accent, const QList<CorvantaSelectEntry>& entries,
                                                   const QString& title, bool searchable,
                                                   std::function<void(std::optional<int>)> onResult) {
    return CorvantaModalRoute::open(
        context, selectSheetOptions(),
        [=](CorvantaModalRoute* route) -> QWidget* {
            auto* card = new QWidget;
            card->setObjectName(QStringLiteral("selectSheet"));
            auto* col = columnLayout({}, 0, {0, 10, 0, 12});
            addSelectSheetHeader(col, route, title);

            // Holds the holders, not the option rows, in the order of the entries: rows[i] belongs
            // to entries[i]. The filter below relies on that.
            QList<QWidget*> rows;
            for (int i = 0; i < entries.size(); ++i) {
                QWidget* r = optionRow(entries[i], accent);
                r->setObjectName(QStringLiteral("selectOption%1").arg(i));
                // The index reported is the position in the full entry list, so it stays right
                // while a filter hides other rows. If entry 5 is the only row left, tapping it
                // still completes with 5.
                QObject::connect(static_cast<CorvantaTapBox*>(r), &CorvantaTapBox::clicked, route, [route, i] { route->close(i); });
                auto* holder = new QWidget;
                // The gap of 8 below the row belongs to the holder, so hiding the holder removes
                // the gap as well and a filtered list shows no holes.
                holder->setLayout(columnLayout({r}, 0, {0, 0, 0, 8}));
                rows << holder;
            }
            auto* list = new KeyboardAdaptiveScrollBody(rows, {20, 4, 20, 0}, 0);
            list->setObjectName(QStringLiteral("selectList"));
            list->setAccessibleName(title); // a Tab stop: a screen reader names it by the sheet

            QLineEdit* search = nullptr;
            if (corvantaSelectShowsSearch(searchable, int(entries.size()))) {
                search = addSelectSheetSearch(col);
                // Entries and rows are captured by value because this outlives the builder. The
                // list is the context: the row pointers are used only as long as the list that
                // holds them exists.
                QObject::connect(search, &QLineEdit::textChanged, list, [entries, rows](const QString& q) {
                    for (int i = 0; i < rows.size(); ++i)
                        rows[i]->setVisible(corvantaSelectMatches(entries[i].label, entries[i].subtitle, q));
                });
            }
            col->addWidget(list, 1);
            card->setLayout(col);
            new SelectSheetArrows(card, search);
            return selectSheetFrame(card);
        },
        detail::typedCompletion<int>(std::move(onResult)));
}


CorvantaModalRoute* showCorvantaSearchSelectSheet(QWidget* context, QColor accent, const QString& title,
                                                  const QList<CorvantaFoundOption>& fixed, std::optional<qint64> current,
                                                  CorvantaOptionSearch search,
                                                  std::function<void(std::optional<CorvantaFoundOption>)> onResult) {
    return CorvantaModalRoute::open(
        context, selectSheetOptions(),
        [=](CorvantaModalRoute* route) -> QWidget* {
            auto* card = new QWidget;
            card->setObjectName(QStringLiteral("selectSheet"));
            auto* col = columnLayout({}, 0, {0, 10, 0, 12});
            addSelectSheetHeader(col, route, title);
            QLineEdit* field = addSelectSheetSearch(col);
            auto* rowsHost = new QWidget;
            auto* rowsColumn = columnLayout({}, 0);
            rowsHost->setLayout(rowsColumn);
            auto* note = new CorvantaText(QString(), corvantaBodyFont(12), CorvantaColors::color(CorvantaColors::slate));
            note->setObjectName(QStringLiteral("selectSearchNote"));
            note->hide();
            auto* list = new KeyboardAdaptiveScrollBody({note, rowsHost}, {20, 4, 20, 0}, 0);
            list->setObjectName(QStringLiteral("selectList"));
            list->setAccessibleName(title); // a Tab stop: a screen reader names it by the sheet
            col->addWidget(list, 1);
            card->setLayout(col);
            new SelectSheetArrows(card, field);

            // The rows: the fixed options, then what the search found.
            auto show = [=](const QList<CorvantaFoundOption>& found) {
                // takeAt hands over the layout item but not its widget, so each is disposed of
                // separately. The loop ends when the layout is empty and takeAt returns null.
                while (QLayoutItem* item = rowsColumn->takeAt(0)) {
                    if (QWidget* gone = item->widget()) {
                        gone->hide(); // neither shown nor reached by the arrows until it goes
                        gone->deleteLater();
                    }
                    delete item;
                }
                // Fixed options come first on every refresh, also after a failed search. The
                // object names number the joined list: with one fixed option and three found, they
                // run from selectOption0 to selectOption3.
                const QList<CorvantaFoundOption> all = fixed + found;
                for (int i = 0; i < all.size(); ++i) {
                    // A copy, since the click handler needs the option after this list is gone.
                    // The route completes with the whole option, as an index would mean nothing
                    // once the next answer has replaced the rows.
                    const CorvantaFoundOption option = all[i];
                    QWidget* r = optionRow(CorvantaSelectEntry{option.label, option.subtitle, 0, current && *current == option.id}, accent);
                    r->setObjectName(QStringLiteral("selectOption%1").arg(i));
                    QObject::connect(static_cast<CorvantaTapBox*>(r), &CorvantaTapBox::clicked, route,
                                     [route, option] { route->close(option); });
                    auto* holder = new QWidget;
                    holder->setLayout(columnLayout({r}, 0, {0, 0, 0, 8}));
                    rowsColumn->addWidget(holder);
                }
            };
            // Only the latest search's answer is shown.
            auto latest = std::make_shared<LatestRequest>();
            // The request counter is held by shared pointer because the lambdas are copied: every
            // copy has to see the same latest generation, or an outdated answer would pass for the
            // current one.
            auto run = [=] {
                // The generation is taken before the search is called, so an answer delivered
                // during that very call already counts as current.
                const int generation = latest->start();
                // The card is the receiver handed to the search, since the answer touches widgets
                // that live on it.
                search(field->text().trimmed(), card, [=](std::optional<QList<CorvantaFoundOption>> found) {
                    if (!latest->isCurrent(generation)) return;
                    // No value means the search failed, an empty list that it found nothing; both
                    // show the note, with different texts. The note speaks of the search only, so
                    // it can stand above fixed options that are still there to pick.
                    note->setVisible(!found || found->isEmpty());
                    note->setText(!found ? QCoreApplication::translate("CorvantaSelectField", "Recherche impossible, réessayez")
                                         : QCoreApplication::translate("CorvantaSelectField", "Aucun résultat"));
                    show(found.value_or(QList<CorvantaFoundOption>{}));
                });
            };
            auto* wait = new QTimer(card);
            wait->setSingleShot(true);
            wait->setInterval(corvantaSearchSelectDelayMs);
            QObject::connect(wait, &QTimer::timeout, card, run);
            // Starting a running timer restarts it, so only a pause in typing triggers a search.
            // With a delay of 250 ms, keys at 0, 100 and 200 ms lead to one search at about 450
            // ms.
            QObject::connect(field, &QLineEdit::textChanged, card, [wait] { wait->start(); });
            // The fixed options appear at once, before any answer. This has to precede the first
            // run: a search that answers immediately would otherwise have its rows wiped by this
            // empty list.
            show({});
            // The first search uses the empty query and skips the delay, so the sheet offers
            // results before the user types.
            run();
            return selectSheetFrame(card);
        },
        detail::typedCompletion<CorvantaFoundOption>(std::move(onResult)));
}

// ---------------------------------------------------------------- field

CorvantaSelectFieldBase::CorvantaSelectFieldBase(const Look& look, QWidget* parent) : QWidget(parent), look_(look) {
    // The constructor builds the box but leaves its texts empty. A derived field has to call
    // setSelection from its own constructor, even without a choice, for the placeholder to appear.
    auto* label = new CorvantaText(look.label, corvantaBodyFont(12, QFont::Bold), CorvantaColors::color(CorvantaColors::slate));
    label->setObjectName(QStringLiteral("selectFieldLabel"));
    QWidget* labelLine = label;
    if (look.required) {
        auto* star = new CorvantaText(QStringLiteral(" *"), corvantaBodyFont(12, QFont::Bold),
                                      CorvantaColors::color(CorvantaKitColors::requiredMark));
        // The trailing stretch takes the spare width, which keeps the star right behind the label.
        labelLine = layoutHost(rowLayout({label, star, layoutStretch()}));
    }
    box_ = new CorvantaTapBox;
    box_->setObjectName(QStringLiteral("selectFieldBox"));
    box_->setTintColor(look.accentColor);
    auto* row = rowLayout({}, 12, {12, 10, 12, 10});
    if (look.icon) {
        QColor sq = look.accentColor;
        sq.setAlphaF(0.10f);
        auto* tile = new CorvantaBox(CorvantaDecoration::filled(sq, 10));
        tile->setFixedSize(34, 34);
        attachLayout(tile, columnLayout({layoutItem(corvantaIcon(look.icon, 18, look.accentColor), 0, Qt::AlignCenter)}));
        row->addWidget(tile, 0, Qt::AlignVCenter);
    }
    main_ = new CorvantaText(QString(), corvantaBodyFont(14, QFont::Bold), CorvantaColors::color(CorvantaColors::ink));
    main_->setObjectName(QStringLiteral("selectFieldText"));
    main_->setMaxLines(1);
    sub_ = new CorvantaText(QString(), corvantaBodyFont(11), CorvantaColors::color(CorvantaColors::slate));
    sub_->setMaxLines(1);
    row->addLayout(columnLayout({main_, sub_}, 2), 1);
    row->addWidget(corvantaIcon(0xE06D, 20, CorvantaColors::color(CorvantaColors::slateLight)), 0, Qt::AlignVCenter);
    box_->setLayout(row);
    box_->setMinimumHeight(50);
    // open is virtual and runs only on a click, never during construction, when the derived part
    // would not exist yet. The enabled flag is read at the click, so later changes by
    // setEnabledField count.
    connect(box_, &CorvantaTapBox::clicked, this, [this] {
        if (look_.enabled) open();
    });
    setLayout(columnLayout({labelLine, box_}, 6));
    // Comes last because it styles the box, which must exist by then.
    setEnabledField(look.enabled);
}

// Keeps the stored flag, the box's reaction to taps and its background in step; setting only one
// of them would leave the field looking and behaving differently.
void CorvantaSelectFieldBase::setEnabledField(bool enabled) {
    look_.enabled = enabled;
    box_->setTapEnabled(enabled);
    restyle();
}

// The presence of the label decides, not its content: an empty string is still a selection and
// does not bring the placeholder back. Without a label the subtitle is ignored.
void CorvantaSelectFieldBase::setSelection(std::optional<QString> label, QString subtitle) {
    selectedLabel_ = std::move(label);
    if (selectedLabel_) {
        main_->setText(*selectedLabel_);
        main_->setTextFont(corvantaBodyFont(14, QFont::Bold));
        main_->setColor(CorvantaColors::color(CorvantaColors::ink));
        sub_->setText(subtitle);
        sub_->setVisible(!subtitle.isEmpty());
    } else {
        main_->setText(look_.placeholder);
        main_->setTextFont(corvantaBodyFont(14, QFont::Medium));
        main_->setColor(CorvantaColors::color(CorvantaColors::slateLight));
        sub_->setVisible(false);
    }
    // The border and the glow depend on selectedLabel_, so the box is restyled after the label has
    // changed.
    restyle();
}

QString CorvantaSelectFieldBase::shownText() const { return main_->text(); }

// Rebuilds the whole decoration from the current state, so nothing of the former look lingers. A
// required field without a selection gets the reddish border, and a selection adds the accent
// glow, also while the field is disabled.
void CorvantaSelectFieldBase::restyle() {
    CorvantaDecoration d = CorvantaDecoration::filled(look_.enabled ? QColor(Qt::white) : CorvantaColors::color(CorvantaColors::pageBackground),
                                                      CorvantaKitRadii::field);
    d.withBorder(showsRequiredBorder() ? corvantaAlpha(CorvantaColors::danger, 0.35) : CorvantaColors::color(CorvantaColors::line), 1);
    if (selectedLabel_) {
        QColor glow = look_.accentColor;
        glow.setAlphaF(0.10f);
        d.withShadow(glow, 14, 4);
    }
    box_->setDecoration(d);
}

// ---------------------------------------------------------------- searched field

CorvantaSearchSelectField::CorvantaSearchSelectField(const Look& look, QList<CorvantaFoundOption> fixed,
                                                     std::optional<CorvantaFoundOption> chosen, CorvantaOptionSearch search,
                                                     std::function<void(const CorvantaFoundOption&)> onChanged, QWidget* parent)
    : CorvantaSelectFieldBase(look, parent), fixed_(std::move(fixed)), search_(std::move(search)), onChanged_(std::move(onChanged)) {
    // The choice goes through setChosen and not the initializer list, so that the stored option
    // and the texts in the box are set together.
    setChosen(std::move(chosen));
}

// Setting the choice from code does not call onChanged_; only a pick in the sheet does.
void CorvantaSearchSelectField::setChosen(std::optional<CorvantaFoundOption> chosen) {
    chosen_ = std::move(chosen);
    if (chosen_) setSelection(chosen_->label, chosen_->subtitle);
    else setSelection(std::nullopt, {});
}

void CorvantaSearchSelectField::open() {
    if (!look().enabled || !search_) return;
    const QString title = look().sheetTitle.isEmpty() ? look().label : look().sheetTitle;
    // Only the id goes to the sheet, to mark the current row. If the search does not return that
    // option, no row is marked, yet the field keeps its label because chosen_ holds the full
    // option.
    showCorvantaSearchSelectSheet(this, look().accentColor, title, fixed_, chosen_ ? std::optional<qint64>(chosen_->id) : std::nullopt,
                                  search_, [this](std::optional<CorvantaFoundOption> picked) {
                                      // Closing the sheet without a pick leaves the former choice
                                      // in place and notifies nobody.
                                      if (!picked) return;
                                      // The label stays the chosen one's, whatever later searches find.
                                      setChosen(*picked);
                                      // Called after setChosen, so a handler that reads chosen()
                                      // gets the new option. Picking the option already chosen
                                      // notifies again, as the two are not compared.
                                      if (onChanged_) onChanged_(*picked);
                                  });
}

CorvantaFoundOption corvantaCustomerOption(const QJsonObject& c) {
    // An id that cannot be read becomes 0, which corvantaCustomerSearch uses to drop the record.
    const qint64 id = ApiRead::wholeNumber(c.value(u"id")).value_or(0);
    const auto text = [&c](const char* key) { return ApiRead::text(c.value(QLatin1String(key))).value_or(QString()).trimmed(); };
    QString name = text("name");
    // Joins the two name parts and trims the result, so a missing part leaves no stray space:
    // "Anna" with no last name gives "Anna". When both are missing the name stays empty and the
    // label falls back to the id, such as "#42".
    if (name.isEmpty()) name = (text("first_name") + u' ' + text("last_name")).trimmed();
    const QString phone = text("phone");
    return {id, name.isEmpty() ? QStringLiteral("#%1").arg(id) : name, phone.isEmpty() ? text("email") : phone};
}

CorvantaOptionSearch corvantaCustomerSearch(const QString& endpoint) {
    // The endpoint is captured by value, so the returned function can be stored and called long
    // after this one has returned.
    return [endpoint](const QString& query, QObject* receiver, std::function<void(std::optional<QList<CorvantaFoundOption>>)> done) {
        CustomersApi::searchCustomersVia(endpoint, query, receiver, [done](std::optional<QList<QJsonObject>> found) {
            // A failure is passed on as no value and not as an empty list, because the sheet words
            // the two cases differently.
            if (!found) return done(std::nullopt);
            QList<CorvantaFoundOption> options;
            // Records without a positive id are skipped: they could not be told apart later, and
            // an id of 0 would clash with a fixed entry such as {0, "All"}.
            for (const QJsonObject& c : *found)
                if (const CorvantaFoundOption o = corvantaCustomerOption(c); o.id > 0) options << o;
            done(options);
        });
    };
}
