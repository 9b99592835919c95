/*
 * Shows an enterprise's shops as cards under a quota pill, figures and filter chips, and opens a
 * sheet with one shop's details and actions. setData and setFilter store their input and call
 * render(), which rebuilds the column from the stored state. A sheet button goes through act() to
 * the tab's shopAction(), which posts the action, reports the result, lets the sheet close and
 * then calls the owner's changed_ callback. busy_ lets one action run at a time. Sheet and tab
 * refer to each other through QPointer, since either may be destroyed while a reply is pending.
 */
#include "superadmin/pages/enterprises/enterprise_shops_tab.h"

#include "app/kit/kit_card.h"
#include "app/kit/flow_box.h"
#include "app/kit/card_column.h"
#include "app/kit/chip.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/sheet_helpers.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// A shop without a status counts as active. The filter, the card and the sheet all read the status
// through here, so they agree on it.
QString shopTabStatus(const QJsonObject& s) { return entUiPresent(s.value(u"status")) ? entUiText(s, "status") : QStringLiteral("active"); }
QString shopTabType(const QJsonObject& s) { return entUiPresent(s.value(u"type")) ? entUiText(s, "type") : QStringLiteral("boutique"); }
// Set only by the number 1.
bool shopTabFlag(const QJsonObject& s, const char* key) {
    // JSON true and the string "1" are not doubles, so both read as not set.
    const QJsonValue v = s.value(QLatin1String(key));
    return v.isDouble() && v.toDouble() == 1.0;
}
const StatusTable& shopTabStatuses() {
    static const StatusTable t{{{"active", Tone::success}, {"maintenance", Tone::warning}}};
    return t;
}
// Any type other than these two, unknown ones included, gets the store icon.
char32_t shopTabTypeIcon(const QString& type) { return type == u"entrepot" ? LucideIcons::warehouse : type == u"both" ? LucideIcons::building : LucideIcons::store; }
qint64 shopTabNumber(const QJsonObject& o, const char* key) { return ProductsParse::integer(o.value(QLatin1String(key))); }
// Nested values become compact JSON on one line, so an array of 1 and 2 reads [1,2]. Absent and
// blank values both become the dash, which section() relies on to leave out the row's button.
QString shopTabRowValue(const QJsonValue& v) {
    if (!entUiPresent(v)) return QStringLiteral("—");
    QString t;
    if (v.isObject() || v.isArray())
        t = QString::fromUtf8(v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact) : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    else
        t = ApiRead::text(v).value_or(QString());
    return t.trimmed().isEmpty() ? QStringLiteral("—") : t;
}
// A status shown as the kit's chip in its tone, not tappable.
KitChip* shopTabBadge(const QString& text, Tone tone) {
    auto* chip = new KitChip(Tr3::untranslated(text), {}, toneRoles(tone).fg, KitChip::Look::outline);
    chip->setSelected(true);
    return chip;
}

SheetFrame::Options shopTabSheetOptions(const QJsonObject& shop) {
    SheetFrame::Options o;
    o.name = QStringLiteral("shopDetailSheet");
    o.title = Tr3::untranslated(entUiText(shop, "name"));
    const QString status = shopTabStatus(shop);
    // Where the labels are missing the raw codes stand in; a shop with neither labels nor codes
    // reads "boutique · active".
    o.subtitle = Tr3::untranslated(entUiText(shop, "type_label", shopTabType(shop)) + QStringLiteral(" · ") + entUiText(shop, "status_label", status));
    o.icon = shopTabTypeIcon(shopTabType(shop));
    return o;
}

// The sheet of one shop, on the kit's sheet frame: its actions run one at a
// time under the frame's busy guard (the sheet cannot close meanwhile) and a
// success closes it.
class EnterpriseShopDetailSheet : public SheetFrame {
public:
    // busy is the tab's state when the sheet is opened; a busy tab gives a sheet whose action
    // buttons start disabled.
    EnterpriseShopDetailSheet(const QJsonObject& shop, bool busy, QPointer<EnterpriseShopsTab> tab, CorvantaModalRoute* route)
        : SheetFrame(shopTabSheetOptions(shop), route), shop_(shop), tab_(std::move(tab)) {
        auto* content = new QWidget;
        auto* col = new QVBoxLayout(content);
        col->setContentsMargins(0, 0, 0, 0);
        const QString status = shopTabStatus(shop);
        auto v = [&](const char* key) { return shopTabRowValue(shop.value(QLatin1String(key))); };
        // Name and code are shown together, as in "France (FR)". Without a name the code is not
        // shown either.
        const QString country = entUiPresent(shop.value(u"country_name"))
                                    ? entUiText(shop, "country_name") + QStringLiteral(" (") + entUiText(shop, "country_code") + u')'
                                    : QStringLiteral("—");
        const auto shortDate = [&](const char* key) { return platformDate(shop.value(QLatin1String(key))); };
        // The third item of a row picks its button: "copy", "tel" or "mail", and empty for none.
        section(col, content, QStringLiteral("Identité"),
                {{"Code", v("code"), "copy"}, {"Type", v("type_label"), {}}, {"ID boutique", v("id"), {}},
                 {"Par défaut", shopTabFlag(shop, "is_default") ? QStringLiteral("Oui") : QStringLiteral("Non"), {}}});
        section(col, content, QStringLiteral("Contact & localisation"),
                {{"Téléphone", v("phone"), "tel"}, {"Email", v("email"), "mail"}, {"Adresse", v("address"), {}},
                 {"Ville", v("city"), {}}, {"Code postal", v("postal_code"), {}}, {"Pays", country, {}}});
        section(col, content, QStringLiteral("Activité & stock"),
                {{"Employés liés", v("employees_count"), {}}, {"Ventes enregistrées", v("sales_count"), {}},
                 {"Références en stock", v("stock_skus_count"), {}}, {"Quantité stock totale", v("stock_quantity"), {}},
                 {"Entrepôts rattachés", v("warehouses_count"), {}}});
        section(col, content, QStringLiteral("Maintenance"),
                {{"Mode maintenance", shopTabFlag(shop, "maintenance_mode") ? QStringLiteral("Oui") : QStringLiteral("Non"), {}},
                 {"Motif", v("maintenance_reason"), {}}});
        section(col, content, QStringLiteral("Dates"), {{"Créée le", shortDate("created_at"), {}}, {"Modifiée le", shortDate("updated_at"), {}}});
        // Only a non-empty JSON object gets this section; settings sent as a string or an array
        // are left out. The backend's own keys serve as captions.
        if (const QJsonValue st = shop.value(u"settings"); st.isObject() && !st.toObject().isEmpty()) {
            QList<Row> rows;
            const QJsonObject o = st.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) rows.append({it.key(), shopTabRowValue(it.value()), {}});
            section(col, content, QStringLiteral("Paramètres JSON"), rows);
        }
        col->addWidget(sheetHeading(QStringLiteral("Actions Super Admin"), content));
        auto* actions = new KitFlowBox(CorvantaSpace::sm, CorvantaSpace::sm, content);
        auto add = [&](const QString& key, const QString& label, QRgb color, std::function<void()> run) {
            auto* b = new CorvantaButton(label, CorvantaButton::Look::tonal, CorvantaRole::color(color), actions);
            b->setObjectName(QStringLiteral("shopAction_") + key);
            b->setEnabled(!busy);
            connect(b, &QPushButton::clicked, this, std::move(run));
            actions->addItem(b);
            // Collected so that act() can disable and re-enable the actions together.
            buttons_ << b;
        };
        // Taken once as a number, so that the click handlers copy the id and don't depend on the
        // constructor's shop reference.
        const qint64 shopId = ProductsParse::integer(shop.value(u"id"));
        // The default shop is not offered the action that would make it the default.
        if (!shopTabFlag(shop, "is_default"))
            add("default", QStringLiteral("Définir par défaut"), CorvantaPalette::amber500, [this, shopId] { act("shop_set_default", shopId, {}); });
        // Only the exact status "inactive" offers activation. Active, maintenance and missing
        // statuses all offer deactivation.
        if (status == u"inactive")
            add("activate", QStringLiteral("Activer"), CorvantaRole::markSuccess, [this, shopId] { act("shop_set_active", shopId, {{"is_active", 1}}); });
        else
            add("deactivate", QStringLiteral("Désactiver"), CorvantaRole::textBody, [this, shopId] { act("shop_set_active", shopId, {{"is_active", 0}}); });
        // The maintenance_mode flag decides here, not the status text. Ending maintenance is sent
        // at once, while starting it asks for a reason first.
        if (shopTabFlag(shop, "maintenance_mode"))
            add("end_maintenance", QStringLiteral("Fin maintenance"), CorvantaRole::markSuccess,
                [this, shopId] { act("shop_set_maintenance", shopId, {{"maintenance_mode", 0}}); });
        else
            add("maintenance", QStringLiteral("Maintenance"), CorvantaRole::markWarning, [this, shopId] { askReason(shopId); });
        col->addWidget(actions);
        col->addStretch(1);
        // Stretched, so a taller body leaves its room under the actions, not above the first card.
        bodyColumn()->addWidget(content, 1);
    }

private:
    struct Row {
        QString label, value;
        // "copy", "tel", "mail" or empty; section() turns it into the button's caption, object
        // name and action.
        QString button;
    };
    void section(QVBoxLayout* col, QWidget* content, const QString& title, const QList<Row>& rows) {
        auto* card = new KitCard(content, 14);
        auto* l = new QVBoxLayout(card);
        l->addWidget(sheetHeading(title, card));
        for (const Row& r : rows) {
            auto* line = new QHBoxLayout;
            auto* label = new QLabel(r.label, card);
            label->setFixedWidth(165); // the longest caption, "Quantité stock totale", whole
            label->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
            auto* value = new QLabel(r.value, card);
            value->setObjectName(QStringLiteral("shopRow_") + r.label);
            value->setWordWrap(true);
            value->setStyleSheet("font-weight:600");
            line->addWidget(label);
            line->addWidget(value, 1);
            // A dash stands for a missing value, so there is nothing to copy, call or write to.
            if (!r.button.isEmpty() && r.value != u"—") {
                const QString text = r.value;
                // A phone number or email that fails its check yields an empty URL, and the test
                // below then leaves the button out. "copy" has no URL by design and is let through
                // by name.
                QString url = r.button == u"tel" ? enterpriseTelUrl(text) : r.button == u"mail" ? enterpriseMailtoUrl(text) : QString();
                if (r.button == u"copy" || !url.isEmpty()) {
                    auto* b = new CorvantaButton(r.button == u"copy" ? QStringLiteral("Copier") : r.button == u"tel" ? QStringLiteral("Appeler")
                                                                                                                  : QStringLiteral("Écrire"),
                                                 CorvantaButton::Look::ghost, CorvantaRole::color(CorvantaRole::accent), card);
                    b->setObjectName(QStringLiteral("shopRowButton_") + r.button);
                    // An empty URL can only mean "copy" here, since the other two kinds need a URL
                    // to get a button. The URL is already percent-encoded, hence the strict
                    // parsing. Both strings are captured by value because the handler outlives the
                    // row.
                    connect(b, &QPushButton::clicked, this, [text, url] {
                        if (url.isEmpty()) QGuiApplication::clipboard()->setText(text);
                        else QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
                    });
                    line->addWidget(b);
                }
            }
            l->addLayout(line);
        }
        col->addWidget(card);
    }
    void askReason(qint64 shopId) {
        auto* dlg = new QDialog(this);
        dlg->setObjectName(QStringLiteral("shopMaintenanceDialog"));
        dlg->setWindowTitle(QStringLiteral("Motif maintenance"));
        // The dialog frees itself once closed. The accepted handler below can still read the
        // field, because Qt defers that deletion to the event loop.
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        auto* l = new QVBoxLayout(dlg);
        l->addWidget(sheetHeading(QStringLiteral("Motif maintenance"), dlg));
        auto* field = new QPlainTextEdit(dlg);
        field->setObjectName(QStringLiteral("shopMaintenanceReason"));
        field->setPlaceholderText(QStringLiteral("Ex. migration, impayé, incident…"));
        field->setFixedHeight(60);
        l->addWidget(field);
        auto* box = new QDialogButtonBox(dlg);
        box->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
        box->addButton(QStringLiteral("Confirmer"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("shopMaintenanceConfirm"));
        l->addWidget(box);
        connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
        connect(box, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
        QPointer<EnterpriseShopDetailSheet> self(this);
        connect(dlg, &QDialog::accepted, this, [self, field, shopId] {
            if (!self) return;
            // Blank input is replaced by a default text, so maintenance is not sent with an empty
            // reason. Typing three spaces sends "Maintenance plateforme".
            const QString reason = field->toPlainText().trimmed();
            self->act("shop_set_maintenance", shopId,
                      {{"maintenance_mode", 1}, {"maintenance_reason", reason.isEmpty() ? QStringLiteral("Maintenance plateforme") : reason}});
        });
        // show() returns at once, so the answer comes through the accepted signal and not from a
        // return value. Cancelling sends nothing.
        dlg->setModal(true);
        dlg->show();
    }
    void act(const char* action, qint64 shopId, const QJsonObject& fields) {
        // The tab does the posting, so without it there is no action to start.
        if (!tab_) return;
        const QString name = QString::fromLatin1(action);
        QPointer<EnterpriseShopDetailSheet> self(this);
        // The finished callback releases the frame's busy guard and has to be called on success
        // and on failure alike.
        runBusy([self, name, shopId, fields](Finished finished) {
            for (QPushButton* b : self->buttons_) b->setEnabled(false);
            self->tab_->shopAction(name, shopId, fields, [self, finished](bool ok) {
                // The sheet may be gone by the time the reply comes; its members must not be
                // touched then.
                if (!self) return;
                // The guard keeps the sheet from closing, so it is released before closeWith().
                finished();
                if (ok) return self->closeWith(true);
                // After a failure the sheet stays open with its actions usable again. That
                // includes a refusal because the tab was already busy, which comes back
                // immediately.
                for (QPushButton* b : self->buttons_) b->setEnabled(true);
            });
        });
    }

    QJsonObject shop_;
    // Weak, because the tab can be destroyed while its sheet is still open.
    QPointer<EnterpriseShopsTab> tab_;
    QList<QPushButton*> buttons_;
};
} // namespace

QString enterpriseShopsCountLine(int count) {
    // The plural starts at two, as French has it: "0 boutique", "1 boutique", "2 boutiques".
    return QStringLiteral("%1 boutique%2").arg(count).arg(count >= 2 ? QStringLiteral("s") : QString());
}

bool enterpriseShopPasses(const QJsonObject& shop, const QString& filter) {
    // "default" tests the flag and ignores the status, so a default shop in maintenance passes
    // both filters.
    if (filter == u"default") return shopTabFlag(shop, "is_default");
    if (filter == u"active" || filter == u"maintenance" || filter == u"inactive") return shopTabStatus(shop) == filter;
    // "all" and any unknown filter let every shop through.
    return true;
}

QString enterpriseTelUrl(const QString& phone) {
    // Takes 3 to 30 characters after an optional leading plus: digits, spaces, dots, brackets and
    // hyphens. Text such as "poste 12" is refused and gives no link.
    static const QRegularExpression allowed(QStringLiteral("^\\+?[0-9 ().\\-]{3,30}$"));
    const QString t = phone.trimmed();
    if (!allowed.match(t).hasMatch()) return {};
    QString digits;
    // Keeps the digits and a plus that comes before them, dropping the punctuation: "+12 (3) 4-5"
    // becomes "+12345".
    for (QChar c : t)
        if (c.isDigit() || (c == u'+' && digits.isEmpty())) digits += c;
    // Input made of punctuation alone, such as "(..)", passes the pattern but leaves nothing to
    // dial. The plus is exempt from the encoding, so it stays "+" and doesn't become "%2B".
    return digits.isEmpty() ? QString() : QStringLiteral("tel:") + QString::fromLatin1(QUrl::toPercentEncoding(digits, "+"));
}

QString enterpriseMailtoUrl(const QString& email) {
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const QString t = email.trimmed();
    if (!shape.match(t).hasMatch()) return {};
    const int at = t.indexOf(u'@');
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(t.left(at))) + u'@' +
           QString::fromLatin1(QUrl::toPercentEncoding(t.mid(at + 1)));
}

EnterpriseShopsTab::EnterpriseShopsTab(qint64 enterpriseId, QWidget* parent) : QWidget(parent), id_(enterpriseId) {
    setObjectName(QStringLiteral("enterpriseShopsTab"));
    // The detail page scrolls; the tab is as tall as its content.
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(CorvantaSpace::smPlus);
    // The veil is a child of the tab but not part of body_, so the clearing in render() leaves it
    // alive. Its size is therefore set by hand in shopAction().
    veil_ = new QWidget(this);
    veil_->setObjectName(QStringLiteral("shopsVeil"));
    veil_->setStyleSheet(CorvantaStyle::themed("background:@white/51"));
    auto* vl = new QVBoxLayout(veil_);
    vl->addWidget(new QLabel(QStringLiteral("…"), veil_), 0, Qt::AlignCenter);
    veil_->hide();
}

// filter_ is not reset, so fresh data is shown under the filter already chosen. The cards come
// from shops, while the pill, figures and chip counts come from stats.
void EnterpriseShopsTab::setData(const QJsonObject& enterprise, const QList<QJsonObject>& shops, const QJsonObject& stats, Changed changed) {
    enterprise_ = enterprise;
    shops_ = shops;
    stats_ = stats;
    changed_ = std::move(changed);
    render();
}

void EnterpriseShopsTab::setFilter(const QString& filter) {
    filter_ = filter;
    render();
}

void EnterpriseShopsTab::render() {
    using R = CorvantaRole;
    // Nothing is updated in place: the column is emptied and rebuilt, so no pointer to a widget
    // made here may be kept across a render.
    clearLayout(body_);
    const int quota = static_cast<int>(enterpriseQuotaMax(enterprise_.value(u"max_shops"), 1));
    // Without shops there is just the heading and the plan's quota, with no chips or cards.
    if (shops_.isEmpty()) {
        auto* t = sheetHeading(QStringLiteral("Aucune boutique"));
        t->setObjectName(QStringLiteral("shopsEmpty"));
        t->setAlignment(Qt::AlignHCenter);
        auto* q = sheetNote(QStringLiteral("Quota plan : %1 emplacement%2").arg(quota).arg(quota >= 2 ? QStringLiteral("s") : QString()));
        q->setObjectName(QStringLiteral("shopsEmptyQuota"));
        q->setAlignment(Qt::AlignHCenter);
        body_->addWidget(t);
        body_->addWidget(q);
        return;
    }
    auto stat = [&](const char* key) { return shopTabNumber(stats_, key); };
    // Reads used over allowed, such as "3 / 5". The first number is the total from the stats, not
    // the size of shops_.
    auto* pill = shopTabBadge(QStringLiteral("%1 / %2").arg(stat("total")).arg(quota), Tone::accent);
    pill->setObjectName(QStringLiteral("shopsQuotaPill"));
    body_->addWidget(layoutHost(rowLayout({layoutItem(sheetHeading(QStringLiteral("Réseau boutiques")), 1, Qt::AlignVCenter), pill}, CorvantaSpace::sm)));
    auto* figures = sheetNote(QStringLiteral("%1 actives · %2 en maintenance · %3 inactives — %4 ventes · %5 employés liés · %6 SKU en stock · %7 entrepôts")
                                  .arg(stat("active")).arg(stat("maintenance")).arg(stat("inactive")).arg(stat("total_sales"))
                                  .arg(stat("total_employees_linked")).arg(stat("total_stock_skus")).arg(stat("total_warehouses")));
    figures->setObjectName(QStringLiteral("shopsFigures"));
    body_->addWidget(figures);
    QList<QWidget*> chips;
    // Each entry holds the filter value, the caption and the key of its count in the stats. Value
    // and key differ for "all" (total) and "default" (default_count).
    for (const auto& [value, label, key] : QList<std::tuple<QString, QString, const char*>>{
             {"all", "Toutes", "total"}, {"active", "Actives", "active"}, {"maintenance", "Maintenance", "maintenance"},
             {"inactive", "Inactives", "inactive"}, {"default", "Par défaut", "default_count"}}) {
        // A plain copy for the lambda: a structured binding can't be captured portably before
        // C++20, and the handler outlives the loop.
        const QString v = value;
        auto* chip = new KitChip(Tr3::untranslated(QStringLiteral("%1 (%2)").arg(label).arg(stat(key))), [this, v] {
            // The owner is told first, because setFilter() rebuilds the chips, including the one
            // being tapped.
            if (onFilter) onFilter(v);
            setFilter(v); // the tapped chip leaves the tree and is deleted later

        });
        chip->setObjectName(QStringLiteral("shopsFilter_") + value);
        chip->setSelected(filter_ == value);
        chips << chip;
    }
    body_->addWidget(new KitChipRow(chips));
    // Filtering works on the shops already held and sends no request. The count line below gives
    // the size of this list, so it changes with the filter.
    QList<QJsonObject> shown;
    for (const QJsonObject& s : shops_)
        if (enterpriseShopPasses(s, filter_)) shown << s;
    auto* count = new CorvantaText(enterpriseShopsCountLine(shown.size()), CorvantaType::font(TypeStyle::label), R::color(R::textMuted));
    count->setObjectName(QStringLiteral("shopsCountLine"));
    body_->addWidget(count);
    QList<RowCard> cards;
    for (const QJsonObject& s : shown) {
        const QString status = shopTabStatus(s);
        const bool isDefault = shopTabFlag(s, "is_default");
        QStringList lines;
        QStringList parts;
        // Absent and blank parts are skipped so that no stray commas appear: a street and a postal
        // code without a city read "1 rue X, 75001".
        for (const char* key : {"address", "city", "postal_code"})
            if (const QString t = entUiText(s, key); entUiPresent(s.value(QLatin1String(key))) && !t.trimmed().isEmpty()) parts << t;
        if (!parts.isEmpty()) lines << parts.join(QStringLiteral(", "));
        QStringList metrics;
        // All four metrics are shown even when absent from the row, with 0 in their place: "Équipe
        // 3 · Ventes 0 · SKU 12 · Entrep. 1".
        for (const auto& [key, caption] : QList<QPair<const char*, QString>>{
                 {"employees_count", "Équipe"}, {"sales_count", "Ventes"}, {"stock_skus_count", "SKU"}, {"warehouses_count", "Entrep."}}) {
            const QJsonValue v = s.value(QLatin1String(key));
            metrics << QStringLiteral("%1 %2").arg(caption, entUiPresent(v) ? ApiRead::text(v).value_or("0") : QStringLiteral("0"));
        }
        lines << metrics.join(QStringLiteral(" · "));
        // The reason depends on the flag, so one still stored after maintenance has ended is not
        // displayed.
        if (shopTabFlag(s, "maintenance_mode") && entUiPresent(s.value(u"maintenance_reason"))) lines << entUiText(s, "maintenance_reason");
        RowCard c{entUiText(s, "name") + (isDefault ? QStringLiteral("  ★") : QString()), lines.join(u'\n')};
        c.icon = shopTabTypeIcon(shopTabType(s));
        c.status = shopTabStatuses().status(status, entUiText(s, "status_label"));
        c.badge = Status::accented(entUiText(s, "type_label", shopTabType(s)), R::accent);
        if (const QString code = entUiText(s, "code"); !code.trimmed().isEmpty()) c.pills = {Status::neutral(code)};
        c.emphasised = isDefault;
        cards << c;
    }
    auto* column = new CardColumn(QStringLiteral("shopsCards"));
    column->setCards(cards);
    // The handler keeps its own copy of the filtered list, because the row number refers to the
    // cards as drawn and not to shops_. No sheet opens while an action is running.
    connect(column, &KitListView::rowOpened, this, [this, shown](int row) {
        if (!busy_ && row >= 0 && row < shown.size()) openShop(shown[row]);
    });
    body_->addWidget(column);
    body_->addStretch(1);
}

void EnterpriseShopsTab::openShop(const QJsonObject& shop) {
    const bool busy = busy_;
    QPointer<EnterpriseShopsTab> self(this);
    // The sheet's result is ignored: after a successful action the refresh comes through changed_
    // in shopAction().
    Sheet::open<bool>(this, Sheet::Kind::form, [shop, busy, self](CorvantaModalRoute* route) {
        return new EnterpriseShopDetailSheet(shop, busy, self, route);
    }, [](std::optional<bool>) {});
}

void EnterpriseShopsTab::shopAction(const QString& action, qint64 shopId, const QJsonObject& fields, std::function<void(bool)> finished) {
    // A second action is refused and not queued. The caller still gets its callback, so it can
    // release its own busy state.
    if (busy_) {
        if (finished) finished(false);
        return;
    }
    busy_ = true;
    // Sized at each action because no layout does it, and raised because render() may have added
    // widgets above it since.
    veil_->setGeometry(rect());
    veil_->raise();
    veil_->show();
    // The action's own fields join the id: ending maintenance on shop 7 sends shop_id 7 and
    // maintenance_mode 0. A field also called shop_id would replace the id.
    QJsonObject body{{"shop_id", shopId}};
    for (auto it = fields.begin(); it != fields.end(); ++it) body.insert(it.key(), it.value());
    QPointer<EnterpriseShopsTab> self(this);
    PlatformEnterprisesApi::instance().postAction(action, id_, body, this, [self, finished](ApiActionResult r) {
        if (!self) return;
        // The busy state is lifted before the callbacks below, so that they may start another
        // action.
        self->busy_ = false;
        self->veil_->hide();
        if (r.success) Snack::success(self->window(), r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
        else Snack::failure(self->window(), r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
        // Copied first because the callbacks can lead to setData(), which replaces changed_, or to
        // the tab's destruction. The local copy stays valid while it runs.
        const auto changed = self->changed_;
        // The sheet is told first, so a success starts closing it before the owner reloads.
        // changed is called only after a success.
        if (finished) finished(r.success);
        if (r.success && changed) changed();
    });
}
