#pragma once

// The loading state of a page or form that must read its record before it may
// be used: a spinner while the read runs, the error with Retry when it
// failed. The page shows its own content (and its Save) only once the record
// was read, so nothing is ever saved over a record that was not.
//
// A page may give the error a title above its text and an icon of its own
// (a neutral cloud where the page is only out of reach), and may show a
// placeholder of its own shape (a KitSkeleton) in place of the spinner.
//
// Object names: <name>Loading, <name>LoadError, <name>LoadErrorTitle,
// <name>LoadErrorText, <name>LoadRetry.

#include "app/kit/tr3.h"

#include <QColor>
#include <QWidget>

class CorvantaButton;
class QLabel;
class CorvantaText;
class QStackedWidget;

class LoadStateView : public QWidget {
    Q_OBJECT
public:
    explicit LoadStateView(const QString& name, QWidget* parent = nullptr);
    void showLoading();
    // An empty text shows the generic "could not load" text.
    void showError(const QString& text);
    bool isShowingError() const;
    QString errorText() const;
    // A title above the error's text, in the interface language; empty: none.
    void setErrorTitle(const Tr3& title);
    // The error's icon and its colour (by default a danger-toned alert).
    void setErrorIcon(char32_t icon, QColor colour);
    // Shown while loading in place of the spinner; the view takes it over.
    // A view taller than the room scrolls: the state asks none of its height.
    void setLoadingView(QWidget* view);

signals:
    void retryRequested();

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslate();
    QStackedWidget* stack_;
    QWidget* spinner_;     // the spinner, or the page's own loading view
    QWidget* loadingPage_; // what the stack shows while loading: the spinner, or the scrolling loading view
    QWidget* error_;
    QLabel* errorIcon_;
    CorvantaText* errorTitle_;
    Tr3 errorTitleText_;
    CorvantaText* errorText_;
    CorvantaButton* retry_;
    QString errorDetail_;
};
