/*
 * Builds the form that edits one enterprise and sends the changes to the platform API. The
 * constructor copies the enterprise into working state (status, sector, plan, the two end dates)
 * and fills the fields; the combo boxes and the date picker then change that state, and
 * refreshPeriod() redraws the period card from it. save() checks the fields, asks payload() for
 * the JSON and posts it, closing with true on success and staying open on failure. Trial and paid
 * end dates are kept apart, and the current status decides which one is shown, picked and sent.
 */
#include "superadmin/pages/enterprises/edit_enterprise_sheet.h"
#include "superadmin/widgets/platform_status.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include "app/kit/scroll_column.h"
#include <QTimeZone>
#include <QVBoxLayout>

namespace {
// Reads the list under key in meta. A missing key or a value that is not an array gives an empty
// list, and entries that are not objects are dropped, so callers can loop without checks.
QList<QJsonObject> editEntList(const QJsonObject& meta, const char* key) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : meta.value(QLatin1String(key)).toArray())
        if (v.isObject()) out << v.toObject();
    return out;
}

// Puts caption, field and error line in a box of their own and places the box in the grid. The box
// matters later: editEntFieldOk() and save() reach the error label through the field's parent, so
// the field must stay a direct child of it.
QLineEdit* editEntField(QGridLayout* grid, int row, int col, int span, const QString& name, const QString& label,
                        const QString& hint, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(CorvantaSpace::xxs);
    auto* caption = new QLabel(label, box);
    caption->setStyleSheet(CorvantaStyle::themed("color:@slate600;font-size:@caption;font-weight:600"));
    auto* f = new QLineEdit(value, box);
    f->setObjectName(name);
    f->setPlaceholderText(hint);
    // Under the field, what is wrong with it (hidden while nothing is).
    auto* error = new QLabel(box);
    // The error label is found again by this name, the field's object name plus "Error". Changing
    // the suffix here alone would leave problems unshown, because the lookups would find no label.
    error->setObjectName(name + QStringLiteral("Error"));
    error->setWordWrap(true);
    error->setStyleSheet(CorvantaStyle::themed("color:@statusDangerFg;font-size:@caption"));
    error->hide();
    l->addWidget(caption);
    l->addWidget(f);
    l->addWidget(error);
    grid->addWidget(box, row, col, 1, span);
    return f;
}

// Shows the field's problem under it, or hides the line; true when there is none.
bool editEntFieldOk(QLineEdit* field, const QString& problem) {
    if (auto* error = field->parentWidget()->findChild<QLabel*>(field->objectName() + QStringLiteral("Error"))) {
        error->setText(problem);
        error->setVisible(!problem.isEmpty());
    }
    return problem.isEmpty();
}

// Takes two grid rows, the caption on row and the box on row + 1, so the caller moves its row
// counter on by 2 after each combo.
QComboBox* editEntCombo(QGridLayout* grid, int row, const QString& name, const QString& label, QWidget* parent) {
    auto* caption = new QLabel(label, parent);
    caption->setStyleSheet(CorvantaStyle::themed("color:@slate600;font-size:@caption;font-weight:600"));
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // A long plan or sector name is cut in the box, never widens the sheet.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    grid->addWidget(caption, row, 0, 1, 6);
    grid->addWidget(c, row + 1, 0, 1, 6);
    return c;
}

QLabel* editEntSection(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(CorvantaStyle::themed("color:@accent;font-weight:800;font-size:@label;padding-top:@space.sm"));
    return l;
}
} // namespace

// Reads an end date in the forms the code accepts: a day alone, a date and time parted by a blank
// or a T, with or without a zone. Absent, empty or unreadable input gives nullopt, which the sheet
// treats as no end date.
std::optional<QDateTime> editEnterpriseParseEndsAt(const QJsonValue& value) {
    if (!entUiPresent(value)) return std::nullopt;
    QString t = ApiRead::text(value).value_or(QString()).trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Only the first blank becomes a T, so "2025-03-05 23:59:59" turns into the ISO form
    // "2025-03-05T23:59:59" that Qt parses.
    const int blank = t.indexOf(u' ');
    if (blank >= 0) t[blank] = u'T';
    static const QRegularExpression dateOnly(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // A day alone means local midnight at its start. The pattern checks only the digits, so
    // "2025-02-30" gets this far and is turned away by isValid().
    if (dateOnly.match(t).hasMatch()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid()) return std::nullopt;
        return QDateTime(d, QTime(0, 0));
    }
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) return std::nullopt;
    // A zone at the end decides how the time is read: "2025-03-05T10:00:00+02:00" comes back as
    // 08:00 UTC, while the same text without a zone is 10:00 local time.
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d{2}:?\\d{2})$"));
    if (zone.match(t).hasMatch()) return d.toUTC();
    d.setTimeSpec(Qt::LocalTime);
    return d;
}

// Writes the date's own fields with no conversion and no zone, for example "2025-03-05 23:59:59".
// The dates payload() hands over were set in this sheet in local time, so local digits are
// written, and editEnterpriseParseEndsAt() reads such text back as local time.
QString editEnterpriseFormatEndsAt(const QDateTime& v) {
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(v.date().year())
        .arg(v.date().month(), 2, 10, QLatin1Char('0'))
        .arg(v.date().day(), 2, 10, QLatin1Char('0'))
        .arg(v.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(v.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(v.time().second(), 2, 10, QLatin1Char('0'));
}

// Counts the full days left, and 0 once the end is reached or past.
int editEnterpriseDaysRemaining(const QDateTime& end, const QDateTime& now) {
    // A part day does not count, so an end exactly 14 days ahead leaves 13 full days once any time has passed.
    const qint64 ms = now.msecsTo(end);
    // Taking off one millisecond puts an exact multiple in the day below: 86400000 ms left gives
    // 0, 86400001 gives 1.
    return ms <= 0 ? 0 : static_cast<int>((ms - 1) / 86400000);
}

// Chooses the words and colour for an end date. The order counts: the past is sorted out before
// the day count, since editEnterpriseDaysRemaining() gives 0 both for a past end and for one up to
// 24 hours ahead. With 7 days or fewer the line is amber, from 8 on it is emerald.
EditEnterprisePeriodLine editEnterprisePeriodLine(const std::optional<QDateTime>& end, const QDateTime& now) {
    if (!end) return {QStringLiteral("Aucune date de fin — accès non limité dans le temps"), CorvantaPalette::amber500};
    if (*end < now) return {QStringLiteral("Période expirée"), CorvantaPalette::red500};
    const int days = editEnterpriseDaysRemaining(*end, now);
    if (days == 0) return {QStringLiteral("Expire aujourd'hui"), CorvantaPalette::amber500};
    if (days == 1) return {QStringLiteral("1 jour restant"), CorvantaPalette::amber500};
    return {QStringLiteral("%1 jours restants").arg(days), days <= 7 ? CorvantaPalette::amber500 : CorvantaPalette::emerald500};
}

// The done callback receives true after a successful save and no value when the sheet is closed
// with its ✕ button.
void EditEnterpriseSheet::open(QWidget* from, const QJsonObject& enterprise, const QJsonObject& meta,
                               std::function<void(std::optional<bool>)> done) {
    Sheet::open<bool>(from, Sheet::Kind::form, 620,
                      [enterprise, meta](CorvantaModalRoute* route) { return new EditEnterpriseSheet(enterprise, meta, route); },
                      std::move(done));
}

// Sets the working state before building the widgets, because the combo boxes take their first
// selection from it.
EditEnterpriseSheet::EditEnterpriseSheet(const QJsonObject& e, const QJsonObject& meta, CorvantaModalRoute* route,
                                         QWidget* parent)
    : QWidget(parent), enterprise_(e), meta_(meta), route_(route) {
    setObjectName(QStringLiteral("editEnterpriseSheet"));
    status_ = entUiText(e, "subscription_status", QStringLiteral("active"));
    // An absent status counts as active, so the period card shows and payload() sends a status
    // even for an enterprise that came without one.
    if (!entUiPresent(e.value(u"subscription_status"))) status_ = QStringLiteral("active");
    sector_ = entUiPresent(e.value(u"sector")) ? entUiText(e, "sector") : QStringLiteral("retail");
    // Ids start at 1 here; a missing or zero id leaves planId_ unset, which payload() sends as
    // null.
    if (const qint64 p = ProductsParse::integer(e.value(u"subscription_plan_id")); p >= 1) planId_ = p;
    // Loading the dates leaves trialChanged_ and paidChanged_ alone: those are raised only by
    // setStatus() and pickDay(), and payload() sends no date without them.
    trialEnd_ = editEnterpriseParseEndsAt(e.value(u"trial_ends_at"));
    paidEnd_ = editEnterpriseParseEndsAt(e.value(u"subscription_ends_at"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
    auto* head = new QHBoxLayout;
    head->addWidget(new PlatformEnterpriseAvatar(e, 52, this));
    auto* idCol = new QVBoxLayout;
    idCol->addWidget(sheetHeading(QStringLiteral("Modifier l'entreprise"), this));
    auto* nm = new QLabel(entUiText(e, "name", QStringLiteral("Entreprise")), this);
    nm->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
    idCol->addWidget(nm);
    // The pill keeps the label the enterprise was loaded with; choosing another status in the form
    // does not change it.
    if (const QString label = entUiText(e, "subscription_status_label"); !label.isEmpty()) {
        auto* pill = new QLabel(label, this);
        pill->setObjectName(QStringLiteral("editEnterpriseStatusPill"));
        pill->setStyleSheet(CorvantaStyle::themed("background:@accentSoft;color:@accent;border-radius:9px;padding:@space.xxs @space.sm;font-size:@overline"));
        idCol->addWidget(pill, 0, Qt::AlignLeft);
    }
    head->addLayout(idCol, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("editEnterpriseClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] {
        if (route_) route_->closeWithoutValue();
    });
    head->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(head);

    auto* form = new QWidget;
    auto* col = new QVBoxLayout(form);
    col->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    // Running grid row: each full-width item moves it on by 1 and each combo by 2. The grid has
    // six columns, so that fields can share a row.
    int r = 0;
    grid->addWidget(editEntSection(QStringLiteral("Identité"), form), r++, 0, 1, 6);
    name_ = editEntField(grid, r++, 0, 6, "editEnterpriseName", QStringLiteral("Nom commercial *"), QStringLiteral("Ex. Boutique du Centre"),
                         entUiText(e, "name"), form);
    legal_ = editEntField(grid, r++, 0, 6, "editEnterpriseLegal", QStringLiteral("Raison sociale"), QStringLiteral("Dénomination légale"),
                          entUiText(e, "legal_name"), form);
    grid->addWidget(editEntSection(QStringLiteral("Contact"), form), r++, 0, 1, 6);
    email_ = editEntField(grid, r++, 0, 6, "editEnterpriseEmail", QStringLiteral("Email *"), QStringLiteral("contact@exemple.com"),
                          entUiText(e, "email"), form);
    phone_ = editEntField(grid, r++, 0, 6, "editEnterprisePhone", QStringLiteral("Téléphone"), QStringLiteral("+241…"),
                          entUiText(e, "phone"), form);
    // City and address share one row, columns 0 to 1 and 2 to 5, so r moves on only after the
    // address.
    city_ = editEntField(grid, r, 0, 2, "editEnterpriseCity", QStringLiteral("Ville"), QStringLiteral("Libreville"), entUiText(e, "city"), form);
    address_ = editEntField(grid, r++, 2, 4, "editEnterpriseAddress", QStringLiteral("Adresse"), QStringLiteral("Quartier, rue…"),
                            entUiText(e, "address"), form);
    grid->addWidget(editEntSection(QStringLiteral("Abonnement"), form), r++, 0, 1, 6);
    periodCard_ = new QWidget(form);
    periodCard_->setObjectName(QStringLiteral("editEnterprisePeriodCard"));
    auto* pc = new QVBoxLayout(periodCard_);
    periodTitle_ = new QLabel(periodCard_);
    periodTitle_->setStyleSheet("font-weight:800");
    periodLine_ = new QLabel(periodCard_);
    periodLine_->setObjectName(QStringLiteral("editEnterprisePeriodLine"));
    periodDue_ = new QLabel(periodCard_);
    periodDue_->setObjectName(QStringLiteral("editEnterprisePeriodDue"));
    pc->addWidget(periodTitle_);
    pc->addWidget(periodLine_);
    pc->addWidget(periodDue_);
    grid->addWidget(periodCard_, r++, 0, 1, 6);
    statusBox_ = editEntCombo(grid, r, "editEnterpriseStatus", QStringLiteral("Statut abonnement"), form);
    r += 2;
    for (const QJsonObject& s : editEntList(meta, "subscription_statuses"))
        statusBox_->addItem(entUiText(s, "label"), entUiText(s, "value"));
    // A status the list does not hold gives index -1: the box shows no choice, while status_ keeps
    // its value and is still sent.
    statusBox_->setCurrentIndex(statusBox_->findData(status_));
    statusBox_->setEnabled(statusBox_->count() > 0);
    // activated fires only when the operator chooses an item, so the setCurrentIndex() call above
    // does not run setStatus() while the form is still being built.
    connect(statusBox_, &QComboBox::activated, this, [this](int i) { setStatus(statusBox_->itemData(i).toString()); });
    sectorBox_ = editEntCombo(grid, r, "editEnterpriseSector", QStringLiteral("Secteur d'activité"), form);
    r += 2;
    for (const QJsonObject& s : editEntList(meta, "sectors")) sectorBox_->addItem(entUiText(s, "label"), entUiText(s, "key"));
    // A sector the list does not hold stays the company's, shown as a word.
    if (!sector_.isEmpty() && sectorBox_->findData(sector_) < 0) sectorBox_->addItem(PlatformStatus::sector().label(sector_), sector_);
    sectorBox_->setCurrentIndex(sectorBox_->findData(sector_));
    sectorBox_->setEnabled(sectorBox_->count() > 0);
    connect(sectorBox_, &QComboBox::activated, this, [this](int i) { sector_ = sectorBox_->itemData(i).toString(); });
    planBox_ = editEntCombo(grid, r, "editEnterprisePlan", QStringLiteral("Plan souscrit"), form);
    r += 2;
    planBox_->setPlaceholderText(QStringLiteral("Aucun plan"));
    // This entry carries an invalid QVariant, which the handler below reads back as no plan.
    planBox_->addItem(QStringLiteral("— Aucun —"), QVariant());
    for (const QJsonObject& p : editEntList(meta, "plans"))
        planBox_->addItem(entUiText(p, "name"), QVariant(ProductsParse::integer(p.value(u"id"))));
    // A plan id missing from the list gives index -1 and the box shows its placeholder; planId_
    // still holds the id until the operator chooses an entry.
    planBox_->setCurrentIndex(planId_ ? planBox_->findData(QVariant(*planId_)) : 0);
    connect(planBox_, &QComboBox::activated, this, [this](int i) {
        const QVariant v = planBox_->itemData(i);
        planId_ = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
    });
    dateTile_ = new QPushButton(form);
    dateTile_->setObjectName(QStringLiteral("editEnterpriseDateTile"));
    dateTile_->setStyleSheet(CorvantaStyle::themed("QPushButton{text-align:left;background:@surfacePage;border:1px solid @borderSubtle;border-radius:12px;padding:@space.sm @space.md}"));
    connect(dateTile_, &QPushButton::clicked, this, &EditEnterpriseSheet::openPicker);
    grid->addWidget(dateTile_, r++, 0, 1, 6);
    grid->addWidget(editEntSection(QStringLiteral("Limites"), form), r++, 0, 1, 6);
    const QJsonValue ms = e.value(u"max_shops"), me = e.value(u"max_employees");
    // An absent quota is shown as its default, 1 shop or 5 employees, and save() then sends that
    // number like a typed one.
    maxShops_ = editEntField(grid, r, 0, 3, "editEnterpriseMaxShops", QStringLiteral("Max boutiques"), QStringLiteral("1"),
                             entUiPresent(ms) ? ApiRead::text(ms).value_or("1") : QStringLiteral("1"), form);
    maxEmp_ = editEntField(grid, r++, 3, 3, "editEnterpriseMaxEmployees", QStringLiteral("Max employés"), QStringLiteral("5"),
                           entUiPresent(me) ? ApiRead::text(me).value_or("5") : QStringLiteral("5"), form);
    // The validator only limits typing and lets a field be emptied, so save() checks both quotas
    // again.
    for (QLineEdit* f : {maxShops_, maxEmp_}) f->setValidator(new QIntValidator(0, 100000, f));
    col->addLayout(grid);
    saveButton_ = platformButton(QStringLiteral("Enregistrer les modifications"), true, form, CorvantaRole::accent);
    saveButton_->setObjectName(QStringLiteral("editEnterpriseSave"));
    connect(saveButton_, &QPushButton::clicked, this, &EditEnterpriseSheet::save);
    col->addWidget(saveButton_);
    col->addStretch();
    // Up and down only: the form follows the sheet's width.
    outer->addWidget(new KitScrollColumn(form, this), 1);
    // Must come last: it uses the period card, its labels and the date tile, which have to exist
    // by then.
    refreshPeriod();
}

// Moving to trial without an end date proposes one 14 days from now and marks it as changed so
// that it is sent. An end date already there is kept, even a past one. The card then reads "13
// jours restants", since a moment has passed by the time the days are counted.
void EditEnterpriseSheet::setStatus(const QString& status) {
    status_ = status;
    if (status_ == u"trial" && !trialEnd_) {
        trialEnd_ = QDateTime::currentDateTime().addDays(14);
        trialChanged_ = true;
    }
    refreshPeriod();
}

// Redraws the card and the date tile from status_ and the end date that goes with it. It has to be
// called after each change to either, as setStatus() and pickDay() do.
void EditEnterpriseSheet::refreshPeriod() {
    const bool trial = status_ == u"trial", active = status_ == u"active";
    periodCard_->setVisible(trial || active);
    dateTile_->setVisible(trial || active);
    // Statuses other than trial and active have no end date to edit here. With the tile hidden,
    // the picker cannot be opened for them.
    if (!trial && !active) return;
    const std::optional<QDateTime> end = trial ? trialEnd_ : paidEnd_;
    const auto line = editEnterprisePeriodLine(end, QDateTime::currentDateTime());
    const QColor c(line.color);
    // The rule names the card's object name, so the tint and border stay on the card and do not
    // spread to the labels inside it.
    periodCard_->setStyleSheet(QStringLiteral("#editEnterprisePeriodCard{background:%1;border:1px solid %2;border-radius:14px}")
                                   .arg(CorvantaRole::css(qRgba(c.red(), c.green(), c.blue(), 25)), CorvantaRole::css(qRgba(c.red(), c.green(), c.blue(), 90))));
    periodTitle_->setText(trial ? QStringLiteral("⏳ Essai gratuit") : QStringLiteral("✓ Abonnement actif"));
    periodLine_->setText(line.text);
    periodLine_->setStyleSheet(QStringLiteral("color:%1;font-weight:700").arg(c.name()));
    periodDue_->setVisible(end.has_value());
    // A date that came with a zone is held in UTC, so it is turned to local time before the day is
    // shown: 23:30 UTC on 31 March is 01/04 one hour east.
    if (end) periodDue_->setText(QStringLiteral("Échéance : ") + end->toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
    dateTile_->setText((trial ? QStringLiteral("Fin de l'essai gratuit\n") : QStringLiteral("Fin d'abonnement payant\n")) +
                       (end ? end->toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Choisir une date…")));
}

// Opens a calendar for the end date of the current status. The dialog does not block: the choice
// arrives later through its accepted signal and goes to pickDay(), and cancelling changes nothing.
void EditEnterpriseSheet::openPicker() {
    const bool trial = status_ == u"trial";
    const std::optional<QDateTime> end = trial ? trialEnd_ : paidEnd_;
    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("editEnterpriseDatePicker"));
    // Each click builds a new dialog, and this frees it once closed. Qt defers that deletion, so
    // the calendar can still be read while accepted is being emitted.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(trial ? QStringLiteral("Fin de l'essai gratuit") : QStringLiteral("Fin d'abonnement payant"));
    auto* l = new QVBoxLayout(dlg);
    auto* cal = new QCalendarWidget(dlg);
    cal->setObjectName(QStringLiteral("editEnterpriseCalendar"));
    cal->setLocale(QLocale(QLocale::French, QLocale::France));
    cal->setFirstDayOfWeek(Qt::Monday);
    const QDate today = QDate::currentDate();
    // Yesterday can be chosen too; pickDay() makes it 23:59:59 of that day, and the card then
    // reads "Période expirée".
    cal->setDateRange(today.addDays(-1), today.addDays(1095));
    // Starts on the current end date or, without one, 14 days ahead, the same span setStatus()
    // proposes for a trial.
    cal->setSelectedDate((end ? end->toLocalTime().date() : today.addDays(14)));
    l->addWidget(cal);
    auto* buttons = new QDialogButtonBox(dlg);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    l->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QPointer<EditEnterpriseSheet> self(this);
    connect(dlg, &QDialog::accepted, this, [self, cal] {
        if (self) self->pickDay(cal->selectedDate());
    });
    dlg->setModal(true);
    dlg->show();
}

// Stores the chosen day as the end date of the current status and marks it for sending. With any
// other status neither date changes.
void EditEnterpriseSheet::pickDay(const QDate& day) {
    // The last second of the day in local time, so the chosen day itself still counts: picking
    // today gives "Expire aujourd'hui", not an expired period.
    const QDateTime at(day, QTime(23, 59, 59));
    if (status_ == u"trial") {
        trialEnd_ = at;
        trialChanged_ = true;
    } else if (status_ == u"active") {
        paidEnd_ = at;
        paidChanged_ = true;
    }
    refreshPeriod();
}

// Builds the update from the fields and the working state. Name, email, status, sector, plan and
// both quotas are sent every time; optional texts and dates only under the conditions below.
QJsonObject EditEnterpriseSheet::payload() const {
    QJsonObject p{{"name", name_->text().trimmed()},
                  {"email", email_->text().trimmed()},
                  {"subscription_status", status_},
                  {"sector", sector_},
                  {"subscription_plan_id", planId_ ? QJsonValue(*planId_) : QJsonValue(QJsonValue::Null)}};
    // An optional text is sent when it holds something or the operator emptied it.
    const QPair<const char*, QLineEdit*> texts[] = {{"legal_name", legal_}, {"phone", phone_}, {"city", city_}, {"address", address_}};
    for (const auto& [key, field] : texts) {
        const QString now = field->text().trimmed();
        // A phone that was stored and is now cleared goes out as "", which differs from leaving
        // the key out; one that was empty and still is gets no key.
        if (!now.isEmpty() || entUiText(enterprise_, key).trimmed() != now) p.insert(QLatin1String(key), now);
    }
    // save() sends only quotas that read as whole numbers.
    p.insert("max_shops", maxShops_->text().trimmed().toInt());
    p.insert("max_employees", maxEmp_->text().trimmed().toInt());
    // Only the date of the current status is sent, and only when it was changed here. A trial end
    // proposed by setStatus() is therefore left out if the operator goes back to active. An
    // untouched date must not be sent either: it may be held in UTC, and
    // editEnterpriseFormatEndsAt() would drop its zone.
    if (status_ == u"trial" && trialEnd_ && trialChanged_) p.insert("trial_ends_at", editEnterpriseFormatEndsAt(*trialEnd_));
    if (status_ == u"active" && paidEnd_ && paidChanged_) p.insert("subscription_ends_at", editEnterpriseFormatEndsAt(*paidEnd_));
    return p;
}

// Checks the fields, then posts the update and waits for the answer with the button off and the
// sheet locked. saving_ turns away a second call until that answer has come.
void EditEnterpriseSheet::save() {
    if (saving_) return;
    // Each field says what is wrong with it, and the sheet stays open: an
    // emptied quota is no quota, not the default one.
    const auto whole = [](QLineEdit* f) {
        bool ok = false;
        // toInt() reports failure for empty text, for "1.5" and for a number too large for int, so
        // all of these get the message instead of being read as 0.
        const int v = f->text().trimmed().toInt(&ok);
        return ok && v >= 0 ? QString() : QStringLiteral("Saisissez un nombre entier (0 ou plus)");
    };
    bool valid = editEntFieldOk(name_, name_->text().trimmed().isEmpty() ? QStringLiteral("Le nom est obligatoire") : QString());
    // The check stands before && valid so that it runs even after an earlier field failed; the
    // other way round, only the first problem would be shown and old messages would stay.
    valid = editEntFieldOk(email_, email_->text().trimmed().isEmpty() ? QStringLiteral("L'email est obligatoire") : QString()) && valid;
    valid = editEntFieldOk(maxShops_, whole(maxShops_)) && valid;
    valid = editEntFieldOk(maxEmp_, whole(maxEmp_)) && valid;
    if (!valid) {
        // The first field in the wrong comes into view with the focus.
        for (QLineEdit* f : {name_, email_, maxShops_, maxEmp_})
            if (auto* error = f->parentWidget()->findChild<QLabel*>(f->objectName() + QStringLiteral("Error")); error && !error->isHidden()) {
                // isHidden() in the condition tells whether the error line itself was hidden,
                // whatever the state of the widgets around it. The loop follows the order of the
                // fields on the sheet and stops at the first problem.
                f->setFocus();
                // Climbs from the field's box to the nearest scroll area and scrolls to the whole
                // box, so the message under the field is seen as well. Without a scroll area
                // above, only the focus moves.
                for (QWidget* p = f->parentWidget(); p; p = p->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(p)) {
                        area->ensureWidgetVisible(error->parentWidget());
                        break;
                    }
                break;
            }
        return;
    }
    saving_ = true;
    saveButton_->setEnabled(false);
    saveButton_->setText(QStringLiteral("Enregistrement…"));
    // The sheet is kept from closing while the request runs; the answer below lifts the lock
    // whether it succeeded or not.
    if (route_) route_->setCloseLocked(true);
    QPointer<EditEnterpriseSheet> self(this);
    PlatformEnterprisesApi::instance().postAction(
        QStringLiteral("update"), ProductsParse::integer(enterprise_.value(u"id")), payload(), this, [self](ApiActionResult r) {
            // The answer may come after the sheet is gone, so nothing of it is touched before this
            // check.
            if (!self) return;
            self->saving_ = false;
            if (self->route_) self->route_->setCloseLocked(false);
            self->saveButton_->setEnabled(true);
            self->saveButton_->setText(QStringLiteral("Enregistrer les modifications"));
            // Success closes the sheet with true, which reaches the done callback given to open().
            // After a failure the sheet stays with everything typed, and the button works again
            // for another try.
            if (r.success) {
                if (self->route_) self->route_->close(true);
                return;
            }
            // Shows the error text that came with the result, or "Erreur" when there is none or it
            // is empty.
            Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
        });
}
