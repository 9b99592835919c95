/*
 * Builds the signed-in employee's profile page from one record fetched by AccountApi, on top of
 * DetailPage. A load first applies the granted permissions, then build() lays out the hero,
 * figures, five tabs, shortcuts and delete tile; each reload lays them out again. What is typed
 * lives in members such as first_ and email_, not in the widgets, so it can outlast a rebuild.
 * Saving may first ask for an e-mailed code, then posts the fields and reloads. Replies come back
 * later, so their callbacks check a QPointer to the page before touching it.
 */
#include "app/pages/profile/profile_screen.h"

#include "app/auth/signup_rules.h"
#include "app/kit/picture.h"
#include "app/registry/app_permissions.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/pages/profile/companion_install_profile_section.h"
#include "app/pages/profile/delete_account_screen.h"
#include "app/pages/profile/profile_security_panel.h"
#include "app/registry/prompt_routes.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/otp_code_dialog.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/a4_printer_settings_sheet.h"
#include "app/widgets/printing/thermal_printer_settings_sheet.h"
#include "services/api/api_read.h"
#include "services/products/products_format.h"
#include "services/values/backend_date_text.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

using R = CorvantaRole;

// The helpers here turn a role's QRgb into a style sheet colour with QColor::name(), which gives
// "#rrggbb" and carries no alpha. Word wrap is on by default; a caller that needs one line turns
// it off afterwards.
QLabel* profileText(const QString& text, int size, QFont::Weight weight, QRgb color, QWidget* parent = nullptr) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setFont(corvantaBodyFont(size, weight));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(color).name()));
    return l;
}

// With no parent given, the card belongs to nobody until the caller puts it in a layout or in the
// page body.
CorvantaBox* profileCard(QWidget* parent = nullptr) {
    return new CorvantaBox(CorvantaDecoration::filled(QColor(R::surfaceCard), 18).withBorder(QColor(R::borderSubtle), 1), parent);
}

// The text is resolved once, here. A later language change reaches the label only through a
// rebuild of the page, which changeEvent() starts.
QLabel* profileHeading(const Tr3& text) {
    auto* l = new QLabel(text.text());
    l->setFont(corvantaTitleFont(CorvantaFontSize::lead, QFont::ExtraBold));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(R::textPrimary).name()));
    return l;
}

// Callers take an empty result to mean that there is no value, and choose their own fallback: a
// dash, a default title or another key.
QString profileTextOf(const QJsonObject& o, const char* key) { return ApiRead::textOr(o, QLatin1String(key)); }

// A light grey rounded row with an icon, a title, a second line, a third line and a trailing widget.
QWidget* profileListRow(char32_t icon, const QString& title, const QString& line, const QString& third, QWidget* trailing) {
    // trailing may be null. When given, it arrives without a parent and the box becomes its owner
    // below. The object names set here are the same in every row, so a lookup has to start from
    // the row itself.
    auto* box = new CorvantaBox(CorvantaDecoration::filled(QColor(R::surfaceSunken), 14).withBorder(QColor(R::borderSubtle), 1));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
    row->setSpacing(CorvantaSpace::md);
    row->addWidget(corvantaIcon(icon, 20, QColor(R::accent), box), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(CorvantaSpace::xxs);
    auto* t = profileText(title, CorvantaFontSize::label, QFont::Bold, R::textPrimary, box);
    t->setObjectName(QStringLiteral("profileRowTitle"));
    col->addWidget(t);
    auto* l = profileText(line, CorvantaFontSize::caption, QFont::Normal, R::textMuted, box);
    l->setObjectName(QStringLiteral("profileRowLine"));
    // profileText() turns wrapping on; this line has to stay on one row, so it is turned off
    // again.
    l->setWordWrap(false);
    col->addWidget(l);
    // An empty third line gets no label at all, so it leaves no gap from the column's spacing.
    if (!third.isEmpty()) {
        auto* th = profileText(third, CorvantaFontSize::overline, QFont::Normal, R::textSubtle, box);
        th->setObjectName(QStringLiteral("profileRowThird"));
        col->addWidget(th);
    }
    row->addLayout(col, 1);
    if (trailing) {
        trailing->setParent(box);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return box;
}

// One colour gives the whole chip: 8 % of it for the background, 25 % for the border, full
// strength for the text. The two faint ones are written with HexArgb because the plain name()
// would drop their alpha and paint them solid. The button has no parent yet; the caller gives it
// one.
QPushButton* profileChip(const QString& name, const QString& text, QRgb color) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: @radius.button;"
                                    " padding: @space.s @space.md; font-weight: 600; }")
                         .arg(corvantaAlpha(color, 0.08).name(QColor::HexArgb), QColor(color).name(), corvantaAlpha(color, 0.25).name(QColor::HexArgb))));
    return b;
}

} // namespace

// Labels keep the text they were built with, so a new language needs a rebuild, and a rebuild
// comes from a reload. Without a record there is nothing to rebuild, and a load already under way
// will build its labels in the new language anyway.
void ProfileScreen::changeEvent(QEvent* e) {
    DetailPage<EmployeeProfileData>::changeEvent(e);
    if (e->type() == QEvent::LanguageChange && hasRecord() && !isLoading()) {
        keepEdits_ = true; // what was typed stays
        reload();
    }
}

QString ProfileScreen::fmtDate(const QJsonValue& value) { return BackendDateText::day(value); }

// setup(this) runs before the members of this class exist, since the base class is constructed
// first. It may therefore only store the pointer in its callbacks and must not read or write a
// member directly.
ProfileScreen::ProfileScreen(std::function<void(AppSection)> navigate, std::function<void()> logout, QWidget* parent)
    : DetailPage<EmployeeProfileData>(setup(this), parent), navigate_(std::move(navigate)), logout_(std::move(logout)) {}

// Describes the page to DetailPage: how to load the record, what title to show and how to build
// the body. The callbacks run later, on the finished object, which is why they may use its
// members.
DetailPage<EmployeeProfileData>::Setup ProfileScreen::setup(ProfileScreen* self) {
    Setup s;
    s.name = QStringLiteral("profile");
    s.showBack = false; // a section page
    s.fallbackTitle = Tr3("ProfileScreen", "Mon profil");
    s.loadError = Tr3("ProfileScreen", "Erreur");
    s.maxWidth = 920;
    s.load = [self](QObject* rx, std::function<void(std::optional<EmployeeProfileData>)> done) {
        AccountApi::fetchProfileWithError(rx, [self, done](FetchResult<EmployeeProfileData> r) {
            // The backend's own message is stored before done() reports the failure, so it is
            // already there when the page reacts. The permissions and the edit flags stay as they
            // were.
            if (!r.data) {
                self->setLoadErrorDetail(r.error.value_or(QString()));
                return done(std::nullopt);
            }
            // Only granted permissions are copied: {a: true, b: false} becomes {a: true}. A
            // permission that was refused is thus absent rather than present with the value false.
            QJsonObject granted;
            for (auto it = r.data->permissions.cbegin(); it != r.data->permissions.cend(); ++it)
                if (it.value()) granted.insert(it.key(), true);
            // This must come before done(), because build() asks for permissions and sections when
            // it chooses the buttons of the hero and of the shortcuts. The other way round, the
            // page would be drawn with the rights of the previous load.
            ApiService::instance().applyPermissions(granted, parseInt(r.data->employee.value(QStringLiteral("id"))),
                                                    r.data->canManageRoles, r.data->roleSlug);
            // Tells the coming build() whether to refill the fields from the record. keepEdits_ is
            // cleared right after, so it counts for a single load and the next plain refresh
            // overwrites the edits again.
            self->fresh_ = !self->keepEdits_;
            self->keepEdits_ = false;
            done(std::move(*r.data));
        });
    };
    s.title = [](const EmployeeProfileData&) { return Tr3("ProfileScreen", "Mon profil").text(); };
    s.build = [self](DetailBody& body, const EmployeeProfileData& p, DetailPage<EmployeeProfileData>*) { self->build(body, p); };
    // finished() is called as soon as reload() returns; it does not wait for the record to arrive.
    s.actions = {Action{QStringLiteral("refresh"), LucideIcons::refreshCw, Tone::neutral, Tr3("ProfileScreen", "Actualiser"),
                        [](DetailPage<EmployeeProfileData>* page, const EmployeeProfileData&, std::function<void()> finished) {
                            page->reload();
                            finished();
                        }}};
    return s;
}

// Runs after each successful load and creates every widget anew, so the widget members (avatar_,
// heroName_, tabs_, saveButton_ and the like) are assigned again on the way. State that must last
// longer, such as tab_, saveMessage_ and the typed fields, is kept outside the widgets.
void ProfileScreen::build(DetailBody& body, const EmployeeProfileData& p) {
    if (fresh_) {
        // A load overwrites unsaved edits and drops the picked picture.
        fresh_ = false;
        // The fields are filled before hero() and personalTab() are called, because both show
        // these members and not the record.
        first_ = profileTextOf(p.employee, "first_name");
        last_ = profileTextOf(p.employee, "last_name");
        email_ = profileTextOf(p.employee, "email");
        phone_ = profileTextOf(p.employee, "phone");
        pendingAvatar_.reset();
    }
    body.add(hero(p));
    body.add(new TutorialVideoSection(Tr3("ProfileScreen", "Premiers pas avec votre compte Corvanta."),
                                      true));
    body.add(new CompanionInstallProfileSection);

    const QString symbol = p.currencySymbol;
    // A missing count or number of hours reads "0". With a sales_count of 12 the first label
    // becomes "Ventes · 12", while its value is the sales total as money.
    QList<CorvantaStatItem> stats{
        {QCoreApplication::translate("ProfileScreen", "Ventes") + QStringLiteral(" · ") +
             ApiRead::text(p.kpis.value(QStringLiteral("sales_count"))).value_or(QStringLiteral("0")),
         ProductsFormat::money(p.kpis.value(QStringLiteral("sales_total")), symbol), QColor(CorvantaColors::indigo)},
        {QCoreApplication::translate("ProfileScreen", "Commissions"),
         ProductsFormat::money(p.kpis.value(QStringLiteral("commissions")), symbol), QColor(CorvantaKitColors::emerald)},
        {QCoreApplication::translate("ProfileScreen", "Heures"),
         ApiRead::text(p.kpis.value(QStringLiteral("hours"))).value_or(QStringLiteral("0")) + QStringLiteral(" h"),
         QColor(CorvantaKitColors::amber)}};
    auto* statsRow = new CorvantaStatsRow(stats);
    statsRow->setObjectName(QStringLiteral("profileStats"));
    body.add(statsRow);

    body.add(profileHeading(Tr3("ProfileScreen", "Mon compte")));
    auto* bar = new QWidget;
    auto* br = new QHBoxLayout(bar);
    br->setContentsMargins(0, 0, 0, 0);
    br->setSpacing(CorvantaSpace::s);
    // The position in this list is the tab's number everywhere: the button's id, its object name
    // and the page in tabs_. A tab that is added or moved must change in all of these places, and
    // in the upper bound used by selectTab().
    const QList<Tr3> names{Tr3("ProfileScreen", "Infos"),
                           Tr3("ProfileScreen", "Travail"),
                           Tr3("ProfileScreen", "Sécurité"),
                           Tr3("ProfileScreen", "Sessions"),
                           Tr3("ProfileScreen", "Appareils")};
    // The list still holds the buttons of the previous build. Left in, they would take positions 0
    // to 4, and selectTab() would check old buttons instead of the new ones.
    tabButtons_.clear();
    // A button group is exclusive by default, so checking one tab unchecks the one before it.
    auto* group = new QButtonGroup(bar);
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new QPushButton(names[i].text(), bar);
        b->setObjectName(QStringLiteral("profileTab_%1").arg(i));
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { border: none; border-radius: @radius.field; padding: @space.sm @space.mdPlus; font-weight: 700; color: %1; }"
                                        " QPushButton:checked { background: %2; color: %3; }")
                             .arg(QColor(R::textMuted).name(), QColor(R::accentSoft).name(), QColor(R::accent).name())));
        group->addButton(b, i);
        br->addWidget(b);
        tabButtons_ << b;
    }
    br->addStretch(1);
    body.add(bar);
    tabs_ = new QStackedWidget;
    tabs_->setObjectName(QStringLiteral("profileTabs"));
    // Wraps a tab's content in a padded card. The security panel is added without it.
    const auto inCard = [](QWidget* content) {
        auto* card = profileCard();
        auto* c = new QVBoxLayout(card);
        c->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
        c->addWidget(content);
        return card;
    };
    // Pages are added in the order of the names above: Infos 0, Travail 1, Sécurité 2, Sessions 3,
    // Appareils 4.
    tabs_->addWidget(inCard(personalTab(p)));
    tabs_->addWidget(inCard(workTab(p)));
    // The panel keeps this callback and may call it after a request of its own, so the page is
    // held by a QPointer and a call that comes after the page has gone does nothing.
    QPointer<ProfileScreen> guard(this);
    tabs_->addWidget(new ProfileSecurityPanel(p.employee, p.securityPolicy, p.twoFactorPending, p.accountDelete, [guard] {
        if (guard) guard->reload();
    }));
    tabs_->addWidget(inCard(sessionsTab(p)));
    tabs_->addWidget(inCard(devicesTab(p)));
    body.add(tabs_);
    // idClicked comes from clicks only. The setChecked() calls in selectTab() do not raise it, so
    // the two cannot call each other in a loop.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { selectTab(id); });
    // tab_ survives the rebuild, so a reload after revoking a session, for instance, returns to
    // the Sessions tab and not to the first one.
    selectTab(tab_);

    if (QWidget* s = shortcuts()) {
        body.add(profileHeading(Tr3("ProfileScreen", "Raccourcis")));
        body.add(s);
    }
    body.add(sensitiveCard(p));
    body.space(72);
}

// Any index is brought into 0 to 4: -1 gives 0 and 7 gives 4. The choice is stored even when the
// stack does not exist yet, and build() applies it once the tabs are there.
void ProfileScreen::selectTab(int index) {
    tab_ = qBound(0, index, 4);
    if (!tabs_) return;
    // Only the current tab takes room: the stack would otherwise size to the tallest.
    for (int i = 0; i < tabs_->count(); ++i)
        tabs_->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == tab_ ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    tabs_->setCurrentIndex(tab_);
    // The buttons are set from tab_ as well, since build() calls this without a click and a fresh
    // button starts unchecked.
    for (int i = 0; i < tabButtons_.size(); ++i) static_cast<QPushButton*>(tabButtons_[i])->setChecked(i == tab_);
    // Comes last, because the new size depends on the size policies and the current page set
    // above.
    tabs_->adjustSize();
}

// Takes the name from the edited members but the e-mail, role, status and company from the record.
// The name therefore follows the typing, while the rest changes only after a load.
QWidget* ProfileScreen::hero(const EmployeeProfileData& p) {
    auto* card = profileCard();
    card->setObjectName(QStringLiteral("profileHero"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::cardSide, CorvantaSpace::cardSide, CorvantaSpace::cardSide, CorvantaSpace::cardSide);
    col->setSpacing(CorvantaSpace::smPlus);
    auto* row = new QHBoxLayout;
    row->setSpacing(CorvantaSpace::mdPlus);
    auto* picture = new QWidget(card);
    // The holder is 4 pixels larger than the 72-pixel picture, so the camera button can stick out
    // at the corner: it starts at 50 and is 26 wide, which ends exactly at 76. Both are placed by
    // geometry because a layout would not let them overlap. The radii, 36 and 13, are half of each
    // size and make circles.
    picture->setFixedSize(76, 76);
    avatar_ = new PictureBox(LucideIcons::user, 32, picture);
    avatar_->setObjectName(QStringLiteral("profileAvatar"));
    avatar_->setGeometry(0, 0, 72, 72);
    avatar_->setStyleSheet(QStringLiteral("border-radius: 36px; background: %1;").arg(QColor(R::accentSoft).name()));
    const QString url = profileTextOf(p.employee, "avatar_url");
    // A picture that was picked but not yet saved wins over the stored one, so it stays visible
    // when the page is rebuilt for a new language. Without either, the source is an empty string,
    // and the empty URL is not resolved.
    avatar_->setSource(pendingAvatar_ ? *pendingAvatar_ : (url.isEmpty() ? QString() : ApiService::resolveAssetUrl(url)));
    auto* edit = new QPushButton(picture);
    edit->setObjectName(QStringLiteral("profileAvatarEdit"));
    edit->setToolTip(QCoreApplication::translate("ProfileScreen", "Changer la photo"));
    edit->setFont(corvantaIconFont(14));
    edit->setText(lucideGlyph(LucideIcons::camera));
    edit->setGeometry(50, 50, 26, 26);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { background: %1; color: @white; border-radius: 13px; border: 2px solid @white; }"))
                            .arg(QColor(R::accent).name()));
    connect(edit, &QPushButton::clicked, this, &ProfileScreen::pickAvatar);
    row->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xs);
    // The outer trim removes the joining space when one part is missing: "Ana" and "" give "Ana ",
    // then "Ana". With both empty nothing is left and the page's title stands in. The text handler
    // in personalTab() applies the same rule.
    const QString name = (first_.trimmed() + u' ' + last_.trimmed()).trimmed();
    heroName_ = new QLabel(name.isEmpty() ? QCoreApplication::translate("ProfileScreen", "Mon profil") : name, card);
    heroName_->setObjectName(QStringLiteral("profileName"));
    heroName_->setFont(corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold));
    texts->addWidget(heroName_);
    // This is the address of the account as loaded, not email_; an address still being typed does
    // not show here.
    auto* mail = profileText(profileTextOf(p.employee, "email"), CorvantaFontSize::label, QFont::Normal, R::textMuted, card);
    mail->setObjectName(QStringLiteral("profileEmailLine"));
    texts->addWidget(mail);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(CorvantaSpace::s);
    const QString role = profileTextOf(p.employee, "role_name");
    badges->addWidget(new CorvantaBadge(role.isEmpty() ? QCoreApplication::translate("ProfileScreen", "Employé") : role,
                                        QColor(R::accent), std::nullopt, card));
    // Read as every flag of the backend: 1, "1" and true are active.
    const bool active = ApiRead::flag(p.employee.value(QStringLiteral("is_active")));
    auto* status = new CorvantaBadge(active ? QCoreApplication::translate("ProfileScreen", "Actif")
                                            : QCoreApplication::translate("ProfileScreen", "Inactif"),
                                     QColor(active ? R::statusSuccessFg : R::statusDangerFg),
                                     QColor(active ? R::statusSuccessBg : R::statusDangerBg), card);
    status->setObjectName(QStringLiteral("profileStatusBadge"));
    badges->addWidget(status);
    badges->addStretch(1);
    texts->addLayout(badges);
    QString company = profileTextOf(p.enterprise, "name");
    // The record's company name comes first; the name held by ApiService is used only when the
    // record has none.
    if (company.isEmpty()) company = ApiService::instance().enterpriseName.value_or(QString());
    auto* companyLine = profileText(company, CorvantaFontSize::label, QFont::DemiBold, R::textBody, card);
    companyLine->setObjectName(QStringLiteral("profileCompany"));
    texts->addWidget(companyLine);
    row->addLayout(texts, 1);
    col->addLayout(row);
    // The HR and marketing hub, once its section exists.
    if (ScreenRegistry::hasSection(AppSection::hrMarketing) && canAccessSection(AppSection::hrMarketing)) {
        auto* hr = new CorvantaButton(QCoreApplication::translate("ProfileScreen", "RH & Marketing"),
                                      CorvantaButton::Look::outlined, QColor(R::accent), card);
        hr->setObjectName(QStringLiteral("profileHrHub"));
        connect(hr, &QPushButton::clicked, this, [this] {
            // Calling an empty std::function throws, so a page created without a navigation
            // callback ignores the press.
            if (navigate_) navigate_(AppSection::hrMarketing);
        });
        col->addWidget(hr);
    }
    return card;
}

// Builds the four inputs from a table in which each entry points at the member it edits. The
// record is not needed, since build() has already copied its values into those members.
QWidget* ProfileScreen::personalTab(const EmployeeProfileData&) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::md);
    struct F {
        const char* name;
        Tr3 label;
        // Adds the asterisk after the caption.
        bool marked;
        // Points at a member of the page, so it stays valid after this local table has gone.
        QString* value;
    };
    const QList<F> fields{{"profileFirstName", Tr3("ProfileScreen", "Prénom"), true, &first_},
                          {"profileLastName", Tr3("ProfileScreen", "Nom"), true, &last_},
                          {"profileEmail", Tr3("ProfileScreen", "Email"), true, &email_},
                          {"profilePhone", Tr3("ProfileScreen", "Téléphone"), false, &phone_}};
    for (const F& f : fields) {
        QLabel* caption = profileText(f.label.text() + (f.marked ? QStringLiteral(" *") : QString()), CorvantaFontSize::caption, QFont::Bold, R::textPrimary);
        col->addWidget(caption);
        auto* e = new QLineEdit(*f.value);
        e->setObjectName(QLatin1String(f.name));
        // Links the caption to its input, which lets accessibility tools read the caption as the
        // input's name.
        caption->setBuddy(e);
        e->setMinimumHeight(42);
        // The pointer is copied out because f refers to an entry of the local list, which no
        // longer exists when the user types.
        QString* target = f.value;
        // textEdited reports the user's own typing only, not text set by code, so filling an input
        // never writes back to the member.
        connect(e, &QLineEdit::textEdited, this, [this, target](const QString& t) {
            *target = t;
            // hero() runs before this tab is built, so the label is that of the same build. All
            // four inputs share this handler; for the e-mail and the phone it sets the same name
            // again.
            if (heroName_) {
                const QString name = (first_.trimmed() + u' ' + last_.trimmed()).trimmed();
                heroName_->setText(name.isEmpty() ? QCoreApplication::translate("ProfileScreen", "Mon profil") : name);
            }
        });
        col->addWidget(e);
    }
    // The save bar: its message over the button, green after a success.
    saveLabel_ = profileText(QString(), CorvantaFontSize::caption, QFont::DemiBold, R::textMuted);
    saveLabel_->setObjectName(QStringLiteral("profileSaveMessage"));
    col->addWidget(saveLabel_);
    saveButton_ = new CorvantaButton(QCoreApplication::translate("ProfileScreen", "Enregistrer le profil"),
                                     CorvantaButton::Look::filled, QColor(R::accent));
    saveButton_->setObjectName(QStringLiteral("profileSave"));
    saveButton_->setMetrics(50, 14);
    saveButton_->setLeadingIcon(LucideIcons::check);
    connect(saveButton_, &QPushButton::clicked, this, &ProfileScreen::saveProfile);
    col->addWidget(saveButton_);
    // Puts the kept state on the new widgets. This is how "Profil enregistré" is still seen after
    // the reload that follows a successful save.
    refreshSaveBar();
    return w;
}

// Shows what the employee cannot change here: six fixed rows, then the assigned shops and the
// recent sales, each with a heading that appears only when its list has entries.
QWidget* ProfileScreen::workTab(const EmployeeProfileData& p) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::smPlus);
    // An em dash marks a missing text, so that no row is left blank.
    const auto dash = [](const QString& v) { return v.isEmpty() ? QStringLiteral("—") : v; };
    // The backend's ready-made text is preferred; only when it is empty is the raw date formatted
    // here.
    const QString lastLogin = profileTextOf(p.employee, "last_login_at_display");
    const QString commission = ApiRead::text(p.employee.value(QStringLiteral("commission_rate"))).value_or(QStringLiteral("0"));
    const QList<QPair<Tr3, QString>> rows{
        {Tr3("ProfileScreen", "Rôle"), dash(profileTextOf(p.employee, "role_name"))},
        {Tr3("ProfileScreen", "Boutique par défaut"), dash(profileTextOf(p.employee, "shop_name"))},
        {Tr3("ProfileScreen", "Secteur entreprise"),
         dash(SignupRules::sectorLabel(profileTextOf(p.enterprise, "sector")))},
        {Tr3("ProfileScreen", "Date d'embauche"), fmtDate(p.employee.value(QStringLiteral("hire_date")))},
        {Tr3("ProfileScreen", "Taux commission"), commission + QStringLiteral(" %")},
        {Tr3("ProfileScreen", "Dernière connexion"),
         lastLogin.isEmpty() ? fmtDate(p.employee.value(QStringLiteral("last_login_at"))) : lastLogin}};
    // Numbers the value labels in row order, profileWork_0 to profileWork_5. A row inserted in the
    // middle shifts the names of those after it.
    int i = 0;
    for (const auto& r : rows) {
        auto* row = new QHBoxLayout;
        auto* label = profileText(r.first.text(), CorvantaFontSize::label, QFont::Normal, R::textMuted);
        label->setFixedWidth(120);
        auto* value = profileText(r.second, CorvantaFontSize::label, QFont::DemiBold, R::textPrimary);
        value->setObjectName(QStringLiteral("profileWork_%1").arg(i++));
        row->addWidget(label, 0, Qt::AlignTop);
        row->addWidget(value, 1);
        col->addLayout(row);
    }
    if (!p.assignedShops.isEmpty()) {
        col->addWidget(profileText(Tr3("ProfileScreen", "Boutiques assignées").text(), CorvantaFontSize::label, QFont::Bold,
                                   R::textPrimary));
        for (const QJsonObject& s : p.assignedShops) {
            auto* row = new QHBoxLayout;
            row->addWidget(corvantaIcon(LucideIcons::store, 16, QColor(R::accent)));
            row->addWidget(profileText(profileTextOf(s, "name"), CorvantaFontSize::label, QFont::Normal, R::textPrimary), 1);
            if (ApiRead::flag(s.value(QStringLiteral("can_manage_stock")))) {
                auto* mark = profileText(QCoreApplication::translate("ProfileScreen", "Stock"), CorvantaFontSize::overline, QFont::DemiBold, R::textMuted);
                mark->setObjectName(QStringLiteral("profileShopStock"));
                row->addWidget(mark);
            }
            col->addLayout(row);
        }
    }
    if (!p.recentSales.isEmpty()) {
        col->addWidget(profileText(Tr3("ProfileScreen", "Ventes récentes").text(), CorvantaFontSize::label, QFont::Bold, R::textPrimary));
        // At most the first four, in the order of the record: ten sales give rows 0 to 3, two
        // sales give two rows.
        for (int k = 0; k < qMin(4, int(p.recentSales.size())); ++k) {
            const QJsonObject& s = p.recentSales[k];
            auto* amount = profileText(ProductsFormat::money(s.value(QStringLiteral("total")), p.currencySymbol), CorvantaFontSize::label, QFont::Bold,
                                       R::textPrimary);
            auto* row = profileListRow(LucideIcons::receipt, profileTextOf(s, "sale_number"), fmtDate(s.value(QStringLiteral("sold_at"))),
                                       QString(), amount);
            row->setObjectName(QStringLiteral("profileRecentSale"));
            col->addWidget(row);
        }
    }
    return w;
}

// Lists the sessions of the record, each with a button to revoke it, and below them one button for
// all the others. Neither changes the list directly; the rows change when the page is reloaded.
QWidget* ProfileScreen::sessionsTab(const EmployeeProfileData& p) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    if (p.sessions.isEmpty()) {
        col->addWidget(profileText(QCoreApplication::translate("ProfileScreen", "Aucune session enregistrée. Reconnectez-vous pour voir vos appareils."),
                                   CorvantaFontSize::label, QFont::Normal, R::textMuted));
        return w;
    }
    for (const QJsonObject& s : p.sessions) {
        QString title = profileTextOf(s, "user_agent");
        if (title.isEmpty()) title = QCoreApplication::translate("ProfileScreen", "Appareil");
        // Browser identifications can be very long. One of 60 characters is cut to its first 48
        // plus an ellipsis; one of exactly 48 stays whole.
        if (title.size() > 48) title = title.left(48) + QStringLiteral("…");
        QString ip = profileTextOf(s, "ip_address");
        QString when = profileTextOf(s, "last_activity_at_display");
        // Without a last activity, the time the session was created is shown in its place.
        if (when.isEmpty()) when = profileTextOf(s, "created_at_display");
        // 0 stands for a missing or unreadable id. Such a session is listed without a button,
        // because there is nothing to name in the request.
        const qint64 id = ApiRead::wholeNumber(s.value(QStringLiteral("id"))).value_or(0);
        QPushButton* revoke = nullptr;
        if (id > 0) {
            revoke = new QPushButton(QCoreApplication::translate("ProfileScreen", "Révoquer"));
            revoke->setObjectName(QStringLiteral("profileRevokeSession_%1").arg(id));
            revoke->setFlat(true);
            revoke->setCursor(Qt::PointingHandCursor);
            // The local button is also called revoke and hides the method, hence the explicit
            // this->.
            connect(revoke, &QPushButton::clicked, this, [this, id, revoke] { this->revoke(false, id, revoke); });
        }
        auto* row = profileListRow(LucideIcons::monitor, title, (ip.isEmpty() ? QStringLiteral("—") : ip) + QStringLiteral(" · ") + when,
                                   QString(), revoke);
        row->setObjectName(QStringLiteral("profileSessionRow"));
        col->addWidget(row);
    }
    // Every session but the one in use, in one press (a lost or shared computer).
    QList<qint64> others;
    // The ids are gathered now and copied into the button's handler, so the press works on the
    // sessions shown in this build.
    for (const QJsonObject& s : p.sessions) {
        const qint64 id = ApiRead::wholeNumber(s.value(QStringLiteral("id"))).value_or(0);
        if (id > 0 && !ApiRead::flag(s.value(QStringLiteral("is_current")))) others << id;
    }
    // With only the current session left, the button is not created.
    if (!others.isEmpty()) {
        auto* all = profileChip(QStringLiteral("profileRevokeOtherSessions"),
                                QCoreApplication::translate("ProfileScreen", "Déconnecter les autres sessions"),
                                CorvantaColors::danger);
        // The button is disabled for the whole run. After a success the reload replaces it; when
        // the very first request is refused, revokeSessions() enables it again.
        connect(all, &QPushButton::clicked, this, [this, others, all] {
            if (!all->isEnabled()) return;
            all->setEnabled(false);
            revokeSessions(others, 0);
        });
        col->addWidget(all);
    }
    return w;
}

// Revokes one session after another: each reply calls the method again with the remaining ids.
// Starting from {7, 9} and 0, it sends 7, goes on with {9} and 1, sends 9, then arrives with {}
// and 2, which shows the message and reloads. ids is taken by value so that each step can shorten
// its own copy.
void ProfileScreen::revokeSessions(QList<qint64> ids, int revoked) {
    if (ids.isEmpty()) {
        CorvantaSnackBar::show(this, QCoreApplication::translate("ProfileScreen", "Autres sessions déconnectées"));
        return reload();
    }
    // Needs a non-empty list, which the check above ensures. The callback below then captures the
    // list without this id.
    const qint64 id = ids.takeFirst();
    QPointer<ProfileScreen> self(this);
    AccountApi::revokeProfileSession(id, this, [self, ids, revoked](ApiActionResult r) {
        if (!self) return;
        if (r.success) return self->revokeSessions(ids, revoked + 1);
        // The first refusal stops the rest; what was signed out shows after the reload.
        const QString e = r.error.value_or(QString());
        CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("ProfileScreen", "Erreur") : e);
        // With at least one session gone the list on screen is out of date, so it is loaded again.
        // With none gone the rows are still right and only the button comes back. It is looked up
        // by name because a reload may have replaced it in the meantime.
        if (revoked > 0) self->reload();
        else if (auto* b = self->findChild<QWidget*>(QStringLiteral("profileRevokeOtherSessions"))) b->setEnabled(true);
    });
}

// Lists the registered devices. It shares its row layout and the revoke() method with the sessions
// tab.
QWidget* ProfileScreen::devicesTab(const EmployeeProfileData& p) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    if (p.devices.isEmpty()) {
        col->addWidget(profileText(QCoreApplication::translate("ProfileScreen", "Aucun appareil enregistré. L'application mobile s'enregistre automatiquement à la connexion."),
                                   CorvantaFontSize::label, QFont::Normal, R::textMuted));
        return w;
    }
    for (const QJsonObject& d : p.devices) {
        QString platform = profileTextOf(d, "platform");
        if (platform.isEmpty()) platform = QStringLiteral("mobile");
        QString title = profileTextOf(d, "device_type");
        // A device without a type is titled by its platform, for example "Appareil android".
        if (title.isEmpty()) title = QCoreApplication::translate("ProfileScreen", "Appareil ") + platform;
        const QString deviceId = profileTextOf(d, "device_id");
        // Both checks are needed: a missing key gives an undefined value, for which isNull() is
        // false, while a key that is present may hold null. In either case updated_at is used.
        const QJsonValue used = d.contains(QStringLiteral("last_used_at")) && !d.value(QStringLiteral("last_used_at")).isNull()
                                    ? d.value(QStringLiteral("last_used_at"))
                                    : d.value(QStringLiteral("updated_at"));
        const qint64 id = ApiRead::wholeNumber(d.value(QStringLiteral("id"))).value_or(0);
        // Read as every flag of the backend: 1, "1" and true are active.
        const bool active = ApiRead::flag(d.value(QStringLiteral("is_active")));
        QWidget* trailing = nullptr;
        // Removal is offered only for an active device whose id can be sent.
        if (active && id > 0) {
            auto* remove = new QPushButton(QCoreApplication::translate("ProfileScreen", "Retirer"));
            remove->setObjectName(QStringLiteral("profileRevokeDevice_%1").arg(id));
            remove->setFlat(true);
            remove->setCursor(Qt::PointingHandCursor);
            connect(remove, &QPushButton::clicked, this, [this, id, remove] { revoke(true, id, remove); });
            trailing = remove;
        } else {
            trailing = profileText(QCoreApplication::translate("ProfileScreen", "Inactif"), CorvantaFontSize::overline, QFont::DemiBold, R::textSubtle);
            trailing->setObjectName(QStringLiteral("profileDeviceInactive"));
        }
        const bool phone = platform == u"ios" || platform == u"android";
        auto* row = profileListRow(phone ? LucideIcons::smartphone : LucideIcons::laptop, title,
                                   QStringLiteral("ID: ") + (deviceId.isEmpty() ? QStringLiteral("—") : deviceId),
                                   QCoreApplication::translate("ProfileScreen", "Dernière activité : ") + fmtDate(used),
                                   trailing);
        row->setObjectName(QStringLiteral("profileDeviceRow"));
        col->addWidget(row);
    }
    return w;
}

// Serves both lists: device chooses the request and the success message, and the rest is shared.
// The button is disabled until the reply, and a success reloads the page, which is what takes the
// row away.
void ProfileScreen::revoke(bool device, qint64 id, QWidget* button) {
    // One request per button at a time.
    if (!button->isEnabled()) return;
    button->setEnabled(false);
    QPointer<ProfileScreen> self(this);
    // The page can be rebuilt while the request runs, and the button then disappears although the
    // page lives on. It therefore has a guard of its own.
    QPointer<QWidget> b(button);
    const auto done = [self, b, device](ApiActionResult r) {
        if (!self) return;
        // Enabled again whatever the result, so a refused request can be repeated.
        if (b) b->setEnabled(true);
        if (!r.success) {
            const QString e = r.error.value_or(QString());
            CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("ProfileScreen", "Erreur") : e);
            return;
        }
        CorvantaSnackBar::show(self, device ? QCoreApplication::translate("ProfileScreen", "Appareil déconnecté")
                                            : QCoreApplication::translate("ProfileScreen", "Session révoquée"));
        self->reload();
    };
    if (device) AccountApi::revokeProfileDevice(id, this, done);
    else AccountApi::revokeProfileSession(id, this, done);
}

// Collects the buttons that depend on sections and permissions in first, then adds those that are
// always there. Both groups go into one card, each in its own grid.
QWidget* ProfileScreen::shortcuts() {
    QList<QPushButton*> first;
    // Holds first by reference, which is fine because it is called only within this method. The
    // click handler outlives the method and so copies the section.
    const auto section = [this, &first](AppSection s, const char* name, const Tr3& text) {
        // Only screens that exist, for a role that may open them.
        if (!ScreenRegistry::hasSection(s) || !canAccessSection(s)) return;
        auto* chip = profileChip(QLatin1String(name), text.text(), R::accent);
        connect(chip, &QPushButton::clicked, this, [this, s] {
            if (navigate_) navigate_(s);
        });
        first << chip;
    };
    section(AppSection::settings, "profileShortcutSettings", Tr3("ProfileScreen", "Paramètres"));
    section(AppSection::support, "profileShortcutSupport", Tr3("ProfileScreen", "Support"));
    // The permissions were applied by the load just before this build, so a right that was granted
    // or withdrawn shows after a refresh.
    if (ApiService::instance().hasPermission(QStringLiteral("hardware.printer"))) {
        auto* thermal = profileChip(QStringLiteral("profileShortcutThermal"),
                                    QCoreApplication::translate("ProfileScreen", "Configurer imprimante thermique (Bluetooth / WiFi)"),
                                    R::accent);
        connect(thermal, &QPushButton::clicked, this, [this] { ThermalPrinterSettingsSheet::open(this); });
        auto* a4 = profileChip(QStringLiteral("profileShortcutA4"),
                               QCoreApplication::translate("ProfileScreen", "Configurer imprimante A4 (bureau)"),
                               R::accent);
        connect(a4, &QPushButton::clicked, this, [this] { A4PrinterSettingsSheet::open(this); });
        first << thermal << a4;
    }
    auto* card = profileCard();
    card->setObjectName(QStringLiteral("profileShortcuts"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    col->setSpacing(CorvantaSpace::smPlus);
    // Fills two columns row by row: buttons 0, 1 and 2 go to (0,0), (0,1) and (1,0). The chips are
    // created without a parent, and the card takes them over here.
    const auto addRow = [card, col](const QList<QPushButton*>& chips) {
        auto* grid = new QGridLayout;
        grid->setSpacing(CorvantaSpace::sm);
        int i = 0;
        for (QPushButton* c : chips) {
            c->setParent(card);
            grid->addWidget(c, i / 2, i % 2);
            ++i;
        }
        col->addLayout(grid);
    };
    // Skipped when empty, so the card does not begin with an empty grid and its spacing.
    if (!first.isEmpty()) addRow(first);
    auto* rate = profileChip(QStringLiteral("profileShortcutRate"), QCoreApplication::translate("ProfileScreen", "Noter l'app"),
                             R::accent);
    connect(rate, &QPushButton::clicked, this, [this] { ScreenRegistry::open(this, Routes::appReview); });
    auto* update = profileChip(QStringLiteral("profileShortcutUpdate"), QCoreApplication::translate("ProfileScreen", "Mettre à jour"), R::accent);
    connect(update, &QPushButton::clicked, this, [this] { ScreenRegistry::open(this, Routes::appUpdate); });
    auto* logout = profileChip(QStringLiteral("profileShortcutLogout"), QCoreApplication::translate("ProfileScreen", "Déconnexion"),
                               CorvantaColors::danger);
    connect(logout, &QPushButton::clicked, this, [this] {
        if (logout_) logout_();
    });
    // With no shortcuts above it, the line would have nothing to part and is left out.
    if (!first.isEmpty()) {
        // A thin line parts the shortcuts from the app's own actions.
        auto* divider = new QFrame(card);
        divider->setObjectName(QStringLiteral("profileShortcutsDivider"));
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: %1;").arg(R::css(R::borderSubtle)));
        col->addWidget(divider);
    }
    addRow({rate, update, logout});
    return card;
}

// Shows the tile that leads to the deletion. Nothing is deleted here: a press only opens
// DeleteAccountScreen with the preview that came with the profile.
QWidget* ProfileScreen::sensitiveCard(const EmployeeProfileData& p) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    auto* head = new QHBoxLayout;
    head->addWidget(corvantaIcon(LucideIcons::triangleAlert, 16, QColor(CorvantaColors::danger), w));
    head->addWidget(profileText(QCoreApplication::translate("ProfileScreen", "Zone sensible"), CorvantaFontSize::body, QFont::Bold,
                                R::statusDangerFg, w),
                    1);
    col->addLayout(head);
    auto* tile = new CorvantaTapBox(CorvantaDecoration::filled(QColor(R::statusDangerBg), 16)
                                        .withBorder(QColor(CorvantaAuthColors::errorBorder), 1),
                                    w);
    tile->setObjectName(QStringLiteral("profileDeleteAccount"));
    auto* tc = new QVBoxLayout(tile);
    tc->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    tc->addWidget(profileText(QCoreApplication::translate("ProfileScreen", "Supprimer mon compte"), CorvantaFontSize::body, QFont::Bold,
                              CorvantaColors::danger, tile));
    // The wording follows the backend's preview, so the user reads before pressing whether the
    // whole company or only a personal access is concerned.
    tc->addWidget(profileText(p.accountDelete.deletesEnterprise()
                                  ? QCoreApplication::translate("ProfileScreen", "Supprime l'entreprise, les données et tous les accès (confirmation OTP par email).")
                                  : QCoreApplication::translate("ProfileScreen", "Désactive votre accès personnel (confirmation OTP par email)."),
                              CorvantaFontSize::caption, QFont::Normal, R::textMuted, tile));
    // Both are copied because the handler runs long after the reference p has ended. The address
    // is the one of the loaded record, not the text being typed in email_.
    const AccountDeleteInfo info = p.accountDelete;
    const QString mail = profileTextOf(p.employee, "email");
    connect(tile, &CorvantaTapBox::clicked, this, [this, info, mail] { DeleteAccountScreen::open(this, info, mail); });
    col->addWidget(tile);
    return w;
}

// ---------------------------------------------------------------- saving

void ProfileScreen::refreshSaveBar() {
    // There is no save bar before the first build. The message label is created just before the
    // button, so this one check covers both. Call this after any change to saving_, saveMessage_
    // or saveSucceeded_, as the widgets do not follow these members by themselves.
    if (!saveButton_) return;
    saveButton_->setBusy(saving_);
    saveButton_->setEnabled(!saving_);
    saveLabel_->setText(saveMessage_.value_or(QString()));
    // Without a message the label is hidden and takes no room above the button.
    saveLabel_->setVisible(saveMessage_.has_value());
    saveLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(saveSucceeded_ ? R::statusSuccessFg : R::statusDangerFg).name()));
}

// Only chooses and previews the picture; it is sent with the next save. Until then it is held in
// pendingAvatar_, which a normal reload clears.
void ProfileScreen::pickAvatar() {
    QPointer<ProfileScreen> self(this);
    KitImagePicker::pick(this, [self](KitImagePicker::Outcome outcome, PickedImage image) {
        // Closing the chooser without a choice keeps the picture that was picked before, if there
        // is one.
        if (!self || outcome != KitImagePicker::Outcome::picked) return;
        // The limit is 2 × 1024 × 1024 bytes of the file itself, before it is encoded as a data
        // URL; a file of exactly that size is accepted. A larger one is refused with a message in
        // the save bar, and an earlier choice stays.
        if (image.bytes.size() > 2097152) {
            self->saveMessage_ = QCoreApplication::translate("ProfileScreen", "Photo max 2 Mo");
            self->saveSucceeded_ = false;
            return self->refreshSaveBar();
        }
        // The desktop chooser names no media type: every picture goes as "image/jpeg".
        image.mimeType.clear();
        self->pendingAvatar_ = KitImagePicker::dataUrl(image);
        if (self->avatar_) self->avatar_->setSource(*self->pendingAvatar_);
    });
}

// Saves at once unless the e-mail address has changed and the policy asks for a code. In that case
// a code is sent to the new address, the dialog checks it, and sendSave() runs with it.
void ProfileScreen::saveProfile() {
    const auto& held = record();
    // Ignores a second press during a save and any press before a record exists, since the old
    // address is read from that record.
    if (saving_ || !held) return;
    saving_ = true;
    saveMessage_.reset();
    refreshSaveBar();
    const QString next = email_.trimmed();
    // Both sides are trimmed and put in lower case, so a change of capitals or of outer spaces
    // alone does not count as a new address and needs no code.
    const bool changed = next.toLower() != profileTextOf(held->employee, "email").trimmed().toLower();
    if (!changed || !held->securityPolicy.emailChangeOtpRequired) return sendSave(std::nullopt);
    // The save stays busy until the code dialog is open, so one press sends one code.
    QPointer<ProfileScreen> self(this);
    AccountApi::sendProfileOtp(QStringLiteral("email_change"), next, this, [self, next](ApiActionResult sent) {
        if (!self) return;
        // Cleared once the reply is in, whatever the result. Closing the dialog without a code
        // thus needs no clean-up, and the button can be pressed again.
        self->saving_ = false;
        if (!sent.success) {
            const QString e = sent.error.value_or(QString());
            self->saveMessage_ = e.isEmpty() ? QCoreApplication::translate("ProfileScreen", "Impossible d'envoyer le code")
                                             : e;
            self->saveSucceeded_ = false;
            return self->refreshSaveBar();
        }
        self->refreshSaveBar();
        // The dialog gets three callbacks: one sends the code again, one checks what was typed,
        // one receives the result. The first two use the address captured when the save began, so
        // sending and checking refer to the same one.
        OtpCodeDialog::show(
            self,
            [next](QObject* rx, std::function<void(bool)> done) {
                // Uses the receiver handed over by the dialog, not the page, because the answer
                // belongs to the dialog.
                AccountApi::sendProfileOtp(QStringLiteral("email_change"), next, rx, [done](ApiActionResult r) { done(r.success); });
            },
            [next](const QString& code, QObject* rx, std::function<void(std::optional<QString>)> done) {
                AccountApi::verifyOtpCode(code, next, QStringLiteral("email_change"), rx, done);
            },
            next,
            QCoreApplication::translate("ProfileScreen", "Code envoyé à votre nouvelle adresse."),
            QCoreApplication::translate("ProfileScreen", "Confirmer le nouvel email"),
            [self](std::optional<QString> code) {
                if (!self || !code) return; // closed without a code: nothing saved, no message
                self->sendSave(code);
            });
    });
}

// The last step of a save, with or without a code. saving_ is set again because the way through
// the dialog has cleared it; on the direct way it is still set.
void ProfileScreen::sendSave(const std::optional<QString>& code) {
    saving_ = true;
    refreshSaveBar();
    // The four fields are sent each time, changed or not, without outer spaces.
    QJsonObject body{{"first_name", first_.trimmed()}, {"last_name", last_.trimmed()}, {"email", email_.trimmed()},
                     {"phone", phone_.trimmed()}};
    // Present only when a picture was picked since the fields were last refilled.
    if (pendingAvatar_) body.insert("avatar_base64", *pendingAvatar_);
    if (code) body.insert("otp_code", *code);
    QPointer<ProfileScreen> self(this);
    AccountApi::saveProfile(body, this, [self](SaveProfileResult r) {
        if (!self) return;
        self->saving_ = false;
        self->saveSucceeded_ = r.success;
        // A warning takes the place of the usual message but still counts as a success, so it
        // appears in the success colour.
        if (r.success) {
            const QString w = r.warning.value_or(QString());
            self->saveMessage_ = w.isEmpty() ? QCoreApplication::translate("ProfileScreen", "Profil enregistré") : w;
        } else {
            const QString e = r.error.value_or(QString());
            self->saveMessage_ = e.isEmpty() ? QCoreApplication::translate("ProfileScreen", "Erreur") : e;
        }
        self->refreshSaveBar();
        // The reload refills the fields from the backend and drops the picked picture, which is
        // now saved. After a failure there is no reload, so what was typed stays for another try.
        if (r.success) self->reload();
    });
}

// ---------------------------------------------------------------- registration

void registerProfileScreens(std::function<QWidget*(QWidget* from)> toWelcome) {
    // toWelcome() returns a reference to the stored function, so this assignment sets it for every
    // later deletion. It has to run before a deletion can succeed.
    DeleteAccountScreen::toWelcome() = std::move(toWelcome);
    ScreenRegistry::section(AppSection::profile, [](const SectionContext& ctx) -> QWidget* {
        // The page is created with the parent from the context and keeps its own copies of the two
        // callbacks.
        return new ProfileScreen(ctx.navigate, ctx.logout, ctx.parent);
    });
    ScreenRegistry::form(QStringLiteral("passwordForm"), [] { return ProfileSecurityPanel::passwordFormSpec(QString()); });
}
