#pragma once

#include "app/kit/form_sheet.h"

#include <QJsonObject>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

// Creates a brand (no map) or edits one: its name and its logo. Completes
// with true after a successful save, no value when closed. Texts are French
// in every language.
class BrandFormSheet {
public:
    BrandFormSheet() = delete;
    static FormSpec form(const std::optional<QJsonObject>& brand);
    static CorvantaModalRoute* open(QWidget* context, const std::optional<QJsonObject>& brand,
                                    std::function<void(std::optional<bool>)> onResult);
};
