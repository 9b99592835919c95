/*
 * Builds the form that creates or edits an employee, turns its values into the save request and
 * shows the outcome of a creation. A record is flattened by recordValues into plain form values,
 * employeeForm lays out the fields around them, and on submit fields turns the edited values back
 * into an EmployeeSaveFields. One EmployeeFormRecord is shared by pointer between the loading
 * step, the submit step and the code that runs after the save, so it has to be the same object in
 * all three. The static helpers for amounts, default shop and shop errors hold no state and serve
 * both the live form and the save.
 */
#include "app/pages/org/employee_form_sheet.h"

#include "app/kit/sheet_helpers.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_read.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QToolButton>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <memory>

namespace {

// Gives an empty string for no record, a missing key, a null or a value that has no text form, so
// a text field never starts from a JSON null.
QJsonValue employeeFormText(const std::optional<QJsonObject>& e, const char* key) {
    if (!e) return QString();
    const QJsonValue v = e->value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return QString();
    return ApiRead::text(v).value_or(QString());
}

// The caller chooses what a missing or null flag means. In recordValues a record without can_sell
// counts as allowed to sell, while one without can_manage_stock counts as not allowed.
bool employeeFormFlag(const QJsonValue& v, bool absent) {
    if (v.isUndefined() || v.isNull()) return absent;
    return ApiRead::flag(v);
}

// Uses the same amount() as the save, so a text accepted here is one that fields can convert. An
// empty text passes, since it stands for zero. If the two ever parse differently, a text could
// pass here and be saved as 0.
std::optional<Tr3> employeeFormAmountRule(const QJsonValue& v) {
    if (v.toString().trimmed().isEmpty() || EmployeeFormSheet::amount(v.toString())) return std::nullopt;
    return Tr3("EmployeeFormSheet", "Montant invalide (ex. 1500 ou 1500,50)");
}

// The record the form edits, filled when it is read: the save names its id,
// keeps its picture and, when its shops were never read, its assignment.
struct EmployeeFormRecord {
    // Empty while an employee is being created, and also during an edit until the record has been
    // read. Submit takes the id from here, so an empty value means a save without an id.
    std::optional<QJsonObject> employee;
    // False means the shops are unknown, which is not the same as an employee known to have none.
    // Only the second case lets an empty selection be sent as the new assignment.
    bool shopsKnown = false;
    QString sentEmail; // the address the last save sent, for the outcome dialog
};

} // namespace

// Works with no record at all: ids become null, texts empty, shops an empty array, and the flags
// take their defaults. It is used for the blank form, for a loaded record and, in fields, as the
// source of rights the form did not offer.
QJsonObject EmployeeFormSheet::recordValues(const std::optional<QJsonObject>& employee, const std::optional<QList<QJsonObject>>& assignedShops) {
    const auto id = [&employee](const char* key) {
        // Ids below 1 become null, which is the value of the "Aucun" and "Aucune" choices in the
        // selects, so such a record shows as having no role or no default shop.
        const qint64 v = employee ? parseInt(employee->value(QLatin1String(key))) : 0;
        return v >= 1 ? QJsonValue(v) : QJsonValue(QJsonValue::Null);
    };
    const auto flag = [&employee](const char* key, bool absent) {
        return employeeFormFlag(employee ? employee->value(QLatin1String(key)) : QJsonValue(), absent);
    };
    QJsonArray shops;
    for (const QJsonObject& s : assignedShops.value_or(QList<QJsonObject>{})) {
        // The presence of shop_id decides, not its value: {"id": 31, "shop_id": 4} gives shop 4,
        // and id is read only when shop_id is missing.
        const qint64 shop = parseInt(s.contains(u"shop_id") ? s.value(u"shop_id") : s.value(u"id"));
        // Drops invalid ids and repeats but keeps the order, because the first shop can become the
        // default one. Shops 9, 4, 9 give 9, 4.
        if (shop >= 1 && !shops.contains(shop)) shops << shop;
    }
    QJsonObject v;
    // No pin_code is copied here, so a stored PIN does not reach the form. Salary and commission
    // travel as text and become numbers again in fields.
    for (const char* key : {"first_name", "last_name", "email", "phone", "avatar_url", "salary", "commission_rate", "hire_date"})
        v.insert(QLatin1String(key), employeeFormText(employee, key));
    v.insert(QStringLiteral("role_id"), id("role_id"));
    v.insert(QStringLiteral("default_shop_id"), id("default_shop_id"));
    v.insert(QStringLiteral("assigned_shops"), shops);
    v.insert(QStringLiteral("can_sell"), flag("can_sell", true));
    v.insert(QStringLiteral("can_manage_stock"), flag("can_manage_stock", false));
    v.insert(QStringLiteral("is_active"), flag("is_active", true));
    return v;
}

// Empty text is 0, and nullopt means the text is not an amount. A comma or a point may separate
// one to four decimals: "1500,50" gives 1500.5, while "-5", "1 500" and "12," are refused.
std::optional<double> EmployeeFormSheet::amount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    static const QRegularExpression rule(QStringLiteral("^[0-9]+([.,][0-9]{1,4})?$"));
    if (!rule.match(t).hasMatch()) return std::nullopt;
    return QString(t).replace(u',', u'.').toDouble();
}

// Applied each time the ticked shops change. A single ticked shop becomes the default even if none
// was set. With several, a default that was unticked moves to the first ticked: 4 and 9 ticked
// with default 3 gives 4. With the same shops and no default, the choice stays empty. Nothing
// ticked clears a default, returned as 0.
qint64 EmployeeFormSheet::defaultAfterToggle(const QList<qint64>& selected, qint64 current) {
    if (selected.size() == 1) return selected.first();
    if (current >= 1 && !selected.contains(current)) return selected.isEmpty() ? 0 : selected.first();
    return current;
}

// Stricter than defaultAfterToggle when several shops are ticked: a missing default is also
// replaced by the first one, so 4 and 9 with no default gives 4. With no shop selected the current
// default is passed through, since there is nothing to check it against.
qint64 EmployeeFormSheet::defaultForSave(const QList<qint64>& selected, qint64 current) {
    if (selected.isEmpty() || selected.contains(current)) return current;
    return selected.first();
}

// Applies to creations; an edit may leave every shop unticked. The missing shops are tested first
// because without them the form has no boxes to tick, and asking for a selection would be of no
// help.
std::optional<QString> EmployeeFormSheet::shopsError(bool creating, bool shopsInMeta, const QList<qint64>& selected) {
    if (!creating) return std::nullopt;
    if (!shopsInMeta) return QCoreApplication::translate("EmployeeFormSheet", "Créez d'abord une boutique dans l'entreprise");
    if (selected.isEmpty()) return QCoreApplication::translate("EmployeeFormSheet", "Sélectionnez au moins une boutique");
    return std::nullopt;
}

// Reads the form values as they stand at submit time. The employee supplies what the form does not
// show: the id, and the rights when they were not offered. Without a valid id the request names no
// employee.
EmployeeSaveFields EmployeeFormSheet::fields(const QJsonObject& v, const std::optional<QJsonObject>& employee, bool shopsKnown) {
    EmployeeSaveFields f;
    if (employee) {
        const qint64 id = parseInt(employee->value(u"id"));
        if (id >= 1) f.id = id;
    }
    f.firstName = v.value(u"first_name").toString().trimmed();
    f.lastName = v.value(u"last_name").toString().trimmed();
    f.email = v.value(u"email").toString().trimmed();
    f.phone = v.value(u"phone").toString().trimmed();
    // A role below 1, such as the null behind "Aucun", leaves roleId unset instead of sending a
    // zero.
    if (const qint64 role = parseInt(v.value(u"role_id")); role >= 1) f.roleId = role;
    for (const QJsonValue& s : v.value(u"assigned_shops").toArray()) f.assignedShopIds << parseInt(s);
    // The default shop is one of the shops the employee works in, never another.
    if (const qint64 shop = defaultForSave(f.assignedShopIds, parseInt(v.value(u"default_shop_id"))); shop >= 1) f.defaultShopId = shop;
    // A record whose shops were never read must not have them withdrawn.
    f.assignShops = !employee || shopsKnown || !f.assignedShopIds.isEmpty();
    // A text that amount() refuses would become 0 here without any message, so both fields need
    // employeeFormAmountRule to stop it earlier.
    f.salary = amount(v.value(u"salary").toString()).value_or(0);
    f.commissionRate = amount(v.value(u"commission_rate").toString()).value_or(0);
    f.hireDate = v.value(u"hire_date").toString().trimmed();
    f.pinCode = v.value(u"pin_code").toString().trimmed();
    // Without shops the rights are not offered: they keep the record's values.
    const QJsonObject kept = recordValues(employee, std::nullopt);
    // The test is on the key's presence, not on its value, so a right switched off in the form is
    // saved as off. When the key is missing, the record decides; a new employee without shops gets
    // selling on and stock off, the defaults of recordValues.
    f.canSell = (v.contains(u"can_sell") ? v : kept).value(u"can_sell").toBool();
    f.canManageStock = (v.contains(u"can_manage_stock") ? v : kept).value(u"can_manage_stock").toBool();
    f.isActive = ApiRead::flag(v.value(u"is_active"));
    // The toggle exists on the creation form alone, so during an edit the key is missing and this
    // gives false.
    f.notifyEmail = v.value(u"notify_email").toBool();
    f.avatarUrl = v.value(u"avatar_url").toString().trimmed();
    return f;
}

namespace {
// Declared ahead because form(), a class member outside this namespace, calls it before its
// definition further down. Both blocks are the same unnamed namespace, so the signatures must stay
// identical.
FormSpec employeeForm(const EmployeesMeta& meta, bool editing, const QJsonObject& initial, std::shared_ptr<EmployeeFormRecord> record);
} // namespace

// Builds the form around a record that is already at hand, with no loading step. Passing no
// employee gives the creation form; leaving out assignedShops marks the shops as unknown, which
// protects the stored assignment on save.
FormSpec EmployeeFormSheet::form(const EmployeesMeta& meta, const std::optional<QJsonObject>& employee,
                                 const std::optional<QList<QJsonObject>>& assignedShops) {
    auto record = std::make_shared<EmployeeFormRecord>(EmployeeFormRecord{employee, assignedShops.has_value()});
    return employeeForm(meta, employee.has_value(), recordValues(employee, assignedShops), std::move(record));
}

namespace {
// The initial values are read while the form is being built, whereas the record is read at submit.
// That lets openForEmployee fill the record later. Lambdas stored in the form outlive this call,
// so they must capture by value and not use initialValues or the at helper.
FormSpec employeeForm(const EmployeesMeta& meta, bool editing, const QJsonObject& initialValues, std::shared_ptr<EmployeeFormRecord> record) {
    const auto at = [&initialValues](const char* key) { return initialValues.value(QLatin1String(key)); };
    FormSpec f;
    f.name = QStringLiteral("employeeForm");
    f.title = (editing ? Tr3("EmployeeFormSheet", "Modifier employé") : Tr3("EmployeeFormSheet", "Nouvel employé"));
    f.subtitle = (editing ? Tr3("EmployeeFormSheet", "Profil, boutiques et accès") : Tr3("EmployeeFormSheet", "Création, affectation et invitation"));
    f.icon = LucideIcons::userPlus;
    f.submitLabel = (editing ? Tr3("EmployeeFormSheet", "Enregistrer") : Tr3("EmployeeFormSheet", "Créer l'employé"));
    f.failureText = Tr3("EmployeeFormSheet", "Erreur");
    f.fields = {FieldSpec::heading(QStringLiteral("identityHeading"), Tr3("EmployeeFormSheet", "Identité")),
                FieldSpec::text(QStringLiteral("first_name"), Tr3("EmployeeFormSheet", "Prénom *")).require(Tr3("EmployeeFormSheet", "Le prénom est obligatoire")).max(100).from(at("first_name")),
                FieldSpec::text(QStringLiteral("last_name"), Tr3("EmployeeFormSheet", "Nom *")).require(Tr3("EmployeeFormSheet", "Le nom est obligatoire")).max(100).from(at("last_name")).besideThePrevious(),
                FieldSpec::email(QStringLiteral("email"), Tr3("EmployeeFormSheet", "Email *")).require(Tr3("EmployeeFormSheet", "L'email est obligatoire")).from(at("email")),
                FieldSpec::text(QStringLiteral("phone"), Tr3("EmployeeFormSheet", "Téléphone")).from(at("phone")),
                FieldSpec::text(QStringLiteral("avatar_url"), Tr3("EmployeeFormSheet", "URL avatar"), Tr3("EmployeeFormSheet", "https://… (optionnel)")).from(at("avatar_url")),
                FieldSpec::heading(QStringLiteral("jobHeading"), Tr3("EmployeeFormSheet", "Poste & rémunération"))};
    if (!meta.roles.isEmpty()) {
        // "Aucun" leaves the employee without a role: no role_id is sent.
        QList<SelectChoice> roles{{QJsonValue(QJsonValue::Null), Tr3("EmployeeFormSheet", "Aucun")}};
        for (const QJsonObject& r : meta.roles) roles << SelectChoice{parseInt(r.value(u"id")), Tr3::untranslated(ApiRead::text(r.value(u"name")).value_or(QString()))};
        f.fields << FieldSpec::select(QStringLiteral("role_id"), Tr3("EmployeeFormSheet", "Rôle"), roles, Tr3("EmployeeFormSheet", "Aucun")).from(at("role_id"));
    }
    FieldSpec salary = FieldSpec::text(QStringLiteral("salary"), Tr3("EmployeeFormSheet", "Salaire")).from(at("salary"));
    salary.validate = employeeFormAmountRule;
    FieldSpec rate = FieldSpec::text(QStringLiteral("commission_rate"), Tr3("EmployeeFormSheet", "Commission %")).from(at("commission_rate")).besideThePrevious();
    rate.validate = employeeFormAmountRule;
    // Left empty, the stored PIN stays as it is.
    FieldSpec pin = FieldSpec::password(QStringLiteral("pin_code"), Tr3("EmployeeFormSheet", "PIN caisse")).from(QString());
    pin.hint = Tr3("EmployeeFormSheet", "Optionnel — identification POS");
    pin.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        static const QRegularExpression rule(QStringLiteral("^[0-9]{4,8}$"));
        // Trimmed as in fields, so the text checked is the text sent: " 1234 " passes and is saved
        // as 1234.
        const QString t = v.toString().trimmed();
        if (t.isEmpty() || rule.match(t).hasMatch()) return std::nullopt;
        return Tr3("EmployeeFormSheet", "Le code PIN compte 4 à 8 chiffres");
    };
    FieldSpec hired = FieldSpec::date(QStringLiteral("hire_date"), Tr3("EmployeeFormSheet", "Date embauche")).from(at("hire_date"));
    hired.hint = Tr3("EmployeeFormSheet", "AAAA-MM-JJ");
    const auto option = [](const char* key, const Tr3& label, const Tr3& subtitle, const QJsonValue& value) {
        FieldSpec f = FieldSpec::toggle(QString::fromLatin1(key), label).from(value);
        f.hint = subtitle;
        return f;
    };
    QList<qint64> initial;
    for (const QJsonValue& id : at("assigned_shops").toArray()) initial << parseInt(id);
    // A new employee of a one-shop enterprise works there, from the start.
    if (!editing && meta.shops.size() == 1) initial = {parseInt(meta.shops.first().value(u"id"))};
    const QList<QJsonObject> shops = meta.shops;
    if (!shops.isEmpty()) {
        QList<SelectChoice> defaults{{QJsonValue(QJsonValue::Null), Tr3("EmployeeFormSheet", "Aucune")}};
        for (const QJsonObject& s : shops) defaults << SelectChoice{parseInt(s.value(u"id")), Tr3::untranslated(ApiRead::text(s.value(u"name")).value_or(QString()))};
        // Mirrors the preselected shop: with a single shop 12, the default starts at 12 too. This
        // has to be done here because a box that starts ticked reports no change, so the changed
        // handler would not set it.
        const QJsonValue def = editing || initial.size() != 1 ? at("default_shop_id") : QJsonValue(initial.first());
        f.fields << FieldSpec::select(QStringLiteral("default_shop_id"), Tr3("EmployeeFormSheet", "Boutique par défaut"), defaults).from(def);
    }
    f.fields << salary << rate << hired << pin;
    // The assignment and, with it, the two rights: none without shops.
    if (!shops.isEmpty()) {
        // This builder runs when the sheet needs the widget, after employeeForm has returned,
        // hence the captured copies. The editor's value comes from the chosen list, not from the
        // boxes, because the boxes cannot tell in which order they were ticked.
        f.fields << FieldSpec::customField(QStringLiteral("assigned_shops"), [shops, initial, editing](FormSheet* sheet) {
            // The shops in the order they were ticked: the first is where the employee starts.
            auto chosen = std::make_shared<QList<qint64>>(initial);
            auto checks = std::make_shared<QList<QPair<qint64, QPointer<QCheckBox>>>>();
            auto* box = new QWidget;
            auto* col = new QVBoxLayout(box);
            col->setContentsMargins(0, 0, 0, 0);
            col->addWidget(sheetHeading(editing ? QCoreApplication::translate("EmployeeFormSheet", "Affectation boutiques")
                                                : QCoreApplication::translate("EmployeeFormSheet", "Affectation boutiques *")));
            if (!editing) col->addWidget(sheetNote(QCoreApplication::translate("EmployeeFormSheet", "Au moins une boutique est obligatoire pour le nouvel employé.")));
            QPointer<FormSheet> owner(sheet);
            for (const QJsonObject& s : shops) {
                const qint64 id = parseInt(s.value(u"id"));
                auto* check = new QCheckBox(ApiRead::text(s.value(u"name")).value_or(QString()));
                check->setObjectName(QStringLiteral("employeeFormShop_%1").arg(id));
                check->setChecked(chosen->contains(id));
                // Removing first keeps the list free of repeats and sends a shop ticked again to
                // the end: tick 4, tick 9, untick 4, tick 4 gives 9, 4. The sheet is told last, so
                // whoever reads the field in response sees the new selection.
                QObject::connect(check, &QCheckBox::toggled, check, [chosen, id, owner](bool on) {
                    chosen->removeAll(id);
                    if (on) chosen->append(id);
                    if (owner) owner->fieldChanged(QStringLiteral("assigned_shops"));
                });
                col->addWidget(check);
                checks->append({id, check});
            }
            FormFieldEditor e;
            e.widget = box;
            e.value = [chosen] {
                QJsonArray a;
                for (qint64 id : *chosen) a << id;
                return QJsonValue(a);
            };
            // The record's shops, once read: in their stored order, no change reported.
            e.setValue = [chosen, checks](const QJsonValue& v) {
                if (!v.isArray()) return; // the field's own start, not a record's shops
                chosen->clear();
                // A shop of the record that has no box, because meta does not list it, still
                // enters the list. It is sent back on save, so ticking other boxes does not
                // withdraw it.
                for (const QJsonValue& id : v.toArray())
                    if (const qint64 shop = parseInt(id); shop >= 1 && !chosen->contains(shop)) chosen->append(shop);
                for (const auto& [id, check] : *checks) {
                    if (!check) continue;
                    // Without the blocker each newly ticked box would run the toggled handler and
                    // move its shop to the end of the list. Stored shops 9, 4 shown as boxes 4, 9
                    // would end up as 4, 9, losing the stored order.
                    const QSignalBlocker quiet(check);
                    check->setChecked(chosen->contains(id));
                }
            };
            return e;
        });
        // Both keys exist in the form values only when there are shops, which is why fields checks
        // for their presence before reading them.
        f.fields << option("can_sell", Tr3("EmployeeFormSheet", "Peut vendre (POS)"), Tr3("EmployeeFormSheet", "Caisse et encaissement"), at("can_sell"))
                 << option("can_manage_stock", Tr3("EmployeeFormSheet", "Peut gérer le stock"), Tr3("EmployeeFormSheet", "Ajustements et inventaire"), at("can_manage_stock"));
    }
    f.fields << FieldSpec::heading(QStringLiteral("accessHeading"), Tr3("EmployeeFormSheet", "Accès & invitation"));
    if (!editing)
        f.fields << FieldSpec::note(QStringLiteral("passwordNote"), Tr3("EmployeeFormSheet", "Un mot de passe temporaire est généré automatiquement à la création."))
                 << option("notify_email", Tr3("EmployeeFormSheet", "Notifier par e-mail"), Tr3("EmployeeFormSheet", "Envoie les identifiants de connexion"), true);
    f.fields << option("is_active", Tr3("EmployeeFormSheet", "Compte actif"), Tr3("EmployeeFormSheet", "Peut se connecter si actif"), at("is_active"));
    // Ticking shops keeps the default shop among them.
    f.changed = [](FormSheet* sheet, const QString& key) {
        if (key != u"assigned_shops") return;
        QList<qint64> selected;
        for (const QJsonValue& s : sheet->value(QStringLiteral("assigned_shops")).toArray()) selected << parseInt(s);
        const qint64 current = parseInt(sheet->value(QStringLiteral("default_shop_id")));
        const qint64 next = EmployeeFormSheet::defaultAfterToggle(selected, current);
        // Written only on a real change, which leaves the user's choice alone when it is still
        // among the ticked shops. A result of 0 is turned into null, the value of the "Aucune"
        // choice.
        if (next != current) sheet->setValue(QStringLiteral("default_shop_id"), next >= 1 ? QJsonValue(next) : QJsonValue(QJsonValue::Null));
    };
    const bool shopsInMeta = !meta.shops.isEmpty();
    // Runs on the record as it is at submit time. The trimmed address is stored before the request
    // starts, so it is there when the answer arrives. A shop error ends the submit through done
    // without calling the API.
    f.submit = [record, editing, shopsInMeta](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const EmployeeSaveFields fields = EmployeeFormSheet::fields(v.body(), record->employee, record->shopsKnown);
        record->sentEmail = fields.email;
        if (const auto error = EmployeeFormSheet::shopsError(!editing, shopsInMeta, fields.assignedShopIds)) return done(ApiActionResult::failure(*error));
        EmployeesApi::saveEmployee(fields, rx, std::move(done));
    };
    return f;
}
} // namespace

// Each line depends on its own part of the answer, so several can appear together. With email_sent
// false, an email_error and a temp_password, the dialog shows the error in the danger colour and
// the password, under the title "Employé créé" with the info tone. The password is shown whether
// or not the e-mail was sent.
void EmployeeFormSheet::showSuccessDialog(QWidget* context, const QJsonObject& answer, const QString& email, std::function<void()> closed) {
    const bool sent = answer.value(u"email_sent").toBool();
    const QString message = ApiRead::text(answer.value(u"message")).value_or(QString());
    const QString emailError = ApiRead::text(answer.value(u"email_error")).value_or(QString());
    const QString password = ApiRead::text(answer.value(u"temp_password")).value_or(QString());
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    const auto line = [col](const QString& text, QRgb role, const QString& name) {
        auto* l = new CorvantaText(text, CorvantaType::font(TypeStyle::body), CorvantaRole::color(role));
        l->setObjectName(name);
        col->addWidget(l);
    };
    if (!message.isEmpty()) line(message, CorvantaRole::textPrimary, QStringLiteral("employeeCreatedMessage"));
    if (!emailError.isEmpty()) line(emailError, CorvantaRole::statusDangerFg, QStringLiteral("employeeCreatedEmailError"));
    if (sent)
        line(QCoreApplication::translate("EmployeeFormSheet", "Un email avec les identifiants de connexion a été envoyé à %1.").arg(email),
             CorvantaRole::textPrimary, QStringLiteral("employeeCreatedEmailSent"));
    // The copy handler runs later, when the opener may be gone; the guarded pointer then skips the
    // snack bar while the copy itself still works.
    QPointer<QWidget> ctx(context);
    if (!password.isEmpty()) {
        line(QCoreApplication::translate("EmployeeFormSheet", "Mot de passe temporaire"), CorvantaRole::textMuted, QStringLiteral("employeeTempPasswordLabel"));
        auto* value = new QLabel(password);
        value->setObjectName(QStringLiteral("employeeTempPassword"));
        // A QLabel otherwise guesses the format, and a password containing markup characters could
        // be displayed differently from what the copy button puts on the clipboard.
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-family:monospace;font-size:%1px;font-weight:700;").arg(CorvantaFontSize::title2)));
        auto* copy = corvantaIconButton(LucideIcons::copy, CorvantaSpace::lg, CorvantaRole::color(CorvantaRole::accent), CorvantaSpace::xxl + CorvantaSpace::sm,
                                        CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::control);
        copy->setObjectName(QStringLiteral("employeeTempPasswordCopy"));
        copy->setToolTip(QCoreApplication::translate("EmployeeFormSheet", "Copier"));
        // The dialog stays open: the password may be needed again.
        QObject::connect(copy, &QToolButton::clicked, copy, [password, ctx] {
            QGuiApplication::clipboard()->setText(password);
            if (ctx) CorvantaSnackBar::show(ctx, QCoreApplication::translate("EmployeeFormSheet", "Mot de passe copié"));
        });
        auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceSunken), CorvantaShape::control));
        box->setObjectName(QStringLiteral("employeeTempPasswordBox"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm);
        row->addWidget(value, 1);
        row->addWidget(copy);
        col->addWidget(box);
        line(QCoreApplication::translate("EmployeeFormSheet", "Communiquez ce mot de passe à l'employé. Connexion : email + mot de passe sur l'app Corvanta."),
             CorvantaRole::textMuted, QStringLiteral("employeeTempPasswordNote"));
    }
    const CorvantaDialogTone tone = sent ? CorvantaDialogTone::success : CorvantaDialogTone::info;
    // The value handed to the callback is ignored: closed runs the same way whatever it is,
    // because the employee already exists by then.
    showCorvantaModernDialog<bool>(
        context,
        sent ? QCoreApplication::translate("EmployeeFormSheet", "Invitation envoyée") : QCoreApplication::translate("EmployeeFormSheet", "Employé créé"),
        content,
        {CorvantaDialogAction{QCoreApplication::translate("EmployeeFormSheet", "Compris"), [](CorvantaModalRoute* route) { route->close(true); }, true}},
        corvantaToneIcon(tone), [closed](std::optional<bool>) {
            if (closed) closed();
        },
        400, tone);
}

namespace {
// After a creation the outcome dialog, then the opener hears of the save.
void employeeFormRun(QWidget* context, FormSpec sheetForm, std::shared_ptr<EmployeeFormRecord> record, bool creating,
                     std::function<void(std::optional<bool>)> done) {
    // The opener may be destroyed while the sheet is open, so it is held through a guarded pointer
    // and tested again after the save.
    QPointer<QWidget> ctx(context);
    FormSheet::openForRecord(context, std::move(sheetForm), [ctx, done, record, creating](std::optional<QJsonObject> saved) {
        // No saved answer means nothing was saved, and the opener hears nullopt. After a save it
        // hears true: for a creation once the outcome dialog closes, and at once for an edit or
        // when the context is gone and no dialog can be shown.
        if (!saved) return done ? done(std::nullopt) : void();
        if (ctx && creating)
            return EmployeeFormSheet::showSuccessDialog(ctx, *saved, record->sentEmail, [done] {
                if (done) done(true);
            });
        if (done) done(true);
    });
}
} // namespace

// The record stays without an employee, which makes the save a creation. The same pointer goes to
// the form and to employeeFormRun, because submit writes the sent address into it and the outcome
// dialog reads it.
void EmployeeFormSheet::open(QWidget* context, const EmployeesMeta& meta, std::function<void(std::optional<bool>)> done) {
    auto record = std::make_shared<EmployeeFormRecord>();
    employeeFormRun(context, employeeForm(meta, false, recordValues(std::nullopt, std::nullopt), record), record, true, std::move(done));
}

void EmployeeFormSheet::openForEmployee(QWidget* context, const EmployeesMeta& meta, qint64 employeeId,
                                        std::function<void(std::optional<bool>)> done) {
    // The sheet reads the record itself: the loading state, a failed read with
    // Retry and no Save, and the fields filled only from a record that was read.
    auto record = std::make_shared<EmployeeFormRecord>();
    // Built from blank values with editing set, so the labels and fields are those of an edit from
    // the start and the load supplies the contents.
    FormSpec f = employeeForm(meta, true, recordValues(std::nullopt, std::nullopt), record);
    f.load = [employeeId, record](QObject* rx, FormSpec::Loaded loaded) {
        EmployeesApi::fetchEmployeeDetailWithError(employeeId, rx, [record, loaded](FetchResult<EmployeeDetailResult> r) {
            // An error that is missing or empty is replaced by a general text, so a failed read
            // always comes with a message.
            if (!r.data) return loaded(std::nullopt, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("EmployeeFormSheet", "Employé introuvable") : *r.error);
            // Either sign is enough: the key in the record, even with an empty list, or at least
            // one shop read. With neither, the shops count as unknown, the boxes start empty and
            // the stored assignment is left alone unless a shop is ticked.
            const bool shopsKnown = r.data->employee.contains(u"assigned_shops") || !r.data->assignedShops.isEmpty();
            *record = EmployeeFormRecord{r.data->employee, shopsKnown};
            // The record is overwritten in place just before this, so the pointer held by submit
            // sees the id that was read. With a new pointer instead, submit would keep the empty
            // record and save without an id. Filling it before the fields means no value is shown
            // without its record.
            loaded(recordValues(r.data->employee, shopsKnown ? std::optional(r.data->assignedShops) : std::nullopt), {});
        });
    };
    employeeFormRun(context, std::move(f), record, false, std::move(done));
}
