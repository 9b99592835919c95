/*
 * Shows the enterprise's franchise network on one page and its consolidated revenue on a second
 * page pushed from it. Both work alike: load() clears the error, draws, asks FranchiseApi and
 * stores the answer in data_, and render() rebuilds the whole column in body_ from data_, loading_
 * and, on the network page, busy_. Nothing is patched in place, so a changed field shows only
 * after the next render(). latest_ marks the newest request, and an answer to an older one is
 * dropped. Creating a network and adding or removing a member end in load() on success.
 */
#include "app/pages/security/franchise_screen.h"

#include "app/kit/form_sheet.h"
#include "app/kit/page_stack.h"
#include "app/pages/security/security_page_support.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {


// The page frame: back control, and a scrolling column the page fills.
QVBoxLayout* franchiseFrame(QWidget* page, const QString& name) {
    page->setObjectName(name);
    // A child widget does not paint its Window colour by itself; without this the palette set
    // below would have no visible effect.
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(CorvantaColors::pageBackground));
    page->setPalette(pal);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, QColor::fromRgba(CorvantaColors::ink), 40, Qt::transparent, 12, page);
    back->setObjectName(name + QStringLiteral("Back"));
    // The page itself is the pop target, so the back control works for whichever page the frame
    // was built on.
    QObject::connect(back, &QToolButton::clicked, page, [page] { PageStack::pop(page); });
    auto* scroll = new QScrollArea(page);
    // Lets the inner column follow the viewport's size. The stretches that centre the spinner and
    // push content to the top depend on this spare height.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    auto* body = columnLayout({}, 12, {20, 4, 20, 32});
    // The layout goes in before setWidget, so the scroll area takes over a widget that already has
    // its layout. The caller fills the returned column afterwards and on each render.
    inner->setLayout(body);
    scroll->setWidget(inner);
    attachLayout(page, columnLayout({layoutItem(back, 0, Qt::AlignLeft), layoutItem(scroll, 1)}, 0, {8, 8, 8, 0}));
    return body;
}

// Empties the column before a redraw. Widgets go through deleteLater because a redraw is often
// started by a click on one of them, and the button must outlive its own signal; the layout items
// can be deleted at once.
void franchiseClear(QVBoxLayout* box) {
    while (QLayoutItem* item = box->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        else if (QLayout* l = item->layout()) {
            // Goes one level down, which is enough for the row of period chips, the one layout
            // added directly to a page column. Other rows sit inside a widget and go with it. A
            // deeper nested layout in the column would leave its widgets behind.
            while (QLayoutItem* inner = l->takeAt(0)) {
                if (inner->widget()) inner->widget()->deleteLater();
                delete inner;
            }
        }
        delete item;
    }
}

// The tile is built without a parent and handed to the grid that shows it. The value label takes
// the tile's name plus "Value", for example franchiseMembersValue.
QWidget* franchiseStat(const QString& label, const QString& value, QRgb color, const QString& name) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(QColor::fromRgba(CorvantaColors::line), 1));
    box->setObjectName(name);
    auto* v = new CorvantaText(value, corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold), QColor::fromRgba(color), box);
    v->setObjectName(name + QStringLiteral("Value"));
    // A long amount or a text such as "Multi-devises" may wrap once in a narrow tile.
    v->setMaxLines(2);
    attachLayout(box, columnLayout({new CorvantaText(label, corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaColors::slate), box), v}, 4, {14, 12, 14, 12}));
    return box;
}

// Wraps the centred row in a widget rather than returning a layout, so franchiseClear removes it
// in one step like any other widget.
QWidget* franchiseCentred(QWidget* w) { return layoutHost(rowLayout({layoutStretch(), w, layoutStretch()})); }


// A member's share of the network: a thin rounded bar filled to the share.
class FranchiseShareBar : public QWidget {
public:
    // The fraction is clamped to 0..1, so a share above 100 fills the bar and a negative one
    // leaves it empty. A share of 12.5 % comes in as 0.125 and covers 25 pixels of a bar 200 wide.
    explicit FranchiseShareBar(double fraction, QWidget* parent = nullptr) : QWidget(parent), fraction_(qBound(0.0, fraction, 1.0)) {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Puts the clamped value in a dynamic property, so it can be read from outside although
        // the class has no getter for it.
        setProperty("fraction", fraction_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF r = rect();
        p.setBrush(CorvantaRole::color(CorvantaRole::surfaceSunken));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        // The sunken track is already drawn, so a zero share shows an empty bar and no sliver of
        // green.
        if (fraction_ <= 0) return;
        p.setBrush(CorvantaRole::color(CorvantaRole::statusSuccessFg));
        p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * fraction_, r.height()), r.height() / 2, r.height() / 2);
    }

private:
    double fraction_;
};

// A share as the page writes it: at most two decimals ("12.5 %").
QString franchiseShareText(double percent) {
    // Two decimals are written first, then trailing zeros go together with a separator left bare:
    // 12.50 gives "12.5 %", 100.00 gives "100 %" and 0.00 gives "0 %". The zeros of 100 survive
    // because the match has to reach the end of the text and begins at the separator.
    return QString::number(percent, 'f', 2).remove(QRegularExpression(QStringLiteral("[.,]?0+$"))) + QStringLiteral(" %");
}

} // namespace

// Any role other than "franchisor", an empty one included, reads as franchisee. A caller that must
// show an unknown role differently has to test it first, as the role tile in render() does.
QString franchiseRoleLabel(const QString& role) {
    if (role == u"franchisor") return QCoreApplication::translate("FranchiseScreen", "Franchiseur");
    return QCoreApplication::translate("FranchiseScreen", "Franchisé");
}

// "month" has no branch of its own: it falls through to the last line, as does any unknown key.
QString franchisePeriodLabel(const QString& period) {
    if (period == u"today") return QCoreApplication::translate("FranchiseScreen", "Aujourd’hui");
    if (period == u"week") return QCoreApplication::translate("FranchiseScreen", "Semaine");
    if (period == u"year") return QCoreApplication::translate("FranchiseScreen", "Année");
    return QCoreApplication::translate("FranchiseScreen", "Mois");
}

// ---------------------------------------------------------------- network page

FranchiseScreen::FranchiseScreen(QWidget* parent) : QWidget(parent) {
    // body_ must be set before load(), which renders into it straight away.
    body_ = franchiseFrame(this, QStringLiteral("franchise"));
    load();
}

void FranchiseScreen::open(QWidget* from, std::function<void()> closed) {
    PageStack::push(from, new FranchiseScreen, std::move(closed));
}

// Starts a fetch and draws the waiting state. Only the error is cleared: a network loaded earlier
// stays in data_ and on screen until the answer replaces it, while a page without one shows the
// spinner.
void FranchiseScreen::load() {
    loading_ = true;
    data_.error.reset();
    render();
    const int g = latest_.start();
    FranchiseApi::fetchFranchiseWithError(this, [this, g](FranchiseResult r) {
        // load() can run again before an earlier answer arrives, for example after a member is
        // added. Only the answer to the latest start() may change data_, or old data could
        // overwrite new.
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        // The result replaces data_ as a whole, so error, network, members and role on screen come
        // from the same answer.
        data_ = std::move(r);
        render();
    });
}

// Rebuilds the page from the current state, which is in turn the spinner, the error with a retry,
// the missing network with its create button, or the network card with its members. Each of the
// first three returns early and adds its own closing stretch.
void FranchiseScreen::render() {
    franchiseClear(body_);
    if (loading_ && !data_.network && !data_.error) {
        body_->addStretch(1);
        body_->addWidget(franchiseCentred(new CorvantaProgressRing(32, 3, CorvantaPalette::color(CorvantaPalette::emerald500))));
        body_->addStretch(1);
        return;
    }
    body_->addWidget(new CorvantaPremiumHero(QCoreApplication::translate("FranchiseScreen", "Réseau franchise"),
                                             QCoreApplication::translate("FranchiseScreen", "Reliez vos sociétés franchiseur / franchisés"),
                                             CorvantaGradient::of({CorvantaPalette::emerald500, CorvantaPalette::emerald600})));
    // Tested before the missing network, because a failed fetch may carry no network and would
    // otherwise be shown as an enterprise that has none.
    if (data_.error) {
        auto* e = new CorvantaText(*data_.error, corvantaBodyFont(CorvantaFontSize::body), CorvantaPalette::color(CorvantaPalette::red500));
        e->setObjectName(QStringLiteral("franchiseError"));
        e->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        auto* retry = new CorvantaButton(QCoreApplication::translate("FranchiseScreen", "Réessayer"), CorvantaButton::Look::outlined, CorvantaPalette::color(CorvantaPalette::emerald500));
        retry->setObjectName(QStringLiteral("franchiseRetry"));
        connect(retry, &QPushButton::clicked, this, [this] { load(); });
        body_->addWidget(e);
        body_->addWidget(franchiseCentred(retry));
        body_->addStretch(1);
        return;
    }
    const QString role = data_.role.value_or(QString());
    // franchiseRoleLabel would call an empty or unknown role a franchisee, so only the two known
    // roles reach it and the rest show a dash.
    const QString roleText = role == u"franchisor" || role == u"franchisee" ? franchiseRoleLabel(role) : QStringLiteral("—");
    body_->addWidget(new AdaptiveWrapGrid({franchiseStat(QCoreApplication::translate("FranchiseScreen", "Membres"), QString::number(data_.members.size()), CorvantaPalette::emerald500,
                                                         QStringLiteral("franchiseMembers")),
                                           franchiseStat(QCoreApplication::translate("FranchiseScreen", "Rôle"), roleText, CorvantaPalette::indigo600, QStringLiteral("franchiseRole"))},
                                          160, 10, 10));
    if (!data_.network) {
        body_->addWidget(new CorvantaEmptyState(LucideIcons::network, QCoreApplication::translate("FranchiseScreen", "Aucun réseau franchise")));
        auto* create = new CorvantaButton(QCoreApplication::translate("FranchiseScreen", "Créer un réseau"), CorvantaButton::Look::filled,
                                          CorvantaPalette::color(CorvantaPalette::emerald500));
        create->setObjectName(QStringLiteral("franchiseCreate"));
        create->setMinimumWidth(220);
        create->setMetrics(48, 14);
        // Disabled while the creation sheet is open, since createNetwork() sets busy_ and renders
        // again before it opens the sheet.
        create->setEnabled(!busy_);
        connect(create, &QPushButton::clicked, this, [this] { createNetwork(); });
        body_->addWidget(franchiseCentred(create));
        body_->addStretch(1);
        return;
    }
    auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 18).withBorder(QColor::fromRgba(CorvantaColors::line), 1));
    const QString name = ApiRead::text(data_.network->value(u"name")).value_or(QString());
    auto* title = new CorvantaText(name.isEmpty() ? QStringLiteral("—") : name, corvantaTitleFont(CorvantaFontSize::title3), QColor::fromRgba(CorvantaColors::ink), card);
    title->setObjectName(QStringLiteral("franchiseNetworkName"));
    auto* stats = corvantaIconButton(LucideIcons::chartColumn, 18, CorvantaPalette::color(CorvantaPalette::indigo600), 40, corvantaAlpha(CorvantaPalette::indigo600, 0.1), 12, card);
    stats->setToolTip(QCoreApplication::translate("FranchiseScreen", "CA consolidé"));
    connect(stats, &QToolButton::clicked, this, [this] { FranchiseStatsScreen::open(this); });
    auto* row = rowLayout({new CorvantaIconAvatar(LucideIcons::network, CorvantaPalette::color(CorvantaPalette::emerald500), card),
                           LayoutItem(columnLayout({title, new CorvantaText(QCoreApplication::translate("FranchiseScreen", "Réseau"), corvantaBodyFont(CorvantaFontSize::caption),
                                                                            QColor::fromRgba(CorvantaColors::slate), card)},
                                                   2),
                                      1),
                           stats},
                          10, {14, 12, 14, 12});
    // Only the owner of the network gets the control to add a member. It goes at the end of the
    // row before the row is installed on the card.
    if (data_.isOwner) {
        auto* add = corvantaIconButton(LucideIcons::userPlus, 18, CorvantaPalette::color(CorvantaPalette::emerald500), 40, corvantaAlpha(CorvantaPalette::emerald500, 0.1), 12, card);
        add->setObjectName(QStringLiteral("franchiseAdd"));
        add->setToolTip(QCoreApplication::translate("FranchiseScreen", "Ajouter un franchisé"));
        add->setEnabled(!busy_);
        connect(add, &QToolButton::clicked, this, [this] { addMember(); });
        row->addWidget(add);
    }
    card->setLayout(row);
    body_->addWidget(card);
    auto* link = new CorvantaButton(QCoreApplication::translate("FranchiseScreen", "Voir le CA consolidé"), CorvantaButton::Look::outlined,
                                    CorvantaPalette::color(CorvantaPalette::indigo600));
    link->setObjectName(QStringLiteral("franchiseStatsLink"));
    connect(link, &QPushButton::clicked, this, [this] { FranchiseStatsScreen::open(this); });
    body_->addWidget(link);
    // Numbers the rows for their object names and starts from 0 on each render, so a name follows
    // the position in the list and not the member.
    int i = 0;
    for (const QJsonObject& m : data_.members) {
        const QString mRole = ApiRead::text(m.value(u"role")).value_or(QString());
        QString mName = ApiRead::text(m.value(u"enterprise_name")).value_or(QString());
        // Only a missing or null name falls back to the id: without a name, enterprise 12 shows as
        // "Entreprise #12".
        if (m.value(u"enterprise_name").isNull() || m.value(u"enterprise_name").isUndefined())
            mName = QCoreApplication::translate("FranchiseScreen", "Entreprise #") + ApiRead::text(m.value(u"enterprise_id")).value_or(QString());
        QString sub = franchiseRoleLabel(mRole);
        const QString email = ApiRead::text(m.value(u"enterprise_email")).value_or(QString());
        if (!email.isEmpty()) sub += QStringLiteral(" · ") + email;
        auto* line = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(QColor::fromRgba(CorvantaColors::line), 1));
        line->setObjectName(QStringLiteral("franchiseMember%1").arg(i));
        auto* texts = columnLayout({new CorvantaText(mName, corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), QColor::fromRgba(CorvantaColors::ink), line),
                                    new CorvantaText(sub, corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaColors::slate), line)},
                                   2);
        QWidget* end;
        // The owner can remove franchisees but is offered no such control on the franchisor's own
        // row. Rows without the control show the role as a badge in its place.
        if (data_.isOwner && mRole != u"franchisor") {
            auto* remove = corvantaIconButton(LucideIcons::trash2, 18, CorvantaPalette::color(CorvantaPalette::red500), 36, corvantaAlpha(CorvantaPalette::red500, 0.1), 10, line);
            remove->setObjectName(QStringLiteral("franchiseRemove%1").arg(i));
            remove->setEnabled(!busy_);
            // The member is captured by copy, because the loop reference ends here and a later
            // load() replaces the list it points into.
            connect(remove, &QToolButton::clicked, this, [this, m] { removeMember(m); });
            end = remove;
        } else {
            end = new CorvantaBadge(franchiseRoleLabel(mRole), QColor::fromRgba(mRole == u"franchisor" ? CorvantaPalette::emerald500 : CorvantaPalette::sky500), std::nullopt, line);
        }
        attachLayout(line, rowLayout({LayoutItem(texts, 1), layoutItem(end, 0, Qt::AlignVCenter)}, 10, {14, 10, 14, 10}));
        body_->addWidget(line);
        ++i;
    }
    body_->addStretch(1);
}

// Asks for a name and sends it as "create_network". The page stays busy for as long as the sheet
// is open, so the create button behind it is disabled.
void FranchiseScreen::createNetwork() {
    FormSpec f;
    f.name = QStringLiteral("franchiseNetworkForm");
    f.title = Tr3("FranchiseScreen", "Créer un réseau");
    f.submitLabel = Tr3("FranchiseScreen", "Enregistrer");
    f.cancelLabel = Tr3("FranchiseScreen", "Annuler");
    f.accent = CorvantaPalette::emerald500;
    f.fields = {FieldSpec::text(QStringLiteral("name"), Tr3("FranchiseScreen", "Nom du réseau"))
                    .require()
                    .max(120)
                    .from(QCoreApplication::translate("FranchiseScreen", "Mon réseau franchise"))};
    // Captures nothing from the page: the form brings its own values, receiver and done callback,
    // and the API answers the form directly. The page hears of the outcome only through the
    // callback given to open().
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        FranchiseApi::franchiseAction(QStringLiteral("create_network"), {.name = v.text(QStringLiteral("name"))}, rx, std::move(done));
    };
    // busy_ is set before render(), because render() reads it when it creates the buttons.
    busy_ = true;
    render();
    FormSheet::open(this, std::move(f), [this](std::optional<bool> saved) {
        // Cleared before either branch so that the redraw enables the buttons again. A saved
        // network needs fresh data; a cancelled sheet only needs the redraw.
        busy_ = false;
        if (saved && *saved) load();
        else render();
    });
}

// Adds a member by the e-mail address of its enterprise, which the backend call receives as
// enterpriseEmail.
void FranchiseScreen::addMember() {
    FormSpec f;
    f.name = QStringLiteral("franchiseMemberForm");
    f.title = Tr3("FranchiseScreen", "Ajouter un franchisé");
    f.submitLabel = Tr3("FranchiseScreen", "Enregistrer");
    f.cancelLabel = Tr3("FranchiseScreen", "Annuler");
    f.accent = CorvantaPalette::emerald500;
    f.fields = {FieldSpec::email(QStringLiteral("enterprise_email"), Tr3("FranchiseScreen", "E-mail de l’entreprise")).require()};
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        FranchiseApi::franchiseAction(QStringLiteral("add_member"), {.enterpriseEmail = v.text(QStringLiteral("enterprise_email"))}, rx, std::move(done));
    };
    // Leaving the sheet without saving changed nothing on the page, so there is no redraw for that
    // case.
    FormSheet::open(this, std::move(f), [this](std::optional<bool> saved) {
        if (saved && *saved) load();
    });
}

// Asks for confirmation, sends "remove_member" and then reloads, or on failure restores the page
// and shows the error. busy_ covers only the request, not the time the dialog is open.
void FranchiseScreen::removeMember(const QJsonObject& member) {
    // This is the id of the membership record, not the enterprise_id used for the fallback name.
    // It is read now so that the callbacks carry a number instead of the record.
    const qint64 id = parseInt(member.value(u"id"));
    CorvantaConfirmOptions o;
    o.message = ApiRead::text(member.value(u"enterprise_name")).value_or(QString());
    o.cancelLabel = QCoreApplication::translate("FranchiseScreen", "Annuler");
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<FranchiseScreen> guard(this);
    showCorvantaConfirmDialog(this, QCoreApplication::translate("FranchiseScreen", "Retirer le membre"), QCoreApplication::translate("FranchiseScreen", "Supprimer"),
                              [guard, id](std::optional<bool> yes) {
                                  // The page may have gone or another action may have started
                                  // while the dialog was open, so both are checked again here and
                                  // not only when the button was drawn.
                                  if (!guard || !yes || !*yes || guard->busy_) return;
                                  guard->busy_ = true;
                                  // Redraws with busy_ set, which disables the add and remove
                                  // buttons until the request is answered.
                                  guard->render();
                                  FranchiseApi::franchiseAction(QStringLiteral("remove_member"), {.memberId = id}, guard, [guard](ApiActionResult r) {
                                      // Reset before load() or render(), since both draw the
                                      // buttons from it at once.
                                      guard->busy_ = false;
                                      if (r.success) return guard->load();
                                      guard->render();
                                      // An absent or empty error text is replaced by the general
                                      // one, so the notice is not blank.
                                      securitySnack(guard, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error, false);
                                  });
                              },
                              o);
}

// ---------------------------------------------------------------- statistics page

FranchiseStatsScreen::FranchiseStatsScreen(QWidget* parent) : QWidget(parent) {
    // The frame comes first for the same reason as on the network page: load() draws immediately.
    body_ = franchiseFrame(this, QStringLiteral("franchiseStats"));
    load();
}

void FranchiseStatsScreen::open(QWidget* from, std::function<void()> closed) {
    PageStack::push(from, new FranchiseStatsScreen, std::move(closed));
}

// Fetches the figures for period_. The members shown so far stay until the answer comes; the
// spinner appears only when there are none to show.
void FranchiseStatsScreen::load() {
    loading_ = true;
    data_.error.reset();
    render();
    const int g = latest_.start();
    FranchiseApi::fetchFranchiseStatsWithError(period_, this, [this, g](FranchiseStatsResult r) {
        // Matters most when periods are switched quickly: after "week" and then "year", a late
        // answer for the week must not replace the year's figures.
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        data_ = std::move(r);
        render();
    });
}

// Rebuilds the page. The header and the period chips are drawn before the error and the missing
// network are tested, so in both cases the user can still pick another period.
void FranchiseStatsScreen::render() {
    franchiseClear(body_);
    if (loading_ && data_.members.isEmpty() && !data_.error) {
        body_->addStretch(1);
        body_->addWidget(franchiseCentred(new CorvantaProgressRing(32, 3, CorvantaPalette::color(CorvantaPalette::indigo600))));
        body_->addStretch(1);
        return;
    }
    const QString name = data_.network ? ApiRead::text(data_.network->value(u"name")).value_or(QString()) : QString();
    body_->addWidget(new CorvantaPremiumHero(QCoreApplication::translate("FranchiseScreen", "CA consolidé"),
                                             name.isEmpty() ? QCoreApplication::translate("FranchiseScreen", "Chiffre d’affaires du réseau franchise")
                                                            : name,
                                             CorvantaGradient::indigo()));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(CorvantaSpace::sm);
    for (const char* key : {"today", "week", "month", "year"}) {
        // Captured by value in the click handler below, so each chip keeps its own key after the
        // loop has moved on.
        const QString k = QString::fromLatin1(key);
        auto* chip = new QPushButton(franchisePeriodLabel(k));
        chip->setObjectName(QStringLiteral("franchiseStatsPeriod_") + k);
        chip->setCheckable(true);
        // period_ alone decides which chip is checked. A click redraws the row through load(), so
        // no exclusive button group is needed, and clicking the chip already checked simply
        // fetches the same period again.
        chip->setChecked(k == period_);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{border:1px solid @slate200;border-radius:@radius.field;padding:@space.s @space.mdPlus;background:@white;color:@slate700;}"
                                           "QPushButton:checked{background:@indigo50;border-color:@indigo600;color:@indigo600;font-weight:600;}")));
        // clicked reports user clicks only, so the setChecked above cannot start a fetch.
        connect(chip, &QPushButton::clicked, this, [this, k] {
            period_ = k;
            load();
        });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    // The chips are created without a parent; adding their row to the column gives them one.
    body_->addLayout(chips);
    const QString from = ApiRead::text(data_.period.value(u"from")).value_or(QString());
    const QString to = ApiRead::text(data_.period.value(u"to")).value_or(QString());
    // The range comes from the answer and not from the chosen key, and is left out unless both
    // ends are present.
    if (!from.isEmpty() && !to.isEmpty())
        body_->addWidget(new CorvantaText(from + QStringLiteral(" → ") + to, corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaColors::slate)));
    // The error takes over the page only when there are no members to show; a result that carries
    // both goes on to the figures. It comes before the test for a network so that a failed fetch
    // does not read as a missing one.
    if (data_.error && data_.members.isEmpty()) {
        auto* e = new CorvantaText(*data_.error, corvantaBodyFont(CorvantaFontSize::body), CorvantaPalette::color(CorvantaPalette::red500));
        e->setObjectName(QStringLiteral("franchiseStatsError"));
        e->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        auto* retry = new CorvantaButton(QCoreApplication::translate("FranchiseScreen", "Réessayer"), CorvantaButton::Look::outlined, CorvantaPalette::color(CorvantaPalette::indigo600));
        retry->setObjectName(QStringLiteral("franchiseStatsRetry"));
        connect(retry, &QPushButton::clicked, this, [this] { load(); });
        body_->addWidget(e);
        body_->addWidget(franchiseCentred(retry));
        body_->addStretch(1);
        return;
    }
    if (!data_.network) {
        body_->addWidget(new CorvantaEmptyState(LucideIcons::network, QCoreApplication::translate("FranchiseScreen", "Aucun réseau franchise")));
        body_->addStretch(1);
        return;
    }
    // Kept as raw JSON values because null has a meaning here that a number would lose: a null or
    // absent revenue shows as "Multi-devises" and a null average ticket as a dash, instead of a
    // zero amount.
    const QJsonValue revenue = data_.totals.value(u"revenue");
    const QJsonValue avgTicket = data_.totals.value(u"avg_ticket");
    const QString symbol = data_.currencySymbol;
    body_->addWidget(new AdaptiveWrapGrid(
        {franchiseStat(QCoreApplication::translate("FranchiseScreen", "CA réseau"),
                       revenue.isNull() || revenue.isUndefined() ? QCoreApplication::translate("FranchiseScreen", "Multi-devises")
                                                                 : ProductsFormat::money(revenue, symbol),
                       CorvantaPalette::indigo600, QStringLiteral("franchiseStatsKpi0")),
         franchiseStat(QCoreApplication::translate("FranchiseScreen", "Ventes"), QString::number(parseInt(data_.totals.value(u"sales_count"))), CorvantaPalette::emerald500,
                       QStringLiteral("franchiseStatsKpi1")),
         franchiseStat(QCoreApplication::translate("FranchiseScreen", "Membres"),
                       // Totals without a member count: the members listed.
                       QString::number(ApiRead::wholeNumber(data_.totals.value(u"members_count")).value_or(data_.members.size())), CorvantaPalette::sky500,
                       QStringLiteral("franchiseStatsKpi2")),
         franchiseStat(QCoreApplication::translate("FranchiseScreen", "Ticket moyen"),
                       avgTicket.isNull() || avgTicket.isUndefined() ? QStringLiteral("—") : ProductsFormat::money(avgTicket, symbol), CorvantaPalette::amber500,
                       QStringLiteral("franchiseStatsKpi3"))},
        150, 10, 10));
    // Explains the tile above: with different currencies there is no network sum, and the amounts
    // are to be read company by company.
    if (!data_.sameCurrency) {
        auto* notice = new CorvantaText(QCoreApplication::translate("FranchiseScreen", "Devises différentes : le total réseau n’est pas additionné, consultez chaque société."),
                                        corvantaBodyFont(CorvantaFontSize::label), CorvantaPalette::color(CorvantaPalette::amber500));
        notice->setObjectName(QStringLiteral("franchiseStatsNotice"));
        body_->addWidget(notice);
    }
    auto* section = new CorvantaText(QCoreApplication::translate("FranchiseScreen", "Par société") + QStringLiteral(" · ") + franchisePeriodLabel(period_),
                                     corvantaTitleFont(CorvantaFontSize::title3), QColor::fromRgba(CorvantaColors::ink));
    section->setObjectName(QStringLiteral("franchiseStatsSection"));
    body_->addWidget(section);
    // The section title stays above this line, so the user sees which period had no sales.
    if (data_.members.isEmpty())
        body_->addWidget(new CorvantaText(QCoreApplication::translate("FranchiseScreen", "Aucune vente sur la période"), corvantaBodyFont(CorvantaFontSize::body),
                                          QColor::fromRgba(CorvantaColors::slate)));
    int i = 0;
    for (const QJsonObject& m : data_.members) {
        const QString own = ApiRead::text(m.value(u"currency_symbol")).value_or(QString());
        // An amount is written in the member's own currency where the record gives a symbol, and
        // otherwise in the network's. With a network in € and a member in $, that member's revenue
        // shows in $.
        const QString sym = own.isEmpty() ? symbol : own;
        auto* line = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::card)
                                         .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
        line->setObjectName(QStringLiteral("franchiseStatsRow%1").arg(i++));
        const QString role = ApiRead::text(m.value(u"role")).value_or(QString());
        // A missing count shows as 0, so the detail line keeps its three parts.
        const QString sales = ApiRead::text(m.value(u"sales_count")).value_or(QStringLiteral("0"));
        // A percentage, not a fraction: 12.5 is written as "12.5 %" in the detail line and divided
        // by 100 for the bar.
        const double share = ProductsParse::decimal(m.value(u"share_percent"));
        // Joins the sales count, the share and today's revenue, in that order. Today's amount is
        // shown whichever period is chosen.
        const QString detail = QStringList{sales + u' ' + QCoreApplication::translate("FranchiseScreen", "Ventes").toLower(), franchiseShareText(share),
                                           QCoreApplication::translate("FranchiseScreen", "Aujourd’hui") + QStringLiteral(": ") +
                                               ProductsFormat::money(QJsonValue(ProductsParse::decimal(m.value(u"revenue_today"))), sym)}
                                   .join(QStringLiteral(" · "));
        const QString name = ApiRead::text(m.value(u"enterprise_name")).value_or(QString());
        auto* badge = new CorvantaBadge(franchiseRoleLabel(role), QColor::fromRgba(role == u"franchisor" ? CorvantaPalette::emerald500 : CorvantaPalette::sky500));
        auto* amount = new CorvantaText(ProductsFormat::money(QJsonValue(ProductsParse::decimal(m.value(u"revenue"))), sym),
                                        CorvantaType::font(TypeStyle::title2), CorvantaRole::color(CorvantaRole::statusSuccessFg), line);
        amount->setObjectName(QStringLiteral("franchiseStatsRevenue"));
        auto* detailText = new CorvantaText(detail, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted), line);
        detailText->setObjectName(QStringLiteral("franchiseStatsDetail"));
        // The bar clamps its fraction while the detail text prints the share as received, so a
        // value outside 0..100 can still be read there.
        auto* bar = new FranchiseShareBar(share / 100.0, line);
        bar->setObjectName(QStringLiteral("franchiseStatsShare"));
        // Constructed on the row's box, which installs it there. The badge has no parent until the
        // header row joins this column.
        auto* col = new QVBoxLayout(line);
        col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::md);
        col->setSpacing(CorvantaSpace::xs);
        auto* head = new QHBoxLayout;
        head->setSpacing(CorvantaSpace::sm);
        // The stretch of 1 gives the name the spare width and pushes the role badge to the far
        // end.
        head->addWidget(new CorvantaText(name.isEmpty() ? QStringLiteral("—") : name, CorvantaType::font(TypeStyle::bodyStrong),
                                         CorvantaRole::color(CorvantaRole::textPrimary), line),
                        1);
        head->addWidget(badge);
        col->addLayout(head);
        col->addWidget(amount);
        col->addWidget(detailText);
        col->addWidget(bar);
        body_->addWidget(line);
    }
    // Takes up the remaining height, so a short list stays at the top and its rows are not spread
    // out.
    body_->addStretch(1);
}
