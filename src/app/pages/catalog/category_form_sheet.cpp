/*
 * Describes the form that creates or edits a category and sends what was entered. The form method
 * turns an optional category into a FormSpec, with the fields prefilled, a hook that derives the
 * slug from the name, and a submit step that maps the values to a CategorySave. Whether a category
 * was passed in decides between editing and creating throughout. The open method only shows that
 * spec as a sheet and hands back its result.
 */
#include "app/pages/catalog/category_form_sheet.h"

#include "app/kit/picture_field.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "services/api/api_service.h"
#include "services/api/categories_api.h"
#include "services/products/products_parse.h"

#include <memory>

// Keeps a-z and 0-9 after lowering the case and turns each run of other characters, accented
// letters included, into one dash. "Électronique & Co" becomes "-lectronique-co" and then,
// trimmed, "lectronique-co". As runs are collapsed, there is at most one dash at either end, so
// removing one is enough. A name with nothing to keep gives an empty slug.
QString categorySlugify(const QString& name) {
    QString out;
    bool dash = false;
    for (const QChar c : name.toLower()) {
        const bool keep = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (keep) {
            out += c;
            dash = false;
        } else if (!dash) {
            out += u'-';
            dash = true;
        }
    }
    if (out.startsWith(u'-')) out.remove(0, 1);
    if (out.endsWith(u'-')) out.chop(1);
    return out;
}

FormSpec CategoryFormSheet::form(const QList<QJsonObject>& candidates, const std::optional<QJsonObject>& category,
                                 std::optional<qint64> defaultParentId) {
    const bool editing = category.has_value();
    // While creating this is an empty object, so the lookups below give empty texts without a
    // separate case.
    const QJsonObject c = category.value_or(QJsonObject{});
    auto txt = [&c](const char* key) { return ApiRead::text(c.value(QLatin1String(key))).value_or(QString()); };
    const QString storedImage = txt("image_url");
    const qint64 id = editing ? ProductsParse::id(c.value(u"id")) : 0;

    // The root is offered as a null value and comes first; submit later tells it from a real
    // parent by its type.
    QList<SelectChoice> parents{{QJsonValue(QJsonValue::Null), Tr3("CategoryFormSheet", "— Aucune (racine) —")}};
    for (const QJsonObject& p : candidates)
        parents << SelectChoice{ProductsParse::id(p.value(u"id")), Tr3::untranslated(ApiRead::text(p.value(u"name")).value_or(QString()))};
    // When editing, the category's own parent counts and defaultParentId is ignored. When creating
    // from level 7, the form starts with 7 selected, and from the roots it starts with null.
    QJsonValue parent = QJsonValue::Null;
    if (editing) {
        if (c.contains(u"parent_id") && !c.value(u"parent_id").isNull()) parent = ProductsParse::id(c.value(u"parent_id"));
    } else if (defaultParentId) {
        parent = *defaultParentId;
    }

    FormSpec f;
    f.name = QStringLiteral("categoryForm");
    f.title = (editing ? Tr3("CategoryFormSheet", "Modifier la catégorie") : Tr3("CategoryFormSheet", "Nouvelle catégorie"));
    f.subtitle = Tr3("CategoryFormSheet", "Nom, parent, description, slug, ordre, image");
    f.icon = LucideIcons::folderTree;
    f.accent = CorvantaRole::accent;
    f.submitLabel = (editing ? Tr3("CategoryFormSheet", "Enregistrer") : Tr3("CategoryFormSheet", "Créer la catégorie"));
    f.advancedTitle = Tr3("CategoryFormSheet", "Options avancées");
    f.advancedSubtitle = Tr3("CategoryFormSheet", "Slug URL et ordre d'affichage");
    f.fields = {
        FieldSpec::text("name", Tr3("CategoryFormSheet", "Nom *"), Tr3("CategoryFormSheet", "Ex: Électronique"))
            .require(Tr3("CategoryFormSheet", "Le nom est obligatoire"))
            .max(100)
            .from(txt("name")),
        FieldSpec::select("parent_id", Tr3("CategoryFormSheet", "Catégorie parente"), parents, Tr3("CategoryFormSheet", "Sélectionner…")).from(parent),
        FieldSpec::multiline("description", Tr3("CategoryFormSheet", "Description")).max(500).from(txt("description")),
        FieldSpec::text("slug", Tr3("CategoryFormSheet", "Slug"), Tr3("CategoryFormSheet", "Généré depuis le nom si vide")).max(100).from(txt("slug")).inAdvanced(),
        FieldSpec::integer("sort_order", Tr3("CategoryFormSheet", "Ordre d'affichage (sort_order)"))
            .from(editing ? QString::number(ProductsParse::integer(c.value(u"sort_order"))) : QStringLiteral("0"))
            .orElse(0)
            .inAdvanced(),
        pictureField("image_base64",
                     {Tr3("CategoryFormSheet", "Image"), Tr3("CategoryFormSheet", "Ajouter une image (max 2 Mo)"), Tr3("CategoryFormSheet", "Supprimer l'image"),
                      Tr3("CategoryFormSheet", "Image trop lourde (max 2 Mo)"), Tr3("CategoryFormSheet", "Impossible d'accéder à la galerie"),
                      LucideIcons::imagePlus, CorvantaRole::destructive},
                     ApiService::resolveAssetUrl(storedImage), editing && !storedImage.isEmpty(), editing),
    };
    // The slug follows the name while creating, until the user types a slug of
    // their own; emptying it lets it follow again.
    auto slugByHand = std::make_shared<bool>(editing || !txt("slug").isEmpty());
    // The flag is in a shared_ptr because this callback outlives the function and has to remember
    // it between calls.
    f.changed = [editing, slugByHand](FormSheet* sheet, const QString& key) {
        // Judged by what the slug field now holds, so typing sets the flag and emptying clears it.
        // While it is clear, entering "Sacs 2 places" as the name sets the slug to
        // "sacs-2-places".
        if (key == u"slug") *slugByHand = !sheet->value("slug").toString().isEmpty();
        if (key == u"name" && !editing && !*slugByHand) sheet->setValue("slug", categorySlugify(sheet->value("name").toString()));
    };
    if (editing) *slugByHand = true;
    f.failureText = Tr3("CategoryFormSheet", "Erreur");
    f.submit = [editing, id](const FormValues& v, QObject* rx, FormSpec::Done done) {
        CategorySave save;
        // An id of 1 or more is sent along with the save; a new category has 0 here and goes
        // without one.
        save.id = id >= 1 ? std::optional<qint64>(id) : std::nullopt;
        save.name = v.text("name");
        const QJsonValue p = v.value("parent_id");
        // Only a number sets the parent. The null of the root choice leaves parentId without a
        // value.
        if (p.isDouble()) save.parentId = qint64(p.toDouble());
        save.description = v.text("description");
        save.slug = v.text("slug");
        save.sortOrder = v.integer("sort_order").value_or(0);
        const QJsonValue image = v.value("image_base64");
        // The picture value has three meanings: a filled string is a new picture, an empty string
        // while editing asks for the stored one to be removed, and anything else sets neither
        // field. While creating, an empty string does nothing, as there is no stored picture to
        // remove.
        if (image.isString() && !image.toString().isEmpty()) save.imageBase64 = image.toString();
        save.removeImage = editing && image.isString() && image.toString().isEmpty();
        CategoriesApi::saveCategory(save, rx, std::move(done));
    };
    return f;
}

CorvantaModalRoute* CategoryFormSheet::open(QWidget* context, const QList<QJsonObject>& candidates,
                                            const std::optional<QJsonObject>& category, std::optional<qint64> defaultParentId,
                                            std::function<void(std::optional<bool>)> onResult) {
    return FormSheet::open(context, form(candidates, category, defaultParentId), std::move(onResult));
}
