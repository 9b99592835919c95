#include "app/pages/pos/pos_wedge_input.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

PosWedgeInput::PosWedgeInput(QLineEdit* field) : QObject(field), field_(field), burstEnd_(new QTimer(this)) {
    clock_.start();
    burstEnd_->setSingleShot(true);
    burstEnd_->setInterval(burstGapMs);
    // A burst that stops without Enter was fast typing (or a scanner sending no
    // Enter): the field's text filters the grid as typing would.
    connect(burstEnd_, &QTimer::timeout, this, [this] {
        const bool wasBurst = burst_;
        endRun();
        if (wasBurst && onTyped) onTyped();
    });
    field_->installEventFilter(this);
}

void PosWedgeInput::endRun() {
    burstEnd_->stop();
    lastKeyNs_ = -1;
    runLength_ = 0;
    burst_ = false;
    runText_.clear();
}

bool PosWedgeInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_) return false;
    // The key's release comes after its press was handled (the field filtered
    // the grid): the wait for the burst's next key starts from there, so slow
    // handling of one key never ends a burst early.
    if (event->type() == QEvent::KeyRelease) {
        if (burstEnd_->isActive()) burstEnd_->start();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A key stamped by the window system is timed by when it was pressed, not
    // when it is handled: a burst stays whole while the screen was busy
    // between its keys (filtering a large catalogue after the first key).
    const bool stamped = key->timestamp() != 0;
    const qint64 now = stamped ? qint64(key->timestamp()) * 1000000 : clock_.nsecsElapsed();
    const qint64 gap = now - lastKeyNs_;
    const bool close = lastKeyNs_ >= 0 && lastStamped_ == stamped && gap >= 0 && gap <= qint64(burstGapMs) * 1000000;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (!(burst_ && close)) {
            endRun();
            return false; // a typed Enter: the field submits its text
        }
        const QString code = runText_;
        endRun();
        if (onScanned) onScanned(code);
        return true;
    }
    const QString text = key->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!printable) {
        endRun();
        return false;
    }
    if (!close) {
        endRun();
        runLength_ = 1;
    } else {
        ++runLength_;
        burst_ = true;
    }
    runText_ += text;
    lastKeyNs_ = now;
    lastStamped_ = stamped;
    burstEnd_->start();
    return false; // the field inserts the character
}
