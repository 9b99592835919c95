/*
 * Shows a points programme as an editable form above its recent movements. The base page runs the
 * load callback and hands its result to build(), which makes fresh fields; save() reads those
 * fields, sends them and reloads on success, so the form then shows what the server returned.
 * saving_ spans one save request and blocks a second. A failed load passes on its error text and
 * no record, and save() refuses to run without a record.
 */
#include "app/pages/customers/loyalty_screen.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <cmath>

namespace {
using R = CorvantaRole;

// A missing or null field and one that cannot be read as text all give the fallback, so a caller
// needs no check of its own.
QString loyaltyText(const QJsonObject& o, const char* key, const QString& fallback = {}) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return fallback;
    return ApiRead::text(v).value_or(fallback);
}
} // namespace

// setup() runs before the base class is constructed, so it may only store this in callbacks;
// calling a member on it there would be too early.
LoyaltyScreen::LoyaltyScreen() : DetailPage<LoyaltyResult>(setup(this)) {}

DetailPage<LoyaltyResult>::Setup LoyaltyScreen::setup(LoyaltyScreen* self) {
    Setup s;
    s.name = QStringLiteral("loyalty");
    s.fallbackTitle = Tr3("LoyaltyScreen", "Fidélité");
    s.loadError = Tr3("LoyaltyScreen", "Erreur");
    s.maxWidth = 760;
    s.load = [self](QObject* rx, std::function<void(std::optional<LoyaltyResult>)> done) {
        CustomersApi::fetchLoyaltyWithError(rx, [self, done](LoyaltyResult r) {
            // A failed load is shown as such: defaults saved over the real programme would lose it.
            if (r.error) {
                // The detail is set before done() reports the failure, so it is in place when the
                // page reacts. An empty server message is replaced by the general error text.
                self->setLoadErrorDetail(r.error->isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error);
                return done(std::nullopt);
            }
            done(std::move(r));
        });
    };
    s.title = [](const LoyaltyResult&) { return QCoreApplication::translate("LoyaltyScreen", "Fidélité"); };
    s.build = [self](DetailBody& body, const LoyaltyResult& r, DetailPage<LoyaltyResult>*) { self->build(body, r); };
    return s;
}

void LoyaltyScreen::open(QWidget* from, std::function<void()> done) {
    // The page's optional result is dropped: the caller only learns that the page has finished,
    // and may pass no callback at all.
    DetailPageBase::push(from, new LoyaltyScreen, [done = std::move(done)](std::optional<bool>) {
        if (done) done();
    });
}

std::optional<double> LoyaltyScreen::readPositive(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

void LoyaltyScreen::build(DetailBody& body, const LoyaltyResult& r) {
    const QJsonObject program = r.program.value_or(QJsonObject{});
    body.add(new CorvantaPremiumHero(QCoreApplication::translate("LoyaltyScreen", "Fidélité"), QCoreApplication::translate("LoyaltyScreen", "Programme de points clients"),
                                     CorvantaGradient::of({CorvantaKitColors::violet, CorvantaColors::indigo})));
    // The fields keep what was typed until a load brings a programme.
    const QString oldName = name_ ? name_->text() : QString();
    // Read before the pointers below are replaced. On the first build there is no field yet, so
    // the form starts at 1 point and 0.01 per point.
    const QString oldPoints = points_ ? points_->text() : QStringLiteral("1");
    const QString oldValue = value_ ? value_->text() : QStringLiteral("0.01");
    name_ = new QLineEdit(r.program ? loyaltyText(program, "name") : oldName);
    name_->setObjectName(QStringLiteral("loyaltyName"));
    // A programme that lacks this field shows 1, not the text typed before; typed text is kept
    // only when the answer has no programme at all.
    points_ = new QLineEdit(r.program ? loyaltyText(program, "points_per_currency", QStringLiteral("1")) : oldPoints);
    points_->setObjectName(QStringLiteral("loyaltyPoints"));
    points_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    value_ = new QLineEdit(r.program ? loyaltyText(program, "currency_value_per_point", QStringLiteral("0.01")) : oldValue);
    value_->setObjectName(QStringLiteral("loyaltyValue"));
    value_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    error_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), R::color(R::statusDangerFg));
    error_->setObjectName(QStringLiteral("loyaltyError"));
    error_->hide();
    saveButton_ = new CorvantaButton(QCoreApplication::translate("LoyaltyScreen", "Enregistrer"), CorvantaButton::Look::filled, R::color(CorvantaKitColors::violet));
    saveButton_->setObjectName(QStringLiteral("loyaltySave"));
    saveButton_->setLeadingIcon(LucideIcons::save, 16);
    saveButton_->setMetrics(48, 14);
    // The programme is the enterprise's: changing it is a managing right.
    saveButton_->setEnabled(ApiService::instance().hasPermission(QStringLiteral("customers.manage")));
    QObject::connect(saveButton_, &QPushButton::clicked, this, &LoyaltyScreen::save);
    const auto label = [](const QString& t) { return new CorvantaText(t, CorvantaType::font(TypeStyle::label), R::color(R::textBody)); };
    auto* card = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceCard), CorvantaShape::card).withBorder(R::color(R::borderSubtle), 1));
    card->setLayout(columnLayout({new CorvantaText(QStringLiteral("Configuration"), CorvantaType::font(TypeStyle::headline), R::color(R::textPrimary)),
                                  label(QCoreApplication::translate("LoyaltyScreen", "Nom du programme")), name_, label(QCoreApplication::translate("LoyaltyScreen", "Points / unité monétaire")), points_,
                                  label(QCoreApplication::translate("LoyaltyScreen", "Valeur d'un point (€)")), value_, error_, layoutSpace(6), saveButton_},
                                 CorvantaSpace::sm, {16, 16, 16, 16}));
    body.add(card);
    body.heading(LucideIcons::gift, QCoreApplication::translate("LoyaltyScreen", "Mouvements récents"));
    if (r.transactions.isEmpty()) {
        auto* empty = new CorvantaEmptyState(LucideIcons::gift, QCoreApplication::translate("LoyaltyScreen", "Aucun mouvement de points"));
        empty->setObjectName(QStringLiteral("loyaltyEmpty"));
        body.add(empty);
    }
    for (int i = 0; i < r.transactions.size(); ++i) {
        const QJsonObject m = r.transactions[i];
        // Any type other than "earn", a missing one included, gets the minus icon and the danger
        // colour.
        const bool earn = loyaltyText(m, "type") == u"earn";
        QString subtitle = loyaltyText(m, "description");
        // Without a description the raw type stands in, so the card keeps a subtitle whenever the
        // movement has a type.
        if (subtitle.isEmpty()) subtitle = loyaltyText(m, "type");
        auto* badge = new CorvantaBadge(loyaltyText(m, "points") + QStringLiteral(" pts"), R::color(CorvantaKitColors::violet));
        auto* card = new CorvantaPremiumCard(loyaltyText(m, "customer_name", QStringLiteral("Client")), subtitle,
                                             new CorvantaIconAvatar(earn ? LucideIcons::gift : LucideIcons::minusCircle,
                                                                    R::color(earn ? CorvantaKitColors::emerald : CorvantaColors::danger)),
                                             nullptr, {badge}, {}, QMargins(0, 0, 0, 0));
        card->setObjectName(QStringLiteral("loyaltyMovement_%1").arg(i));
        body.add(card);
    }
}

void LoyaltyScreen::save() {
    // saving_ is checked apart from the button's state: a rebuild during a save makes a new,
    // enabled button, and this flag still stops a second request.
    if (saving_ || !saveButton_ || !hasRecord()) return;
    // Checked again here because save() is public and can be called without the button.
    if (!ApiService::instance().hasPermission(QStringLiteral("customers.manage"))) return;
    const auto points = readPositive(points_->text());
    const auto value = readPositive(value_->text());
    // Both numbers must be valid before anything is sent. "0" or an empty field shows the message
    // and leaves the typed texts in place.
    if (!points || !value) {
        error_->setText(QCoreApplication::translate("LoyaltyScreen", "Saisissez des nombres supérieurs à 0"));
        error_->show();
        return;
    }
    error_->hide();
    QString name = name_->text().trimmed();
    // An empty name is sent as the default programme name; the field itself is not changed until
    // the reload.
    if (name.isEmpty()) name = QCoreApplication::translate("LoyaltyScreen", "Programme fidélité");
    saving_ = true;
    saveButton_->setBusy(true);
    saveButton_->setEnabled(false);
    QPointer<LoyaltyScreen> self(this);
    CustomersApi::saveLoyaltyProgram(name, *points, *value, this, [self](ApiActionResult r) {
        // The answer can come after the page is closed, so the pointer is tested before any member
        // is touched.
        if (!self) return;
        // Cleared on success and failure alike, otherwise a failed save would block each later
        // try.
        self->saving_ = false;
        if (self->saveButton_) {
            self->saveButton_->setBusy(false);
            self->saveButton_->setEnabled(true);
        }
        if (!r.success) {
            const QString e = r.error.value_or(QString());
            CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e,
                                   {CorvantaSnackBar::standardDurationMs, R::color(R::destructive)});
            // No reload after a failure: the fields keep the typed values for another try.
            return;
        }
        const QString m = r.message.value_or(QString());
        CorvantaSnackBar::show(self, m.isEmpty() ? QStringLiteral("OK") : m);
        self->reload();
    });
}
