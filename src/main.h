#pragma once

#include <QWidget>
#include <functional>

class QStackedLayout;

// The root of the application. Its home is created once and survives every
// change of interface language: a change re-applies the theme and tells
// every widget to re-translate (QEvent::LanguageChange), so the whole window
// redraws in the new language without repeating the session check.
class CorvantaApp : public QWidget {
    Q_OBJECT
public:
    using HomeFactory = std::function<QWidget*(QWidget* parent)>;
    explicit CorvantaApp(HomeFactory home = {}, QWidget* parent = nullptr);

    QWidget* home() const { return home_; }
    // Replaces the whole content (sign-out, end of impersonation...).
    void replaceHome(QWidget* home);
    static CorvantaApp* instance();

    static QString title() { return QStringLiteral("Corvanta"); }

private:
    void onLocaleChanged();
    QStackedLayout* stack_;
    QWidget* home_ = nullptr;
};

// The application's start steps, in order: the saved interface language, the
// bundled fonts and the theme, then the root object. Needs a QApplication.
CorvantaApp* corvantaMain(QWidget* parent = nullptr);
