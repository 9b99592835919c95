#pragma once

#include "app/kit/tr3.h"

// Stand-ins for screens whose own work has not landed yet. Everything here is
// meant to be deleted screen by screen as the real ones arrive.

#include "app/registry/app_sections.h"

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

// A pushed page with a title and a back button (notifications, help).
class StandInPushedPage : public QWidget {
    Q_OBJECT
public:
    StandInPushedPage(const QString& objectName, Tr3 title, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslate();
    Tr3 titleText_;
    class QLabel* title_;
    class QPushButton* back_;
};

// Installs the stand-in behind the shell's help button
// where nothing else has installed its screen.
void installStandInShellActions();
