#pragma once

// The loading state of a page or form that must read its record before it may
// be used: a spinner while the read runs, the error with Retry when it
// failed. The page shows its own content (and its Save) only once the record
// was read, so nothing is ever saved over a record that was not.
//
// Object names: <name>Loading, <name>LoadError, <name>LoadErrorText, <name>LoadRetry.

#include "app/kit/tr3.h"

#include <QWidget>

class CorvantaButton;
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

signals:
    void retryRequested();

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslate();
    QStackedWidget* stack_;
    QWidget* spinner_;
    QWidget* error_;
    CorvantaText* errorText_;
    CorvantaButton* retry_;
    QString errorDetail_;
};
