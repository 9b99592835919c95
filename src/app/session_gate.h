#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

class QStackedLayout;

// Asks once whether the stored session is still valid: the splash screen
// while it waits, then the welcome screen, or the home of the signed-in user.
// The question is asked once the splash has been painted, never before the
// first frame.
class SessionGate : public QWidget {
    Q_OBJECT
public:
    explicit SessionGate(QWidget* parent = nullptr);
    bool answered() const { return answered_; }
    // Whether the page the check led to (the welcome screen or the home) has
    // been painted; pageShown() says when.
    bool pageShown() const { return pageShown_; }
    // Whether the stored session is being (or was) asked for.
    bool checkStarted() const { return checkStarted_; }
    QWidget* current() const;

signals:
    void pageShownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startCheck();
    void onAnswer(bool signedIn);
    QStackedLayout* stack_;
    QWidget* splash_;
    QPointer<QWidget> page_; // the page shown after the check, watched for its first paint
    bool signedIn_ = false;
    bool checkStarted_ = false;
    bool answered_ = false;
    bool pageShown_ = false;
};

// Wraps a home: when the window comes back to the foreground it renews the
// session (two tries, 400 ms apart) and signs the user out when both fail.
class SessionPersistenceScope : public QWidget {
    Q_OBJECT
public:
    explicit SessionPersistenceScope(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

    static int retryDelayMs();
    static void setRetryDelayForTesting(std::optional<int> ms); // none: the program's own

    // Runs one renewal, as a return to the foreground does.
    void renewSession();

signals:
    void renewalFinished(bool signedIn);

private:
    void onApplicationState(Qt::ApplicationState state);
    QPointer<QWidget> child_;
};
