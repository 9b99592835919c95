#pragma once

// Creates a shop, or edits the one given, through "/api/shops-crud.php".
// Texts are French in every language. Completes with true after a save.
// A shop handed in without a usable id is never saved (it would become a new
// shop); the advanced settings are JSON of any kind, sent as typed.
//
// Object names: shopForm (kit names: shopForm_name, shopForm_settings, shopFormSubmit...).

#include "app/kit/form_sheet.h"
#include "services/api/shops_api.h"

#include <QJsonObject>
#include <functional>
#include <optional>

class ShopFormSheet {
public:
    ShopFormSheet() = delete;
    static FormSpec form(const ShopsMeta& meta, const std::optional<QJsonObject>& shop);
    static void open(QWidget* context, const ShopsMeta& meta, const std::optional<QJsonObject>& shop,
                     std::function<void(std::optional<bool>)> done);

    // The settings as the field shows them: an object or a list indented by two
    // spaces, JSON text re-indented, other text unchanged, anything else empty.
    static QString settingsText(const QJsonValue& settings);
    // The trimmed text when it is empty or JSON of any kind; none when it does not read.
    static std::optional<QString> settingsPayload(const QString& text);
    // The form's values as the save's fields; none when an edited shop has no usable id.
    static std::optional<ShopSaveFields> fields(const QJsonObject& values, const std::optional<QJsonObject>& shop, bool countryShown);
};
