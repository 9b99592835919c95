#pragma once

// Stand-ins for screens whose own work has not landed yet. Everything here is
// meant to be deleted screen by screen as the real ones arrive.

#include "app/navigation/app_sections.h"

#include <QWidget>

// A section page showing the section's title.
class StandInSectionPage : public QWidget {
    Q_OBJECT
public:
    explicit StandInSectionPage(AppSection section, QWidget* parent = nullptr);
    AppSection section() const { return section_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslate();
    AppSection section_;
    class QLabel* title_;
    class QLabel* note_;
};

// The operator console's home until its work lands.
class StandInConsoleHome : public QWidget {
    Q_OBJECT
public:
    explicit StandInConsoleHome(QWidget* parent = nullptr);
};
