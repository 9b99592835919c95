/*
 * Describes the brand form as a FormSpec that serves both creation and editing, and opens it as a
 * sheet. The presence of a brand selects the texts, the prefilled name and whether the logo can be
 * removed, while the id read from it decides which brand is saved. On submit the entered values go
 * to BrandsApi::saveBrand together with `done`, which carries the outcome back to the form.
 */
#include "app/pages/catalog/brand_form_sheet.h"

#include "app/kit/picture_field.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "services/api/api_service.h"
#include "services/api/brands_api.h"
#include "services/products/products_parse.h"

FormSpec BrandFormSheet::form(const std::optional<QJsonObject>& brand) {
    const bool editing = brand.has_value();
    const QJsonObject b = brand.value_or(QJsonObject{});
    const QString storedLogo = ApiRead::text(b.value(u"logo_url")).value_or(QString());
    // An id that reads as 0 (missing or unreadable) saves a new brand.
    const qint64 id = editing ? ProductsParse::id(b.value(u"id")) : 0;

    FormSpec f;
    f.name = QStringLiteral("brandForm");
    f.title = (editing ? Tr3("BrandFormSheet", "Modifier la marque") : Tr3("BrandFormSheet", "Nouvelle marque"));
    f.subtitle = Tr3("BrandFormSheet", "Nom et logo (BD: name, logo_url)");
    f.icon = LucideIcons::tag;
    f.accent = CorvantaRole::catalogueBrand;
    f.submitLabel = (editing ? Tr3("BrandFormSheet", "Enregistrer") : Tr3("BrandFormSheet", "Créer la marque"));
    // The names "name" and "logo_base64" are the keys that `submit` reads back, so they must
    // change in both places together.
    f.fields = {
        FieldSpec::text("name", Tr3("BrandFormSheet", "Nom *"), Tr3("BrandFormSheet", "Ex: Nike, Samsung"))
            .require(Tr3("BrandFormSheet", "Le nom est obligatoire"))
            .max(100)
            .from(editing ? QJsonValue(ApiRead::text(b.value(u"name")).value_or(QString())) : QJsonValue(QString())),
        pictureField("logo_base64",
                     {Tr3("BrandFormSheet", "Logo"), Tr3("BrandFormSheet", "Ajouter un logo (max 2 Mo)"), Tr3("BrandFormSheet", "Supprimer le logo"),
                      Tr3("BrandFormSheet", "Logo trop lourd (max 2 Mo)"), Tr3("BrandFormSheet", "Impossible d'accéder à la galerie"),
                      LucideIcons::imagePlus, CorvantaRole::destructive},
                     ApiService::resolveAssetUrl(storedLogo), editing && !storedLogo.isEmpty(), editing),
    };
    f.failureText = Tr3("BrandFormSheet", "Erreur");
    f.submit = [editing, id](const FormValues& v, QObject* rx, FormSpec::Done done) {
        // The logo value has three states: a non-empty string is a new picture, an empty string
        // asks for removal, and a value that is no string leaves the logo alone. When editing, ""
        // gives no newLogo and removeLogo true; when creating, "" gives no newLogo and removeLogo
        // false.
        const QJsonValue logo = v.value("logo_base64");
        const std::optional<QString> newLogo = logo.isString() && !logo.toString().isEmpty()
                                                   ? std::optional<QString>(logo.toString())
                                                   : std::nullopt;
        const bool removeLogo = editing && logo.isString() && logo.toString().isEmpty();
        // Only ids from 1 up address an existing brand; 0 is passed as no id.
        BrandsApi::saveBrand(id >= 1 ? std::optional<qint64>(id) : std::nullopt, v.text("name"), newLogo, removeLogo, rx,
                             std::move(done));
    };
    return f;
}

CorvantaModalRoute* BrandFormSheet::open(QWidget* context, const std::optional<QJsonObject>& brand,
                                         std::function<void(std::optional<bool>)> onResult) {
    // The spec is built from the brand as it is at this moment; later changes to the caller's
    // object do not reach the open form.
    return FormSheet::open(context, form(brand), std::move(onResult));
}
