/*
 * Converts settings values between their wire, typed and stored forms, and turns a picked logo
 * into a data URI ready to send. The functions keep no state: a value that cannot be used comes
 * back as an empty optional, and a refused logo as a result with its error set and no data URI.
 * The tax rate helpers read raw JSON records, and the logo path goes from signature check to
 * optional downscale to size limit.
 */
#include "app/pages/settings/settings_values.h"

#include "services/api/api_read.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

std::optional<int> SettingsValues::parseIntOrNull(const QJsonValue& value) {
    const auto n = ApiRead::wholeNumber(value);
    if (!n) return std::nullopt;
    return static_cast<int>(*n);
}

// Works on a copy, so the caller's record stays as it was. The uploaded image data is left out of
// the result, and without a new logo URL the stored one stays.
EnterpriseSettingsData SettingsValues::copyWithEnterpriseUpdates(const EnterpriseSettingsData& data,
                                                                 const QJsonObject& updates,
                                                                 const std::optional<QString>& logoUrl) {
    EnterpriseSettingsData out = data;
    for (auto it = updates.begin(); it != updates.end(); ++it)
        if (it.key() != u"logo_base64") out.settings.insert(it.key(), it.value());
    if (logoUrl) out.settings.insert(QStringLiteral("logo_url"), *logoUrl);
    return out;
}

std::optional<int> SettingsValues::parsePort(const QString& text) {
    const QString t = text.trimmed();
    // Only ASCII digits pass, so "+80" is refused although toInt would take it. Empty text gets
    // through this loop and fails in toInt.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    bool ok = false;
    const int port = t.toInt(&ok);
    if (!ok || port < 1 || port > 65535) return std::nullopt;
    return port;
}

std::optional<double> SettingsValues::parseTaxRate(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double rate = t.toDouble(&ok);
    if (!ok || t.isEmpty() || !(rate >= 0 && rate <= 100)) return std::nullopt;
    return rate;
}

bool SettingsValues::isTaxRateCustom(const QJsonObject& rate) {
    const QJsonValue custom = rate.value(u"is_custom");
    // The flag may come as a boolean or as the number 1.
    if (ApiRead::isTrue(custom) || (custom.isDouble() && custom.toDouble() == 1.0)) return true;
    return ApiRead::text(rate.value(u"source")).value_or(QString()) == u"enterprise";
}

std::optional<int> SettingsValues::taxRateId(const QJsonObject& rate) {
    const auto id = parseIntOrNull(rate.value(u"id"));
    if (!id || *id < 1) return std::nullopt;
    return id;
}

QString SettingsValues::taxRateLabel(const QJsonObject& rate) {
    const QString name = ApiRead::nonEmptyText(rate.value(u"name")).value_or(QStringLiteral("TVA"));
    const QString value = ApiRead::nonEmptyText(rate.value(u"rate")).value_or(QStringLiteral("0"));
    const Tr3 badge = isTaxRateCustom(rate) ? Tr3("SettingsValues", "perso") : Tr3("SettingsValues", "référentiel");
    return name + QStringLiteral(" (") + value + QStringLiteral(" %) · ") + badge.text();
}

QString SettingsLogo::mimeBySignature(const QByteArray& b) {
    if (b.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) return QStringLiteral("image/png");
    if (b.startsWith(QByteArray("\xFF\xD8\xFF", 3))) return QStringLiteral("image/jpeg");
    // RIFF is a container shared with other formats, so the tag at bytes 8 to 11 must match as
    // well.
    if (b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP") return QStringLiteral("image/webp");
    return {};
}

SettingsLogo::Prepared SettingsLogo::prepare(const PickedImage& image) {
    Prepared out;
    QString mime = mimeBySignature(image.bytes);
    if (mime.isEmpty()) {
        out.error = Tr3("SettingsValues", "Logo : PNG, JPG ou WebP uniquement");
        return out;
    }
    QByteArray bytes = image.bytes;
    // A wide picture is brought down to 800 pixels; one this platform cannot
    // decode goes as it is (the backend checks it again).
    QBuffer in(&bytes);
    QImageReader reader(&in);
    const QSize size = reader.size();
    if (size.isValid() && size.width() > maxWidth) {
        const QImage decoded = reader.read();
        if (!decoded.isNull()) {
            const QImage scaled = decoded.scaledToWidth(maxWidth, Qt::SmoothTransformation);
            QByteArray encoded;
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            QByteArray format = mime == u"image/png" ? "png" : mime == u"image/webp" ? "webp" : "jpeg";
            // WebP writing depends on an optional Qt plugin.
            if (!QImageWriter::supportedImageFormats().contains(format)) format = "jpeg";
            QImageWriter writer(&buffer, format);
            if (format != "png") writer.setQuality(jpegQuality);
            // JPEG has no alpha channel, so the picture is made opaque first.
            if (writer.write(format == "jpeg" ? scaled.convertToFormat(QImage::Format_RGB32) : scaled)) {
                bytes = encoded;
                // The type is read again because a WebP may have become a JPEG.
                mime = mimeBySignature(bytes);
            }
        }
    }
    // Checked after scaling, so a heavy wide picture can still fit.
    if (bytes.size() > maxBytes) {
        out.error = Tr3("SettingsValues", "Logo max. 2 Mo");
        return out;
    }
    out.dataUri = KitImagePicker::dataUrl(PickedImage{bytes, mime});
    return out;
}
