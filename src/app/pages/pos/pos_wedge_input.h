#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QTimer;

// When the keys of a run came: a keyboard-wedge scanner sends its code as keys
// a few milliseconds apart. A key stamped by the window system is timed by
// when it was pressed, not when it is handled, so a burst stays whole while
// the screen was busy between its keys.
class PosKeyClock {
public:
    // Keys closer than this belong to one burst.
    static constexpr int burstGapMs = 25;

    PosKeyClock() { clock_.start(); }
    // Whether this key follows the last one marked closely enough to be of its burst.
    bool follows(const QKeyEvent* key) const;
    void mark(const QKeyEvent* key);
    void reset() { lastKeyNs_ = -1; }

private:
    qint64 when(const QKeyEvent* key) const;
    QElapsedTimer clock_;
    qint64 lastKeyNs_ = -1;
    bool lastStamped_ = false;
};

// Tells a keyboard-wedge scanner from a person typing in the search field by
// the timing of the keys. Every key still reaches the field as it comes, so
// none is lost; what differs is what follows:
// - no key asks for the filter while a run may still become a burst: a run's
//   first key is held for the burst gap (a scan's first key would otherwise
//   filter the whole catalogue, and the grid lay out its cards twice a scan);
// - when the run stops without Enter (a typed key, fast typing, a scanner
//   sending no Enter), the filter is asked for once (`onTyped`), and when a
//   burst ends with Enter, its own characters are handed over as one code
//   (`onScanned`), whatever the field held before the burst. A burst whose
//   next keys were held up behind a busy moment of the screen is still one
//   code: their stamps, not the time they are handled, say it goes on.
// A typed Enter is left to the field (its own submit).
class PosWedgeInput : public QObject {
    Q_OBJECT
public:
    static constexpr int burstGapMs = PosKeyClock::burstGapMs;

    explicit PosWedgeInput(QLineEdit* field);
    std::function<void()> onTyped;
    std::function<void(const QString& code)> onScanned;
    // Whether a run of keys is under way that is or may become a burst, from
    // its first key until the gap after its last: the filter waits for its end.
    bool inBurst() const { return runLength_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endRun();
    void flushRun();
    void pauseRun();
    QLineEdit* field_;
    QTimer* burstEnd_;
    PosKeyClock clock_;
    int runLength_ = 0;
    bool burst_ = false;
    QString runText_;
};

// Whether a key types a character (Shift aside, no shortcut modifier).
bool posKeyTypesText(const QKeyEvent* key);
