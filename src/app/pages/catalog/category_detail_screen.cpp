/*
 * Shows one category on a full page, built on DetailPage from the JSON object that the load
 * callback fetches. The build callback lays out picture, counts, properties and dates from that
 * object, and the actions edit or delete the category. An edit reloads the page in place, whereas
 * a delete finishes it with true, which reaches the caller through the done callback of open. The
 * subcategory button goes through the registry, so the categories routes must be registered by
 * then.
 */
#include "app/pages/catalog/category_detail_screen.h"

#include "app/kit/detail_page.h"
#include "app/kit/picture.h"
#include "app/pages/catalog/brand_detail_screen.h"
#include "app/pages/catalog/category_form_sheet.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_service.h"
#include "services/api/categories_api.h"
#include "services/products/products_parse.h"
#include <QCoreApplication>

namespace {
using CategoryPage = DetailPage<QJsonObject>;

// A key that is missing or holds no text gives an empty string, so callers test isEmpty instead of
// optionals.
QString categoryText(const QJsonObject& c, const char* key) {
    return ApiRead::text(c.value(QLatin1String(key))).value_or(QString());
}

// The finished callback reports that the action is over: at once when the user declines or the
// page has gone, otherwise when the server has replied, whether it succeeded or not. A new way out
// of this function has to call it too.
void categoryDelete(CategoryPage* page, qint64 id, std::function<void()> finished) {
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("CategoryDetailScreen", "Les produits seront décategorisés. Les sous-catégories deviendront racines.");
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<CategoryPage> self(page);
    showCorvantaConfirmDialog(page, QCoreApplication::translate("CategoryDetailScreen", "Supprimer ?"), QCoreApplication::translate("CategoryDetailScreen", "Supprimer"),
                              [self, id, finished](std::optional<bool> yes) {
                                  if (!self || !yes || !*yes) return finished();
                                  CategoriesApi::deleteCategory(id, self, [self, finished](ApiActionResult r) {
                                      // Called before the outcome is looked at, so success and
                                      // failure both end the action, and it comes ahead of closing
                                      // the page.
                                      finished();
                                      // Passes true on to whoever opened the page, so that a list
                                      // can drop the deleted row. A failure keeps the page open
                                      // and shows the error below.
                                      if (r.success) return self->finish(true);
                                      const QString e = r.error.value_or(QString());
                                      CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e,
                                                             {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
                                  });
                              },
                              o);
}
} // namespace

// The callbacks capture the id by value, as they run long after this function has returned. The
// page comes back without a parent.
QWidget* CategoryDetailScreen::create(qint64 categoryId) {
    CategoryPage::Setup s;
    s.name = QStringLiteral("categoryDetail");
    s.fallbackTitle = Tr3("CategoryDetailScreen", "Catégorie");
    s.loadError = Tr3("CategoryDetailScreen", "Catégorie introuvable");
    s.load = [categoryId](QObject* rx, std::function<void(std::optional<QJsonObject>)> done) {
        CategoriesApi::fetchCategoryDetail(categoryId, rx, std::move(done));
    };
    s.title = [](const QJsonObject& c) { return categoryText(c, "name"); };
    s.build = [categoryId](DetailBody& body, const QJsonObject& c, CategoryPage* page) {
        const qint64 products = ProductsParse::integer(c.value(u"products_count"));
        const qint64 children = ProductsParse::integer(c.value(u"subcategories_count"));
        auto* image = new PictureBox(LucideIcons::folderTree, 56);
        image->setObjectName(QStringLiteral("categoryDetailImage"));
        // Keeps the picture at 16:9 of the body's width, in whole pixels: a width of 360 gives
        // 3240 / 16 = 202. The height is fixed at the width the body has when it is built.
        image->setFixedHeight(body.width() * 9 / 16);
        image->setStyleSheet(QStringLiteral("QLabel { background: %1; }").arg(CorvantaRole::css(CorvantaRole::surfaceSunken)));
        image->setSource(ApiService::resolveAssetUrl(categoryText(c, "image_url")));
        body.hero(categoryText(c, "name"),
                  {{LucideIcons::package, QCoreApplication::translate("CategoryDetailScreen", "%1 produit(s)").arg(products), CorvantaRole::accent},
                   {LucideIcons::folderTree, QCoreApplication::translate("CategoryDetailScreen", "%1 sous-cat.").arg(children), CorvantaRole::catalogueSky}},
                  categoryText(c, "description"), image);
        const QString parent = categoryText(c, "parent_name");
        // An empty or missing parent name is shown as the root. The slug is treated differently:
        // the dash stands only for a missing or null one, while an empty string is shown as it is.
        body.grid({{Tr3("CategoryDetailScreen", "Parent"), parent.isEmpty() ? QCoreApplication::translate("CategoryDetailScreen", "Racine") : parent},
                   {Tr3("CategoryDetailScreen", "Slug"), c.value(u"slug").isNull() || c.value(u"slug").isUndefined() ? QStringLiteral("—")
                                                                                                     : categoryText(c, "slug")},
                   {Tr3("CategoryDetailScreen", "Ordre"), QString::number(ProductsParse::integer(c.value(u"sort_order")))},
                   {Tr3("CategoryDetailScreen", "ID"), QStringLiteral("#%1").arg(ProductsParse::id(c.value(u"id")))}},
                  2.4, 3.2);
        if (children > 0) {
            // The button's callback and the one for the return both run later, so they hold the
            // page by a guarded pointer.
            QPointer<CategoryPage> self(page);
            // Gives the page below a title even when this category has no name.
            const QString name = categoryText(c, "name").isEmpty() ? QCoreApplication::translate("CategoryDetailScreen", "Catégorie") : categoryText(c, "name");
            auto* b = body.button(QCoreApplication::translate("CategoryDetailScreen", "Voir les %1 sous-catégorie(s)").arg(children), LucideIcons::arrowRight,
                                  CorvantaRole::accent, [self, categoryId, name] {
                                      if (!self) return;
                                      // Counts may have changed on the way back.
                                      ScreenRegistry::open(self, Routes::categoryChildren, CategoryLevel{categoryId, name},
                                                           [self](std::optional<bool>) {
                                                               if (self) self->reload();
                                                           });
                                  });
            b->setObjectName(QStringLiteral("categoryDetailChildren"));
        }
        // A date that is missing or null gets no row at all, so a category without updated_at
        // shows only when it was created.
        QList<DetailField> dates;
        if (c.contains(u"created_at") && !c.value(u"created_at").isNull())
            dates << DetailField{Tr3("CategoryDetailScreen", "Créée le"), catalogueDateText(categoryText(c, "created_at")), true};
        if (c.contains(u"updated_at") && !c.value(u"updated_at").isNull())
            dates << DetailField{Tr3("CategoryDetailScreen", "Modifiée le"), catalogueDateText(categoryText(c, "updated_at")), true};
        body.section({}, dates);
    };
    // Each action receives a finished callback and passes it along through its dialogs and
    // requests, as the work goes on after the handler has returned.
    s.actions = {
        {QStringLiteral("edit"), LucideIcons::pencil, Tone::neutral, Tr3("CategoryDetailScreen", "Modifier"),
         [](CategoryPage* page, const QJsonObject& c, std::function<void()> finished) {
             QPointer<CategoryPage> self(page);
             // The parent choices: the roots, less this category.
             CategoriesApi::fetchCategories(page, [self, c, finished](QList<QJsonObject> roots) {
                 if (!self) return;
                 QList<QJsonObject> candidates;
                 // Compared by parsed id. With own id 5 and roots 3, 5 and 8, the form offers 3
                 // and 8, so the category cannot become its own parent.
                 const qint64 own = ProductsParse::id(c.value(u"id"));
                 for (const QJsonObject& r : roots)
                     if (ProductsParse::id(r.value(u"id")) != own) candidates << r;
                 // No default parent is given, because the form takes the parent from the category
                 // when editing.
                 CategoryFormSheet::open(self, candidates, c, std::nullopt, [self, finished](std::optional<bool> saved) {
                     finished();
                     // Closing the form without saving leaves the page as it is; after a save the
                     // category is loaded again, so that what is shown comes from the server and
                     // not from the form.
                     if (self && saved && *saved) self->reload();
                 });
             });
         }},
        {QStringLiteral("delete"), LucideIcons::trash2, Tone::danger, Tr3("CategoryDetailScreen", "Supprimer"),
         [categoryId](CategoryPage* page, const QJsonObject&, std::function<void()> finished) {
             // Uses the id the page was opened with, not the one in the loaded object.
             categoryDelete(page, categoryId, finished);
         }},
    };
    return new CategoryPage(std::move(s));
}

// The cast holds because create returns a CategoryPage, a DetailPage, behind its QWidget pointer.
// If create returned another kind of widget this would still compile and fail only when run.
void CategoryDetailScreen::open(QWidget* context, qint64 categoryId, std::function<void(std::optional<bool>)> done) {
    DetailPageBase::push(context, static_cast<DetailPageBase*>(create(categoryId)), std::move(done));
}
