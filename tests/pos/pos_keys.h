#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <QWindow>

// Keys stamped as the window system stamps them, on one clock for the tests:
// what they are (a scanner's burst or a person typing) is read from their
// stamps, never from how fast a loaded machine happens to deliver them.
inline ulong& posKeyStamp() {
    static ulong stamp = 1000000;
    return stamp;
}
inline void posSendKey(QWidget* target, int key, const QString& text) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(posKeyStamp());
        QApplication::sendEvent(target, &event);
    }
}
// A keyboard-wedge scanner: the code's keys `gapMs` apart, then Enter. The
// keys are queued to the focus widget's window as the window system queues a
// burst and delivered together, so no timer runs between two of them however
// slow each is; each goes to the widget that has the focus when it arrives.
inline void posScanBurst(const QString& code, int gapMs = 1) {
    posKeyStamp() += 1000; // well apart from the previous key
    QObject* target = QApplication::focusWidget();
    if (QWindow* window = QApplication::focusWidget()->window()->windowHandle()) target = window;
    auto post = [&](int key, const QString& text) {
        posKeyStamp() += ulong(gapMs);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            auto* event = new QKeyEvent(type, key, Qt::NoModifier, text);
            event->setTimestamp(posKeyStamp());
            QCoreApplication::postEvent(target, event);
        }
    };
    for (const QChar ch : code) post(ch.toUpper().unicode(), QString(ch));
    post(Qt::Key_Return, QStringLiteral("\r"));
    QCoreApplication::sendPostedEvents(target);
}
// A person typing into the focus widget: each key stamped well apart from the one before.
inline void posTypeKey(QChar key) {
    posKeyStamp() += 1000;
    posSendKey(QApplication::focusWidget(), key.toUpper().unicode(), QString(key));
}
inline void posTypeKey(char key) { posTypeKey(QChar::fromLatin1(key)); }
inline void posTypeText(const QString& text) {
    for (const QChar c : text) posTypeKey(c);
}
