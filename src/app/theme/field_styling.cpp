#include "app/theme/field_styling.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>

namespace {
// Where a widget keeps the sheet its own code gave and the one it wears.
constexpr char kOwnSheet[] = "_corvantaOwnSheet";
constexpr char kWornSheet[] = "_corvantaWornSheet";

// An attribute test every widget passes (its enabled state is always named):
// each one adds to a selector's weight what a class or a state adds.
constexpr char kAlwaysTrue[] = "[enabled]";
constexpr int kAttributeWeight = 0x10;

QString& rulesStore() {
    static QString rules;
    return rules;
}
// The rules split by the kind they name: a scroll bar parses only its own
// few, a field only the fields' (neither matches the other's selectors).
QString& scrollBarRulesStore() {
    static QString rules;
    return rules;
}
QString& fieldOnlyRulesStore() {
    static QString rules;
    return rules;
}

bool isSpace(QChar c) { return c.isSpace(); }

// Calls `step(i, c)` for each character of `text` outside quotes and inside no
// brackets or parentheses (an opening one included).
template <class Step>
void atTopLevel(const QString& text, Step step) {
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[' || c == u'(') {
            if (depth++ == 0) step(i, c);
        } else if (c == u']' || c == u')') {
            --depth;
        } else if (depth == 0) {
            step(i, c);
        }
    }
}

// The selectors of a list, split at its top-level commas.
QStringList splitSelectors(const QString& list) {
    QStringList out;
    qsizetype start = 0;
    atTopLevel(list, [&](qsizetype i, QChar c) {
        if (c != u',') return;
        out << list.mid(start, i - start).trimmed();
        start = i + 1;
    });
    out << list.mid(start).trimmed();
    out.removeAll(QString());
    return out;
}

// Where the last compound of a selector starts (after its last combinator).
qsizetype lastCompoundStart(const QString& selector) {
    qsizetype start = 0;
    atTopLevel(selector, [&](qsizetype i, QChar c) {
        if (isSpace(c) || c == u'>' || c == u'+' || c == u'~') start = i + 1;
    });
    return start;
}

// The weight Qt gives a selector, as bounds: a type name 1, a class, an
// attribute test or a state 0x10, an id 0x100 (a universal "*" and a
// sub-control are counted both ways, to stay on the safe side).
struct Weight {
    int low = 0;
    int high = 0;
};
Weight selectorWeight(const QString& selector) {
    Weight w;
    int depth = 0;
    QChar quote;
    bool atCompoundStart = true;
    for (qsizetype i = 0; i < selector.size(); ++i) {
        const QChar c = selector[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (depth > 0) {
            if (c == u'"' || c == u'\'') quote = c;
            else if (c == u'[' || c == u'(') ++depth;
            else if (c == u']' || c == u')') --depth;
            continue;
        }
        if (isSpace(c) || c == u'>' || c == u'+' || c == u'~') {
            atCompoundStart = true;
            continue;
        }
        if (atCompoundStart) {
            atCompoundStart = false;
            if (c == u'*') {
                w.high += 1;
                continue;
            }
            if (c.isLetter() || c == u'_') {
                w.low += 1;
                w.high += 1;
                while (i + 1 < selector.size() && (selector[i + 1].isLetterOrNumber() || selector[i + 1] == u'_' || selector[i + 1] == u'-')) ++i;
                continue;
            }
        }
        if (c == u'#') {
            w.low += 0x100;
            w.high += 0x100;
        } else if (c == u'[') {
            ++depth;
            w.low += kAttributeWeight;
            w.high += kAttributeWeight;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u'.') {
            w.low += kAttributeWeight;
            w.high += kAttributeWeight;
        } else if (c == u':') {
            const bool subControl = i + 1 < selector.size() && selector[i + 1] == u':';
            if (subControl) ++i;
            // A negated state ("!") is a state all the same.
            w.high += kAttributeWeight;
            if (!subControl) w.low += kAttributeWeight;
        }
    }
    return w;
}

// The selector with `times` always-true tests after the type name of its last compound.
QString raisedSelector(const QString& selector, int times) {
    if (times <= 0) return selector;
    qsizetype at = lastCompoundStart(selector);
    if (at < selector.size() && selector[at] == u'*') ++at;
    else
        while (at < selector.size() && (selector[at].isLetterOrNumber() || selector[at] == u'_' || selector[at] == u'-')) ++at;
    return selector.left(at) + QString::fromLatin1(kAlwaysTrue).repeated(times) + selector.mid(at);
}

struct Rule {
    QStringList selectors;
    QString body;
};

// A sheet's rules; a sheet of bare declarations is, as Qt reads it, one rule for "*".
QList<Rule> parseSheet(QString sheet) {
    for (qsizetype open = sheet.indexOf(QLatin1String("/*")); open >= 0; open = sheet.indexOf(QLatin1String("/*"), open)) {
        const qsizetype close = sheet.indexOf(QLatin1String("*/"), open + 2);
        sheet.remove(open, close < 0 ? sheet.size() - open : close + 2 - open);
    }
    if (!sheet.contains(u'{')) return {Rule{{QStringLiteral("*")}, sheet.trimmed()}};
    QList<Rule> out;
    qsizetype at = 0;
    while (at < sheet.size()) {
        const qsizetype open = sheet.indexOf(u'{', at);
        if (open < 0) break;
        const qsizetype close = sheet.indexOf(u'}', open);
        const QString head = sheet.mid(at, open - at).trimmed();
        const QString body = sheet.mid(open + 1, (close < 0 ? sheet.size() : close) - open - 1).trimmed();
        if (!head.isEmpty()) out << Rule{splitSelectors(head), body};
        if (close < 0) break;
        at = close + 1;
    }
    return out;
}

struct Raised {
    QString sheet;
    int ceiling = 0;
};

// The text `sheet` becomes when its every selector weighs more than `floor`
// (selector weights as Qt counts them), all raised alike so that they keep
// their order: what ranks one sheet above another inside a single sheet.
// `ceiling` says the most any of its selectors now weighs.
QString raisedStyleSheet(const QString& sheet, int floor, int* ceiling);

// Sheets repeat (the same few on every field of a form): each raised once.
QHash<QString, Raised>& raisedCache() {
    static QHash<QString, Raised> cache;
    return cache;
}

// The sheets a widget's look comes from besides the theme's rules: its
// ancestors' (outermost first), then its own.
QStringList sheetsAbove(const QWidget* widget, const QString& own) {
    QStringList out;
    if (!own.isEmpty()) out << own;
    for (const QObject* o = widget->parent(); o; o = o->parent()) {
        if (!o->isWidgetType()) continue;
        const QString sheet = ownStyleSheet(static_cast<const QWidget*>(o));
        if (!sheet.isEmpty()) out.prepend(sheet);
    }
    return out;
}

// The rules and every sheet above them, each raised over the one before.
QString wornSheet(const QWidget* widget, const QString& own) {
    const QString& rules = themeRulesFor(widget);
    const QStringList above = sheetsAbove(widget, own);
    if (above.isEmpty()) return rules;
    int floor = 0;
    (void)raisedStyleSheet(rules, -1, &floor);
    QString out = rules;
    for (const QString& sheet : above) {
        out += u'\n';
        out += raisedStyleSheet(sheet, floor, &floor);
    }
    return out;
}

class FieldStyler : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::StyleChange) return false;
        if (watched == dressing_ || !watched->isWidgetType() || rulesStore().isEmpty()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!styledByFieldRules(w)) return false;
        // Before it is polished, a widget may still move: it is dressed then,
        // but for a sheet its own code just gave it, worn at once so that
        // polishing it does not style its inner parts a second time.
        if (type == QEvent::StyleChange && !w->testAttribute(Qt::WA_WState_Polished) &&
            (w->styleSheet().isEmpty() || w->styleSheet() == w->property(kWornSheet).toString()))
            return false;
        dress(w);
        return false;
    }

private:
    void dress(QWidget* w) {
        const QString own = ownStyleSheet(w);
        const QString worn = wornSheet(w, own);
        w->setProperty(kOwnSheet, own);
        w->setProperty(kWornSheet, worn);
        if (w->styleSheet() == worn) return;
        // Its inner parts polished meanwhile (a text field's scroll bars) are
        // dressed as they come; only its own events are its own doing.
        QObject* outer = dressing_;
        dressing_ = w;
        w->setStyleSheet(worn);
        dressing_ = outer;
    }
    QObject* dressing_ = nullptr;
};
QString raisedStyleSheet(const QString& sheet, int floor, int* ceiling) {
    const QString key = QString::number(floor) + u'\x1f' + sheet;
    auto& cache = raisedCache();
    if (auto it = cache.constFind(key); it != cache.constEnd()) {
        if (ceiling) *ceiling = it->ceiling;
        return it->sheet;
    }
    const QList<Rule> rules = parseSheet(sheet);
    int low = INT_MAX;
    int high = 0;
    for (const Rule& r : rules)
        for (const QString& s : r.selectors) {
            const Weight w = selectorWeight(s);
            low = qMin(low, w.low);
            high = qMax(high, w.high);
        }
    if (rules.isEmpty()) low = 0;
    // Every selector of the sheet goes up by the same weight, so that they
    // keep their order among themselves.
    const int times = floor < low ? 0 : (floor - low) / kAttributeWeight + 1;
    QString out;
    for (const Rule& r : rules) {
        QStringList selectors;
        for (const QString& s : r.selectors) selectors << raisedSelector(s, times);
        out += selectors.join(QStringLiteral(", ")) + QStringLiteral(" { ") + r.body + QStringLiteral(" }\n");
    }
    Raised raised{out, high + times * kAttributeWeight};
    if (cache.size() > 4096) cache.clear();
    cache.insert(key, raised);
    if (ceiling) *ceiling = raised.ceiling;
    return raised.sheet;
}
} // namespace

bool styledByFieldRules(const QWidget* w) {
    // The line edit inside a combo or spin box takes its look from that box
    // (Qt styles it only when it has a sheet of its own): it is left alone.
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget()) && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QScrollBar*>(w);
}

QString ownStyleSheet(const QWidget* w) {
    const QString sheet = w->styleSheet();
    if (sheet.isEmpty()) return sheet;
    const QVariant worn = w->property(kWornSheet);
    if (worn.isValid() && worn.toString() == sheet) return w->property(kOwnSheet).toString();
    return sheet;
}

const QString& installedFieldRules() { return rulesStore(); }

const QString& themeRulesFor(const QWidget* widget) {
    return qobject_cast<const QScrollBar*>(widget) ? scrollBarRulesStore() : fieldOnlyRulesStore();
}

void installFieldStyling(QApplication& app, const QString& rules) {
    static QPointer<FieldStyler> styler;
    rulesStore() = rules;
    raisedCache().clear();
    scrollBarRulesStore().clear();
    fieldOnlyRulesStore().clear();
    for (const Rule& r : parseSheet(rules)) {
        const bool scrollBar = std::all_of(r.selectors.begin(), r.selectors.end(),
                                           [](const QString& s) { return s.startsWith(QLatin1String("QScrollBar")); });
        (scrollBar ? scrollBarRulesStore() : fieldOnlyRulesStore()) += r.selectors.join(QStringLiteral(", ")) + QStringLiteral(" { ") + r.body + QStringLiteral(" }\n");
    }
    if (!styler) {
        styler = new FieldStyler(&app);
        app.installEventFilter(styler);
    }
}
