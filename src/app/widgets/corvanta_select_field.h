#pragma once

#include "app/theme/corvanta_tokens.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

template <typename T>
struct CorvantaSelectOption {
    T value;
    QString label;
    QString subtitle;
    char32_t icon = 0;
};

// What the sheet shows of one option (values stay with the typed caller).
struct CorvantaSelectEntry {
    QString label;
    QString subtitle;
    char32_t icon = 0;
    bool current = false;
};

// Search box only when asked for and when there are more than 6 options.
bool corvantaSelectShowsSearch(bool searchable, int optionCount);
// The filter: trimmed, lower-cased text in the label, else in the subtitle.
bool corvantaSelectMatches(const QString& label, const QString& subtitle, const QString& query);

// Opens the sheet over plain entries; completes with the tapped entry's index.
CorvantaModalRoute* showCorvantaSelectSheetEntries(QWidget* context, QColor accent, const QList<CorvantaSelectEntry>& entries,
                                                   const QString& title, bool searchable,
                                                   std::function<void(std::optional<int>)> onResult);

// A single-choice bottom sheet. The result is the chosen option's value, or no
// value when the sheet was closed without a choice; with an optional value
// type a chosen "none" option arrives as a present, empty value.
template <typename T>
CorvantaModalRoute* showCorvantaSelectSheet(QWidget* context, QColor accent, const QList<CorvantaSelectOption<T>>& options,
                                            const std::optional<T>& current, const QString& title,
                                            std::function<void(std::optional<T>)> onResult, bool searchable = false) {
    QList<CorvantaSelectEntry> entries;
    for (const auto& o : options) entries << CorvantaSelectEntry{o.label, o.subtitle, o.icon, current && o.value == *current};
    return showCorvantaSelectSheetEntries(context, accent, entries, title, searchable,
                                          [options, onResult = std::move(onResult)](std::optional<int> index) {
                                              if (!onResult) return;
                                              if (!index || *index < 0 || *index >= options.size()) return onResult(std::nullopt);
                                              onResult(options[*index].value);
                                          });
}

// The labelled box of a select field; the typed field below fills it.
class CorvantaSelectFieldBase : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString label;
        QString placeholder = QCoreApplication::translate("CorvantaSelectField", "Sélectionner…");
        char32_t icon = 0;
        bool required = false;
        bool enabled = true;
        QColor accentColor = CorvantaColors::color(CorvantaColors::indigo);
        QString sheetTitle;   // the label when empty
        bool searchable = false;
    };
    explicit CorvantaSelectFieldBase(const Look& look, QWidget* parent = nullptr);
    const Look& look() const { return look_; }
    void setEnabledField(bool enabled);
    // The texts in the box: the selection, or none for the placeholder.
    QString shownText() const;
    bool showsPlaceholder() const { return !selectedLabel_; }
    bool showsRequiredBorder() const { return look_.required && !selectedLabel_; }
    QWidget* box() const { return box_; }

protected:
    void setSelection(std::optional<QString> label, QString subtitle);
    virtual void open() = 0;

private:
    Look look_;
    std::optional<QString> selectedLabel_;
    CorvantaTapBox* box_;
    CorvantaText* main_;
    CorvantaText* sub_;
    void restyle();
};

template <typename T>
class CorvantaSelectField : public CorvantaSelectFieldBase {
public:
    CorvantaSelectField(const Look& look, QList<CorvantaSelectOption<T>> options, std::optional<T> value,
                        std::function<void(T)> onChanged, QWidget* parent = nullptr)
        : CorvantaSelectFieldBase(look, parent), options_(std::move(options)), onChanged_(std::move(onChanged)) {
        setValue(std::move(value));
    }
    void setValue(std::optional<T> value) {
        value_ = std::move(value);
        const CorvantaSelectOption<T>* s = selected();
        if (s) setSelection(s->label, s->subtitle);
        else setSelection(std::nullopt, {});
    }
    void setOptions(QList<CorvantaSelectOption<T>> options) {
        options_ = std::move(options);
        setValue(value_);
    }
    const std::optional<T>& value() const { return value_; }
    // The first option whose value equals the field's value.
    const CorvantaSelectOption<T>* selected() const {
        if (!value_) return nullptr;
        for (const auto& o : options_)
            if (o.value == *value_) return &o;
        return nullptr;
    }

protected:
    void open() override {
        if (!look().enabled || options_.isEmpty()) return;
        const QString title = look().sheetTitle.isEmpty() ? look().label : look().sheetTitle;
        showCorvantaSelectSheet<T>(this, look().accentColor, options_, value_, title,
                                   [self = QPointer<CorvantaSelectField>(this)](std::optional<T> chosen) {
                                       if (!self || !chosen) return;
                                       // The box shows the choice whatever the caller does with it.
                                       self->setValue(*chosen);
                                       if (self->onChanged_) self->onChanged_(*chosen);
                                   },
                                   look().searchable);
    }

private:
    QList<CorvantaSelectOption<T>> options_;
    std::optional<T> value_;
    std::function<void(T)> onChanged_;
};
