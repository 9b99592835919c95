/*
 * Turns backend JSON rows into chip looks, colours, icons and French display texts, and paints
 * them in three small widgets. A chip function reads a status word and its label by key, gets the
 * label and tone from a status table and the exact colour from a separate colour function, and
 * returns a PlatformChipLook for PlatformChip to paint. Tables and colour functions list their
 * words independently, so a new status has to be added to both to keep tone and colour in step.
 * The gauge likewise computes its look first and paints it later. The avatar differs: it shows an
 * initial until a fetched logo replaces it.
 */
#include "superadmin/widgets/platform_status.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/corvanta_roles.h"
#include "core/locale/number_format.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/values/backend_date_text.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
using R = CorvantaRole;

// The fallback stands in only when ApiRead::text gives no value; an empty text it does return is
// kept as it is.
QString platformStatusTextOf(const QJsonObject& item, const QString& key, const QString& fallback = {}) {
    return ApiRead::text(item.value(key)).value_or(fallback);
}

// Shared builder behind most chip functions. The fallback replaces a missing status before both
// lookups, so tone and colour are drawn from the same word: an alert without a severity becomes
// "medium", which gives Tone::warning and amber.
PlatformChipLook platformStatusChipOf(const QJsonObject& item, const QString& statusKey, const QString& labelKey,
                                      const QString& fallback, const StatusTable& table, QRgb (*colour)(const QString&),
                                      PlatformChipLook::Style style = PlatformChipLook::Style::pill) {
    const QString status = platformStatusTextOf(item, statusKey, fallback);
    // A missing label goes in as an empty text, which leaves the choice of word to the table.
    const Status s = table.status(status, ApiRead::text(item.value(labelKey)).value_or(QString()));
    // Filled by position: label, tone, style, icon, colour. The fields of PlatformChipLook must
    // keep that order; fill is left at 0, so the painter derives it.
    return {s.label, s.tone, style, std::nullopt, colour(status)};
}

// The console's status colours.
using P = CorvantaPalette;
constexpr QRgb kGreen = P::emerald600, kBlue = P::blue600, kAmber = P::amber600, kOrange = P::orange600, kRed = P::red600,
               kSlate = P::slate500, kLightSlate = P::slate400, kViolet = P::violet600, kDarkAmber = P::amber700,
               kPink = P::pink600, kIndigo = P::indigo600, kSoftIndigo = P::indigo500;

// One row of a colour table. The status is compared as Latin-1, so a key must stay within that
// character set.
struct PlatformColourOf {
    const char* status;
    QRgb colour;
};
// Scans in order and returns the first exact match. The comparison is case-sensitive, so "Active"
// misses "active" and takes the otherwise colour, as an empty status does.
QRgb platformColourIn(std::initializer_list<PlatformColourOf> table, const QString& status, QRgb otherwise) {
    for (const PlatformColourOf& e : table)
        if (status == QLatin1String(e.status)) return e.colour;
    return otherwise;
}

// The pill's label at 11 px, the other chips' at 10; extra bold, the grey chip's bold.
QFont platformChipFont(PlatformChipLook::Style style) {
    // Both sizeHint and paintEvent take their font from here; measuring with another font than the
    // one painted would clip the label or leave a gap.
    const bool pill = style == PlatformChipLook::Style::pill;
    return corvantaBodyFont(pill ? CorvantaFontSize::overline : CorvantaFontSize::micro,
                            style == PlatformChipLook::Style::grey ? QFont::Bold : QFont::ExtraBold);
}

// Opacity runs from 0 to 1 and replaces the colour's own alpha rather than multiplying it.
QColor platformWithAlpha(QRgb rgb, double opacity) {
    QColor c = R::color(rgb);
    c.setAlphaF(opacity);
    return c;
}
} // namespace

namespace PlatformStatus {
// Like the other tables here, built once on the first call and kept until the program ends, so
// callers may hold the reference. Rows without a word of their own rely on the label sent with the
// item.
const StatusTable& enterprise() {
    static const StatusTable t{{{"active", Tone::success}, {"trial", Tone::info}, {"suspended", Tone::warning}, {"expired", Tone::danger}}};
    return t;
}
const StatusTable& risk() {
    static const StatusTable t{{{"critical", Tone::danger}, {"high", Tone::caution}, {"medium", Tone::warning}, {"good", Tone::success}}};
    return t;
}
const StatusTable& severity() {
    // Labelled here too: an alert the backend sends without its label shows a word, not the code.
    static const StatusTable t{{{"critical", Tone::danger, Tr3::untranslated(u"Critique")},
                                {"high", Tone::caution, Tr3::untranslated(u"Élevée")},
                                {"medium", Tone::warning, Tr3::untranslated(u"Moyenne")},
                                {"low", Tone::neutral, Tr3::untranslated(u"Faible")}}};
    return t;
}
// Unlike the other tables, this one passes a tone after its rows. platformAlertTypeColor also has
// a default of its own, indigo where the other status colours use slate.
const StatusTable& alertType() {
    static const StatusTable t{{{"churn_risk", Tone::accent, Tr3::untranslated(u"Churn")},
                                {"quota_exceeded", Tone::info, Tr3::untranslated(u"Quota")},
                                {"payment_failed", Tone::danger, Tr3::untranslated(u"Paiement")},
                                {"inactive", Tone::neutral, Tr3::untranslated(u"Inactif")},
                                {"dispute_escalated", Tone::warning, Tr3::untranslated(u"Litige")},
                                {"health_score_low", Tone::caution, Tr3::untranslated(u"Santé")}},
                               Tone::accent};
    return t;
}
const StatusTable& subscription() {
    static const StatusTable t{{{"active", Tone::success}, {"trialing", Tone::info}, {"past_due", Tone::danger}}};
    return t;
}
const StatusTable& announcement() {
    static const StatusTable t{{{"live", Tone::success}, {"scheduled", Tone::info}, {"inactive", Tone::neutral}}};
    return t;
}
const StatusTable& announcementType() {
    static const StatusTable t{{{"urgent", Tone::danger}, {"maintenance", Tone::warning}, {"warning", Tone::caution}, {"info", Tone::info}}};
    return t;
}
const StatusTable& invoice() {
    static const StatusTable t{{{"paid", Tone::success}, {"sent", Tone::info}, {"overdue", Tone::danger}, {"cancelled", Tone::neutral}}};
    return t;
}
const StatusTable& payment() {
    static const StatusTable t{{{"completed", Tone::success}, {"pending", Tone::warning}, {"failed", Tone::danger}}};
    return t;
}
const StatusTable& promo() {
    static const StatusTable t{{{"active", Tone::success}, {"scheduled", Tone::info}, {"expired", Tone::danger}, {"exhausted", Tone::warning}}};
    return t;
}
const StatusTable& emailCampaign() {
    static const StatusTable t{{{"sent", Tone::success}, {"partial", Tone::warning}, {"failed", Tone::danger}, {"sending", Tone::info}}};
    return t;
}
const StatusTable& impersonation() {
    static const StatusTable t{{{"active", Tone::success}}};
    return t;
}
// Every row has the same neutral tone, so a lookup here only tells sectors apart by their word.
const StatusTable& sector() {
    static const StatusTable t{{{"retail", Tone::neutral, Tr3::untranslated(u"Commerce de détail")},
                                {"grocery", Tone::neutral, Tr3::untranslated(u"Alimentation")},
                                {"pharmacy", Tone::neutral, Tr3::untranslated(u"Pharmacie")},
                                {"restaurant", Tone::neutral, Tr3::untranslated(u"Restauration")},
                                {"wholesale", Tone::neutral, Tr3::untranslated(u"Commerce de gros")},
                                {"manufacturing", Tone::neutral, Tr3::untranslated(u"Production")},
                                {"fashion", Tone::neutral, Tr3::untranslated(u"Mode & habillement")},
                                {"hardware", Tone::neutral, Tr3::untranslated(u"Quincaillerie")},
                                {"bakery", Tone::neutral, Tr3::untranslated(u"Boulangerie")},
                                {"beauty", Tone::neutral, Tr3::untranslated(u"Beauté & cosmétique")},
                                {"electronics", Tone::neutral, Tr3::untranslated(u"Électronique")}}};
    return t;
}
const StatusTable& notificationType() {
    static const StatusTable t{{{"marketing", Tone::neutral, Tr3::untranslated(u"Marketing")},
                                {"info", Tone::neutral, Tr3::untranslated(u"Information")},
                                {"promo", Tone::neutral, Tr3::untranslated(u"Promotion")},
                                {"update", Tone::neutral, Tr3::untranslated(u"Mise à jour")}}};
    return t;
}
} // namespace PlatformStatus

// Resolves a code to a word, trimming both texts first so that stray spaces don't hide a repeated
// code. With code "retail" and label "retail", the label is cleared and the table's "Commerce de
// détail" can be used. An empty labelKey means that no label is read.
QString platformCodeLabel(const StatusTable& table, const QJsonObject& item, const QString& codeKey, const QString& labelKey) {
    const QString code = platformStatusTextOf(item, codeKey).trimmed();
    QString sent = labelKey.isEmpty() ? QString() : platformStatusTextOf(item, labelKey).trimmed();
    // A label that only repeats the code is no label: the backend knew no word for it.
    if (sent == code) sent.clear();
    // Without a code there is nothing to look up, so the label is returned alone, empty if that is
    // missing too.
    if (code.isEmpty()) return sent;
    return table.label(code, sent);
}

QRgb platformStatusColor(const QString& s) {
    return platformColourIn({{"active", kGreen}, {"trial", kBlue}, {"suspended", kAmber}, {"expired", kRed}}, s, kSlate);
}
QRgb platformRiskColor(const QString& s) {
    return platformColourIn({{"critical", kRed}, {"high", kOrange}, {"medium", kAmber}, {"good", kGreen}}, s, kSlate);
}
// "low" has no row because the slate default already serves it.
QRgb platformSeverityColor(const QString& s) {
    return platformColourIn({{"critical", kRed}, {"high", kOrange}, {"medium", kAmber}}, s, kSlate);
}
QRgb platformAlertTypeColor(const QString& s) {
    return platformColourIn({{"churn_risk", kViolet}, {"quota_exceeded", kBlue}, {"payment_failed", kRed}, {"inactive", kSlate},
                             {"dispute_escalated", kDarkAmber}, {"health_score_low", kPink}},
                            s, kIndigo);
}
QRgb platformSubscriptionStatusColor(const QString& s) {
    return platformColourIn({{"active", kGreen}, {"trialing", kBlue}, {"past_due", kRed}}, s, kSlate);
}
// "inactive" gets a lighter slate than the default, so it stays distinct from an unlisted status.
QRgb platformAnnouncementStatusColor(const QString& s) {
    return platformColourIn({{"live", kGreen}, {"scheduled", kBlue}, {"expired", kSlate}, {"inactive", kLightSlate}}, s, kSlate);
}
QRgb platformInvoiceStatusColor(const QString& s) {
    return platformColourIn({{"paid", kGreen}, {"sent", kBlue}, {"overdue", kRed}, {"draft", kSlate}, {"cancelled", kLightSlate}}, s, kSlate);
}
QRgb platformPaymentStatusColor(const QString& s) {
    return platformColourIn({{"completed", kGreen}, {"pending", kAmber}, {"failed", kRed}}, s, kSlate);
}
QRgb platformPromoStatusColor(const QString& s) {
    return platformColourIn({{"active", kGreen}, {"scheduled", kBlue}, {"expired", kRed}, {"exhausted", kAmber}}, s, kSlate);
}
QRgb platformEmailCampaignStatusColor(const QString& s) {
    return platformColourIn({{"sent", kGreen}, {"partial", kAmber}, {"failed", kRed}, {"sending", kBlue}}, s, kSlate);
}
QRgb platformImpersonationStatusColor(const QString& s) { return platformColourIn({{"active", kGreen}}, s, kSlate); }
// Failure is tested before the type, so a failed security entry is red, not amber.
// platformLogTypeTone and platformLogTypeIcon use the same order; change the three together or
// colour, tone and icon will disagree.
QRgb platformLogTypeColor(const QString& type, bool failed) {
    if (failed) return kRed;
    return type == u"security" ? kAmber : kSoftIndigo;
}

// Matches exact type keys, the same six as the alert type table; any other text gets the last
// glyph.
char32_t platformAlertTypeIcon(const QString& t) {
    if (t == u"churn_risk") return 0xE190;
    if (t == u"quota_exceeded") return 0xE1BF;
    if (t == u"payment_failed") return 0xE0AA;
    if (t == u"inactive") return 0xE11E;
    if (t == u"dispute_escalated") return 0xE212;
    if (t == u"health_score_low") return 0xE36E;
    return 0xE224;
}
Tone platformLogTypeTone(const QString& type, bool failed) {
    if (failed) return Tone::danger;
    return type == u"security" ? Tone::warning : Tone::accent;
}
char32_t platformLogTypeIcon(const QString& type, bool failed) {
    if (failed) return 0xE127;
    return type == u"security" ? 0xE158 : 0xE038;
}
// Looks for fragments in the lower-cased text, and the first hit wins, so the order matters: "Bank
// card" takes the bank glyph because that test precedes "card". An absent method becomes an empty
// text and falls through to the last glyph.
char32_t platformPaymentMethodIcon(const std::optional<QString>& method) {
    const QString m = method.value_or(QString()).toLower();
    if (m.contains(u"singpay")) return 0xE163;
    if (m.contains(u"bank") || m.contains(u"virement")) return 0xE23A;
    if (m.contains(u"card")) return 0xE0AA;
    if (m.contains(u"cash")) return 0xE052;
    return 0xE204;
}
char32_t platformStorageEntityIcon(const QString& t) {
    if (t == u"logo") return 0xE0F6;
    if (t == u"product_image") return 0xE129;
    if (t == u"invoice_pdf") return 0xE0CC;
    if (t == u"receipt") return 0xE3D3;
    if (t == u"prescription") return 0xE3BD;
    return 0xE0C0;
}
// The map is built once, on the first call. An unknown key gets the same glyph as "mail", and
// "refresh" and "refresh-cw" share one.
char32_t platformEmailTemplateIcon(const QString& key) {
    static const QHash<QString, char32_t> icons{
        {"pill", 0xE3BD}, {"shopping-cart", 0xE15C}, {"hammer", 0xE0EC}, {"shirt", 0xE1CA}, {"calendar", 0xE063},
        {"refresh", 0xE145}, {"refresh-cw", 0xE145}, {"gift", 0xE0E1}, {"credit-card", 0xE0AA},
        {"newspaper", 0xE348}, {"store", 0xE3E4}, {"play-circle", 0xE080}, {"footprints", 0xE3B9},
        {"package", 0xE129}, {"bar-chart-3", 0xE2A3}, {"user-cog", 0xE342}, {"tag", 0xE17F}, {"printer", 0xE141},
        {"smartphone", 0xE163}, {"wifi-off", 0xE1AF}, {"file-text", 0xE0CC}, {"layout-dashboard", 0xE1C1},
        {"sparkles", 0xE412}, {"life-buoy", 0xE101}, {"message-circle", 0xE116}, {"headphones", 0xE0F1},
        {"mail", 0xE10F}, {"reply", 0xE22A}, {"compass", 0xE09B}, {"users", 0xE1A4}, {"award", 0xE04F},
        {"share-2", 0xE156}, {"user-plus", 0xE1A2}, {"rocket", 0xE286}, {"calendar-check", 0xE2B7},
        {"clock", 0xE087}, {"log-in", 0xE10D}, {"boxes", 0xE2D0}, {"shield", 0xE158}, {"zap", 0xE1B4},
        {"graduation-cap", 0xE234}, {"lightbulb", 0xE1C2}, {"heart", 0xE0F2}, {"heart-handshake", 0xE2D7},
        {"megaphone", 0xE235}, {"wrench", 0xE1B1}, {"alert-triangle", 0xE193}, {"alert-octagon", 0xE127},
        {"check-circle", 0xE226}, {"gauge", 0xE1BF}};
    return icons.value(key, 0xE10F);
}

// The empty fallback means an enterprise without a status is looked up as an empty text, which the
// colour function turns into slate.
PlatformChipLook platformStatusChip(const QJsonObject& i) {
    return platformStatusChipOf(i, "subscription_status", "subscription_status_label", {}, PlatformStatus::enterprise(), platformStatusColor);
}
PlatformChipLook platformRiskChip(const QJsonObject& i) {
    return platformStatusChipOf(i, "risk_level", "risk_label", {}, PlatformStatus::risk(), platformRiskColor);
}
// A missing severity is treated as "medium", so the alert still shows a warning tone rather than a
// neutral one.
PlatformChipLook platformSeverityChip(const QJsonObject& i) {
    return platformStatusChipOf(i, "severity", "severity_label", "medium", PlatformStatus::severity(), platformSeverityColor,
                                PlatformChipLook::Style::small);
}
// The shared builder leaves the icon empty, so the type is read again here to choose the glyph.
PlatformChipLook platformAlertTypeChip(const QJsonObject& i) {
    PlatformChipLook s =
        platformStatusChipOf(i, "type", "type_label", {}, PlatformStatus::alertType(), platformAlertTypeColor, PlatformChipLook::Style::alertType);
    s.icon = platformAlertTypeIcon(platformStatusTextOf(i, "type"));
    return s;
}
// Uses no table: the tone and colour are fixed, and the raw cycle code is shown when no label
// came, so an unfamiliar cycle still has a text.
PlatformChipLook platformBillingCycleChip(const QJsonObject& i) {
    const QString label = ApiRead::text(i.value(u"billing_cycle_label")).value_or(platformStatusTextOf(i, "billing_cycle"));
    return {label, Tone::neutral, PlatformChipLook::Style::grey, std::nullopt, kSlate};
}
PlatformChipLook platformSubscriptionStatusChip(const QJsonObject& i) {
    return platformStatusChipOf(i, "status", "status_label", {}, PlatformStatus::subscription(), platformSubscriptionStatusColor);
}
PlatformChipLook platformAnnouncementStatusChip(const QJsonObject& i) {
    return platformStatusChipOf(i, "status_key", "status_label", "inactive", PlatformStatus::announcement(), platformAnnouncementStatusColor);
}
PlatformChipLook platformInvoiceStatusChip(const QJsonObject& i) {
    return platformStatusChipOf(i, "status", "status_label", {}, PlatformStatus::invoice(), platformInvoiceStatusColor);
}
PlatformChipLook platformPaymentStatusChip(const QJsonObject& i) {
    return platformStatusChipOf(i, "status", "status_label", {}, PlatformStatus::payment(), platformPaymentStatusColor);
}
// The "inactive" fallback has no row in the promo table or its colour list, so a promo without a
// status key is coloured with the slate default.
PlatformChipLook platformPromoStatusChip(const QJsonObject& i) {
    return platformStatusChipOf(i, "status_key", "status_label", "inactive", PlatformStatus::promo(), platformPromoStatusColor);
}
// A campaign that carries no status is presented as "sent", in green.
PlatformChipLook platformEmailCampaignStatusChip(const QJsonObject& i) {
    return platformStatusChipOf(i, "status", "status_label", "sent", PlatformStatus::emailCampaign(), platformEmailCampaignStatusColor);
}
// Only "active" is listed, so the "ended" fallback and any other word take the slate default.
PlatformChipLook platformImpersonationStatusChip(const QJsonObject& i) {
    return platformStatusChipOf(i, "status_key", "status_label", "ended", PlatformStatus::impersonation(), platformImpersonationStatusColor);
}
// Security entries are marked as failed or OK; is_failed is read only for them, and every other
// entry is "Activité". That last look sets a fill of its own, which the painter prefers to a tint
// of the colour.
PlatformChipLook platformLogStatusChip(const QJsonObject& e) {
    if (ApiRead::isTrue(e.value(u"is_security"))) {
        if (ApiRead::isTrue(e.value(u"is_failed")))
            return {QStringLiteral("Échec"), Tone::danger, PlatformChipLook::Style::pill, std::nullopt, kRed};
        return {QStringLiteral("OK"), Tone::success, PlatformChipLook::Style::pill, std::nullopt, kGreen};
    }
    return {QStringLiteral("Activité"), Tone::accent, PlatformChipLook::Style::pill, std::nullopt, kSoftIndigo, P::indigo50};
}

// An empty label counts as missing, so the line falls back to its action key; the result is empty
// only when that is empty or absent too.
QString platformJournalActionLabel(const QJsonObject& entry) {
    const QString label = platformStatusTextOf(entry, QStringLiteral("action_label"));
    return label.isEmpty() ? platformStatusTextOf(entry, QStringLiteral("action")) : label;
}

// Steps are 1024 and 1048576: 1536 gives 1.5 Ko and 1572864 gives 1.50 Mo, with the locale's
// decimal mark. Mo is the largest unit, so bigger sizes just get longer numbers. A text such as
// "12.5" fails the whole-number parse and counts as 0.
QString platformFmtBytes(const QJsonValue& value) {
    const QString t = ApiRead::text(value).value_or(QString()).trimmed();
    bool ok = false;
    qint64 n = t.toLongLong(&ok);
    if (!ok) n = 0;
    // The units stay French with the console; the decimal mark is the interface language's.
    QLocale locale = NumberFormat::current();
    // Without this a large size would carry a thousands separator; 5 × 1024 Mo is written with a
    // plain 5120.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (n < 1024) return QStringLiteral("%1 o").arg(locale.toString(n));
    if (n < 1048576) return QStringLiteral("%1 Ko").arg(locale.toString(n / 1024.0, 'f', 1));
    return QStringLiteral("%1 Mo").arg(locale.toString(n / 1048576.0, 'f', 2));
}

// Only the first ten characters are parsed, so "2025-06-30T14:05:00Z" gives 30/06/2025. The day is
// taken as written, with no time zone conversion.
QString platformDate(const QJsonValue& value) {
    const QString t = ApiRead::text(value).value_or(QString()).trimmed();
    if (t.isEmpty()) return QStringLiteral("—");
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
}

// The empty case is answered here, before the text reaches the shared date formatter.
QString platformDateTime(const QJsonValue& value) {
    const QString t = ApiRead::text(value).value_or(QString()).trimmed();
    return t.isEmpty() ? QStringLiteral("—") : BackendDateText::dayTime(t);
}

// The singular covers -1, 0 and 1; from 2 up and from -2 down the plural is used. The number is
// written in the default QLocale, not the one platformFmtBytes asks for.
QString platformCount(qint64 n, QStringView one, QStringView many) {
    return QLocale().toString(n) + u' ' + (n > -2 && n < 2 ? one : many).toString();
}

// Computes all the gauge paints, without a widget. Only the ring is clamped: a score of 120 fills
// it completely, yet the label reads 120.
PlatformGaugeLook platformHealthGaugeLook(std::optional<double> score, bool showNcLabel, int size) {
    PlatformGaugeLook g;
    g.stroke = size > 60 ? 6 : 5;
    if (score) {
        g.progress = std::clamp(*score, 0.0, 100.0) / 100.0;
        // The limits test the unrounded score, so 29.6 is red although its label rounds to 30. The
        // tone and colour chains repeat the same limits and must change together.
        g.tone = *score < 30 ? Tone::danger : *score < 50 ? Tone::caution : *score < 70 ? Tone::warning : Tone::success;
        g.colour = *score < 30 ? kRed : *score < 50 ? kOrange : *score < 70 ? kAmber : kGreen;
        g.label = QString::number(std::llround(*score));
    } else {
        // Progress stays empty here, and that is what makes PlatformHealthGauge spin instead of
        // showing a share.
        g.label = showNcLabel ? QStringLiteral("NC") : QStringLiteral("—");
        g.colour = kLightSlate;
        g.trackOpacity = 0.5;
    }
    // A label of six characters or more gets the smaller factor so that it fits the ring. At size
    // 52, "72" gives 15.6, which painting truncates to 15.
    g.labelSize = size * (g.label.size() < 6 ? 0.3 : 0.22);
    return g;
}

// ---------------------------------------------------------------- widgets

PlatformChip::PlatformChip(PlatformChipLook look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {
    // The look can't change after construction, so the fixed size policy and the size hint stay
    // valid for the chip's whole life.
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(look_.label);
}

// Must mirror the insets of paintEvent: md - 2 on each side and, with an icon, 12 px plus the xs
// gap. If the two differ, the label no longer fits its box.
QSize PlatformChip::sizeHint() const {
    const QFont f = platformChipFont(look_.style);
    const int text = QFontMetrics(f).horizontalAdvance(look_.label);
    const int icon = look_.icon ? 12 + CorvantaSpace::xs : 0;
    return {text + icon + 2 * (CorvantaSpace::md - 2), QFontMetrics(f).height() + CorvantaSpace::sm};
}

void PlatformChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px border on pixels and keeps it inside the widget; on
    // the bare edge half of it would be cut off.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    using S = PlatformChipLook::Style;
    const bool pill = look_.style == S::pill;
    // The pill is round at its height; the other chips have the badge's corners.
    const double radius = pill ? std::min(20.0, r.height() / 2) : CorvantaKitRadii::badge;
    const ToneRoles roles = toneRoles(look_.tone);
    // A colour of 0 means none was given, and the tone's foreground is used instead.
    const QRgb fg = look_.colour ? look_.colour : roles.fg;
    // First match wins: an explicit fill, then the grey chip's slate, then a tint of the status
    // colour, then the tone's background. The grey style comes before the colour test because
    // billing chips also carry a colour, which is meant for their text only.
    QColor fill = look_.fill               ? R::color(look_.fill)
                  : look_.style == S::grey ? R::color(CorvantaPalette::slate100)
                  : look_.colour           ? platformWithAlpha(fg, look_.style == S::alertType ? 0.10 : 0.12)
                                           : R::color(roles.bg);
    p.setBrush(fill);
    // The alert type and grey chips have no border and are set apart by their fill alone.
    const bool border = pill || look_.style == S::small;
    p.setPen(border ? QPen(platformWithAlpha(fg, 0.35), 1) : Qt::NoPen);
    p.drawRoundedRect(r, radius, radius);
    QRectF text = r.adjusted(CorvantaSpace::md - 2, 0, -(CorvantaSpace::md - 2), 0);
    if (look_.icon) {
        paintCorvantaIcon(p, QRectF(text.left(), r.center().y() - 6, 12, 12), *look_.icon, 12, R::color(fg));
        // Moves the label past the icon by exactly the width that sizeHint added for it.
        text.setLeft(text.left() + 12 + CorvantaSpace::xs);
    }
    p.setFont(platformChipFont(look_.style));
    p.setPen(R::color(fg));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, look_.label);
}

// The look is computed once, so a new score needs a new widget. Only a gauge without a score gets
// a timer: 12 degrees every 40 ms makes a full turn in 30 steps, or 1.2 s. The timer is a child of
// the gauge and is deleted with it.
PlatformHealthGauge::PlatformHealthGauge(std::optional<double> score, bool showNcLabel, int size, QWidget* parent)
    : QWidget(parent), look_(platformHealthGaugeLook(score, showNcLabel, size)), size_(size) {
    setFixedSize(size, size);
    setAccessibleName(look_.label);
    if (!look_.progress) {
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] {
            spin_ = (spin_ + 12) % 360;
            update();
        });
        t->start(40);
    }
}

void PlatformHealthGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double half = look_.stroke / 2.0;
    // A pen draws half its width on either side of the line, so the ring is pulled in by that
    // half. At size 52 with a stroke of 5 it runs from 2.5 to 49.5 and its outer edge touches the
    // widget's.
    const QRectF ring = QRectF(0, 0, size_, size_).adjusted(half, half, -half, -half);
    QColor track = R::color(R::borderSubtle);
    track.setAlphaF(look_.trackOpacity);
    p.setPen(QPen(track, look_.stroke));
    p.drawEllipse(ring);
    // This pen stays set until the end, so the label is drawn in the ring's colour too.
    QPen arc(R::color(look_.colour ? look_.colour : toneRoles(look_.tone).fg), look_.stroke, Qt::SolidLine, Qt::RoundCap);
    p.setPen(arc);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock, so 90 * 16 is
    // the top and a negative span runs clockwise. A progress of 0.75 gives -4320, or 270 degrees
    // clockwise. Without a score, a quarter arc starts at the negated spin_ and so turns
    // clockwise.
    if (look_.progress) p.drawArc(ring, 90 * 16, -static_cast<int>(*look_.progress * 360 * 16));
    else p.drawArc(ring, -spin_ * 16, 90 * 16);
    QFont f = corvantaTitleFont(std::max(1, static_cast<int>(look_.labelSize)), QFont::ExtraBold);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, look_.label);
}

// A missing name and an empty one both give "?", so the avatar is never blank.
QString PlatformEnterpriseAvatar::initialOf(const QJsonObject& enterprise) {
    const QString name = ApiRead::text(enterprise.value(u"name")).value_or(QStringLiteral("?"));
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

// The initial is ready before any request, so the avatar can be painted at once. A missing logo,
// or one whose address resolves to nothing, ends the constructor early and the initial stays.
PlatformEnterpriseAvatar::PlatformEnterpriseAvatar(const QJsonObject& enterprise, int size, QWidget* parent)
    : QWidget(parent), initial_(initialOf(enterprise)), size_(size) {
    setFixedSize(size, size);
    const QString logo = ApiRead::text(enterprise.value(u"logo_url")).value_or(QString());
    if (logo.isEmpty()) return;
    const QString url = ApiService::resolveAssetUrl(logo);
    if (url.isEmpty()) return;
    ApiService::instance().fetchAuthenticatedBytes(url, this, [this](std::optional<QByteArray> bytes) {
        // On a failed fetch or undecodable bytes picture_ stays null, which paintEvent takes as
        // the sign to draw the initial. Decoding into a local pixmap first means that only a
        // usable picture is stored.
        if (!bytes) return;
        QPixmap pm;
        if (pm.loadFromData(*bytes)) {
            picture_ = pm;
            update();
        }
    });
}

void PlatformEnterpriseAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), CorvantaKitRadii::tile, CorvantaKitRadii::tile);
    // Set before either branch draws, so that the logo and the gradient both get the rounded
    // corners.
    p.setClipPath(clip);
    if (!picture_.isNull()) {
        // Scales until the picture covers the square and lets the excess overflow evenly. A 200 x
        // 100 logo at size 48 becomes 96 x 48 and is drawn from x = -24, so its middle shows
        // undistorted.
        const QPixmap scaled = picture_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        return;
    }
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, R::color(R::consoleGradientFrom));
    g.setColorAt(0.5, R::color(R::consoleGradientVia));
    g.setColorAt(1, R::color(R::consoleGradientSky));
    p.fillRect(rect(), g);
    p.setPen(R::color(R::textOnAccent));
    // The letter takes 40 % of the avatar's size, truncated: 19 at the default 48. The lower bound
    // of 1 keeps the font size valid for a tiny avatar.
    p.setFont(corvantaTitleFont(std::max(1, static_cast<int>(size_ * 0.4)), QFont::ExtraBold));
    p.drawText(rect(), Qt::AlignCenter, initial_);
}
