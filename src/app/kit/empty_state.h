#pragma once

// (Built in load_state.cpp, beside the loading and error states.)
//
// The "nothing here" state of a view that is not a kit list (a product grid,
// a panel): a glyph over a title and a line of help, centred; its texts
// follow the interface language.
//
//   auto* empty = new KitEmptyState("posEmptyProducts", LucideIcons::package,
//                                   Tr3("Ctx", "Aucun produit trouvé"), Tr3("Ctx", "Modifiez la recherche"));
//
// Object names: <name>, <name>Title, <name>Text.

#include "app/kit/tr3.h"

#include <QWidget>

class CorvantaText;

class KitEmptyState : public QWidget {
    Q_OBJECT
public:
    KitEmptyState(const QString& name, char32_t icon, const Tr3& title, const Tr3& text, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;

private:
    Tr3 title_, text_;
    CorvantaText* titleLabel_;
    CorvantaText* textLabel_;
};
