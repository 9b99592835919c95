/*
 * Shows one customer as a page with a gradient header, three tabs and a footer bar, and runs the
 * actions on that customer: editing, payments, loyalty points, portal password, deactivation,
 * calls and mails. The setup hands the page base a loader, a title and a builder; the builder
 * fills the body, then the footer, from the result just loaded. Actions start from the held
 * record, and the writes that keep the page open reload it on success, so it shows what the
 * backend holds instead of a locally patched copy. Points, password and deactivation share one
 * flag that lets a single one of them run at a time. Their answers reach the page through a
 * QPointer, as it may be gone by then.
 */
#include "app/pages/customers/customer_detail_screen.h"

#include "app/kit/menu_sheet.h"
#include "app/kit/sheet.h"
#include "app/kit/tab_bar.h"
#include "app/pages/customers/customer_form_sheet.h"
#include "app/pages/customers/customer_payment_sheet.h"
#include "app/pages/customers/customers_labels.h"
#include "app/registry/document_routes.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_sheet_header.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/unresolved_writes.h"
#include "services/platform/platform_channels.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>

namespace {
using R = CorvantaRole;

// A missing key, a JSON null and a value that cannot be read as text all give an empty string, so
// callers need only test isEmpty().
QString customerDetailText(const QJsonObject& c, const char* key) {
    const QJsonValue v = c.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// First letter of the first name ("?" without one), then of the last name.
QString customerDetailInitials(const QJsonObject& c) {
    const QString first = customerDetailText(c, "first_name");
    const QString last = customerDetailText(c, "last_name");
    // "ana" and "diaz" give "AD"; without a first name "?D"; with neither "?", as left(1) of an
    // empty string is empty and adds nothing.
    return ((first.isEmpty() ? QStringLiteral("?") : first.left(1)) + last.left(1)).toUpper();
}

// The labels take their texts once, here. A changed customer shows only when a reload builds a new
// header.
QWidget* customerDetailHeader(const QJsonObject& c) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, CorvantaShape::hero)
                                    .withGradient(CorvantaGradient::indigo()));
    box->setObjectName(QStringLiteral("customerDetailHero"));
    auto* tile = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::withAlpha(CorvantaPalette::white, 60), 16));
    tile->setFixedSize(64, 64);
    auto* initials = new CorvantaText(customerDetailInitials(c), CorvantaType::font(TypeStyle::title2), CorvantaPalette::color(CorvantaPalette::white));
    initials->setObjectName(QStringLiteral("customerDetailInitials"));
    initials->setAlignment(Qt::AlignCenter);
    tile->setLayout(columnLayout({layoutItem(initials, 1, Qt::AlignCenter)}));
    const bool active = CustomersLabels::isActive(c);
    // Colour and wording hang on the same flag, so the pill cannot say one thing and show the
    // other.
    auto* pill = new CorvantaBox(CorvantaDecoration::filled(R::color(active ? CorvantaKitColors::emerald : CorvantaColors::danger), 10));
    auto* pillText = new CorvantaText(active ? Tr3("CustomerDetailScreen", "Client actif").text()
                                             : Tr3("CustomerDetailScreen", "Inactif").text(),
                                      CorvantaType::font(TypeStyle::overline), CorvantaPalette::color(CorvantaPalette::white));
    pillText->setObjectName(QStringLiteral("customerDetailStatus"));
    pill->setLayout(rowLayout({pillText}, 0, {10, 3, 10, 3}));
    // A missing email or phone shows as a dash, which keeps its line in place. copy() knows the
    // same dash and refuses to put it on the clipboard.
    const auto orDash = [&](const char* key) {
        const QString t = customerDetailText(c, key);
        return t.isEmpty() ? QStringLiteral("—") : t;
    };
    auto* name = new CorvantaText(CustomersLabels::fullName(c), CorvantaType::font(TypeStyle::title2), CorvantaPalette::color(CorvantaPalette::white));
    auto* mail = new CorvantaText(orDash("email"), CorvantaType::font(TypeStyle::caption), CorvantaPalette::withAlpha(CorvantaPalette::white, 220));
    auto* phone = new CorvantaText(orDash("phone"), CorvantaType::font(TypeStyle::caption), CorvantaPalette::withAlpha(CorvantaPalette::white, 220));
    // The stretch beside the pill keeps it as wide as its text instead of as wide as the column;
    // the last stretch takes the spare width, so the tile and the texts stay at the left.
    box->setLayout(rowLayout({tile, layoutSpace(CorvantaSpace::md),
                              columnLayout({name, layoutSpace(4), rowLayout({pill, layoutStretch()}), layoutSpace(6), mail, phone}),
                              layoutStretch()},
                             0, {CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg}));
    return box;
}

// A small sheet asking for the new points balance and its reason.
struct CustomerPointsAnswer {
    // The text as typed, not a number: the sheet has checked that it parses, and adjustLoyalty()
    // parses it again.
    QString points;
    // Not trimmed by the sheet; adjustLoyalty() trims it before sending.
    QString reason;
};

// Sends nothing itself: it closes the route with what was typed, and adjustLoyalty() works out the
// change and writes it. Closing from the header gives no value, which the caller takes as a
// cancel.
QWidget* customerPointsSheet(CorvantaModalRoute* route, qint64 current) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("customerPoints"));
    auto* header = corvantaSheetHeader(Tr3("CustomerDetailScreen", "Points fidélité").text(), QString(),
                                       LucideIcons::gift, [route] { route->closeWithoutValue(); }, R::color(CorvantaKitColors::violet));
    // Starts at the current balance, so saving it untouched means a change of zero, for which
    // adjustLoyalty() sends nothing.
    auto* points = new QLineEdit(QString::number(current));
    points->setObjectName(QStringLiteral("customerPointsValue"));
    auto* reason = new QLineEdit(Tr3("CustomerDetailScreen", "Ajustement manuel").text());
    reason->setObjectName(QStringLiteral("customerPointsReason"));
    auto* error = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), R::color(R::statusDangerFg));
    error->setObjectName(QStringLiteral("customerPointsError"));
    // Hidden until a save is refused; the sheet then stays open with the typed text kept for
    // correction.
    error->hide();
    auto* save = new CorvantaButton(Tr3("CustomerDetailScreen", "Enregistrer").text(), CorvantaButton::Look::filled, R::color(R::accent));
    save->setObjectName(QStringLiteral("customerPointsSave"));
    QObject::connect(save, &QPushButton::clicked, w, [route, points, reason, error] {
        // Only a whole number is a balance; anything else stays in the sheet.
        if (!CustomerDetailScreen::readPointsBalance(points->text())) {
            error->setText(Tr3("CustomerDetailScreen", "Nombre entier attendu").text());
            error->show();
            return;
        }
        // The same type that adjustLoyalty() names when it opens the sheet; both texts travel
        // together so that the reason goes with its balance.
        route->close(CustomerPointsAnswer{points->text(), reason->text()});
    });
    const auto label = [](const Tr3& t) { return new CorvantaText(t.text(), CorvantaType::font(TypeStyle::label), R::color(R::textBody)); };
    w->setLayout(columnLayout({header, label(Tr3("CustomerDetailScreen", "Nouveau solde points")), points, error,
                               label(Tr3("CustomerDetailScreen", "Motif")), reason, layoutSpace(CorvantaSpace::sm), save},
                              CorvantaSpace::sm, {CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::xl}));
    return w;
}

// Closes with the raw text, even when it is empty or short. The length is checked by
// setPortalPassword(), after the dialog has closed.
QWidget* customerPasswordDialog(CorvantaModalRoute* route) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("customerPortalPassword"));
    auto* title = new CorvantaText(Tr3("CustomerDetailScreen", "Définir le mot de passe portail").text(),
                                   CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("customerPortalPasswordField"));
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(Tr3("CustomerDetailScreen", "Min. 6 caractères").text());
    auto* cancel = new CorvantaButton(Tr3("CustomerDetailScreen", "Annuler").text(), CorvantaButton::Look::outlined, R::color(R::textMuted));
    cancel->setObjectName(QStringLiteral("customerPortalPasswordCancel"));
    auto* save = new CorvantaButton(Tr3("CustomerDetailScreen", "Enregistrer").text(), CorvantaButton::Look::filled, R::color(R::accent));
    save->setObjectName(QStringLiteral("customerPortalPasswordSave"));
    QObject::connect(cancel, &QPushButton::clicked, w, [route] { route->closeWithoutValue(); });
    QObject::connect(save, &QPushButton::clicked, w, [route, field] { route->close(field->text()); });
    // Enter in the field does exactly what the save button does, so both paths meet the same
    // checks in the caller.
    QObject::connect(field, &QLineEdit::returnPressed, w, [route, field] { route->close(field->text()); });
    w->setLayout(columnLayout({title, field, rowLayout({layoutStretch(), cancel, save}, CorvantaSpace::sm)}, CorvantaSpace::md,
                              {CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg}));
    field->setFocus();
    return w;
}

} // namespace

// The base is built from setup() while this object's own members do not exist yet, so the id goes
// in as an argument and not through id_. The bar is made once and lives as long as the page; later
// loads only change its content.
CustomerDetailScreen::CustomerDetailScreen(qint64 customerId, std::optional<CustomersMeta> meta)
    : DetailPage<CustomerDetailResult>(setup(this, customerId)), id_(customerId), meta_(std::move(meta)) {
    bar_ = new QWidget;
    bar_->setObjectName(QStringLiteral("customerDetailBar"));
    // Has to stay a QHBoxLayout: refreshBottomBar() casts the bar's layout to that type without a
    // check.
    bar_->setLayout(new QHBoxLayout);
    bar_->hide(); // shown while a customer is held
    setFooter(bar_);
}

// Runs before the constructor's body and before this class's members are initialised. It may
// therefore only store self in the callbacks, which run later, and must not read anything from it
// here.
DetailPage<CustomerDetailResult>::Setup CustomerDetailScreen::setup(CustomerDetailScreen* self, qint64 customerId) {
    Setup s;
    s.name = QStringLiteral("customerDetail");
    s.fallbackTitle = Tr3("CustomerDetailScreen", "Client");
    s.loadError = Tr3("CustomerDetailScreen", "Client introuvable");
    // Also the width alignBar() uses to place the footer's ends while there is no column to
    // measure.
    s.maxWidth = 960;
    s.rebuildWidths = {}; // the tabs read no width: nothing to build again on a resize
    s.load = [self, customerId](QObject* rx, std::function<void(std::optional<CustomerDetailResult>)> done) {
        CustomersApi::fetchCustomerDetail(customerId, rx, [self, done](std::optional<CustomerDetailResult> r) {
            // No customer held after a failed load: no bar to collect or edit.
            if (!r && self->bar_) self->bar_->hide();
            done(std::move(r));
        });
    };
    s.title = [](const CustomerDetailResult& r) { return CustomersLabels::fullName(r.customer); };
    s.build = [self](DetailBody& body, const CustomerDetailResult& r, DetailPage<CustomerDetailResult>*) { self->build(body, r); };
    // The right is read once, when the page is made, so this button stays or is missing for the
    // page's whole life. edit() asks for the right again when it is pressed.
    if (ApiService::instance().hasPermission(QStringLiteral("customers.manage")))
        s.actions << Action{QStringLiteral("edit"), LucideIcons::pencil, Tone::neutral, Tr3("CustomerDetailScreen", "Modifier"),
                            [self](DetailPage*, const CustomerDetailResult&, std::function<void()> finished) {
                                // Reported as finished at once: the form runs on its own, and the
                                // action does not wait for its answer.
                                finished();
                                self->edit();
                            }};
    // Offered to everyone; showMoreMenu() leaves out the entries that need the managing right.
    s.actions << Action{QStringLiteral("more"), LucideIcons::ellipsisVertical, Tone::neutral, Tr3("CustomerDetailScreen", "Plus"),
                        [self](DetailPage*, const CustomerDetailResult&, std::function<void()> finished) {
                            finished();
                            self->showMoreMenu();
                        }};
    return s;
}

// The meta may be left out; the edit form then gets an empty CustomersMeta.
void CustomerDetailScreen::open(QWidget* from, qint64 customerId, std::optional<CustomersMeta> meta, RouteDone done) {
    DetailPageBase::push(from, new CustomerDetailScreen(customerId, std::move(meta)), std::move(done));
}

// Asked anew on each call and not kept, so a changed permission counts from the next action on.
bool CustomerDetailScreen::canManage() const { return ApiService::instance().hasPermission(QStringLiteral("customers.manage")); }

// An empty object while nothing is held. call() and email() rely on this: they then find no number
// or address and say so, without a separate check for the record.
QJsonObject CustomerDetailScreen::customer() const { return record() ? record()->customer : QJsonObject{}; }

// The order matters. The header goes in first because its parent is how the body's column is
// found, and the footer comes last because filling it also aligns it with that column.
void CustomerDetailScreen::build(DetailBody& body, const CustomerDetailResult& r) {
    auto* header = customerDetailHeader(r.customer);
    body.add(header);
    // The body's column, which the bar lines up with wherever it stands.
    column_ = header->parentWidget();
    if (column_) column_->installEventFilter(this);
    // Each tab is built from the held result the first time it is chosen.
    const auto tab = [this, r](QWidget* (*make)(CustomerDetailScreen*, const CustomerDetailResult&)) {
        // The result is captured by value: a tab may first be chosen long after build() has
        // returned, when the reference it was given can no longer be relied on. The function
        // pointer lets the three tabs share this one wrapper.
        return [this, r, make](DetailBody& page) { page.add(make(this, r)); };
    };
    body.tabs(QStringLiteral("customerDetail"),
              {DetailTab{QStringLiteral("summary"), Tr3("CustomerDetailScreen", "Résumé"), 0, tab(customer_detail::summaryTab)},
               DetailTab{QStringLiteral("sales"), Tr3("CustomerDetailScreen", "Ventes"), 0, tab(customer_detail::salesTab)},
               DetailTab{QStringLiteral("account"), Tr3("CustomerDetailScreen", "Compte"), 0, tab(customer_detail::accountTab)}});
    refreshBottomBar(r);
}

// Zero means the first tab, but also that no tab bar was found, as before the first result is
// built.
int CustomerDetailScreen::currentTab() const {
    const auto* bar = findChild<KitTabBar*>(QStringLiteral("customerDetailTabs"));
    return bar ? bar->current() : 0;
}

// The key must be the one given to body.tabs in build(), and the index follows the order there: 0
// summary, 1 sales, 2 account.
void CustomerDetailScreen::showTab(int index) { chooseTab(QStringLiteral("customerDetail"), index); }

// The column can move while the page keeps its size, for example when a scroll bar appears, so
// resizeEvent() alone would leave the bar out of line. The event is only observed here and goes on
// to the base.
bool CustomerDetailScreen::eventFilter(QObject* watched, QEvent* e) {
    if (watched == column_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) alignBar();
    return DetailPage<CustomerDetailResult>::eventFilter(watched, e);
}

// Needed while no column is placed, when the margins depend on the page's width alone. Once there
// is one, its own moves and resizes align the bar again.
void CustomerDetailScreen::resizeEvent(QResizeEvent* e) {
    DetailPage<CustomerDetailResult>::resizeEvent(e);
    alignBar();
}

// The bar's ends in line with the body's column: centred in the scroll area,
// which leaves out its scroll bar, the column does not stand where the page's
// own middle would put it.
void CustomerDetailScreen::alignBar() {
    if (!bar_ || !bar_->layout()) return;
    // With a maximum of 960, a page 1280 wide gets (1280 - 960) / 2 = 160 on each side. At 800 the
    // half is -80, so the plain large margin is used instead.
    int left = qMax(CorvantaSpace::lg, (width() - config().maxWidth) / 2), right = left;
    // A column being built is not yet in the page: the window's middle until it is placed.
    if (column_ && isAncestorOf(column_) && column_->width() > 0) {
        // mapTo() needs the page to be an ancestor of the column, hence the test above. With a
        // page 1280 wide and a column of 960 starting at 152, left is 152 and right is 1280 - 152
        // - 960 = 168; the two differ by the room a scroll bar takes.
        left = column_->mapTo(this, QPoint(0, 0)).x();
        right = width() - left - column_->width();
    }
    bar_->layout()->setContentsMargins(left, CorvantaSpace::sm, right, CorvantaSpace::md);
}

// Empties the bar and fills it for the balance in r. A balance of 45.50 shows the amount and the
// collect button, whatever the user's rights; with 0 or a negative balance, a user who may manage
// customers gets the edit button instead.
void CustomerDetailScreen::refreshBottomBar(const CustomerDetailResult& r) {
    // Filled while hidden, then shown with its content: widgets added to a
    // shown bar only appear an event later, and the page would lay the bar out
    // without them, its margins alone, until something else moved it.
    bar_->hide();
    auto* row = static_cast<QHBoxLayout*>(bar_->layout());
    // takeAt() hands the item over to the caller, so each one is deleted here. Deleting an item
    // does not delete its widget, which is why widgets are dealt with separately.
    while (QLayoutItem* item = row->takeAt(0)) {
        // Out of the page at once; deleted once the event that built the bar is over.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        if (QLayout* l = item->layout()) {
            // Goes one level down, enough for the column that holds caption and amount. Widgets in
            // a layout nested any deeper would stay behind on the bar.
            while (QLayoutItem* inner = l->takeAt(0)) {
                if (QWidget* w = inner->widget()) {
                    w->hide();
                    w->setParent(nullptr);
                    w->deleteLater();
                }
                delete inner;
            }
        }
        // Frees the item, or the nested layout, which has been emptied by now.
        delete item;
    }
    // Done while the bar is still hidden, so that it first appears with the right margins.
    alignBar();
    const double balance = ProductsParse::decimal(r.customer.value(u"balance"));
    if (balance > 0) {
        auto* caption = new CorvantaText(Tr3("CustomerDetailScreen", "Encours").text(), CorvantaType::font(TypeStyle::caption),
                                         R::color(R::textMuted));
        auto* amount = new CorvantaText(ProductsFormat::money(balance, r.currencySymbol), CorvantaType::font(TypeStyle::title3),
                                        R::color(CorvantaColors::danger));
        amount->setObjectName(QStringLiteral("customerDetailOutstanding"));
        auto* collect = new CorvantaButton(Tr3("CustomerDetailScreen", "Encaisser").text(), CorvantaButton::Look::filled,
                                           R::color(CorvantaKitColors::emerald));
        collect->setObjectName(QStringLiteral("customerDetailCollect"));
        collect->setMetrics(48, 14);
        QObject::connect(collect, &QPushButton::clicked, this, [this] { payment(); });
        row->addLayout(columnLayout({caption, amount}), 1);
        // Stretch factors of 1 and 2: of 300 free pixels the amount gets about 100 and the button
        // about 200.
        row->addWidget(collect, 2);
    } else if (canManage()) {
        auto* editButton = new CorvantaButton(Tr3("CustomerDetailScreen", "Modifier le client").text(),
                                              CorvantaButton::Look::filled, R::color(R::accent));
        editButton->setObjectName(QStringLiteral("customerDetailEditBar"));
        editButton->setMetrics(48, 14);
        QObject::connect(editButton, &QPushButton::clicked, this, [this] { edit(); });
        row->addWidget(editButton, 1);
    }
    bar_->show();
}

void CustomerDetailScreen::snack(const QString& text, bool failure) {
    if (failure) CorvantaSnackBar::show(this, text, {CorvantaSnackBar::standardDurationMs, R::color(R::destructive)});
    else CorvantaSnackBar::show(this, text);
}

// Reached from the page's action, the footer button and the menu, so the record and the right are
// checked here and not left to each of them.
void CustomerDetailScreen::edit() {
    if (!record() || !canManage()) return;
    QPointer<CustomerDetailScreen> self(this);
    CustomerFormSheet::open(this, meta_.value_or(CustomersMeta{}), record()->customer, [self](std::optional<bool> saved) {
        // Only an explicit true reloads. A dismissed form gives no value and, like false, leaves
        // the page as it is.
        if (self && saved && *saved) self->reload();
    });
}

// Takes a whole decimal number with spaces around it allowed: " 120 " gives 120 and "-5" gives -5.
// Empty text, "12.5", "abc" and numbers too large for 64 bits give no value. The sheet uses it to
// refuse input and adjustLoyalty() to read it, so both agree on what is valid.
std::optional<qint64> CustomerDetailScreen::readPointsBalance(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

void CustomerDetailScreen::adjustLoyalty() {
    // Points are a balance the shop owes: changing them is a managing right.
    if (!record() || !canManage() || writing_) return;
    // Kept from the moment the sheet opens. The change is counted from this number because it is
    // the one the user saw and edited, even if the record has been loaded again meanwhile.
    const qint64 current = ProductsParse::integer(record()->customer.value(u"loyalty_points"));
    QPointer<CustomerDetailScreen> self(this);
    Sheet::open<CustomerPointsAnswer>(
        this, Sheet::Kind::form, [current](CorvantaModalRoute* route) { return customerPointsSheet(route, current); },
        [self, current](std::optional<CustomerPointsAnswer> a) {
            if (!self || !a) return;
            // With 120 points held, typing 150 gives a change of 30 and typing 100 gives -20.
            const auto wanted = readPointsBalance(a->points);
            // The backend adds what it is sent: the change from the current points, nothing when unchanged.
            if (!wanted || *wanted == current || self->writing_) return;
            // Checked again just above because another write may have started while the sheet was
            // open. The answer clears the flag before any of its branches returns; otherwise every
            // later points, password or deactivation request would be refused.
            self->writing_ = true;
            const QString ok = Tr3("CustomerDetailScreen", "Points mis à jour").text();
            const QString failed = Tr3("CustomerDetailScreen", "Erreur").text();
            // An adjustment left with its outcome unknown is asked about first: recorded, this change is not
            // sent on top of it. Whatever the answer, the balance the next change counts from is read again.
            const qint64 customer = self->id_, change = *wanted - current;
            const QString reason = a->reason.trimmed();
            // The id, the change and the reason are captured as values, so a submission held up by
            // that question still sends what was worked out here.
            UnresolvedWrites::submitOn(
                MoneyWriteTarget::loyaltyOf(customer), self,
                [self, customer, change, reason](MoneyWriteKey key, std::function<void(ApiActionResult)> answered) {
                    // The answer goes back through the callback handed in, not straight to the
                    // page, so that UnresolvedWrites learns the outcome before the page does.
                    CustomersApi::adjustLoyaltyPoints(customer, change, reason, self, std::move(answered), std::move(key));
                },
                [self, ok, failed](ApiActionResult r) {
                    if (!self) return;
                    self->writing_ = false;
                    self->reload();
                    // Tested before success: the earlier adjustment turned out to be recorded and
                    // this change was not sent, so the answer's own message is preferred to the
                    // usual confirmation.
                    if (UnresolvedWrites::foundRecorded(r)) return self->snack(r.message.value_or(ok));
                    // An absent error and an empty one both fall back to the general text; the
                    // error is dereferenced only when it is present and has content.
                    if (!r.success) return self->snack(r.error.value_or(QString()).isEmpty() ? failed : *r.error, true);
                    self->snack(ok);
                });
        });
}

// Asks for confirmation, then writes. On success the page ends through finish(true) and does not
// reload; on failure it stays open and shows the error.
void CustomerDetailScreen::deactivate() {
    if (!record() || !canManage() || writing_) return;
    CorvantaConfirmOptions o;
    o.message = Tr3("CustomerDetailScreen", "Le client sera désactivé sans supprimer l'historique des ventes et dettes.")
                    .text();
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<CustomerDetailScreen> self(this);
    const QString failed = Tr3("CustomerDetailScreen", "Erreur").text();
    showCorvantaConfirmDialog(this, Tr3("CustomerDetailScreen", "Désactiver le client ?").text(),
                              Tr3("CustomerDetailScreen", "Désactiver").text(),
                              [self, failed](std::optional<bool> yes) {
                                  // Everything is checked again after the dialog: the page may be
                                  // gone, dismissing gives no value, declining gives false, and
                                  // another write may have begun in the meantime.
                                  if (!self || !yes || !*yes || self->writing_) return;
                                  self->writing_ = true;
                                  CustomersApi::deleteCustomer(self->id_, self, [self, failed](ApiActionResult r) {
                                      if (!self) return;
                                      self->writing_ = false;
                                      if (r.success) return self->finish(true);
                                      self->snack(r.error.value_or(QString()).isEmpty() ? failed : *r.error, true);
                                  });
                              },
                              o);
}

void CustomerDetailScreen::setPortalPassword() {
    if (!canManage() || !record() || writing_) return;
    QPointer<CustomerDetailScreen> self(this);
    Sheet::open<QString>(this, Sheet::Kind::confirm, customerPasswordDialog, [self](std::optional<QString> typed) {
        if (!self || !typed) return;
        // Trimmed before it is measured, and the trimmed text is what gets sent. Three letters
        // with spaces around them count as 3 and are refused, and outer spaces never become part
        // of the password.
        const QString password = typed->trimmed();
        if (password.size() < 6) return self->snack(Tr3("CustomerDetailScreen", "Min. 6 caractères").text(), true);
        const QString saved = Tr3("CustomerDetailScreen", "Mot de passe portail enregistré").text();
        if (self->writing_) return;
        self->writing_ = true;
        CustomersApi::customerPortalAction(self->id_, password, self, [self, saved](ApiActionResult r) {
            if (!self) return;
            self->writing_ = false;
            if (!r.success) return self->snack(r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error, true);
            self->snack(saved);
            self->reload();
        });
    });
}

// Asks for no managing right; the menu offers it only when the customer's portal flag is set.
void CustomerDetailScreen::openPortal() {
    if (!record()) return;
    const QJsonObject c = record()->customer;
    const qint64 own = ProductsParse::id(c.value(u"enterprise_id"));
    const ApiService& api = ApiService::instance();
    PortalLoginRequest req;
    req.email = customerDetailText(c, "email").trimmed();
    // The customer's own enterprise comes first: an id of 7 there is used as it is. Below 1 it
    // counts as missing, and the session's enterprise is taken, or 0 when there is none.
    req.enterpriseId = own >= 1 ? own : api.enterpriseId.value_or(0);
    req.enterpriseName = api.enterpriseName.value_or(QString());
    ScreenRegistry::open(this, Routes::customerPortal, req);
}

// Open to users without the managing right, as are its footer button and menu entry. The sheet
// gets the name and balance held now.
void CustomerDetailScreen::payment() {
    if (!record()) return;
    const QJsonObject c = record()->customer;
    QPointer<CustomerDetailScreen> self(this);
    CustomerPaymentSheet::open(this, id_, CustomersLabels::fullName(c), ProductsParse::decimal(c.value(u"balance")),
                               [self](std::optional<bool> paid) {
                                   if (!self || !paid || !*paid) return;
                                   // The lists behind show the balance, as this page does.
                                   self->markChanged();
                                   // The new balance also decides the footer: when a payment
                                   // brings it down to 0, the collect button gives way to the edit
                                   // button for those who may manage customers.
                                   self->reload();
                               });
}

// Encodes everything reserved except + and @, which numbers and addresses need: "+1 23" under tel
// gives tel:+1%2023. A question mark or ampersand in a stored address is encoded too, so it stays
// part of the address and cannot start or extend a mail link's query.
QUrl CustomerDetailScreen::contactUrl(const QString& scheme, const QString& value) {
    return QUrl(scheme + u':' + QString::fromLatin1(QUrl::toPercentEncoding(value, "+@")), QUrl::StrictMode);
}

void CustomerDetailScreen::launch(const QUrl& url, const QString& failureText) {
    QPointer<CustomerDetailScreen> self(this);
    // Sent fully encoded, since a more readable form could turn escapes such as %20 back into
    // plain characters.
    PlatformChannels::instance().invoke(PlatformChannelNames::urlLauncher, QStringLiteral("launch"),
                                        QVariantMap{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}}, this,
                                        [self, failureText](const ChannelReply& reply) {
                                            // Success is silent. A reply that arrives without
                                            // error but carries false is a failure too: the
                                            // platform answered, yet did not open the link.
                                            if (self && (!reply.ok() || !reply.value.toBool())) self->snack(failureText, true);
                                        });
}

void CustomerDetailScreen::call() {
    const QString phone = customerDetailText(customer(), "phone").trimmed();
    // A missing number is an ordinary notice, not shown in the failure colour, and nothing is
    // launched.
    if (phone.isEmpty()) return snack(Tr3("CustomerDetailScreen", "Aucun numéro de téléphone").text());
    launch(contactUrl(QStringLiteral("tel"), phone),
           Tr3("CustomerDetailScreen", "Impossible d'ouvrir l'appel").text());
}

void CustomerDetailScreen::email() {
    const QString mail = customerDetailText(customer(), "email").trimmed();
    if (mail.isEmpty()) return snack(Tr3("CustomerDetailScreen", "Aucune adresse email").text());
    launch(contactUrl(QStringLiteral("mailto"), mail),
           Tr3("CustomerDetailScreen", "Impossible d'ouvrir l'email").text());
}

// An empty value or the placeholder dash is ignored without a message. The suffix carries its own
// leading space, so the label "Email" gives "Email copié".
void CustomerDetailScreen::copy(const QString& label, const QString& value) {
    if (value.isEmpty() || value == u"—") return;
    QGuiApplication::clipboard()->setText(value);
    snack(label + Tr3("CustomerDetailScreen", " copié").text());
}

// An id below 1 names no sale and opens nothing. Only the outcome "unavailable" leads to the
// receipt; with any other outcome the first attempt stands. An empty number is passed on as no
// number.
void CustomerDetailScreen::openSale(qint64 saleId, const QString& saleNumber) {
    if (saleId < 1) return;
    // The sale's page when it is installed; meanwhile its receipt, titled with its number.
    if (ScreenRegistry::tryOpen(this, Routes::saleDetail, saleId) == RouteOutcome::unavailable)
        ScreenRegistry::open(this, Routes::saleReceipt,
                             SaleReceiptRequest{saleId, saleNumber.isEmpty() ? std::nullopt : std::optional<QString>(saleNumber)});
}

void CustomerDetailScreen::showMoreMenu() {
    if (!record()) return;
    QList<KitMenuEntry> entries;
    // Read once so that all the managing entries appear or are missing together. Without the
    // right, the menu holds payment, call and email, plus the portal when it is enabled.
    const bool manage = canManage();
    if (manage) entries << KitMenuEntry{QStringLiteral("edit"), Tr3("CustomerDetailScreen", "Modifier le profil"), LucideIcons::pencil};
    if (manage)
        entries << KitMenuEntry{QStringLiteral("points"),
                                     Tr3("CustomerDetailScreen", "Ajuster points fidélité"), LucideIcons::gift};
    entries << KitMenuEntry{QStringLiteral("payment"), Tr3("CustomerDetailScreen", "Enregistrer un paiement"),
                                 LucideIcons::banknote};
    entries << KitMenuEntry{QStringLiteral("call"), Tr3("CustomerDetailScreen", "Appeler"), LucideIcons::phone};
    entries << KitMenuEntry{QStringLiteral("email"), Tr3("CustomerDetailScreen", "Email"), LucideIcons::mail};
    if (manage)
        entries << KitMenuEntry{QStringLiteral("password"), Tr3("CustomerDetailScreen", "MDP portail"), LucideIcons::keyRound};
    if (ProductsParse::flag(customer().value(u"portal_enabled")))
        entries << KitMenuEntry{QStringLiteral("portal"), Tr3("CustomerDetailScreen", "Ouvrir portail"), LucideIcons::externalLink};
    if (manage)
        entries << KitMenuEntry{QStringLiteral("deactivate"),
                                     Tr3("CustomerDetailScreen", "Désactiver le client"), LucideIcons::userX, true};
    QPointer<CustomerDetailScreen> self(this);
    // The keys compared here must match those given to the entries above; a key without a branch
    // does nothing. Each action checks the record, or copes without it, and its rights by itself,
    // since both may have changed while the menu was open.
    KitMenu::open(this, QStringLiteral("customerMenu"), entries, [self](const QString& key) {
        if (!self) return;
        if (key == u"edit") self->edit();
        else if (key == u"points") self->adjustLoyalty();
        else if (key == u"payment") self->payment();
        else if (key == u"call") self->call();
        else if (key == u"email") self->email();
        else if (key == u"password") self->setPortalPassword();
        else if (key == u"portal") self->openPortal();
        else if (key == u"deactivate") self->deactivate();
    });
}
