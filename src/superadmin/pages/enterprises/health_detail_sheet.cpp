/*
 * Shows one tenant's health record in a sheet and lets the operator act on it. The load callback
 * fetches the detail and packs it into one JSON object; render unpacks that object and builds the
 * body from top to bottom. The buttons are collected in actions_ so that they can be locked
 * together while a request runs. Marking an alert as read and creating one both go through post,
 * which locks the buttons, sends, and on success tells the caller and reloads the sheet. The
 * e-mail button and the link to the tenant's page send no request from here.
 */
#include "superadmin/pages/enterprises/health_detail_sheet.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "services/products/products_parse.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_health_screen.h"
#include "superadmin/pages/enterprises/enterprise_shops_tab.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/widgets/platform_status.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPointer>
#include <QProgressBar>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {
using R = CorvantaRole;

// An unknown or empty key gets the information sign, so a new kind of factor still has an icon.
QString healthSheetIcon(const QString& key) {
    static const QHash<QString, QString> icons{{"heart_pulse", "💓"}, {"timer_off", "⏱"}, {"moon", "🌙"}, {"clock", "🕒"},
                                               {"pause_circle", "⏸"}, {"user_x", "🙅"}, {"bell", "🔔"}};
    return icons.value(key, QStringLiteral("ℹ"));
}
// Anything other than "high" or "medium" takes the success colour, an unknown priority included.
QRgb healthSheetPriorityColor(const QString& p) { return p == u"high" ? R::markDanger : p == u"medium" ? R::markWarning : R::markSuccess; }
// A severity outside the three named ones is drawn muted, not as an alarm.
QRgb healthSheetSeverityColor(const QString& s) {
    return s == u"critical" ? R::markDanger : s == u"high" ? R::statusCautionFg : s == u"medium" ? R::markWarning : R::textMuted;
}

// The record travels through the loading sheet as one object and is read back into its parts.
QJsonArray healthSheetArray(const QList<QJsonObject>& list) {
    QJsonArray out;
    for (const QJsonObject& o : list) out.append(o);
    return out;
}
// Entries that are not objects are dropped, and a missing or non-array key gives an empty list,
// which lets render skip the section.
QList<QJsonObject> healthSheetList(const QJsonObject& record, const char* key) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : record.value(QLatin1String(key)).toArray())
        if (v.isObject()) out << v.toObject();
    return out;
}
// The keys written here must match those healthSheetDetail reads. A field added to the result has
// to be added to both, or it is lost before render sees it.
QJsonObject healthSheetRecord(const PlatformHealthDetailResult& d) {
    return {{"enterprise", d.enterprise}, {"metrics", d.metrics}, {"history", healthSheetArray(d.history)},
            {"alerts", healthSheetArray(d.alerts)}, {"risk_factors", healthSheetArray(d.riskFactors)},
            {"insights", healthSheetArray(d.insights)}};
}
PlatformHealthDetailResult healthSheetDetail(const QJsonObject& record) {
    PlatformHealthDetailResult d;
    d.enterprise = record.value(u"enterprise").toObject();
    d.metrics = record.value(u"metrics").toObject();
    d.history = healthSheetList(record, "history");
    d.alerts = healthSheetList(record, "alerts");
    d.riskFactors = healthSheetList(record, "risk_factors");
    d.insights = healthSheetList(record, "insights");
    return d;
}

CorvantaText* healthSheetText(const QString& text, TypeStyle style, QRgb colour, QWidget* parent = nullptr) {
    auto* t = new CorvantaText(text, CorvantaType::font(style), R::color(colour), parent);
    return t;
}
// A card of the body: the card surface with a border (a tone's at some opacity, or the subtle one).
CorvantaBox* healthSheetCard(QColor border, double width, QColor fill = R::color(R::surfaceCard)) {
    return new CorvantaBox(CorvantaDecoration::filled(fill, CorvantaShape::control).withBorder(border, width));
}
// With plan "Pro" and sector "Mode" the line is "Pro · Mode"; without a sector the separator goes
// too, and without a plan the fallback text stands in its place.
QString healthSheetPlanLine(const QJsonObject& e) {
    return entUiText(e, "plan_name", QStringLiteral("Plan non défini")) +
           (entUiPresent(e.value(u"sector_label")) ? QStringLiteral(" · ") + entUiText(e, "sector_label") : QString());
}
} // namespace

void HealthDetailSheet::open(QWidget* from, qint64 enterpriseId, const QJsonObject& row, std::function<void()> changed) {
    Sheet::open<bool>(from, Sheet::Kind::form, 640,
                      [=](CorvantaModalRoute* route) {
                          auto* sheet = new HealthDetailSheet(enterpriseId, row, changed, route);
                          // Kept so that the link to the tenant's page has a widget to open from
                          // once this sheet has closed.
                          sheet->setOpener(from);
                          return sheet;
                      },
                      [](std::optional<bool>) {});
}

HealthDetailSheet::HealthDetailSheet(qint64 enterpriseId, const QJsonObject& row, std::function<void()> changed,
                                     CorvantaModalRoute* route, QWidget* parent)
    : LoadingSheet(
          [&] {
              // This lambda runs before the base class is constructed, when id_, row_ and changed_
              // do not exist yet, so it reads the constructor's arguments. The load callback
              // copies the id for the same reason, while the build callback captures the sheet
              // itself and must not run until construction is over.
              LoadingSheet::Setup s;
              s.name = QStringLiteral("healthDetailSheet");
              s.title = Tr3::untranslated(entUiText(row, "name"));
              s.subtitle = Tr3::untranslated(QStringLiteral("Santé & churn"));
              s.icon = LucideIcons::heartPulse;
              s.load = [enterpriseId](QObject* receiver, LoadingSheet::Loaded done) {
                  PlatformHealthApi::instance().fetchDetail(enterpriseId, receiver, [done](PlatformRead<PlatformHealthDetailResult> r) {
                      // Success hands over the packed record; failure hands over no record and the
                      // error text, which is empty when the answer carries none.
                      if (r.ok()) done(healthSheetRecord(*r.data), {});
                      else done(std::nullopt, r.error.value_or(QString()));
                  });
              };
              s.build = [this](LoadingSheet*, const QJsonObject& record) { render(record); };
              return s;
          }(),
          route, parent),
      id_(enterpriseId), row_(row), changed_(std::move(changed)) {}

void HealthDetailSheet::render(const QJsonObject& record) {
    detail_ = healthSheetDetail(record);
    // render runs anew for each loaded record, so the buttons of the previous body are forgotten
    // before the new ones are added.
    actions_.clear();
    const QJsonObject e = ent();
    setHeading(Tr3::untranslated(entUiText(e, "name")), Tr3::untranslated(healthSheetPlanLine(e)));
    const QJsonValue scoreValue = e.value(u"health_score");
    // Two separate questions: whether a score was calculated, and what it is. A record with
    // has_health_score true but a null health_score counts as calculated and still passes no
    // number to the gauge, so a missing value is never taken for 0.
    const bool calculated = ApiRead::isTrue(e.value(u"has_health_score")) || entUiPresent(scoreValue);
    const std::optional<double> score = entUiPresent(scoreValue) ? std::optional<double>(ProductsParse::decimal(scoreValue)) : std::nullopt;

    // The score, the avatar, the chips and the activity on the risk's gradient.
    QColor risk = R::color(PlatformStatus::risk().roles(entUiText(e, "risk_level")).fg);
    risk.setAlphaF(0.85);
    CorvantaDecoration look = CorvantaDecoration::filled(risk, CorvantaShape::hero);
    // The risk colour leads, reaches the accent at 60 % of the way and ends in the sky tone, so
    // the header's tint follows the tenant's risk level.
    look.withGradient(CorvantaGradient{{risk, R::color(R::accent), R::color(R::consoleGradientSky)}, {0, 0.6, 1}});
    auto* head = new CorvantaBox(look);
    head->setObjectName(QStringLiteral("healthSheetHeader"));
    auto* hl = new QHBoxLayout(head);
    hl->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
    hl->setSpacing(CorvantaSpace::md);
    auto* gauge = new PlatformHealthGauge(score, !calculated, 72, head);
    gauge->setObjectName(QStringLiteral("healthSheetGauge"));
    hl->addWidget(gauge);
    hl->addWidget(new PlatformEnterpriseAvatar(e, 52, head));
    auto* idCol = new QVBoxLayout;
    idCol->setSpacing(CorvantaSpace::sm);
    auto* chips = new QHBoxLayout;
    chips->addWidget(new PlatformChip(platformRiskChip(e), head));
    chips->addWidget(new PlatformChip(platformStatusChip(e), head));
    chips->addStretch();
    idCol->addLayout(chips);
    auto* activity = healthSheetText(entUiText(e, "activity_label", QStringLiteral("—")), TypeStyle::body, R::textOnAccent, head);
    activity->setObjectName(QStringLiteral("healthSheetActivity"));
    idCol->addWidget(activity);
    hl->addLayout(idCol, 1);
    addToBody(head);

    // Four quick figures.
    auto* figures = new QWidget;
    auto* fl = new QHBoxLayout(figures);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(CorvantaSpace::sm);
    // The first two figures come from the tenant's record, the last two from the metrics of the
    // same answer.
    for (const auto& [value, label] : QList<QPair<QJsonValue, QString>>{{e.value(u"shops_count"), "Boutiques"}, {e.value(u"employees_count"), "Équipe"},
                                                                       {detail_->metrics.value(u"sales_30d"), "Ventes 30j"},
                                                                       {detail_->metrics.value(u"products_count"), "Produits"}}) {
        auto* cell = healthSheetCard(R::color(R::borderSubtle), 1);
        cell->setObjectName(QStringLiteral("healthFigure"));
        auto* cl = new QVBoxLayout(cell);
        cl->setContentsMargins(CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm);
        // A dash means the figure is absent or null; a real 0 is shown as a number.
        auto* v = healthSheetText(entUiPresent(value) ? ApiRead::text(value).value_or(QString()) : QStringLiteral("—"), TypeStyle::title3,
                                  R::textPrimary, cell);
        v->setAlignment(Qt::AlignCenter);
        auto* l = sheetNote(label, cell);
        l->setAlignment(Qt::AlignCenter);
        cl->addWidget(v);
        cl->addWidget(l);
        fl->addWidget(cell, 1);
    }
    addToBody(figures);

    if (!detail_->riskFactors.isEmpty()) {
        addToBody(sheetHeading(QStringLiteral("Facteurs de risque")));
        for (const QJsonObject& f : detail_->riskFactors) {
            auto* tile = healthSheetCard(Qt::transparent, 0, R::color(CorvantaPalette::orange50));
            tile->setObjectName(QStringLiteral("healthRiskFactor"));
            auto* tl = new QHBoxLayout(tile);
            tl->setContentsMargins(CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm);
            tl->addWidget(healthSheetText(healthSheetIcon(entUiText(f, "icon")), TypeStyle::body, R::markWarning, tile), 0, Qt::AlignTop);
            tl->addWidget(healthSheetText(entUiText(f, "text"), TypeStyle::body, CorvantaPalette::amber800, tile), 1);
            addToBody(tile);
        }
    }

    // This heading is shown even when there are no insights, unlike the risk factors, the history
    // and the alerts, whose headings disappear with their lists.
    addToBody(sheetHeading(QStringLiteral("Recommandations")));
    for (const QJsonObject& i : detail_->insights) {
        // An insight without a priority is treated as "low" and so takes the success colour. The
        // border uses the same colour as the title, at 35 % opacity.
        const QRgb c = healthSheetPriorityColor(entUiText(i, "priority", QStringLiteral("low")));
        QColor border = R::color(c);
        border.setAlphaF(0.35);
        auto* card = healthSheetCard(border, 1);
        card->setObjectName(QStringLiteral("healthInsight"));
        auto* il = new QVBoxLayout(card);
        il->setContentsMargins(CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm);
        il->addWidget(healthSheetText(entUiText(i, "title"), TypeStyle::bodyStrong, c, card));
        il->addWidget(sheetNote(entUiText(i, "detail"), card));
        addToBody(card);
    }

    // The timeline: seven dates and counts.
    auto* timeline = healthSheetCard(R::color(R::borderSubtle), 1);
    timeline->setObjectName(QStringLiteral("healthTimeline"));
    auto* tl = new QGridLayout(timeline);
    tl->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
    int r = 0;
    // Label and value share a row because r moves on only when the value is placed: the first call
    // fills row 0 and leaves r at 1. The calls below therefore set the order of the timeline, and
    // the label also becomes part of the value's object name.
    const auto line = [&](const QString& label, const QString& value) {
        tl->addWidget(sheetNote(label, timeline), r, 0, Qt::AlignTop);
        auto* v = healthSheetText(value, TypeStyle::bodyStrong, R::textPrimary, timeline);
        v->setObjectName(QStringLiteral("healthTimeline_") + label);
        tl->addWidget(v, r++, 1);
    };
    // The activity label goes on a second line under the date, and no empty line is left when it
    // is absent.
    line(QStringLiteral("Dernière activité"), platformDate(e.value(u"last_activity_at")) +
                                                  (entUiPresent(e.value(u"activity_label")) ? u'\n' + entUiText(e, "activity_label") : QString()));
    line(QStringLiteral("Dernière vente"), platformDate(e.value(u"last_sale_at")));
    // 0 days is a valid figure and is shown; only an absent or null value becomes a dash.
    line(QStringLiteral("Jours inactifs"), entUiPresent(e.value(u"days_inactive")) ? entUiText(e, "days_inactive") : QStringLiteral("—"));
    line(QStringLiteral("Score calculé"), platformDate(e.value(u"health_calculated_at")));
    line(QStringLiteral("Fin essai"), platformDate(e.value(u"trial_ends_at")));
    line(QStringLiteral("Fin abonnement"), platformDate(e.value(u"subscription_ends_at")));
    line(QStringLiteral("Compte créé"), platformDate(e.value(u"created_at")));
    tl->setColumnStretch(1, 1);
    addToBody(timeline);

    if (!detail_->history.isEmpty()) {
        addToBody(sheetHeading(QStringLiteral("Historique des scores")));
        auto* hist = healthSheetCard(R::color(R::borderSubtle), 1);
        hist->setObjectName(QStringLiteral("healthHistory"));
        auto* hlay = new QGridLayout(hist);
        hlay->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
        // At most the first 12 entries are drawn, in the order of the answer: 20 entries give 12
        // rows, 5 give 5.
        for (int i = 0; i < std::min<qsizetype>(12, detail_->history.size()); ++i) {
            const QJsonObject& h = detail_->history[i];
            const double s = ProductsParse::decimal(h.value(u"score"));
            const QRgb c = enterpriseHealthScoreColor(s);
            auto* bar = new QProgressBar(hist);
            bar->setObjectName(QStringLiteral("healthHistoryBar"));
            bar->setRange(0, 1000);
            // The bar counts in tenths of a percent. A score of 73.46 becomes 0.7346, then 735 of
            // 1000, while the text beside it reads 73%. The clamp holds the bar within its range,
            // as QProgressBar ignores a value outside it: a score of 120 fills the bar, though the
            // text still says 120%.
            bar->setValue(static_cast<int>(std::lround(std::clamp(s / 100.0, 0.0, 1.0) * 1000)));
            bar->setTextVisible(false);
            bar->setFixedHeight(6);
            // The radius of 3 is half the fixed height of 6, which rounds the ends fully; change
            // the two together.
            bar->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QProgressBar{background:@borderSubtle;border:none;border-radius:3px}"
                                                                    "QProgressBar::chunk{background:%1;border-radius:3px}"))
                                   .arg(R::color(c).name()));
            auto* n = healthSheetText(QStringLiteral("%1%").arg(std::lround(s)), TypeStyle::bodyStrong, c, hist);
            n->setObjectName(QStringLiteral("healthHistoryValue"));
            hlay->addWidget(sheetNote(platformDate(h.value(u"calculated_at")), hist), i, 0);
            hlay->addWidget(bar, i, 1);
            hlay->addWidget(n, i, 2);
        }
        hlay->setColumnStretch(1, 1);
        addToBody(hist);
    }

    if (!detail_->alerts.isEmpty()) {
        // The number counts all the alerts listed, read ones included.
        addToBody(sheetHeading(QStringLiteral("Alertes liées (%1)").arg(detail_->alerts.size())));
        for (const QJsonObject& a : detail_->alerts) {
            const bool unread = !enterpriseAlertIsRead(a.value(u"is_read"));
            // Only an absent or null severity becomes "medium"; this affects the border, while the
            // chips below read the record themselves.
            const QString severity = entUiPresent(a.value(u"severity")) ? entUiText(a, "severity") : QStringLiteral("medium");
            QColor border = R::color(healthSheetSeverityColor(severity));
            border.setAlphaF(0.5);
            // An unread alert stands out by a 1.5 px border in its severity's colour at half
            // opacity; a read one gets the thin subtle border and no button.
            auto* tile = healthSheetCard(unread ? border : R::color(R::borderSubtle), unread ? 1.5 : 1);
            tile->setObjectName(QStringLiteral("healthAlert_%1").arg(ProductsParse::integer(a.value(u"id"))));
            auto* al = new QVBoxLayout(tile);
            al->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
            auto* top = new QHBoxLayout;
            top->addWidget(new PlatformChip(platformSeverityChip(a), tile));
            top->addWidget(new PlatformChip(platformAlertTypeChip(a), tile));
            top->addStretch();
            if (unread) {
                auto* mark = new CorvantaButton(QStringLiteral("Marquer lue"), CorvantaButton::Look::ghost, R::color(R::accent), tile);
                mark->setObjectName(QStringLiteral("healthAlertMarkRead"));
                // The id is copied for the click handler, since the record belongs to detail_,
                // which the next render replaces.
                const qint64 aid = ProductsParse::integer(a.value(u"id"));
                connect(mark, &QPushButton::clicked, this, [this, aid] { markAlertRead(aid); });
                actions_ << mark;
                top->addWidget(mark);
            }
            al->addLayout(top);
            al->addWidget(healthSheetText(entUiText(a, "title"), TypeStyle::bodyStrong, R::textPrimary, tile));
            if (entUiPresent(a.value(u"message"))) al->addWidget(healthSheetText(entUiText(a, "message"), TypeStyle::body, R::textMuted, tile));
            al->addWidget(sheetNote(platformDate(a.value(u"created_at")), tile));
            addToBody(tile);
        }
    }

    addToBody(sheetHeading(QStringLiteral("Actions")));
    auto* view = new CorvantaButton(QStringLiteral("Voir l'entreprise"), CorvantaButton::Look::filled, R::color(R::accent));
    view->setObjectName(QStringLiteral("healthViewEnterprise"));
    connect(view, &QPushButton::clicked, this, [this] {
        if (isBusy()) return;
        // The opener and the id are copied out before the sheet closes, because closing may
        // destroy it; after closeWithoutValue no member may be touched. The opener can be gone as
        // well, in which case nothing is opened. The empty callback means that changes made on
        // that page are not passed on to this sheet's caller.
        const QPointer<QWidget> from = opener_;
        const qint64 id = id_;
        closeWithoutValue();
        if (from) EnterpriseDetailScreen::open(from, id, [](std::optional<bool>) {});
    });
    actions_ << view;
    addToBody(view);
    auto* grid = new QWidget;
    auto* gl = new QGridLayout(grid);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(CorvantaSpace::sm);
    const struct {
        const char* key;
        QString label;
        QRgb color;
    } tiles[] = {{"churn_risk", "Alerte churn", R::accentAlt}, {"inactive", "Inactivité", R::markInfo},
                 {"health_score_low", "Santé faible", CorvantaPalette::pink600}, {"email", "Email client", R::textBody}};
    int i = 0;
    for (const auto& t : tiles) {
        auto* b = new CorvantaButton(t.label, CorvantaButton::Look::outlined, R::color(t.color), grid);
        b->setObjectName(QStringLiteral("healthAction_") + QLatin1String(t.key));
        // Copied into a string of its own, as the table is local to render and the click comes
        // long after it has returned.
        const QString key = QLatin1String(t.key);
        connect(b, &QPushButton::clicked, this, [this, key] {
            // The three other keys double as the alert type handed to createAlert, so renaming one
            // changes what is sent. The e-mail tile does nothing when the tenant has no usable
            // address.
            if (key != u"email") return createAlert(key);
            // The address is built encoded from a checked e-mail: nothing in it adds a header or a body.
            const QString url = enterpriseMailtoUrl(entUiText(ent(), "email"));
            if (!url.isEmpty()) QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
        });
        actions_ << b;
        // Two columns, filled row by row: the fourth tile has i = 3 and lands in row 1, column 1.
        gl->addWidget(b, i / 2, i % 2);
        ++i;
    }
    addToBody(grid);
    // New buttons start out enabled, so a body built while the sheet is busy has to be locked here
    // to match the state of the sheet.
    setActionsEnabled(!isBusy());
}

// actions_ holds guarded pointers: a button deleted with its body reads as null and is skipped.
void HealthDetailSheet::setActionsEnabled(bool enabled) {
    for (const QPointer<QPushButton>& b : actions_)
        if (b) b->setEnabled(enabled);
}

// The one path for requests that change something. `send` receives the sheet as receiver and the
// callback to run with the answer; doneText is the message used when a successful answer brings
// none, and leaving it empty makes success silent. Failures are always shown.
void HealthDetailSheet::post(const std::function<void(QObject*, std::function<void(ApiActionResult)>)>& send, const QString& doneText) {
    runBusy([this, send, doneText](Finished finished) {
        setActionsEnabled(false);
        QPointer<HealthDetailSheet> self(this);
        send(this, [self, finished, doneText](ApiActionResult r) {
            // If the sheet was destroyed while the request ran, nothing is left to unlock or
            // refresh, so the answer is dropped and the caller is not told either.
            if (!self) return;
            // The busy state ends and the buttons come back before the outcome is looked at, so a
            // failed request leaves the sheet usable for another try. It also means the reload
            // below starts from a sheet that is no longer busy.
            finished();
            self->setActionsEnabled(true);
            if (!r.success) return Snack::failure(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Erreur"));
            // The caller is told first, so the page behind can refresh along with the sheet; it
            // may have passed no callback. A failure gets neither this call nor the reload, as it
            // returns above.
            if (self->changed_) self->changed_();
            self->reload();
            if (!doneText.isEmpty()) Snack::success(self, r.message && !r.message->isEmpty() ? *r.message : doneText);
        });
    });
}

// Passes no success text: the reload rebuilds the tile from the new record, and that is the only
// feedback. A click during another request is ignored.
void HealthDetailSheet::markAlertRead(qint64 alertId) {
    if (isBusy()) return;
    post([alertId](QObject* rx, std::function<void(ApiActionResult)> done) { PlatformHealthApi::instance().markAlertRead(alertId, rx, done); },
         {});
}

// Asks for confirmation before anything is sent. Both wordings name two types and leave the last
// branch to "health_score_low", so a new type needs its own branch or it will be announced as a
// low score.
void HealthDetailSheet::createAlert(const QString& type) {
    if (isBusy()) return;
    const QString name = entUiText(ent(), "name");
    const QString title = type == u"churn_risk" ? QStringLiteral("Créer une alerte churn")
                        : type == u"inactive"   ? QStringLiteral("Créer une alerte inactivité")
                                                : QStringLiteral("Créer une alerte santé faible");
    CorvantaConfirmOptions o;
    o.cancelLabel = QStringLiteral("Annuler");
    o.message = type == u"churn_risk" ? QStringLiteral("Signaler un risque de désabonnement pour %1.").arg(name)
              : type == u"inactive"   ? QStringLiteral("Signaler l'inactivité prolongée de %1 à l'équipe support.").arg(name)
                                      : QStringLiteral("Signaler un score santé faible pour %1.").arg(name);
    // A low score is reported as "medium"; churn risk and inactivity go out as "high".
    const QString severity = type == u"health_score_low" ? QStringLiteral("medium") : QStringLiteral("high");
    QPointer<HealthDetailSheet> self(this);
    showCorvantaConfirmDialog(this, title, QStringLiteral("Créer"), [self, type, severity](std::optional<bool> yes) {
        // Checked again because the dialog answers later: the sheet may have closed or another
        // request may have started meanwhile. Closing the dialog without a choice counts as a
        // refusal.
        if (!self || !yes.value_or(false) || self->isBusy()) return;
        // Copied so that the sending callback carries its own values and does not depend on the
        // sheet.
        const qint64 id = self->id_;
        self->post([id, type, severity](QObject* rx, std::function<void(ApiActionResult)> done) {
            PlatformHealthApi::instance().createChurnAlert(id, type, severity, rx, done);
        }, QStringLiteral("Alerte créée"));
    }, o);
}
