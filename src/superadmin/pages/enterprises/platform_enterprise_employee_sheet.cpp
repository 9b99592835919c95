/*
 * Creates or edits one employee of an enterprise in a modal sheet, depending on whether an
 * employee id is given. The form's state lives in members: applyEmployee() fills them from a
 * record, the widgets write edits back to them, render() redraws the body from them and payload()
 * turns them into the request. Editing starts with load(), and save() refuses to run until that
 * read has succeeded. saving_ is shared by the save, the password reset and the custom e-mail, so
 * one request runs at a time. A successful save closes the sheet and then calls the change
 * callback; the other two actions leave it open.
 */
#include "superadmin/pages/enterprises/platform_enterprise_employee_sheet.h"

#include "superadmin/services/platform_role.h"

#include "app/kit/kit_card.h"
#include "app/kit/flow_box.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/services/platform_enterprises_api.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Reads an array of objects out of the metadata. A missing key or a value that is not an array
// gives an empty list, which render() takes as a reason to leave out the whole matching section;
// entries that are not objects are skipped.
QList<QJsonObject> empSheetList(const QJsonObject& meta, const char* key) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : meta.value(QLatin1String(key)).toArray())
        if (v.isObject()) out << v.toObject();
    return out;
}
// Adds a caption and its input to the column and returns the input without connecting it: the
// caller must copy edits into a member, or the next render() loses them.
QLineEdit* empSheetField(QVBoxLayout* col, const QString& name, const QString& label, const QString& value, QWidget* parent) {
    auto* caption = new QLabel(label, parent);
    caption->setStyleSheet(CorvantaStyle::themed("color:@slate600;font-size:@caption;font-weight:600"));
    auto* f = new QLineEdit(value, parent);
    f->setObjectName(name);
    col->addWidget(caption);
    col->addWidget(f);
    return f;
}
QCheckBox* empSheetSwitch(QVBoxLayout* col, const QString& name, const QString& label, bool on, QWidget* parent) {
    auto* c = new QCheckBox(label, parent);
    c->setObjectName(name);
    // Set before the caller connects to toggled, so drawing the stored state does not run the
    // handler.
    c->setChecked(on);
    col->addWidget(c);
    return c;
}
} // namespace

// Reads a decimal typed with a comma or a point: " 12,5 " becomes "12.5" and gives 12.5. Empty or
// unreadable text gives 0, and so does text with two marks, as "1,234.5" turns into "1.234.5".
double enterpriseEmployeeDecimal(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Keeps a missing value apart from a stored false: the caller picks what absence means, while a
// value that is present but cannot be read as a flag falls back to false.
bool enterpriseEmployeeFlag(const QJsonValue& v, bool absent) {
    if (!entUiPresent(v)) return absent;
    return ApiRead::flag(v, false);
}

void PlatformEnterpriseEmployeeSheet::open(QWidget* from, std::optional<qint64> employeeId, qint64 enterpriseId,
                                           const QString& enterpriseName, const QJsonObject& meta, std::function<void()> changed,
                                           std::optional<QJsonObject> preview, std::function<void(std::optional<bool>)> done) {
    // An id below 1 is treated as no id, so a caller passing 0 gets the creation form. This has to
    // come before the lambda below, which copies employeeId.
    if (employeeId && *employeeId < 1) employeeId.reset();
    Sheet::open<bool>(from, Sheet::Kind::form, 600,
                      [=](CorvantaModalRoute* route) {
                          // The builder captures by value, so the metadata, the preview and the
                          // callback do not depend on the caller's variables still existing.
                          return new PlatformEnterpriseEmployeeSheet(employeeId, enterpriseId, enterpriseName, meta, changed, preview, route);
                      },
                      std::move(done));
}

// Builds the fixed frame once, that is the titles, the close button and the scroll area; what lies
// inside body_ is redrawn by render() on every change of state.
PlatformEnterpriseEmployeeSheet::PlatformEnterpriseEmployeeSheet(std::optional<qint64> employeeId, qint64 enterpriseId,
                                                                 const QString& enterpriseName, const QJsonObject& meta,
                                                                 std::function<void()> changed, std::optional<QJsonObject> preview,
                                                                 CorvantaModalRoute* route, QWidget* parent)
    : QWidget(parent), employeeId_(employeeId), enterpriseId_(enterpriseId), enterpriseName_(enterpriseName),
      changed_(std::move(changed)), preview_(std::move(preview)), route_(route) {
    setObjectName(QStringLiteral("enterpriseEmployeeSheet"));
    // These lists serve the creation form as they are. When editing, load() replaces them if its
    // answer carries metadata of its own.
    roles_ = empSheetList(meta, "roles");
    shops_ = empSheetList(meta, "shops");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(sheetHeading(editing() ? QStringLiteral("Modifier l'employé") : QStringLiteral("Nouvel employé"), this));
    auto* ent = new QLabel(enterpriseName_, this);
    ent->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
    titles->addWidget(ent);
    head->addLayout(titles, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("employeeSheetClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] {
        if (route_) route_->closeWithoutValue();
    });
    head->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(head);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    body_ = new QVBoxLayout(content);
    // The scroll area takes ownership of content here, which is why it was created without a
    // parent.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    // A preview only prefills a new employee. When editing it is ignored, since the stored record
    // is about to be read.
    if (!editing() && preview_) applyEmployee(*preview_);
    if (editing()) load();
    else {
        // Nothing is fetched for a new employee, so the flag is cleared by hand: while it is set,
        // render() draws just the waiting label and save() returns at once.
        loading_ = false;
        render();
    }
}

// Copies a record into the form's members without touching the widgets, so a render() must follow
// for it to show.
void PlatformEnterpriseEmployeeSheet::applyEmployee(const QJsonObject& e) {
    auto t = [&](const char* key) { return entUiText(e, key); };
    first_ = t("first_name");
    last_ = t("last_name");
    email_ = t("email");
    phone_ = t("phone");
    salary_ = t("salary");
    commission_ = t("commission_rate");
    hireDate_ = t("hire_date");
    roleId_ = ProductsParse::integer(e.value(u"role_id"));
    defaultShopId_ = ProductsParse::integer(e.value(u"default_shop_id"));
    // The three flags treat absence differently: a record silent about them reads as inactive,
    // allowed to sell and not allowed to manage stock.
    active_ = enterpriseEmployeeFlag(e.value(u"is_active"), false);
    canSell_ = enterpriseEmployeeFlag(e.value(u"can_sell"), true);
    canManageStock_ = enterpriseEmployeeFlag(e.value(u"can_manage_stock"), false);
    // Entries may be objects with an id or bare ids, and repeats are kept once: [{"id": 3}, 3, 5]
    // gives 3 and 5. A record without this array leaves the current assignment alone, while an
    // empty array clears it and turns the switch off.
    if (const QJsonValue shops = e.value(u"assigned_shops"); shops.isArray()) {
        assigned_.clear();
        for (const QJsonValue& s : shops.toArray()) {
            const qint64 id = ProductsParse::integer(s.isObject() ? s.toObject().value(u"id") : s);
            if (!assigned_.contains(id)) assigned_ << id;
        }
        assignShops_ = !assigned_.isEmpty();
    }
}

// Reads the stored employee, at opening and again from the retry button. It dereferences
// employeeId_, so it must run only when editing.
void PlatformEnterpriseEmployeeSheet::load() {
    loading_ = true;
    loadFailed_ = false;
    error_.reset();
    render();
    // The sheet can be closed before the answer arrives; the guarded pointer is then null and the
    // answer is dropped.
    QPointer<PlatformEnterpriseEmployeeSheet> self(this);
    PlatformEnterpriseEmployeesApi::instance().fetchDetail(*employeeId_, enterpriseId_, this,
                                                           [self](PlatformRead<PlatformEnterpriseEmployeeDetail> r) {
        if (!self) return;
        self->loading_ = false;
        // An answer that succeeds but holds no employee is handled as a failure, since there would
        // be nothing to fill the form with.
        if (r.ok() && r.data->employee) {
            // The lists are replaced before the render() at the end, which builds the role box and
            // the shop chips from them. Without metadata in the answer, those given at opening
            // stay.
            if (r.data->meta) {
                self->roles_ = empSheetList(*r.data->meta, "roles");
                self->shops_ = empSheetList(*r.data->meta, "shops");
            }
            self->applyEmployee(*r.data->employee);
        } else {
            // Without the stored record a save would write blanks over it.
            self->loadFailed_ = true;
            self->error_ = r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur");
        }
        self->render();
    });
}

// Rebuilds the body from the members in one of three states: waiting, failed read with a retry
// button, or the form. It can run at any moment without losing typed names, e-mail or phone,
// because each edit is already stored.
void PlatformEnterpriseEmployeeSheet::render() {
    clearLayout(body_);
    // The old widgets go with the cleared layout, and the two early returns below create no new
    // ones, so these pointers and the button list must not keep naming them.
    firstField_ = lastField_ = emailField_ = phoneField_ = passwordField_ = nullptr;
    actionButtons_.clear();
    QWidget* holder = body_->parentWidget();
    if (loading_) {
        auto* l = new QLabel(QStringLiteral("Chargement…"), holder);
        l->setObjectName(QStringLiteral("employeeSheetLoading"));
        l->setAlignment(Qt::AlignCenter);
        body_->addWidget(l);
        return;
    }
    if (loadFailed_) {
        auto* e = new QLabel(error_.value_or(QStringLiteral("Erreur")), holder);
        e->setObjectName(QStringLiteral("employeeSheetError"));
        e->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@red500")));
        e->setWordWrap(true);
        e->setAlignment(Qt::AlignCenter);
        body_->addWidget(e);
        auto* retry = platformButton(QStringLiteral("Réessayer"), true, holder, CorvantaRole::accent);
        retry->setObjectName(QStringLiteral("employeeSheetRetry"));
        connect(retry, &QPushButton::clicked, this, &PlatformEnterpriseEmployeeSheet::load);
        body_->addWidget(retry, 0, Qt::AlignCenter);
        body_->addStretch();
        return;
    }
    firstField_ = empSheetField(body_, "employeeFirstName", QStringLiteral("Prénom *"), first_, holder);
    lastField_ = empSheetField(body_, "employeeLastName", QStringLiteral("Nom *"), last_, holder);
    emailField_ = empSheetField(body_, "employeeEmail", QStringLiteral("Email *"), email_, holder);
    phoneField_ = empSheetField(body_, "employeePhone", QStringLiteral("Téléphone"), phone_, holder);
    // textEdited fires for typing and not for text set by code, so the members follow what the
    // user enters and a redraw after a failed save shows it again.
    connect(firstField_, &QLineEdit::textEdited, this, [this](const QString& t) { first_ = t; });
    connect(lastField_, &QLineEdit::textEdited, this, [this](const QString& t) { last_ = t; });
    connect(emailField_, &QLineEdit::textEdited, this, [this](const QString& t) { email_ = t; });
    // An employee's sign-in e-mail is a super administrator's to change.
    if (editing() && !platformIsSuperAdmin()) emailField_->setReadOnly(true);
    connect(phoneField_, &QLineEdit::textEdited, this, [this](const QString& t) { phone_ = t; });
    if (!roles_.isEmpty()) {
        body_->addWidget(new QLabel(QStringLiteral("Rôle"), holder));
        auto* role = new QComboBox(holder);
        role->setObjectName(QStringLiteral("employeeRole"));
        // The dash carries 0, meaning no role, and payload() then leaves role_id out. The qint64
        // type matches the other items, so findData() compares like with like.
        role->addItem(QStringLiteral("—"), QVariant(qint64(0)));
        // Support hands out no role with more rights than the company's managers hold, and leaves
        // an employee who holds one (an owner) in it.
        bool heldAbove = false;
        for (const QJsonObject& r : roles_) {
            const qint64 id = ProductsParse::integer(r.value(u"id"));
            const bool grantable = platformIsSuperAdmin() || ApiRead::flag(r.value(u"support_may_grant"), false);
            // Say a support user opens an employee holding role 1, with role 1 not grantable, role
            // 2 grantable and role 3 not grantable: the box lists 1 and 2, shows 1 and is
            // disabled. Role 3 is not listed at all.
            if (!grantable && id == roleId_) heldAbove = true;
            if (grantable || id == roleId_) role->addItem(entUiText(r, "name"), QVariant(id));
        }
        // findData() gives -1 for a role that is not listed; the box then shows the dash, while
        // roleId_ keeps its value until the user picks an entry.
        const int at = roleId_ >= 1 ? role->findData(QVariant(roleId_)) : 0;
        role->setCurrentIndex(at < 0 ? 0 : at);
        role->setEnabled(!heldAbove);
        // Kept in a member because it also locks the active switch below: support can neither
        // change the role of such an employee nor deactivate the account here.
        supportLeavesStanding_ = heldAbove;
        // activated fires only on a user's choice, so setting the index above does not overwrite
        // roleId_.
        connect(role, &QComboBox::activated, this, [this, role](int i) { roleId_ = role->itemData(i).toLongLong(); });
        body_->addWidget(role);
    }
    auto* active = empSheetSwitch(body_, "employeeActive", QStringLiteral("Compte actif"), active_, holder);
    active->setEnabled(!supportLeavesStanding_);
    connect(active, &QCheckBox::toggled, this, [this](bool on) { active_ = on; });
    // The selling and stock switches belong to this block too. With no shops they are not drawn,
    // yet payload() still sends their values as they were read.
    if (!shops_.isEmpty()) {
        auto* assign = empSheetSwitch(body_, "employeeAssignShops", QStringLiteral("Affecter à des boutiques"), assignShops_, holder);
        auto* chips = new KitFlowBox(CorvantaSpace::s, CorvantaSpace::s, holder);
        for (const QJsonObject& s : shops_) {
            const qint64 id = ProductsParse::integer(s.value(u"id"));
            auto* chip = new QPushButton(entUiText(s, "name"), chips);
            chip->setObjectName(QStringLiteral("employeeShop_%1").arg(id));
            chip->setCheckable(true);
            chip->setChecked(assigned_.contains(id));
            chip->setStyleSheet(CorvantaStyle::themed("QPushButton{border:1px solid @borderSubtle;border-radius:12px;padding:@space.xs @space.smPlus;background:@surfaceCard}"
                                "QPushButton:checked{background:@accentSoft;color:@accent;border-color:@accent}"));
            // The chip's state was set before this connection, so only later changes reach
            // assigned_, which keeps each id at most once.
            connect(chip, &QPushButton::toggled, this, [this, id](bool on) {
                if (on && !assigned_.contains(id)) assigned_ << id;
                if (!on) assigned_.removeAll(id);
            });
            chips->addItem(chip);
        }
        // Turning the switch off hides the chips but keeps assigned_, so turning it back on
        // restores the same selection.
        chips->setVisible(assignShops_);
        connect(assign, &QCheckBox::toggled, this, [this, chips](bool on) {
            assignShops_ = on;
            chips->setVisible(on);
        });
        body_->addWidget(chips);
        auto* sell = empSheetSwitch(body_, "employeeCanSell", QStringLiteral("Vente POS"), canSell_, holder);
        connect(sell, &QCheckBox::toggled, this, [this](bool on) { canSell_ = on; });
        auto* stock = empSheetSwitch(body_, "employeeCanManageStock", QStringLiteral("Gestion stock"), canManageStock_, holder);
        connect(stock, &QCheckBox::toggled, this, [this](bool on) { canManageStock_ = on; });
    }
    auto* pw = new KitCard(holder, 14);
    auto* pl = new QVBoxLayout(pw);
    pl->addWidget(sheetHeading(QStringLiteral("Mot de passe"), pw));
    // passwordField_ is created only in the last of these three branches and stays null for a new
    // employee or a user without the right, so code that uses it must test it first.
    if (!editing()) {
        auto* note = new QLabel(QStringLiteral("Un mot de passe temporaire sera généré à la création."), pw);
        note->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
        pl->addWidget(note);
    } else if (!platformMay(PlatformReserved::setEmployeePassword)) {
        // Setting someone's password takes the account over: a super administrator's action.
        auto* reserved = new QLabel(QStringLiteral("Le mot de passe d'un employé ne peut être défini que par un Super Admin."), pw);
        reserved->setObjectName(QStringLiteral("employeePasswordReserved"));
        reserved->setWordWrap(true);
        reserved->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
        pl->addWidget(reserved);
    } else {
        passwordField_ = new QLineEdit(pw);
        passwordField_->setObjectName(QStringLiteral("employeeNewPassword"));
        passwordField_->setPlaceholderText(QStringLiteral("Nouveau mot de passe (optionnel)"));
        passwordField_->setEchoMode(QLineEdit::Password);
        pl->addWidget(passwordField_);
        auto* regen = empSheetSwitch(pl, "employeeRegenerate", QStringLiteral("Régénérer à l'enregistrement"), regenerate_, pw);
        connect(regen, &QCheckBox::toggled, this, [this](bool on) { regenerate_ = on; });
        auto* reset = platformButton(QStringLiteral("Réinitialiser et envoyer par email"), false, pw, CorvantaRole::accent);
        reset->setObjectName(QStringLiteral("employeeResetPassword"));
        connect(reset, &QPushButton::clicked, this, &PlatformEnterpriseEmployeeSheet::setPasswordAndEmail);
        pl->addWidget(reset);
        // Buttons that start a request are gathered here so that they can be disabled together
        // while one is running.
        actionButtons_ << reset;
    }
    auto* notify = empSheetSwitch(pl, "employeeNotify", editing() ? QStringLiteral("Notifier les changements par email")
                                                                  : QStringLiteral("Envoyer l'invitation par email"), notify_, pw);
    connect(notify, &QCheckBox::toggled, this, [this](bool on) { notify_ = on; });
    if (editing()) {
        auto* mail = platformButton(QStringLiteral("Message personnalisé par email"), false, pw, CorvantaRole::accent);
        mail->setObjectName(QStringLiteral("employeeCustomEmail"));
        connect(mail, &QPushButton::clicked, this, &PlatformEnterpriseEmployeeSheet::sendCustomEmail);
        pl->addWidget(mail);
        actionButtons_ << mail;
    }
    body_->addWidget(pw);
    // The error here comes from the required-field check or a refused save; a failed read has
    // already returned above.
    if (error_) {
        auto* e = new QLabel(*error_, holder);
        e->setObjectName(QStringLiteral("employeeSheetError"));
        e->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@red500")));
        e->setWordWrap(true);
        body_->addWidget(e);
    }
    auto* save = platformButton(editing() ? QStringLiteral("Enregistrer les modifications") : QStringLiteral("Créer l'employé"), true, holder, CorvantaRole::accent);
    save->setObjectName(QStringLiteral("employeeSave"));
    connect(save, &QPushButton::clicked, this, &PlatformEnterpriseEmployeeSheet::save);
    body_->addWidget(save);
    actionButtons_ << save;
    // save() redraws while saving_ is set, so the new buttons must take their state from it rather
    // than start enabled.
    for (QPushButton* b : actionButtons_) b->setEnabled(!saving_);
    body_->addStretch();
}

// Builds the body for both create and update. Salary, commission, hire date and default shop have
// no input in this form: they are sent back as applyEmployee() read them, which is why an update
// needs the stored record first.
QJsonObject PlatformEnterpriseEmployeeSheet::payload() const {
    QJsonObject p{{"first_name", first_.trimmed()}, {"last_name", last_.trimmed()}, {"email", email_.trimmed()}, {"phone", phone_.trimmed()}};
    // Ids of 0 mean nothing chosen and are left out instead of being sent as 0.
    if (roleId_ > 0) p.insert("role_id", roleId_);
    if (defaultShopId_ > 0) p.insert("default_shop_id", defaultShopId_);
    p.insert("salary", enterpriseEmployeeDecimal(salary_));
    p.insert("commission_rate", enterpriseEmployeeDecimal(commission_));
    p.insert("hire_date", hireDate_.trimmed());
    p.insert("is_active", active_);
    p.insert("can_sell", canSell_);
    p.insert("can_manage_stock", canManageStock_);
    // Without a shop list the assignment is left as it is.
    if (!shops_.isEmpty()) {
        // The switch decides what is sent: with 3 and 5 selected it sends true and [3, 5], and
        // once turned off it sends false and an empty list, although assigned_ still holds both.
        p.insert("assign_shops", assignShops_);
        QJsonArray ids;
        if (assignShops_)
            for (qint64 id : assigned_) ids.append(id);
        p.insert("assigned_shops", ids);
    }
    // One switch feeds both keys: it is labelled as the invitation for a new employee and as the
    // change notice for an existing one.
    p.insert("notify_email", notify_);
    p.insert("notify_changes", notify_);
    if (regenerate_) p.insert("regenerate_password", 1);
    return p;
}

// Reports the actions that leave the sheet open. The server's message wins in both outcomes;
// without one, success shows "OK" and failure shows the error.
void PlatformEnterpriseEmployeeSheet::showResult(const ApiActionResult& r) {
    QString text = r.message && !r.message->isEmpty() ? *r.message
                   : r.success                         ? QStringLiteral("OK")
                                                       : r.error.value_or(QStringLiteral("Erreur"));
    // A password made for an employee goes to that employee by e-mail: the operator sees only that it went.
    if (r.success) Snack::success(this, text);
    else Snack::failure(this, text);
}

// Checks the required fields, locks the sheet, posts the form and closes on success. On failure
// the sheet stays open with the error and the typed values.
void PlatformEnterpriseEmployeeSheet::save() {
    if (saving_ || loading_ || loadFailed_) return;
    if (first_.trimmed().isEmpty() || last_.trimmed().isEmpty() || email_.trimmed().isEmpty()) {
        error_ = QStringLiteral("Prénom, nom et email requis");
        render();
        return;
    }
    // Set before render(), which draws the buttons disabled from it and drops the former error
    // message.
    saving_ = true;
    error_.reset();
    render();
    // Holds the sheet open until the answer arrives. The callback releases it for both outcomes,
    // and before close(true).
    if (route_) route_->setCloseLocked(true);
    QPointer<PlatformEnterpriseEmployeeSheet> self(this);
    PlatformEnterpriseEmployeesApi::instance().postAction(
        editing() ? QStringLiteral("update") : QStringLiteral("create"), employeeId_, enterpriseId_, payload(), this,
        [self](ApiActionResult r) {
            if (!self) return;
            self->saving_ = false;
            if (self->route_) self->route_->setCloseLocked(false);
            if (r.success) {
                // The answer says where the password went (never the password itself); the sheet then closes.
                QWidget* window = self->window();
                const QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK");
                // The window, the text and the callback are copied out first, because closing the
                // route may destroy the sheet and nothing after that should read from self.
                const auto changed = self->changed_;
                // This true is the bool result that open() was asked for through
                // Sheet::open<bool>.
                if (self->route_) self->route_->close(true);
                Snack::success(window, text);
                if (changed) changed();
                return;
            }
            self->error_ = r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur");
            self->render();
        });
}

// Sends a password request on its own, apart from the form's other edits, which stay unsaved in
// the sheet.
void PlatformEnterpriseEmployeeSheet::setPasswordAndEmail() {
    if (saving_ || !editing()) return;
    QJsonObject p{{"notify_email", 1}};
    // The password key is added only when something other than spaces was typed, and the text is
    // sent trimmed; otherwise the request carries the e-mail flag alone.
    if (passwordField_ && !passwordField_->text().trimmed().isEmpty()) p.insert("password", passwordField_->text().trimmed());
    saving_ = true;
    // The buttons are switched directly instead of through render(), which would rebuild the
    // password field empty; this way the typed text is still there to retry after a failure.
    for (QPushButton* b : actionButtons_) b->setEnabled(false);
    QPointer<PlatformEnterpriseEmployeeSheet> self(this);
    PlatformEnterpriseEmployeesApi::instance().postAction(QStringLiteral("set_password"), employeeId_, enterpriseId_, p, this,
                                                          [self](ApiActionResult r) {
        if (!self) return;
        self->saving_ = false;
        for (QPushButton* b : self->actionButtons_) b->setEnabled(true);
        self->showResult(r);
        if (r.success) {
            if (self->passwordField_) self->passwordField_->clear();
            // Clears the pending regeneration so that a later save does not ask for another
            // password right after this one. The checkbox has no member of its own, so it is found
            // by its object name.
            self->regenerate_ = false;
            if (auto* regen = self->findChild<QCheckBox*>(QStringLiteral("employeeRegenerate"))) regen->setChecked(false);
        }
    });
}

// Opens a small dialog for a subject and a message and posts them once it is accepted. It needs an
// existing employee, as the request is addressed by employee id.
void PlatformEnterpriseEmployeeSheet::sendCustomEmail() {
    if (saving_ || !editing()) return;
    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("employeeEmailDialog"));
    dlg->setWindowTitle(QStringLiteral("Notifier par email"));
    // The dialog frees itself once closed, so its inputs must be read in the accepted handler and
    // not later in the server's answer.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(dlg);
    l->addWidget(sheetHeading(QStringLiteral("Notifier par email"), dlg));
    auto* subject = new QLineEdit(QStringLiteral("Message de l'équipe Corvanta"), dlg);
    subject->setObjectName(QStringLiteral("employeeEmailSubject"));
    subject->setPlaceholderText(QStringLiteral("Objet"));
    auto* message = new QPlainTextEdit(dlg);
    message->setObjectName(QStringLiteral("employeeEmailMessage"));
    message->setPlaceholderText(QStringLiteral("Message *"));
    l->addWidget(subject);
    l->addWidget(message);
    auto* box = new QDialogButtonBox(dlg);
    box->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    box->addButton(QStringLiteral("Envoyer"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("employeeEmailSend"));
    l->addWidget(box);
    connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    connect(box, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QPointer<PlatformEnterpriseEmployeeSheet> self(this);
    connect(dlg, &QDialog::accepted, this, [self, subject, message] {
        // Tested again because time has passed since the dialog was opened: the sheet may be gone
        // or another request under way.
        if (!self || self->saving_) return;
        const QString text = message->toPlainText().trimmed();
        if (text.isEmpty()) return;
        self->saving_ = true;
        for (QPushButton* b : self->actionButtons_) b->setEnabled(false);
        PlatformEnterpriseEmployeesApi::instance().postAction(
            QStringLiteral("notify_email"), self->employeeId_, self->enterpriseId_,
            {{"title", subject->text().trimmed()}, {"message", text}}, self, [self](ApiActionResult r) {
                if (!self) return;
                self->saving_ = false;
                for (QPushButton* b : self->actionButtons_) b->setEnabled(true);
                self->showResult(r);
            });
    });
    // show() returns at once, unlike exec(), so no nested event loop runs; the modal flag is what
    // keeps the user from the sheet meanwhile.
    dlg->setModal(true);
    dlg->show();
}
