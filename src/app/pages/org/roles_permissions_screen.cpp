/*
 * Shows one card per role, with a checkbox per permission inside the expanded card, and saves one
 * role at a time. A load fills state_->working from the fetched roles, the checkboxes write into
 * that map through toggle, and saveRole sends the map's entry for a single role. The build step
 * draws from the loaded data and state_, so expand and saveRole change state_ first and then queue
 * a rebuild to make the change visible.
 */
#include "app/pages/org/roles_permissions_screen.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "services/api/api_read.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

// Other values do not grant: null, an object, the number 2 and the text "true" all give false.
// Text is trimmed before the test, so " 1 " grants.
bool RolesPermissionsScreen::grants(const QJsonValue& value) {
    if (value.isBool()) return value.toBool();
    if (value.isDouble()) return value.toDouble() == 1.0;
    return value.isString() && value.toString().trimmed() == u"1";
}

// Keys that are not granted are left out instead of stored as false, so readers must take a
// missing key as off: {"a":1,"b":0} gives only a. A permissions value that is not an object gives
// an empty map.
QMap<QString, bool> RolesPermissionsScreen::workingCopy(const QJsonObject& role) {
    QMap<QString, bool> out;
    const QJsonObject perms = role.value(u"permissions").toObject();
    for (auto it = perms.begin(); it != perms.end(); ++it)
        if (grants(it.value())) out.insert(it.key(), true);
    return out;
}

// setup runs before state_ is constructed, so it may store the page pointer in its lambdas but
// must not read members through it.
RolesPermissionsScreen::RolesPermissionsScreen() : DetailPage<RolesListData>(setup(this)) {}

DetailPage<RolesListData>::Setup RolesPermissionsScreen::setup(RolesPermissionsScreen* self) {
    Setup s;
    s.name = QStringLiteral("rolesPermissions");
    s.fallbackTitle = Tr3("RolesPermissionsScreen", "Rôles & permissions");
    s.loadError = Tr3("RolesPermissionsScreen", "Impossible de charger les rôles.");
    s.maxWidth = 820;
    s.load = [self](QObject* rx, std::function<void(std::optional<RolesListData>)> done) {
        RolesApi::fetchRolesWithError(rx, [self, done](FetchResult<RolesListData> r) {
            // Set before done is called, so the detail is in place by the time the page handles
            // the result.
            if (r.error && !r.error->isEmpty()) self->setLoadErrorDetail(*r.error);
            if (r.data) {
                // A load shows the backend's state again: unsaved switches are dropped.
                self->state_->working.clear();
                // A role whose id comes out below 1 gets no working copy. Its card is still drawn,
                // with its switches off at first and its save button disabled.
                for (const QJsonObject& role : r.data->roles)
                    if (const qint64 id = parseInt(role.value(u"id")); id >= 1) self->state_->working.insert(id, workingCopy(role));
            }
            // The move comes last because the loop above still reads the roles out of r.data.
            done(std::move(r.data));
        });
    };
    s.title = [](const RolesListData&) { return QCoreApplication::translate("RolesPermissionsScreen", "Rôles & permissions"); };
    s.build = [self](DetailBody& body, const RolesListData& d, DetailPage<RolesListData>*) { self->build(body, d); };
    s.actions << Action{QStringLiteral("refresh"), LucideIcons::refreshCw, Tone::neutral, Tr3("RolesPermissionsScreen", "Actualiser"),
                        [](DetailPage* page, const RolesListData&, std::function<void()> finished) {
                            // The action ends here without waiting for the load that follows.
                            finished();
                            page->reload();
                        }};
    return s;
}

void RolesPermissionsScreen::open(QWidget* from, std::function<void(std::optional<bool>)> done) {
    DetailPageBase::push(from, new RolesPermissionsScreen, std::move(done));
}

// The body is built again after the click that asked for it is over: the
// pressed button belongs to the body.
void RolesPermissionsScreen::rebuildLater() {
    // With this as the context object, Qt drops the queued call if the page is destroyed before it
    // runs.
    QMetaObject::invokeMethod(this, [this] { rebuildBody(); }, Qt::QueuedConnection);
}

// Switching off stores false under the key instead of removing it. No rebuild is needed, since the
// checkbox that was clicked already shows its new state.
void RolesPermissionsScreen::toggle(qint64 roleId, const QString& key, bool on) { state_->working[roleId].insert(key, on); }

void RolesPermissionsScreen::expand(qint64 roleId) {
    // At most one role is open. With role 3 open, expand(3) closes it and expand(5) opens 5 in its
    // place.
    state_->expanded = state_->expanded == roleId ? std::nullopt : std::optional<qint64>(roleId);
    rebuildLater();
}

void RolesPermissionsScreen::saveRole(qint64 roleId) {
    // A role without a usable id names no role of the enterprise: nothing to save.
    if (roleId < 1 || !state_->working.contains(roleId) || state_->saving) return;
    state_->saving = true;
    state_->message.clear();
    // The queued rebuild shows the save button as busy and takes the previous message away.
    rebuildLater();
    QPointer<RolesPermissionsScreen> self(this);
    // value() returns a copy, so a switch changed while the save is out stays in the working map
    // but is not part of this request.
    RolesApi::saveRolePermissions(state_->working.value(roleId), roleId, this, [self](ApiActionResult r) {
        if (!self) return;
        auto& st = *self->state_;
        st.saving = false;
        st.messageSuccess = r.success;
        // The reply's own text comes first. A missing text becomes an empty one here, so the test
        // below covers both cases with a local wording.
        st.message = r.success ? r.message.value_or(QString()) : r.error.value_or(QString());
        if (st.message.isEmpty())
            st.message = r.success ? QCoreApplication::translate("RolesPermissionsScreen", "Permissions enregistrées")
                                   : QCoreApplication::translate("RolesPermissionsScreen", "Erreur");
        self->rebuildLater();
        // The signed-in user's own role may have changed: what the client allows follows at once.
        if (r.success) ApiService::instance().refreshPermissions(self, [](bool) {});
    });
}

void RolesPermissionsScreen::build(DetailBody& body, const RolesListData& d) {
    auto* info = new QLabel(QCoreApplication::translate("RolesPermissionsScreen", "Les modifications s'appliquent à votre entreprise uniquement. Assignez un rôle à chaque employé depuis la fiche employé."));
    info->setWordWrap(true);
    info->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@statusAccentBg;color:@statusAccentFg;border-radius:@radius.pill;")));
    info->setMargin(CorvantaSpace::md);
    body.add(info);
    if (!state_->message.isEmpty()) {
        auto* msg = new QLabel(state_->message);
        msg->setObjectName(QStringLiteral("rolesMessage"));
        msg->setWordWrap(true);
        msg->setStyleSheet(QStringLiteral("font-weight:600;color:%1;").arg(CorvantaRole::css(state_->messageSuccess ? CorvantaPalette::emerald500 : CorvantaRole::snackError)));
        body.add(msg);
    }
    QPointer<RolesPermissionsScreen> self(this);
    for (const QJsonObject& role : d.roles) {
        const qint64 id = parseInt(role.value(u"id"));
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("rolesCard_%1").arg(id));
        card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QFrame#rolesCard_%1{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:@radius.field;}").arg(id)));
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::md);
        // An absent or null name becomes the generic label, while an empty text stays empty.
        const QString name = role.contains(u"name") && !role.value(u"name").isNull() ? ApiRead::text(role.value(u"name")).value_or(QString())
                                                                                       : QCoreApplication::translate("RolesPermissionsScreen", "Rôle");
        const bool open = state_->expanded && *state_->expanded == id;
        auto* header = new CorvantaButton(name + QStringLiteral("  ·  ") + ApiRead::text(role.value(u"slug")).value_or(QString()),
                                          CorvantaButton::Look::ghost, CorvantaPalette::color(CorvantaPalette::slate900));
        header->setObjectName(QStringLiteral("rolesRole_%1").arg(id));
        header->setLeadingIcon(open ? LucideIcons::chevronUp : LucideIcons::chevronDown);
        QObject::connect(header, &QPushButton::clicked, header, [self, id] {
            if (self) self->expand(id);
        });
        col->addWidget(header);
        if (open) {
            // The switches are read from the working copy and not from the role's permissions, so
            // unsaved edits survive a rebuild, such as closing the card and opening it again.
            const QMap<QString, bool> copy = state_->working.value(id);
            for (auto it = d.permissionLabels.begin(); it != d.permissionLabels.end(); ++it) {
                auto* sw = new QCheckBox(it.value());
                sw->setObjectName(QStringLiteral("rolesSwitch_%1_%2").arg(id).arg(it.key()));
                // Set before the signal is connected, otherwise drawing a granted permission would
                // itself call toggle.
                sw->setChecked(copy.value(it.key(), false));
                QObject::connect(sw, &QCheckBox::toggled, sw, [self, id, key = it.key()](bool on) {
                    if (self) self->toggle(id, key, on);
                });
                col->addWidget(sw);
            }
            auto* save = new CorvantaButton(QCoreApplication::translate("RolesPermissionsScreen", "Enregistrer ce rôle"),
                                            CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent));
            save->setObjectName(QStringLiteral("rolesSave_%1").arg(id));
            save->setLeadingIcon(LucideIcons::save);
            save->setBusy(state_->saving);
            // Matches the checks in saveRole, so the button cannot be pressed during a save or for
            // a role with an id below 1.
            save->setEnabled(!state_->saving && id >= 1);
            QObject::connect(save, &QPushButton::clicked, save, [self, id] {
                if (self) self->saveRole(id);
            });
            col->addWidget(save);
        }
        body.add(card);
    }
}
