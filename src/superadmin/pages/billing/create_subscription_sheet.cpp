/*
 * Builds the form that opens a subscription for an enterprise and posts it to the platform's
 * subscription API. The form factory copies the enterprises and plans into one shared
 * SubscriptionChoices, which the plan tiles, the change handler and the validation look rows up in
 * by id. On a field change the handler first adjusts the amount, then subscriptionRefresh finds
 * the labels and tiles by object name and redraws them. On submit the values are checked again,
 * turned into JSON by fieldsFor and posted; the result goes to the sheet, and on success a message
 * appears on the opener if it still exists.
 */
#include "superadmin/pages/billing/create_subscription_sheet.h"

#include "app/kit/form_sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "core/json/api_read.h"
#include "services/products/products_parse.h"
#include "superadmin/services/platform_billing_api.h"
#include "services/values/money.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace {
// Shared by the enterprise field, the plan tiles and the submit check, so a missing choice reads
// the same wherever it is caught.
const Tr3 kChooseBoth = Tr3::untranslated(u"Sélectionnez une entreprise et un plan");

// Held through a shared_ptr by the form's callbacks, which run long after the caller's lists may
// be gone. The enterprises can hold one row more than the caller passed, for a preselected id that
// was not in the list.
struct SubscriptionChoices {
    QList<QJsonObject> enterprises, plans;
};

// Returns a copy of the first row with that id, or nothing. Both ids go through the same parser,
// so they are compared as integers and not as JSON values.
std::optional<QJsonObject> subscriptionById(const QList<QJsonObject>& list, const QJsonValue& id) {
    // An unset choice arrives as null or undefined. It is turned away before parsing, so it can
    // never be matched with a row by whatever number the parser makes of it.
    if (id.isNull() || id.isUndefined()) return std::nullopt;
    const qint64 wanted = ProductsParse::id(id);
    for (const QJsonObject& o : list)
        if (ProductsParse::id(o.value(u"id")) == wanted) return o;
    return std::nullopt;
}

// An empty cycle counts as monthly, the same default the select starts with and the submit handler
// falls back to.
QString subscriptionCycleOf(const FormSheet* sheet) {
    const QString cycle = sheet->value(QStringLiteral("billing_cycle")).toString();
    return cycle.isEmpty() ? QStringLiteral("monthly") : cycle;
}

// A plan tile's caption: the name and, when the plan has one, the price of the cycle.
QString subscriptionTileText(const QJsonObject& plan, const QString& cycle) {
    // Any cycle other than "yearly" is priced as monthly, here as well as in planPrice.
    const bool yearly = cycle == u"yearly";
    const QString key = yearly ? QStringLiteral("price_yearly") : QStringLiteral("price_monthly");
    QString text = ApiRead::textOr(plan, QStringLiteral("name"));
    // Only a missing or null price is left out. A price of 0 still gets its place in the caption,
    // whereas planPrice treats 0 as no price and suggests nothing.
    if (plan.contains(key) && !plan.value(key).isNull())
        text += QStringLiteral("  ·  ") + Money::number(ProductsParse::decimal(plan.value(key)), Money::Style::plain) +
                (yearly ? QStringLiteral(" € / an") : QStringLiteral(" € / mois"));
    return text;
}

// A missing or blank address gives a text saying so instead of an empty notice. This is also what
// a preselected enterprise known only by its id shows.
QString subscriptionPillText(const QJsonObject& enterprise) {
    const QString email = ApiRead::textOr(enterprise, QStringLiteral("email")).trimmed();
    return email.isEmpty() ? QStringLiteral("Email entreprise non renseigné (admin employé si disponible)")
                           : QStringLiteral("Notification : ") + email;
}

// Doubles as the amount field's placeholder, so without a suggestion it must say what leaving the
// field empty means.
QString subscriptionHintText(const std::optional<double>& suggested) {
    return suggested ? QStringLiteral("Tarif suggéré : ") + Money::number(*suggested, Money::Style::plain) + QStringLiteral(" €")
                     : QStringLiteral("Laisser vide = tarif du plan");
}

// A line of the form that is no field (the notice, a hint, the summary).
FieldSpec subscriptionLine(const QString& key, const QString& objectName, const QString& text, bool shown, const QString& style) {
    // The texts are captured by value because the builder runs later, when the sheet makes its
    // widgets. The object name is what subscriptionRefresh uses to find the label again.
    return FieldSpec::customField(key, [objectName, text, shown, style](FormSheet*) {
        auto* l = new QLabel(text);
        l->setObjectName(objectName);
        l->setWordWrap(true);
        l->setStyleSheet(CorvantaStyle::themed(style));
        l->setVisible(shown);
        FormFieldEditor e;
        e.widget = l;
        // Undefined tells that the line holds no input. There is also no setter, as its text is
        // changed through the label itself.
        e.value = [] { return QJsonValue(QJsonValue::Undefined); };
        return e;
    });
}

// The plans as tiles: a press chooses one (drawn tonal); its price follows the cycle.
FieldSpec subscriptionPlanTiles(std::shared_ptr<const SubscriptionChoices> choices) {
    // The choice lives outside the buttons, in a value shared by the click handlers, the getter
    // and the setter. The tiles only mirror it, so every change of the choice has to be followed
    // by a restyle.
    FieldSpec f = FieldSpec::customField(QStringLiteral("plan_id"), [choices](FormSheet* sheet) {
        auto* box = new QWidget;
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(CorvantaSpace::s);
        auto* title = new QLabel(QStringLiteral("Formule"), box);
        title->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary"));
        col->addWidget(title);
        // Both are shared pointers because this builder returns while the handlers still need
        // them. The tile pointers inside are plain: the buttons belong to box, which is also the
        // context of the click connections, so no handler outlives them.
        auto chosen = std::make_shared<QJsonValue>(QJsonValue::Null);
        auto tiles = std::make_shared<QList<QPair<qint64, CorvantaButton*>>>();
        // Redraws all the tiles rather than the pressed one, since the tile chosen before must
        // lose its tonal look. With nothing chosen, each tile is outlined.
        auto restyle = [chosen, tiles] {
            for (const auto& [id, tile] : *tiles)
                tile->setLook(!chosen->isNull() && ProductsParse::id(*chosen) == id ? CorvantaButton::Look::tonal
                                                                                  : CorvantaButton::Look::outlined);
        };
        QPointer<FormSheet> guard(sheet);
        for (const QJsonObject& p : choices->plans) {
            const qint64 id = ProductsParse::id(p.value(u"id"));
            // Captions start with the monthly price, matching the cycle select's initial value;
            // subscriptionRefresh rewrites them when the cycle changes.
            auto* tile = new CorvantaButton(subscriptionTileText(p, QStringLiteral("monthly")), CorvantaButton::Look::outlined,
                                            CorvantaRole::color(CorvantaRole::accent), box);
            // subscriptionRefresh looks the tile up by this name, built from the same parsed id.
            // Change both together, or the prices stop following the cycle.
            tile->setObjectName(QStringLiteral("createSubscriptionPlan_%1").arg(id));
            QObject::connect(tile, &QPushButton::clicked, box, [chosen, restyle, guard, id] {
                *chosen = QJsonValue(id);
                restyle();
                // Reported only after the choice is stored and drawn, because the form's change
                // handler reads plan_id back from the sheet.
                if (guard) guard->fieldChanged(QStringLiteral("plan_id"));
            });
            tiles->append({id, tile});
            col->addWidget(tile);
        }
        FormFieldEditor e;
        e.widget = box;
        // Null until a tile is pressed or a known plan is set, which is what subscriptionById
        // treats as no choice.
        e.value = [chosen] { return *chosen; };
        // Only a plan on offer can be chosen.
        e.setValue = [chosen, restyle, choices](const QJsonValue& v) {
            *chosen = subscriptionById(choices->plans, v) ? v : QJsonValue(QJsonValue::Null);
            restyle();
        };
        return e;
    });
    f.require(kChooseBoth);
    // Checks the value against the offered plans, so an id outside the list is refused with the
    // same text as no choice at all.
    f.validate = [choices](const QJsonValue& v) -> std::optional<Tr3> {
        if (subscriptionById(choices->plans, v)) return std::nullopt;
        return kChooseBoth;
    };
    return f;
}

// Redraws what follows the choices: the notice, the tiles' prices, the amount's hint and the summary.
void subscriptionRefresh(FormSheet* sheet, const SubscriptionChoices& choices) {
    // Everything is read back from the sheet instead of being passed in, so the redraw gives the
    // same result whichever field changed. A lookup that finds no label or tile is skipped.
    const auto enterprise = subscriptionById(choices.enterprises, sheet->value(QStringLiteral("enterprise_id")));
    const auto plan = subscriptionById(choices.plans, sheet->value(QStringLiteral("plan_id")));
    const QString cycle = subscriptionCycleOf(sheet);
    if (auto* pill = sheet->findChild<QLabel*>(QStringLiteral("createSubscription_notice"))) {
        // The text is replaced only when there is an enterprise; otherwise the old text stays in
        // the hidden label.
        pill->setVisible(enterprise.has_value());
        if (enterprise) pill->setText(subscriptionPillText(*enterprise));
    }
    for (const QJsonObject& p : choices.plans)
        if (auto* tile = sheet->findChild<CorvantaButton*>(QStringLiteral("createSubscriptionPlan_%1").arg(ProductsParse::id(p.value(u"id")))))
            tile->setText(subscriptionTileText(p, cycle));
    // Needs a plan. Without one, or with a price of 0 for this cycle, the hint falls back to
    // saying that an empty amount means the plan's price.
    const std::optional<double> suggested = plan ? CreateSubscriptionSheet::planPrice(*plan, cycle) : std::nullopt;
    const QString hint = subscriptionHintText(suggested);
    if (auto* line = sheet->findChild<QLabel*>(QStringLiteral("createSubscription_amountHint"))) line->setText(hint);
    // The same hint goes into the empty amount field, so it names the price of the cycle now
    // selected.
    if (auto* amount = sheet->findChild<QLineEdit*>(QStringLiteral("createSubscription_amount"))) amount->setPlaceholderText(hint);
    auto* summary = sheet->findChild<QLabel*>(QStringLiteral("createSubscription_summary"));
    if (!summary) return;
    summary->setTextFormat(Qt::RichText); // its values are escaped
    // The summary needs both choices. It is hidden as soon as one is missing, and its old text is
    // left as it was.
    summary->setVisible(plan && enterprise);
    if (!plan || !enterprise) return;
    // What the operator typed wins over the plan's price, and a dash stands for neither. For
    // example "45" over a plan at 49 gives "45 €"; an empty field gives the 49, and with no plan
    // price either, "—".
    const QString typed = sheet->value(QStringLiteral("amount")).toString();
    const QString amount = !typed.isEmpty() ? typed + QStringLiteral(" €")
                           : suggested      ? Money::number(*suggested, Money::Style::plain) + QStringLiteral(" €")
                                            : QStringLiteral("—");
    const bool trial = sheet->value(QStringLiteral("status")).toString() == u"trialing";
    // All five values go into a single arg call, which fills the places in one pass. With chained
    // calls, a "%2" inside an enterprise's name would be taken for a place to fill.
    summary->setText(QStringLiteral("<b>Récapitulatif</b><br>Client : %1<br>Plan : %2<br>Statut : %3<br>Cycle : %4<br>Montant : %5")
                         .arg(ApiRead::textOr(*enterprise, QStringLiteral("name")).toHtmlEscaped(), ApiRead::textOr(*plan, QStringLiteral("name")).toHtmlEscaped(),
                              trial ? QStringLiteral("Essai") : QStringLiteral("Actif"),
                              cycle == u"yearly" ? QStringLiteral("Annuel") : QStringLiteral("Mensuel"), amount.toHtmlEscaped()));
    // Keeps the amount without HTML escaping, so it can be read from the label without parsing the
    // rich text.
    summary->setProperty("amountLine", amount);
}
} // namespace

// Only describes the form: widgets are made later by the field builders. A preselected id of 0 or
// less means no preselection.
FormSpec CreateSubscriptionSheet::form(QWidget* context, const QList<QJsonObject>& enterprises, const QList<QJsonObject>& plans,
                                       qint64 preselected) {
    // One copy for the tiles, their validation and the change handler. The row added below for an
    // unlisted enterprise therefore reaches all of them.
    auto choices = std::make_shared<SubscriptionChoices>(SubscriptionChoices{enterprises, plans});
    QList<SelectChoice> enterpriseChoices;
    for (const QJsonObject& e : enterprises) {
        const QString email = ApiRead::textOr(e, QStringLiteral("email"));
        enterpriseChoices << SelectChoice{QJsonValue(ProductsParse::id(e.value(u"id"))),
                                          Tr3::untranslated(ApiRead::textOr(e, QStringLiteral("name")) + (email.isEmpty() ? QString() : QStringLiteral(" — ") + email))};
    }
    // An enterprise chosen before the list was read stays the choice.
    if (preselected > 0 && !subscriptionById(enterprises, QJsonValue(preselected))) {
        // The row has an id and nothing else. It must be in choices as well as in the select, or
        // the notice and summary would treat the enterprise as not chosen.
        choices->enterprises << QJsonObject{{"id", preselected}};
        enterpriseChoices << SelectChoice{QJsonValue(preselected), Tr3::untranslated(QStringLiteral("#%1").arg(preselected))};
    }
    // Looked up after the row above was added, so a preselected enterprise has its notice from the
    // first drawing, before any field changes.
    const auto initialEnterprise = preselected > 0 ? subscriptionById(choices->enterprises, QJsonValue(preselected)) : std::nullopt;

    FormSpec f;
    f.name = QStringLiteral("createSubscription");
    f.title = Tr3::untranslated(u"Nouvel abonnement");
    f.subtitle = Tr3::untranslated(u"Activation contrat & email client");
    f.icon = LucideIcons::plus;
    f.submitLabel = Tr3::untranslated(u"Créer l'abonnement");
    const QString caption = QStringLiteral("color:@textMuted;font-size:@caption");
    f.fields << FieldSpec::select(QStringLiteral("enterprise_id"), Tr3::untranslated(u"Entreprise"), enterpriseChoices,
                                  Tr3::untranslated(u"Choisir une entreprise…"))
                    .from(preselected > 0 ? QJsonValue(preselected) : QJsonValue(QJsonValue::Null))
                    .require(kChooseBoth)
             << subscriptionLine(QStringLiteral("notice"), QStringLiteral("createSubscription_notice"),
                                 initialEnterprise ? subscriptionPillText(*initialEnterprise) : QString(), initialEnterprise.has_value(),
                                 QStringLiteral("background:@accentSoft;color:@accent;border-radius:10px;padding:@space.s @space.smPlus"))
             << subscriptionPlanTiles(choices)
             << FieldSpec::select(QStringLiteral("status"), Tr3::untranslated(u"Statut"),
                                  {{QJsonValue("active"), Tr3::untranslated(u"Actif")}, {QJsonValue("trialing"), Tr3::untranslated(u"Essai")}})
                    .from(QStringLiteral("active"))
             << FieldSpec::select(QStringLiteral("billing_cycle"), Tr3::untranslated(u"Cycle"),
                                  {{QJsonValue("monthly"), Tr3::untranslated(u"Mensuel")}, {QJsonValue("yearly"), Tr3::untranslated(u"Annuel")}})
                    .from(QStringLiteral("monthly"))
             << FieldSpec::text(QStringLiteral("amount"), Tr3::untranslated(u"Montant"), Tr3::untranslated(u"Laisser vide = tarif du plan"))
             << subscriptionLine(QStringLiteral("amountHint"), QStringLiteral("createSubscription_amountHint"), subscriptionHintText(std::nullopt),
                                 true, caption)
             << FieldSpec::toggle(QStringLiteral("notify_owner"), Tr3::untranslated(u"Notifier le propriétaire par email")).from(true)
             << subscriptionLine(QStringLiteral("notifyNote"), QStringLiteral("createSubscription_notifyNote"),
                                 QStringLiteral("Email moderne avec détails du contrat"), true, caption)
             << subscriptionLine(QStringLiteral("summary"), QStringLiteral("createSubscription_summary"), {}, false,
                                 QStringLiteral("background:@surfacePage;border:1px solid @borderSubtle;border-radius:12px;padding:@space.smPlus"));
    // Choosing a plan fills the amount only while it is empty, so a typed amount is kept; changing
    // the cycle replaces it whatever it holds. With a plan at 29 monthly and 290 yearly, choosing
    // it writes 29 and switching to yearly writes 290.
    f.changed = [choices](FormSheet* sheet, const QString& key) {
        const auto plan = subscriptionById(choices->plans, sheet->value(QStringLiteral("plan_id")));
        const QString cycle = subscriptionCycleOf(sheet);
        if (plan && key == u"plan_id" && sheet->value(QStringLiteral("amount")).toString().isEmpty())
            if (const auto price = planPrice(*plan, cycle)) sheet->setValue(QStringLiteral("amount"), Money::number(*price, Money::Style::plain));
        // The other cycle's price must not go out for this one: without a
        // price here the field is emptied and the backend applies the plan's.
        if (plan && key == u"billing_cycle") {
            const auto price = planPrice(*plan, cycle);
            sheet->setValue(QStringLiteral("amount"), price ? Money::number(*price, Money::Style::plain) : QString());
        }
        // Comes last, so that the summary reads the amount just written and not the one before it.
        subscriptionRefresh(sheet, *choices);
    };
    // The request can outlast the page that opened the sheet, so the opener is held by a guarded
    // pointer and tested before the message is shown.
    QPointer<QWidget> opener(context);
    f.submit = [opener](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const qint64 enterprise = ProductsParse::id(v.value(QStringLiteral("enterprise_id")));
        const qint64 plan = ProductsParse::id(v.value(QStringLiteral("plan_id")));
        // Stops before any request when either id is not positive, and reports the failure through
        // done like a failed call would.
        if (enterprise <= 0 || plan <= 0) return done(ApiActionResult::failure(kChooseBoth.text()));
        const QString status = v.text(QStringLiteral("status")).isEmpty() ? QStringLiteral("active") : v.text(QStringLiteral("status"));
        const QString cycle = v.text(QStringLiteral("billing_cycle")).isEmpty() ? QStringLiteral("monthly") : v.text(QStringLiteral("billing_cycle"));
        const QJsonObject fields = fieldsFor(enterprise, plan, status, cycle, v.flag(QStringLiteral("notify_owner")), v.text(QStringLiteral("amount")));
        // A creation has no record id yet, hence the nullopt in front of the fields.
        PlatformSubscriptionsApi::instance().postAction(QStringLiteral("create"), {std::nullopt, fields}, rx, [done, opener](ApiActionResult r) {
            // Outcome and text are taken before done hands the result to the sheet; the message
            // follows on the opener, since the sheet closes once the subscription is created.
            const bool ok = r.success;
            const QString text = successText(r);
            done(r);
            if (ok && opener) Snack::info(opener, text);
        });
    };
    return f;
}

// The same widget opens the sheet and later carries the success message.
void CreateSubscriptionSheet::open(QWidget* from, const QList<QJsonObject>& enterprises, const QList<QJsonObject>& plans,
                                   qint64 preselected, std::function<void(std::optional<bool>)> done) {
    FormSheet::open(from, form(from, enterprises, plans, preselected), std::move(done));
}

// A price of 0, like a negative one, counts as none. The callers then leave the amount empty
// instead of proposing 0.
std::optional<double> CreateSubscriptionSheet::planPrice(const QJsonObject& plan, const QString& cycle) {
    const double p = ProductsParse::decimal(plan.value(cycle == u"yearly" ? u"price_yearly" : u"price_monthly"));
    if (p > 0) return p;
    return std::nullopt;
}

QJsonObject CreateSubscriptionSheet::fieldsFor(qint64 enterpriseId, qint64 planId, const QString& status,
                                               const QString& cycle, bool notifyOwner, const QString& amount) {
    QJsonObject f{{"enterprise_id", enterpriseId}, {"plan_id", planId}, {"status", status}, {"billing_cycle", cycle},
                  {"notify_owner", notifyOwner}};
    // The amount is left out of the object rather than sent as 0, because a missing amount is what
    // makes the backend apply the plan's own price.
    if (const auto a = formTypedNumber(amount)) f.insert("amount", *a);
    return f;
}

QString CreateSubscriptionSheet::successText(const ApiActionResult& r) {
    // An empty message is treated like a missing one, so there is always a first line to show.
    QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Abonnement créé");
    const QJsonObject answer = r.data.value_or(QJsonObject{});
    const QJsonValue to = answer.value(u"email_to");
    // Both conditions are needed: the backend must say the e-mail went out and give an address.
    // Otherwise the message stays at its first line.
    if (ApiRead::isTrue(answer.value(u"email_sent")) && !to.isUndefined() && !to.isNull())
        text += QStringLiteral("\nEmail envoyé à ") + ApiRead::text(to).value_or(QString());
    return text;
}
