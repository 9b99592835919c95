#include "app/theme/accessible_names.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
// Icon-font glyphs live in the private use area: a screen reader says nothing
// useful for them. Mnemonic ampersands are not read either.
QString readable(QString text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.category() == QChar::Other_PrivateUse) continue;
        if (c.isHighSurrogate() && i + 1 < text.size()) {
            const char32_t u = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
            if (QChar::category(u) == QChar::Other_PrivateUse) continue;
            out += QString::fromUcs4(&u, 1);
            continue;
        }
        if (c == u'&') {
            if (i + 1 < text.size() && text.at(i + 1) == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += c;
    }
    return out.simplified();
}

QString plainText(const QString& maybeRich) {
    if (!Qt::mightBeRichText(maybeRich)) return maybeRich;
    QTextDocument doc;
    doc.setHtml(maybeRich);
    return doc.toPlainText();
}

// The texts a custom control shows through its labels and painted texts
// (which publish theirs as a "text" property), in reading order.
QString childTexts(const QWidget* w) {
    QStringList parts;
    const auto children = w->findChildren<QWidget*>();
    for (const QWidget* l : children) {
        if (!l->isVisibleTo(w) || (!qobject_cast<const QLabel*>(l) && !l->inherits("CorvantaText"))) continue;
        const QString t = readable(plainText(l->property("text").toString()));
        if (!t.isEmpty() && !parts.contains(t)) parts << t;
        if (parts.size() == 3) break;
    }
    return parts.join(QStringLiteral(", "));
}

QString fieldLabel(const QWidget* w) {
    // A label that names the field (its buddy) within the same parent.
    if (const QWidget* parent = w->parentWidget()) {
        const auto labels = parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        for (const QLabel* l : labels)
            if (l->buddy() == w) return readable(plainText(l->text()));
    }
    return {};
}

bool isCaption(const QWidget* w) { return qobject_cast<const QLabel*>(w) || w->inherits("CorvantaText"); }

// The caption a form shows above (or before) a field: the label laid out just
// before it, or before the box holding it (a field's frame, its row). Another
// control in between means the label is not this field's.
QString fieldCaption(const QWidget* field) {
    const QWidget* branch = field;
    for (int depth = 0; depth < 4 && branch->parentWidget() && !branch->isWindow(); ++depth) {
        const QWidget* parent = branch->parentWidget();
        QLayout* layout = parent->layout();
        if (!layout) return {};
        if (auto* form = qobject_cast<QFormLayout*>(layout))
            if (QWidget* label = form->labelForField(const_cast<QWidget*>(branch)); label && isCaption(label))
                return readable(plainText(label->property("text").toString()));
        const int at = layout->indexOf(const_cast<QWidget*>(branch));
        if (at < 0) return {};
        for (int i = at - 1; i >= 0; --i) {
            QWidget* before = layout->itemAt(i) ? layout->itemAt(i)->widget() : nullptr;
            if (!before || before->isHidden()) continue;
            if (!isCaption(before)) return {};
            const QString t = readable(plainText(before->property("text").toString()));
            if (!t.isEmpty()) return t;
        }
        // First in its box: the box's own caption names it, when the box holds no other control.
        const auto controls = parent->findChildren<QWidget*>();
        const int focusable = int(std::count_if(controls.cbegin(), controls.cend(), [](const QWidget* c) {
            return (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !c->isHidden() &&
                   !qobject_cast<const QAbstractButton*>(c);
        }));
        if (focusable > 1) return {};
        branch = parent;
    }
    return {};
}

// A switch or check box drawn without a caption of its own beside the title
// of its tile or row: the box it sits in names it by the first text it shows,
// when the box holds no other control the texts could belong to.
QString boxCaption(const QWidget* w) {
    const QWidget* box = w->parentWidget();
    if (!box || box->isWindow()) return {};
    const auto controls = box->findChildren<QWidget*>();
    const bool alone = std::none_of(controls.cbegin(), controls.cend(), [w, box](const QWidget* c) {
        return c != w && c->isVisibleTo(box) && ((c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus || qobject_cast<const QAbstractButton*>(c));
    });
    return alone ? childTexts(box).section(QStringLiteral(", "), 0, 0) : QString();
}

// A button a field shows inside its frame (clear, reveal, scan, or a
// leading icon) is its action: the action's tooltip or text names it; an
// icon that only decorates the field reads as the field it sits in.
QString fieldButtonName(const QWidget* w) {
    const auto* button = qobject_cast<const QToolButton*>(w);
    const auto* field = w->parentWidget() ? qobject_cast<const QLineEdit*>(w->parentWidget()) : nullptr;
    if (!button || !field) return {};
    if (const QAction* action = button->defaultAction()) {
        if (QString t = readable(plainText(action->toolTip())); !t.isEmpty()) return t;
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QLineEdit*>(field));
    return iface ? readable(iface->text(QAccessible::Name)) : QString();
}

// A placeholder names a field only when it says something: an example value
// ("192.168.1.100") or bullets have no word in them.
QString wordsOnly(const QString& text) {
    const QString t = readable(text);
    for (const QChar c : t)
        if (c.isLetter()) return t;
    return {};
}

// A tappable box (a chip, a card, a tile) that takes taps now: Qt sees a plain
// widget and would announce a filler.
bool isTapBox(const QWidget* w) { return w->inherits("CorvantaTapBox") && w->focusPolicy() != Qt::NoFocus; }

// The kit's tab bar, when the widget is one of its tabs.
const QWidget* tabBarOf(const QWidget* w) {
    if (!qobject_cast<const QAbstractButton*>(w)) return nullptr;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->inherits("KitTabBar")) return p;
        if (p->isWindow()) break;
    }
    return nullptr;
}

// One of a set where choosing one drops the others: a filter's chips, the
// checkable buttons of an exclusive group.
bool isExclusiveChoice(const QWidget* w) {
    if (w->inherits("KitChip")) return w->property("filterKey").isValid();
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->isCheckable() && (b->autoExclusive() || (b->group() && b->group()->exclusive()));
}

// A tile or button its screen marks "selected" (a shop, a payment method, a
// printer's mode): a screen reader says whether it is the one chosen.
bool isMarkedChoice(const QWidget* w) {
    return (isTapBox(w) || qobject_cast<const QAbstractButton*>(w)) && !w->inherits("KitChip") && !tabBarOf(w) &&
           w->property("selected").isValid();
}

bool isRoute(const QWidget* w) { return w->inherits("CorvantaModalRoute"); }

// The sheet or dialog on top of the window, while one is open.
const QWidget* openRoute(const QWidget* w) {
    const QWidget* window = w->window();
    const QWidget* top = nullptr;
    for (const QObject* c : window->children())
        if (c->isWidgetType() && isRoute(static_cast<const QWidget*>(c)) && static_cast<const QWidget*>(c)->isVisible())
            top = static_cast<const QWidget*>(c);
    return top;
}

// What lies behind an open sheet is not there for a screen reader: only the
// sheet (and what holds it) is.
bool behindOpenSheet(const QWidget* w) {
    const QWidget* route = openRoute(w);
    if (!route || w == route || w->isWindow()) return false;
    return !route->isAncestorOf(w) && !w->isAncestorOf(route);
}

// The title a sheet's header shows: the kit header's, else the first title
// of the sheet's own header (a text named "…Title": a printer sheet's, the
// language sheet's, a dialog's, a picker's), nearest the top of the tree.
QString routeTitle(const QWidget* route) {
    const auto shown = [route](const QWidget* t) {
        return t->isVisibleTo(route) ? readable(plainText(t->property("text").toString())) : QString();
    };
    for (const QWidget* t : route->findChildren<QWidget*>(QStringLiteral("sheetTitle")))
        if (QString title = shown(t); !title.isEmpty()) return title;
    QList<const QWidget*> level{route};
    while (!level.isEmpty()) {
        QList<const QWidget*> next;
        for (const QWidget* p : level)
            for (const QObject* c : p->children()) {
                if (!c->isWidgetType()) continue;
                const auto* w = static_cast<const QWidget*>(c);
                if (w->objectName().endsWith(QLatin1String("Title")) && !w->objectName().endsWith(QLatin1String("SubTitle")))
                    if (QString title = shown(w); !title.isEmpty()) return title;
                next << w;
            }
        level = next;
    }
    return {};
}

constexpr const char* kRoleProperty = "corvantaAccessibleRole";

QAccessible::Role kitRole(const QWidget* w, QAccessible::Role own) {
    if (const QVariant set = w->property(kRoleProperty); set.isValid()) return QAccessible::Role(set.toInt());
    if (isRoute(w)) return QAccessible::Dialog;
    if (w->inherits("KitTabBar")) return QAccessible::PageTabList;
    if (tabBarOf(w)) return QAccessible::PageTab;
    if (isExclusiveChoice(w)) return QAccessible::RadioButton;
    if (isTapBox(w)) return QAccessible::Button;
    // A plain scroll area is a region (a panel), not a filler.
    if (own == QAccessible::Client && qobject_cast<const QScrollArea*>(w)) return QAccessible::Pane;
    return own;
}

std::function<void(QObject*)>& nameChangeObserver() {
    static std::function<void(QObject*)> observer;
    return observer;
}

// Tells assistive technology when a derived name changes. Qt announces a
// change of a button's caption or of a name a screen sets, not of the texts a
// name is derived from (tooltip, placeholder, caption label, a card's texts):
// once a derived name has been read, this watches the control and those
// sources, and sends NameChanged when the name it reads next differs. It lives
// with the control and checks once per burst of events, outside painting.
class DerivedNameWatcher : public QObject {
public:
    static void watch(QWidget* w, const QString& spoken) {
        if (!w || w->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)) return;
        new DerivedNameWatcher(w, spoken);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::ToolTipChange:
        case QEvent::Paint:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::LanguageChange:
            schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr const char* kName = "derivedNameWatcher";
    DerivedNameWatcher(QWidget* w, const QString& spoken) : QObject(w), control_(w), last_(spoken) {
        setObjectName(QLatin1String(kName));
        w->installEventFilter(this);
        watchSources();
    }
    void schedule() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            check();
        });
    }
    // The caption label naming the control and the labels it shows: their
    // text changes reach the control only as their own repaint.
    void watchSources() {
        QWidget* w = control_;
        if (!w) return;
        QList<QWidget*> sources;
        if (QWidget* parent = w->parentWidget())
            for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (l->buddy() == w) sources << l;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(c) || c->inherits("CorvantaText")) sources << c;
        for (QWidget* source : sources) {
            if (watched_.contains(source)) continue;
            watched_ << source;
            source->installEventFilter(this);
        }
    }
    void check() {
        QWidget* w = control_;
        // A name the screen sets is announced by Qt itself.
        if (!w || !w->accessibleName().isEmpty()) return;
        watchSources();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const QString spoken = iface ? iface->text(QAccessible::Name) : QString();
        if (spoken == last_) return;
        last_ = spoken;
        // A button's caption is announced by Qt itself.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !readable(b->text()).isEmpty()) return;
        QAccessibleEvent changed(w, QAccessible::NameChanged);
        sendAccessibleEvent(changed);
        if (nameChangeObserver()) nameChangeObserver()(w);
    }
    QPointer<QWidget> control_;
    QList<QPointer<QWidget>> watched_;
    QString last_;
    bool pending_ = false;
};

// Qt's own interface of a widget (its role, states, actions, text and value),
// with the name derived from the widget's texts whenever the own one reads as
// nothing. Built only when an assistive technology (or a test) asks for the
// widget, and derived again on every read, so it follows retranslations,
// tooltips and captions; a watcher announces their changes.
class NamedInterface : public QAccessibleInterface {
public:
    explicit NamedInterface(QAccessibleInterface* own)
        : own_(own), ownId_(QAccessible::uniqueId(own)), object_(own->object()) {}
    // Qt's cache held the own interface under the widget before this one took
    // its place there: it leaves with this one.
    ~NamedInterface() override {
        if (QAccessible::accessibleInterface(ownId_) == own_) QAccessible::deleteAccessibleInterface(ownId_);
    }
    QString text(QAccessible::Text t) const override {
        auto* o = own();
        QString mine = o ? o->text(t) : QString();
        if (t != QAccessible::Name) return mine;
        auto* w = qobject_cast<QWidget*>(object_.data());
        // A sheet is announced as a dialog: by the title of its header.
        if (w && isRoute(w) && readable(mine).isEmpty()) return routeTitle(w);
        if (!w || (!needsAccessibleName(w) && !isTapBox(w))) return mine;
        // An icon glyph in a caption reads as noise.
        mine = readable(mine);
        // Qt's own name may come from a caption label, which changes silently too.
        const QString spoken = mine.isEmpty() ? derivedAccessibleName(w) : mine;
        if (w->accessibleName().isEmpty()) DerivedNameWatcher::watch(w, spoken);
        return spoken;
    }
    bool isValid() const override { auto* o = own(); return o && o->isValid(); }
    QObject* object() const override { return object_.data(); }
    QWindow* window() const override { auto* o = own(); return o ? o->window() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto* o = own();
        return o ? o->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>{};
    }
    QAccessibleInterface* focusChild() const override { auto* o = own(); return o ? o->focusChild() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override { auto* o = own(); return o ? o->childAt(x, y) : nullptr; }
    QAccessibleInterface* parent() const override { auto* o = own(); return o ? o->parent() : nullptr; }
    // Behind an open sheet a control has no children either (a product grid's
    // cards are its items, not widgets the sheet's hiding would reach).
    bool hiddenBehindSheet() const {
        auto* w = qobject_cast<QWidget*>(object_.data());
        return w && behindOpenSheet(w);
    }
    QAccessibleInterface* child(int index) const override {
        auto* o = own();
        return o && !hiddenBehindSheet() ? o->child(index) : nullptr;
    }
    int childCount() const override {
        auto* o = own();
        return o && !hiddenBehindSheet() ? o->childCount() : 0;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* o = own();
        return o ? o->indexOfChild(child) : -1;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (auto* o = own()) o->setText(t, text);
    }
    QRect rect() const override { auto* o = own(); return o ? o->rect() : QRect(); }
    QAccessible::Role role() const override {
        auto* o = own();
        if (!o) return QAccessible::NoRole;
        auto* w = qobject_cast<QWidget*>(object_.data());
        return w ? kitRole(w, o->role()) : o->role();
    }
    QAccessible::State state() const override {
        auto* o = own();
        if (!o) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        QAccessible::State s = o->state();
        auto* w = qobject_cast<QWidget*>(object_.data());
        if (!w) return s;
        if (isRoute(w)) s.modal = true;
        if (behindOpenSheet(w)) {
            s.invisible = true;
            s.offscreen = true;
            s.focusable = false;
        }
        // A link or an action chip opens something: no check to read.
        if ((w->inherits("KitChip") && w->property("choice").toBool()) || isMarkedChoice(w)) {
            s.checkable = true;
            s.checked = w->property("selected").toBool();
        }
        if (const QWidget* bar = tabBarOf(w)) {
            const QString prefix = bar->property("tabName").toString() + QStringLiteral("Tab_");
            s.selectable = true;
            s.selected = w->objectName() == prefix + bar->property("currentKey").toString();
        }
        return s;
    }
    QColor foregroundColor() const override { auto* o = own(); return o ? o->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { auto* o = own(); return o ? o->backgroundColor() : QColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        auto* o = own();
        return o ? o->interface_cast(type) : nullptr;
    }

private:
    // The own interface stays in Qt's cache, which may delete it first (it
    // empties itself in any order when the application ends): ask the cache
    // whether it is still there before every use.
    QAccessibleInterface* own() const {
        return QAccessible::accessibleInterface(ownId_) == own_ ? own_ : nullptr;
    }
    QAccessibleInterface* own_;
    QAccessible::Id ownId_;
    QPointer<QObject> object_;
};

bool buildingOwnInterface = false;

QAccessibleInterface* namedInterfaceFactory(const QString&, QObject* object) {
    // Every widget: one asked for while still a window (before its parent
    // takes it) keeps this interface once it is a control.
    if (buildingOwnInterface || !object || !object->isWidgetType()) return nullptr;
    // Qt's factories build the widget's own interface; this one is asked first.
    buildingOwnInterface = true;
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(object);
    buildingOwnInterface = false;
    return own ? new NamedInterface(own) : nullptr;
}
} // namespace

bool needsAccessibleName(const QWidget* w) {
    if (!w || w->isWindow()) return false;
    // A button or a tappable box is a control for a screen reader even when Tab passes it by.
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus && !qobject_cast<const QAbstractButton*>(w)) return false;
    // A scroll area Tab stops on (to scroll it with the keys) is a region a
    // screen reader names when the focus lands there.
    if (qobject_cast<const QAbstractScrollArea*>(w)) return true;
    // A spin box's or combo box's inner line edit is named through its owner.
    if (qobject_cast<const QLineEdit*>(w) && w->parentWidget() &&
        (qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<const QComboBox*>(w->parentWidget())))
        return false;
    return true;
}

QString derivedAccessibleName(const QWidget* w) {
    QString name;
    QString placeholder;
    const bool field = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
                       qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
                       qobject_cast<const QAbstractSpinBox*>(w);
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) name = readable(b->text());
    else if (const auto* e = qobject_cast<const QLineEdit*>(w)) placeholder = e->placeholderText();
    else if (const auto* t = qobject_cast<const QTextEdit*>(w)) placeholder = t->placeholderText();
    else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) placeholder = p->placeholderText();
    else if (const auto* c = qobject_cast<const QComboBox*>(w)) placeholder = c->placeholderText();
    // A field is named by its caption; its placeholder is only a hint, often an example.
    if (name.isEmpty()) name = fieldLabel(w);
    if (name.isEmpty() && field) name = fieldCaption(w);
    if (name.isEmpty()) name = wordsOnly(placeholder);
    if (name.isEmpty()) name = readable(plainText(w->toolTip()));
    if (name.isEmpty()) name = fieldButtonName(w);
    if (name.isEmpty() && !qobject_cast<const QAbstractScrollArea*>(w)) name = childTexts(w);
    // A region by its caption, else by the heading it starts with.
    if (const auto* area = qobject_cast<const QScrollArea*>(w); name.isEmpty() && area && area->widget()) {
        name = fieldCaption(w);
        if (name.isEmpty()) name = childTexts(area->widget()).section(QStringLiteral(", "), 0, 0);
    }
    if (name.isEmpty() && qobject_cast<const QAbstractButton*>(w)) name = childTexts(w);
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); name.isEmpty() && b && b->isCheckable()) name = boxCaption(w);
    return name;
}

void sendAccessibleEvent(QAccessibleEvent& event) {
    if (QAccessible::isActive()) {
        QAccessible::updateAccessibility(&event);
        return;
    }
    // Qt keeps the installed handler to itself: read it by swapping it out and back.
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    if (handler) handler(&event);
    else QAccessible::updateAccessibility(&event);
}

void setAccessibleRole(QWidget* w, QAccessible::Role role) {
    if (w) w->setProperty(kRoleProperty, int(role));
}

QString spokenAccessibleName(QWidget* w) {
    QAccessibleInterface* iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return iface ? readable(iface->text(QAccessible::Name)) : QString();
}

void installAccessibleNames(QApplication&) {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(namedInterfaceFactory);
}

void observeAccessibleNameChangesForTesting(std::function<void(QObject*)> observer) { nameChangeObserver() = std::move(observer); }
