/*
 * Manages currencies, countries, exchange rates and tax rates in a single list, where kind_
 * decides what is fetched, how a row is drawn and which form opens. The counters and the two bulk
 * boxes are drawn from stats_, which the overview read and each first page replace. Row actions
 * and bulk runs are posted to the server, and most successful ones go through refreshAll, which
 * reads the overview, then the filters, then the list. Busy flags stop a write from being sent
 * again while it is still running. Tiles and tabs are indexed by the number of the kind, so their
 * order must follow the enum.
 */
#include "superadmin/pages/operations/platform_referentials_screen.h"

#include <QLocale>
#include <cmath>

#include "superadmin/services/platform_role.h"

#include "app/kit/sheet_helpers.h"
#include "app/theme/lucide_icons.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "app/theme/corvanta_roles.h"
#include "superadmin/services/platform_config_api.h"
#include "superadmin/widgets/platform_status.h"
#include "app/kit/kit_card.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Unlike platformText, this also replaces an empty text, so a title or a question shows a dash
// instead of a gap.
QString refListText(const QJsonObject& o, const char* key, const QString& fallback = QStringLiteral("—")) {
    const QString t = platformText(o, key);
    return t.isEmpty() ? fallback : t;
}

// Returns the card and hands its box and text back through the two pointers, which must not be
// null. The text starts empty and is filled by showStats.
QWidget* refBulkCard(const QString& name, const QString& title, QCheckBox** box, QLabel** text, QRgb tint) {
    auto* card = new QWidget;
    card->setObjectName(name);
    // The #name selector keeps the background on the card itself. Without it the child box and
    // label would take the same style, and it works only because the object name is set to the
    // same string.
    card->setStyleSheet(QStringLiteral("#%1{background:%2;border-radius:14px}").arg(name, QColor(tint).name()));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
    *box = new QCheckBox(title, card);
    (*box)->setObjectName(name + QStringLiteral("Box"));
    (*box)->setStyleSheet(QStringLiteral("font-weight:700"));
    *text = new QLabel(card);
    (*text)->setObjectName(name + QStringLiteral("Text"));
    (*text)->setWordWrap(true);
    (*text)->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate600")));
    col->addWidget(*box);
    col->addWidget(*text);
    return card;
}
} // namespace

// Has no default case, so a compiler that checks enum switches can point out a kind added later.
// The empty return covers a value outside the enum.
QString PlatformReferentialsScreen::deleteMessage(ReferentialKind kind, const QJsonObject& row) {
    switch (kind) {
    case ReferentialKind::currency: return QStringLiteral("Supprimer la devise %1 ?").arg(refListText(row, "code"));
    case ReferentialKind::country:
        return QStringLiteral("Supprimer le pays %1 ? Les taxes liées seront aussi supprimées.").arg(refListText(row, "name"));
    case ReferentialKind::exchangeRate:
        return QStringLiteral("Supprimer le taux %1 → %2 ?").arg(refListText(row, "from_code"), refListText(row, "to_code"));
    case ReferentialKind::taxRate: return QStringLiteral("Supprimer « %1 » ?").arg(refListText(row, "name"));
    }
    return {};
}

// Takes the kind as a parameter because a row doesn't say what it is. The action keys set here
// come back in runAction, which handles "edit" itself and posts the others under the same name, so
// they must match the server's action names.
RowCard PlatformReferentialsScreen::card(ReferentialKind kind, const QJsonObject& r) {
    RowCard c;
    c.chevron = false;
    switch (kind) {
    case ReferentialKind::currency: {
        c.initials = refListText(r, "symbol", QStringLiteral("¤"));
        c.title = refListText(r, "code") + QStringLiteral(" — ") + refListText(r, "name");
        // The rate in the console's number format ("0,95"), as sent when it is no number.
        QString rate = refListText(r, "exchange_rate");
        bool isNumber = false;
        // Texts such as "nan" and "inf" also parse as numbers, hence the finite test. The dash of
        // a missing rate doesn't parse and is kept.
        if (const double d = rate.toDouble(&isNumber); isNumber && std::isfinite(d)) rate = QLocale().toString(d, 'g', 12);
        // Both values go in with one call, so a percent sign inside the first can't be taken for a
        // placeholder.
        c.subtitle = QStringLiteral("Taux ref. %1 · %2 déc.").arg(rate, refListText(r, "decimal_places"));
        const bool isDefault = platformIsTrue(r.value(QLatin1String("is_default")));
        if (isDefault) c.status = Status::success(QStringLiteral("Par défaut"));
        // Offered only on currencies that are not the default yet, so the current default has no
        // button that would change nothing.
        if (!isDefault) c.actions << CardAction{QStringLiteral("set_default"), LucideIcons::star, QStringLiteral("Définir par défaut")};
        break;
    }
    case ReferentialKind::country: {
        c.initials = platformText(r, "code");
        c.title = platformText(r, "name");
        const QString phone = platformText(r, "phone_code");
        // The last percent sign has no digit after it and stays as text: EUR, 20 and +33 give "EUR
        // · TVA 20% · +33". Without a phone code the last part goes, separator included.
        c.subtitle = QStringLiteral("%1 · TVA %2%").arg(refListText(r, "currency_code"), refListText(r, "tax_rate")) +
                     (phone.isEmpty() ? QString() : QStringLiteral(" · ") + phone);
        const bool active = platformIsTrue(r.value(QLatin1String("is_active")));
        c.status = active ? Status::success(QStringLiteral("Actif")) : Status::neutral(QStringLiteral("Inactif"));
        // The icon shows the present state and the label the change a click makes: an active
        // country has the right-hand toggle and "Désactiver".
        c.actions << CardAction{QStringLiteral("toggle_active"), active ? LucideIcons::toggleRight : LucideIcons::toggleLeft,
                                active ? QStringLiteral("Désactiver") : QStringLiteral("Activer")};
        break;
    }
    case ReferentialKind::exchangeRate: {
        c.icon = LucideIcons::arrowLeftRight;
        c.title = refListText(r, "from_code") + QStringLiteral(" → ") + refListText(r, "to_code");
        // The server's ready-made label wins, and the bare rate is used only when the label is
        // missing or null.
        const QString rate = platformText(r, "rate_label", platformText(r, "rate"));
        const QString date = platformText(r, "effective_date");
        c.subtitle = date.isEmpty() ? rate : rate + QStringLiteral(" · ") + platformDate(date);
        const QString source = platformText(r, "source");
        if (!source.isEmpty()) c.status = Status::info(source);
        break;
    }
    case ReferentialKind::taxRate: {
        c.icon = LucideIcons::percent;
        c.title = platformText(r, "name");
        // Country and rate each fall back on their own: without labels, code FR and rate 5.5 give
        // "FR · 5.5%".
        c.subtitle = platformText(r, "country_name", platformText(r, "country_code")) + QStringLiteral(" · ") +
                     platformText(r, "rate_label", platformText(r, "rate")) + u'%';
        c.badge = Status::info(platformText(r, "type_label", platformText(r, "type")));
        if (platformIsTrue(r.value(QLatin1String("is_default")))) c.status = Status::success(QStringLiteral("Défaut"));
        break;
    }
    }
    // Added after the switch, so the actions special to a kind come first and edit is there for
    // each of them.
    c.actions << CardAction::edit();
    // The referentials are shared by every tenant: a super administrator removes one.
    if (platformMay(PlatformReserved::deleteReferential)) c.actions << CardAction::remove();
    return c;
}

// Builds the list's setup, the hero, the counters, the tabs and the bulk cards, then the list that
// takes them in. The drawing calls come last because they need all of these widgets.
PlatformReferentialsScreen::PlatformReferentialsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformReferentialsScreen"));
    auto s = ListScreen<QJsonObject>::Setup{};
    // Replaces the whole shared configuration, so it must precede the changes to single fields.
    static_cast<ListScreenBase::Config&>(s) =
        platformListConfig(QStringLiteral("referentials"), QStringLiteral("Code, nom, devise, pays…"), LucideIcons::coins,
                           QStringLiteral("Aucun élément"), QStringLiteral("Ajoutez un enregistrement ou modifiez la recherche."));
    s.pageSize = 30;
    // The resource is taken from kind_ when the request is made, so one callback serves the four
    // tabs and setKind has to change kind_ before it reloads.
    s.fetch = [this](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        const int page = q.page;
        QPointer<PlatformReferentialsScreen> self(this);
        // A tab or a further page carries what the field holds, submitted or not.
        const QString text = list_ ? list_->searchText().trimmed() : q.text;
        PlatformReferentialsApi::instance().fetchList(page, text, referentialKindInfo(kind_).resource, rx,
                                                      [self, done, page](PlatformRead<PlatformReferentialsListResult> r) {
                                                          // Only a successful first page replaces the counters
                                                          // and the form's options. After a failure the screen
                                                          // keeps the last values it had.
                                                          if (self && r.data && page == 1) {
                                                              self->stats_ = r.data->stats;
                                                              self->filters_ = r.data->filters;
                                                              self->showStats();
                                                          }
                                                          // Also turns a failed read into a failure page, so
                                                          // done is called whatever the answer was.
                                                          PageResult<QJsonObject> out = platformPageResult(r, page);
                                                          // The options are kept in filters_ for the form
                                                          // sheet. This list has no filters of its own, so
                                                          // they are not passed on to it.
                                                          out.options.reset();
                                                          done(std::move(out));
                                                      });
    };
    s.card = [this](const QJsonObject& r) { return card(kind_, r); };
    s.id = [](const QJsonObject& r) { return platformInt(r.value(QLatin1String("id"))); };
    s.open = [this](ListScreenBase*, const QJsonObject& r) { openForm(r); };
    s.action = [this](ListScreenBase*, const QJsonObject& r, const QString& key) { runAction(r, key); };

    auto* hero = kitGradientBox(CorvantaShape::hero, false, nullptr);
    hero->setObjectName(QStringLiteral("referentialsHero"));
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::cardSide, CorvantaSpace::lgPlus, CorvantaSpace::cardSide);
    auto* title = new QLabel(QStringLiteral("Devises & pays"), hero);
    title->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-size:@font.title2;font-weight:800")));
    auto* sub = new QLabel(QStringLiteral("Référentiels globaux multi-devises"), hero);
    sub->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white/220")));
    // Created without a text, since the label depends on the kind and is set by showKindState. The
    // empty-list button below works the same way.
    add_ = platformButton(QString(), CorvantaButton::Look::tonal, hero, CorvantaRole::textOnAccent);
    add_->setObjectName(QStringLiteral("referentialsAdd"));
    connect(add_, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    hl->addWidget(title);
    hl->addWidget(sub);
    hl->addWidget(add_);

    auto* statsRow = new QWidget;
    auto* sr = new QHBoxLayout(statsRow);
    sr->setContentsMargins(0, 0, 0, 0);
    // One colour for each kind, read by the loop's index, so the list must be as long as the loop.
    const QList<QRgb> colors{CorvantaPalette::amber600, CorvantaPalette::blue600, CorvantaPalette::violet600, CorvantaPalette::emerald600};
    // Casts 0 to 3 to the kinds, and showStats does the same by position. A new kind needs this
    // bound, the tab loop's and the colours changed together.
    for (int k = 0; k < 4; ++k) {
        const ReferentialKindInfo& info = referentialKindInfo(ReferentialKind(k));
        auto* tile = new KitCard(statsRow, 14);
        auto* tl = new QVBoxLayout(tile);
        tl->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::sm, CorvantaSpace::smPlus, CorvantaSpace::sm);
        auto* v = new QLabel(QStringLiteral("0"), tile);
        v->setObjectName(QStringLiteral("referentialsStat_") + info.countKey);
        v->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-weight:800;font-size:@font.title3;color:%1").arg(QColor(colors[k]).name())));
        auto* l = new QLabel(info.tab, tile);
        l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500")));
        tl->addWidget(v);
        tl->addWidget(l);
        statValues_ << v;
        sr->addWidget(tile, 1);
    }

    auto* tabRow = new QWidget;
    auto* tr = new QHBoxLayout(tabRow);
    tr->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < 4; ++k) {
        auto* b = new QPushButton(referentialKindInfo(ReferentialKind(k)).tab, tabRow);
        b->setObjectName(QStringLiteral("referentialsTab_") + referentialKindInfo(ReferentialKind(k)).resource);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        // A click on a checkable button flips its own state first. setKind then puts the checks
        // right, even when the tab was already the current one.
        connect(b, &QPushButton::clicked, this, [this, k] { setKind(ReferentialKind(k)); });
        tabs_ << b;
        tr->addWidget(b);
    }
    tr->addStretch(1);

    // Fills countriesBox_ and countriesText_ through the pointers, so it must run before the
    // connections below and before showStats.
    countriesCard_ = refBulkCard(QStringLiteral("referentialsCountriesBulk"), QStringLiteral("Activer tous les pays"), &countriesBox_,
                                 &countriesText_, CorvantaPalette::indigo50);
    taxesCard_ = refBulkCard(QStringLiteral("referentialsTaxesBulk"), QStringLiteral("Activer toutes les taxes par pays"), &taxesBox_,
                             &taxesText_, CorvantaPalette::emerald50);
    // Listens to clicked, not toggled: clicked comes from the user only, so the setChecked calls
    // in showStats can't start an import.
    connect(countriesBox_, &QCheckBox::clicked, this, [this](bool ticked) {
        showStats(); // the box shows the counts, not the click
        // Only ticking does something. A click on a ticked box is undone by showStats and
        // deactivates no country.
        if (ticked) importCountries();
    });
    // Follows the countries box: the drawn state is restored first, and `ticked` still holds what
    // the user asked for.
    connect(taxesBox_, &QCheckBox::clicked, this, [this](bool ticked) {
        showStats();
        if (ticked) activateTaxes();
    });

    // From here on the setup is moved away and list_ is set, so the widgets made above can be
    // handed to the list.
    list_ = new ListScreen<QJsonObject>(std::move(s));
    emptyAdd_ = platformButton(QString(), true);
    emptyAdd_->setObjectName(QStringLiteral("referentialsEmptyAdd"));
    connect(emptyAdd_, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    list_->addEmptyWidget(emptyAdd_);
    list_->addTopWidget(hero);
    list_->addTopWidget(statsRow);
    list_->addBelowSearchWidget(tabRow);
    list_->addBelowSearchWidget(countriesCard_);
    list_->addBelowSearchWidget(taxesCard_);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
    showKindState();
    showStats();
    // Brings the counters by a read of its own, so they don't have to wait for a first page of
    // rows.
    loadOverview();
}

// The tabs are redrawn even when the kind stays the same, because the click has just unchecked the
// current one. The reload is spared in that case.
void PlatformReferentialsScreen::setKind(ReferentialKind kind) {
    const bool changed = kind != kind_;
    kind_ = kind;
    showKindState();
    if (changed) list_->reload();
}

// Touches labels, tab styles and card visibility only, and sends nothing. At most one of the two
// bulk cards is visible, each on the tab it concerns.
void PlatformReferentialsScreen::showKindState() {
    const ReferentialKindInfo& info = referentialKindInfo(kind_);
    add_->setText(QStringLiteral("+  ") + info.addLabel);
    emptyAdd_->setText(info.addLabel);
    for (int k = 0; k < tabs_.size(); ++k) {
        const bool on = k == int(kind_);
        tabs_[k]->setChecked(on);
        tabs_[k]->setStyleSheet(CorvantaStyle::themed(on ? QStringLiteral("QPushButton{background:@indigo600;color:@white;border:none;border-radius:14px;"
                                                    "padding:@space.s @space.mdPlus;font-weight:700}")
                                   : QStringLiteral("QPushButton{background:@white;color:@slate700;border:1px solid @slate200;"
                                                    "border-radius:14px;padding:@space.s @space.mdPlus}")));
    }
    countriesCard_->setVisible(kind_ == ReferentialKind::country);
    taxesCard_->setVisible(kind_ == ReferentialKind::taxRate);
}

// Draws counters, boxes and texts from stats_ and the two running flags. It has to be called after
// a change to either, since the widgets keep no state of their own.
void PlatformReferentialsScreen::showStats() {
    for (int k = 0; k < statValues_.size(); ++k)
        statValues_[k]->setText(QString::number(platformInt(stats_.value(referentialKindInfo(ReferentialKind(k)).countKey))));
    const qint64 count = platformInt(stats_.value(QLatin1String("countries_count")));
    const qint64 active = platformInt(stats_.value(QLatin1String("countries_active")));
    const qint64 withTax = platformInt(stats_.value(QLatin1String("countries_with_tax")));
    // Ticked when each known country is active: 198 of 198 ticks it, 150 of 198 doesn't. The test
    // on count keeps an empty table, 0 of 0, from looking complete.
    countriesBox_->setChecked(count >= 1 && active >= count);
    countriesBox_->setEnabled(!importing_);
    countriesText_->setText(importing_ ? QStringLiteral("Import en cours…")
                                       : QStringLiteral("Ajoute automatiquement le catalogue mondial (~198 pays) et les active "
                                                        "(%1/%2 actifs)").arg(active).arg(count));
    // Measured against the active countries, not all of them: with 150 active and 150 taxed the
    // box is ticked, even if 198 are known.
    taxesBox_->setChecked(active >= 1 && withTax >= active);
    taxesBox_->setEnabled(!activating_);
    taxesText_->setText(activating_ ? QStringLiteral("Configuration en cours…")
                                    : QStringLiteral("TVA/taxes par défaut pour ~%1 pays actifs (%2 déjà configurés)").arg(active).arg(withTax));
}

// The continuation runs after a failed read too, with the old counters kept, so a chain doesn't
// stop halfway. It is dropped only when the screen is gone.
void PlatformReferentialsScreen::loadOverview(std::function<void()> then) {
    QPointer<PlatformReferentialsScreen> self(this);
    PlatformReferentialsApi::instance().fetchOverview(this, [self, then](PlatformRead<PlatformOverviewRead> r) {
        if (!self) return;
        if (r.data) {
            self->stats_ = r.data->stats;
            self->showStats();
        }
        if (then) then();
    });
}

// Same contract as loadOverview: a failure keeps the previous filters_ and still calls the
// continuation.
void PlatformReferentialsScreen::loadFilters(std::function<void()> then) {
    QPointer<PlatformReferentialsScreen> self(this);
    PlatformReferentialsApi::instance().fetchFilters(this, [self, then](PlatformRead<PlatformFiltersRead> r) {
        if (!self) return;
        if (r.data) self->filters_ = r.data->filters;
        if (then) then();
    });
}

// The reads run one after the other, so the form's options are renewed before the rows reload.
// Each step checks the screen again, as it may close between two answers.
void PlatformReferentialsScreen::refreshAll() {
    QPointer<PlatformReferentialsScreen> self(this);
    loadOverview([self] {
        if (self) self->loadFilters([self] {
            if (self) self->list_->reload();
        });
    });
}

// A row opens the form on that record and nullopt opens it for a new one. A saved result of true
// refreshes everything, since a write can change counters and options as well as rows.
void PlatformReferentialsScreen::openForm(const std::optional<QJsonObject>& row) {
    QPointer<PlatformReferentialsScreen> self(this);
    // Holds its own copy of the row, because it may run after the filters arrive, when the
    // caller's reference is no longer valid.
    auto show = [self, row] {
        if (!self) return;
        ReferentialFormSheet::open(self, self->kind_, self->filters_, row, [self](std::optional<bool> saved) {
            if (self && saved && *saved) self->refreshAll();
        });
    };
    // The form needs the options, so they are fetched first when none are held. If that read fails
    // the form still opens, with empty options, and the next opening tries again.
    if (filters_.isEmpty()) loadFilters(show);
    else show();
}

// Handles the card buttons: edit opens the form, delete asks first, and other keys are posted at
// once.
void PlatformReferentialsScreen::runAction(const QJsonObject& row, const QString& key) {
    if (key == u"edit") return openForm(row);
    const QJsonValue id = row.value(QLatin1String("id"));
    // One key per action and row, such as "toggle_active:12", so a second press waits for the
    // first answer while other rows stay usable.
    const QString busyKey = key + u':' + QString::number(platformInt(id));
    // Read at the click and captured, so changing tab while the question is open can't send this
    // row's id to another resource.
    const QString resource = referentialKindInfo(kind_).resource;
    QPointer<PlatformReferentialsScreen> self(this);
    // Tests the busy set when it runs, not when it is made, because a confirmation may be answered
    // much later.
    auto post = [self, id, busyKey, resource, key] {
        if (!self || self->busyRows_.contains(busyKey)) return;
        self->busyRows_.insert(busyKey);
        PlatformActionArgs args;
        args.id = id;
        PlatformReferentialsApi::instance().postAction(key, resource, args, self, [self, busyKey, key](ApiActionResult r) {
            if (!self) return;
            // Released before the outcome is looked at, so a failed action can be tried again.
            self->busyRows_.remove(busyKey);
            // Used only when the server sends no message of its own. Any key other than the first
            // two takes the deletion text.
            const QString done = key == u"set_default"     ? QStringLiteral("Devise par défaut")
                                 : key == u"toggle_active" ? QStringLiteral("Statut mis à jour")
                                                           : QStringLiteral("Supprimé");
            platformShowOutcome(self, r, done);
            // After a failure the list and counters stay as they are, and the user has already
            // seen the error.
            if (!r.success) return;
            // A country's toggle brings its new counts with the list itself.
            if (key == u"toggle_active") self->list_->reload();
            else self->refreshAll();
        });
    };
    if (key == u"delete") {
        // Spares the user a question about a deletion that is already under way.
        if (busyRows_.contains(busyKey)) return;
        askToConfirm(this, KitQuestion{QStringLiteral("Confirmer la suppression"), deleteMessage(kind_, row), QStringLiteral("Supprimer"), QStringLiteral("Annuler"), true}, post);
        return;
    }
    post();
}

// Started by ticking the countries box. The question quotes the counts of the last read, and
// nothing is sent or marked as running until it is confirmed.
void PlatformReferentialsScreen::importCountries() {
    if (importing_) return;
    const qint64 active = platformInt(stats_.value(QLatin1String("countries_active")));
    const qint64 count = platformInt(stats_.value(QLatin1String("countries_count")));
    QPointer<PlatformReferentialsScreen> self(this);
    askToConfirm(this, KitQuestion{QStringLiteral("Activer tous les pays"), QStringLiteral("Le catalogue ISO complet sera importé en base (%1 pays actuellement, %2 actifs). Les pays "
                                   "manquants seront ajoutés ; les existants seront réactivés.").arg(count).arg(active), QStringLiteral("Confirmer"), QStringLiteral("Annuler"), false}, [self] {
                        // Checked again because a run may have started, or the screen closed,
                        // while the question was open.
                        if (!self || self->importing_) return;
                        // Set before the request, and showStats then disables the box and shows
                        // the progress text until the answer.
                        self->importing_ = true;
                        self->showStats();
                        // The empty arguments carry no id: the action concerns the whole resource,
                        // not one row.
                        PlatformReferentialsApi::instance().postAction(
                            QStringLiteral("import_activate_all"), QStringLiteral("countries"), {}, self, [self](ApiActionResult r) {
                                if (!self) return;
                                // Cleared on success and failure alike, or the box would stay
                                // disabled after an error.
                                self->importing_ = false;
                                self->showStats();
                                platformShowOutcome(self, r, QStringLiteral("Pays importés et activés"));
                                if (r.success) self->refreshAll();
                            });
                    });
}

// Works like importCountries but with a flag of its own, so one run doesn't block the other.
void PlatformReferentialsScreen::activateTaxes() {
    if (activating_) return;
    const qint64 active = platformInt(stats_.value(QLatin1String("countries_active")));
    const qint64 withTax = platformInt(stats_.value(QLatin1String("countries_with_tax")));
    QPointer<PlatformReferentialsScreen> self(this);
    // Taxed countries come first and active ones second: 120 of 150 reads "120/150".
    askToConfirm(this, KitQuestion{QStringLiteral("Activer les taxes par pays"), QStringLiteral("Importe/ active tous les pays du catalogue ISO, puis crée les taux de taxe par défaut pour "
                                   "chaque pays sans configuration (%1/%2 pays déjà configurés). Les pays déjà configurés ne "
                                   "seront pas modifiés.").arg(withTax).arg(active), QStringLiteral("Activer tout"), QStringLiteral("Annuler"), false}, [self] {
                        if (!self || self->activating_) return;
                        self->activating_ = true;
                        self->showStats();
                        PlatformReferentialsApi::instance().postAction(
                            QStringLiteral("activate_all"), QStringLiteral("tax_rates"), {}, self, [self](ApiActionResult r) {
                                if (!self) return;
                                // Cleared before showStats so that the box is enabled again and
                                // the normal text returns.
                                self->activating_ = false;
                                self->showStats();
                                platformShowOutcome(self, r, QStringLiteral("Taxes activées pour tous les pays"));
                                // Only a success changes the server's data, so only then are
                                // counters, options and rows read again.
                                if (r.success) self->refreshAll();
                            });
                    });
}
