/*
 * Builds the form that creates or edits a subscription plan and posts the result to the platform's
 * plans API. Stored values become a PlanTyped of plain texts, which fills the fields and first
 * draws three live lines: the yearly saving, the feature chips and a preview card. Each later
 * change reads the texts back from the sheet and redraws those lines through one table of object
 * names and functions. On submit, PlanFormSheet::fields checks all the texts again and returns
 * either the JSON to send or the message to show. Whether a plan was passed in decides between
 * update and create.
 */
#include "superadmin/pages/billing/plan_form_sheet.h"

#include "app/kit/form_sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "core/json/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/pages/billing/platform_subscription_plans_screen.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <cmath>
#include <memory>

// Accents are folded before other characters are replaced, or each accented letter would become a
// hyphen. "Formule (Élite)!" turns into "formule (elite)!", then "formule-elite-", and ends as
// "formule-elite".
QString billingSlugify(const QString& text) {
    QString s = text.toLower().trimmed();
    static const QList<QPair<QString, QChar>> folds{{"àáâãäå", u'a'}, {"èéêë", u'e'}, {"ìíîï", u'i'},
                                                   {"òóôõö", u'o'}, {"ùúûü", u'u'}, {"ç", u'c'}};
    for (const auto& [from, to] : folds)
        for (QChar c : from) s.replace(c, to);
    // The pattern takes a whole run of other characters at once, so hyphens never double and
    // removing a single one at each end below is enough.
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    s.replace(others, QStringLiteral("-"));
    if (s.startsWith(u'-')) s.remove(0, 1);
    if (s.endsWith(u'-')) s.chop(1);
    return s;
}

// Compares the yearly price with twelve monthly ones. For 29 and 290 that is (348 - 290) / 348, or
// 16.67 %, rounded to 17.
std::optional<int> billingYearlySavingsPct(const QString& monthly, const QString& yearly) {
    const auto m = formTypedNumber(monthly), y = formTypedNumber(yearly);
    // A monthly price of 0 is excluded because the formula divides by it.
    if (!m || !y || *m <= 0) return std::nullopt;
    const int pct = static_cast<int>(std::lround((12 * *m - *y) / (12 * *m) * 100));
    // Tested after rounding, so a saving under half a percent counts as none, and so does a yearly
    // price above twelve months.
    if (pct <= 0) return std::nullopt;
    return pct;
}

// The chips, the preview and the submitted list all use this, so they agree on what a feature is:
// a trimmed line that is not blank. Order and duplicates are kept.
QStringList billingParseFeatures(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(u'\n'))
        if (const QString t = line.trimmed(); !t.isEmpty()) out << t;
    return out;
}

// 0 gives an empty field, which fields reads back as 0, so a free plan survives an edit. Whole
// prices lose their decimals and others get two: 29 gives "29" and 29.9 gives "29.90".
QString PlanFormSheet::initialPrice(const QJsonValue& v) {
    if (!v.isDouble()) return {};
    const double d = v.toDouble();
    if (d == 0) return {};
    if (d == std::floor(d)) return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'f', 2);
}

namespace {
// A whole number with blanks and a sign allowed, else none.
std::optional<qint64> planFormInteger(const QString& text) {
    bool ok = false;
    // The whole text must be a number that fits 64 bits: "12" and " -3 " are read, while "2.5",
    // "12 a" and an empty text give none. Refusing the sign is left to the callers.
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// Each name is used twice, when the label is made and when planLiveLines looks it up for a redraw,
// so it is kept in one place.
const QString kSavings = QStringLiteral("planForm_savings");
const QString kChips = QStringLiteral("planForm_featureChips");
const QString kPreview = QStringLiteral("planForm_preview");

// What the live lines show, from the texts as typed.
struct PlanTyped {
    // Filled by position both in planTypedOf and in the form's initial values. All but the flag
    // are strings, so a changed order would still compile and swap values silently.
    QString name, slug, monthly, yearly, shops, employees, products, features;
    bool active = true;
};

// The keys here must match those given to the form's fields, as the live lines read the sheet only
// through this function.
PlanTyped planTypedOf(const FormSheet* sheet) {
    const auto t = [sheet](const char* key) { return sheet->value(QLatin1String(key)).toString(); };
    return {t("name"), t("slug"), t("price_monthly"), t("price_yearly"), t("max_shops"), t("max_employees"), t("max_products"),
            t("features"), sheet->value(QStringLiteral("is_active")).toBool()};
}

// The live lines, each redrawn from the texts as typed: the yearly saving,
// the feature chips and the customer's preview card.
void planShowSavings(QLabel* savings, const PlanTyped& v) {
    const auto pct = billingYearlySavingsPct(v.monthly, v.yearly);
    // Hidden rather than emptied when there is no saving to announce, so the coloured box does not
    // stay behind without text.
    savings->setVisible(pct.has_value());
    if (pct) savings->setText(QStringLiteral("Économie annuelle estimée : %1 % vs 12× mensuel").arg(*pct));
}

void planShowChips(QLabel* chipsLine, const PlanTyped& v) {
    const QStringList features = billingParseFeatures(v.features);
    QStringList chips;
    // At most six chips, each cut after 28 characters. Eight features give six chips and "+ 2
    // autre(s)".
    for (int i = 0; i < features.size() && i < 6; ++i)
        chips << QStringLiteral("✓ ") + (features[i].size() > 28 ? features[i].left(28) + QStringLiteral("…") : features[i]);
    if (features.size() > 6) chips << QStringLiteral("+ %1 autre(s)").arg(features.size() - 6);
    chipsLine->setText(chips.join(QStringLiteral("   ")));
    chipsLine->setVisible(!features.isEmpty());
}

// The label shows rich text, so whatever the operator typed has to be escaped before it goes in.
// Cutting comes before escaping, which keeps an entity such as &amp; from being split.
void planShowPreview(QLabel* preview, const PlanTyped& v) {
    const QString name = v.name.trimmed();
    preview->setVisible(!name.isEmpty());
    // Same rule as in fields, so the colours come from the slug that would be saved, even while
    // the slug field is empty.
    const QString slug = v.slug.trimmed().isEmpty() ? billingSlugify(name) : v.slug.trimmed();
    preview->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,%1);color:%2;"
                                                                "border-radius:14px;padding:@space.md")
                                                     .arg(billingPlanGradient(slug, !v.active),
                                                          v.active ? QStringLiteral("@textOnAccent") : QStringLiteral("@textBody"))));
    QStringList lines{QStringLiteral("Aperçu client") + (v.active ? QString() : QStringLiteral(" · Inactif")),
                      // A long name is cut: the card keeps the sheet's width.
                      QStringLiteral("<b style='font-size:%1px'>%2</b>")
                          .arg(CorvantaFontSize::lead)
                          .arg((name.size() > 40 ? name.left(40) + QStringLiteral("…") : name).toHtmlEscaped())};
    // Prices are rounded to whole euros for the card only: 29.90 shows as 30, while the submitted
    // value keeps its decimals. The yearly line needs a price above 0.
    const auto m = formTypedNumber(v.monthly), y = formTypedNumber(v.yearly);
    if (m || y) lines << (m ? QString::number(std::llround(*m)) + QStringLiteral(" € / mois") : QString());
    if (y && *y > 0) lines << QStringLiteral("ou ") + QString::number(std::llround(*y)) + QStringLiteral(" € / an");
    // A quota that cannot be read shows 1, 5 or 500, the values a new plan starts with, so the
    // card stays whole while someone is typing. Submitting is stricter and refuses such a text.
    lines << QStringLiteral("%1 boutiques · %2 employés · %3 produits")
                 .arg(planFormInteger(v.shops).value_or(1))
                 .arg(planFormInteger(v.employees).value_or(5))
                 .arg(planFormInteger(v.products).value_or(500));
    const QStringList features = billingParseFeatures(v.features);
    // The card has room for three features and, unlike the chips, does not tell how many more
    // there are.
    for (int i = 0; i < features.size() && i < 3; ++i) lines << QStringLiteral("✓ ") + features[i].toHtmlEscaped();
    preview->setText(lines.join(QStringLiteral("<br>")));
}

using PlanShow = void (*)(QLabel*, const PlanTyped&);
// Pairs each label's name with the function that redraws it. A new live line needs an entry here
// to follow the typing, besides its planLine in the form.
const QList<QPair<QString, PlanShow>>& planLiveLines() {
    static const QList<QPair<QString, PlanShow>> lines{{kSavings, planShowSavings}, {kChips, planShowChips}, {kPreview, planShowPreview}};
    return lines;
}

// A line of the form that is no field: a section heading or a live line.
FieldSpec planLine(const QString& key, const QString& objectName, const QString& text, const QString& style,
                   std::function<void(QLabel*)> ready = {}) {
    // Arguments are captured by value because the label is made later, when the sheet builds its
    // fields.
    return FieldSpec::customField(key, [objectName, text, style, ready](FormSheet*) {
        auto* l = new QLabel(text);
        if (!objectName.isEmpty()) l->setObjectName(objectName);
        l->setWordWrap(true);
        // Only the preview is read as rich text. The chips show typed features without escaping
        // them, which relies on their label staying plain text.
        l->setTextFormat(objectName == kPreview ? Qt::RichText : Qt::PlainText);
        if (!style.isEmpty()) l->setStyleSheet(CorvantaStyle::themed(style));
        // Runs after name, format and style are set, so a live line can draw its first content and
        // replace the style, as the preview does with its gradient.
        if (ready) ready(l);
        FormFieldEditor e;
        e.widget = l;
        // The line takes part in the form but has no input to offer, hence Undefined.
        e.value = [] { return QJsonValue(QJsonValue::Undefined); };
        return e;
    });
}

// Has no object name, since nothing looks a heading up again after it is drawn.
FieldSpec planHeading(const char* key, const QString& text) {
    return planLine(QLatin1String(key), {}, text, QStringLiteral("font-weight:800;color:@textPrimary;margin-top:@space.s"));
}

// These two have the same signature so that planNotNegative can take either as its reader. The
// count becomes a double only for the test of its sign; fields reads the integer itself.
std::optional<double> planAmountOf(const QString& t) { return formTypedNumber(t); }
std::optional<double> planCountOf(const QString& t) {
    const auto n = planFormInteger(t);
    return n ? std::optional<double>(double(*n)) : std::nullopt;
}

// What is wrong with a typed price (empty is free) or quota (a whole number
// is required), or nothing.
std::optional<Tr3> planNotNegative(const QJsonValue& v, std::optional<double> (*read)(const QString&), const char16_t* problem) {
    const QString typed = v.toString().trimmed();
    // The reader also tells the kind of field: anything but planCountOf is handled as a price. A
    // third reader would therefore get the price rules, including that empty is allowed.
    const bool price = read != planCountOf;
    if (typed.isEmpty())
        return price ? std::nullopt : std::optional<Tr3>(Tr3::untranslated(u"Saisissez un nombre entier"));
    // Unreadable comes before negative, so each mistake gets its own text. For a quota, "2.5" asks
    // for a whole number and "-3" returns the caller's message about negative values.
    const auto n = read(typed);
    if (!n) return Tr3::untranslated(price ? u"Saisissez un montant en chiffres" : u"Saisissez un nombre entier");
    if (*n < 0) return Tr3::untranslated(problem);
    return std::nullopt;
}
} // namespace

// Without a plan an empty object stands in for it, so the same reads give the defaults of a new
// plan and no second path is needed.
FormSpec PlanFormSheet::form(QWidget* context, const std::optional<QJsonObject>& plan) {
    const QJsonObject p = plan.value_or(QJsonObject{});
    const bool edit = plan.has_value();
    // The fallback applies only to a missing or null value. A stored 0 stays "0" and is not
    // replaced by the default.
    auto intText = [&](const char* key, int fallback) {
        const QJsonValue v = p.value(QLatin1String(key));
        return v.isUndefined() || v.isNull() ? QString::number(fallback) : ApiRead::text(v).value_or(QString());
    };
    QStringList features;
    for (const QJsonValue& f : p.value(u"features").toArray()) features << f.toString();
    const QJsonValue activeValue = p.value(u"is_active");
    // A missing or null flag counts as active, which is also how a new plan starts.
    const bool active = activeValue.isUndefined() || activeValue.isNull() || ProductsParse::integer(activeValue) == 1;
    // The same texts fill the fields and draw the live lines for the first time, so both agree
    // before any change is reported.
    const PlanTyped initial{ApiRead::textOr(p, QStringLiteral("name")), ApiRead::textOr(p, QStringLiteral("slug")), initialPrice(p.value(u"price_monthly")),
                            initialPrice(p.value(u"price_yearly")), intText("max_shops", 1), intText("max_employees", 5),
                            intText("max_products", 500), features.join(u'\n'), active};

    FormSpec f;
    f.name = QStringLiteral("planForm");
    f.title = Tr3::untranslated(edit ? u"Modifier le plan" : u"Nouveau plan");
    f.subtitle = Tr3::untranslated(edit ? u"Mettre à jour la formule tarifaire" : u"Créer une offre professionnelle");
    f.icon = edit ? LucideIcons::pencil : LucideIcons::plus;
    f.submitLabel = Tr3::untranslated(edit ? u"Enregistrer les modifications" : u"Créer le plan");
    const auto text = [](const char* key, const char16_t* label, const char16_t* hint, const QString& value) {
        return FieldSpec::text(QLatin1String(key), Tr3::untranslated(label), Tr3::untranslated(hint)).from(value);
    };
    // The validator checks one field while the form is open, with the same limits and texts that
    // fields applies on submit. Change them together.
    const auto price = [&](const char* key, const char16_t* label, const QString& value) {
        FieldSpec s = text(key, label, u"0", value);
        s.validate = [](const QJsonValue& v) { return planNotNegative(v, planAmountOf, u"Les prix ne peuvent pas être négatifs"); };
        return s;
    };
    // Also used for the display order, which therefore has to be a whole number of 0 or more like
    // the quotas.
    const auto quota = [&](const char* key, const char16_t* label, const QString& value, const char16_t* hint = u"") {
        FieldSpec s = text(key, label, hint, value);
        s.validate = [](const QJsonValue& v) { return planNotNegative(v, planCountOf, u"Les quotas ne peuvent pas être négatifs"); };
        return s;
    };
    const QString liveLine = QStringLiteral("border-radius:8px;padding:@space.s");
    // The keys are a contract with planTypedOf and fields, which read the values back by the same
    // names; the headings and live lines have keys but no values.
    f.fields << planHeading("identity", QStringLiteral("Identité"))
             << text("name", u"Nom du plan *", u"Ex. Professionnel", initial.name).require(Tr3::untranslated(u"Le nom du plan est requis")).max(100)
             << text("slug", u"Slug URL", u"pro — généré automatiquement", initial.slug)
             << text("description", u"Description", u"Résumé court pour les clients…", ApiRead::textOr(p, QStringLiteral("description")))
             << planHeading("pricing", QStringLiteral("Tarification"))
             << price("price_monthly", u"Mensuel (€ / mois)", initial.monthly) << price("price_yearly", u"Annuel (€ / an)", initial.yearly)
             << planLine(QStringLiteral("savings"), kSavings, {}, QStringLiteral("background:@statusSuccessBg;color:@markSuccess;") + liveLine,
                         [initial](QLabel* l) { planShowSavings(l, initial); })
             << planHeading("quotas", QStringLiteral("Quotas & limites"))
             << quota("max_shops", u"Boutiques", initial.shops) << quota("max_employees", u"Employés", initial.employees)
             << quota("max_products", u"Produits", initial.products)
             << quota("sort_order", u"Ordre d'affichage", intText("sort_order", 0), u"0 = premier")
             << planHeading("featuresTitle", QStringLiteral("Fonctionnalités"))
             << FieldSpec::multiline(QStringLiteral("features"), Tr3::untranslated(u"Liste (une par ligne)"),
                                     Tr3::untranslated(u"Stock multi-boutiques\nRapports avancés\n…"))
                    .from(initial.features)
             << planLine(QStringLiteral("featureChips"), kChips, {}, QStringLiteral("color:@textBody"),
                         [initial](QLabel* l) { planShowChips(l, initial); })
             << FieldSpec::toggle(QStringLiteral("is_active"), Tr3::untranslated(u"Plan actif — Visible lors de l'inscription et des abonnements"))
                    .from(active)
             << planLine(QStringLiteral("preview"), kPreview, {}, {}, [initial](QLabel* l) { planShowPreview(l, initial); });
    // The slug follows the name until the operator types one of their own.
    auto slugTyped = std::make_shared<bool>(!initial.slug.isEmpty());
    // A new plan's slug is rewritten with each change of the name. A stored slug starts as typed,
    // so renaming an existing plan leaves it alone; clearing the slug field hands it back to the
    // name.
    f.changed = [slugTyped](FormSheet* sheet, const QString& key) {
        if (key == u"name" && !*slugTyped) sheet->setValue(QStringLiteral("slug"), billingSlugify(sheet->value(key).toString()));
        if (key == u"slug") *slugTyped = !sheet->value(key).toString().trimmed().isEmpty();
        // Read after the slug was updated, so the preview takes its colours from the new slug and
        // not the previous one.
        const PlanTyped typed = planTypedOf(sheet);
        for (const auto& [name, show] : planLiveLines())
            if (auto* line = sheet->findChild<QLabel*>(name)) show(line, typed);
    };
    // The presence of an id, not its value, selects the update action and the matching success
    // text.
    const std::optional<QJsonValue> id = edit ? std::optional<QJsonValue>(p.value(u"id")) : std::nullopt;
    QPointer<QWidget> opener(context);
    // The guarded opener may be gone when the answer arrives. The id is captured by value, as the
    // plan object does not outlive the building of the form.
    f.submit = [id, opener](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const auto fl = fields(v);
        // A string in the variant is an error text: it goes back to the sheet as a failure and
        // nothing is sent.
        if (const QString* e = std::get_if<QString>(&fl)) return done(ApiActionResult::failure(*e));
        PlatformSubscriptionPlansApi::instance().postAction(
            id ? QStringLiteral("update") : QStringLiteral("create"), PlatformActionArgs{id, std::get<QJsonObject>(fl)}, rx,
            [done, opener, edit = id.has_value()](ApiActionResult r) {
                const bool ok = r.success;
                // The backend's own message is preferred; a missing or empty one is replaced by a
                // text that fits the action.
                const QString text = r.message && !r.message->isEmpty() ? *r.message
                                     : edit                             ? QStringLiteral("Plan mis à jour")
                                                                        : QStringLiteral("Plan créé");
                done(r);
                // Shown after the sheet has received the result, and only on success, as a failure
                // is left to the sheet.
                if (ok && opener) Snack::info(opener, text);
            });
    };
    return f;
}

// The opener also carries the success message, so it is passed on as the form's context.
void PlanFormSheet::open(QWidget* from, const std::optional<QJsonObject>& plan, std::function<void(std::optional<bool>)> done) {
    FormSheet::open(from, form(from, plan), std::move(done));
}

// Stops at the first problem, in the order name, prices, quotas, and returns its text. It reads
// the submitted values alone and needs no widget.
std::variant<QJsonObject, QString> PlanFormSheet::fields(const FormValues& v) {
    const QString name = v.text(QStringLiteral("name")).trimmed();
    if (name.isEmpty()) return QStringLiteral("Le nom du plan est requis");
    const QString typedSlug = v.text(QStringLiteral("slug")).trimmed();
    const QString slug = typedSlug.isEmpty() ? billingSlugify(name) : typedSlug;
    // Only an empty price is free; letters are no price, and a negative price
    // or quota would bill or limit nonsense: refused here.
    const auto amount = [&](const char* key) -> std::optional<double> {
        const QString typed = v.text(QLatin1String(key)).trimmed();
        return typed.isEmpty() ? std::optional<double>(0) : formTypedNumber(typed);
    };
    const auto monthly = amount("price_monthly"), yearly = amount("price_yearly");
    // Both prices must be readable before their signs are tested, since the next line dereferences
    // them.
    if (!monthly || !yearly) return QStringLiteral("Saisissez un montant en chiffres");
    if (*monthly < 0 || *yearly < 0) return QStringLiteral("Les prix ne peuvent pas être négatifs");
    const auto count = [&](const char* key) { return planFormInteger(v.text(QLatin1String(key))); };
    // Unlike a price, an empty count is not taken as 0: planFormInteger gives none for it and the
    // plan is refused.
    const auto shops = count("max_shops"), emps = count("max_employees"), products = count("max_products"), sort = count("sort_order");
    if (!shops || !emps || !products || !sort) return QStringLiteral("Saisissez un nombre entier");
    if (*shops < 0 || *emps < 0 || *products < 0 || *sort < 0) return QStringLiteral("Les quotas ne peuvent pas être négatifs");
    QJsonArray features;
    for (const QString& f : billingParseFeatures(v.text(QStringLiteral("features")))) features.append(f);
    // The object is complete for update as well as create, so an edit sends every field and not
    // just those changed. An empty feature list goes out as an empty array.
    return QJsonObject{{"name", name}, {"slug", slug}, {"description", v.text(QStringLiteral("description")).trimmed()},
                       {"price_monthly", *monthly}, {"price_yearly", *yearly}, {"max_shops", *shops}, {"max_employees", *emps},
                       {"max_products", *products}, {"sort_order", *sort}, {"is_active", v.flag(QStringLiteral("is_active"))},
                       {"features", features}};
}
