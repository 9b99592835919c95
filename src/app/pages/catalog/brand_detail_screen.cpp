/*
 * Builds the page of one brand by filling in a DetailPage setup with a loader, a title, a body
 * builder and two actions, which all work on the brand's raw JSON object. The page is made by
 * create(), while open() also pushes it and hands the result to the caller. A saved edit makes the
 * page load its brand again; a confirmed deletion that succeeds finishes the page with true. Both
 * actions receive a `finished` callback and call it once their dialog or request has ended, before
 * they touch the page again.
 */
#include "app/pages/catalog/brand_detail_screen.h"

#include "app/kit/detail_page.h"
#include "app/kit/picture.h"
#include "app/pages/catalog/brand_form_sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_service.h"
#include "services/api/brands_api.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>

// Tries the stricter readings first and falls back step by step. "2024-03-05T14:30:00Z" gives
// "05/03/2024 14:30", and "2024-03-05" gives "05/03/2024 00:00". When nothing reads, the result is
// `value` itself, not the trimmed copy.
QString catalogueDateText(const QString& value) {
    const QString t = value.trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    // Works on a copy of the text and turns each blank into "T", so "2024-03-05 14:30:00" is read
    // as "2024-03-05T14:30:00".
    if (!d.isValid()) d = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODate);
    if (!d.isValid()) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (day.isValid()) d = QDateTime(day, QTime(0, 0));
    }
    // As written: the wall-clock time of the text, without a zone conversion.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : value;
}

namespace {
using BrandPage = DetailPage<QJsonObject>;

// A key that is absent or does not read as text gives an empty string, so callers test isEmpty()
// and need no optional.
QString brandText(const QJsonObject& b, const char* key) { return ApiRead::text(b.value(QLatin1String(key))).value_or(QString()); }

// Deletes in two asynchronous steps, the question and then the request. The page can be closed
// while the question is open, so it is held by a QPointer rather than by the raw pointer.
void brandDelete(BrandPage* page, qint64 id, std::function<void()> finished) {
    CorvantaConfirmOptions o;
    o.message = QCoreApplication::translate("BrandDetailScreen", "Supprimer cette marque ? Les produits associés n'auront plus de marque.");
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<BrandPage> self(page);
    showCorvantaConfirmDialog(page, QCoreApplication::translate("BrandDetailScreen", "Supprimer ?"), QCoreApplication::translate("BrandDetailScreen", "Supprimer"),
                              [self, id, finished](std::optional<bool> yes) {
                                  // A dialog closed without an answer counts as a no. `finished`
                                  // runs here too, otherwise the action would never be reported as
                                  // over.
                                  if (!self || !yes || !*yes) return finished();
                                  BrandsApi::deleteBrand(id, self, [self, finished](ApiActionResult r) {
                                      finished();
                                      if (r.success) return self->finish(true);
                                      // An absent error and an empty one both show the general
                                      // text; *r.error is reached only when it holds a non-empty
                                      // text.
                                      CorvantaSnackBar::show(self, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error,
                                                             {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
                                  });
                              },
                              o);
}
} // namespace

// `brandId` is captured by value because the loader and the delete action run long after this
// function has returned. Deletion uses this id, not the one in the loaded JSON.
QWidget* BrandDetailScreen::create(qint64 brandId) {
    BrandPage::Setup s;
    s.name = QStringLiteral("brandDetail");
    s.fallbackTitle = Tr3("BrandDetailScreen", "Marque");
    s.loadError = Tr3("BrandDetailScreen", "Marque introuvable");
    s.load = [brandId](QObject* rx, std::function<void(std::optional<QJsonObject>)> done) {
        BrandsApi::fetchBrandDetail(brandId, rx, std::move(done));
    };
    s.title = [](const QJsonObject& b) { return brandText(b, "name"); };
    s.build = [](DetailBody& body, const QJsonObject& b, BrandPage*) {
        const qint64 products = ProductsParse::integer(b.value(u"products_count"));
        auto* logo = new PictureBox(LucideIcons::tag, 72);
        logo->setObjectName(QStringLiteral("brandDetailLogo"));
        logo->setFixedHeight(200);
        logo->setStyleSheet(QStringLiteral("QLabel { background: %1; }").arg(CorvantaRole::css(CorvantaRole::surfacePage)));
        logo->setSource(ApiService::resolveAssetUrl(brandText(b, "logo_url")));
        body.hero(brandText(b, "name"), {{LucideIcons::package, QCoreApplication::translate("BrandDetailScreen", "%1 produit(s)").arg(products), CorvantaRole::catalogueBrand}},
                  QCoreApplication::translate("BrandDetailScreen", "Marque utilisée pour organiser vos produits dans le catalogue."), logo);
        // The logo entry only tells whether logo_url holds a text, not whether the picture could
        // be loaded.
        body.grid({{Tr3("BrandDetailScreen", "ID"), QStringLiteral("#%1").arg(ProductsParse::id(b.value(u"id")))},
                   {Tr3("BrandDetailScreen", "Logo"), brandText(b, "logo_url").isEmpty() ? QCoreApplication::translate("BrandDetailScreen", "Aucun") : QCoreApplication::translate("BrandDetailScreen", "Présent")},
                   {Tr3("BrandDetailScreen", "Produits"), QString::number(products)}});
        QList<DetailField> dates;
        // Both tests are needed: an absent key reads as undefined, which isNull() does not report,
        // and an explicit null is present but has no date.
        if (b.contains(u"created_at") && !b.value(u"created_at").isNull())
            dates << DetailField{Tr3("BrandDetailScreen", "Créée le"), catalogueDateText(brandText(b, "created_at")), true};
        if (b.contains(u"updated_at") && !b.value(u"updated_at").isNull())
            dates << DetailField{Tr3("BrandDetailScreen", "Modifiée le"), catalogueDateText(brandText(b, "updated_at")), true};
        body.section({}, dates);
    };
    s.actions = {
        {QStringLiteral("edit"), LucideIcons::pencil, Tone::neutral, Tr3("BrandDetailScreen", "Modifier"),
         [](BrandPage* page, const QJsonObject& b, std::function<void()> finished) {
             QPointer<BrandPage> self(page);
             BrandFormSheet::open(page, b, [self, finished](std::optional<bool> saved) {
                 finished();
                 // `b` is the object from before the edit, so the page has to fetch the brand
                 // again to show the saved values.
                 if (self && saved && *saved) self->reload();
             });
         }},
        {QStringLiteral("delete"), LucideIcons::trash2, Tone::danger, Tr3("BrandDetailScreen", "Supprimer"),
         [brandId](BrandPage* page, const QJsonObject&, std::function<void()> finished) { brandDelete(page, brandId, finished); }},
    };
    return new BrandPage(std::move(s));
}

void BrandDetailScreen::open(QWidget* context, qint64 brandId, std::function<void(std::optional<bool>)> done) {
    // The downcast holds because create() returns a BrandPage, which is a DetailPage. If create()
    // ever returned another kind of widget, this would be undefined behaviour.
    DetailPageBase::push(context, static_cast<DetailPageBase*>(create(brandId)), std::move(done));
}
