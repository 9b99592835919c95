/*
 * Drives two modal sheets for support sessions: one shows a session and can close it while it
 * runs, the other takes an enterprise, an employee and a reason and starts a new one. In both, an
 * event changes the fields and a render function then empties its layout and rebuilds it from
 * them. Loads of details and employees carry a generation number, so an answer overtaken by a
 * newer request is dropped, while acting_ and submitting_ hold back a second write during a
 * pending one. After an accepted start, openAndEnter calls the hook stored by setTenantHomeEntry,
 * which must be installed beforehand for the window to change over.
 */
#include "superadmin/pages/team/impersonation_sheets.h"

#include "app/theme/console_palette.h"
#include "app/theme/corvanta_roles.h"
#include "core/text/search_fold.h"

#include "app/kit/sheet.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "superadmin/pages/team/team_common.h"
#include "superadmin/services/platform_impersonation_api.h"
#include "superadmin/widgets/platform_status.h"
#include "app/kit/kit_card.h"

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
// Empties a layout for a rebuild, going down into nested layouts first. The widgets are destroyed
// at once, not on a later event loop turn, so a pointer to an earlier row is dead after this
// returns.
void impClear(QLayout* l) {
    while (QLayoutItem* it = l->takeAt(0)) {
        if (it->layout()) impClear(it->layout());
        // The widget has to go before its item, since the item is what knows the pointer. Spacers
        // and nested layouts give null here, and deleting null does nothing.
        delete it->widget();
        delete it;
    }
}

// Makes one row of a pick list. subColor shows in the disabled state only and then tints the whole
// row, title included; an enabled row keeps the primary text colour.
QPushButton* impChoice(const QString& name, const QString& title, const QString& sub, QRgb subColor, bool selected,
                       QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    // A selected "Alpha" with sub "Retail" reads "✓ Alpha", a line break, then "Retail". With an
    // empty sub the line break goes too, so the row stays one line high.
    b->setText(corvantaLiteralText((selected ? QStringLiteral("✓ ") : QString()) + title + (sub.isEmpty() ? QString() : u'\n' + sub)));
    // arg() fills the template before themed() sees it, because the background put in for %1 can
    // itself be a theme token that themed() still has to resolve.
    b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{text-align:left;padding:@space.sm @space.md;border:none;border-bottom:1px solid @borderSubtle;"
                                    "background:%1;color:@textPrimary;font-weight:600}"
                                    "QPushButton:disabled{color:%2}")
                         .arg(selected ? QStringLiteral("@violet100") : QStringLiteral("white"), teamColorCss(subColor))));
    b->setToolTip(sub);
    return b;
}

QLabel* impHint(const QString& text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setStyleSheet(CorvantaStyle::themed("background:@surfaceSunken;color:@textMuted;border-radius:10px;padding:@space.smPlus"));
    return l;
}

QLabel* impSection(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary;margin-top:@space.s"));
    return l;
}
} // namespace

// ================================================================ session sheet

CorvantaModalRoute* ImpersonationDetailSheet::open(QWidget* from, qint64 sessionId, const QJsonObject& row,
                                                   std::function<void()> onChanged) {
    // The factory copies row and onChanged, so it does not lean on the caller's variables. The
    // sheet's own result is ignored: a change reaches the opener through onChanged, while the
    // sheet is still open.
    return Sheet::open<bool>(
        from, Sheet::Kind::form,
        [=](CorvantaModalRoute* route) { return new ImpersonationDetailSheet(route, sessionId, row, onChanged); },
        [](std::optional<bool>) {});
}

ImpersonationDetailSheet::ImpersonationDetailSheet(CorvantaModalRoute* route, qint64 sessionId, const QJsonObject& row,
                                                   std::function<void()> onChanged)
    : route_(route), sessionId_(sessionId), row_(row), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("impersonationDetail"));
    setMinimumHeight(460);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // content_ stays for the life of the sheet and only its layout is emptied and refilled, so
    // render() never touches the outer layout.
    content_ = new QWidget(this);
    // A layout built with a widget as parent installs itself there, which is why the pointer is
    // not kept and content_->layout() finds it on the next line.
    new QVBoxLayout(content_);
    content_->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content_);
    // Has to come last: load() renders straight away and needs content_ with its layout in place.
    load();
}

// Runs on opening and again after a successful force end. loaded_ is not cleared here, so a reload
// keeps the present details on view instead of going back to the ring.
void ImpersonationDetailSheet::load() {
    loading_ = true;
    error_.reset();
    render();
    // Two loads in a row take 1 and 2. If the answer to the first arrives late, it compares 1 with
    // generation_ 2 and returns without touching any field.
    const int g = ++generation_;
    PlatformImpersonationApi::instance().fetchDetail(sessionId_, this, [this, g](PlatformRead<PlatformImpersonationDetailResult> r) {
        if (g != generation_) return;
        loading_ = false;
        // Both branches leave loaded_ set. After a failure it holds the row the sheet was opened
        // with, so render() can show those facts under the error message.
        if (r.data) loaded_ = r.data->log;
        else {
            error_ = r.error.value_or(QStringLiteral("Erreur"));
            loaded_ = row_;
        }
        render();
    });
}

// Rebuilds everything from loading_, loaded_, error_ and acting_. Whoever changes one of these has
// to call it again, as no widget is updated in place.
void ImpersonationDetailSheet::render() {
    impClear(content_->layout());
    auto* col = static_cast<QVBoxLayout*>(content_->layout());
    // The ring stands alone only on the first load. Once loaded_ has a value, a load in progress
    // changes nothing on screen.
    if (loading_ && !loaded_) {
        col->addStretch();
        col->addWidget(new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), content_), 0, Qt::AlignCenter);
        col->addStretch();
        return;
    }
    const QJsonObject& s = shown();
    QLabel *title = nullptr, *sub = nullptr;
    // The header's close button can outlive the route, so it holds a QPointer and does nothing
    // once the route is gone.
    QPointer<CorvantaModalRoute> route(route_);
    // The header creates the title and subtitle labels and hands them back through the two
    // pointers, which are null until this call returns.
    auto* band = teamSheetHeader(objectName(), LucideIcons::userCheck, &title, &sub, [route] {
        if (route) route->closeWithoutValue();
    }, content_, CorvantaRole::accent, CorvantaRole::consoleGradientSky);
    title->setText(teamText(s, u"enterprise_name", QStringLiteral("Session")));
    // Room for two lines of a long enterprise name plus 8 px: a line spacing of 20 gives 48.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 8);
    sub->setText(teamText(s, u"employee_name"));
    auto* chip = new PlatformChip(platformImpersonationStatusChip(s), band);
    chip->setObjectName(QStringLiteral("impersonationDetailStatus"));
    // The cast is unchecked and relies on teamSheetHeader giving the band a QVBoxLayout. The same
    // assumption is needed by anyone who adds to the band.
    static_cast<QVBoxLayout*>(band->layout())->addWidget(chip, 0, Qt::AlignLeft);
    col->addWidget(band);

    auto* body = new QWidget(content_);
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::lg);
    if (error_) {
        auto* e = new QLabel(*error_, body);
        e->setObjectName(QStringLiteral("impersonationDetailError"));
        e->setWordWrap(true);
        e->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@materialRed700")));
        bl->addWidget(e);
    }
    auto* card = new KitCard(body, 14);
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    // Decides two things below: whether the end time is shown, and whether the session can be
    // closed from here.
    const bool active = teamIsTrue(s.value(u"is_active"));
    auto line = [cl, card](const QString& label, const QString& value, const char* key) {
        teamInfoRow(cl, label, value, 100, card, QStringLiteral("impersonationDetail_") + QLatin1String(key));
    };
    line(QStringLiteral("Admin"), teamText(s, u"platform_user_name", QStringLiteral("—")), "admin");
    line(QStringLiteral("Entreprise"), teamText(s, u"enterprise_name", QStringLiteral("—")), "enterprise");
    line(QStringLiteral("Employé"), teamText(s, u"employee_name", QStringLiteral("—")), "employee");
    // Email and role rows are left out when the key is missing or null, unlike the rows above,
    // which then show a dash.
    if (s.contains(u"employee_email") && !s.value(u"employee_email").isNull())
        line(QStringLiteral("Email"), teamText(s, u"employee_email"), "email");
    if (s.contains(u"employee_role") && !s.value(u"employee_role").isNull())
        line(QStringLiteral("Rôle"), teamText(s, u"employee_role"), "role");
    line(QStringLiteral("Début"), platformDateTime(s.value(u"started_at")), "start");
    // A running session shows a dash whatever ended_at holds.
    line(QStringLiteral("Fin"), active ? QStringLiteral("—") : platformDateTime(s.value(u"ended_at")), "end");
    line(QStringLiteral("Durée"), teamText(s, u"duration_label", QStringLiteral("—")), "duration");
    line(QStringLiteral("IP"), teamText(s, u"ip_address", QStringLiteral("—")), "ip");
    line(QStringLiteral("Motif"), teamText(s, u"reason", QStringLiteral("—")), "reason");
    bl->addWidget(card);
    if (active) {
        bl->addWidget(impSection(QStringLiteral("Actions"), body));
        auto* end = new QPushButton(QStringLiteral("Clôturer la session"), body);
        end->setObjectName(QStringLiteral("impersonationForceEnd"));
        // Greyed out while a force end is pending; the ring below shows at the same time, as both
        // follow acting_.
        end->setEnabled(!acting_);
        end->setMinimumHeight(42);
        end->setStyleSheet(CorvantaStyle::themed("QPushButton{background:@surfaceCard;color:@markDanger;border:1px solid @red300;border-radius:12px;"
                           "font-weight:700;text-align:left;padding:0 @space.mdPlus}"));
        connect(end, &QPushButton::clicked, this, &ImpersonationDetailSheet::forceEnd);
        bl->addWidget(end);
    }
    if (acting_) bl->addWidget(new CorvantaProgressRing(24, 3, QColor(CorvantaRole::markDanger), body), 0, Qt::AlignCenter);
    bl->addStretch();
    // The scroll area takes ownership of body. Being resizable, it lets body follow its width, and
    // the stretch of 1 gives it the height left under the header.
    auto* scroll = new QScrollArea(content_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    col->addWidget(scroll, 1);
}

// Asks first and sends nothing itself. The guard covers a request already on its way, not a dialog
// that is still open.
void ImpersonationDetailSheet::forceEnd() {
    if (acting_) return;
    // The answer can come after the sheet has been closed and destroyed, so the callback checks
    // this pointer before using the sheet.
    QPointer<ImpersonationDetailSheet> self(this);
    CorvantaConfirmOptions o;
    o.message = QStringLiteral("La session sera marquée comme terminée dans le journal d'audit.");
    o.cancelLabel = QStringLiteral("Annuler");
    o.destructive = true;
    showCorvantaConfirmDialog(this, QStringLiteral("Clôturer cette session ?"), QStringLiteral("Clôturer"),
                              [self](std::optional<bool> yes) {
                                  // A dialog dismissed without an answer gives an empty optional,
                                  // which counts as no.
                                  if (self && yes.value_or(false)) self->sendForceEnd();
                              },
                              o);
}

void ImpersonationDetailSheet::sendForceEnd() {
    // Tested again because two dialogs may have been opened before either was confirmed. The first
    // yes sets acting_, and the second ends here.
    if (acting_) return;
    acting_ = true;
    // Rebuilds the sheet with the button disabled and the ring below it, before the request goes
    // out.
    render();
    PlatformActionArgs args;
    args.id = QJsonValue(sessionId_);
    PlatformImpersonationApi::instance().postAction(QStringLiteral("force_end"), args, this, [this](ApiActionResult r) {
        // Cleared before the render in either branch below; otherwise the rebuilt button would
        // stay disabled and the ring would keep turning.
        acting_ = false;
        if (!r.success) {
            // Rendering brings the button back, so the user can try again after the error message.
            render();
            teamErrorSnack(this, r.error.value_or(QStringLiteral("Erreur")));
            return;
        }
        // The opener hears of the change first, then the sheet fetches the session anew. Status
        // and end time thus come from the backend's answer and are not patched into loaded_ here.
        if (onChanged_) onChanged_();
        load();
        // A missing message and an empty one are treated alike: both show the default text.
        const QString text = r.message.value_or(QString());
        teamSnack(this, text.isEmpty() ? QStringLiteral("Session clôturée") : text);
    });
}

// ================================================================ start sheet

namespace {
// Holds the one tenant-home hook of the process. Being a function-local static, it is built on
// first use, so the setter may be called at any point of start-up. Until then the function is
// empty and tests false.
ImpersonationStartSheet::TenantHomeEntry& impTenantHomeEntry() {
    static ImpersonationStartSheet::TenantHomeEntry e;
    return e;
}
} // namespace

// A later call replaces the hook of an earlier one.
void ImpersonationStartSheet::setTenantHomeEntry(TenantHomeEntry entry) { impTenantHomeEntry() = std::move(entry); }

CorvantaModalRoute* ImpersonationStartSheet::open(QWidget* from, const QJsonObject& filters,
                                                  std::function<void(std::optional<QString>)> done) {
    return Sheet::open<QString>(
        from, Sheet::Kind::form, [filters](CorvantaModalRoute* route) { return new ImpersonationStartSheet(route, filters); },
        std::move(done));
}

// Runs the whole path: open the sheet, wait for its result, enter the tenant home, then report
// through done. done is called with false when the sheet closes without a message, and it may be
// left empty.
void ImpersonationStartSheet::openAndEnter(QWidget* from, const QJsonObject& filters, std::function<void(bool)> done) {
    QPointer<QWidget> opener(from);
    open(from, filters, [opener, done](std::optional<QString> message) {
        // Tests for the presence of a message, not its text: an empty string still means an
        // accepted start and gets the default text below.
        if (!message) {
            if (done) done(false);
            return;
        }
        // The client already stands for the employee: nothing of the console may stay.
        QWidget* home = nullptr;
        // home stays null if the opener has been destroyed or no hook is set. The snack is then
        // skipped, but done still receives true, because the start itself was accepted.
        if (opener && impTenantHomeEntry()) home = impTenantHomeEntry()(opener);
        if (home) teamSnack(home, message->isEmpty() ? QStringLiteral("Connexion client établie") : *message);
        if (done) done(true);
    });
}

bool ImpersonationStartSheet::employeeActive(const QJsonObject& employee) {
    // A missing key gives an undefined value, which fails isDouble(), as do JSON true and the
    // string "1". A stored 1 or 1.0 passes, and 2 fails the comparison.
    const QJsonValue v = employee.value(u"is_active");
    return v.isDouble() && v.toDouble() == 1.0;
}

QList<QJsonObject> ImpersonationStartSheet::matchingEnterprises(const QList<QJsonObject>& all, const QString& filter) {
    QList<QJsonObject> out;
    for (const QJsonObject& e : all) {
        if (!searchMatches(teamText(e, u"name"), filter)) continue;
        out << e;
        // Checked after the append, so the twelfth match is kept and the rest of the list is not
        // read. The input order stands, so a later match is reached by typing a narrower filter.
        if (out.size() == 12) break;
    }
    return out;
}

// Returns the first reason that applies, as text for the user. start() relies on an empty result
// before it dereferences both ids.
std::optional<QString> ImpersonationStartSheet::refusal(std::optional<qint64> enterprise, std::optional<qint64> employee,
                                                        const QString& reason) {
    // Zero and negative ids are treated like no choice at all.
    if (!enterprise || *enterprise <= 0) return QStringLiteral("Sélectionnez une entreprise");
    if (!employee || *employee <= 0) return QStringLiteral("Sélectionnez un employé");
    // The length counts after trimming: "  abc  " has 3 characters left and is refused, "abcde"
    // passes.
    if (reason.trimmed().size() < 5) return QStringLiteral("Motif requis (min. 5 caractères)");
    return std::nullopt;
}

ImpersonationStartSheet::ImpersonationStartSheet(CorvantaModalRoute* route, const QJsonObject& filters) : route_(route) {
    setObjectName(QStringLiteral("impersonationStart"));
    // Entries that are not objects are skipped, and a missing "enterprises" key gives an empty
    // array, so the sheet then opens with the "none" line.
    for (const QJsonValue& v : filters.value(u"enterprises").toArray())
        if (v.isObject()) enterprises_ << v.toObject();
    setMinimumHeight(560);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QLabel *title = nullptr, *sub = nullptr;
    QPointer<CorvantaModalRoute> r(route_);
    outer->addWidget(teamSheetHeader(objectName(), LucideIcons::logIn, &title, &sub, [r] {
        if (r) r->closeWithoutValue(); // refused by the route while a start runs
    }, this, CorvantaRole::accentAlt, CorvantaRole::accent));
    title->setText(QStringLiteral("Connexion client"));
    sub->setText(QStringLiteral("Impersonation support"));

    // Created without a parent; the scroll area adopts it at the end of the constructor. The inner
    // widget of the enterprise list is handled the same way.
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::lg);
    col->addWidget(impSection(QStringLiteral("Entreprise"), body));
    filter_ = new QLineEdit(body);
    filter_->setObjectName(QStringLiteral("impersonationStartFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filtrer les entreprises…"));
    // Each edit of the text redraws the list. The slot needs enterpriseBox_ and enterpriseScroll_,
    // which do not exist yet, so no text may be set on the field before they are created.
    connect(filter_, &QLineEdit::textChanged, this, &ImpersonationStartSheet::renderEnterprises);
    col->addWidget(filter_);
    auto* entScroll = new QScrollArea(body);
    entScroll->setObjectName(QStringLiteral("impersonationStartEnterprises"));
    entScroll->setWidgetResizable(true);
    // The same 200 px cap the minimum height in renderEnterprises(); the two have to change
    // together.
    entScroll->setMaximumHeight(200);
    enterpriseScroll_ = entScroll;
    entScroll->setStyleSheet(CorvantaStyle::themed("QScrollArea{border:1px solid @borderSubtle;border-radius:10px;background:@surfaceCard}"));
    auto* entInner = new QWidget;
    enterpriseBox_ = new QVBoxLayout(entInner);
    enterpriseBox_->setContentsMargins(0, 0, 0, 0);
    enterpriseBox_->setSpacing(0);
    entScroll->setWidget(entInner);
    col->addWidget(entScroll);
    col->addWidget(impSection(QStringLiteral("Employé"), body));
    auto* empHolder = new QWidget(body);
    employeeBox_ = new QVBoxLayout(empHolder);
    employeeBox_->setContentsMargins(0, 0, 0, 0);
    employeeBox_->setSpacing(0);
    col->addWidget(empHolder);
    col->addWidget(impSection(QStringLiteral("Motif (audit)"), body));
    col->addWidget(new QLabel(QStringLiteral("Motif support"), body));
    reason_ = new QPlainTextEdit(body);
    reason_->setObjectName(QStringLiteral("impersonationStartReason"));
    // The example number goes in through arg(): "#4521" written out reads as a colour to the style check.
    reason_->setPlaceholderText(QStringLiteral("Ex. Ticket #%1 — vérification facturation…").arg(4521));
    // Three lines of text plus 16 px: a line spacing of 17 gives 67.
    reason_->setFixedHeight(reason_->fontMetrics().lineSpacing() * 3 + 16);
    col->addWidget(reason_);
    auto* info = new QLabel(QStringLiteral("Vous serez connecté en tant que cet employé. La session est journalisée (IP, horaires)."), body);
    info->setWordWrap(true);
    info->setStyleSheet(CorvantaStyle::themed("background:@accentSoft;color:@indigo800;border-radius:10px;padding:@space.smPlus"));
    col->addWidget(info);
    submit_ = new QPushButton(QStringLiteral("Se connecter en tant que client"), body);
    submit_->setObjectName(QStringLiteral("impersonationStartSubmit"));
    submit_->setMinimumHeight(46);
    submit_->setCursor(Qt::PointingHandCursor);
    submit_->setStyleSheet(CorvantaStyle::themed("QPushButton{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 @accentAlt,stop:1 @accent);"
                           "color:@textOnAccent;font-weight:800;border:none;border-radius:12px}"));
    connect(submit_, &QPushButton::clicked, this, &ImpersonationStartSheet::start);
    col->addWidget(submit_);
    col->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    // Both wait until the filter field and the two boxes exist. The first fills the list, the
    // second shows the hint to choose an enterprise.
    renderEnterprises();
    renderEmployees();
}

// Draws from enterprises_, the filter text and enterprise_, and changes none of them. A chosen
// enterprise that the filter hides therefore stays chosen and gets its tick back when it shows
// again.
void ImpersonationStartSheet::renderEnterprises() {
    impClear(enterpriseBox_);
    QWidget* parent = enterpriseBox_->parentWidget();
    // The count also sets the height below, at 54 px a line plus 4: none or one gives 58, three
    // give 166, four would give 220 and are held at 200.
    const QList<QJsonObject> shown = matchingEnterprises(enterprises_, filter_->text());
    // The box grows with its lines up to its 200 px, then scrolls.
    enterpriseScroll_->setMinimumHeight(std::min(200, int(std::max<qsizetype>(1, shown.size())) * 54 + 4));
    if (shown.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("Aucune entreprise"), parent);
        none->setObjectName(QStringLiteral("impersonationStartNoEnterprise"));
        none->setStyleSheet(CorvantaStyle::themed("color:@textMuted;padding:@space.md"));
        enterpriseBox_->addWidget(none);
        return;
    }
    for (const QJsonObject& e : shown) {
        const qint64 id = teamInteger(e.value(u"id"));
        // enterprise_ == id is false while nothing is chosen, so no row has a tick at first.
        auto* b = impChoice(QStringLiteral("impersonationStartEnterprise_%1").arg(id), teamText(e, u"name"),
                            platformCodeLabel(PlatformStatus::sector(), e, QStringLiteral("sector"), QStringLiteral("sector_label")), CorvantaRole::textMuted, enterprise_ == id, parent);
        connect(b, &QPushButton::clicked, this, [this, id] { selectEnterprise(id); });
        enterpriseBox_->addWidget(b);
    }
    // Takes up spare height, so that a short list stays at the top of the box.
    enterpriseBox_->addStretch();
}

// Shows one of four states, and the order of the tests matters: selectEnterprise() empties
// employees_ while it fetches, so testing for an empty list before loadingEmployees_ would
// announce "none" during each fetch.
void ImpersonationStartSheet::renderEmployees() {
    impClear(employeeBox_);
    QWidget* parent = employeeBox_->parentWidget();
    if (!enterprise_) {
        employeeBox_->addWidget(impHint(QStringLiteral("Choisissez d'abord une entreprise"),
                                        QStringLiteral("impersonationStartChooseFirst"), parent));
        return;
    }
    if (loadingEmployees_) {
        employeeBox_->addWidget(new CorvantaProgressRing(24, 3, QColor(CorvantaRole::accentAlt), parent), 0, Qt::AlignCenter);
        return;
    }
    if (employees_.isEmpty()) {
        employeeBox_->addWidget(impHint(QStringLiteral("Aucun employé pour cette entreprise"),
                                        QStringLiteral("impersonationStartNoEmployee"), parent));
        return;
    }
    for (const QJsonObject& m : employees_) {
        const qint64 id = teamInteger(m.value(u"id"));
        const bool active = employeeActive(m);
        // Empty parts are dropped before joining, so an employee with a role but no email shows
        // the role alone, without a separator.
        QStringList parts;
        for (const QString& p : {teamText(m, u"email"), teamText(m, u"role_name")})
            if (!p.isEmpty()) parts << p;
        auto* b = impChoice(QStringLiteral("impersonationStartEmployee_%1").arg(id), teamText(m, u"name"),
                            parts.join(QStringLiteral(" · ")), active ? CorvantaRole::textMuted : CorvantaConsolePalette::red400, employee_ == id, parent);
        // A disabled button emits no clicked signal, which keeps an inactive employee from
        // becoming employee_ through this list.
        b->setEnabled(active);
        // Only the employee list is redrawn, to move the tick; the fetched employees stay as they
        // are.
        connect(b, &QPushButton::clicked, this, [this, id] {
            employee_ = id;
            renderEmployees();
        });
        employeeBox_->addWidget(b);
    }
}

// Starts over for the given enterprise, even if it was already the chosen one: the employees are
// fetched again and the employee choice is lost.
void ImpersonationStartSheet::selectEnterprise(qint64 id) {
    enterprise_ = id;
    loadingEmployees_ = true;
    employees_.clear();
    // The former choice belongs to the former enterprise; keeping it would let start() send an
    // employee together with the wrong enterprise.
    employee_.reset();
    // The first call moves the tick, the second puts the ring in place of the old employees.
    renderEnterprises();
    renderEmployees();
    // Clicking A and then B gives 1 and 2. A late answer for A finds the counter at 2 and is
    // dropped, otherwise A's employees would be listed under B.
    const int g = ++employeesGeneration_;
    PlatformImpersonationApi::instance().fetchEmployees(id, this, [this, g](PlatformRead<PlatformImpersonationEmployees> r) {
        if (g != employeesGeneration_) return;
        loadingEmployees_ = false;
        if (r.data) {
            employees_ = r.data->employees;
            // Keeps the id of the last active employee seen, which is used only if the count ends
            // at 1. Active flags 0, 1, 0 choose the middle one; 1, 1 count to 2 and leave the
            // choice to the user.
            std::optional<qint64> only;
            int active = 0;
            for (const QJsonObject& m : employees_)
                if (employeeActive(m)) {
                    ++active;
                    only = teamInteger(m.value(u"id"));
                }
            if (active == 1) employee_ = only;
        }
        renderEmployees();
        if (r.error) teamErrorSnack(this, *r.error);
    });
}

// Checks the input, locks the sheet, sends the request and closes with the answer's message. The
// submitting_ flag stops a second call even if it does not come from the button.
void ImpersonationStartSheet::start() {
    if (submitting_) return;
    if (const auto no = refusal(enterprise_, employee_, reason_->toPlainText())) return teamErrorSnack(this, *no);
    submitting_ = true;
    // Until the answer is in, the sheet stays: an accepted start must reach the tenant home.
    route_->setCloseLocked(true);
    submit_->setEnabled(false);
    submit_->setText(QStringLiteral("…"));
    // The ids are dereferenced on the strength of the refusal check above. The reason is sent
    // trimmed, in the form whose length was checked.
    PlatformImpersonationApi::instance().start(*employee_, *enterprise_, reason_->toPlainText().trimmed(), this,
                                               [this](ApiActionResult r) {
                                                   // Undone for both outcomes and before the result is
                                                   // looked at: after a refusal the user can correct
                                                   // the input, try again or leave, and after a success
                                                   // the route has to be free to close.
                                                   submitting_ = false;
                                                   route_->setCloseLocked(false);
                                                   submit_->setEnabled(true);
                                                   submit_->setText(QStringLiteral("Se connecter en tant que client"));
                                                   if (!r.success) {
                                                       teamErrorSnack(this, r.error.value_or(QStringLiteral("Erreur")));
                                                       return;
                                                   }
                                                   message_ = r.message.value_or(QString());
                                                   // Closes with a value even if the message is empty,
                                                   // which is how openAndEnter tells an accepted start
                                                   // from a cancelled sheet.
                                                   route_->close(message_);
                                               });
}
