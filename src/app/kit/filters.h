#pragma once

// Filters declared once; the chip bar and the filters sheet are generated
// from the declaration, and the chosen values go into ListQuery::filters
// ("all" and empty are left out of the query).
//
//   s.filters = {FilterSpec::choice("status", Tr3("Ctx", "Statut"),
//                                   {{"active", Tr3("Ctx", "Actifs")}}),
//                FilterSpec::fromMeta("shop_id", Tr3("Ctx", "Boutique"), "shops"),
//                FilterSpec::dateRange("date_from", "date_to", Tr3("Ctx", "Période")),
//                FilterSpec::toggle("low_stock", Tr3("Ctx", "Stock bas"))};

#include "app/kit/list_query.h"
#include "app/kit/tr3.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class KitChip;
class QHBoxLayout;
class QVBoxLayout;

struct FilterOption {
    QString value;
    Tr3 label;
    char32_t icon = 0; // drawn before the label on its chip (in the chip's text colour); 0: none
};

struct FilterSpec {
    enum class Kind { choice, fromMeta, dateRange, toggle, number };
    Kind kind = Kind::choice;
    QString key;              // the query key (dateRange: the start key)
    QString toKey;            // dateRange: the end key
    Tr3 label;
    QList<FilterOption> options; // choice
    QString metaList;         // fromMeta: the list in the answer's filter options
    QString metaValue = QStringLiteral("id");
    QString metaLabel = QStringLiteral("name");
    bool chips = false;       // shown in the chip bar above the list (else only in the sheet)
    // chips: one chip at the end of the row before (its own row when first)
    // in place of a row: it reads the chosen option, else the label, and a
    // press opens a menu of "All" and the options.
    bool menuChip = false;
    Tr3 hint;                 // number: the field's hint
    int minimum = 0;          // number: the bounds, both included
    int maximum = 0;
    QString defaultValue;     // number: what an empty field means (left out of the query)
    Tr3 allLabel;             // choice, fromMeta: the entry that clears the filter; empty: "Tous"
    // Chips, menu and sheet open with the kit's own "All" entry; false when the
    // options bring their own (fromMeta: the answer's entry of empty value,
    // kept, clears the filter), so that there is one "All", not two.
    bool addsAll = true;

    static FilterSpec choice(const QString& key, const Tr3& label, QList<FilterOption> options, bool asChips = true);
    static FilterSpec fromMeta(const QString& key, const Tr3& label, const QString& metaList,
                               const QString& valueKey = QStringLiteral("id"),
                               const QString& labelKey = QStringLiteral("name"));
    static FilterSpec dateRange(const QString& fromKey, const QString& toKey, const Tr3& label);
    static FilterSpec toggle(const QString& key, const Tr3& label);
    // A free whole number from `minimum` to `maximum`, typed in the sheet. An
    // empty field, or the default, is left out of the query; anything else that
    // is not a whole number in range keeps the sheet open with an error under
    // the field (<name>Filter_<key>Error).
    static FilterSpec number(const QString& key, const Tr3& label, int minimum, int maximum,
                             const QString& defaultValue = {}, const Tr3& hint = {});
    // number: the error for a typed text, none when it may be applied.
    std::optional<Tr3> numberProblem(const QString& text) const;

    // The options to offer: the fixed ones, or those of the answer's filter options.
    QList<FilterOption> optionsFor(const QJsonObject& filterOptions) const;
    // What a row, menu or sheet lists: "All" (when the kit adds it), then the options.
    QList<FilterOption> entriesFor(const QJsonObject& filterOptions) const;
};

// One chip row per chip filter, in the declared order: "All" and one chip per
// option (a fromMeta filter's from the answer's filter options, its row hidden
// while they hold none); a tap sets that filter's value and reports. Each row scrolls sideways
// when narrower than its chips. Object names: the first row's chips
// <name>Chip_<value> (<name>Chip_all), a later row's <name>Chip_<key>_<value>;
// each row <name>Chips_<key>. An option's icon shows before its label. The
// chips are KitChips (chip.h), so they look like every other chip. A menu
// chip is <name>Chip_<key>_menu (<name>Chip_menu first), its menu
// <name>Menu_<key> with the actions <name>Menu_<key>_<value> (_all).
class FilterChipBar : public QWidget {
    Q_OBJECT
public:
    FilterChipBar(const QString& name, QList<FilterSpec> declared, QWidget* parent = nullptr);
    void setValues(const FilterValues& values);
    void setFilterOptions(const QJsonObject& options);
    bool isEmptyBar() const { return chipFilters_.isEmpty(); }

signals:
    void valuesChanged(const FilterValues& values);

private:
    void rebuild();
    QString name_;
    QList<FilterSpec> declared_;
    QList<int> chipFilters_; // the declared filters shown as chip rows
    FilterValues values_;
    QJsonObject options_;
    void openMenu(KitChip* chip, int filter);
    QVBoxLayout* rows_;
    QList<KitChip*> chips_;
    QList<QPair<KitChip*, int>> menuChips_; // with the declared filter each stands for
};

// The adaptive sheet with every declared filter; completes with the chosen
// values ("Apply"), the cleared values ("Reset"), or none when dismissed.
class FiltersSheet {
public:
    FiltersSheet() = delete;
    static CorvantaModalRoute* open(QWidget* context, const QString& name, const QList<FilterSpec>& declared,
                                    const FilterValues& values, const QJsonObject& filterOptions,
                                    std::function<void(std::optional<FilterValues>)> onResult, const Tr3& subtitle = {},
                                    const Tr3& title = {}, // none: "Filtres"
                                    bool wideApply = false); // Apply two thirds of the button row, Reset one third
};
