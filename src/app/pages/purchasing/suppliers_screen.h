#pragma once

// The suppliers section: figures, search, status chips, a filters sheet
// (status, e-mail, phone) and paging; a card opens the supplier's detail.
#include "app/registry/app_sections.h"

#include <functional>

class QWidget;

QWidget* makeSuppliersScreen(std::function<void(AppSection)> onNavigate, QWidget* parent = nullptr);
