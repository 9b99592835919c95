/*
 * Runs a five-step company registration inside one page. The page loads countries and then
 * currencies, and its build step hands both lists to a single wizard widget, which ignores
 * Continue until they have arrived. Field values stay in the input widgets and choices in members;
 * draft() gathers both for the rules, the recap and the final request. Validation results live in
 * maps keyed by field name, which local rules and server answers both update, and refresh()
 * redraws the widgets from that state. Moving forward runs the local rules of the step first, then
 * its server checks one after another, and a last press on step five submits.
 */
#include "app/auth/signup_screen.h"

#include "app/auth/signup_controls.h"
#include "app/kit/kit_card.h"
#include "app/kit/step_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/auth_form_controls.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "core/locale/locale_controller.h"
#include "services/api/api_request.h"
#include "services/api/api_service.h"

#include <QLocale>
#include <QTimeZone>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QCoreApplication>

namespace {

// These keys are what sector_ and the draft hold. The text shown for a key comes from
// SignupRules::sectorLabel, so a translation changes the label and leaves the stored value alone.
const QStringList& signupSectorKeys() {
    static const QStringList keys{"retail", "pharmacy", "service", "restaurant", "wholesale", "manufacturing", "other"};
    return keys;
}

// A zone name serves both as the stored value and as the text in the dropdown, so it must stay a
// valid zone identifier: setReferences also builds a QTimeZone from the chosen one.
const QStringList& signupTimezones() {
    static const QStringList zones{"Europe/Paris", "Africa/Dakar", "Africa/Abidjan", "Europe/London", "America/New_York", "UTC"};
    return zones;
}

// Title and subtitle are kept as Tr3 and turned into text on each refresh, so this static table
// does not freeze the language that was active when it was first built.
struct SignupStepMeta {
    Tr3 title;
    Tr3 subtitle;
    char32_t icon;
};

// Entry i describes step i + 1, so step 3 reads entry 2. The order has to match the pages that
// build() adds to the step stack, otherwise a heading would stand over the wrong form.
const QList<SignupStepMeta>& signupSteps() {
    static const QList<SignupStepMeta> steps{
        {Tr3("SignupScreen", "Entreprise"), Tr3("SignupScreen", "Identité & secteur"), LucideIcons::store},
        {Tr3("SignupScreen", "Adresse"), Tr3("SignupScreen", "Siège social"), LucideIcons::mapPin},
        {Tr3("SignupScreen", "Administrateur"), Tr3("SignupScreen", "Compte de connexion"), LucideIcons::userRound},
        {Tr3("SignupScreen", "Boutique"), Tr3("SignupScreen", "Premier point de vente"), LucideIcons::shoppingBag},
        {Tr3("SignupScreen", "Confirmation"), Tr3("SignupScreen", "Récapitulatif"), LucideIcons::badgeCheck},
    };
    return steps;
}

// Returns a label without text; the caller fills it later, directly or through a Text record.
// Wrapping is on by default, and a caller that needs a single line switches it off afterwards, as
// the percentage does.
QLabel* signupPlainLabel(QWidget* parent, int size = CorvantaFontSize::label, QFont::Weight weight = QFont::Normal,
                         QRgb role = CorvantaRole::textMuted) {
    auto* l = kitLabel({}, corvantaBodyFont(size, weight), CorvantaRole::color(role), parent);
    l->setWordWrap(true);
    return l;
}

// A soft box on the card (the logo, the summary): the page's fill, a subtle border.
CorvantaBox* signupSoftBox(QWidget* parent = nullptr) {
    return new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfacePage), 16)
                               .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1),
                           parent);
}

} // namespace

// The still picture of a step: its icon on a gradient tile with a soft halo.
class SignupStepPicture : public QWidget {
public:
    // Only a starting height: arrange() replaces it with 120, 140 or 200 according to the window
    // width, and the drawing scales with it.
    explicit SignupStepPicture(QWidget* parent) : QWidget(parent) { setFixedHeight(120); }
    void setStep(int step) {
        step_ = step;
        update();
    }

protected:
    // Sizes derive from the height alone, so a wider widget only recentres the drawing. At a
    // height of 120 the halo radius is 54, the tile side 60, its corner radius 16.8 and the icon
    // size int(28.8), which is 28.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(width() / 2.0, height() / 2.0);
        const double r = height() * 0.45;
        QRadialGradient halo(c, r);
        halo.setColorAt(0, CorvantaColors::withOpacity(CorvantaRole::accent, 0.18));
        // Fading to full transparency at the rim keeps the circle from showing a hard edge against
        // the background.
        halo.setColorAt(1, CorvantaColors::withOpacity(CorvantaRole::accent, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, r, r);
        const double s = height() * 0.5;
        const QRectF tile(c.x() - s / 2, c.y() - s / 2, s, s);
        QPainterPath path;
        path.addRoundedRect(tile, s * 0.28, s * 0.28);
        QLinearGradient g(tile.topLeft(), tile.bottomRight());
        g.setColorAt(0, CorvantaRole::color(CorvantaRole::accent));
        g.setColorAt(1, CorvantaRole::color(CorvantaRole::accentAlt));
        p.fillPath(path, g);
        // Steps count from 1 and the table from 0. value() yields a default entry for an index
        // outside the table, where at() would assert.
        paintCorvantaIcon(p, tile, signupSteps().value(step_ - 1).icon, int(s * 0.48),
                          CorvantaRole::color(CorvantaRole::textOnAccent));
    }

private:
    int step_ = 1;
};

// A text of the wizard and the widget it is shown on, re-applied on a language change.
struct SignupWizard::Text {
    // The widget is only referenced. It belongs to its parent, while the wizard's destructor
    // deletes the Text record itself, so a registered widget has to live as long as the wizard may
    // retranslate.
    QWidget* widget;
    Tr3 text;
    void apply() const {
        // The kind of widget is found at run time because the three classes have no common
        // setText. A widget of some other kind is left unchanged without notice.
        if (auto* l = qobject_cast<QLabel*>(widget)) l->setText(text.text());
        else if (auto* c = qobject_cast<QCheckBox*>(widget)) c->setText(text.text());
        else if (auto* b = qobject_cast<QPushButton*>(widget)) b->setText(text.text());
    }
};

// ---------------------------------------------------------------- the page

SignupScreen::SignupScreen() : DetailPage<SignupReferences>(setup(this)) {
    // setup(this) runs before the base class is constructed, so it may only store the pointer in
    // callbacks. wizard_ exists from here on, and those callbacks use it when they run later.
    wizard_ = new SignupWizard(this);
    // Kept out of sight until the lists are loaded; the build callback puts it in the body and
    // shows it.
    wizard_->hide();
}

// Describes the page to its base class: how to load the lists, what title to show and how to fill
// the body. It receives the screen as an argument because the callbacks need it after the
// construction is over.
DetailPage<SignupReferences>::Setup SignupScreen::setup(SignupScreen* self) {
    Setup s;
    s.name = QStringLiteral("signup");
    s.fallbackTitle = Tr3("SignupScreen", "Créer un compte");
    s.loadError = Tr3::untranslated(InscriptionApi::countriesFailure());
    s.maxWidth = 1120;
    // Countries, then currencies: one after the other.
    s.load = [self](QObject* rx, std::function<void(std::optional<SignupReferences>)> done) {
        // done is called once on each path: with nothing when either request fails, after the
        // error detail is stored, or with both lists when both succeed. A failure of the countries
        // therefore means that currencies are not requested.
        InscriptionApi::instance().fetchCountries(rx, [self, rx, done](FetchResult<QList<InscriptionCountry>> countries) {
            if (!countries.ok()) {
                self->setLoadErrorDetail(*countries.error);
                return done(std::nullopt);
            }
            // The countries are copied into the callback because the first result is gone by the
            // time the second reply arrives.
            InscriptionApi::instance().fetchCurrencies(
                rx, [self, done, list = *countries.data](FetchResult<QList<InscriptionCurrency>> currencies) {
                    if (!currencies.ok()) {
                        self->setLoadErrorDetail(*currencies.error);
                        return done(std::nullopt);
                    }
                    done(SignupReferences{list, *currencies.data});
                });
        });
    };
    s.title = [](const SignupReferences&) { return Tr3("SignupScreen", "Créer un compte").text(); };
    s.build = [self](DetailBody& body, const SignupReferences& refs, DetailPage<SignupReferences>*) {
        // The wizard outlives a rebuild of the body: it moves into the new one.
        self->wizard_->setReferences(refs);
        body.add(self->wizard_);
        // Needed because the constructor hid the wizard; adding it to the body does not undo an
        // explicit hide().
        self->wizard_->show();
    };
    return s;
}

// The calling widget is remembered before the screen is pushed. After a successful registration
// submit() shows its message there, since this page is closing by then.
SignupScreen* SignupScreen::open(QWidget* context) {
    auto* screen = new SignupScreen;
    screen->opener_ = context;
    DetailPageBase::push(context, screen);
    return screen;
}

SignupScreen::LogoPicker& SignupScreen::logoPicker() {
    // The picker is held in a static and returned by reference, so a caller can replace it for the
    // whole process. Assigning an empty function makes pickLogo() do nothing.
    static LogoPicker picker = [](QWidget* parent, std::function<void(const QString&)> done) {
        // Opened without a nested event loop: the answer comes through the signal.
        auto* dialog = new QFileDialog(parent, QString(), QString(),
                                       QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif)"));
        dialog->setFileMode(QFileDialog::ExistingFile);
        // open() returns at once, so no code here waits to delete the dialog; it frees itself when
        // closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The parent is the context of the connection, so its destruction cuts the callback.
        // Cancelling emits no fileSelected, which means done is not called at all in that case.
        QObject::connect(dialog, &QFileDialog::fileSelected, parent, [done](const QString& path) { done(path); });
        dialog->open();
    };
    return picker;
}

// Replaceable in the same way as the picker. The returned boolean matters: false leads openUrl()
// to tell the user that the link could not be opened.
SignupScreen::UrlOpener& SignupScreen::urlOpener() {
    static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// ---------------------------------------------------------------- the wizard

SignupWizard::SignupWizard(SignupScreen* page) : QWidget(page), page_(page) {
    setObjectName(QStringLiteral("signupWizard"));
    // The language of the new company starts as that of the application. Choosing another in the
    // dropdown changes only this value, not the language of the screen.
    locale_ = LocaleController::normalizeApiCode(LocaleController::instance().apiLocaleCode());
    // The order counts: connectFields() looks up widgets that build() registers, retranslate()
    // fills the texts recorded there, and refresh() writes to nearly all of those widgets.
    build();
    connectFields();
    retranslate();
    refresh();
}

SignupWizard::~SignupWizard() {
    // No check starts once the page is gone.
    for (QTimer* t : std::as_const(debouncers_)) t->stop();
    // Frees the text records only. The labels and buttons they point to are child widgets, which
    // Qt deletes with their parent.
    qDeleteAll(texts_);
}

// Takes a snapshot of the form on each call. Typed values are read from the fields at that moment
// and choices from the members, so there is no second copy of the typed text to keep in step.
// Nothing is trimmed here.
SignupDraft SignupWizard::draft() const {
    SignupDraft d;
    // A key missing from fields_ yields a null pointer that is dereferenced here, so each key used
    // below must have been registered by one of the buildStep methods under exactly this spelling.
    const auto t = [this](const char* key) { return fields_.value(QLatin1String(key))->text(); };
    d.entName = t("ent_name");
    d.entLegalName = t("ent_legal_name");
    d.entEmail = t("ent_email");
    d.entPhone = t("ent_phone");
    d.entWebsite = t("ent_website");
    d.entTaxNumber = t("ent_tax_number");
    d.entRegistrationNumber = t("ent_registration_number");
    d.sector = sector_;
    d.currencyId = currencyId_;
    d.timezone = timezone_;
    d.locale = locale_;
    d.logoDataUrl = logo_;
    d.hqAddress = t("hq_address");
    d.hqCity = t("hq_city");
    d.hqPostalCode = t("hq_postal_code");
    d.countryId = countryId_;
    d.adminFirst = t("admin_first");
    d.adminLast = t("admin_last");
    d.adminEmail = t("admin_email");
    d.adminPhone = t("admin_phone");
    d.adminPassword = t("admin_password");
    d.adminPasswordConfirm = t("admin_password_confirm");
    d.shopName = t("shop_name");
    d.shopAddress = t("shop_address");
    d.shopCity = t("shop_city");
    d.shopPostalCode = t("shop_postal_code");
    d.sameAddress = sameAddress_;
    d.shopCountryId = shopCountryId_;
    d.termsAccepted = terms_;
    return d;
}

// An entry in errors_ is a non-empty message, because both setters remove the key instead of
// storing an empty one. Testing for a value is therefore enough to know that an error exists.
std::optional<QString> SignupWizard::fieldError(const QString& key) const {
    const auto it = errors_.constFind(key);
    return it == errors_.cend() ? std::nullopt : std::optional(*it);
}

// True only during the waiting period after an edit. Once the timer has fired and the request is
// under way this returns false, and so does a key that has had no delayed check.
bool SignupWizard::hasPendingCheck(const QString& key) const {
    const QTimer* t = debouncers_.value(key);
    return t && t->isActive();
}

void SignupWizard::setReferences(const SignupReferences& refs) {
    // The page may build its body more than once and calls this each time. Only the first lists
    // count; applying them again could replace what the user has chosen since.
    if (refsApplied_) return;
    refsApplied_ = true;
    countries_ = refs.countries;
    currencies_ = refs.currencies;
    // The currency flagged as default wins, then the first of the list. With an empty list the
    // choice stays unset, and the ent_currency rule decides what that means for the step.
    if (!currencyId_) {
        for (const InscriptionCurrency& c : currencies_)
            if (c.isDefault) {
                currencyId_ = c.id;
                break;
            }
        if (!currencyId_ && !currencies_.isEmpty()) currencyId_ = currencies_.first().id;
    }
    // Three attempts in order: the country with code SN, the country of the chosen time zone, then
    // the first of the list. Codes are compared in upper case, so a lower-case code from the
    // server matches too.
    if (!countryId_) {
        for (const InscriptionCountry& c : countries_)
            if (c.code && c.code->toUpper() == u"SN") {
                countryId_ = c.id;
                break;
            }
        // Without that country, the one of the chosen time zone: a company set up
        // for Europe/Paris is not placed in whichever country sorts first.
        const QString zoneCountry = QLocale::territoryToCode(QTimeZone(timezone_.toUtf8()).territory());
        // The test on countryId_ keeps the first match and makes the loop idle when SN was already
        // found. A zone without a territory, such as UTC, gives an empty code, which must not
        // match a country whose own code is empty.
        for (const InscriptionCountry& c : countries_)
            if (!countryId_ && !zoneCountry.isEmpty() && c.code && c.code->toUpper() == zoneCountry) countryId_ = c.id;
        if (!countryId_ && !countries_.isEmpty()) countryId_ = countries_.first().id;
        // The shop starts in the same country as the head office, in line with the box for the
        // same address being ticked at the start.
        shopCountryId_ = countryId_;
    }
    QList<SignupDropdown::Item> items;
    for (const InscriptionCurrency& c : currencies_) items << SignupDropdown::Item{QVariant::fromValue(c.id), c.label()};
    currency_dd_->setItems(items);
    hqCountry_->setCountries(countries_);
    shopCountry_->setCountries(countries_);
    // The dropdown and pickers have their entries by now, so refresh() can select the ids chosen
    // above; before this point there would be nothing to select.
    refresh();
}

// ---------------------------------------------------------------- building

void SignupWizard::build() {
    // Records a widget with its text without applying it; the constructor calls retranslate() once
    // everything is built. next_ is left out on purpose of this list, since its label depends on
    // the step and refresh() sets it.
    const auto keep = [this](QWidget* w, const Tr3& t) {
        texts_ << new Text{w, t};
        return w;
    };
    // Left: the step line, progress and picture. Right: the card and what follows.
    auto* left = new QWidget(this);
    auto* lc = new QVBoxLayout(left);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(CorvantaSpace::smPlus);
    stepLine_ = signupPlainLabel(left, CorvantaFontSize::caption, QFont::DemiBold);
    stepLine_->setObjectName(QStringLiteral("signupStepLine"));
    lc->addWidget(stepLine_);
    auto* titleRow = new QHBoxLayout;
    progressTitle_ = signupPlainLabel(left, CorvantaFontSize::figure, QFont::ExtraBold, CorvantaRole::textPrimary);
    // Replaces the body font that signupPlainLabel has just given the label with the title font of
    // the same size.
    progressTitle_->setFont(corvantaTitleFont(CorvantaFontSize::figure, QFont::ExtraBold));
    progressPercent_ = signupPlainLabel(left, CorvantaFontSize::label, QFont::Bold, CorvantaRole::accent);
    progressPercent_->setObjectName(QStringLiteral("signupPercent"));
    // The percentage shares its row with a stretching title, and wrapping could break it over two
    // lines when the title is long.
    progressPercent_->setWordWrap(false);
    titleRow->addWidget(progressTitle_, 1);
    titleRow->addWidget(progressPercent_);
    lc->addLayout(titleRow);
    progressSubtitle_ = signupPlainLabel(left);
    lc->addWidget(progressSubtitle_);
    progressBar_ = new QProgressBar(left);
    // The value is the step itself, so the bar starts one fifth full on step 1, matching the 20%
    // printed above it.
    progressBar_->setRange(0, 5);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(6);
    progressBar_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QProgressBar { background: @borderSubtle; border: none; border-radius: 3px; }"
                                                                     " QProgressBar::chunk { background: @accent; border-radius: 3px; }")));
    lc->addWidget(progressBar_);
    picture_ = new SignupStepPicture(left);
    lc->addWidget(picture_);
    lc->addStretch(1);

    auto* right = new QWidget(this);
    auto* rc = new QVBoxLayout(right);
    rc->setContentsMargins(0, 0, 0, 0);
    rc->setSpacing(CorvantaSpace::mdPlus);
    auto* card = new KitCard(right, CorvantaShape::hero);
    card->setObjectName(QStringLiteral("signupCard"));
    auto* cardCol = new QVBoxLayout(card);
    cardCol->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
    steps_ = new KitStepStack(card);
    steps_->setObjectName(QStringLiteral("signupSteps"));
    // Pages are built from left to right and added in that order, so page index i holds step i +
    // 1, which is what refresh() relies on when it selects step_ - 1.
    for (QWidget* w : {buildStep1(), buildStep2(), buildStep3(), buildStep4(), buildStep5()}) steps_->addWidget(w);
    cardCol->addWidget(steps_);
    rc->addWidget(card);
    // Placed below the card rather than in a page of it, so one box serves the messages of all
    // five steps.
    alertBox_ = new AuthErrorBox(QStringLiteral("signupAlert"), right);
    rc->addWidget(alertBox_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(CorvantaSpace::md);
    back_ = new CorvantaButton(QString(), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accent), right);
    back_->setObjectName(QStringLiteral("signupBack"));
    back_->setMetrics(50, 14);
    keep(back_, Tr3("SignupScreen", "Retour"));
    next_ = new CorvantaButton(QString(), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent), right);
    next_->setObjectName(QStringLiteral("signupNext"));
    next_->setMetrics(50, 14);
    // Continue takes twice the width of Back. On step 1 Back is hidden, which removes it from the
    // layout, and Continue fills the row.
    buttons->addWidget(back_, 1);
    buttons->addWidget(next_, 2);
    rc->addLayout(buttons);
    auto* signIn = new QPushButton(right);
    signIn->setObjectName(QStringLiteral("signupSignIn"));
    signIn->setFlat(true);
    signIn->setCursor(Qt::PointingHandCursor);
    signIn->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { border: none; color: @accent; font-weight: 600; }")));
    keep(signIn, Tr3("SignupScreen", "Déjà un compte ? Se connecter"));
    rc->addWidget(signIn, 0, Qt::AlignHCenter);
    // A window taller than the step leaves its spare room below the buttons, not inside the card.
    rc->addStretch(1);

    // Built as a plain QBoxLayout because its direction changes at run time: stacked at first,
    // side by side once arrange() finds a wide enough window.
    split_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    split_->setContentsMargins(0, 0, 0, 0);
    split_->setSpacing(CorvantaSpace::lgPlus);
    split_->addWidget(left);
    split_->addWidget(right);

    connect(back_, &QPushButton::clicked, this, &SignupWizard::prev);
    connect(next_, &QPushButton::clicked, this, &SignupWizard::next);
    // Leaves without a result, which tells this exit apart from the finish(true) of a completed
    // registration.
    connect(signIn, &QPushButton::clicked, this, [this] { page_->finish(std::nullopt); });
}

QWidget* SignupWizard::buildStep1() {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::mdPlus);
    // Registers a field under two names: key is the one that draft(), the rules and the validation
    // maps use, while name goes to the field widget. The helpers of the later steps follow the
    // same scheme.
    const auto field = [this, w](const char* key, const char* name, const Tr3& label, const Tr3& hint, bool required,
                                 int max = 0, char32_t icon = 0) {
        auto* f = new SignupField({QString::fromLatin1(name), label, hint, required, false, max, icon}, w);
        fields_.insert(QString::fromLatin1(key), f);
        return f;
    };
    col->addWidget(field("ent_name", "signupEntName", Tr3("SignupScreen", "Nom de l'entreprise"),
                         Tr3("SignupScreen", "Ma Boutique SARL"), true, 0, LucideIcons::store));
    col->addWidget(field("ent_legal_name", "signupEntLegalName", Tr3("SignupScreen", "Raison sociale"),
                         Tr3("SignupScreen", "Si différente du nom commercial"),
                         false, 200));
    auto* email = field("ent_email", "signupEntEmail", Tr3("SignupScreen", "Email professionnel"),
                        Tr3("SignupScreen", "contact@maboutique.fr"), true, 0, LucideIcons::mail);
    col->addWidget(email);
    auto* phone = field("ent_phone", "signupEntPhone", Tr3("SignupScreen", "Téléphone"), Tr3("SignupScreen", "+221 77 123 45 67"),
                        false, 30, LucideIcons::phone);
    sector_dd_ = new SignupDropdown(QStringLiteral("signupSector"), Tr3("SignupScreen", "Secteur"), true, w);
    col->addWidget(new SignupResponsiveRow({phone, sector_dd_}, w));
    currency_dd_ = new SignupDropdown(QStringLiteral("signupCurrency"), Tr3("SignupScreen", "Devise"), true, w);
    auto* web = field("ent_website", "signupWebsite", Tr3("SignupScreen", "Site web"),
                      Tr3("SignupScreen", "www.maboutique.fr"), false, 0, LucideIcons::globe);
    col->addWidget(new SignupResponsiveRow({currency_dd_, web}, w));
    auto* tax = field("ent_tax_number", "signupTaxNumber", Tr3("SignupScreen", "N° SIRET / N° TVA"),
                      {}, false, 50);
    auto* rcs = field("ent_registration_number", "signupRegistrationNumber",
                      Tr3("SignupScreen", "N° RCS"), {}, false, 50);
    col->addWidget(new SignupResponsiveRow({tax, rcs}, w));
    timezone_dd_ = new SignupDropdown(QStringLiteral("signupTimezone"), Tr3("SignupScreen", "Fuseau horaire"), false, w);
    QList<SignupDropdown::Item> zones;
    for (const QString& z : signupTimezones()) zones << SignupDropdown::Item{z, z};
    timezone_dd_->setItems(zones);
    locale_dd_ = new SignupDropdown(QStringLiteral("signupLocale"), Tr3("SignupScreen", "Langue"), false, w);
    // Language names are written in their own language and not translated, so this list is filled
    // once. The sector labels do depend on the language and are rebuilt in refresh().
    locale_dd_->setItems({{QStringLiteral("fr_FR"), QStringLiteral("Français")},
                          {QStringLiteral("en_US"), QStringLiteral("English")},
                          {QStringLiteral("tr_TR"), QStringLiteral("Türkçe")}});
    col->addWidget(new SignupResponsiveRow({timezone_dd_, locale_dd_}, w));
    col->addWidget(logoBlock());
    return w;
}

QWidget* SignupWizard::logoBlock() {
    // Created without a parent; the layout in buildStep1() adopts it when the box is added.
    auto* box = signupSoftBox();
    box->setObjectName(QStringLiteral("signupLogo"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md);
    row->setSpacing(CorvantaSpace::md);
    logoPreview_ = new QLabel(box);
    logoPreview_->setObjectName(QStringLiteral("signupLogoPreview"));
    logoPreview_->setFixedSize(56, 56);
    logoPreview_->setAlignment(Qt::AlignCenter);
    row->addWidget(logoPreview_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xxs);
    auto* title = signupPlainLabel(box, CorvantaFontSize::label, QFont::Bold, CorvantaRole::textPrimary);
    texts_ << new Text{title, Tr3("SignupScreen", "Logo (optionnel)")};
    auto* hint = signupPlainLabel(box, CorvantaFontSize::overline);
    texts_ << new Text{hint, Tr3("SignupScreen", "PNG, JPG, WebP — max. 2 Mo")};
    texts->addWidget(title);
    texts->addWidget(hint);
    row->addLayout(texts, 1);
    auto* choose = new CorvantaButton(QString(), CorvantaButton::Look::tonal, CorvantaRole::color(CorvantaRole::accent), box);
    choose->setObjectName(QStringLiteral("signupLogoChoose"));
    choose->setMetrics(38, 12, 13);
    texts_ << new Text{choose, Tr3("SignupScreen", "Choisir")};
    logoDelete_ = new CorvantaButton(QString(), CorvantaButton::Look::ghost, CorvantaRole::color(CorvantaRole::markDanger), box);
    logoDelete_->setObjectName(QStringLiteral("signupLogoDelete"));
    // The member is declared with a more general button type, and the cast gives access to
    // setMetrics. It holds because the object was created as a CorvantaButton just above.
    static_cast<CorvantaButton*>(logoDelete_)->setMetrics(38, 12, 13);
    texts_ << new Text{logoDelete_, Tr3("SignupScreen", "Supprimer")};
    row->addWidget(choose);
    row->addWidget(logoDelete_);
    connect(choose, &QPushButton::clicked, this, &SignupWizard::pickLogo);
    // Clearing the value is enough: refresh() then puts the placeholder icon back and hides this
    // button.
    connect(logoDelete_, &QPushButton::clicked, this, [this] {
        logo_.reset();
        refresh();
    });
    return box;
}

QWidget* SignupWizard::buildStep2() {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::mdPlus);
    // The fields of this step are all optional and connectFields() attaches no handler to them.
    // Their text is picked up when draft() is called.
    const auto field = [this, w](const char* key, const char* name, const Tr3& label, const Tr3& hint, int max) {
        auto* f = new SignupField({QString::fromLatin1(name), label, hint, false, false, max, 0}, w);
        fields_.insert(QString::fromLatin1(key), f);
        return f;
    };
    col->addWidget(field("hq_address", "signupHqAddress", Tr3("SignupScreen", "Adresse"),
                         Tr3("SignupScreen", "Rue, numéro, bâtiment"), 500));
    col->addWidget(new SignupResponsiveRow({field("hq_city", "signupHqCity", Tr3("SignupScreen", "Ville"), {}, 100),
                                            field("hq_postal_code", "signupHqPostalCode",
                                                  Tr3("SignupScreen", "Code postal"), {}, 20)},
                                           w));
    hqCountry_ = new SignupCountryPicker(QStringLiteral("signupHqCountry"),
                                         Tr3("SignupScreen", "Pays du siège"), w);
    col->addWidget(hqCountry_);
    col->addStretch(1);
    return w;
}

QWidget* SignupWizard::buildStep3() {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::mdPlus);
    const auto field = [this, w](const char* key, const char* name, const Tr3& label, bool required, bool hidden,
                                 char32_t icon = 0) {
        auto* f = new SignupField({QString::fromLatin1(name), label, {}, required, hidden, 0, icon}, w);
        fields_.insert(QString::fromLatin1(key), f);
        return f;
    };
    col->addWidget(new SignupResponsiveRow({field("admin_first", "signupAdminFirst", Tr3("SignupScreen", "Prénom"), true, false),
                                            field("admin_last", "signupAdminLast", Tr3("SignupScreen", "Nom"), true, false)},
                                           w));
    col->addWidget(field("admin_email", "signupAdminEmail", Tr3("SignupScreen", "Email de connexion"),
                         true, false, LucideIcons::mail));
    auto* copy = new QPushButton(w);
    copy->setObjectName(QStringLiteral("signupUseWorkEmail"));
    copy->setFlat(true);
    copy->setCursor(Qt::PointingHandCursor);
    copy->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { border: none; color: @accent; font-weight: 600; text-align: left; }")));
    texts_ << new Text{copy, Tr3("SignupScreen", "Utiliser l'email professionnel")};
    col->addWidget(copy, 0, Qt::AlignLeft);
    col->addWidget(field("admin_phone", "signupAdminPhone", Tr3("SignupScreen", "Téléphone"), false, false, LucideIcons::phone));
    auto* pwd = field("admin_password", "signupPassword", Tr3("SignupScreen", "Mot de passe"), true, true, LucideIcons::lock);
    auto* eye = pwd->addTrailingButton(QStringLiteral("signupPasswordEye"), LucideIcons::eye);
    col->addWidget(pwd);
    meter_ = new SignupStrengthMeter(w);
    col->addWidget(meter_);
    auto* confirm = field("admin_password_confirm", "signupPasswordConfirm",
                          Tr3("SignupScreen", "Confirmer le mot de passe"), true, true, LucideIcons::lock);
    auto* eye2 = confirm->addTrailingButton(QStringLiteral("signupConfirmEye"), LucideIcons::eye);
    col->addWidget(confirm);
    col->addStretch(1);
    // Copies the work email without surrounding spaces and checks it right away instead of waiting
    // for the typing delay. If the text is not an email address, no request goes out and an
    // earlier answer for this key is dropped.
    connect(copy, &QPushButton::clicked, this, [this] {
        fields_["admin_email"]->setText(fields_["ent_email"]->text().trimmed());
        checkEmailField(QStringLiteral("admin_email"));
    });
    // The two eye buttons keep separate flags, so switching one leaves the other field as it was.
    // The icon is chosen from the new value of the flag.
    connect(eye, &QToolButton::clicked, this, [this, pwd, eye] {
        showPassword_ = !showPassword_;
        pwd->setHidden(!showPassword_);
        eye->setText(lucideGlyph(showPassword_ ? LucideIcons::eyeOff : LucideIcons::eye));
    });
    connect(eye2, &QToolButton::clicked, this, [this, confirm, eye2] {
        showConfirm_ = !showConfirm_;
        confirm->setHidden(!showConfirm_);
        eye2->setText(lucideGlyph(showConfirm_ ? LucideIcons::eyeOff : LucideIcons::eye));
    });
    return w;
}

QWidget* SignupWizard::buildStep4() {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::mdPlus);
    auto* shop = new SignupField({QStringLiteral("signupShopName"), Tr3("SignupScreen", "Nom de la boutique"),
                                  Tr3("SignupScreen", "Siège ou point de vente principal"),
                                  true, false, 0, LucideIcons::store},
                                 w);
    fields_.insert(QStringLiteral("shop_name"), shop);
    col->addWidget(shop);
    sameAddressBox_ = new QCheckBox(w);
    sameAddressBox_->setObjectName(QStringLiteral("signupSameAddress"));
    // Ticked before connectFields() attaches the toggled handler, so this does not run it. Only
    // later clicks change sameAddress_ and the shop country.
    sameAddressBox_->setChecked(true);
    texts_ << new Text{sameAddressBox_, Tr3("SignupScreen", "Même adresse que le siège social")};
    col->addWidget(sameAddressBox_);
    // The shop's address fields and country share this container, so refresh() shows or hides them
    // together with one call. The shop name stays outside because it is asked for in both cases.
    shopAddressBlock_ = new QWidget(w);
    auto* bc = new QVBoxLayout(shopAddressBlock_);
    bc->setContentsMargins(0, 0, 0, 0);
    bc->setSpacing(CorvantaSpace::mdPlus);
    const auto field = [this](const char* key, const char* name, const Tr3& label, int max) {
        auto* f = new SignupField({QString::fromLatin1(name), label, {}, false, false, max, 0}, shopAddressBlock_);
        fields_.insert(QString::fromLatin1(key), f);
        return f;
    };
    bc->addWidget(field("shop_address", "signupShopAddress", Tr3("SignupScreen", "Adresse boutique"), 500));
    bc->addWidget(new SignupResponsiveRow({field("shop_city", "signupShopCity", Tr3("SignupScreen", "Ville"), 100),
                                           field("shop_postal_code", "signupShopPostalCode",
                                                 Tr3("SignupScreen", "Code postal"), 20)},
                                          shopAddressBlock_));
    shopCountry_ = new SignupCountryPicker(QStringLiteral("signupShopCountry"), Tr3("SignupScreen", "Pays boutique"),
                                           shopAddressBlock_);
    bc->addWidget(shopCountry_);
    col->addWidget(shopAddressBlock_);
    col->addStretch(1);
    return w;
}

QWidget* SignupWizard::buildStep5() {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::mdPlus);
    auto* box = signupSoftBox(w);
    auto* bc = new QVBoxLayout(box);
    bc->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::mdPlus, CorvantaSpace::mdPlus, CorvantaSpace::mdPlus);
    recap_ = signupPlainLabel(box, CorvantaFontSize::label, QFont::Normal, CorvantaRole::textPrimary);
    recap_->setObjectName(QStringLiteral("signupRecap"));
    // Rich text is needed for the bold labels and line breaks of the recap. In exchange, whatever
    // the user typed must be escaped first, which refreshRecap() does.
    recap_->setTextFormat(Qt::RichText);
    bc->addWidget(recap_);
    col->addWidget(box);
    auto* terms = new QHBoxLayout;
    terms->setSpacing(CorvantaSpace::sm);
    termsBox_ = new QCheckBox(w);
    termsBox_->setObjectName(QStringLiteral("signupTerms"));
    // The sentence stands in a label of its own beside a box without text, because a QCheckBox
    // cannot show clickable links.
    termsText_ = signupPlainLabel(w, CorvantaFontSize::label, QFont::Normal, CorvantaRole::textPrimary);
    termsText_->setObjectName(QStringLiteral("signupTermsText"));
    termsText_->setTextFormat(Qt::RichText);
    // Links answer to the mouse and to the keyboard; without the second flag they could not be
    // reached by tabbing.
    termsText_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    terms->addWidget(termsBox_, 0, Qt::AlignTop);
    terms->addWidget(termsText_, 1);
    col->addLayout(terms);
    termsError_ = signupPlainLabel(w, CorvantaFontSize::caption, QFont::DemiBold, CorvantaRole::statusDangerFg);
    termsError_->setObjectName(QStringLiteral("signupTermsError"));
    col->addWidget(termsError_);
    col->addStretch(1);
    // A link opens its page and leaves the box as it is.
    connect(termsText_, &QLabel::linkActivated, this, [this](const QString& link) { openUrl(link); });
    return w;
}

// ---------------------------------------------------------------- changes

void SignupWizard::connectFields() {
    // Connects a registered field by key. Passing the wizard as context ends the connection when
    // it is destroyed, so the handlers can capture this.
    const auto on = [this](const char* key, std::function<void()> f) {
        connect(fields_.value(QLatin1String(key)), &SignupField::edited, this, std::move(f));
    };
    // Three steps in a fixed order. The old server answer concerned the previous text, so it goes
    // first; the local rule receives that answer as an argument and would otherwise judge the new
    // text by it. The server check then waits until typing pauses.
    on("ent_name", [this] {
        remoteOk_.remove("ent_name");
        validateLocal("ent_name");
        debounceCheck("ent_name", [this] { checkUniqueField("ent_name", "enterprise_name"); });
    });
    // Listens to textChanged of the inner line edit, which also reports text set from code, so the
    // suggested shop name follows such changes too.
    connect(fields_["ent_name"]->edit(), &QLineEdit::textChanged, this, &SignupWizard::onEntNameChanged);
    on("ent_email", [this] {
        remoteOk_.remove("ent_email");
        validateLocal("ent_email");
        debounceCheck("ent_email", [this] { checkEmailField("ent_email"); });
    });
    // A phone edit runs no local rule here; only the delayed server check is scheduled, and
    // checkUniqueField() decides whether the number is worth a request.
    on("ent_phone", [this] {
        remoteOk_.remove("ent_phone");
        debounceCheck("ent_phone", [this] { checkUniqueField("ent_phone", "phone"); });
    });
    on("ent_website", [this] { validateLocal("ent_website"); });
    on("admin_first", [this] { validateLocal("admin_first"); });
    on("admin_last", [this] { validateLocal("admin_last"); });
    on("admin_email", [this] {
        remoteOk_.remove("admin_email");
        validateLocal("admin_email");
        debounceCheck("admin_email", [this] { checkEmailField("admin_email"); });
    });
    on("admin_phone", [this] {
        remoteOk_.remove("admin_phone");
        debounceCheck("admin_phone", [this] { checkUniqueField("admin_phone", "phone"); });
    });
    on("admin_password", [this] { validateLocal("admin_password"); });
    // Any change of the password redraws the meter and revalidates a typed confirmation.
    connect(fields_["admin_password"]->edit(), &QLineEdit::textChanged, this, [this](const QString& t) {
        meter_->setPassword(t);
        if (!fields_["admin_password_confirm"]->text().isEmpty()) validateLocal("admin_password_confirm");
    });
    on("admin_password_confirm", [this] { validateLocal("admin_password_confirm"); });
    on("shop_name", [this] { validateLocal("shop_name"); });
    // ent_sector, ent_currency and terms are keys of rules without an entry in fields_.
    // validateLocal() accepts them because it works on the draft and the maps, and refreshMarks()
    // shows their results on separate widgets.
    connect(sector_dd_, &SignupDropdown::chosen, this, [this](const QVariant& v) {
        sector_ = v.toString();
        validateLocal("ent_sector");
    });
    connect(currency_dd_, &SignupDropdown::chosen, this, [this](const QVariant& v) {
        currencyId_ = v.toLongLong();
        validateLocal("ent_currency");
    });
    // An invalid value is ignored here and for the language, so these two keep their last choice
    // and do not become empty.
    connect(timezone_dd_, &SignupDropdown::chosen, this, [this](const QVariant& v) {
        if (v.isValid()) timezone_ = v.toString();
    });
    connect(locale_dd_, &SignupDropdown::chosen, this, [this](const QVariant& v) {
        if (v.isValid()) locale_ = v.toString();
    });
    // While the same address is used, the shop country follows the head office. Once the box is
    // unticked, a change here no longer touches it.
    connect(hqCountry_, &SignupCountryPicker::chosen, this, [this](qint64 id) {
        countryId_ = id;
        if (sameAddress_) shopCountryId_ = id;
        refresh();
    });
    connect(shopCountry_, &SignupCountryPicker::chosen, this, [this](qint64 id) {
        shopCountryId_ = id;
        refresh();
    });
    // Ticking the box overwrites a shop country chosen earlier with that of the head office.
    // Unticking keeps the copied country as the starting point; the typed shop address is not
    // changed either way.
    connect(sameAddressBox_, &QCheckBox::toggled, this, [this](bool on) {
        sameAddress_ = on;
        if (on) shopCountryId_ = countryId_;
        refresh();
    });
    connect(termsBox_, &QCheckBox::toggled, this, [this](bool on) {
        terms_ = on;
        validateLocal("terms");
    });
}

void SignupWizard::onEntNameChanged() {
    // The suggestion follows the company name while the shop name is empty or
    // still the last suggestion: typing the name does not leave its first letters behind.
    const auto followsName = [this] {
        const QString shop = fields_["shop_name"]->text().trimmed();
        return shop.isEmpty() || shop == suggestedShopName_;
    };
    if (!followsName()) return;
    // After the current event, and only while the shop name is still the suggestion.
    QTimer::singleShot(0, this, [this, followsName] {
        // Asked again because the shop name may have changed between the signal and this call.
        // Several queued calls do no harm: each reads the current company name, so a repeated one
        // finds the text already in place.
        if (!followsName()) return;
        const auto name = SignupRules::suggestedShopName(fields_["ent_name"]->text());
        // Stored before the field is changed, so the next comparison recognises the text as a
        // suggestion and not as something typed. Without a suggestion this becomes empty, and the
        // shop name is cleared with it.
        suggestedShopName_ = name.value_or(QString());
        if (fields_["shop_name"]->text() != suggestedShopName_) fields_["shop_name"]->setText(suggestedShopName_);
    });
}

// ---------------------------------------------------------------- rules and checks

bool SignupWizard::validateLocal(const QString& key) {
    // The rule sees the whole draft, which allows comparisons between fields, together with the
    // last server answer and the current error of the key. If it returns a message the status is
    // error; otherwise the rule's own mark is used.
    const SignupRuleOutcome o = SignupRules::localRule(key, draft(), remoteOk_.value(key), fieldError(key));
    setFieldValidation(key, o.message, o.message ? SignupFieldStatus::error : o.mark);
    return !o.message;
}

// Replaces the error completely: no message, or an empty one, clears it. setField() below differs
// in that it can leave the present error standing.
void SignupWizard::setFieldValidation(const QString& key, const std::optional<QString>& message, SignupFieldStatus status) {
    if (message && !message->isEmpty()) errors_.insert(key, *message);
    else errors_.remove(key);
    status_.insert(key, status);
    refreshMarks();
}

// The error argument has three meanings: absent keeps the current message, an empty string removes
// it, and other text replaces it. Setting the checking status without an error therefore leaves
// the old message in view until the answer arrives.
void SignupWizard::setField(const QString& key, SignupFieldStatus status, const std::optional<QString>& error) {
    status_.insert(key, status);
    if (error) {
        if (error->isEmpty()) errors_.remove(key);
        else errors_.insert(key, *error);
    }
    refreshMarks();
}

// Keeps one timer per key, created on first use, so edits in one field do not delay the check of
// another. Each call restarts the wait: edits at 0, 100 and 200 ms lead to a single action at
// about 600 ms.
void SignupWizard::debounceCheck(const QString& key, std::function<void()> action) {
    QTimer* t = debouncers_.value(key);
    if (!t) {
        t = new QTimer(this);
        t->setSingleShot(true);
        t->setInterval(400);
        debouncers_.insert(key, t);
    }
    t->stop();
    // Drops the action of the previous edit. Without this, connections would pile up and one
    // timeout would run the check once for every edit so far.
    t->disconnect();
    connect(t, &QTimer::timeout, this, std::move(action));
    t->start();
}

// Turns a server answer into state. A failed request leaves the key unanswered and raises the
// general alert, an available value is stored as true, and a taken one as false with the server's
// message or the given default.
void SignupWizard::applyCheck(const QString& key, int generation, const InscriptionCheckResult& r, const QString& takenDefault) {
    // Only the latest check of a key is applied.
    if (checkGeneration_.value(key) != generation) return;
    // Remembered apart from the answer itself, so that runRemoteChecks() can blame the connection
    // rather than claim that the value is taken.
    checkFailed_.insert(key, r.failed);
    if (r.failed) {
        // No readable answer: the value is unchecked, never left "checking".
        remoteOk_.remove(key);
        setField(key, SignupFieldStatus::neutral, QString());
        alert_ = r.message.value_or(ApiTexts::connectionImpossible());
        refresh();
        return;
    }
    if (r.available) {
        remoteOk_.insert(key, true);
        setField(key, SignupFieldStatus::success, QString());
    } else {
        remoteOk_.insert(key, false);
        const QString m = r.message.value_or(QString());
        setField(key, SignupFieldStatus::error, m.isEmpty() ? takenDefault : m);
    }
}

// Asks the server whether a company name or phone is free. done runs in both cases: at once when
// the value does not qualify for a check, otherwise after the reply. Callers must therefore be
// ready for it to run before this method returns.
void SignupWizard::checkUniqueField(const QString& key, const QString& type, std::function<void()> done) {
    // This check reads the current value: a delayed one still pending for the key has nothing left to do.
    if (QTimer* t = debouncers_.value(key)) t->stop();
    const QString value = fields_.value(key)->text().trimmed();
    const bool checked = type == u"enterprise_name" ? SignupRules::nameIsChecked(value) : SignupRules::phoneIsChecked(value);
    if (!checked) {
        // Removing the entry means not known, which is different from a stored false. Callers read
        // that difference when they decide whether to block the step.
        remoteOk_.remove(key);
        if (done) done();
        return;
    }
    setField(key, SignupFieldStatus::checking);
    // A key without an entry counts as 0, so its first check gets number 1. The number is stored
    // before the request starts, because applyCheck() compares against it.
    const int g = checkGeneration_.value(key) + 1;
    checkGeneration_.insert(key, g);
    InscriptionApi::instance().checkUnique(type, value, this, [this, key, g, done](InscriptionCheckResult r) {
        applyCheck(key, g, r,
                   QCoreApplication::translate("SignupScreen", "Valeur déjà utilisée"));
        // Runs after applyCheck(), so the continuation reads the new answer. It also runs when
        // that answer was dropped as outdated, otherwise a step waiting for it would hang.
        if (done) done();
    });
}

void SignupWizard::checkEmailField(const QString& key, std::function<void()> done) {
    // This check reads the current value: a delayed one still pending for the key has nothing left to do.
    if (QTimer* t = debouncers_.value(key)) t->stop();
    const QString value = fields_.value(key)->text().trimmed().toLower();
    if (!SignupRules::isEmail(value)) {
        remoteOk_.remove(key);
        if (done) done();
        return;
    }
    setField(key, SignupFieldStatus::checking);
    const int g = checkGeneration_.value(key) + 1;
    checkGeneration_.insert(key, g);
    InscriptionApi::instance().checkEmail(value, this, [this, key, g, done](InscriptionCheckResult r) {
        applyCheck(key, g, r,
                   QCoreApplication::translate("SignupScreen", "Cet email est déjà utilisé"));
        if (done) done();
    });
}

// Works in two stages: the local rules for all keys of the step, then the server checks if none of
// them failed. done receives the final verdict, possibly before this method returns.
void SignupWizard::validateStep(int step, std::function<void(bool)> done) {
    const QStringList keys = SignupRules::stepKeys(step);
    bool ok = true;
    // The call has to stand on the left of the && operator. The other way round, the first failure
    // would skip validateLocal() for the remaining keys.
    for (const QString& k : keys) ok = validateLocal(k) && ok; // every field gets its mark
    if (!ok) {
        alert_ = QCoreApplication::translate("SignupScreen", "Veuillez corriger les champs signalés.");
        refresh();
        return done(false);
    }
    runRemoteChecks(keys, 0, std::move(done));
}

// Walks the keys by calling itself with the next index after each answer, so one request runs at a
// time and the first failure ends the walk. With three keys the calls use index 0, 1 and 2, and
// index 3 reports success.
void SignupWizard::runRemoteChecks(const QStringList& keys, int index, std::function<void(bool)> done) {
    if (index >= keys.size()) {
        // An earlier alert is removed only when the whole step has passed; until then it stays
        // visible while the checks run.
        alert_.reset();
        refresh();
        return done(true);
    }
    const QString key = keys.at(index);
    QPointer<SignupWizard> self(this);
    // Picks the most specific message: the one attached to the field, then the connection text if
    // the request failed, then the fallback. It captures this directly, so callers must test self
    // before using it.
    const auto fail = [this, key, done](const QString& fallback) {
        const QString m = fieldError(key).value_or(QString());
        alert_ = !m.isEmpty() ? m : (checkFailed_.value(key) ? ApiTexts::connectionImpossible() : fallback);
        refresh();
        done(false);
    };
    // The list is captured by copy because it has to outlive this call while the request is under
    // way.
    const auto nextKey = [self, keys, index, done] {
        if (self) self->runRemoteChecks(keys, index + 1, done);
    };
    if (key == u"ent_email" || key == u"admin_email") {
        checkEmailField(key, [self, key, fail, nextKey] {
            if (!self) return;
            // An email needs a confirmed free answer. A failed request leaves no answer and blocks
            // the step just as a taken address does.
            if (self->remoteOk_.value(key) != std::optional<bool>(true))
                return fail(QCoreApplication::translate("SignupScreen", "Email non disponible"));
            nextKey();
        });
        return;
    }
    if (key == u"ent_name") {
        checkUniqueField(key, QStringLiteral("enterprise_name"), [self, key, fail, nextKey] {
            if (!self) return;
            // A name that was never confirmed free blocks the step, with a message.
            if (SignupRules::nameIsChecked(self->fields_.value(key)->text()) &&
                self->remoteOk_.value(key) != std::optional<bool>(true))
                return fail(QCoreApplication::translate("SignupScreen", "Nom déjà utilisé"));
            nextKey();
        });
        return;
    }
    // A phone number that does not qualify for a check skips this branch and reaches nextKey()
    // below, so an empty optional number does not hold up the step.
    if ((key == u"ent_phone" || key == u"admin_phone") && SignupRules::phoneIsChecked(fields_.value(key)->text())) {
        checkUniqueField(key, QStringLiteral("phone"), [self, key, fail, nextKey] {
            if (!self) return;
            // Only a stored false blocks here. Unlike the email and the name, a phone whose check
            // got no answer lets the user continue.
            if (self->remoteOk_.value(key) == std::optional<bool>(false))
                return fail(QCoreApplication::translate("SignupScreen", "Valeur déjà utilisée"));
            nextKey();
        });
        return;
    }
    // Keys without a server check move on at once, in the same call.
    nextKey();
}

// ---------------------------------------------------------------- navigation

void SignupWizard::next() {
    // One press at a time: a press while the step's checks or the registration run does nothing.
    if (validating_ || submitting_ || !refsApplied_) return;
    // The last step has no page after it, so the same button starts the registration.
    if (step_ == 5) return submit();
    validating_ = true;
    refresh();
    // Back remains usable while the checks run, so the step may differ when they finish; the
    // starting step is kept for comparison.
    const int started = step_;
    QPointer<SignupWizard> self(this);
    validateStep(started, [self, started](bool ok) {
        if (!self) return;
        self->validating_ = false;
        // Advances only from the step that was checked. If the user went from step 3 back to step
        // 2 in the meantime, a late success leaves them on step 2.
        if (ok && self->step_ == started) self->step_ = started + 1;
        self->refresh();
    });
}

// Going back is possible during validation but not while the registration request is running.
// Nothing is validated or cleared, so the entries are still there on return.
void SignupWizard::prev() {
    if (submitting_ || step_ <= 1) return;
    --step_;
    refresh();
}

// Validates the last step, then sends the draft. The outcome either closes the page with true or
// returns the user to the same form with an alert.
void SignupWizard::submit() {
    validating_ = true;
    QPointer<SignupWizard> self(this);
    validateStep(5, [self](bool ok) {
        if (!self) return;
        self->validating_ = false;
        if (!ok) return self->refresh();
        // From here both next() and prev() do nothing until the reply arrives, which prevents a
        // second registration from the same form.
        self->submitting_ = true;
        self->alert_.reset();
        self->refresh();
        // The draft is read now and not before validation, so the request carries the contents of
        // the form at the moment of sending.
        InscriptionApi::instance().submit(SignupRules::payload(self->draft()), self, [self](InscriptionSubmitResult r) {
            if (!self) return;
            self->submitting_ = false;
            if (r.success) {
                // Taken before finish(), because the page and this wizard may be gone afterwards.
                // The guarded pointer also covers the case where the opener itself has been
                // closed.
                QPointer<QWidget> opener = self->page_->opener_;
                // A non-empty message from the server is preferred; an absent or empty one falls
                // back to the built-in sentence.
                const QString text = r.message && !r.message->isEmpty()
                                         ? *r.message
                                         : QCoreApplication::translate("SignupScreen", "Inscription réussie ! Connectez-vous avec votre email.");
                self->page_->finish(true);
                if (opener)
                    CorvantaSnackBar::show(opener, text, {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::markSuccess)});
                return;
            }
            // The wizard stays on its step with all entries intact, and since submitting_ is false
            // again the user can press the button once more.
            self->alert_ = r.error.value_or(QCoreApplication::translate("SignupScreen", "Erreur lors de l'inscription"));
            self->refresh();
        });
    });
}

// The picker answers later, possibly after the wizard is gone, which is why the callback holds a
// guarded pointer. An empty path or a file that cannot be opened leaves the current logo as it is.
void SignupWizard::pickLogo() {
    QPointer<SignupWizard> self(this);
    if (!SignupScreen::logoPicker()) return;
    SignupScreen::logoPicker()(this, [self](const QString& path) {
        if (!self || path.isEmpty()) return;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return;
        // Read no more than one byte past the limit: that is enough to refuse it.
        const QByteArray bytes = f.read(SignupRules::maxLogoBytes + 1);
        // The size and file are judged by the rule, which gives either a data URL or nothing. On
        // nothing the user gets the message about the limit and an earlier logo is kept.
        const auto url = SignupRules::logoDataUrl(bytes, path);
        if (!url) {
            CorvantaSnackBar::show(self, QCoreApplication::translate("SignupScreen", "Logo max. 2 Mo"));
            return;
        }
        self->logo_ = *url;
        self->refresh();
    });
}

// Takes the path from the link, such as /cgu.php, and puts the service's base address in front of
// it.
void SignupWizard::openUrl(const QString& path) {
    const QUrl url(ApiService::baseUrl() + path);
    // An empty opener counts as a link that was not opened, so replacing it with nothing still
    // leads to the message.
    const bool opened = SignupScreen::urlOpener() && SignupScreen::urlOpener()(url);
    if (!opened && isVisible())
        CorvantaSnackBar::show(this, QCoreApplication::translate("SignupScreen", "Impossible d'ouvrir le lien"));
}

// ---------------------------------------------------------------- drawing

void SignupWizard::refreshMarks() {
    // Separates what is known about a field from what is displayed. A website error shows its text
    // without a status mark, and for the first and last name neither appears, although their
    // entries in the maps still exist.
    const auto mark = [this](const char* key, bool showMark, bool showMessage) {
        SignupField* f = fields_.value(QLatin1String(key));
        f->setStatus(showMark ? fieldStatus(QLatin1String(key)) : SignupFieldStatus::neutral);
        f->setMessage(showMessage ? fieldError(QLatin1String(key)) : std::nullopt);
    };
    mark("ent_name", true, true);
    mark("ent_email", true, true);
    mark("ent_phone", true, true);
    mark("ent_website", false, true);
    mark("admin_first", false, false); // their rule still blocks the step
    mark("admin_last", false, false);
    mark("admin_email", true, true);
    mark("admin_phone", true, true);
    mark("admin_password", true, true);
    mark("admin_password_confirm", true, true);
    mark("shop_name", false, true);
    sector_dd_->setStatus(fieldError("ent_sector") ? SignupFieldStatus::error : SignupFieldStatus::neutral);
    sector_dd_->setMessage(fieldError("ent_sector"));
    currency_dd_->setMessage(fieldError("ent_currency"));
    // The text is set even when there is no error, so an old message does not remain in the hidden
    // label.
    termsError_->setText(fieldError("terms").value_or(QString()));
    termsError_->setVisible(fieldError("terms").has_value());
}

// Rebuilds the summary from a fresh draft. Optional entries that are blank leave no line, while
// the required ones are listed as they stand.
void SignupWizard::refreshRecap() {
    const SignupDraft d = draft();
    QStringList lines;
    const auto line = [&lines](const Tr3& label, const QString& value) {
        // Both parts are escaped because the label shows rich text. Passing them in one arg() call
        // fills both places together, so a typed "%2" inside a value is not taken for a
        // placeholder.
        lines << QStringLiteral("<b>%1</b> : %2").arg(label.text().toHtmlEscaped(), value.toHtmlEscaped());
    };
    QString company = d.entName;
    if (d.sector) company += QStringLiteral(" (") + SignupRules::sectorLabel(*d.sector) + u')';
    line(Tr3("SignupScreen", "Entreprise"), company);
    if (!d.entLegalName.trimmed().isEmpty()) line(Tr3("SignupScreen", "Raison sociale"), d.entLegalName);
    line(Tr3("SignupScreen", "Email professionnel"), d.entEmail);
    if (!d.entPhone.trimmed().isEmpty()) line(Tr3("SignupScreen", "Téléphone"), d.entPhone);
    // The draft holds only the id, so the label is looked up in the loaded list; an id that is not
    // found produces no line.
    for (const InscriptionCurrency& c : currencies_)
        if (d.currencyId && c.id == *d.currencyId) line(Tr3("SignupScreen", "Devise"), c.label());
    // Blank parts are skipped so that no stray commas appear. A street, no city, the postal code
    // 75001 and France give "street, 75001, France"; with no part at all a dash is shown.
    QStringList address;
    for (const QString& part : {d.hqAddress, d.hqCity, d.hqPostalCode})
        if (!part.trimmed().isEmpty()) address << part;
    for (const InscriptionCountry& c : countries_)
        if (d.countryId && c.id == *d.countryId && !c.name.trimmed().isEmpty()) address << c.name;
    line(Tr3("SignupScreen", "Adresse"), address.isEmpty() ? QStringLiteral("—") : address.join(QStringLiteral(", ")));
    if (d.logoDataUrl) line(Tr3("SignupScreen", "Logo"), Tr3("SignupScreen", "✓ Ajouté").text());
    line(Tr3("SignupScreen", "Administrateur"), d.adminFirst + u' ' + d.adminLast + QStringLiteral(" — ") + d.adminEmail);
    line(Tr3("SignupScreen", "Boutique"), d.shopName);
    recap_->setText(lines.join(QStringLiteral("<br>")));
}

// Writes the whole state to the widgets and can be called at any time after build(). Handlers
// change members first and then call this, so no handler has to know which widgets depend on its
// value.
void SignupWizard::refresh() {
    // at() needs an index from 0 to 4. That holds as long as step_ stays between 1 and 5, which
    // next() and prev() ensure by stopping at the two ends.
    const SignupStepMeta& meta = signupSteps().at(step_ - 1);
    stepLine_->setText(QCoreApplication::translate("SignupScreen", "Étape %1/%2  ·  %3").arg(QString::number(step_), QStringLiteral("5"), meta.title.text()));
    progressTitle_->setText(meta.title.text());
    // Step 2 gives 100 * 2 / 5, so 40%. The share counts the current step as if it were already
    // done, which makes the last one show 100%.
    progressPercent_->setText(QString::number(qRound(100.0 * step_ / 5)) + u'%');
    progressSubtitle_->setText(meta.subtitle.text());
    progressBar_->setValue(step_);
    picture_->setStep(step_);
    steps_->setCurrentIndex(step_ - 1);
    alertBox_->setMessage(alert_);
    back_->setVisible(step_ > 1);
    back_->setEnabled(!submitting_);
    next_->setText(step_ == 5 ? QCoreApplication::translate("SignupScreen", "Créer mon compte")
                              : QCoreApplication::translate("SignupScreen", "Continuer"));
    // Busy and disabled go together here and cover the checks as well as the registration, the
    // same two flags that next() tests.
    next_->setBusy(submitting_ || validating_);
    next_->setEnabled(!submitting_ && !validating_);

    // The labels depend on the language, so the entries are made anew on each refresh. This comes
    // before setValue(), which needs them to find the current choice.
    sector_dd_->setItems([] {
        QList<SignupDropdown::Item> items;
        for (const QString& k : signupSectorKeys()) items << SignupDropdown::Item{k, SignupRules::sectorLabel(k)};
        return items;
    }());
    // An invalid QVariant stands for no choice, which differs from a key or id that happens to be
    // empty or zero.
    sector_dd_->setValue(sector_ ? QVariant(*sector_) : QVariant());
    currency_dd_->setValue(currencyId_ ? QVariant::fromValue(*currencyId_) : QVariant());
    timezone_dd_->setValue(timezone_);
    locale_dd_->setValue(locale_);
    hqCountry_->setSelected(countryId_);
    shopCountry_->setSelected(shopCountryId_);
    shopAddressBlock_->setVisible(!sameAddress_);
    if (logo_) {
        // The payload of the data URL follows its last comma, and Base64 itself contains none, so
        // cutting there leaves just the encoded bytes.
        const QByteArray bytes = QByteArray::fromBase64(logo_->mid(logo_->lastIndexOf(u',') + 1).toLatin1());
        QPixmap pm;
        pm.loadFromData(bytes);
        // The image is scaled to cover the square, so one of 200 by 100 becomes 112 by 56 and the
        // centred label shows its middle. Bytes that Qt cannot decode give an empty preview, while
        // the logo stays in the draft.
        logoPreview_->setPixmap(pm.isNull() ? QPixmap() : pm.scaled(56, 56, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        logoPreview_->setStyleSheet(QString());
    } else {
        // The placeholder is a glyph of the icon font, so the label changes from picture to text,
        // with a font and style of its own. The branch above resets that style when a logo is
        // chosen.
        logoPreview_->setPixmap(QPixmap());
        logoPreview_->setFont(corvantaIconFont(24));
        logoPreview_->setText(lucideGlyph(LucideIcons::imagePlus));
        logoPreview_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color: @textSubtle; background: @surfaceCard; border-radius: 12px;")));
    }
    logoDelete_->setVisible(logo_.has_value());
    // One sentence for the translator, the two links its placeholders.
    termsText_->setText(QCoreApplication::translate("SignupScreen", "J'accepte les %1 et la %2")
                            .toHtmlEscaped()
                            .arg(QStringLiteral("<a href=\"/cgu.php\">%1</a>").arg(QCoreApplication::translate("SignupScreen", "CGU").toHtmlEscaped()),
                                 QStringLiteral("<a href=\"/confidentialite.php\">%1</a>")
                                     .arg(QCoreApplication::translate("SignupScreen", "confidentialité").toHtmlEscaped())));
    // The recap is visible on the last step only, so it is not composed for the others. Arriving
    // at step 5 goes through refresh(), which makes it current.
    if (step_ == 5) refreshRecap();
    refreshMarks();
    arrange();
}

// Covers the fixed texts recorded during building. Texts that depend on the step or on other state
// are set by refresh(), so a language change needs both.
void SignupWizard::retranslate() {
    for (const Text* t : std::as_const(texts_)) t->apply();
}

void SignupWizard::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        retranslate();
        refresh();
    }
    QWidget::changeEvent(e);
}

void SignupWizard::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    arrange();
}

void SignupWizard::arrange() {
    // The picture is 120 high on compact windows, 140 on medium ones, 200 from 960 up,
    // where the progress and picture stand beside the card.
    const int w = window() ? window()->width() : width();
    // The window's width decides, not the wizard's own, which the page limits. At 1000 the two
    // parts stand side by side with a picture of 200; at 700 they are stacked with one of 140.
    const bool split = w >= 960;
    picture_->setFixedHeight(split ? 200 : (w >= 600 ? 140 : 120));
    const auto dir = split ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // This method runs on each resize, so the direction is touched only when it really changes and
    // the layout is not invalidated for nothing.
    if (split_->direction() != dir) split_->setDirection(dir);
    // Side by side the two share the width two to three; one above the other each is
    // as tall as its content (shares of the height would squeeze the card below its own).
    split_->setStretch(0, split ? 2 : 0);
    split_->setStretch(1, split ? 3 : 0);
    // Overrides the margins that build() gave the card. They are reached through the parent of the
    // step stack, so steps_ has to remain a direct child of the card.
    const int inset = split ? CorvantaSpace::xl : CorvantaSpace::cardSide;
    steps_->parentWidget()->layout()->setContentsMargins(inset, inset, inset, inset);
}
