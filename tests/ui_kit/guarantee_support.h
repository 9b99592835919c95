#pragma once

// Input and display as the user meets them.

// A wheel turn as the window system delivers it: to the widget under the
// point, spontaneous, so the application gives focus by policy and passes an
// ignored turn on to the parents exactly as for a real mouse.
#include <QApplication>
#include <QScrollArea>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

inline void wheelTurn(QWidget* over, int notches = -1, QPoint at = {}) {
    // The pointer can only be over what is in view.
    for (QWidget* p = over->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(over, 0, 0);
    if (at.isNull()) at = over->rect().center();
    QWidget* window = over->window();
    const QPoint inWindow = over->mapTo(window, at);
    QWidget* target = window->childAt(inWindow);
    if (!target) target = window;
    const QPointF local = target->mapFrom(window, inWindow);
    QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
}

// What a button, check box or chip shows of its text: a single "&" marks a
// mnemonic and is not drawn, "&&" is drawn as "&".
inline QString shownButtonText(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

// The share of pixels along a widget's middle line, as drawn over its parent,
// that differ clearly from the button's text colour: near 0 when the button
// is drawn in the colour of its own text (white on white).
#include <QImage>
inline double contrastShareAcross(QWidget* button, QColor text) {
    QWidget* parent = button->parentWidget();
    const QImage img = parent->grab(button->geometry()).toImage();
    if (img.isNull() || img.width() == 0) return 0;
    const int y = img.height() / 2;
    int differing = 0;
    for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        const int d = qAbs(c.red() - text.red()) + qAbs(c.green() - text.green()) + qAbs(c.blue() - text.blue());
        if (d > 120) ++differing;
    }
    return double(differing) / img.width();
}

// Whether the user can get to a widget in this window: it is shown, at least
// its own minimum height (not squashed), and inside the window once the
// scroll areas around it bring it into view.
#include <QScrollArea>
inline bool reachable(QWidget* w, QWidget* window) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w, 0, 0);
    QApplication::processEvents();
    if (!w->isVisible()) return false;
    if (w->height() < w->minimumSizeHint().height()) return false;
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return window->rect().contains(r);
}

// Picks a date in a date field as the user does: a click in its box opens
// the picker, its confirm button takes the day it offers first. That day as
// "yyyy-MM-dd", or empty when no picker came.
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include <QPushButton>
#include <QTest>
inline QString pickDate(CorvantaDateField* field) {
    for (QWidget* p = field->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(field, 0, 0);
    QApplication::processEvents();
    auto* box = field->findChild<QWidget*>(QStringLiteral("dateFieldBox"));
    if (!box) return {};
    const CorvantaDateField::OpenPlan plan = field->planAt(QDateTime::currentDateTime());
    const QString offered = corvantaClampDate(plan.initial, plan.first, plan.last).date().toString(QStringLiteral("yyyy-MM-dd"));
    CorvantaModalRoute* before = CorvantaModalRoute::topmost(field->window());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QApplication::processEvents();
    CorvantaModalRoute* picker = CorvantaModalRoute::topmost(field->window());
    if (!picker || picker == before) return {};
    auto* confirm = picker->findChild<QPushButton*>(QStringLiteral("confirmDate"));
    if (!confirm) return {};
    confirm->click();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return offered;
}

// What a user would see wrong in a laid-out page, one line per fault:
// - two shown widgets of one layout that overlap (a block drawn over another:
//   the layout gave them less than their minimum);
// - a text cut short: a label, kit text or button whose text is elided or
//   wider than the room it was given, a wrapping text shorter than its lines.
// Widgets placed by hand over others (a floating button) are in no layout and
// are not compared.
#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QTextDocument>
#include "app/widgets/corvanta_box.h"

inline bool layoutHolds(const QLayout* layout, const QWidget* w) {
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return true;
        if (item->layout() && layoutHolds(item->layout(), w)) return true;
    }
    return false;
}

inline QString faultName(const QWidget* w) {
    QString name = w->objectName();
    for (const QWidget* p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget()) name = p->objectName() + QStringLiteral("/…");
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

inline QStringList layoutFaults(QWidget* root) {
    QStringList faults;
    const auto shown = [](const QWidget* w) { return w->isVisible() && !w->geometry().isEmpty(); };
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (!shown(w) || w->isWindow()) continue;
        // A text cut short.
        if (auto* t = qobject_cast<CorvantaText*>(w); t && !t->text().isEmpty()) {
            if (t->isElided()) faults << QStringLiteral("%1 cuts \"%2\"").arg(faultName(w), t->text());
            else if (t->height() + 1 < t->heightForWidth(t->width()))
                faults << QStringLiteral("%1 is %2 px tall for %3 px of \"%4\"").arg(faultName(w)).arg(t->height()).arg(t->heightForWidth(t->width())).arg(t->text());
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && l->pixmap().isNull()) {
            const int room = l->contentsRect().width() - 2 * l->margin() - (l->indent() > 0 ? l->indent() : 0);
            int need = 0;
            if (l->wordWrap()) {
                if (l->height() + 1 < l->heightForWidth(l->width()))
                    faults << QStringLiteral("%1 is %2 px tall for %3 px of \"%4\"").arg(faultName(w)).arg(l->height()).arg(l->heightForWidth(l->width())).arg(l->text());
            } else if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) {
                QTextDocument doc;
                doc.setDefaultFont(l->font());
                doc.setHtml(l->text());
                doc.setDocumentMargin(0);
                need = int(doc.idealWidth());
            } else {
                for (const QString& line : l->text().split(u'\n')) need = qMax(need, l->fontMetrics().horizontalAdvance(line));
            }
            if (need > room + 1) faults << QStringLiteral("%1 cuts \"%2\" (%3 px in %4)").arg(faultName(w), l->text()).arg(need).arg(room);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            if (b->width() + 1 < b->sizeHint().width())
                faults << QStringLiteral("%1 cuts \"%2\" (%3 px of %4)").arg(faultName(w), b->text()).arg(b->width()).arg(b->sizeHint().width());
        }
        // Drawn over a sibling of its layout.
        QLayout* layout = w->layout();
        if (!layout) continue;
        QList<QWidget*> kids;
        for (QObject* o : w->children())
            if (auto* k = qobject_cast<QWidget*>(o); k && !k->isWindow() && shown(k) && layoutHolds(layout, k)) kids << k;
        for (int i = 0; i < kids.size(); ++i) {
            QWidget* a = kids[i];
            for (int j = i + 1; j < kids.size(); ++j) {
                const QRect overlap = a->geometry() & kids[j]->geometry();
                if (overlap.width() > 1 && overlap.height() > 1)
                    faults << QStringLiteral("%1 overlaps %2").arg(faultName(a), faultName(kids[j]));
            }
        }
    }
    return faults;
}
