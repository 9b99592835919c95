/*
 * Turns declared filters into controls for choosing their values, and draws the chips those
 * controls use. entriesFor() feeds the chip rows, the chip menus and the sheet's select fields, so
 * they offer the same choices. In the bar, a tap or menu pick stores the value, restyles the chips
 * through setValues() and emits valuesChanged(); new options arrive through setFilterOptions(),
 * which rebuilds the rows when a filter depends on them. The sheet edits a copy of the values and
 * hands it back on Apply. Throughout, an empty string means the filter is not set.
 */
#include "app/kit/filters.h"
#include "app/kit/chip.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/side_scroll.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"

#include <limits>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

// The options are fixed here, so optionsFor() returns them whatever the answer holds. `asChips`
// puts the filter in the chip bar; the other factories leave `chips` false, and a caller wanting a
// bar row sets it on the returned spec.
FilterSpec FilterSpec::choice(const QString& key, const Tr3& label, QList<FilterOption> options, bool asChips) {
    FilterSpec s;
    s.kind = Kind::choice;
    s.key = key;
    s.label = label;
    s.options = std::move(options);
    s.chips = asChips;
    return s;
}

// Stores only where to look: `metaList` names an array in the answer's filter options, and the
// other two keys name the fields of each entry. optionsFor() reads them afresh on each call, so
// the spec can be declared before an answer exists.
FilterSpec FilterSpec::fromMeta(const QString& key, const Tr3& label, const QString& metaList, const QString& valueKey,
                                const QString& labelKey) {
    FilterSpec s;
    s.kind = Kind::fromMeta;
    s.key = key;
    s.label = label;
    s.metaList = metaList;
    s.metaValue = valueKey;
    s.metaLabel = labelKey;
    return s;
}

// One spec covers two separate values, each under its own query key. The sheet gives each end its
// own date field, and the chip bar passes over this kind even when `chips` is set.
FilterSpec FilterSpec::dateRange(const QString& fromKey, const QString& toKey, const Tr3& label) {
    FilterSpec s;
    s.kind = Kind::dateRange;
    s.key = fromKey;
    s.toKey = toKey;
    s.label = label;
    return s;
}

FilterSpec FilterSpec::toggle(const QString& key, const Tr3& label) {
    FilterSpec s;
    s.kind = Kind::toggle;
    s.key = key;
    s.label = label;
    return s;
}

// `defaultValue` is kept as text because the sheet compares it with the typed text: a match is
// stored as an empty value, meaning no filter.
FilterSpec FilterSpec::number(const QString& key, const Tr3& label, int minimum, int maximum, const QString& defaultValue,
                              const Tr3& hint) {
    FilterSpec s;
    s.kind = Kind::number;
    s.key = key;
    s.label = label;
    s.minimum = minimum;
    s.maximum = maximum;
    s.defaultValue = defaultValue;
    s.hint = hint;
    return s;
}

// Returns the error to show, or nothing when the text may be applied. With bounds 1 to 90, " 45 "
// and an empty field pass, while "91", "0" and "4.5" each give the message.
std::optional<Tr3> FilterSpec::numberProblem(const QString& text) const {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    // Parsed as 64 bits so that a number too large for an int is compared with the bounds as
    // typed; one too large even for 64 bits clears `ok` and is refused the same way.
    const qlonglong v = t.toLongLong(&ok);
    if (ok && v >= minimum && v <= maximum) return std::nullopt;
    // An upper bound of the largest int stands for "no upper limit", so the message names the
    // minimum alone.
    if (maximum == std::numeric_limits<int>::max()) return Tr3("Filters", "Saisissez un nombre entier à partir de %1").arg(QString::number(minimum));
    return Tr3("Filters", "Saisissez un nombre entier de %1 à %2")
        .arg(QString::number(minimum))
        .arg(QString::number(maximum));
}

// Gives an empty list while the answer lacks the named array or holds something else there; the
// chip bar relies on this to keep such a filter's row hidden.
QList<FilterOption> FilterSpec::optionsFor(const QJsonObject& filterOptions) const {
    if (kind != Kind::fromMeta) return options;
    QList<FilterOption> out;
    const QJsonValue list = filterOptions.value(metaList);
    if (!list.isArray()) return out;
    for (const QJsonValue& v : list.toArray()) {
        const QJsonObject o = v.toObject();
        // An entry that is not an object, or has no readable value, ends up with an empty value
        // here. It is dropped when the kit adds its own "All", and otherwise kept as the entry
        // that clears the filter.
        const QString value = ApiRead::text(o.value(metaValue)).value_or(QString());
        if (value.isEmpty() && addsAll) continue; // the kit's own "All" stands for it
        // An entry without a label shows its value instead, so it never appears blank for want of
        // a name.
        out << FilterOption{value, Tr3::untranslated(ApiRead::text(o.value(metaLabel)).value_or(value))};
    }
    return out;
}

// ---------------------------------------------------------------- chip bar

namespace {
// Built once, on first use, and shared by the filters that set no `allLabel` of their own.
const Tr3& filterAllText() {
    static const Tr3 t = Tr3("Filters", "Tous");
    return t;
}

} // namespace

// The "All" entry carries an empty value, so picking it stores an empty string and clears the
// filter with no special case in the chips, the menu or the sheet. Because it is present even when
// there are no options, a non-empty result does not prove that there is something to choose.
QList<FilterOption> FilterSpec::entriesFor(const QJsonObject& filterOptions) const {
    QList<FilterOption> out;
    if (addsAll) out << FilterOption{QString(), allLabel.isEmpty() ? filterAllText() : allLabel};
    return out + optionsFor(filterOptions);
}

namespace {

// One chip row, scrolling sideways; `row` holds its chips.
struct FilterChipRow : KitSideScroll {
    // The layout belongs to the strip inside the scroll, not to the scroll itself, so chips must
    // be added through `row`. The caller also adds the closing stretch that keeps them to the
    // left.
    explicit FilterChipRow(QWidget* parent) : KitSideScroll(parent) {
        auto* strip = new QWidget;
        strip->setAutoFillBackground(false);
        // Never narrower than its chips: the row scrolls instead of cutting their labels short.
        strip->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(CorvantaSpace::sm);
        setWidget(strip);
    }
    QHBoxLayout* row;
};
} // namespace

FilterChipBar::FilterChipBar(const QString& name, QList<FilterSpec> declared, QWidget* parent)
    : QWidget(parent), name_(name), declared_(std::move(declared)) {
    setObjectName(name + QStringLiteral("Chips"));
    // Keeps indexes into `declared_`, which the rest of the class uses to find a chip's spec.
    // Date, toggle and number filters are left to the sheet, since they have no list of options to
    // lay out as chips.
    for (int i = 0; i < declared_.size(); ++i)
        if (declared_[i].chips && (declared_[i].kind == FilterSpec::Kind::choice || declared_[i].kind == FilterSpec::Kind::fromMeta))
            chipFilters_ << i;
    rows_ = new QVBoxLayout(this);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(CorvantaSpace::sm);
    // No answer has been given yet, so rows fed by one start hidden and appear after
    // setFilterOptions().
    rebuild();
}

// Brings the chips in line with `values` without emitting, so an owner can push values in without
// being notified back. Taps and menu picks call it too, before they emit.
void FilterChipBar::setValues(const FilterValues& values) {
    values_ = values;
    // The "All" chip holds an empty value and so is the selected one while its filter is unset. A
    // value that matches no option leaves the whole row unselected.
    for (KitChip* c : chips_)
        c->setSelected(c->property("filterValue").toString() == values_.value(c->property("filterKey").toString()));
    for (const auto& [chip, i] : menuChips_) {
        const FilterSpec& filter = declared_[i];
        const QString chosen = values_.value(filter.key);
        // Starts from the filter's own name and replaces it only when the chosen value is among
        // the current options. If "7" is chosen but the answer no longer lists it, the chip reads
        // the filter's name and is still drawn as selected. The empty check keeps an answer's own
        // "All" entry from renaming an unset chip.
        Tr3 label = filter.label;
        for (const FilterOption& o : filter.optionsFor(options_))
            if (!chosen.isEmpty() && o.value == chosen) label = o.label;
        chip->setLabel(label);
        chip->setSelected(!chosen.isEmpty());
    }
}

// Built anew at each press, so it lists the current options and ticks the current value. The menu
// deletes itself on closing.
void FilterChipBar::openMenu(KitChip* chip, int i) {
    const FilterSpec& filter = declared_[i];
    auto* menu = new QMenu(chip);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(name_ + QStringLiteral("Menu_") + filter.key);
    for (const FilterOption& o : filter.entriesFor(options_)) {
        QAction* a = menu->addAction(o.label.text());
        a->setObjectName(menu->objectName() + u'_' + (o.value.isEmpty() ? QStringLiteral("all") : o.value));
        a->setCheckable(true);
        a->setChecked(o.value == values_.value(filter.key));
        // Key and value are captured as copies, because the option list they come from is a
        // temporary that is gone before the pick.
        connect(a, &QAction::triggered, this, [this, key = filter.key, value = o.value] {
            values_.set(key, value);
            setValues(values_);
            emit valuesChanged(values_);
        });
    }
    menu->popup(chip->mapToGlobal(QPoint(0, chip->height())));
}

// Fixed choices do not depend on the answer, so the chips are rebuilt only if a chip filter is fed
// by it. One rebuild covers the whole bar, hence the return at the first match.
void FilterChipBar::setFilterOptions(const QJsonObject& options) {
    options_ = options;
    for (int i : chipFilters_)
        if (declared_[i].kind == FilterSpec::Kind::fromMeta) return rebuild();
}

// Recreates the rows and chips from `declared_` and `options_`. Chip pointers held from before
// this call are invalid afterwards, which is why both chip lists are emptied first.
void FilterChipBar::rebuild() {
    chips_.clear();
    menuChips_.clear();
    // takeAt() hands over the layout item but not its widget, so both are deleted; deleting a row
    // takes its chips with it.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    bool anyRow = false;
    // The row a following menu chip joins. It can be a hidden row, still waiting for its options.
    FilterChipRow* last = nullptr;
    for (int i : chipFilters_) {
        const FilterSpec& filter = declared_[i];
        // The first row keeps the short names; later rows name their filter too.
        const QString prefix = name_ + QStringLiteral("Chip_") + (i == chipFilters_.first() ? QString() : filter.key + u'_');
        // `menuChip` counts only together with `chips`, since this loop runs over the chip filters
        // alone.
        if (filter.menuChip) {
            // "All" alone chooses nothing: the chip waits for options, like a row.
            if (filter.optionsFor(options_).isEmpty()) continue;
            // A leading menu chip has no row to join and gets one of its own. That row becomes
            // `last`, so the next menu chip sits beside it. The stretch goes in first because the
            // insertion below counts on it being there.
            if (!last) {
                last = new FilterChipRow(this);
                last->setObjectName(name_ + QStringLiteral("Chips_") + filter.key);
                last->row->addStretch(1);
                rows_->addWidget(last);
            }
            auto* chip = new KitChip(filter.label, {});
            chip->setObjectName(prefix + QStringLiteral("menu"));
            chip->setIcon(LucideIcons::chevronDown);
            // Connected once the chip exists, since the handler needs the chip itself to place the
            // menu under it.
            connect(chip, &CorvantaTapBox::clicked, this, [this, chip, i] { openMenu(chip, i); });
            // A hidden row may already hold its lone "All" chip, which would come into view with
            // the row. This has to run before the insertion, or the menu chip would be hidden
            // along with it.
            if (last->isHidden()) // a row with nothing to choose shows the menu chip alone
                for (KitChip* own : last->findChildren<KitChip*>()) own->hide();
            last->row->insertWidget(last->row->count() - 1, chip, 0, Qt::AlignVCenter); // before the row's stretch
            menuChips_ << qMakePair(chip, i);
            last->setVisible(true);
            anyRow = true;
            continue;
        }
        // The row is created even when it will stay hidden, so a menu chip declared after it still
        // has a row to join.
        auto* row = new FilterChipRow(this);
        last = row;
        row->setObjectName(name_ + QStringLiteral("Chips_") + filter.key);
        const QList<FilterOption> options = filter.entriesFor(options_);
        // "All" alone chooses nothing: a row fed by the answer waits for its options.
        const bool shown = filter.kind != FilterSpec::Kind::fromMeta || options.size() > (filter.addsAll ? 1 : 0);
        for (const FilterOption& o : options) {
            auto* chip = new KitChip(o.label, [this, key = filter.key, value = o.value] {
                values_.set(key, value);
                setValues(values_);
                emit valuesChanged(values_);
            });
            chip->setObjectName(prefix + (o.value.isEmpty() ? QStringLiteral("all") : o.value));
            chip->setIcon(o.icon);
            chip->setProperty("filterKey", filter.key);
            chip->setProperty("filterValue", o.value);
            row->row->addWidget(chip, 0, Qt::AlignVCenter);
            chips_ << chip;
        }
        row->row->addStretch(1);
        rows_->addWidget(row);
        row->setVisible(shown);
        anyRow = anyRow || shown;
    }
    // With no row to show, the bar hides itself and takes no space in its parent's layout.
    setVisible(anyRow);
    // New chips do not know the current choice, so the stored values are applied again after each
    // rebuild.
    setValues(values_);
}

// ---------------------------------------------------------------- sheet

CorvantaModalRoute* FiltersSheet::open(QWidget* context, const QString& name, const QList<FilterSpec>& declared,
                                       const FilterValues& values, const QJsonObject& filterOptions,
                                       std::function<void(std::optional<FilterValues>)> onResult, const Tr3& subtitle,
                                       const Tr3& title, bool wideApply) {
    // The builder copies its captures, so it does not depend on the caller's arguments outliving
    // this call. `onResult` receives the edited values on Apply, an empty set on Reset, and
    // nothing when the sheet is dismissed.
    return Sheet::open<FilterValues>(
        context, Sheet::Kind::form,
        [=](CorvantaModalRoute* route) -> QWidget* {
            // The working copy shared by the field callbacks and the submit handler. The caller's
            // values stay untouched, so dismissing the sheet discards the edits.
            auto chosen = std::make_shared<FilterValues>(values);
            // Fields whose text must pass before Apply closes the sheet.
            auto checks = std::make_shared<QList<std::function<bool()>>>();
            QPointer<CorvantaModalRoute> guard(route);
            SheetFrame::Options options;
            options.name = name + QStringLiteral("FiltersSheet");
            options.title = title.isEmpty() ? Tr3("Filters", "Filtres") : title;
            options.subtitle = subtitle;
            options.icon = LucideIcons::slidersHorizontal;
            options.submitLabel = Tr3("Filters", "Appliquer");
            options.cancelLabel = Tr3("Filters", "Réinitialiser");
            // The frame's cancel button serves as Reset: it closes with an empty set of values,
            // which is a result and clears the filters, unlike a dismissal. The guarded pointer
            // covers a route that is already gone.
            options.onCancel = [guard] {
                if (guard) guard->close(FilterValues{});
            };
            options.wideSubmit = wideApply;
            auto* frame = new SheetFrame(std::move(options), route);
            // The names the lists' callers and tests know these two buttons by.
            frame->submitButton()->setObjectName(name + QStringLiteral("FiltersApply"));
            frame->cancelButton()->setObjectName(name + QStringLiteral("FiltersReset"));
            QList<QWidget*> rows;
            for (const FilterSpec& filter : declared) {
                switch (filter.kind) {
                case FilterSpec::Kind::choice:
                case FilterSpec::Kind::fromMeta: {
                    QList<CorvantaSelectOption<QString>> options;
                    // Picking the "All" entry writes its empty value to `chosen`, which clears
                    // this filter alone.
                    for (const FilterOption& o : filter.entriesFor(filterOptions)) options << CorvantaSelectOption<QString>{o.value, o.label.text()};
                    CorvantaSelectFieldBase::Look look;
                    look.label = filter.label.text();
                    look.searchable = true;
                    auto* field = new CorvantaSelectField<QString>(look, options, values.value(filter.key),
                                                                   [chosen, key = filter.key](QString v) { chosen->set(key, v); });
                    field->setObjectName(name + QStringLiteral("Filter_") + filter.key);
                    rows << field;
                    break;
                }
                case FilterSpec::Kind::dateRange: {
                    CorvantaDateField::Look from;
                    from.label = filter.label.text() + QStringLiteral(" — ") + Tr3("Filters", "du").text();
                    // The field shows what its owner holds: each pick is written back to it.
                    auto shownFrom = std::make_shared<QPointer<CorvantaDateField>>();
                    // The callback is handed to the constructor of the very field it must update,
                    // so it reaches the field through a shared holder filled in just after. The
                    // holder does not own the field and reads null once the field is deleted.
                    auto* a = new CorvantaDateField(from, values.value(filter.key), [chosen, shownFrom, key = filter.key](QString v) {
                        chosen->set(key, v);
                        if (*shownFrom) (*shownFrom)->setValue(v);
                    });
                    *shownFrom = a;
                    a->setObjectName(name + QStringLiteral("Filter_") + filter.key);
                    CorvantaDateField::Look to;
                    to.label = filter.label.text() + QStringLiteral(" — ") + Tr3("Filters", "au").text();
                    auto shownTo = std::make_shared<QPointer<CorvantaDateField>>();
                    auto* b = new CorvantaDateField(to, values.value(filter.toKey), [chosen, shownTo, key = filter.toKey](QString v) {
                        chosen->set(key, v);
                        if (*shownTo) (*shownTo)->setValue(v);
                    });
                    *shownTo = b;
                    b->setObjectName(name + QStringLiteral("Filter_") + filter.toKey);
                    rows << a << b;
                    break;
                }
                case FilterSpec::Kind::number: {
                    auto* label = new CorvantaText(filter.label.text(), CorvantaType::font(TypeStyle::label),
                                                   CorvantaRole::color(CorvantaRole::textBody));
                    // An unset filter shows its default. The text is set before the handler is
                    // connected, so opening the sheet changes nothing in `chosen`.
                    auto* edit = new QLineEdit(values.value(filter.key).isEmpty() ? filter.defaultValue : values.value(filter.key));
                    edit->setObjectName(name + QStringLiteral("Filter_") + filter.key);
                    edit->setPlaceholderText(filter.hint.isEmpty() ? filter.defaultValue : filter.hint.text());
                    edit->setInputMethodHints(Qt::ImhDigitsOnly);
                    auto* error = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::statusDangerFg));
                    error->setObjectName(name + QStringLiteral("Filter_") + filter.key + QStringLiteral("Error"));
                    error->hide();
                    // Stores the trimmed text even when it is not a valid number; the check on
                    // Apply keeps such a text from being returned. With a default of "30", typing
                    // "30" stores an empty value and "45" stores "45". An edit also hides the old
                    // error until the next Apply.
                    QObject::connect(edit, &QLineEdit::textChanged, edit, [chosen, error, filter](const QString& text) {
                        const QString t = text.trimmed();
                        // The default is no filter at all.
                        chosen->set(filter.key, t == filter.defaultValue ? QString() : t);
                        error->hide();
                    });
                    // Reads the field itself rather than `chosen`, where the default has already
                    // become an empty value.
                    checks->append([filter, edit, error] {
                        const auto problem = filter.numberProblem(edit->text());
                        error->setText(problem ? problem->text() : QString());
                        error->setVisible(problem.has_value());
                        return !problem;
                    });
                    rows << layoutHost(columnLayout({label, edit, error}, CorvantaSpace::xs));
                    break;
                }
                case FilterSpec::Kind::toggle: {
                    auto* box = new QCheckBox(corvantaLiteralText(filter.label.text()));
                    box->setObjectName(name + QStringLiteral("Filter_") + filter.key);
                    box->setFont(CorvantaType::font(TypeStyle::bodyStrong));
                    // On is stored as "1" and off as an empty value, so an unticked box means no
                    // filter rather than a filter on "no".
                    box->setChecked(values.value(filter.key) == u"1");
                    QObject::connect(box, &QCheckBox::toggled, box, [chosen, key = filter.key](bool on) {
                        chosen->set(key, on ? QStringLiteral("1") : QString());
                    });
                    rows << box;
                    break;
                }
                }
            }
            QObject::connect(frame, &SheetFrame::submitRequested, frame, [frame, chosen, checks] {
                bool ok = true;
                // check() stands on the left so that it runs even after an earlier failure; the
                // other way round, only the first faulty field would show its error.
                for (const auto& check : *checks) ok = check() && ok;
                if (ok) frame->closeWith(*chosen);
            });
            frame->addToBody(rows);
            return frame;
        },
        std::move(onResult));
}

// ---------------------------------------------------------------- placed chips
// KitChip and KitChipRow (chip.h) live beside the generated chip bar they look like.

namespace {
// Larger than any chip is tall: the decoration clamps it, so both ends are fully round.
constexpr double kRoundEnds = 999;
constexpr int kChipIconSize = 14;
} // namespace

// The label is kept both as a Tr3, to be read again when the language changes, and as the text
// widget that restyle() colours, which must therefore exist before that call. An empty `onTap` is
// allowed: a menu chip passes none and connects its own handler.
KitChip::KitChip(const Tr3& label, std::function<void()> onTap, QRgb tone, Look look, QWidget* parent)
    : CorvantaTapBox({}, parent), label_(label), tone_(tone), look_(look) {
    text_ = new CorvantaText(label.text(), CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::textPrimary));
    text_->setMaxLines(1);
    setLayout(rowLayout({text_}, 0, {CorvantaSpace::mdPlus, CorvantaSpace::sm, CorvantaSpace::mdPlus, CorvantaSpace::sm}));
    // Never narrower than its icon and label: a row of chips scrolls sideways
    // (KitChipRow) instead of cutting them short.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    restyle();
    connect(this, &CorvantaTapBox::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
}

// Setting the present state again costs nothing, which matters because the chip bar calls this on
// its chips after each change. A chip that is not a choice ignores the call.
void KitChip::setSelected(bool selected) {
    if (selected_ == selected || !isChoice()) return;
    selected_ = selected;
    restyle();
}

void KitChip::setLabel(const Tr3& label) {
    label_ = label;
    text_->setText(label.text());
}

// A code point of 0 means no icon. The glyph widget is created with the first icon and reused when
// one icon replaces another.
void KitChip::setIcon(char32_t codePoint) {
    if (codePoint == icon_) return;
    icon_ = codePoint;
    if (!icon_) {
        delete glyph_;
        // Cleared because restyle() takes a non-null pointer as a glyph to colour.
        glyph_ = nullptr;
        return;
    }
    if (!glyph_) {
        glyph_ = new CorvantaText({}, corvantaIconFont(kChipIconSize), text_->color());
        glyph_->setMaxLines(1);
        // The cast relies on the constructor having installed a box layout; a different layout
        // there would break it. The glyph goes in at index 0 and the gap at 1, which leaves the
        // label after both.
        auto* row = static_cast<QBoxLayout*>(layout());
        row->insertWidget(0, glyph_, 0, Qt::AlignVCenter);
        row->insertSpacing(1, CorvantaSpace::s);
    }
    glyph_->setText(lucideGlyph(icon_));
    restyle();
}

QString KitChip::labelText() const { return text_->text(); }

// Works out the whole appearance from the current state, so it has to run after a change to the
// enabled state, the selection or the glyph. The order of the branches is the precedence: disabled
// wins over everything, an action chip is drawn the same whether selected or not, and the
// remaining looks differ only once selected.
void KitChip::restyle() {
    using R = CorvantaRole;
    const QColor tone = R::color(tone_);
    CorvantaDecoration d = CorvantaDecoration::filled(R::color(R::surfaceCard), kRoundEnds);
    if (!isEnabled()) {
        d = CorvantaDecoration::filled(R::color(R::surfaceSunken), kRoundEnds).withBorder(R::color(R::borderSubtle), 1);
        text_->setColor(R::color(R::textSubtle));
    } else if (look_ == Look::action) {
        d.withBorder(tone, 1);
        text_->setColor(tone);
    } else if (!selected_) {
        d.withBorder(R::color(R::borderSubtle), 1);
        text_->setColor(R::color(R::textPrimary));
    } else if (look_ == Look::filled) {
        d.fill = tone;
        text_->setColor(R::color(R::textOnAccent));
    } else {
        // The looks other than filled show selection with a 12 % tint of the tone and a thicker
        // border, 1.5 instead of 1.
        d = CorvantaDecoration::filled(corvantaAlpha(tone_, 0.12), kRoundEnds).withBorder(tone, 1.5);
        text_->setColor(tone);
    }
    // Comes after the branches because the glyph copies the text colour they set. An enabled link
    // chip is the exception: its glyph stays muted, selected or not.
    if (glyph_) glyph_->setColor(look_ == Look::link && isEnabled() ? R::color(R::textMuted) : text_->color());
    setDecoration(d);
}

void KitChip::changeEvent(QEvent* e) {
    CorvantaTapBox::changeEvent(e);
    // Reads the stored label again, so a menu chip showing its chosen option is translated as that
    // option.
    if (e->type() == QEvent::LanguageChange) text_->setText(label_.text());
    if (e->type() == QEvent::EnabledChange) restyle();
}

KitChipRow::KitChipRow(const QList<QWidget*>& chips, QWidget* parent) : QWidget(parent) {
    // The row follows its content itself (chips added later, shown or hidden).
    // The strip goes into its scroll while empty and the chips into the strip
    // there: a filled strip moved in would be styled again, chip by chip.
    auto* scroll = new KitSideScroll(this);
    auto* strip = new QWidget(scroll->viewport());
    strip_ = strip;
    // Never narrower than its chips: the row scrolls instead of cutting their labels short.
    strip->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(strip);
    row_ = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::sm);
    scroll->setWidget(strip);
    strip->setAutoFillBackground(false);
    for (QWidget* c : chips) row->addWidget(c, 0, Qt::AlignVCenter);
    row->addStretch();
    setLayout(columnLayout({scroll}));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The last item in the layout is the stretch added by the constructor, so the chip goes just
// before it. With three chips the count is 4 and the new one lands at index 3, after the others.
void KitChipRow::addChip(QWidget* chip) { row_->insertWidget(row_->count() - 1, chip, 0, Qt::AlignVCenter); }
