#pragma once

// One presentation of each backend status word on every console page: a
// chip whose label is the backend's own label when it sends one and whose
// tone comes from the status key through a status table; plus icons, the byte-size text, the
// health-score gauge and the enterprise avatar. Pure but for the avatar's picture.

#include "app/kit/status_table.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <optional>

// The console's status words, each a table of tones (labels come from the backend).
namespace PlatformStatus {
const StatusTable& enterprise();       // an enterprise's subscription_status
const StatusTable& risk();             // health risk_level
const StatusTable& severity();         // an alert's severity
const StatusTable& alertType();        // an alert's type
const StatusTable& subscription();
const StatusTable& announcement();     // an announcement's status_key
const StatusTable& announcementType(); // urgent, maintenance, warning, info
const StatusTable& invoice();
const StatusTable& payment();
const StatusTable& promo();
const StatusTable& emailCampaign();    // e-mail and push campaigns
const StatusTable& impersonation();
// Codes shown as words rather than tones: an enterprise's sector, a push
// campaign's notification type.
const StatusTable& sector();
const StatusTable& notificationType();
} // namespace PlatformStatus

// A code's word: the backend's label when it sent one that is not the code
// itself, else the console's own, else the code.
QString platformCodeLabel(const StatusTable& table, const QJsonObject& item, const QString& codeKey, const QString& labelKey = {});

// What a chip shows.
struct PlatformChipLook {
    enum class Style { pill, small, alertType, grey };
    QString label;
    Tone tone = Tone::neutral;
    Style style = Style::pill;
    std::optional<char32_t> icon; // the alert type chip's glyph
    // The status's own colour (label, border at 35 %, fill at 12 %, the alert
    // type's at 10 %); 0: the tone's roles.
    QRgb colour = 0;
    QRgb fill = 0; // a fill of its own in place of the colour's 12 % (the journal's "Activité")
    // The chip as a card's pill, in the same colour.
    Status pill() const { return Status{label, tone, colour}; }
};

// Each status's colour on every console page; an unlisted text takes the
// table's last colour.
QRgb platformStatusColor(const QString& status);       // an enterprise's subscription_status
QRgb platformRiskColor(const QString& riskLevel);
QRgb platformSeverityColor(const QString& severity);
QRgb platformAlertTypeColor(const QString& type);
QRgb platformSubscriptionStatusColor(const QString& status);
QRgb platformAnnouncementStatusColor(const QString& status);
QRgb platformEmailCampaignStatusColor(const QString& status); // e-mail and push campaigns
QRgb platformImpersonationStatusColor(const QString& status);
QRgb platformLogTypeColor(const QString& type, bool failed);

// The foreground role of a status's tone, for pages that tint their own pieces.
QRgb platformInvoiceStatusColor(const QString& status);
QRgb platformPaymentStatusColor(const QString& status);
QRgb platformPromoStatusColor(const QString& status);
char32_t platformAlertTypeIcon(const QString& type);
Tone platformLogTypeTone(const QString& type, bool failed);
char32_t platformLogTypeIcon(const QString& type, bool failed);
char32_t platformPaymentMethodIcon(const std::optional<QString>& method);
char32_t platformStorageEntityIcon(const QString& entityType);
char32_t platformEmailTemplateIcon(const QString& key);

PlatformChipLook platformStatusChip(const QJsonObject& enterprise);
PlatformChipLook platformRiskChip(const QJsonObject& item);
PlatformChipLook platformSeverityChip(const QJsonObject& alert);
PlatformChipLook platformAlertTypeChip(const QJsonObject& alert);
PlatformChipLook platformBillingCycleChip(const QJsonObject& subscription);
PlatformChipLook platformSubscriptionStatusChip(const QJsonObject& subscription);
PlatformChipLook platformAnnouncementStatusChip(const QJsonObject& announcement);
PlatformChipLook platformInvoiceStatusChip(const QJsonObject& invoice);
PlatformChipLook platformPaymentStatusChip(const QJsonObject& payment);
PlatformChipLook platformPromoStatusChip(const QJsonObject& promo);
PlatformChipLook platformEmailCampaignStatusChip(const QJsonObject& campaign);
PlatformChipLook platformImpersonationStatusChip(const QJsonObject& session);
PlatformChipLook platformLogStatusChip(const QJsonObject& entry);
// A journal line's action as the backend names it ("Entreprise — création"),
// else its key.
QString platformJournalActionLabel(const QJsonObject& entry);

// "1023 o", "1,0 Ko", "1,00 Mo" (the interface language's decimal mark); a
// value that is not a whole number counts as 0.
QString platformFmtBytes(const QJsonValue& value);

// A backend date as the console shows it ("30/06/2025"): "—" when absent, the
// text as sent when it is no date.
QString platformDate(const QJsonValue& value);
// A backend date and time as the console shows it ("30/06/2025 14:05"; a date
// alone reads as midnight): "—" when absent, the text as sent when it is no date.
QString platformDateTime(const QJsonValue& value);

// A count with its noun, singular for 0 and 1 as French writes it: "1 boutique", "3 boutiques".
QString platformCount(qint64 n, QStringView one, QStringView many);

// The gauge's presentation, from the unclamped score.
struct PlatformGaugeLook {
    std::optional<double> progress; // 0..1; none: an indeterminate ring
    Tone tone = Tone::neutral;
    QRgb colour = 0; // the ring's and the label's: red, orange, amber, green; light slate without a score
    QString label;
    int stroke = 5;
    double trackOpacity = 1.0;
    double labelSize = 0;
};
PlatformGaugeLook platformHealthGaugeLook(std::optional<double> score, bool showNcLabel = false, int size = 52);

// Paints a chip; sized to its label.
class PlatformChip : public QWidget {
    Q_OBJECT
public:
    explicit PlatformChip(PlatformChipLook look, QWidget* parent = nullptr);
    const PlatformChipLook& look() const { return look_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PlatformChipLook look_;
};

class PlatformHealthGauge : public QWidget {
    Q_OBJECT
public:
    PlatformHealthGauge(std::optional<double> score, bool showNcLabel = false, int size = 52, QWidget* parent = nullptr);
    const PlatformGaugeLook& look() const { return look_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PlatformGaugeLook look_;
    int size_;
    int spin_ = 0;
};

// The enterprise's logo, or its initial on the console gradient.
class PlatformEnterpriseAvatar : public QWidget {
    Q_OBJECT
public:
    explicit PlatformEnterpriseAvatar(const QJsonObject& enterprise, int size = 48, QWidget* parent = nullptr);
    QString initial() const { return initial_; }
    static QString initialOf(const QJsonObject& enterprise);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString initial_;
    QPixmap picture_;
    int size_;
};
