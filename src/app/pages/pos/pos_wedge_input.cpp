#include "app/pages/pos/pos_wedge_input.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

qint64 PosKeyClock::when(const QKeyEvent* key) const {
    return key->timestamp() != 0 ? qint64(key->timestamp()) * 1000000 : clock_.nsecsElapsed();
}

bool PosKeyClock::follows(const QKeyEvent* key) const {
    const qint64 gap = when(key) - lastKeyNs_;
    return lastKeyNs_ >= 0 && lastStamped_ == (key->timestamp() != 0) && gap >= 0 &&
           gap <= qint64(burstGapMs) * 1000000;
}

void PosKeyClock::mark(const QKeyEvent* key) {
    lastKeyNs_ = when(key);
    lastStamped_ = key->timestamp() != 0;
}

bool posKeyTypesText(const QKeyEvent* key) {
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

PosWedgeInput::PosWedgeInput(QLineEdit* field) : QObject(field), field_(field), burstEnd_(new QTimer(this)) {
    burstEnd_->setSingleShot(true);
    burstEnd_->setInterval(burstGapMs);
    // A run that stops without Enter was typing (or a scanner sending no
    // Enter): the field's text filters the grid as typing would.
    connect(burstEnd_, &QTimer::timeout, this, [this] { pauseRun(); });
    field_->installEventFilter(this);
}

void PosWedgeInput::endRun() {
    burstEnd_->stop();
    clock_.reset();
    runLength_ = 0;
    burst_ = false;
    runText_.clear();
}

void PosWedgeInput::flushRun() {
    // A key that is no character ends the run: what it held filters now, before
    // the key acts on it (a submit, the arrows into the results).
    const bool held = runLength_ > 0;
    endRun();
    if (held && onTyped) onTyped();
}

void PosWedgeInput::pauseRun() {
    // The gap passed by this screen's clock, which may only mean the screen
    // was busy while the burst's next keys waited in the queue: what the run
    // holds filters now, as typed, but a key stamped within the gap of the
    // last one still continues it, so a scan held up is never cut in two.
    if (runLength_ == 0) return;
    runLength_ = 0;
    if (onTyped) onTyped();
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
    const bool close = clock_.follows(key);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (!(burst_ && close)) {
            flushRun();
            return false; // a typed Enter: the field submits its text, filtered
        }
        const QString code = runText_;
        endRun();
        if (onScanned) onScanned(code);
        return true;
    }
    if (!posKeyTypesText(key)) {
        flushRun();
        return false;
    }
    if (!close) {
        endRun();
        runLength_ = 1;
    } else {
        ++runLength_;
        burst_ = true;
    }
    runText_ += key->text();
    clock_.mark(key);
    burstEnd_->start();
    return false; // the field inserts the character
}
