#pragma once

#include "app/theme/corvanta_tokens.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <functional>
#include <optional>

// Date helpers of the picker (calendar days in local time).
std::optional<QDateTime> corvantaParseIsoDate(const QString& text);
QDateTime corvantaClampDate(const QDateTime& date, const QDateTime& first, const QDateTime& last);
// The grid's cells for a month, Monday first: blanks, then one per day, then blanks to a multiple of 7.
QList<std::optional<QDate>> corvantaDaysInMonth(const QDate& focusedMonth);
bool corvantaDateSelectable(const QDate& day, const QDateTime& first, const QDateTime& last);
// "lundi 5 janvier 2026" in the interface language; an empty value gives the hint, an unreadable one itself.
QString corvantaDateDisplay(const QString& value, const QString& hint);
QString corvantaMonthTitle(const QDate& month);       // "Janvier 2026"
QString corvantaConfirmCaption(const QDate& day);     // "Confirmer · 5 janv. 2026"
QString corvantaWeekdayShort(int day);                // 1 = Monday: "Lun", "Mon", "Pzt"

// The date picker sheet: a month grid with quick picks; completes with the
// confirmed date, or no value when closed without confirming.
CorvantaModalRoute* showCorvantaDatePicker(QWidget* context, QColor accent, const QDateTime& firstDate,
                                           const QDateTime& initialDate, const QDateTime& lastDate, const QString& title,
                                           std::function<void(std::optional<QDateTime>)> onResult);

// A labelled box holding a "yyyy-MM-dd" text. It shows every date picked or
// cleared in it by itself; the owner hears of each change and may set another.
class CorvantaDateField : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString label;
        QString hint = QCoreApplication::translate("CorvantaDateField", "Choisir une date");
        bool required = false;
        bool enabled = true;
        QColor accentColor = CorvantaColors::color(CorvantaColors::indigo);
        std::optional<QDateTime> firstDate;
        std::optional<QDateTime> lastDate;
        // Off: a date can be replaced, not cleared (no clear button).
        bool clearable = true;
    };
    CorvantaDateField(const Look& look, const QString& value, std::function<void(QString)> onChanged,
                      QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const { return value_; }
    QString shownText() const;
    void setEnabledField(bool enabled);
    // The picker's starting date and range for the current value at `now`.
    struct OpenPlan {
        QDateTime initial, first, last;
    };
    OpenPlan planAt(const QDateTime& now) const;

private:
    void open();
    void restyle();
    Look look_;
    QString value_;
    std::function<void(QString)> onChanged_;
    CorvantaTapBox* box_;
    CorvantaText* text_;
    QWidget* clear_;
};
