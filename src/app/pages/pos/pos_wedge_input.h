#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QTimer;

// Tells a keyboard-wedge scanner from a person typing in the search field by
// the timing of the keys: a scanner sends its code as a burst of keys a few
// milliseconds apart, ending with Enter. Every key still reaches the field as
// it comes, so none is lost; what differs is what follows:
// - a typed key asks for the filter at once (`onTyped`);
// - keys of a burst do not; when the burst stops without Enter, the filter is
//   asked for once (`onTyped`), and when it ends with Enter, the burst's own
//   characters are handed over as one code (`onScanned`), whatever the field
//   held before the burst.
// A typed Enter is left to the field (its own submit).
class PosWedgeInput : public QObject {
    Q_OBJECT
public:
    // Keys closer than this belong to one burst.
    static constexpr int burstGapMs = 25;

    explicit PosWedgeInput(QLineEdit* field);
    std::function<void()> onTyped;
    std::function<void(const QString& code)> onScanned;
    // Whether the keys now arriving are a burst (the filter waits for its end).
    bool inBurst() const { return burst_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endRun();
    QLineEdit* field_;
    QTimer* burstEnd_;
    QElapsedTimer clock_;
    qint64 lastKeyNs_ = -1;
    bool lastStamped_ = false;
    int runLength_ = 0;
    bool burst_ = false;
    QString runText_;
};
