/*
 * Builds and opens the form that sets, raises or lowers one product's stock. One shared state
 * object, created with the form, links the parts: chip taps and the asynchronous fetch of reasons
 * write to it, while the reason validator and the submit read it later. The remaining inputs reach
 * the submit through the form's own values. The write key is taken while the form is being built,
 * so it is settled before the first submit.
 */
#include "app/pages/stock/stock_adjust_sheet.h"

#include "app/kit/chip.h"
#include "app/pages/stock/stock_format.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/stock_api.h"
#include "services/api/unresolved_writes.h"
#include "services/products/products_parse.h"

#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <memory>

namespace {

// What the mode and reason editors share with the submit and the rules.
struct StockAdjustState {
    // One of "set", "add" or "remove". It starts as "set", so a submit with no chip tapped sends
    // that mode.
    QString mode = QStringLiteral("set");
    // Empty until a chip is tapped or the fetch returns exactly one reason.
    std::optional<qint64> reasonId;
    // Empty before the answer and also when no reason came back; in both cases the validator asks
    // for no choice.
    QList<QJsonObject> reasons;
    // Cleared by the fetch callback on failure as well as on success.
    bool loading = true;
};

bool stockReasonAffectsCost(const QJsonValue& v) {
    return ApiRead::flag(v);
}

// The chips behave as a radio group: a tap stores its key in the shared state, then reselects
// every chip. The returned getter reads the state, not the widgets.
FormFieldEditor stockAdjustModeEditor(const std::shared_ptr<StockAdjustState>& state) {
    auto* host = new QWidget;
    auto* label = new CorvantaText(Tr3("StockAdjustSheet", "Mode").text(), CorvantaType::font(TypeStyle::label),
                                   CorvantaRole::color(CorvantaRole::textMuted));
    const QList<std::pair<QString, Tr3>> modes = {{QStringLiteral("set"), Tr3("StockAdjustSheet", "Définir")},
                                                  {QStringLiteral("add"), Tr3("StockAdjustSheet", "Ajouter")},
                                                  {QStringLiteral("remove"), Tr3("StockAdjustSheet", "Retirer")}};
    // Shared by the click handlers, which run after this function has returned. A handler
    // connected for the first chip must also see the chips appended after it.
    auto chips = std::make_shared<QList<KitChip*>>();
    auto* row = new QHBoxLayout;
    row->setSpacing(CorvantaSpace::sm);
    for (const auto& [key, text] : modes) {
        auto* chip = new KitChip(text, {});
        chip->setObjectName(QStringLiteral("stockAdjustMode_") + key);
        chip->setSelected(key == state->mode);
        QObject::connect(chip, &CorvantaTapBox::clicked, chip, [state, chips, key = key] {
            state->mode = key;
            // Matches on the end of the object name: "stockAdjustMode_add" ends with "add". This
            // works while no mode key is the ending of another one.
            for (KitChip* c : *chips) c->setSelected(c->objectName().endsWith(key));
        });
        *chips << chip;
        row->addWidget(chip);
    }
    row->addStretch();
    host->setLayout(columnLayout({label, layoutSpace(6), row}));
    return {host, [state] { return QJsonValue(state->mode); }, {}};
}

// Returns at once with a spinner showing; the chips are added when the reasons arrive. The submit
// button is disabled in between, through the form passed in.
FormFieldEditor stockAdjustReasonEditor(FormSheet* sheet, const std::shared_ptr<StockAdjustState>& state) {
    auto* host = new QWidget;
    auto* label = new CorvantaText(Tr3("StockAdjustSheet", "Raison").text(), CorvantaType::font(TypeStyle::label),
                                   CorvantaRole::color(CorvantaRole::textMuted));
    auto* spinner = new CorvantaProgressRing(18, 2, CorvantaRole::color(CorvantaRole::accent));
    auto* none = new CorvantaText(Tr3("StockAdjustSheet", "Précision optionnelle…").text(),
                                  CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textSubtle));
    none->hide();
    auto* chipHost = new QWidget;
    auto* flow = new WrapFlowLayout(8, 8, chipHost);
    host->setLayout(columnLayout({label, layoutSpace(6), layoutItem(spinner, 0, Qt::AlignLeft), none, chipHost}));
    // Becomes null if the sheet is destroyed, so a late call skips the button and the error text.
    QPointer<FormSheet> form(sheet);
    // Confirming waits for the reasons.
    const auto setSubmitEnabled = [form](bool enabled) {
        if (!form) return;
        // Looked up by name on each call, so a missing button is simply skipped and the name must
        // stay the form's object name followed by "Submit".
        if (auto* b = form->findChild<QPushButton*>(form->objectName() + QStringLiteral("Submit"))) b->setEnabled(enabled);
    };
    // Runs on a later turn of the event loop, so the button need not exist while this editor is
    // being built. The loading test covers an answer that came first: without it, the button would
    // be disabled after the callback had enabled it.
    QTimer::singleShot(0, host, [setSubmitEnabled, state] {
        if (state->loading) setSubmitEnabled(false);
    });
    StockApi::fetchStockAdjustmentReasons(host, [=](StockAdjustmentReasonsResult r) {
        state->loading = false;
        state->reasons = r.reasons;
        spinner->hide();
        // Also done after an error. With no reasons loaded the validator accepts an empty choice,
        // so a failed fetch does not block the adjustment.
        setSubmitEnabled(true);
        // A single reason is chosen for the user. This has to precede the loop below, which reads
        // reasonId to draw the selected chip.
        if (r.reasons.size() == 1) state->reasonId = ProductsParse::id(r.reasons.first().value(u"id"));
        if (r.error && r.reasons.isEmpty() && form) form->setError(*r.error);
        none->setVisible(r.reasons.isEmpty());
        auto chips = std::make_shared<QList<KitChip*>>();
        for (const QJsonObject& reason : r.reasons) {
            const qint64 id = ProductsParse::id(reason.value(u"id"));
            QString name = reason.value(u"name").toString();
            // Only the displayed name changes: "Casse" would read "Casse · Perte". The flag is not
            // part of the adjustment sent.
            if (stockReasonAffectsCost(reason.value(u"affects_cost")))
                name += QStringLiteral(" · ") + Tr3("StockAdjustSheet", "Perte").text();
            auto* chip = new KitChip(Tr3::untranslated(name), {});
            chip->setObjectName(QStringLiteral("stockAdjustReason_%1").arg(id));
            chip->setSelected(state->reasonId && *state->reasonId == id);
            QObject::connect(chip, &CorvantaTapBox::clicked, chip, [state, chips, id, chip] {
                state->reasonId = id;
                // Compares pointers, not name endings as the mode chips do: with ids 1 and 11,
                // both object names end with "1".
                for (KitChip* c : *chips) c->setSelected(c == chip);
            });
            *chips << chip;
            flow->addWidget(chip);
        }
        // The chips were added after the host was laid out, so its parent layout must be told that
        // the size hint changed.
        chipHost->updateGeometry();
    });
    // Gives null when nothing is chosen or the id is not positive, which the validator tests for.
    return {host, [state] { return state->reasonId && *state->reasonId > 0 ? QJsonValue(*state->reasonId) : QJsonValue(QJsonValue::Null); },
            {}};
}

} // namespace

// The lambdas hold the state by shared pointer, so it outlives this call. currentQuantity is only
// displayed; it takes no part in validation or in the request.
FormSpec StockAdjustSheet::form(qint64 productId, const QString& productName, const QList<QJsonObject>& shops,
                                double currentQuantity, std::optional<qint64> initialShopId) {
    auto state = std::make_shared<StockAdjustState>();
    FormSpec f;
    f.name = QStringLiteral("stockAdjust");
    f.title = Tr3("StockAdjustSheet", "Ajuster le stock");
    f.subtitle = Tr3::untranslated(productName);
    f.icon = LucideIcons::slidersHorizontal;
    f.accent = CorvantaRole::accent;
    f.submitLabel = Tr3("StockAdjustSheet", "Valider");
    f.cancelLabel = Tr3("StockAdjustSheet", "Annuler");
    f.failureText = Tr3("StockAdjustSheet", "Erreur serveur");

    // A display-only row: its getter returns Undefined, and the submit does not read "current".
    f.fields << FieldSpec::customField(QStringLiteral("current"), [currentQuantity](FormSheet*) {
        auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::accentSoft), 12));
        auto* t = new CorvantaText(Tr3("StockAdjustSheet", "Stock actuel : %1")
                                       .arg(StockFormat::quantity(currentQuantity))
                                       .text(),
                                   CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::accent));
        t->setObjectName(QStringLiteral("stockAdjustCurrent"));
        box->setLayout(columnLayout({t}, 0, {14, 10, 14, 10}));
        return FormFieldEditor{box, [] { return QJsonValue(QJsonValue::Undefined); }, {}};
    });
    f.fields << FieldSpec::customField(QStringLiteral("mode"), [state](FormSheet*) { return stockAdjustModeEditor(state); });
    // Without shops there is no selector, and initialShopId is read only in this branch.
    if (!shops.isEmpty()) {
        QList<SelectChoice> choices{{QJsonValue(QJsonValue::Null), Tr3("StockAdjustSheet", "Toutes / Global")}};
        for (const QJsonObject& s : shops)
            choices << SelectChoice{QJsonValue(ProductsParse::id(s.value(u"id"))), Tr3::untranslated(s.value(u"name").toString())};
        f.fields << FieldSpec::select(QStringLiteral("shop_id"), Tr3("StockAdjustSheet", "Point de vente"), choices)
                        .from(initialShopId ? QJsonValue(*initialShopId) : QJsonValue(QJsonValue::Null));
    }
    FieldSpec quantity = FieldSpec::text(QStringLiteral("value"), Tr3("StockAdjustSheet", "Quantité")).from(QStringLiteral("0"));
    quantity.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        const auto q = StockFormat::parse(v.toString());
        // Zero is accepted. The amount carries no sign, since the direction comes from the mode:
        // taking away 2 is "remove" with 2, and "-2" is refused.
        if (!q || *q < 0) return Tr3("StockAdjustSheet", "Quantité invalide.");
        return std::nullopt;
    };
    f.fields << quantity;
    FieldSpec reason = FieldSpec::customField(QStringLiteral("adjustment_reason_id"),
                                              [state](FormSheet* sheet) { return stockAdjustReasonEditor(sheet, state); });
    // Reads the reasons when validating, not when the form is built, because the list arrives
    // later. Once reasons exist, null is refused and an id such as 3 passes.
    reason.validate = [state](const QJsonValue& v) -> std::optional<Tr3> {
        if (!state->reasons.isEmpty() && !(v.isDouble() && v.toDouble() >= 1))
            return Tr3("StockAdjustSheet", "Choisissez une raison");
        return std::nullopt;
    };
    f.fields << reason;
    // "reason" is the free note; the chosen chip travels separately as "adjustment_reason_id".
    f.fields << FieldSpec::multiline(QStringLiteral("reason"), Tr3("StockAdjustSheet", "Note (optionnel)"),
                                     Tr3("StockAdjustSheet", "Précision optionnelle…"));
    // One key per sheet: a submit sent again after a lost answer adjusts the
    // stock once. An adjustment of this product left with its outcome unknown
    // (its sheet closed on a lost answer) lends its key, and is asked about first.
    const MoneyWriteTarget target = MoneyWriteTarget::stockOf(productId);
    if (UnresolvedWrites::held(target))
        f.load = UnresolvedWrites::askedFirst(target, [](QObject* form) {
            // That was the adjustment: the sheet closes as after it, and the stock is read again.
            if (auto* sheet = qobject_cast<FormSheet*>(form)) {
                CorvantaSnackBar::show(sheet->window(), UnresolvedWrites::recordedText());
                sheet->closeWith(QJsonObject());
            }
        });
    // The key is computed once, when this lambda is created, so pressing submit again reuses it.
    // The same key goes to the request and to the settling wrapper, which must agree on the write
    // they track.
    f.submit = [productId, state, target, key = UnresolvedWrites::keyFor(target)](const FormValues& v, QObject* rx, FormSpec::Done done) {
        StockAdjustment a;
        a.productId = productId;
        a.mode = state->mode;
        a.value = StockFormat::parse(v.text(QStringLiteral("value"))).value_or(0);
        a.reason = v.text(QStringLiteral("reason")).trimmed();
        // The "Toutes / Global" choice is null, so shopId stays unset for it.
        if (const auto shop = v.integer(QStringLiteral("shop_id")); shop && *shop > 0) a.shopId = *shop;
        if (state->reasonId && *state->reasonId > 0) a.adjustmentReasonId = *state->reasonId;
        StockApi::adjustStock(a, rx, UnresolvedWrites::settled(target, key, std::move(done)), key);
    };
    return f;
}

// Uses the same target as form(), so the result wrapper and the submit refer to the same pending
// write for this product.
CorvantaModalRoute* StockAdjustSheet::open(QWidget* context, qint64 productId, const QString& productName,
                                           const QList<QJsonObject>& shops, double currentQuantity,
                                           std::function<void(std::optional<bool>)> onResult,
                                           std::optional<qint64> initialShopId) {
    // Closed while an adjustment's outcome is unknown, the sheet answers as
    // after a saved one: the lists behind read the stock again.
    return FormSheet::open(context, form(productId, productName, shops, currentQuantity, initialShopId),
                           UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::stockOf(productId), std::move(onResult)));
}
