/*
 * Lists promo codes with search, filters and totals, and lets a user create, edit, copy, switch on
 * or off, duplicate, reset or delete them. A row opened in the list goes to the detail sheet,
 * which reads the coupon again and falls back on that row when the read fails. Creation and
 * editing share one form: valuesOf() turns a coupon into form values, and fields() turns the
 * values back into a request body or an error text. Requests go through PlatformPromoCodesApi, and
 * successful changes travel back through callbacks that reload the list. The detail sheet's load
 * and render() share one error holder, which must exist before the sheet's base class is built.
 */
#include "superadmin/pages/billing/platform_promo_codes_screen.h"

#include "app/kit/chip.h"
#include "app/kit/detail_page.h"
#include "app/kit/form_sheet.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"
#include "core/json/api_read.h"
#include "services/api/api_page.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_role.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

// Both counts come from the answer; nothing is subtracted here. With usage_count 3, usage_limit 10
// and usages_remaining 7 it gives "3 / 10 (7 restant)"; without a limit it gives "3 / ∞". A
// missing count or remainder reads as 0.
QString billingPromoUsage(const QJsonObject& p) {
    const QString used = ApiRead::textOr(p, QStringLiteral("usage_count"));
    const QString count = used.isEmpty() ? QStringLiteral("0") : used;
    const QJsonValue limit = p.value(u"usage_limit");
    if (limit.isUndefined() || limit.isNull()) return count + QStringLiteral(" / ∞");
    const QString left = ApiRead::textOr(p, QStringLiteral("usages_remaining"));
    return count + QStringLiteral(" / ") + ApiRead::text(limit).value_or(QString()) + QStringLiteral(" (") + (left.isEmpty() ? QStringLiteral("0") : left) +
           QStringLiteral(" restant)");
}

// The alphabet leaves out I, O, 0 and 1, which are easily confused when read aloud or copied by
// hand. That leaves 24 letters and 8 digits, so bounded(32) gives indexes 0 to 31; the "- 1" keeps
// the string's closing NUL out of the draw. Eight draws give 32^8, or 2^40, possible codes.
// Nothing here checks that a code is still free.
QString billingGeneratePromoCode() {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString code = QStringLiteral("CORV-");
    // The system's random source: codes are not guessable from the time they were made.
    for (int i = 0; i < 8; ++i) code += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return code;
}

// A missing or null flag counts as active, so the form of a new coupon, built from an empty
// object, starts with the switch on. A flag that is present must read as the integer 1.
bool billingPromoActive(const QJsonObject& p) {
    const QJsonValue v = p.value(u"is_active");
    return v.isUndefined() || v.isNull() || ProductsParse::integer(v) == 1;
}

namespace {
// An error that is present but empty is treated like a missing one, so the snack bar is not left
// blank.
QString promoErrorText(const ApiActionResult& r) { return r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"); }

// A pill at the start of its own line.
QWidget* promoPillLine(PlatformChip* chip) {
    auto* line = new QWidget;
    auto* l = new QHBoxLayout(line);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(chip);
    // The stretch takes the spare width, so the pill keeps its own size instead of filling the
    // line.
    l->addStretch();
    return line;
}
} // namespace

// Reads nothing but the row, so it can be handed to the list as a plain function pointer. A
// discount_label of "10 %" on a global coupon gives the subtitle "10 % · Global"; a targeted one
// names its enterprise, or says "Ciblé" when the name is missing.
RowCard PlatformPromoCodesScreen::card(const QJsonObject& row) {
    RowCard c;
    c.title = ApiRead::textOr(row, QStringLiteral("code"));
    const QString target = ApiRead::isTrue(row.value(u"is_global")) ? QStringLiteral("Global")
                                                                     : ApiRead::textOr(row, QStringLiteral("enterprise_name"), QStringLiteral("Ciblé"));
    const QString discount = ApiRead::textOr(row, QStringLiteral("discount_label"));
    c.subtitle = discount.isEmpty() ? target : discount + QStringLiteral(" · ") + target;
    // Only a limited coupon shows its usage on the card, such as "3 / 10 utilisations". An absent
    // limit and a null one both mean unlimited.
    if (row.contains(u"usage_limit") && !row.value(u"usage_limit").isNull())
        c.trailing = ApiRead::textOr(row, QStringLiteral("usage_count")) + QStringLiteral(" / ") + ApiRead::textOr(row, QStringLiteral("usage_limit")) +
                     QStringLiteral(" utilisations");
    // This key serves the border tone below, while the pill works from the whole row. A usable
    // coupon whose status has a neutral tone gets the accent border instead, so it still stands
    // out.
    const QString key = ApiRead::textOr(row, QStringLiteral("status_key"), QStringLiteral("inactive"));
    c.status = platformPromoStatusChip(row).pill();
    // A coupon usable now wears its status's tone around it.
    if (ApiRead::isTrue(row.value(u"is_valid"))) c.borderTone = PlatformStatus::promo().tone(key) == Tone::neutral ? Tone::accent : PlatformStatus::promo().tone(key);
    c.icon = LucideIcons::ticketPercent;
    // The key "copy" is what the list's action handler compares against; the two must change
    // together.
    c.actions = {CardAction{QStringLiteral("copy"), LucideIcons::copy, QStringLiteral("Copier"), Tone::neutral}};
    c.chevron = false;
    return c;
}

PlatformPromoCodesScreen::PlatformPromoCodesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("promoCodesPage"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("promoCodes");
    s.title = Tr3::untranslated(u"Codes promo");
    s.subtitle = Tr3::untranslated(u"Pourcentage, montant fixe, ciblage");
    s.hero = true;
    s.heroColors = {CorvantaPalette::pink600, CorvantaRole::accent};
    s.search = Tr3::untranslated(u"Code, description, entreprise…");
    s.searchOnType = false;
    s.loadMoreWithin = 240;
    s.loadError = Tr3::untranslated(u"Erreur");
    s.emptyIcon = LucideIcons::ticketPercent;
    s.emptyTitle = Tr3::untranslated(u"Aucun code promo");
    s.emptyText = Tr3::untranslated(u"Créez des coupons pourcentage ou montant fixe.");
    // The callbacks hold a guarded pointer rather than this, so one that runs after the page is
    // destroyed does nothing.
    QPointer<PlatformPromoCodesScreen> self(this);
    s.create = ListScreenBase::Create{Tr3::untranslated(u"Nouveau code promo"), LucideIcons::ticketPlus, [self](ListScreenBase*) {
                                          if (self) self->openCreate();
                                      }};
    s.emptyAction = ListScreenBase::Create{Tr3::untranslated(u"Nouveau code"), LucideIcons::ticketPlus, [self](ListScreenBase*) {
                                               if (self) self->openCreate();
                                           }};
    // The flag and type chips come from the answer's options.
    auto flag = FilterSpec::fromMeta(QStringLiteral("flag"), Tr3::untranslated(u"Statut"), QStringLiteral("flags"), QStringLiteral("value"),
                                     QStringLiteral("label"));
    // Like the status filter, this one takes its entries from a named array of the options, here
    // "types", and reads "value" and "label" in each.
    auto type = FilterSpec::fromMeta(QStringLiteral("type"), Tr3::untranslated(u"Type"), QStringLiteral("types"), QStringLiteral("value"),
                                     QStringLiteral("label"));
    flag.chips = type.chips = true;
    s.filters = {flag, type};
    // The filter keys "type" and "flag" must match those of the specs above. Note the order of the
    // call: type comes before flag, and as both are passed as plain values, a swap would go
    // unnoticed.
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformPromoCodesApi::instance().fetchList(
            q.page, q.text, q.value(QStringLiteral("type")), q.value(QStringLiteral("flag")), rx, [done, page = q.page](PlatformRead<PlatformListResult> r) {
                if (!r.ok()) return done(PageResult<QJsonObject>::failure(r.error.value_or(QString())));
                PageResult<QJsonObject> out;
                out.rows = r.data->items;
                // With 3 pages in total, pages 1 and 2 report more rows and page 3 does not.
                out.hasMore = page < ApiPage::fromJson(r.data->pagination).totalPages;
                // Filter options and totals are taken from the first page only; later pages just
                // add rows and leave both unset.
                if (page == 1) {
                    out.options = r.data->filters;
                    const QJsonObject& st = r.data->stats;
                    // Captures the stats by reference, which holds because the lambda is used only
                    // within this block, while the answer is still alive.
                    const auto n = [&](const char* key) { return QString::number(ProductsParse::integer(st.value(QLatin1String(key)))); };
                    out.kpis = QList<ListKpi>{{Tr3::untranslated(u"Total"), n("total_count"), LucideIcons::tickets, CorvantaRole::accent},
                                              {Tr3::untranslated(u"Actifs"), n("active_count"), LucideIcons::ticketCheck, CorvantaRole::markSuccess},
                                              {Tr3::untranslated(u"Globaux"), n("global_count"), LucideIcons::globeCheck, CorvantaPalette::sky500},
                                              {Tr3::untranslated(u"Usages"), n("total_usages"), LucideIcons::users, CorvantaPalette::pink600}};
                }
                done(std::move(out));
            });
    };
    s.card = &PlatformPromoCodesScreen::card;
    s.id = [](const QJsonObject& p) { return ProductsParse::id(p.value(u"id")); };
    s.open = [self](ListScreenBase*, const QJsonObject& p) {
        if (self) self->openDetail(p);
    };
    // Copying needs no request: the code is already in the row.
    s.action = [](ListScreenBase* list, const QJsonObject& p, const QString& key) {
        if (key != u"copy") return;
        const QString code = ApiRead::textOr(p, QStringLiteral("code"));
        QApplication::clipboard()->setText(code);
        Snack::info(list, QStringLiteral("Code ") + code + QStringLiteral(" copié"));
    };
    // The setup is moved into the list, so every option has to be set before this point.
    list_ = new ListScreen<QJsonObject>(std::move(s), this);
    col->addWidget(list_);
}

// Passing no coupon is what makes the form a creation form. The list's filter options travel along
// because they carry the enterprises a coupon can be reserved to.
void PlatformPromoCodesScreen::openCreate() {
    PromoCodeFormSheet::open(list_, list_->filterOptions(), std::nullopt, list_->reloadWhenSaved());
}

// The first callback reloads the list after each successful change made while the sheet is open.
// The second receives the value the sheet closes with, which is true after a deletion.
void PlatformPromoCodesScreen::openDetail(const QJsonObject& row) {
    // The sheet may report a change after the list has gone, so the callback checks a guarded
    // pointer.
    QPointer<ListScreenBase> list(list_);
    PromoCodeDetailSheet::open(list_, ProductsParse::id(row.value(u"id")), row, list_->filterOptions(), [list] {
        if (list) list->reload();
    }, list_->reloadWhenSaved());
}

// ---------------------------------------------------------------- form

namespace {
// Prefix of the object names given to the widgets below, and the name of the form itself.
const QString kPromoForm = QStringLiteral("promoForm");

// A value as the backend wrote it, or "" when absent.
QString promoFormText(const QJsonObject& p, const char* key) { return ApiRead::textOr(p, QLatin1String(key)); }

// Shared by the value's label, the cap's visibility and the preview, so all three follow the
// chosen type in the same way. A type other than "percentage" is treated as an amount in euros.
bool promoFormPercentage(const FormValues& v) { return v.text(QStringLiteral("type")) == u"percentage"; }

// The code: capitals, digits, "_" and "-" only, with the generator beside it on a new coupon.
FieldSpec promoFormCode(bool edit) {
    // The form knows this field only through the editor returned at the end: value reads the line
    // edit and setValue fills it. Changes made inside the box must therefore be announced with
    // fieldChanged.
    return FieldSpec::customField(QStringLiteral("code"), [edit](FormSheet* sheet) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(CorvantaSpace::xs);
        column->addWidget(sheetNote(QStringLiteral("CODE PROMO")));
        auto* row = new QHBoxLayout;
        auto* code = new QLineEdit;
        code->setObjectName(kPromoForm + QStringLiteral("_codeInput"));
        code->setAccessibleName(QStringLiteral("CODE PROMO"));
        code->setPlaceholderText(QStringLiteral("CORV-ABC123"));
        // Lower case is accepted here because the handler below turns it into capitals; refusing
        // it would block typing without Caps Lock. The empty text passes too, and fields() decides
        // what it means.
        code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_-]*")), code));
        code->setInputMethodHints(Qt::ImhUppercaseOnly);
        QPointer<FormSheet> form(sheet);
        // textEdited fires for the user's edits only, so the setText below does not call this
        // handler again. setText also moves the cursor to the end, hence the position saved and
        // restored: typing "b" between A and C gives "AbC" with the cursor at 2, then "ABC" with
        // the cursor still at 2. The accepted characters are ASCII, so capitals never change the
        // length.
        QObject::connect(code, &QLineEdit::textEdited, code, [code, form](const QString& t) {
            if (t != t.toUpper()) {
                const int pos = code->cursorPosition();
                code->setText(t.toUpper());
                code->setCursorPosition(pos);
            }
            if (form) form->fieldChanged(QStringLiteral("code"));
        });
        row->addWidget(code, 1);
        // An existing coupon gets no generator, since one click would replace a code already
        // handed out.
        if (!edit) {
            auto* gen = new CorvantaButton(QStringLiteral("Générer"), CorvantaButton::Look::tonal, CorvantaRole::color(CorvantaRole::accent));
            gen->setObjectName(kPromoForm + QStringLiteral("Generate"));
            gen->setLeadingIcon(LucideIcons::sparkles, 16);
            QObject::connect(gen, &QPushButton::clicked, code, [code, form] {
                // setText does not emit textEdited, so the form has to be told by hand or the
                // preview would miss the generated code.
                code->setText(billingGeneratePromoCode());
                if (form) form->fieldChanged(QStringLiteral("code"));
            });
            row->addWidget(gen);
        }
        column->addLayout(row);
        FormFieldEditor e;
        e.widget = box;
        e.value = [code] { return QJsonValue(code->text()); };
        e.setValue = [code](const QJsonValue& v) { code->setText(v.toString()); };
        return e;
    });
}

// The kind of discount: one chip per type, the type's own highlighted. A
// stored type that is neither is kept, with no chip highlighted.
FieldSpec promoFormType() {
    return FieldSpec::customField(QStringLiteral("type"), [](FormSheet* sheet) {
        // The chosen type lives in a shared string because the chips' handlers and the editor's
        // two functions outlive this builder and must all see the same value.
        auto type = std::make_shared<QString>(QStringLiteral("percentage"));
        QPointer<FormSheet> form(sheet);
        auto* percent = new KitChip(Tr3::untranslated(u"Pourcentage"), {});
        auto* fixed = new KitChip(Tr3::untranslated(u"Montant fixe"), {});
        percent->setObjectName(kPromoForm + QStringLiteral("Type_percentage"));
        fixed->setObjectName(kPromoForm + QStringLiteral("Type_fixed"));
        auto show = [type, percent, fixed] {
            percent->setSelected(*type == u"percentage");
            fixed->setSelected(*type == u"fixed");
        };
        for (auto [chip, value] : {std::pair{percent, QStringLiteral("percentage")}, std::pair{fixed, QStringLiteral("fixed")}})
            QObject::connect(chip, &CorvantaTapBox::clicked, chip, [type, value, show, form] {
                *type = value;
                // The chips are redrawn before the form is told, so whatever reacts to the change
                // finds the new type in place.
                show();
                if (form) form->fieldChanged(QStringLiteral("type"));
            });
        FormFieldEditor e;
        e.widget = new KitChipRow({percent, fixed});
        e.value = [type] { return QJsonValue(*type); };
        // Filling the field redraws the chips without calling fieldChanged; only a tap announces a
        // change.
        e.setValue = [type, show](const QJsonValue& v) {
            *type = v.toString();
            show();
        };
        // Highlights the default, percentage, before any value has been set.
        show();
        return e;
    });
}

// The coupon as it will read, while both a code and a value are typed.
FieldSpec promoFormPreview() {
    return FieldSpec::customField(QStringLiteral("preview"), [](FormSheet* sheet) {
        auto* preview = new QLabel; // named promoForm_preview by the form
        preview->setTextFormat(Qt::RichText);
        preview->setStyleSheet(CorvantaStyle::themed(
            "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 @pink600,stop:1 @accent);color:@white;border-radius:12px;padding:@space.smPlus"));
        // Recomputed from all the form's values on each change, since the text depends on the
        // code, the value, the type and the targeting together. With the label as the connection's
        // context, the handler ends when the label is destroyed.
        QObject::connect(sheet, &FormSheet::valuesChanged, preview, [preview, sheet] {
            const FormValues v = sheet->values();
            const QString code = v.text(QStringLiteral("code")), value = v.text(QStringLiteral("value"));
            const bool show = !code.isEmpty() && !value.isEmpty();
            preview->setVisible(show);
            if (!show) return;
            // Switching "global" off is not enough: the coupon reads as reserved only once an
            // enterprise has been picked.
            const bool reserved = !v.flag(QStringLiteral("global")) && !v.value(QStringLiteral("enterprise_id")).isNull();
            // The label renders rich text, so typed input is escaped before it goes in. The three
            // texts are passed in a single arg() call, which replaces all places at once; chained
            // calls could take a "%2" within typed text for a placeholder. Code "noel10" with
            // value 10 and type percentage shows "NOEL10" and "Remise 10 %".
            preview->setText(CorvantaStyle::themed("Aperçu<br><b style='font-size:@font.lead'>%1</b><br>Remise %2%3")
                                 .arg(code.toUpper().toHtmlEscaped(), value.toHtmlEscaped(),
                                      promoFormPercentage(v) ? QStringLiteral(" %") : QStringLiteral(" €")) +
                             (reserved ? QStringLiteral("<br>Réservé à une entreprise") : QString()));
        });
        FormFieldEditor e;
        e.widget = preview;
        // The preview holds no input, so it offers Undefined as its value and fields() never reads
        // it.
        e.value = [] { return QJsonValue(QJsonValue::Undefined); };
        return e;
    });
}

// Empty text, text that is not a number, zero and negative numbers all get the same message. The
// 100 % ceiling is left to fields(), because this rule sees only its own value and not the type.
std::optional<Tr3> promoFormValueRule(const QJsonValue& v) {
    const auto n = formTypedNumber(v.toString());
    if (!n || *n <= 0) return Tr3::untranslated(u"Valeur de remise requise");
    return std::nullopt;
}
} // namespace

// Used both for the form's first values and for the fresh read of an edit, so the two agree. The
// keys must match those of the fields in form().
QJsonObject PromoCodeFormSheet::valuesOf(const std::optional<QJsonObject>& promo) {
    const QJsonObject p = promo.value_or(QJsonObject{});
    // Keeps the day part of a timestamp: "2030-05-01 08:00:00" becomes "2030-05-01", the shape the
    // date fields ask for. Shorter text is left as it is.
    const auto dateText = [&](const char* key) {
        const QString t = promoFormText(p, key);
        return t.size() >= 10 ? t.left(10) : t;
    };
    // Targeting is derived from enterprise_id alone: a present, non-null id means a reserved
    // coupon, anything else a global one.
    const QJsonValue ent = p.value(u"enterprise_id");
    const bool targeted = !ent.isUndefined() && !ent.isNull();
    const QJsonValue limit = p.value(u"usage_limit");
    const QString min = promoFormText(p, "min_purchase");
    // Only a new coupon gets the default end date, 90 days from today; an existing coupon without
    // an end keeps it empty, so opening and saving it does not add one. A missing minimum purchase
    // becomes "0", and a missing or null usage limit ticks "unlimited".
    return QJsonObject{{"code", ApiRead::textOr(p, QStringLiteral("code"))},
                       {"description", ApiRead::textOr(p, QStringLiteral("description"))},
                       {"type", ApiRead::textOr(p, QStringLiteral("type"), QStringLiteral("percentage"))},
                       {"value", promoFormText(p, "value")},
                       {"max_discount", promoFormText(p, "max_discount")},
                       {"min_purchase", min.isEmpty() ? QStringLiteral("0") : min},
                       {"valid_from", dateText("valid_from")},
                       {"valid_until", promo ? dateText("valid_until") : QDate::currentDate().addDays(90).toString(QStringLiteral("yyyy-MM-dd"))},
                       {"global", !targeted},
                       {"enterprise_id", targeted ? QJsonValue(ProductsParse::id(ent)) : QJsonValue(QJsonValue::Null)},
                       {"unlimited", limit.isUndefined() || limit.isNull()},
                       {"usage_limit", promoFormText(p, "usage_limit")},
                       {"is_active", billingPromoActive(p)}};
}

// Builds creation and edit alike; whether a coupon was passed decides the titles, the loading step
// and the action sent on submit.
FormSpec PromoCodeFormSheet::form(QWidget* context, const QJsonObject& filters, const std::optional<QJsonObject>& promo) {
    const bool edit = promo.has_value();
    const QJsonObject start = valuesOf(promo);
    FormSpec f;
    f.name = kPromoForm;
    f.title = edit ? Tr3::untranslated(u"Modifier le code") : Tr3::untranslated(u"Nouveau code promo");
    f.subtitle = Tr3::untranslated(u"Coupons & remises SaaS");
    f.icon = LucideIcons::ticketPercent;
    f.accent = CorvantaPalette::pink600;
    f.submitLabel = edit ? Tr3::untranslated(u"Enregistrer") : Tr3::untranslated(u"Créer le code");
    // Holds the start values by reference, so it must not outlive this call; the field specs are
    // all built before it returns.
    const auto text = [&start](const char* key, const char16_t* label, const char16_t* hint) {
        return FieldSpec::text(QLatin1String(key), Tr3::untranslated(label), Tr3::untranslated(hint)).from(start.value(QLatin1String(key)));
    };
    const auto flag = [&start](const char* key, const char16_t* label) {
        return FieldSpec::toggle(QLatin1String(key), Tr3::untranslated(label)).from(start.value(QLatin1String(key)));
    };
    // The tenants a coupon can be reserved to; a stored one missing from them is kept.
    QList<SelectChoice> tenants;
    // Entries that are not objects are skipped. The id goes through the same parser as the
    // coupon's own enterprise_id, so the comparison below is between like values.
    for (const QJsonValue& entry : filters.value(u"enterprises").toArray())
        if (const QJsonObject e = entry.toObject(); entry.isObject())
            tenants << SelectChoice{ProductsParse::id(e.value(u"id")), Tr3::untranslated(ApiRead::textOr(e, QStringLiteral("name")))};
    // Null here means a global coupon, which needs no extra choice. A reserved one whose
    // enterprise 12 is not among the options gets the entry "Entreprise #12", so the select has
    // something to show for its stored value.
    const QJsonValue tenant = start.value(u"enterprise_id");
    if (!tenant.isNull() && std::none_of(tenants.begin(), tenants.end(), [&](const SelectChoice& c) { return c.value == tenant; }))
        tenants << SelectChoice{tenant, Tr3::untranslated(QStringLiteral("Entreprise #%1").arg(tenant.toInteger()))};
    FieldSpec code = promoFormCode(edit);
    code.initial = start.value(u"code");
    FieldSpec type = promoFormType();
    type.initial = start.value(u"type");
    const auto section = [](const char* key, const char16_t* title) { return FieldSpec::heading(QLatin1String(key), Tr3::untranslated(title)); };
    // The order here is the order on screen. valid_until is placed beside the field before it, so
    // it must stay right after valid_from.
    f.fields << section("codeHeading", u"Code") << code
             << FieldSpec::multiline(QStringLiteral("description"), Tr3::untranslated(u"Description"), Tr3::untranslated(u"Offre de lancement…"))
                    .from(start.value(u"description"))
             << section("discountHeading", u"Remise") << type
             << text("value", u"Valeur (%)", u"10")
                    .asNumber()
                    .require(Tr3::untranslated(u"Valeur de remise requise"))
                    .labelWhen([](const FormValues& v) {
                        // The label follows the type chips: the same field is a percentage or an
                        // amount in euros.
                        return promoFormPercentage(v) ? Tr3::untranslated(u"Valeur (%)") : Tr3::untranslated(u"Montant (€)");
                    })
             << text("max_discount", u"Plafond remise € (optionnel)", u"50").asNumber().showWhen(promoFormPercentage)
             << text("min_purchase", u"Achat minimum €", u"0").asNumber() << section("validityHeading", u"Validité")
             << text("valid_from", u"Début (AAAA-MM-JJ)", u"Optionnel")
             << text("valid_until", u"Fin", u"AAAA-MM-JJ").besideThePrevious()
             << section("targetHeading", u"Ciblage & limites") << flag("global", u"Code global (toutes entreprises)")
             << FieldSpec::select(QStringLiteral("enterprise_id"), {}, tenants, Tr3::untranslated(u"Entreprise ciblée…"))
                    .from(tenant)
                    .showWhen([](const FormValues& v) { return !v.flag(QStringLiteral("global")); })
             << flag("unlimited", u"Utilisations illimitées")
             << text("usage_limit", u"Nombre max d'utilisations", u"100").asNumber(true).showWhen([](const FormValues& v) {
                    return !v.flag(QStringLiteral("unlimited"));
                })
             << flag("is_active", u"Code actif") << promoFormPreview();
    // The positive-number rule is attached by key once the list is built; renaming the "value"
    // field without changing this line would drop the rule silently.
    for (FieldSpec& field : f.fields)
        if (field.key == u"value") field.validate = promoFormValueRule;
    // Turning the code global forgets the tenant chosen.
    f.changed = [](FormSheet* sheet, const QString& key) {
        // Setting enterprise_id from here cannot loop, because this handler reacts to the key
        // "global" alone. If the switch is turned off again, the enterprise has to be picked anew.
        if (key == u"global" && sheet->value(key).toBool()) sheet->setValue(QStringLiteral("enterprise_id"), QJsonValue::Null);
    };
    if (edit) {
        // The coupon is read afresh, so a save never writes over one that was not read.
        const qint64 id = ProductsParse::id(promo->value(u"id"));
        // Runs after this function has returned, so it keeps the id by value instead of the promo
        // reference. A failed read passes no values along with its message.
        f.load = [id](QObject* receiver, FormSpec::Loaded done) {
            PlatformPromoCodesApi::instance().fetchDetail(id, receiver, [done](PlatformRead<PlatformPromoDetailResult> r) {
                if (!r.ok()) return done(std::nullopt, r.error.value_or(QStringLiteral("Erreur")));
                done(valuesOf(r.data->promo), {});
            });
        };
    }
    // The presence of this id is the submit step's only sign that it is updating rather than
    // creating.
    const std::optional<QJsonValue> id = edit ? std::optional<QJsonValue>(promo->value(u"id")) : std::nullopt;
    QPointer<QWidget> opener(context);
    // The values are checked and converted first; an error text from fields() ends the submit as a
    // failure without sending a request.
    f.submit = [id, opener](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const auto body = fields(v, id.has_value());
        if (const QString* e = std::get_if<QString>(&body)) return done(ApiActionResult::failure(*e));
        PlatformPromoCodesApi::instance().postAction(id ? QStringLiteral("update") : QStringLiteral("create"),
                                                     PlatformActionArgs{id, std::get<QJsonObject>(body)}, rx,
                                                     [done, opener, edit = id.has_value()](ApiActionResult r) {
                                                         // The outcome and the text are settled before done
                                                         // is called. The notice goes to the widget that
                                                         // opened the form, not to the form, and only if that
                                                         // widget still exists.
                                                         const bool ok = r.success;
                                                         const QString text = r.message && !r.message->isEmpty() ? *r.message
                                                                              : edit ? QStringLiteral("Mis à jour")
                                                                                     : QStringLiteral("Code créé");
                                                         done(r);
                                                         if (ok && opener) Snack::info(opener, text);
                                                     });
    };
    return f;
}

// The widget passed as from plays two parts: it opens the sheet and later shows the success
// notice.
void PromoCodeFormSheet::open(QWidget* from, const QJsonObject& filters, const std::optional<QJsonObject>& promo,
                              std::function<void(std::optional<bool>)> done) {
    FormSheet::open(from, form(from, filters, promo), std::move(done));
}

// Returns either the request body or the message to show, and the caller tells them apart by the
// variant's type. The first failed check wins, starting with the value.
std::variant<QJsonObject, QString> PromoCodeFormSheet::fields(const FormValues& v, bool edit) {
    const QString type = v.text(QStringLiteral("type"));
    const auto value = formTypedNumber(v.text(QStringLiteral("value")));
    if (!value || *value <= 0) return QStringLiteral("Valeur de remise requise");
    // The ceiling applies to percentages only: 150 is refused as a percentage and accepted as an
    // amount of 150 €. Exactly 100 passes.
    if (type == u"percentage" && *value > 100) return QStringLiteral("Pourcentage max 100 %");
    QString code = v.text(QStringLiteral("code")).trimmed().toUpper();
    if (code.isEmpty()) {
        // An edit must not blank a code that customers may already hold.
        if (edit) return QStringLiteral("Le code est requis");
        // On creation an empty code is not an error: the coupon gets a generated one.
        code = billingGeneratePromoCode();
    }
    const QString cap = v.text(QStringLiteral("max_discount")).trimmed();
    // Stays null for a fixed amount, for an empty cap and for text that is not a number. A cap
    // typed before switching to a fixed amount is therefore not sent.
    QJsonValue maxDiscount = QJsonValue::Null;
    // A cap only means something for a percentage: a fixed amount is its own cap.
    if (type == u"percentage" && !cap.isEmpty())
        if (const auto c = formTypedNumber(cap)) maxDiscount = *c;
    // Null stands for unlimited, matching valuesOf(), which ticks "unlimited" when it reads a null
    // limit. The switch wins over a number still sitting in the field.
    QJsonValue usageLimit = QJsonValue::Null;
    if (!v.flag(QStringLiteral("unlimited"))) {
        bool ok = false;
        const qint64 n = v.text(QStringLiteral("usage_limit")).trimmed().toLongLong(&ok);
        if (ok) usageLimit = n;
    }
    // An empty date becomes null rather than an empty string, so a missing bound is sent as no
    // bound.
    const QString from = v.text(QStringLiteral("valid_from")).trimmed(), until = v.text(QStringLiteral("valid_until")).trimmed();
    const QJsonValue tenant = v.value(QStringLiteral("enterprise_id"));
    // The global switch takes precedence over the enterprise: an id is sent only when the switch
    // is off and the value is a JSON number. An empty or unreadable minimum purchase is sent as 0.
    return QJsonObject{{"code", code},
                       {"description", v.text(QStringLiteral("description")).trimmed()},
                       {"type", type},
                       {"value", *value},
                       {"min_purchase", formTypedNumber(v.text(QStringLiteral("min_purchase"))).value_or(0.0)},
                       {"max_discount", maxDiscount},
                       {"valid_from", from.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(from)},
                       {"valid_until", until.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(until)},
                       {"usage_limit", usageLimit},
                       {"enterprise_id", v.flag(QStringLiteral("global")) || !tenant.isDouble() ? QJsonValue(QJsonValue::Null) : tenant},
                       {"is_active", v.flag(QStringLiteral("is_active"))}};
}

// ---------------------------------------------------------------- detail

namespace {
// The error holder is shared with the sheet: the load writes it and render() reads it. This lets a
// failed read deliver data to draw and a message to draw with it.
LoadingSheet::Setup promoDetailSetup(qint64 id, const QJsonObject& row, std::shared_ptr<std::optional<QString>> error) {
    LoadingSheet::Setup s;
    s.name = QStringLiteral("promoDetail");
    s.title = Tr3::untranslated(ApiRead::textOr(row, QStringLiteral("code")));
    s.icon = LucideIcons::ticketPercent;
    s.accent = CorvantaPalette::pink600;
    s.load = [id, row, error](QObject* receiver, LoadingSheet::Loaded done) {
        PlatformPromoCodesApi::instance().fetchDetail(id, receiver, [row, error, done](PlatformRead<PlatformPromoDetailResult> r) {
            // A failed read still shows the list's row, with the error above it.
            if (r.ok()) {
                // Clears the error of an earlier attempt, so a reload that succeeds no longer
                // shows it.
                error->reset();
                done(r.data->promo, {});
            } else {
                *error = r.error.value_or(QStringLiteral("Erreur"));
                // The row is the one the sheet was opened with, handed over without an error text
                // since the message already sits in the shared holder.
                done(row, {});
            }
        });
    };
    return s;
}
} // namespace

// The holder is created here, in a delegating constructor, because the base class needs it in its
// setup before the member error_ exists. Passing it on as a parameter lets the load and the member
// share the same object.
PromoCodeDetailSheet::PromoCodeDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, QJsonObject filters,
                                           std::function<void()> changed)
    : PromoCodeDetailSheet(route, id, std::move(row), std::move(filters), std::move(changed), std::make_shared<std::optional<QString>>()) {}

PromoCodeDetailSheet::PromoCodeDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, QJsonObject filters,
                                           std::function<void()> changed, std::shared_ptr<std::optional<QString>> error)
    : LoadingSheet(
          [&] {
              // The base class is built before this class's members, so the setup uses the
              // parameters, not row_ or error_. It copies row, which is moved into the member only
              // afterwards.
              LoadingSheet::Setup s = promoDetailSetup(id, row, error);
              // render() relies on members such as error_ and buttons_, so this callback may only
              // run once construction has finished.
              s.build = [this](LoadingSheet*, const QJsonObject& p) { render(p); };
              return s;
          }(),
          route),
      id_(id), row_(std::move(row)), filters_(std::move(filters)), changed_(std::move(changed)), error_(std::move(error)) {}

// The builder copies its arguments, so it does not depend on the caller's references. The result
// type bool must match the value given to closeWith() after a deletion.
void PromoCodeDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, const QJsonObject& filters,
                                std::function<void()> changed, std::function<void(std::optional<bool>)> done) {
    Sheet::open<bool>(from, Sheet::Kind::form, 620,
                      [=](CorvantaModalRoute* route) { return new PromoCodeDetailSheet(route, id, row, filters, changed); }, std::move(done));
}

// The labels double as identifiers: press() compares them and render() picks the buttons' colours
// by them, so a wording change must be made in all three places. The reset appears only when the
// usage count is above 0, and deletion only for a super admin.
QStringList PromoCodeDetailSheet::actions() const {
    const QJsonObject p = shown();
    QStringList a{QStringLiteral("Copier le code"), QStringLiteral("Modifier"),
                  billingPromoActive(p) ? QStringLiteral("Désactiver") : QStringLiteral("Activer"), QStringLiteral("Dupliquer")};
    if (ProductsParse::integer(p.value(u"usage_count")) > 0) a << QStringLiteral("Réinitialiser usages");
    if (platformIsSuperAdmin()) a << QStringLiteral("Supprimer");
    return a;
}

// Every action button ends here. Presses are ignored while a request is running, whichever action
// they ask for, copying included.
void PromoCodeDetailSheet::press(const QString& label) {
    if (isBusy()) return;
    const QJsonObject p = shown();
    QPointer<PromoCodeDetailSheet> self(this);
    if (label == u"Copier le code") {
        QApplication::clipboard()->setText(ApiRead::textOr(p, QStringLiteral("code")));
        return Snack::info(this, QStringLiteral("Code copié"));
    }
    // The form gets the coupon as currently shown for its first values and then reads it again
    // itself.
    if (label == u"Modifier")
        return PromoCodeFormSheet::open(this, filters_, p, [self](std::optional<bool> saved) {
            // Closing the form without saving gives no value, which counts as false and leaves
            // both the list and this sheet as they are. After a save the list is told first, then
            // the coupon is read again.
            if (!self || !saved.value_or(false)) return;
            if (self->changed_) self->changed_();
            self->reload();
        });
    // Both labels send the same toggle request; no wanted state goes with it.
    if (label == u"Désactiver" || label == u"Activer") return runAction(QStringLiteral("toggle_active"));
    if (label == u"Dupliquer") return runAction(QStringLiteral("duplicate"));
    if (label == u"Réinitialiser usages")
        return askToConfirm(this,
                            KitQuestion{QStringLiteral("Réinitialiser le compteur ?"), QStringLiteral("Le nombre d'utilisations repassera à 0."),
                                        QStringLiteral("Confirmer"), QStringLiteral("Annuler"), false},
                            [this] { runAction(QStringLiteral("reset_usage")); });
    if (label == u"Supprimer")
        return askToConfirm(this,
                            KitQuestion{QStringLiteral("Supprimer ce code ?"),
                                        QStringLiteral("Code ") + ApiRead::textOr(p, QStringLiteral("code")) + QStringLiteral(" — action irréversible."),
                                        QStringLiteral("Supprimer"), QStringLiteral("Annuler"), true},
                            [this, self] {
                                // Closed only once deleted: a refusal stays in view with its error.
                                runAction(QStringLiteral("delete"), [self](bool ok) {
                                    // The true passed here becomes the sheet's result and reaches
                                    // the done callback given to open(). The guarded pointer
                                    // covers a sheet that was closed in the meantime.
                                    if (self && ok) self->closeWith(true);
                                });
                            });
}

// Runs for each coupon delivered by a load, including after an action, and builds the body anew.
// The old button pointers are dropped first so that enabling and disabling only reach the current
// buttons.
void PromoCodeDetailSheet::render(const QJsonObject& p) {
    buttons_.clear();
    const QString description = p.contains(u"description") && !p.value(u"description").isNull() ? ApiRead::textOr(p, QStringLiteral("description")) : QString();
    setHeading(Tr3::untranslated(ApiRead::textOr(p, QStringLiteral("code"))), Tr3::untranslated(description));
    auto* chip = new PlatformChip(platformPromoStatusChip(p));
    chip->setObjectName(QStringLiteral("promoDetailStatus"));
    addToBody(promoPillLine(chip));
    // The first star reaches the shared holder and tests whether it contains a message; the
    // second, below, takes the text out of it.
    if (*error_) {
        auto* e = new CorvantaText(**error_, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::statusDangerFg));
        e->setObjectName(QStringLiteral("promoDetailReadError"));
        addToBody(e);
    }
    auto* discount = new CorvantaText(ApiRead::textOr(p, QStringLiteral("discount_label")), CorvantaType::font(TypeStyle::title2),
                                      CorvantaRole::color(CorvantaRole::accent));
    discount->setObjectName(QStringLiteral("promoDetailDiscount"));
    addToBody(discount);
    addToBody(sheetNote(ApiRead::textOr(p, QStringLiteral("type_label"))));
    if (ApiRead::isTrue(p.value(u"is_valid"))) {
        PlatformChipLook usable;
        usable.label = QStringLiteral("Utilisable maintenant");
        usable.tone = Tone::success;
        auto* ok = new PlatformChip(usable);
        ok->setObjectName(QStringLiteral("promoDetailUsable"));
        addToBody(promoPillLine(ok));
    }
    const auto line = [](const char16_t* label, const QString& value) { return DetailField{Tr3::untranslated(label), value, true}; };
    const QString min = ApiRead::textOr(p, QStringLiteral("min_purchase"));
    QList<DetailField> lines{
        line(u"Ciblage", ApiRead::isTrue(p.value(u"is_global")) ? QStringLiteral("Toutes entreprises") : ApiRead::textOr(p, QStringLiteral("enterprise_name"), QStringLiteral("—"))),
        line(u"Utilisations", billingPromoUsage(p)), line(u"Achat min.", (min.isEmpty() ? QStringLiteral("0") : min) + QStringLiteral(" €"))};
    // The cap has a line only when one is set, whereas the minimum purchase is always listed, as
    // "0 €" when missing.
    if (p.contains(u"max_discount") && !p.value(u"max_discount").isNull())
        lines << line(u"Plafond", ApiRead::textOr(p, QStringLiteral("max_discount")) + QStringLiteral(" €"));
    lines << line(u"Valide du", platformDate(p.value(u"valid_from"))) << line(u"Valide jusqu'au", platformDate(p.value(u"valid_until")))
          << line(u"Créé le", platformDate(p.value(u"created_at")));
    auto* facts = columnLayout({});
    DetailBody(facts, width()).section({}, lines);
    addToBody(layoutHost(facts));
    addToBody(sheetHeading(QStringLiteral("Actions")));
    for (const QString& label : actions()) {
        const QRgb color = label == u"Supprimer" ? CorvantaPalette::red600
                         : label == u"Réinitialiser usages" ? CorvantaRole::markWarning
                         : label == u"Dupliquer" ? CorvantaPalette::violet500
                         : label == u"Activer" || label == u"Désactiver" ? CorvantaPalette::emerald600
                         : label == u"Modifier" ? CorvantaPalette::indigo500 : CorvantaPalette::indigo600;
        // The visible text carries an added arrow, so it cannot serve as the identifier. The plain
        // label is kept in a property and captured for press().
        auto* b = new CorvantaButton(label + QStringLiteral("  ›"), CorvantaButton::Look::outlined, CorvantaRole::color(color));
        b->setObjectName(QStringLiteral("promoAction"));
        b->setProperty("actionLabel", label);
        connect(b, &QPushButton::clicked, this, [this, label] { press(label); });
        buttons_ << b;
        addToBody(b);
    }
    // The ring is built with the body and remembered so that setActionsEnabled() can show and hide
    // it.
    auto* ring = new CorvantaProgressRing(24, 3, CorvantaRole::color(CorvantaRole::accent));
    ring->setObjectName(QStringLiteral("promoDetailBusy"));
    busyRing_ = ring;
    addToBody(ring);
    // Brings the new widgets in line with the current state: with no request running, the buttons
    // are enabled and the ring is hidden.
    setActionsEnabled(!isBusy());
}

// Buttons and ring move in opposition: the ring is visible exactly while the buttons are disabled.
// The pointers are guarded, as a rebuilt body may have destroyed the widgets they refer to.
void PromoCodeDetailSheet::setActionsEnabled(bool enabled) {
    for (const QPointer<QPushButton>& b : buttons_)
        if (b) b->setEnabled(enabled);
    if (busyRing_) busyRing_->setVisible(!enabled);
}

// Sends one action for this coupon under the busy guard. On success the default ending is a reload
// and a notice; a caller passing after replaces both with its own step, and also hears of a
// refusal through false.
void PromoCodeDetailSheet::runAction(const QString& action, std::function<void(bool)> after) {
    runBusy([this, action, after](Finished finished) {
        setActionsEnabled(false);
        PlatformPromoCodesApi::instance().postAction(action, {QJsonValue(id_), {}}, this, [this, after, finished](ApiActionResult r) {
            // Releases the guard on both outcomes and before anything else; otherwise press()
            // would go on ignoring every button after a refusal.
            finished();
            setActionsEnabled(true);
            if (!r.success) {
                Snack::failure(this, promoErrorText(r));
                if (after) after(false);
                return;
            }
            // The list is told before after runs, because after may close this sheet, as the
            // deletion does.
            if (changed_) changed_();
            const QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK");
            // Returns here so that a deleted coupon is not read again by the reload below.
            if (after) return after(true);
            reload();
            Snack::info(this, text);
        });
    });
}
