/*
 * Builds and runs the form that creates platform alerts, either for every active enterprise or for
 * a ticked set. open() puts the widget on a modal route; the constructor builds the controls once,
 * then rebuildList() fills the enterprise rows and refresh() derives texts, visibility and enabled
 * state from the members. A handler that affects the display changes its member first and calls
 * refresh() last, with rebuildList() in between when the rows or their ticks change. save() checks
 * the input, locks the route while the request runs and closes it with true on success.
 */
#include "superadmin/pages/alerts/create_platform_alert_sheet.h"

#include "app/theme/corvanta_roles.h"
#include "core/text/search_fold.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/widgets/corvanta_box.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/services/platform_support_api.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Drops the options that have no value, because the value is what the request sends as type or
// severity. Of {value: "medium"} and {label: "Autre"}, only the first is kept.
QList<QJsonObject> alertSheetOffered(const QList<QJsonObject>& options) {
    QList<QJsonObject> out;
    for (const QJsonObject& o : options)
        if (!entUiText(o, "value").isEmpty()) out << o;
    return out;
}
// The label is what the operator reads; the value travels as item data, which the activated
// handlers read back into type_ and severity_. The starting row is therefore looked up by value,
// not by label.
QComboBox* alertSheetCombo(const QString& name, const QList<QJsonObject>& options, const QString& current, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const QJsonObject& o : options) c->addItem(entUiText(o, "label"), entUiText(o, "value"));
    const int at = c->findData(current);
    c->setCurrentIndex(at >= 0 ? at : (c->count() ? 0 : -1));
    return c;
}
} // namespace

void CreatePlatformAlertSheet::open(QWidget* from, const QList<QJsonObject>& enterprises, const QList<QJsonObject>& severities,
                                    const QList<QJsonObject>& types, std::optional<qint64> initialEnterpriseId,
                                    std::function<void(std::optional<bool>)> done) {
    // The capture by value copies the three lists and the id: the parameters are references to the
    // caller's lists, and the builder must not depend on how long those live.
    Sheet::open<bool>(from, Sheet::Kind::form, 640,
                      [=](CorvantaModalRoute* route) {
                          return new CreatePlatformAlertSheet(enterprises, severities, types, initialEnterpriseId, route);
                      },
                      std::move(done));
}

// Severities and types are filtered on the way in, while the enterprises are kept whole: a row
// without an id still shows, but rebuildList() disables it.
CreatePlatformAlertSheet::CreatePlatformAlertSheet(const QList<QJsonObject>& enterprises, const QList<QJsonObject>& severities,
                                                   const QList<QJsonObject>& types, std::optional<qint64> initialEnterpriseId,
                                                   CorvantaModalRoute* route, QWidget* parent)
    : QWidget(parent), enterprises_(enterprises), severities_(alertSheetOffered(severities)), types_(alertSheetOffered(types)),
      route_(route) {
    setObjectName(QStringLiteral("createPlatformAlertSheet"));
    // A positive id opens the sheet in the selected mode with that enterprise ticked: 42 gives
    // selected_ = {42} and the button "Créer l'alerte". No id, zero or a negative one leaves the
    // default "all" mode.
    if (initialEnterpriseId && *initialEnterpriseId > 0) {
        mode_ = Mode::selected;
        selected_ << *initialEnterpriseId;
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(sheetHeading(QStringLiteral("🔔 Nouvelle alerte"), this));
    auto* sub = new QLabel(QStringLiteral("Notification + email optionnel"), this);
    sub->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
    titles->addWidget(sub);
    head->addLayout(titles, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("createAlertClose"));
    close->setAccessibleName(QStringLiteral("Fermer"));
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
    auto* col = new QVBoxLayout(content);
    col->addWidget(sheetHeading(QStringLiteral("Destinataires"), content));
    auto* modes = new QHBoxLayout;
    allCard_ = new QPushButton(content);
    allCard_->setObjectName(QStringLiteral("createAlertModeAll"));
    selectedCard_ = new QPushButton(content);
    selectedCard_->setObjectName(QStringLiteral("createAlertModeSelected"));
    for (QPushButton* b : {allCard_, selectedCard_}) modes->addWidget(b);
    connect(allCard_, &QPushButton::clicked, this, [this] { setMode(Mode::all); });
    connect(selectedCard_, &QPushButton::clicked, this, [this] { setMode(Mode::selected); });
    col->addLayout(modes);
    banner_ = new QLabel(QStringLiteral("L'alerte sera créée pour chaque entreprise active. Les emails partent vers le contact entreprise "
                                        "et les employés actifs."), content);
    static_cast<QLabel*>(banner_)->setWordWrap(true);
    banner_->setObjectName(QStringLiteral("createAlertAllBanner"));
    banner_->setStyleSheet(CorvantaStyle::themed("background:@accentSoft;color:@indigo800;border-radius:10px;padding:@space.sm"));
    col->addWidget(banner_);
    picker_ = new QWidget(content);
    auto* pl = new QVBoxLayout(picker_);
    pl->setContentsMargins(0, 0, 0, 0);
    search_ = new QLineEdit(picker_);
    search_->setObjectName(QStringLiteral("createAlertSearch"));
    search_->setPlaceholderText(QStringLiteral("Rechercher une entreprise…"));
    // The trimmed text means that a search of spaces alone filters nothing. Ticks live in
    // selected_ and not in the checkboxes, so they survive each rebuild and also hold for rows the
    // search hides.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) {
        query_ = t.trimmed();
        rebuildList();
        refresh();
    });
    pl->addWidget(search_);
    auto* tools = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("Tout cocher"), picker_);
    all->setObjectName(QStringLiteral("createAlertTickAll"));
    auto* none = new QPushButton(QStringLiteral("Effacer"), picker_);
    none->setObjectName(QStringLiteral("createAlertTickNone"));
    // Both buttons act on the rows the search currently shows, so "Effacer" leaves the ticks of
    // hidden rows in place.
    connect(all, &QPushButton::clicked, this, [this] { toggleAllFiltered(true); });
    connect(none, &QPushButton::clicked, this, [this] { toggleAllFiltered(false); });
    badge_ = new QLabel(picker_);
    badge_->setObjectName(QStringLiteral("createAlertSelectedBadge"));
    tools->addWidget(all);
    tools->addWidget(none);
    tools->addStretch();
    tools->addWidget(badge_);
    pl->addLayout(tools);
    auto* box = new QScrollArea(picker_);
    box->setWidgetResizable(true);
    box->setMaximumHeight(220);
    auto* listHolder = new QWidget;
    list_ = new QVBoxLayout(listHolder);
    // The holder already has its layout at this point, as QScrollArea::setWidget requires; the
    // scroll area then owns it.
    box->setWidget(listHolder);
    pl->addWidget(box);
    allTicked_ = new QLabel(QStringLiteral("Toutes les entreprises filtrées sont cochées"), picker_);
    allTicked_->setStyleSheet(CorvantaStyle::themed("color:@markSuccess;font-size:@caption"));
    pl->addWidget(allTicked_);
    col->addWidget(picker_);
    col->addWidget(sheetHeading(QStringLiteral("Contenu de l'alerte"), content));
    auto* row = new QHBoxLayout;
    auto* typeBox = alertSheetCombo(QStringLiteral("createAlertType"), types_, type_, content);
    auto* sevBox = alertSheetCombo(QStringLiteral("createAlertSeverity"), severities_, severity_, content);
    typeBox->setAccessibleName(QStringLiteral("Type"));
    sevBox->setAccessibleName(QStringLiteral("Sévérité"));
    connect(typeBox, &QComboBox::activated, this, [this, typeBox](int i) { type_ = typeBox->itemData(i).toString(); });
    connect(sevBox, &QComboBox::activated, this, [this, sevBox](int i) { severity_ = sevBox->itemData(i).toString(); });
    auto* tcol = new QVBoxLayout;
    tcol->addWidget(new QLabel(QStringLiteral("Type"), content));
    tcol->addWidget(typeBox);
    auto* scol = new QVBoxLayout;
    scol->addWidget(new QLabel(QStringLiteral("Sévérité"), content));
    scol->addWidget(sevBox);
    row->addLayout(tcol);
    row->addLayout(scol);
    col->addLayout(row);
    col->addWidget(new QLabel(QStringLiteral("Titre *"), content));
    title_ = new QLineEdit(content);
    title_->setObjectName(QStringLiteral("createAlertTitle"));
    title_->setPlaceholderText(QStringLiteral("Ex. Renouvellement à prévoir"));
    col->addWidget(title_);
    messageLabel_ = new QLabel(content);
    col->addWidget(messageLabel_);
    message_ = new QPlainTextEdit(content);
    message_->setObjectName(QStringLiteral("createAlertMessage"));
    message_->setPlaceholderText(QStringLiteral("Détail visible dans l'app et par email…"));
    message_->setFixedHeight(90);
    col->addWidget(message_);
    auto* email = new QCheckBox(QStringLiteral("Envoyer par email\nEmail entreprise + employés actifs avec adresse valide"), content);
    email->setObjectName(QStringLiteral("createAlertEmail"));
    // Set before the connect below: the handler calls refresh(), which uses submit_, and that
    // button is created only after this block.
    email->setChecked(sendEmail_);
    connect(email, &QCheckBox::toggled, this, [this](bool on) {
        sendEmail_ = on;
        refresh();
    });
    col->addWidget(email);
    submit_ = platformButton(QString(), true, content, CorvantaRole::accent);
    submit_->setObjectName(QStringLiteral("createAlertSubmit"));
    connect(submit_, &QPushButton::clicked, this, &CreatePlatformAlertSheet::save);
    col->addWidget(submit_);
    col->addStretch();
    // The content widget was made without a parent; the scroll area becomes its owner here, once
    // its layout is in place.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    // Both calls come last because they use the controls built above, whose pointers have no value
    // before that. The rows are filled first, then the texts and visibility follow from the
    // starting mode and ticks.
    rebuildList();
    refresh();
}

// Keeps the order of the given list. A row stays when its name or its e-mail matches, and an empty
// query returns every row, including those without an id.
QList<QJsonObject> CreatePlatformAlertSheet::filteredEnterprises() const {
    if (query_.isEmpty()) return enterprises_;
    QList<QJsonObject> out;
    for (const QJsonObject& e : enterprises_)
        if (searchMatches(entUiText(e, "name"), query_) || searchMatches(entUiText(e, "email"), query_)) out << e;
    return out;
}

// Switching modes keeps the ticks, so going to "all" and back loses nothing; save() sends them
// only in the selected mode.
void CreatePlatformAlertSheet::setMode(Mode mode) {
    mode_ = mode;
    refresh();
}

void CreatePlatformAlertSheet::toggle(qint64 id) {
    // A row without an id cannot be a target.
    if (id <= 0) return;
    if (selected_.contains(id)) selected_.removeAll(id);
    else selected_ << id;
    rebuildList();
    refresh();
}

// Changes only the filtered rows and never adds an id twice. With 1 and 2 ticked and a search
// showing 2 and 3, ticking gives {1, 2, 3} and clearing gives {1}.
void CreatePlatformAlertSheet::toggleAllFiltered(bool on) {
    for (const QJsonObject& e : filteredEnterprises()) {
        const qint64 id = ProductsParse::integer(e.value(u"id"));
        if (id <= 0) continue;
        if (on && !selected_.contains(id)) selected_ << id;
        if (!on) selected_.removeAll(id);
    }
    rebuildList();
    refresh();
}

void CreatePlatformAlertSheet::rebuildList() {
    // takeAt() hands over the layout item only, so the widget is deleted separately. The stretch
    // added at the end is an item without a widget and is removed here as well, otherwise one more
    // would pile up with each rebuild.
    while (QLayoutItem* it = list_->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    const auto shown = filteredEnterprises();
    if (shown.isEmpty()) {
        auto* l = new QLabel(QStringLiteral("Aucune entreprise"), list_->parentWidget());
        l->setObjectName(QStringLiteral("createAlertNoEnterprise"));
        list_->addWidget(l);
    }
    for (const QJsonObject& e : shown) {
        const qint64 id = ProductsParse::integer(e.value(u"id"));
        QString label = entUiText(e, "name");
        if (const QString mail = entUiText(e, "email"); !mail.isEmpty()) label += u'\n' + mail;
        auto* c = new QCheckBox(corvantaLiteralText(label), list_->parentWidget());
        c->setObjectName(QStringLiteral("createAlertEnterprise_%1").arg(id));
        // The tick is read from selected_, the one record of the choice. A row without a positive
        // id shows unticked and disabled, in line with toggle(), which refuses such ids.
        c->setChecked(id > 0 && selected_.contains(id));
        c->setEnabled(id > 0);
        connect(c, &QCheckBox::clicked, this, [this, id] { toggle(id); });
        list_->addWidget(c);
    }
    // Keeps a short list at the top of the box instead of spreading its rows over the height.
    list_->addStretch();
}

// The number appears from two ticks on: three give "Créer pour 3 entreprises", while none and one
// both give "Créer l'alerte". The empty case is refused later, by save().
QString CreatePlatformAlertSheet::submitLabel() const {
    if (mode_ == Mode::all) return QStringLiteral("Créer pour toutes les entreprises actives");
    return selected_.size() > 1 ? QStringLiteral("Créer pour %1 entreprises").arg(selected_.size()) : QStringLiteral("Créer l'alerte");
}

// Sets every state-dependent text, style and visibility from the members, so it can be called
// after any change and in any mode. It does not touch the enterprise rows: those need
// rebuildList().
void CreatePlatformAlertSheet::refresh() {
    const bool all = mode_ == Mode::all;
    allCard_->setText(QStringLiteral("%1Tout le monde\ntoutes les entreprises actives").arg(all ? QStringLiteral("✓ ") : QString()));
    selectedCard_->setText(QStringLiteral("%1Sélection\n%2")
                               .arg(!all ? QStringLiteral("✓ ") : QString(),
                                    selected_.isEmpty() ? QStringLiteral("Cocher les cibles") : QStringLiteral("%1 choisie(s)").arg(selected_.size())));
    const QString on = CorvantaStyle::themed(
        "QPushButton{background:@indigo50;border:1.5px solid @indigo600;border-radius:14px;padding:@space.smPlus;text-align:left;font-weight:700}");
    const QString off = CorvantaStyle::themed(
        "QPushButton{background:@white;border:1px solid @slate200;border-radius:14px;padding:@space.smPlus;text-align:left}");
    allCard_->setStyleSheet(all ? on : off);
    selectedCard_->setStyleSheet(all ? off : on);
    banner_->setVisible(all);
    picker_->setVisible(!all);
    badge_->setText(QString::number(selected_.size()));
    const auto shown = filteredEnterprises();
    // Starts false for an empty result, so a search without a match does not claim that everything
    // is ticked. One row without an id also keeps the note hidden, since selected_ holds positive
    // ids only.
    bool everyTicked = !shown.isEmpty();
    for (const QJsonObject& e : shown) everyTicked = everyTicked && selected_.contains(ProductsParse::integer(e.value(u"id")));
    // The note appears from four rows on; with three ticked rows the ticks themselves are easy to
    // see.
    allTicked_->setVisible(everyTicked && shown.size() > 3);
    messageLabel_->setText(sendEmail_ ? QStringLiteral("Message *") : QStringLiteral("Message"));
    submit_->setText(saving_ ? QStringLiteral("…") : submitLabel());
    submit_->setEnabled(!saving_);
}

// The checks run in order and stop at the first failure, so the operator sees one message at a
// time. Titles and messages made of spaces count as empty. The message is required only when the
// e-mail is to be sent, matching the star that refresh() puts on its label.
void CreatePlatformAlertSheet::save() {
    if (saving_) return;
    // In the "all" mode the backend chooses the active enterprises.
    if (mode_ == Mode::selected && selected_.isEmpty()) return Snack::failure(this, QStringLiteral("Choisissez au moins une entreprise"));
    if (title_->text().trimmed().isEmpty()) return Snack::failure(this, QStringLiteral("Titre requis"));
    if (sendEmail_ && message_->toPlainText().trimmed().isEmpty())
        return Snack::failure(this, QStringLiteral("Message requis pour l'envoi par email"));
    // Set before refresh(), which reads it to disable the button and show "…". The route is locked
    // next, so the sheet is not closed while the reply is awaited.
    saving_ = true;
    refresh();
    if (route_) route_->setCloseLocked(true);
    PlatformNewAlerts a;
    a.targetMode = mode_ == Mode::all ? QStringLiteral("all") : QStringLiteral("selected");
    a.type = type_;
    a.severity = severity_;
    a.title = title_->text().trimmed();
    a.message = message_->toPlainText().trimmed();
    a.sendEmail = sendEmail_;
    // Ticks left over from the selected mode are not sent with "all"; the list then stays empty.
    if (mode_ == Mode::selected) a.enterpriseIds = selected_;
    // The sheet may be gone when the reply comes, so the handler holds a guarded pointer and stops
    // if it is null.
    QPointer<CreatePlatformAlertSheet> self(this);
    PlatformAdminAlertsApi::instance().createAlerts(a, this, [self](ApiActionResult r) {
        if (!self) return;
        // The saving state and the lock are undone for both outcomes: a failure needs the form
        // usable again with its text kept, and a success needs the route unlocked before
        // close(true).
        self->saving_ = false;
        if (self->route_) self->route_->setCloseLocked(false);
        self->refresh();
        if (r.success) {
            // Taken before the close, so that the success message is shown on the window and does
            // not depend on the sheet still being there.
            QWidget* window = self->window();
            const QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Alerte(s) créée(s)");
            if (self->route_) self->route_->close(true);
            Snack::success(window, text);
            return;
        }
        // The sheet stays open here with everything typed in it, and the operator can submit
        // again.
        Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
    });
}
