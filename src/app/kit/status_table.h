#pragma once

// A stored status code becomes what a screen shows: a label and a tone. A table
// never names a colour: toneRoles() gives a tone's foreground and background
// roles from the theme, so a pill, a tint or a border reads one status the same
// way on every screen.
//
//   const StatusTable invoiceStatus{{
//       {"paid", Tone::success, Tr3("InvoicesLabels", "Payée")},
//       {"overdue", Tone::danger},
//   }};
//   c.status = invoiceStatus.status(row.status, row.statusLabel);
//
// A code the table does not know takes the table's fallback tone and shows as
// it was stored; a label the backend sent wins over the table's.

#include "app/kit/row_card.h"
#include "app/kit/tr3.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringView>
#include <initializer_list>

struct StatusTableEntry {
    QString code;
    Tone tone = Tone::neutral;
    Tr3 label; // empty: the label is the backend's, else the code itself

    StatusTableEntry(const char* c, Tone t, Tr3 l = {}) : code(QString::fromUtf8(c)), tone(t), label(std::move(l)) {}
};

struct ToneRoles;

class StatusTable {
public:
    StatusTable(std::initializer_list<StatusTableEntry> entries, Tone otherwise = Tone::neutral);

    bool contains(QStringView code) const { return find(code) != nullptr; }
    Tone tone(QStringView code) const;
    // The sent label when not blank, else the table's in the interface language, else the code.
    QString label(QStringView code, const QString& sentLabel = {}) const;
    Status status(QStringView code, const QString& sentLabel = {}) const { return {label(code, sentLabel), tone(code)}; }
    // The theme roles of the code's tone, for a page that tints its own piece.
    ToneRoles roles(QStringView code) const;

private:
    const StatusTableEntry* find(QStringView code) const;
    QList<StatusTableEntry> entries_;
    Tone otherwise_;
};

// The roles a tone paints with: text, icon and border on the fill.
struct ToneRoles {
    QRgb fg;
    QRgb bg;
};
ToneRoles toneRoles(Tone tone);
