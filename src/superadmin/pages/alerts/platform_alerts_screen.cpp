/*
 * Shows the platform alerts as a filterable card list under a hero band and a row of count tiles,
 * with a detail sheet for one alert and access to the creation sheet. The list calls the fetch
 * function, which turns the filter values into a query; the stats of the reply go through
 * showStats() to the unread pill and the tiles. The tiles write into the same filter values, so
 * list and tiles agree on the active type. Successful changes end in load(), and the counts come
 * from the next reply instead of being adjusted locally.
 */
#include "superadmin/pages/alerts/platform_alerts_screen.h"

#include "app/kit/kit_card.h"
#include "app/kit/filters.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/alerts/create_platform_alert_sheet.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/services/platform_support_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A missing key or a value that is not an array gives an empty list, and entries that are not
// objects are skipped, so callers can use it before the filter options have arrived.
QList<QJsonObject> alertsScreenOptions(const QJsonObject& filters, const char* key) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : filters.value(QLatin1String(key)).toArray())
        if (v.isObject()) out << v.toObject();
    return out;
}
// Clears one level only: the widgets of a nested layout are not reached, which is why render()
// calls this for each nested row before deleting it.
void alertsScreenClear(QLayout* l) {
    while (QLayoutItem* it = l->takeAt(0)) {
        delete it->widget();
        delete it;
    }
}

// One alert in full: read marks, delete, the enterprise's page.
class PlatformAlertsDetailSheet : public QWidget {
public:
    // Draws the sheet at once from the list's row, then asks for the full alert and draws again
    // when it arrives.
    PlatformAlertsDetailSheet(const QJsonObject& alert, std::function<void()> changed, std::function<void(qint64)> openEnterprise,
                     CorvantaModalRoute* route)
        : shown_(alert), changed_(std::move(changed)), openEnterprise_(std::move(openEnterprise)), route_(route) {
        setObjectName(QStringLiteral("alertDetailSheet"));
        col_ = new QVBoxLayout(this);
        render();
        refreshDetail();
    }

private:
    // Accepts a numeric id only. An id sent as text, such as "12", gives no value, and then
    // neither the detail request nor an action is sent.
    std::optional<qint64> idOf(const QJsonObject& a) const {
        const QJsonValue v = a.value(u"id");
        if (!v.isDouble()) return std::nullopt;
        return static_cast<qint64>(v.toDouble());
    }
    void refreshDetail() {
        const auto id = idOf(shown_);
        if (!id) return;
        QPointer<PlatformAlertsDetailSheet> self(this);
        PlatformAdminAlertsApi::instance().fetchDetail(*id, this, [self](PlatformRead<PlatformAlertDetail> r) {
            // A failed or empty reply is ignored on purpose of display: what is already drawn
            // stays, without an error message.
            if (!self || !r.ok() || !r.data->alert) return;
            self->shown_ = *r.data->alert;
            self->render();
        });
    }
    // Rebuilds the whole sheet from shown_ and busy_, so a change of either takes effect only
    // through a new call. The handlers below capture copies of the values they need, not the alert
    // itself.
    void render() {
        while (QLayoutItem* it = col_->takeAt(0)) {
            // Deleting a layout does not delete the widgets it arranged: they are children of the
            // sheet and would stay visible on it. They are deleted first, then the row itself, for
            // which widget() is null.
            if (it->layout()) alertsScreenClear(it->layout());
            delete it->widget();
            delete it;
        }
        const QJsonObject& a = shown_;
        const bool read = enterpriseAlertIsRead(a.value(u"is_read"));
        auto* head = new QHBoxLayout;
        head->addWidget(sheetHeading(entUiText(a, "title", QStringLiteral("Alerte")), this), 1);
        auto* close = new QPushButton(QStringLiteral("✕"), this);
        close->setObjectName(QStringLiteral("alertDetailClose"));
        close->setFlat(true);
        connect(close, &QPushButton::clicked, this, [this] {
            if (route_) route_->closeWithoutValue();
        });
        head->addWidget(close, 0, Qt::AlignTop);
        col_->addLayout(head);
        auto* chips = new QHBoxLayout;
        chips->addWidget(new PlatformChip(platformAlertTypeChip(a), this));
        chips->addWidget(new PlatformChip(platformSeverityChip(a), this));
        if (read) {
            auto* badge = new QLabel(QStringLiteral("Lue"), this);
            badge->setObjectName(QStringLiteral("alertDetailReadBadge"));
            badge->setStyleSheet(CorvantaStyle::themed("background:@surfaceSunken;color:@textMuted;border-radius:8px;padding:@space.xxs @space.sm;font-size:@overline"));
            chips->addWidget(badge);
        }
        chips->addStretch();
        col_->addLayout(chips);
        if (a.contains(u"message") && entUiPresent(a.value(u"message"))) {
            auto* m = new QLabel(entUiText(a, "message"), this);
            m->setWordWrap(true);
            col_->addWidget(m);
        }
        // Adds one line of label and value, or nothing for a blank value. The value is escaped
        // because the label shows markup. The theme is applied to the template before the value
        // goes in, so an "@" in an e-mail address is not taken for a theme token; the two-argument
        // arg() likewise leaves a "%1" inside the value alone.
        const auto row = [&](const QString& label, const QString& value) {
            if (value.trimmed().isEmpty()) return;
            auto* l = kitMarkupLabel(CorvantaStyle::themed(QStringLiteral("<span style='color:@textMuted'>%1</span>&nbsp;&nbsp;%2")).arg(label, value.trimmed().toHtmlEscaped()), this);
            l->setWordWrap(true);
            l->setObjectName(QStringLiteral("alertDetailRow_") + label);
            col_->addWidget(l);
        };
        row(QStringLiteral("Entreprise"), entUiText(a, "enterprise_name"));
        row(QStringLiteral("Email"), entUiText(a, "enterprise_email"));
        row(QStringLiteral("Créée le"), platformDate(a.value(u"created_at")));
        if (entUiPresent(a.value(u"read_at"))) row(QStringLiteral("Lue le"), platformDate(a.value(u"read_at")));
        // Metadata that is missing, empty or not an object gets no heading and no box.
        if (const QJsonValue meta = a.value(u"metadata"); meta.isObject() && !meta.toObject().isEmpty()) {
            col_->addWidget(sheetHeading(QStringLiteral("Métadonnées"), this));
            QStringList lines;
            const QJsonObject o = meta.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                const QJsonValue v = it.value();
                // Nested objects and arrays are written as compact JSON to keep one line per key,
                // and a value with no text form shows as "null". A field plan holding {"id": 2}
                // becomes plan: {"id":2}.
                const QString text = v.isObject() ? QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact))
                                   : v.isArray()  ? QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact))
                                                  : ApiRead::text(v).value_or(QStringLiteral("null"));
                lines << it.key() + QStringLiteral(": ") + text;
            }
            auto* box = new QLabel(lines.join(u'\n'), this);
            box->setObjectName(QStringLiteral("alertDetailMetadata"));
            box->setStyleSheet(CorvantaStyle::themed("font-family:monospace;background:@surfacePage;border:1px solid @borderSubtle;border-radius:8px;padding:@space.sm"));
            col_->addWidget(box);
        }
        // Without a numeric enterprise id there is no page to open, so the button is left out
        // altogether.
        if (const QJsonValue e = a.value(u"enterprise_id"); e.isDouble()) {
            auto* view = platformButton(QStringLiteral("🏢 Voir l'entreprise"), false, this, CorvantaRole::accent);
            view->setObjectName(QStringLiteral("alertDetailEnterprise"));
            view->setEnabled(!busy_);
            const qint64 id = static_cast<qint64>(e.toDouble());
            connect(view, &QPushButton::clicked, this, [this, id] {
                if (openEnterprise_) openEnterprise_(id);
            });
            col_->addWidget(view);
        }
        auto* bottom = new QHBoxLayout;
        // One button serves both directions: a read alert offers "Non lue" and sends mark_unread,
        // an unread one offers "Marquer lue" and sends mark_read. The handler uses the read state
        // of this drawing, so label and action agree.
        auto* mark = platformButton(read ? QStringLiteral("Non lue") : QStringLiteral("Marquer lue"), !read, this, CorvantaRole::accent);
        mark->setObjectName(read ? QStringLiteral("alertDetailMarkUnread") : QStringLiteral("alertDetailMarkRead"));
        mark->setEnabled(!busy_);
        connect(mark, &QPushButton::clicked, this, [this, read] { action(read ? "mark_unread" : "mark_read"); });
        bottom->addWidget(mark, 1);
        auto* del = platformButton(QStringLiteral("🗑"), false, this, CorvantaRole::markDanger);
        del->setObjectName(QStringLiteral("alertDetailDelete"));
        del->setEnabled(!busy_);
        connect(del, &QPushButton::clicked, this, [this] {
            // The confirmation answers later, when the sheet may be gone, hence the guarded
            // pointer. An answer without a value, as when the dialog is dismissed, counts as no.
            QPointer<PlatformAlertsDetailSheet> self(this);
            CorvantaConfirmOptions o;
            o.cancelLabel = QStringLiteral("Annuler");
            o.destructive = true;
            showCorvantaConfirmDialog(this, QStringLiteral("Supprimer cette alerte ?"), QStringLiteral("Supprimer"), [self](std::optional<bool> yes) {
                if (self && yes.value_or(false)) self->action("delete");
            }, o);
        });
        bottom->addWidget(del);
        col_->addLayout(bottom);
        col_->addStretch();
    }
    // Sends one action at a time: while busy_ is set a second call returns at once. After a
    // success the list is told first; a delete then closes the sheet, and any other action fetches
    // the alert again.
    void action(const char* act) {
        const auto id = idOf(shown_);
        if (!id || busy_) return;
        // Set before render(), which creates the buttons enabled or disabled according to it.
        busy_ = true;
        render();
        PlatformActionArgs args;
        args.id = QJsonValue(*id);
        const QString action = QString::fromLatin1(act);
        QPointer<PlatformAlertsDetailSheet> self(this);
        PlatformAdminAlertsApi::instance().postAction(action, args, this, [self, action](ApiActionResult r) {
            if (!self) return;
            self->busy_ = false;
            // Nothing was changed locally beforehand, so a failure only needs a redraw to enable
            // the buttons again.
            if (!r.success) {
                self->render();
                Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
                return;
            }
            // Called before the close, so the list reloads after a delete as well; openAlert()
            // ignores the value the route closes with.
            if (self->changed_) self->changed_();
            if (action == u"delete") {
                if (self->route_) self->route_->close(true);
                return;
            }
            // This drawing only gives the buttons back, still with the previous read state; the
            // new state arrives with the detail.
            self->render();
            self->refreshDetail();
        });
    }

    // Starts as the list's row and is replaced by the full alert once refreshDetail() succeeds.
    QJsonObject shown_;
    std::function<void()> changed_;
    std::function<void(qint64)> openEnterprise_;
    CorvantaModalRoute* route_;
    // True from the sending of an action to its reply; it does not cover the detail request.
    bool busy_ = false;
    QVBoxLayout* col_;
};
} // namespace

// Tells the operator the exact scope before confirming. With the label "Quota" and no severity it
// says "Les alertes non lues de type « Quota » seront marquées…", and with both the parts are
// joined by " et ". It adds that the search does not count, because markAllRead() sends only type
// and severity.
QString platformAlertsMarkAllText(const QString& typeLabel, const QString& severityLabel) {
    if (typeLabel.isEmpty() && severityLabel.isEmpty()) return QStringLiteral("Toutes les alertes non lues seront marquées comme lues.");
    QStringList parts;
    if (!typeLabel.isEmpty()) parts << QStringLiteral("type « %1 »").arg(typeLabel);
    if (!severityLabel.isEmpty()) parts << QStringLiteral("sévérité « %1 »").arg(severityLabel);
    return QStringLiteral("Les alertes non lues de %1 seront marquées comme lues, quelle que soit la recherche.").arg(parts.join(QStringLiteral(" et ")));
}

// A missing or blank date gives an empty text, which makes card() leave the line out.
QString platformAlertsCardDate(const QJsonValue& createdAt) {
    return ApiRead::text(createdAt).value_or(QString()).trimmed().isEmpty() ? QString() : platformDateTime(createdAt);
}

// Turns one alert into a card without touching the screen. Only an unread alert gets the dot, the
// coloured border and the "Marquer lue" action.
RowCard PlatformAlertsScreen::card(const QJsonObject& a) {
    RowCard c;
    const bool read = enterpriseAlertIsRead(a.value(u"is_read"));
    const QString type = entUiText(a, "type");
    c.title = (read ? QString() : QStringLiteral("● ")) + entUiText(a, "title");
    QStringList lines{entUiText(a, "enterprise_name")};
    if (const QString m = entUiText(a, "message"); !m.isEmpty()) lines << m;
    if (const QString d = platformAlertsCardDate(a.value(u"created_at")); !d.isEmpty()) lines << d;
    // Only the enterprise name can still be empty here, since message and date are added when they
    // have text; without this the subtitle could begin with a blank line.
    lines.removeAll(QString());
    c.subtitle = lines.join(u'\n');
    c.icon = platformAlertTypeIcon(type);
    const PlatformChipLook typeChip = platformAlertTypeChip(a), severityChip = platformSeverityChip(a);
    c.badge = typeChip.pill();
    c.status = severityChip.pill();
    if (!read) {
        // A type with a neutral tone would give an unread card no distinct border, so it takes the
        // accent instead.
        c.borderTone = typeChip.tone == Tone::neutral ? Tone::accent : typeChip.tone;
        // This key comes back through the list's action function, which compares it with the same
        // text to call markOneRead().
        c.actions = {CardAction{QStringLiteral("mark_read"), LucideIcons::check, QStringLiteral("Marquer lue"), Tone::accent}};
    }
    return c;
}

PlatformAlertsScreen::PlatformAlertsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformAlertsScreen"));
    ListScreen<QJsonObject>::Setup s;
    // Assigns only the Config base of the setup; the functions tied to the alert type, such as
    // fetch and card, are filled in one by one below.
    static_cast<ListScreenBase::Config&>(s) =
        platformListConfig(QStringLiteral("alerts"), QStringLiteral("Titre, message, entreprise, email…"), LucideIcons::bellOff,
                           QStringLiteral("Aucune alerte"), QStringLiteral("Les alertes churn, quota, paiement et santé apparaîtront ici."));
    auto read = FilterSpec::fromMeta(QStringLiteral("read"), Tr3::untranslated(QStringLiteral("Lecture")), QStringLiteral("read_states"),
                                     QStringLiteral("value"), QStringLiteral("label"));
    auto severity = FilterSpec::fromMeta(QStringLiteral("severity"), Tr3::untranslated(QStringLiteral("Gravité")), QStringLiteral("severities"),
                                         QStringLiteral("value"), QStringLiteral("label"));
    read.chips = severity.chips = true;
    // The type is missing here on purpose of layout: the tiles set it in the same filter values,
    // and the fetch below reads it from there like the other two.
    s.filters = {read, severity};
    s.fetch = [this](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformAlertsQuery query;
        query.page = q.page;
        query.q = q.text;
        query.type = q.value(QStringLiteral("type"));
        query.severity = q.value(QStringLiteral("severity"));
        query.read = q.value(QStringLiteral("read"));
        // The reply reaches the list through done, while the stats go to the screen itself, which
        // needs its own guard against being gone by then.
        QPointer<PlatformAlertsScreen> self(this);
        PlatformAdminAlertsApi::instance().fetchList(query, rx, [self, done, page = q.page](PlatformRead<PlatformAlertsListResult> r) {
            done(entUiPage(r, page, [self](const QJsonObject& stats) {
                if (self) self->showStats(stats);
            }));
        });
    };
    s.card = &PlatformAlertsScreen::card;
    s.id = [](const QJsonObject& a) { return ProductsParse::integer(a.value(u"id")); };
    s.open = [this](ListScreenBase*, const QJsonObject& a) { openAlert(a); };
    s.action = [this](ListScreenBase*, const QJsonObject& a, const QString& key) {
        if (key == u"mark_read") markOneRead(a);
    };

    // The console's hero: the kit's list has no hero band yet.
    auto* hero = kitGradientBox(CorvantaShape::hero, true, nullptr);
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl, CorvantaSpace::lg);
    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new CorvantaText(QStringLiteral("🔔 Alertes plateforme"), CorvantaType::font(TypeStyle::title2),
                                   CorvantaRole::color(CorvantaRole::textOnAccent), hero);
    auto* sub = new CorvantaText(QStringLiteral("Risques & incidents clients — données live"), CorvantaType::font(TypeStyle::body),
                                 CorvantaRole::color(CorvantaRole::textOnAccent), hero);
    titles->addWidget(title);
    titles->addWidget(sub);
    top->addLayout(titles, 1);
    unreadPill_ = new QLabel(hero);
    unreadPill_->setObjectName(QStringLiteral("alertsUnreadPill"));
    unreadPill_->setStyleSheet(CorvantaStyle::themed(
        QStringLiteral("background:@surfaceCard;color:@markDanger;border-radius:%1px;padding:@space.xs @space.smPlus;font-weight:800").arg(CorvantaShape::pill)));
    unreadPill_->hide();
    top->addWidget(unreadPill_, 0, Qt::AlignTop);
    hl->addLayout(top);
    auto* buttons = new QHBoxLayout;
    markAll_ = platformButton(QStringLiteral("✓ Tout lire"), CorvantaButton::Look::tonal, hero, CorvantaRole::textOnAccent);
    markAll_->setObjectName(QStringLiteral("alertsMarkAll"));
    connect(markAll_, &QPushButton::clicked, this, &PlatformAlertsScreen::markAllRead);
    auto* create = platformButton(QStringLiteral("+ Créer"), CorvantaButton::Look::tonal, hero, CorvantaRole::textOnAccent);
    create->setObjectName(QStringLiteral("alertsCreate"));
    connect(create, &QPushButton::clicked, this, &PlatformAlertsScreen::openCreate);
    buttons->addWidget(markAll_);
    buttons->addWidget(create);
    hl->addLayout(buttons);

    auto* tileRow = new QWidget;
    tiles_ = new QHBoxLayout(tileRow);
    tiles_->setContentsMargins(0, 0, 0, 0);
    tiles_->setSpacing(CorvantaSpace::sm);

    list_ = new ListScreen<QJsonObject>(std::move(s));
    list_->addTopWidget(hero);
    list_->addTopWidget(tileRow);
    // Shows every tile at 0 and hides the pill until the first reply brings counts. It must follow
    // the creation of the pill, the mark-all button and the tile row, which it all uses.
    showStats({});
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
}

// The reply to the reload also carries the stats, so the pill and the tiles are brought up to date
// with the cards.
void PlatformAlertsScreen::load() { list_->reload(); }

// Edits a copy of the filter values and hands it back to the list. The tiles are then redrawn with
// the counts already known, so the selection shows at once and does not wait for the reply.
void PlatformAlertsScreen::setFilter(const QString& key, const QString& value) {
    FilterValues v = list_->filterValues();
    v.set(key, value);
    list_->setFilterValues(v);
    showStats(stats_);
}

// Works as a switch: with "quota_exceeded" active, its own tile clears the type, while the
// "inactive" tile replaces it.
void PlatformAlertsScreen::tapTypeTile(const QString& type) {
    setFilter(QStringLiteral("type"), list_->filterValues().value(QStringLiteral("type")) == type ? QString() : type);
}

// Sets the read filter and clears the type in one assignment, so the list receives both changes
// together. A second tap sets the same values again; unlike a type tile, it does not clear the
// filter.
void PlatformAlertsScreen::tapUnreadTile() {
    FilterValues v = list_->filterValues();
    v.set(QStringLiteral("read"), QStringLiteral("unread"));
    v.set(QStringLiteral("type"), QString());
    list_->setFilterValues(v);
    showStats(stats_);
}

// Keeps the stats so that a filter change can redraw the tiles without a request, then updates
// pill, button and tiles. Missing counts are no error: the pill is shown only above zero, and a
// tile falls back to "0".
void PlatformAlertsScreen::showStats(const QJsonObject& stats) {
    stats_ = stats;
    const qint64 unread = ProductsParse::integer(stats_.value(u"unread"));
    unreadPill_->setVisible(unread > 0);
    unreadPill_->setText(QString::number(unread));
    showMarking();
    alertsScreenClear(tiles_);
    const QString type = list_ ? list_->filterValues().value(QStringLiteral("type")) : QString();
    // The array order is the order on screen. Each key names the field in the stats and ends the
    // button's object name; except for "unread", it is also the value put in the type filter.
    const struct {
        const char* key;
        const char* caption;
    } tiles[] = {{"unread", "Non lues"},        {"churn_risk", "Churn"}, {"quota_exceeded", "Quota"},
                 {"payment_failed", "Paiement"}, {"inactive", "Inactif"}, {"dispute_escalated", "Litige"},
                 {"health_score_low", "Santé"}};
    for (const auto& t : tiles) {
        const QString key = QLatin1String(t.key);
        const QJsonValue v = stats_.value(key);
        // The unread tile is not a type, so it is never drawn as selected; it keeps the danger
        // colours in every state.
        const bool selected = key != u"unread" && type == key;
        const ToneRoles roles = key == u"unread" ? toneRoles(Tone::danger) : PlatformStatus::alertType().roles(key);
        auto* b = new QPushButton(QStringLiteral("%1\n%2").arg(entUiPresent(v) ? ApiRead::text(v).value_or("0") : QStringLiteral("0"),
                                                               QString::fromUtf8(t.caption)),
                                  tiles_->parentWidget());
        b->setObjectName(QStringLiteral("alertsTile_") + key);
        b->setFont(CorvantaType::font(TypeStyle::label));
        // The arguments go in before themed() runs, because some of them, such as @borderSubtle
        // and @space.sm, are theme tokens themselves. A selected tile gets the background of its
        // type and a 2px border in its text colour, the others a plain card with a 1px border.
        b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{background:%1;border:%2px solid %3;border-radius:%4px;padding:%5;color:%6}")
                                                   .arg(CorvantaRole::css(selected ? roles.bg : CorvantaRole::surfaceCard))
                                                   .arg(selected ? 2 : 1)
                                                   .arg(selected ? CorvantaRole::css(roles.fg) : QStringLiteral("@borderSubtle"))
                                                   .arg(CorvantaShape::control)
                                                   .arg(QStringLiteral("@space.sm"))
                                                   .arg(CorvantaRole::css(roles.fg))));
        connect(b, &QPushButton::clicked, this, [this, key] { key == u"unread" ? tapUnreadTile() : tapTypeTile(key); });
        tiles_->addWidget(b);
    }
}

// Derives the button from markingAll_ alone, so it has to be called after each change of that
// flag.
void PlatformAlertsScreen::showMarking() {
    markAll_->setEnabled(!markingAll_);
    markAll_->setText(markingAll_ ? QStringLiteral("… Tout lire") : QStringLiteral("✓ Tout lire"));
}

// Finds the label for a filter value in the options the list has received under the given key.
// Without a match, or for an option without a label, the value itself is returned, so the
// confirmation still names the filter. An empty value stays empty, which
// platformAlertsMarkAllText() reads as no restriction.
QString PlatformAlertsScreen::labelOf(const char* list, const QString& value) const {
    if (value.isEmpty()) return {};
    for (const QJsonObject& o : alertsScreenOptions(list_->filterOptions(), list))
        if (entUiText(o, "value") == value) return entUiText(o, "label", value);
    return value;
}

// Sends the id as it came in the row, and does nothing if it is not a number. The card is not
// changed here: the reload after a success redraws it as read.
void PlatformAlertsScreen::markOneRead(const QJsonObject& alert) {
    const QJsonValue id = alert.value(u"id");
    if (!id.isDouble()) return;
    PlatformActionArgs args;
    args.id = id;
    QPointer<PlatformAlertsScreen> self(this);
    PlatformAdminAlertsApi::instance().postAction(QStringLiteral("mark_read"), args, this, [self](ApiActionResult r) {
        if (!self) return;
        if (r.success) self->load();
        else Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
    });
}

// Asks first, then marks the unread alerts of the active type and severity. The read filter and
// the search text are not sent.
void PlatformAlertsScreen::markAllRead() {
    if (markingAll_) return;
    QPointer<PlatformAlertsScreen> self(this);
    // Both values are read before the dialog opens and are captured by its answer, so what is sent
    // is exactly the scope the message described.
    const QString type = list_->filterValues().value(QStringLiteral("type"));
    const QString severity = list_->filterValues().value(QStringLiteral("severity"));
    CorvantaConfirmOptions o;
    o.cancelLabel = QStringLiteral("Annuler");
    o.message = platformAlertsMarkAllText(labelOf("types", type), labelOf("severities", severity));
    showCorvantaConfirmDialog(this, QStringLiteral("Tout marquer comme lu ?"), QStringLiteral("Confirmer"), [self, type, severity](std::optional<bool> yes) {
        // The flag is tested again because it is set only after a confirmation: the test at the
        // top does not stop a second dialog opened before the first was answered.
        if (!self || !yes.value_or(false) || self->markingAll_) return;
        self->markingAll_ = true;
        self->showMarking();
        PlatformActionArgs args;
        // A filter that is not set is left out of the request instead of being sent as empty text.
        if (!type.isEmpty()) args.fields.insert(QStringLiteral("type"), type);
        if (!severity.isEmpty()) args.fields.insert(QStringLiteral("severity"), severity);
        PlatformAdminAlertsApi::instance().postAction(QStringLiteral("mark_all_read"), args, self, [self](ApiActionResult r) {
            if (!self) return;
            // Cleared before the outcome is looked at, so the button works again after a failure
            // too.
            self->markingAll_ = false;
            self->showMarking();
            if (r.success) {
                Snack::success(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK"));
                self->load();
            } else {
                Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            }
        });
    }, o);
}

void PlatformAlertsScreen::openAlert(const QJsonObject& alert) {
    QPointer<PlatformAlertsScreen> self(this);
    // The sheet works on its own copy of the alert, so a reload of the list beneath does not
    // affect it. The guarded pointer is captured instead of the screen, since the callbacks may
    // run after it has gone.
    Sheet::open<bool>(this, Sheet::Kind::form,
                               [alert, self](CorvantaModalRoute* r) {
                                   return new PlatformAlertsDetailSheet(
                                       alert, [self] { if (self) self->load(); },
                                       [self, r](qint64 enterpriseId) {
                                           // The sheet closes first, and the enterprise page is
                                           // then opened from the screen, not from the closing
                                           // sheet.
                                           r->closeWithoutValue();
                                           if (!self) return;
                                           EnterpriseDetailScreen::open(self, enterpriseId, [self](std::optional<bool>) {
                                               // Reloads whatever the page returned, as the alerts
                                               // may have changed while it was open.
                                               if (self) self->load();
                                           });
                                       },
                                       r);
                               },
                               [](std::optional<bool>) {});
}

// The creation sheet needs the enterprises for its picker, so they are loaded first and the sheet
// opens with the reply. Until then creating_ makes further clicks do nothing, otherwise each click
// would open a sheet of its own.
void PlatformAlertsScreen::openCreate() {
    if (creating_) return;
    creating_ = true;
    PlatformEnterprisesQuery q;
    // Asks for up to 500 enterprises in one page, as the picker searches the list it is given and
    // loads nothing more. The "all" mode does not depend on this list.
    q.perPage = 500;
    QPointer<PlatformAlertsScreen> self(this);
    PlatformEnterprisesApi::instance().fetchList(q, this, [self](PlatformRead<PlatformEnterprisesListResult> r) {
        if (!self) return;
        // Released for both outcomes, so the operator can try again after a failed load.
        self->creating_ = false;
        if (!r.ok()) {
            Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Impossible de charger les entreprises"));
            return;
        }
        // Severities and types come from the filter options the list holds at this moment. No
        // enterprise is passed in advance, so the sheet starts in the "all" mode.
        CreatePlatformAlertSheet::open(self, r.data->items, alertsScreenOptions(self->list_->filterOptions(), "severities"),
                                       alertsScreenOptions(self->list_->filterOptions(), "types"), std::nullopt, [self](std::optional<bool> created) {
                                           // Closing the sheet without creating anything gives no
                                           // value, and the list is then left as it is.
                                           if (self && created.value_or(false)) self->load();
                                       });
    });
}
