#include "app/theme/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>

namespace {
const char* const kAutoName = "corvantaAutoAccessibleName";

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

void refresh(QWidget* w) {
    if (!needsAccessibleName(w)) return;
    const QString current = w->accessibleName();
    const bool ours = w->property(kAutoName).toString() == current;
    if (!current.isEmpty() && !ours) return; // the screen named it
    // A button with a caption is read by its caption, live: nothing to add.
    if (current.isEmpty())
        if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !readable(b->text()).isEmpty()) return;
    const QString name = derivedAccessibleName(w);
    if (name == current) return;
    w->setAccessibleName(name);
    w->setProperty(kAutoName, name);
}

class AccessibleNames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::FocusIn:
        case QEvent::ToolTipChange:
            if (watched->isWidgetType()) refresh(static_cast<QWidget*>(watched));
            break;
        case QEvent::LanguageChange:
            // The widget retranslates on this very event: read its texts after it did.
            if (watched->isWidgetType()) {
                QPointer<QWidget> w(static_cast<QWidget*>(watched));
                QMetaObject::invokeMethod(this, [w] { if (w) refresh(w); }, Qt::QueuedConnection);
            }
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

bool needsAccessibleName(const QWidget* w) {
    if (!w || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) return false;
    if (w->isWindow()) return false;
    // Scroll areas and their viewports are containers; item views and text
    // editors are scroll areas too, and controls.
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
               qobject_cast<const QPlainTextEdit*>(w);
    // A spin box's or combo box's inner line edit is named through its owner.
    if (qobject_cast<const QLineEdit*>(w) && w->parentWidget() &&
        (qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<const QComboBox*>(w->parentWidget())))
        return false;
    return true;
}

QString derivedAccessibleName(const QWidget* w) {
    QString name;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) name = readable(b->text());
    else if (const auto* e = qobject_cast<const QLineEdit*>(w)) name = readable(e->placeholderText());
    else if (const auto* t = qobject_cast<const QTextEdit*>(w)) name = readable(t->placeholderText());
    else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) name = readable(p->placeholderText());
    else if (const auto* c = qobject_cast<const QComboBox*>(w)) name = readable(c->placeholderText());
    if (name.isEmpty()) name = fieldLabel(w);
    if (name.isEmpty()) name = readable(plainText(w->toolTip()));
    if (name.isEmpty() && !qobject_cast<const QAbstractScrollArea*>(w)) name = childTexts(w);
    if (name.isEmpty() && qobject_cast<const QAbstractButton*>(w)) name = childTexts(w);
    return name;
}

QString spokenAccessibleName(QWidget* w) {
    QAccessibleInterface* iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return iface ? readable(iface->text(QAccessible::Name)) : QString();
}

void installAccessibleNames(QApplication& app) {
    static QPointer<AccessibleNames> names;
    if (names) return;
    names = new AccessibleNames(&app);
    app.installEventFilter(names);
}
