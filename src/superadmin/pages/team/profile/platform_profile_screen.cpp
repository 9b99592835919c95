/*
 * Builds a scrolling profile page from data fetched through PlatformProfileApi, plus two form
 * sheets that edit the identity and the password. The constructor sets up a permanent column and
 * calls load(), which stores the answer in the screen's fields. render() then clears that column
 * and rebuilds it from those fields, so a change on screen is made by changing a field and
 * rendering again. A saved edit comes back through load(), while a changed password is just
 * confirmed with a short notice. Both sheets are described by a FormSpec whose submit step checks
 * the values with refusal() before a request is sent.
 */
#include "superadmin/pages/team/profile/platform_profile_screen.h"

#include "app/theme/console_palette.h"
#include "app/kit/form_sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "superadmin/pages/team/team_common.h"
#include "superadmin/services/platform_team_api.h"
#include "app/kit/kit_card.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Empties a layout and destroys the widgets in it. takeAt() only detaches an item, so the widget
// and the item have to be deleted here. The recursion matters for rows added with addLayout():
// their cards are children of the page widget, not of the row layout, and would stay on screen if
// just the layout went away. For a nested layout the item is the layout itself, so the last delete
// frees it too.
void platformProfileClear(QLayout* l) {
    while (QLayoutItem* it = l->takeAt(0)) {
        if (it->layout()) platformProfileClear(it->layout());
        delete it->widget();
        delete it;
    }
}

// A label that runs an action after a press held for half a second.
class ProfileLongPressLabel : public QLabel {
public:
    // The callback runs from a single-shot timer, so one press triggers it at most once, at the
    // 500 ms mark while the button is still down, not on release. The timer is a member of the
    // label and stops existing with it, so a rebuild of the page in the middle of a press cancels
    // the action.
    ProfileLongPressLabel(const QString& text, std::function<void()> held, QWidget* parent)
        : QLabel(text, parent), held_(std::move(held)) {
        timer_.setSingleShot(true);
        timer_.setInterval(500);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            if (held_) held_();
        });
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Only the left button arms the timer. The base class handler is still called so that the
        // label keeps its normal mouse behaviour.
        if (e->button() == Qt::LeftButton) timer_.start();
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release before 500 ms cancels the action: after 300 ms nothing happens, while after
        // 700 ms the callback has already run and the stop has no effect.
        timer_.stop();
        QLabel::mouseReleaseEvent(e);
    }

private:
    std::function<void()> held_;
    QTimer timer_;
};

QLabel* platformProfileChip(const QString& text, QRgb color, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // One colour serves both the text and its tinted background, so callers pass just the
    // foreground. The numbered placeholders are filled first, and themed() then resolves the @
    // tokens in the finished string.
    l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:%1;background:%2;border-radius:8px;padding:@space.xxs @space.sm;font-size:@overline;font-weight:700")
                         .arg(teamColorCss(color), teamColorCss(color, 26))));
    return l;
}

QPushButton* platformProfileTile(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text + QStringLiteral("   ›"), parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(42);
    b->setStyleSheet(CorvantaStyle::themed("QPushButton{background:@surfaceCard;color:@textPrimary;border:1px solid @borderSubtle;border-radius:12px;text-align:left;"
                     "padding:0 @space.mdPlus;font-weight:600}"));
    return b;
}
} // namespace

// The position in this list becomes the number in the tile's object name in render(). The three
// common entries are therefore 0 to 2 for every role, and an entry inserted ahead of them would
// shift those names.
QList<PlatformProfileScreen::Shortcut> PlatformProfileScreen::shortcuts(const QString& role) {
    QList<Shortcut> s{{QStringLiteral("Paramètres plateforme"), PlatformSection::platformConfig},
                      {QStringLiteral("Journal plateforme"), PlatformSection::platformActivity},
                      {QStringLiteral("Aide propriétaire"), PlatformSection::help}};
    // The role is compared exactly, including case. An empty role, as before a profile has been
    // loaded, gives the three common entries.
    if (role == u"super_admin") s << Shortcut{QStringLiteral("Équipe propriétaire"), PlatformSection::platformUsers};
    return s;
}

// Zero stays singular, as French requires: 0 gives "0 entrée", 1 gives "1 entrée" and 2 gives "2
// entrées".
QString PlatformProfileScreen::entriesText(int n) {
    return QStringLiteral("%1 entrée%2").arg(n).arg(n >= 2 ? QStringLiteral("s") : QString());
}

// The layout has to exist before load() is called on the last line, because load() renders at once
// and render() writes into column_. Either callback may be empty; the click handlers test for that
// before calling.
PlatformProfileScreen::PlatformProfileScreen(PlatformSelect onSelect, std::function<void()> onLogout, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)), onLogout_(std::move(onLogout)) {
    setObjectName(QStringLiteral("platformProfileScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the width of the viewport, so that word-wrapped labels break at
    // the visible edge instead of forcing a sideways scroll.
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    column_ = new QVBoxLayout(inner);
    column_->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    column_->setSpacing(CorvantaSpace::md);
    // The scroll area takes ownership of the inner widget here. Its layout is already installed at
    // this point, which QScrollArea needs in order to size the content.
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    load();
}

// Starts a fresh fetch and shows the spinner meanwhile. It can be called again at any moment, as
// the retry button and the edit sheet do. The previous user_, stats_ and lists are kept during the
// fetch and after a failure, but render() does not show them while loading_ or error_ is set.
void PlatformProfileScreen::load() {
    loading_ = true;
    error_.reset();
    render();
    // Numbers the request so that only the latest answer counts. If load() runs twice, the
    // requests carry 1 and 2; when the answer to 1 arrives, generation_ is already 2 and the
    // answer is dropped without touching loading_, which still belongs to request 2.
    const int g = ++generation_;
    PlatformProfileApi::instance().fetchProfile(this, [this, g](PlatformRead<PlatformProfileData> r) {
        if (g != generation_) return;
        loading_ = false;
        if (!r.data) {
            // error_ must end up holding a value here, since render() uses its presence to choose
            // the error view. The generic text covers a failure that brings no message.
            error_ = r.error.value_or(QStringLiteral("Erreur serveur"));
        } else {
            user_ = r.data->user;
            stats_ = r.data->stats;
            activity_ = r.data->recentActivity;
            impersonations_ = r.data->recentImpersonations;
            // New lists start folded again, so a state chosen for the old entries is not carried
            // over to different ones.
            activityExpanded_ = impersonationsExpanded_ = false;
        }
        render();
    });
}

// Builds one foldable card, for recent actions or for impersonations depending on the last flag.
// expanded points to a member of the screen, not to a local: the click handlers keep the pointer
// and flip the flag after this method has returned, and the next render() reads it back. With 5
// entries and a folded card the result is a header ending in "5 entrées  ▾", three rows and a
// button "Afficher 2 de plus".
QWidget* PlatformProfileScreen::collapsible(const QString& name, const QString& title, const QList<QJsonObject>& entries,
                                            bool* expanded, const QString& emptyText, bool impersonations) {
    auto* card = new KitCard(nullptr, 16);
    card->setObjectName(name);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    const int n = int(entries.size());
    auto* header = new QPushButton(card);
    header->setObjectName(name + QStringLiteral("Header"));
    header->setFlat(true);
    // With three entries or fewer nothing is hidden, so the header is disabled and has no arrow.
    // This limit, the one in the button below and the one in visibleCount() have to stay equal.
    header->setEnabled(n > 3);
    header->setText(title + (n > 0 ? QStringLiteral("  ·  ") + entriesText(n) : QString()) + (n > 3 ? (*expanded ? QStringLiteral("  ▴") : QStringLiteral("  ▾")) : QString()));
    header->setStyleSheet(CorvantaStyle::themed("QPushButton{text-align:left;font-weight:800;color:@textPrimary;border:none;background:transparent}"));
    // The flag is flipped before render(), because the rebuilt card takes its arrow, its rows and
    // its button text from it.
    connect(header, &QPushButton::clicked, this, [this, expanded] {
        *expanded = !*expanded;
        render();
    });
    col->addWidget(header);
    // An empty text means the caller wants no placeholder. The impersonation card passes none, as
    // render() leaves that card out when its list is empty.
    if (n == 0 && !emptyText.isEmpty()) {
        auto* e = new QLabel(QStringLiteral("ⓘ ") + emptyText, card);
        e->setObjectName(name + QStringLiteral("Empty"));
        e->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
        col->addWidget(e);
        return card;
    }
    // With 5 entries this is 3 when folded and 5 when expanded; with 2 entries it is 2 in both
    // cases, so the loop stays inside the list.
    const int shown = visibleCount(n, *expanded);
    for (int i = 0; i < shown; ++i) {
        const QJsonObject& e = entries[i];
        auto* row = new QWidget(card);
        row->setObjectName(QStringLiteral("%1Row_%2").arg(name).arg(i));
        auto* rl = new QVBoxLayout(row);
        rl->setContentsMargins(0, CorvantaSpace::xs, 0, CorvantaSpace::xs);
        if (impersonations) {
            // A running session changes three things together: the title colour, the "En cours"
            // prefix and the style of the date.
            const bool active = teamIsTrue(e.value(u"active"));
            const QRgb color = active ? CorvantaRole::markWarning : CorvantaConsolePalette::violet;
            auto* t = new QLabel(teamText(e, u"enterprise_name"), row);
            t->setStyleSheet(QStringLiteral("font-weight:700;color:%1").arg(teamColorCss(color)));
            auto* who = new QLabel(teamText(e, u"employee_name"), row);
            auto* date = new QLabel((active ? QStringLiteral("En cours · ") : QString()) + platformDate(e.value(u"started_at")), row);
            date->setObjectName(QStringLiteral("profileImpersonationDate"));
            date->setStyleSheet(CorvantaStyle::themed(active ? "color:@markWarning;font-weight:700" : "color:@textMuted"));
            rl->addWidget(t);
            rl->addWidget(who);
            rl->addWidget(date);
        } else {
            const bool failed = teamIsTrue(e.value(u"failed"));
            // themed() is applied to the fixed span alone, before the action label is joined to
            // it, so an @ inside the label is not treated as a style token. The label is escaped
            // because it shares a rich text string with the markup of the dot.
            auto* t = new QLabel((failed ? CorvantaStyle::themed(QStringLiteral("<span style='color:@markDanger'>●</span> ")) : CorvantaStyle::themed(QStringLiteral("<span style='color:@consoleViolet'>●</span> "))) +
                                     platformJournalActionLabel(e).toHtmlEscaped(),
                                 row);
            t->setTextFormat(Qt::RichText); // the coloured dot; the action is escaped
            t->setObjectName(QStringLiteral("profileActivityTitle"));
            t->setProperty("failed", failed);
            t->setStyleSheet(CorvantaStyle::themed("font-weight:700;color:@textPrimary"));
            rl->addWidget(t);
            // An entry without a summary gets no label at all, which avoids an empty line between
            // the title and the date.
            if (const QString s = teamText(e, u"summary"); !s.isEmpty()) {
                auto* sl = new QLabel(s, row);
                sl->setWordWrap(true);
                sl->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
                rl->addWidget(sl);
            }
            auto* d = new QLabel(platformDate(e.value(u"created_at")), row);
            d->setStyleSheet(CorvantaStyle::themed("color:@textSubtle;font-size:@overline"));
            rl->addWidget(d);
        }
        col->addWidget(row);
    }
    if (n > 3) {
        // Counts the rows hidden when folded, so 5 entries offer 2 more. It flips the same flag as
        // the header, which keeps both controls in step.
        auto* more = new QPushButton(*expanded ? QStringLiteral("Masquer") : QStringLiteral("Afficher %1 de plus").arg(n - 3), card);
        more->setObjectName(name + QStringLiteral("More"));
        more->setFlat(true);
        connect(more, &QPushButton::clicked, this, [this, expanded] {
            *expanded = !*expanded;
            render();
        });
        col->addWidget(more, 0, Qt::AlignLeft);
    }
    return card;
}

// Rebuilds the whole column from the current fields. The states are tested in a fixed order:
// loading first, then error, then content. load() sets loading_ and clears error_ before calling
// this, so a retry shows the spinner and not the old message.
void PlatformProfileScreen::render() {
    platformProfileClear(column_);
    // The column sits on the inner widget of the scroll area. Clearing it removes the contents but
    // keeps the layout and that widget, so both can be reused for each rebuild.
    QWidget* parent = column_->parentWidget();
    if (loading_) {
        column_->addStretch();
        auto* ring = new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accentAlt), parent);
        ring->setObjectName(QStringLiteral("profileSpinner"));
        column_->addWidget(ring, 0, Qt::AlignCenter);
        column_->addStretch();
        return;
    }
    if (error_) {
        column_->addStretch();
        auto* e = new QLabel(QStringLiteral("⚠ ") + *error_, parent);
        e->setObjectName(QStringLiteral("profileError"));
        e->setWordWrap(true);
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(CorvantaStyle::themed("color:@markDanger"));
        column_->addWidget(e);
        auto* retry = new QPushButton(QStringLiteral("Réessayer"), parent);
        retry->setObjectName(QStringLiteral("profileRetry"));
        connect(retry, &QPushButton::clicked, this, &PlatformProfileScreen::load);
        column_->addWidget(retry, 0, Qt::AlignCenter);
        column_->addStretch();
        return;
    }
    // Header.
    auto* hero = kitGradientBox(CorvantaShape::hero, true, parent);
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
    auto* ht = new QLabel(QStringLiteral("Profil propriétaire"), hero);
    ht->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-size:@font.heroFigure;font-weight:800")));
    auto* hs = new QLabel(QStringLiteral("Compte ") + teamText(user_, u"role_label", QStringLiteral("Super Admin")), hero);
    hs->setObjectName(QStringLiteral("profileHeroSubtitle"));
    hs->setStyleSheet(CorvantaStyle::themed("color:@white/220"));
    hl->addWidget(ht);
    hl->addWidget(hs);
    column_->addWidget(hero);

    // Account card.
    auto* account = new KitCard(parent, 16);
    auto* al = new QHBoxLayout(account);
    al->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    al->addWidget(new PlatformUserAvatar(user_, 58, account), 0, Qt::AlignTop);
    auto* ac = new QVBoxLayout;
    auto* name = new QLabel(teamText(user_, u"name"), account);
    name->setObjectName(QStringLiteral("profileName"));
    name->setStyleSheet(CorvantaStyle::themed("font-size:@title3;font-weight:800;color:@textPrimary"));
    // The handler captures the screen and not the address, so copyEmail() reads user_ at the
    // moment the press has been held long enough.
    auto* email = new ProfileLongPressLabel(teamText(user_, u"email"), [this] { copyEmail(); }, account);
    email->setObjectName(QStringLiteral("profileEmail"));
    email->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
    auto* chips = new QHBoxLayout;
    chips->addWidget(platformProfileChip(teamText(user_, u"role_label"), CorvantaConsolePalette::violet, QStringLiteral("profileRoleChip"), account));
    // The visible text comes from status_label, while the colour is looked up by status_key, with
    // "active" as the default key.
    chips->addWidget(platformProfileChip(teamText(user_, u"status_label"), teamStatus().roles(teamText(user_, u"status_key", QStringLiteral("active"))).fg,
                                 QStringLiteral("profileStatusChip"), account));
    chips->addStretch();
    ac->addWidget(name);
    ac->addWidget(email);
    ac->addLayout(chips);
    al->addLayout(ac, 1);
    auto* edit = new QPushButton(QStringLiteral("Modifier"), account);
    edit->setObjectName(QStringLiteral("profileEdit"));
    connect(edit, &QPushButton::clicked, this, &PlatformProfileScreen::openEdit);
    al->addWidget(edit, 0, Qt::AlignTop);
    column_->addWidget(account);

    // Counters.
    auto* stats = new QHBoxLayout;
    // Each key is used twice: to read the counter from stats_ and to name the tile, as in
    // profileStat_impersonation_count. A renamed key therefore changes the tile's object name as
    // well.
    const struct { const char* label; const char* key; } boxes[] = {
        {"Impersonations", "impersonation_count"}, {"Annonces", "announcements_count"}, {"Articles aide", "help_articles_count"}};
    for (const auto& b : boxes) {
        auto* tile = new KitCard(parent, 14);
        tile->setObjectName(QStringLiteral("profileStat_") + QLatin1String(b.key));
        auto* tl = new QVBoxLayout(tile);
        tl->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
        auto* v = new QLabel(teamText(stats_, QString::fromLatin1(b.key), QStringLiteral("0")), tile);
        v->setObjectName(QStringLiteral("profileStatValue"));
        v->setStyleSheet(CorvantaStyle::themed("font-size:@title2;font-weight:800;color:@textPrimary"));
        tl->addWidget(v);
        tl->addWidget(new QLabel(QString::fromUtf8(b.label), tile));
        stats->addWidget(tile);
    }
    column_->addLayout(stats);

    // The banner exists only while at least one session is running; a count of zero adds no
    // widget. A click hands over to the impersonation section through onSelect_.
    if (const qint64 running = teamInteger(stats_.value(u"active_impersonation_count")); running > 0) {
        auto* banner = new QPushButton(QStringLiteral("%1 session(s) active(s)").arg(running), parent);
        banner->setObjectName(QStringLiteral("profileActiveBanner"));
        banner->setCursor(Qt::PointingHandCursor);
        banner->setStyleSheet(CorvantaStyle::themed("QPushButton{background:@orange50;color:@statusWarningFg;border:1px solid @orange300;border-radius:12px;"
                              "padding:@space.smPlus;font-weight:700;text-align:left}"));
        connect(banner, &QPushButton::clicked, this, [this] {
            if (onSelect_) onSelect_(PlatformSection::impersonation);
        });
        column_->addWidget(banner);
    }

    // Session strip.
    auto* strip = new QHBoxLayout;
    // A ready-made label from the answer is preferred; otherwise the raw created_at value is
    // formatted here.
    const QString created = teamText(user_, u"created_label", platformDate(user_.value(u"created_at")));
    // Both tuples must have the same type, two QString values and a C string, because the loop
    // runs over an initializer list. created is built beforehand as a QString for that reason too.
    for (const auto& [label, value, key] : {std::tuple{QStringLiteral("Dernière connexion"), teamText(user_, u"last_login_label", QStringLiteral("—")), "profileLastLogin"},
                                            std::tuple{QStringLiteral("Créé le"), created, "profileCreated"}}) {
        auto* half = new KitCard(parent, 14);
        auto* hl2 = new QVBoxLayout(half);
        hl2->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
        auto* l = new QLabel(label, half);
        l->setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
        auto* v = new QLabel(value, half);
        v->setObjectName(QLatin1String(key));
        v->setWordWrap(true);
        v->setStyleSheet(CorvantaStyle::themed("font-weight:700;color:@textPrimary"));
        hl2->addWidget(l);
        hl2->addWidget(v);
        strip->addWidget(half);
    }
    column_->addLayout(strip);

    // Shortcuts.
    auto* sh = new QLabel(QStringLiteral("Raccourcis"), parent);
    sh->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary"));
    column_->addWidget(sh);
    int i = 0;
    for (const Shortcut& s : shortcuts(teamText(user_, u"role"))) {
        auto* tile = platformProfileTile(QStringLiteral("profileShortcut_%1").arg(i++), s.label, parent);
        // Copied out of the shortcut because the click handler outlives this loop, whereas s
        // refers into a temporary list that is gone once the loop ends.
        const PlatformSection section = s.section;
        connect(tile, &QPushButton::clicked, this, [this, section] {
            if (onSelect_) onSelect_(section);
        });
        column_->addWidget(tile);
    }

    auto* act = collapsible(QStringLiteral("profileActivity"), QStringLiteral("Activité récente"), activity_, &activityExpanded_,
                            QStringLiteral("Aucune action enregistrée pour ce compte."), false);
    // collapsible() returns a card without a parent, so it is attached to the page here before it
    // goes into the column.
    act->setParent(parent);
    column_->addWidget(act);
    // Unlike the activity card, which shows a placeholder, this one is left out entirely when
    // there is nothing to list.
    if (!impersonations_.isEmpty()) {
        auto* imp = collapsible(QStringLiteral("profileImpersonations"), QStringLiteral("Impersonations récentes"), impersonations_,
                                &impersonationsExpanded_, {}, true);
        imp->setParent(parent);
        column_->addWidget(imp);
    }
    auto* security = platformProfileTile(QStringLiteral("profileSecurity"), QStringLiteral("Sécurité du compte — Changer le mot de passe"), parent);
    connect(security, &QPushButton::clicked, this, &PlatformProfileScreen::openPassword);
    column_->addWidget(security);
    auto* logout = new QPushButton(QStringLiteral("Déconnexion"), parent);
    logout->setObjectName(QStringLiteral("profileLogout"));
    logout->setMinimumHeight(44);
    logout->setStyleSheet(CorvantaStyle::themed("QPushButton{background:@statusDangerBg;color:@markDanger;border:1px solid @red300;border-radius:12px;font-weight:700}"));
    connect(logout, &QPushButton::clicked, this, [this] {
        if (onLogout_) onLogout_();
    });
    column_->addWidget(logout);
    column_->addStretch();
}

void PlatformProfileScreen::copyEmail() {
    // Copies the address held in user_, whatever the label shows, and confirms it since the
    // clipboard gives no visible sign.
    QApplication::clipboard()->setText(teamText(user_, u"email"));
    teamSnack(this, QStringLiteral("Email copié"));
}

void PlatformProfileScreen::openEdit() {
    // The sheet may finish after this screen has been destroyed, so its callback holds a QPointer,
    // which turns null in that case, instead of a plain this.
    QPointer<PlatformProfileScreen> self(this);
    ProfileEditSheet::open(this, user_, [self](std::optional<bool> saved) {
        // A missing value counts as not saved, so closing the sheet without a result causes
        // neither a notice nor a reload.
        if (!self || !saved.value_or(false)) return;
        teamSnack(self, QStringLiteral("Profil mis à jour"));
        // The name, the e-mail and the avatar are drawn from user_, so the profile is fetched
        // again rather than patched from the form.
        self->load();
    });
}

// Works like openEdit() but without a reload, because nothing on the page is derived from the
// password.
void PlatformProfileScreen::openPassword() {
    QPointer<PlatformProfileScreen> self(this);
    ProfilePasswordSheet::open(this, [self](std::optional<bool> changed) {
        if (self && changed.value_or(false)) teamSnack(self, QStringLiteral("Mot de passe modifié"));
    });
}

// ================================================================ sheets

std::optional<QString> ProfileEditSheet::refusal(const QString& name, const QString& email) {
    if (name.trimmed().isEmpty()) return QStringLiteral("Nom requis");
    if (!email.trimmed().contains(u'@')) return QStringLiteral("Email invalide");
    return std::nullopt;
}

CorvantaModalRoute* ProfileEditSheet::open(QWidget* from, const QJsonObject& user, std::function<void(std::optional<bool>)> done) {
    return FormSheet::open(from, form(user), std::move(done));
}

FormSpec ProfileEditSheet::form(const QJsonObject& user) {
    FormSpec f;
    f.name = QStringLiteral("profileEdit");
    f.title = Tr3::untranslated(u"Modifier le profil");
    f.subtitle = Tr3::untranslated(u"Nom et email du compte connecté");
    f.icon = LucideIcons::userCog;
    f.accent = CorvantaRole::accentAlt;
    f.submitLabel = Tr3::untranslated(u"Enregistrer");
    f.fields << FieldSpec::text(QStringLiteral("name"), Tr3::untranslated(u"Nom affiché")).from(teamText(user, u"name")).require(Tr3::untranslated(u"Nom requis"))
             << FieldSpec::email(QStringLiteral("email"), Tr3::untranslated(u"Email de connexion")).from(teamText(user, u"email")).require(Tr3::untranslated(u"Email invalide"))
             << FieldSpec::customField(QStringLiteral("note"), [role = teamText(user, u"role_label")](FormSheet*) {
                    // The role was captured as text when the form was described, so this factory
                    // does not depend on the user object still being alive when the sheet calls
                    // it.
                    auto* l = new QLabel(QStringLiteral("Le rôle (%1) ne peut être modifié que par un Super Admin depuis Équipe propriétaire.").arg(role));
                    l->setObjectName(QStringLiteral("profileEditNote"));
                    l->setWordWrap(true);
                    l->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
                    FormFieldEditor e;
                    e.widget = l;
                    // Undefined is how Qt's JSON classes express the absence of a value. The note
                    // is read-only and submit takes nothing from it.
                    e.value = [] { return QJsonValue(QJsonValue::Undefined); };
                    return e;
                });
    // Captures nothing, so it stays valid without the screen. Name and e-mail are trimmed once
    // here, and the trimmed texts are both checked and sent.
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done doneWrite) {
        const QString name = v.text(QStringLiteral("name")).trimmed();
        const QString email = v.text(QStringLiteral("email")).trimmed();
        // A refusal is reported through the same callback as a server answer, so the sheet handles
        // both alike and no request goes out. Returning here also keeps the callback from being
        // used a second time below.
        if (const auto no = refusal(name, email)) return doneWrite(ApiActionResult::failure(*no));
        PlatformProfileUpdate u;
        u.name = name;
        u.email = email;
        PlatformProfileApi::instance().updateProfile(u, rx, std::move(doneWrite));
    };
    return f;
}

// Checks in the order of the fields and returns the first problem. Nothing is trimmed, so spaces
// count as characters of a password. The length is QString::size(), which counts UTF-16 units:
// seven letters are refused and eight pass, after which the confirmation must match exactly.
std::optional<QString> ProfilePasswordSheet::refusal(const QString& current, const QString& next, const QString& confirm) {
    if (current.isEmpty()) return QStringLiteral("Mot de passe actuel requis");
    if (next.size() < 8) return QStringLiteral("Nouveau mot de passe : 8 caractères minimum");
    if (confirm != next) return QStringLiteral("Les mots de passe ne correspondent pas");
    return std::nullopt;
}

CorvantaModalRoute* ProfilePasswordSheet::open(QWidget* from, std::function<void(std::optional<bool>)> done) {
    return FormSheet::open(from, form(), std::move(done));
}

FormSpec ProfilePasswordSheet::form() {
    FormSpec f;
    f.name = QStringLiteral("profilePassword");
    f.title = Tr3::untranslated(u"Changer le mot de passe");
    f.subtitle = Tr3::untranslated(u"Vérification du mot de passe actuel requise");
    f.icon = LucideIcons::lockKeyhole;
    f.accent = CorvantaRole::accentAlt;
    f.submitLabel = Tr3::untranslated(u"Mettre à jour");
    // The eight-character rule is said under the new password.
    FieldSpec nextField = FieldSpec::password(QStringLiteral("next"), Tr3::untranslated(u"Nouveau mot de passe"))
                         .require(Tr3::untranslated(u"Nouveau mot de passe : 8 caractères minimum"));
    // Applies the same limit as refusal(), so a change to the minimum has to be made in both
    // places and in the messages. A value that is not a string converts to an empty one, has
    // length 0 and is refused.
    nextField.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        if (v.toString().size() >= 8) return std::nullopt;
        return Tr3::untranslated(u"Nouveau mot de passe : 8 caractères minimum");
    };
    // The match between the two new entries is not tested at field level, since validate receives
    // one value. It is tested in submit, where refusal() sees the three texts together.
    f.fields << FieldSpec::password(QStringLiteral("current"), Tr3::untranslated(u"Mot de passe actuel"))
                    .require(Tr3::untranslated(u"Mot de passe actuel requis"))
             << nextField
             << FieldSpec::password(QStringLiteral("confirm"), Tr3::untranslated(u"Confirmer"))
                    .require(Tr3::untranslated(u"Les mots de passe ne correspondent pas"));
    // The texts are read as typed, without the trimming used for the name and e-mail, because a
    // space may be part of a password. The confirmation is sent along with the other two.
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done doneWrite) {
        const QString current = v.text(QStringLiteral("current"));
        const QString next = v.text(QStringLiteral("next"));
        const QString confirm = v.text(QStringLiteral("confirm"));
        if (const auto no = refusal(current, next, confirm)) return doneWrite(ApiActionResult::failure(*no));
        PlatformProfileApi::instance().changePassword(current, next, confirm, rx, std::move(doneWrite));
    };
    return f;
}
