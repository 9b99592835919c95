#pragma once

// A record's menu of choices (the "…" of a card or a detail page): one ghost
// button per entry, in order, a dangerous one in the danger colour. Opened as
// a picker sheet; `chosen` gets the entry's key once the sheet has closed, and
// only while `context` lives. Dismissed, nothing runs.

#include "app/kit/tr3.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

struct KitMenuEntry {
    QString key;
    Tr3 label;
    char32_t icon = 0;
    bool danger = false;
};

class KitMenu {
public:
    KitMenu() = delete;
    // The sheet's content is named `name`, each button `name_<key>`.
    static void open(QWidget* context, const QString& name, QList<KitMenuEntry> entries, std::function<void(const QString& key)> chosen);
};
