/*
 * Signs a customer in to the portal, then shows the orders on a home page that takes the sign-in
 * page's place. The sign-in page first asks PortalApi for an existing session: a matching one
 * leads to goHome(), another is logged out. Otherwise submit() logs in and leads to goHome() as
 * well, where left_ lets one call through. The home loads its orders through the DetailPage set-up
 * and opens a sheet for a chosen order. Its session ends by the leave button or by the destructor,
 * with signedOut_ preventing a second logout.
 */
#include "app/pages/portal/portal_login_screen.h"

#include "app/kit/page_stack.h"
#include "app/kit/sheet.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/products/products_format.h"
#include "services/values/backend_date_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

using R = CorvantaRole;

// The style sheet receives the colour as #rrggbb, so an alpha part in the QRgb has no effect. The
// font is set separately, and long text wraps.
QLabel* portalText(const QString& text, int size, QFont::Weight weight, QRgb color, QWidget* parent = nullptr) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setFont(corvantaBodyFont(size, weight));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(color).name()));
    return l;
}

QLineEdit* portalEdit(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumHeight(46);
    return e;
}

// "status_label", else "status", else an empty piece; the date; the shop when named.
QString portalOrderLine(const QJsonObject& o) {
    // The fallback looks at the key and not at the text. A status_label that is present but empty
    // keeps its place, and the line then begins with the separator.
    QString status = ApiRead::textOr(o, QStringLiteral("status_label"));
    if (!o.contains(QStringLiteral("status_label")) || o.value(QStringLiteral("status_label")).isNull())
        status = ApiRead::textOr(o, QStringLiteral("status"));
    QStringList parts{status, PortalHomeScreen::fmtDate(o.value(QStringLiteral("created_at")))};
    const QString shop = ApiRead::textOr(o, QStringLiteral("shop_name"));
    if (!shop.isEmpty()) parts << shop;
    return parts.join(QStringLiteral(" · "));
}

// The badge's wording. Unlike the order line, it falls back to "status" whenever the label yields
// no text value, whatever the reason.
QString portalStatusText(const QJsonObject& o) {
    const auto label = ApiRead::text(o, QStringLiteral("status_label"));
    return label ? *label : ApiRead::textOr(o, QStringLiteral("status"));
}

QString portalDash(const QString& text) { return text.isEmpty() ? QStringLiteral("—") : text; }

} // namespace

// ---------------------------------------------------------------- sign-in

PortalLoginScreen::PortalLoginScreen(const QString& email, qint64 enterpriseId, const QString& enterpriseName, QWidget* parent)
    : QWidget(parent), email_(email), enterpriseId_(enterpriseId), enterpriseName_(enterpriseName) {
    setObjectName(QStringLiteral("portalLoginScreen"));
    // A plain QWidget paints its palette's window colour only with this switched on.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(R::surfacePage));
    setPalette(pal);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, QColor(R::textPrimary), 40, QColor(R::surfaceSunken), 12, this);
    back->setObjectName(QStringLiteral("portalLoginBack"));
    bar->addWidget(back);
    bar->addStretch(1);
    root->addLayout(bar);
    // Popping the page runs the closing callback given in open(), which then reports to the
    // opener.
    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::sm, CorvantaSpace::lg, CorvantaSpace::xl);
    auto* form = new QWidget(content);
    form->setMaximumWidth(440);
    outer->addStretch(1);
    // The factors 1, 100 and 1 give the form nearly all the width until it reaches its maximum of
    // 440; the side stretches then share the rest and keep it centred. With 1000 available, about
    // 280 stays free on each side.
    outer->addWidget(form, 100);
    outer->addStretch(1);
    auto* col = new QVBoxLayout(form);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::md);
    col->addWidget(new CorvantaPremiumHero(
        QCoreApplication::translate("PortalLoginScreen", "Espace client"),
        enterpriseName_.isEmpty() ? QCoreApplication::translate("PortalLoginScreen", "Connectez-vous pour suivre vos commandes")
                                  : enterpriseName_,
        CorvantaGradient::indigo(), QString(), 0, {}, form));
    col->addWidget(portalText(QCoreApplication::translate("PortalLoginScreen", "Email"), CorvantaFontSize::caption, QFont::Bold, R::textPrimary, form));
    emailEdit_ = portalEdit(QStringLiteral("portalEmail"), form);
    // The given address is only a starting value: submit() reads the field, while tryResume()
    // compares with email_.
    emailEdit_->setText(email_);
    col->addWidget(emailEdit_);
    col->addWidget(portalText(QCoreApplication::translate("PortalLoginScreen", "Mot de passe portail"), CorvantaFontSize::caption, QFont::Bold,
                              R::textPrimary, form));
    auto* pwRow = new QHBoxLayout;
    passwordEdit_ = portalEdit(QStringLiteral("portalPassword"), form);
    passwordEdit_->setEchoMode(QLineEdit::Password);
    eye_ = corvantaIconButton(LucideIcons::eye, 18, QColor(R::textMuted), 40, QColor(R::surfaceSunken), 12, form);
    eye_->setObjectName(QStringLiteral("portalPasswordEye"));
    pwRow->addWidget(passwordEdit_, 1);
    pwRow->addWidget(eye_);
    col->addLayout(pwRow);
    connect(eye_, &QToolButton::clicked, this, [this] {
        // The echo mode itself holds the state. It is read once, before the change, so that the
        // new mode and the new icon come from the same answer.
        const bool hidden = passwordEdit_->echoMode() == QLineEdit::Password;
        passwordEdit_->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        eye_->setText(lucideGlyph(hidden ? LucideIcons::eyeOff : LucideIcons::eye));
    });
    errorLabel_ = portalText(QString(), CorvantaFontSize::label, QFont::DemiBold, CorvantaAuthColors::errorText, form);
    errorLabel_->setObjectName(QStringLiteral("portalLoginError"));
    col->addWidget(errorLabel_);
    submit_ = new CorvantaButton(QCoreApplication::translate("PortalLoginScreen", "Se connecter"), CorvantaButton::Look::filled,
                                 QColor(R::accent), form);
    submit_->setObjectName(QStringLiteral("portalLoginSubmit"));
    submit_->setMetrics(50, 14);
    col->addWidget(submit_);
    col->addStretch(1);
    connect(submit_, &QPushButton::clicked, this, &PortalLoginScreen::submit);
    // Enter and the button share one handler, whose guard ignores a repeat while a request is
    // running.
    connect(passwordEdit_, &QLineEdit::returnPressed, this, &PortalLoginScreen::submit);
    // The scroll area takes ownership of the content here; it was created without a parent.
    scroll->setWidget(content);
    root->addWidget(scroll, 1);
    // Hides the error label, which has no text yet, before the page is first shown.
    refresh();
    // Comes last because the reply may call goHome(). That method also needs done_, which open()
    // sets only after the constructor has returned, so the reply has to come later than this call.
    tryResume();
}

PortalLoginScreen* PortalLoginScreen::open(QWidget* context, const QString& email, qint64 enterpriseId, const QString& enterpriseName,
                                           std::function<void()> done) {
    auto* screen = new PortalLoginScreen(email, enterpriseId, enterpriseName);
    screen->done_ = std::move(done);
    // The closing callback carries this guarded pointer and its own copy of done, so it can run
    // even when the page no longer exists.
    QPointer<PortalLoginScreen> guard(screen);
    PageStack::push(context, screen, [guard, done = screen->done_] {
        // Replaced by the home: the home reports its own closing.
        if (guard && guard->left_) return;
        if (done) done();
    });
    return screen;
}

// The id handed to the page wins when it is at least 1, then a positive one from ApiService. 0
// means that no enterprise is known, and tryResume() then does not compare enterprises.
qint64 PortalLoginScreen::effectiveEnterpriseId() const {
    if (enterpriseId_ >= 1) return enterpriseId_;
    return ApiService::instance().enterpriseId.value_or(0) > 0 ? *ApiService::instance().enterpriseId : 0;
}

// Copies error_ and busy_ to the widgets. Code that changes either one has to call this afterwards
// for the change to show.
void PortalLoginScreen::refresh() {
    errorLabel_->setText(error_.value_or(QString()));
    // Visibility follows the presence of an error and not its length, so a reset error_ hides the
    // label.
    errorLabel_->setVisible(error_.has_value());
    submit_->setBusy(busy_);
    submit_->setEnabled(!busy_);
}

void PortalLoginScreen::tryResume() {
    QPointer<PortalLoginScreen> self(this);
    PortalApi::portalMe(this, [self](PortalMeResult r) {
        // No session, or one without a profile, changes nothing: the form simply stays. The first
        // test covers a page closed before the reply.
        if (!self || !r.loggedIn || !r.data) return;
        // Only this customer's session of this enterprise is resumed; any other is ended.
        const QString mail = ApiRead::textOr(*r.data, QStringLiteral("email")).trimmed();
        const qint64 enterprise = parseInt(r.data->value(QStringLiteral("enterprise_id")));
        const qint64 wanted = self->effectiveEnterpriseId();
        // Outer spaces and letter case do not count. A page opened without an address matches no
        // session, so one found then is ended.
        const bool sameCustomer = !self->email_.trimmed().isEmpty() && mail.compare(self->email_.trimmed(), Qt::CaseInsensitive) == 0;
        // With 7 wanted, a session of enterprise 9 does not match; with 0 wanted, the enterprise
        // is not a criterion.
        const bool sameEnterprise = wanted <= 0 || enterprise == wanted;
        if (sameCustomer && sameEnterprise) return self->goHome(*r.data);
        // Nothing waits for this logout, and the customer can go on filling in the form.
        PortalApi::portalLogout(self, {});
    });
}

void PortalLoginScreen::submit() {
    // Signed in already, the page on its way out: a second Enter sends nothing.
    if (busy_ || left_) return;
    const QString email = emailEdit_->text().trimmed();
    const QString password = passwordEdit_->text(); // sent as typed
    // Answered on the page without a request. The address counts as empty when it holds only
    // spaces; a password of spaces does not.
    if (email.isEmpty() || password.isEmpty()) {
        error_ = QCoreApplication::translate("PortalLoginScreen", "E-mail et mot de passe requis");
        return refresh();
    }
    // Set before the request leaves, so a second click or Enter returns at the top of this method.
    // refresh() also disables the button.
    busy_ = true;
    error_.reset();
    refresh();
    QPointer<PortalLoginScreen> self(this);
    PortalApi::portalLogin(email, effectiveEnterpriseId(), password, this, [self](PortalLoginResult r) {
        if (!self) return;
        // Cleared for both outcomes, since after a failure the button must work again.
        self->busy_ = false;
        // A success without a profile is handled as a failure, because goHome() needs the profile
        // to build the home.
        if (r.success && r.data) return self->goHome(*r.data);
        // The server's own message is preferred; an absent or empty one gives the general text.
        const QString e = r.error.value_or(QString());
        self->error_ = e.isEmpty() ? QCoreApplication::translate("PortalLoginScreen", "Connexion portail impossible")
                                   : e;
        self->refresh();
    });
}

void PortalLoginScreen::goHome(const QJsonObject& profile) {
    // A resumed session and a submitted login can both arrive here. The first one wins, so a
    // second home is not pushed.
    if (left_) return;
    // Must be set before the pop below: the closing callback from open() reads it to stay silent,
    // and otherwise the opener would be told of a closing while the home is just appearing.
    left_ = true;
    // The parent and done_ are taken before the pop, after which this page can no longer be relied
    // on.
    QWidget* anchor = parentWidget();
    auto done = done_;
    auto* home = new PortalHomeScreen(profile);
    // The home takes the sign-in page's place: closing it returns to the opener.
    PageStack::pop(this);
    // The opener's callback now hangs on the home, so it runs when the customer leaves the portal
    // and not when the sign-in page goes.
    PageStack::push(anchor, home, [done] {
        if (done) done();
    });
}

// ---------------------------------------------------------------- home

PortalHomeScreen::PortalHomeScreen(const QJsonObject& profile)
    : DetailPage<PortalOrdersResult>(setup(this)), profile_(profile),
      symbol_(ApiRead::textOr(profile, QStringLiteral("currency_symbol"), QStringLiteral("€"))) {}

PortalHomeScreen::~PortalHomeScreen() {
    // Left by any way: the portal session ends with the page.
    if (!signedOut_) PortalApi::portalLogout(nullptr, {});
}

void PortalHomeScreen::changeEvent(QEvent* e) {
    DetailPage<PortalOrdersResult>::changeEvent(e);
    // The texts are translated while the page is built, so a new language needs a rebuild. Without
    // a record there is nothing to rebuild, and a load already running is left to finish.
    if (e->type() == QEvent::LanguageChange && hasRecord() && !isLoading()) reload();
}

QString PortalHomeScreen::fmtDate(const QJsonValue& value) { return BackendDateText::dayTime(value); }

// Compares status codes, not the labels shown. An unknown or empty status gets the amber of an
// order still waiting.
QRgb PortalHomeScreen::statusColor(const QString& status) {
    if (status == u"ready" || status == u"picked_up") return CorvantaKitColors::emerald;
    if (status == u"cancelled") return CorvantaColors::danger;
    if (status == u"preparing" || status == u"confirmed") return CorvantaKitColors::sky;
    return CorvantaKitColors::amber;
}

// Called while the base class is being constructed, before profile_ and symbol_ exist. self may
// therefore be stored in the closures here, but its members must not be read until they run.
DetailPage<PortalOrdersResult>::Setup PortalHomeScreen::setup(PortalHomeScreen* self) {
    Setup s;
    s.name = QStringLiteral("portalHome");
    s.fallbackTitle = Tr3("PortalLoginScreen", "Espace client");
    s.loadError = Tr3("PortalLoginScreen", "Erreur");
    s.maxWidth = 760;
    s.load = [self](QObject* rx, std::function<void(std::optional<PortalOrdersResult>)> done) {
        PortalApi::fetchPortalOrdersWithError(rx, [self, done](PortalOrdersResult r) {
            if (r.error) {
                // The detail is stored before done() reports the failed load, so that it is in
                // place when the page reacts.
                self->setLoadErrorDetail(*r.error);
                return done(std::nullopt);
            }
            // The orders' currency replaces the one read from the profile. It has to be set before
            // done(), since build() formats the totals with symbol_, and before r is moved away.
            self->symbol_ = r.currencySymbol;
            done(std::move(r));
        });
    };
    s.title = [](const PortalOrdersResult&) { return Tr3("PortalLoginScreen", "Espace client").text(); };
    s.build = [self](DetailBody& body, const PortalOrdersResult& r, DetailPage<PortalOrdersResult>*) { self->build(body, r); };
    s.actions = {Action{QStringLiteral("refresh"), LucideIcons::refreshCw, Tone::neutral, Tr3("PortalLoginScreen", "Actualiser"),
                        [](DetailPage<PortalOrdersResult>* page, const PortalOrdersResult&, std::function<void()> finished) {
                            // finished() is called as soon as reload() returns and carries no
                            // result of the load.
                            page->reload();
                            finished();
                        }}};
    return s;
}

// Builds the content from a loaded result, in reading order: leave button, hero, figures, then the
// orders. The customer's details come from profile_, handed over at sign-in, so a refresh renews
// the orders but not the name or the points.
void PortalHomeScreen::build(DetailBody& body, const PortalOrdersResult& r) {
    auto* leave = new QPushButton(QCoreApplication::translate("PortalLoginScreen", "Quitter"));
    leave->setObjectName(QStringLiteral("portalLeave"));
    leave->setFlat(true);
    leave->setCursor(Qt::PointingHandCursor);
    leave->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; font-weight: 700; }").arg(QColor(CorvantaColors::danger).name()));
    connect(leave, &QPushButton::clicked, this, &PortalHomeScreen::logout);
    auto* leaveRow = new QWidget;
    auto* lr = new QHBoxLayout(leaveRow);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->addStretch(1);
    lr->addWidget(leave);
    body.add(leaveRow);
    // Trimming removes the joining space when one of the names is missing. With both missing the
    // result is empty, and the hero shows "Mon espace".
    const QString name = (ApiRead::textOr(profile_, QStringLiteral("first_name")) + u' ' +
                          ApiRead::textOr(profile_, QStringLiteral("last_name")))
                             .trimmed();
    const auto enterprise = ApiRead::text(profile_, QStringLiteral("enterprise_name"));
    auto* hero = new CorvantaPremiumHero(name.isEmpty() ? QCoreApplication::translate("PortalLoginScreen", "Mon espace") : name,
                                         enterprise ? *enterprise
                                                    : QCoreApplication::translate("PortalLoginScreen", "Vos commandes click & collect"),
                                         CorvantaGradient::indigo());
    hero->setObjectName(QStringLiteral("portalHero"));
    body.add(hero);
    auto* stats = new CorvantaStatsRow({{QCoreApplication::translate("PortalLoginScreen", "Commandes"), QString::number(r.items.size()),
                                         QColor(CorvantaKitColors::emerald)},
                                        {QCoreApplication::translate("PortalLoginScreen", "Points"),
                                         ApiRead::text(profile_.value(QStringLiteral("loyalty_points"))).value_or(QStringLiteral("0")),
                                         QColor(CorvantaKitColors::amber)}});
    stats->setObjectName(QStringLiteral("portalStats"));
    body.add(stats);
    auto* title = new QLabel(QCoreApplication::translate("PortalLoginScreen", "Mes commandes"));
    title->setFont(corvantaTitleFont(CorvantaFontSize::lead, QFont::ExtraBold));
    body.add(title);
    // The parts above are already in place, so an empty list still shows the hero and the figures,
    // with 0 orders.
    if (r.items.isEmpty()) {
        auto* empty = new CorvantaEmptyState(LucideIcons::shoppingBag,
                                             QCoreApplication::translate("PortalLoginScreen", "Aucune commande pour le moment"));
        empty->setObjectName(QStringLiteral("portalEmpty"));
        body.add(empty);
        return;
    }
    for (const QJsonObject& o : r.items) {
        auto* trailing = new QWidget;
        auto* tc = new QVBoxLayout(trailing);
        tc->setContentsMargins(0, 0, 0, 0);
        tc->setSpacing(CorvantaSpace::xs);
        tc->addWidget(portalText(ProductsFormat::money(QJsonValue(parseDouble(o.value(QStringLiteral("total")))), symbol_), CorvantaFontSize::body,
                                 QFont::Bold, R::textPrimary, trailing),
                      0, Qt::AlignRight);
        // The wording may come from the label, but the colour is chosen from the raw status, the
        // only form statusColor() recognises.
        tc->addWidget(new CorvantaBadge(portalStatusText(o), QColor(statusColor(ApiRead::textOr(o, QStringLiteral("status")))),
                                        std::nullopt, trailing),
                      0, Qt::AlignRight);
        // The click handler keeps its own copy of the order, as the loop variable refers into a
        // result that the card may outlive.
        auto* card = new CorvantaPremiumCard(portalDash(ApiRead::textOr(o, QStringLiteral("order_number"))), portalOrderLine(o),
                                             new CorvantaIconAvatar(LucideIcons::shoppingBag, QColor(R::accent)), trailing, {},
                                             [this, o] { openOrder(o); });
        card->setObjectName(QStringLiteral("portalOrder"));
        body.add(card);
    }
}

void PortalHomeScreen::openOrder(const QJsonObject& order) {
    const qint64 id = parseInt(order.value(QStringLiteral("id")));
    // An order without a positive id cannot be fetched, so the click does nothing.
    if (id <= 0) return;
    QPointer<PortalHomeScreen> self(this);
    PortalApi::fetchPortalOrderDetail(id, this, [self](PortalOrderDetailResult r) {
        if (!self) return;
        // A reply without an order leaves the list as it is and shows a short message, the
        // server's own when there is one.
        if (!r.order) {
            const QString e = r.error.value_or(QString());
            CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("PortalLoginScreen", "Commande introuvable") : e);
            return;
        }
        // The sheet's builder captures these two copies and nothing of the page. The symbol is the
        // one sent with this order, which need not equal symbol_.
        const QJsonObject o = *r.order;
        const QString symbol = r.currencySymbol;
        Sheet::open<bool>(
            self, Sheet::Kind::picker,
            [o, symbol](CorvantaModalRoute*) -> QWidget* {
                auto* w = new QWidget;
                w->setObjectName(QStringLiteral("portalOrderSheet"));
                auto* col = new QVBoxLayout(w);
                col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::sm, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
                col->setSpacing(CorvantaSpace::sm);
                auto* number = new QLabel(portalDash(ApiRead::textOr(o, QStringLiteral("order_number"))), w);
                number->setObjectName(QStringLiteral("portalOrderNumber"));
                number->setFont(corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold));
                col->addWidget(number);
                auto* line = portalText(portalOrderLine(o), CorvantaFontSize::label, QFont::Normal, R::textMuted, w);
                line->setObjectName(QStringLiteral("portalOrderLine"));
                col->addWidget(line);
                auto* amount = portalText(ProductsFormat::money(QJsonValue(parseDouble(o.value(QStringLiteral("total")))), symbol), CorvantaFontSize::title2,
                                          QFont::ExtraBold, CorvantaKitColors::emeraldDeep, w);
                amount->setObjectName(QStringLiteral("portalOrderTotal"));
                col->addWidget(amount);
                col->addWidget(portalText(QCoreApplication::translate("PortalLoginScreen", "Articles"), CorvantaFontSize::body, QFont::Bold, R::textPrimary, w));
                // A missing "items" reads as an empty list, which leaves the heading with no rows
                // under it. Entries that are not objects are passed over.
                for (const QJsonValue& v : o.value(QStringLiteral("items")).toArray()) {
                    if (!v.isObject()) continue;
                    const QJsonObject it = v.toObject();
                    auto* row = new QHBoxLayout;
                    auto* names = new QVBoxLayout;
                    auto* product = portalText(portalDash(ApiRead::textOr(it, QStringLiteral("product_name"))), CorvantaFontSize::label, QFont::DemiBold,
                                               R::textPrimary, w);
                    product->setObjectName(QStringLiteral("portalOrderItem"));
                    names->addWidget(product);
                    const QJsonValue qty = it.value(QStringLiteral("quantity"));
                    // A missing, null or unreadable quantity is shown as "× 1"; a quantity of 3 as
                    // "× 3".
                    names->addWidget(portalText(QStringLiteral("× ") + (qty.isUndefined() || qty.isNull() ? QStringLiteral("1")
                                                                                                          : ApiRead::text(qty).value_or("1")),
                                                CorvantaFontSize::caption, QFont::Normal, R::textMuted, w));
                    row->addLayout(names, 1);
                    // The line's own total as sent; it is not worked out from the quantity.
                    row->addWidget(portalText(ProductsFormat::money(QJsonValue(parseDouble(it.value(QStringLiteral("total")))), symbol), CorvantaFontSize::label,
                                              QFont::Bold, R::textPrimary, w));
                    col->addLayout(row);
                }
                col->addStretch(1);
                return w;
            },
            std::function<void(std::optional<bool>)>{});
    });
}

void PortalHomeScreen::logout() {
    if (signedOut_) return;
    // Set before the request, so a second click sends nothing and the destructor does not log out
    // again if the page closes before the reply.
    signedOut_ = true;
    QPointer<PortalHomeScreen> self(this);
    PortalApi::portalLogout(this, [self] {
        // The page closes once the logout has been answered, unless it has gone in the meantime.
        if (self) self->finish(std::nullopt);
    });
}

// ---------------------------------------------------------------- registration

void registerPortalScreens() {
    // Binds the customer portal route to the sign-in page. The route ends with no value, whether
    // the customer turns back at sign-in or leaves from the home.
    ScreenRegistry::route(Routes::customerPortal,
                          ScreenRegistry::Handler<PortalLoginRequest>([](QWidget* from, const PortalLoginRequest& r, RouteDone done) {
                              PortalLoginScreen::open(from, r.email, r.enterpriseId, r.enterpriseName, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
}
