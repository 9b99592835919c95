#pragma once

// One presentation of each backend status word on every console page: a
// chip whose label is the backend's own label when it sends one and whose
// colour comes from the status key; plus icons, the byte-size text, the
// health-score gauge and the enterprise avatar. Pure but for the avatar's picture.

#include <QJsonObject>
#include <QJsonValue>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <optional>

namespace PlatformColors {
inline constexpr QRgb green = 0xFF059669;
inline constexpr QRgb blue = 0xFF2563EB;
inline constexpr QRgb amber = 0xFFD97706;
inline constexpr QRgb orange = 0xFFEA580C;
inline constexpr QRgb red = 0xFFDC2626;
inline constexpr QRgb slate = 0xFF64748B;
inline constexpr QRgb lightSlate = 0xFF94A3B8;
inline constexpr QRgb violet = 0xFF7C3AED;
inline constexpr QRgb darkAmber = 0xFFB45309;
inline constexpr QRgb pink = 0xFFDB2777;
inline constexpr QRgb indigo = 0xFF4F46E5;
inline constexpr QRgb softIndigo = 0xFF6366F1;
inline constexpr QRgb sky = 0xFF0EA5E9;
inline constexpr QRgb ink = 0xFF0F172A;
inline constexpr QRgb greyChip = 0xFFF1F5F9;
inline constexpr QRgb track = 0xFFE2E8F0;
} // namespace PlatformColors

// What a chip shows.
struct PlatformChipLook {
    enum class Style { pill, small, alertType, grey };
    QString label;
    QRgb color = PlatformColors::slate;
    Style style = Style::pill;
    std::optional<char32_t> icon;             // the alert type chip's glyph
    std::optional<QRgb> background;           // a fixed background instead of the colour's tint
};

QRgb platformStatusColor(const QString& status);
QRgb platformRiskColor(const QString& risk);
QRgb platformSeverityColor(const QString& severity);
QRgb platformAlertTypeColor(const QString& type);
char32_t platformAlertTypeIcon(const QString& type);
QRgb platformSubscriptionStatusColor(const QString& status);
QRgb platformAnnouncementStatusColor(const QString& status);
QRgb platformInvoiceStatusColor(const QString& status);
QRgb platformPaymentStatusColor(const QString& status);
QRgb platformPromoStatusColor(const QString& status);
QRgb platformEmailCampaignStatusColor(const QString& status);
QRgb platformImpersonationStatusColor(const QString& status);
QRgb platformLogTypeColor(const QString& type, bool failed);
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

// "1023 o", "1.0 Ko", "1.00 Mo"; a value that is not a whole number counts as 0.
QString platformFmtBytes(const QJsonValue& value);

// The gauge's presentation, from the unclamped score.
struct PlatformGaugeLook {
    std::optional<double> progress; // 0..1; none: an indeterminate ring
    QRgb color = PlatformColors::lightSlate;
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
