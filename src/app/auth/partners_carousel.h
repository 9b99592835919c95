#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>

// A partner business shown on the welcome screen's strip.
struct PartnerInfo {
    QString name;
    const char* categorySource = ""; // short activity label, French source
    QString logo;                               // a PNG resource path
    QString link;                               // the partner's page
    QString category() const;
};

// The fixed list, in the order of the cards.
const QList<PartnerInfo>& partnerList();

// The partner strip: the list shown twice in a row, scrolling by itself to
// the left without end, paused while the user drags it and again 2 s after it
// came to rest. A tap opens the partner's link outside the application. The
// timers run only while the strip is shown.
class PartnersCarousel : public QWidget {
    Q_OBJECT
public:
    explicit PartnersCarousel(QWidget* parent = nullptr);

    // The strip's loop quantities and state, read by tests.
    double offset() const { return offset_; }
    double maxExtent() const;
    double halfExtent() const { return maxExtent() / 2; }
    bool isLoopReady() const { return loopReady_; }
    bool isPaused() const { return paused_; }
    bool isTicking() const { return tick_.isActive(); }
    bool isResumePending() const { return resume_.isActive(); }
    QWidget* strip() const;
    static constexpr double contentWidth() { return 12 + 20 * 148 + 19 * 12 + 12; }
    // Opens a link outside the application (the system's browser); false when it cannot.
    using UrlOpener = std::function<bool(const QUrl&)>;
    static UrlOpener& urlOpener();

    // Used by the strip's pointer handling.
    void beginDrag();
    void dragTo(double offset);
    void endMovement();
    void openPartner(const PartnerInfo& partner);
    void jumpTo(double offset);
    // Stops the automatic scroll while the page waits on a sign-in, so that
    // the strip's repaints do not delay the answer's handling; false lets it go on.
    void setHeld(bool held);
    bool isHeld() const { return held_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void initLoop();
    void startAutoScroll();
    void pauseAutoScroll();
    void scheduleResumeAutoScroll();
    void normalizeLoopPosition();
    void retranslate();

    class PartnerStrip* strip_;
    class QLabel* title_;
    class QLabel* hint_;
    QTimer tick_;
    QTimer resume_;
    double offset_ = 0;
    bool paused_ = false;
    bool held_ = false;
    bool loopReady_ = false;
    bool initPending_ = false;
};
