#pragma once

// A QR code drawn from its text with the platform's encoder: automatic
// version, low error correction, square modules, the three finder patterns
// in their own colour, a white quiet margin around.

#include "app/theme/corvanta_roles.h"

#include <QImage>
#include <QRgb>
#include <QString>

class KitQrCode {
public:
    KitQrCode() = delete;
    struct Look {
        int size = 200;             // the square image, in pixels
        int margin = 10;            // white quiet zone, in pixels
        QRgb modules = CorvantaRole::accent;
        QRgb finders = 0xFF0F172A;
    };
    // A null image when the text is empty or cannot be encoded.
    static QImage render(const QString& text, const Look& look);
    static QImage render(const QString& text) { return render(text, Look{}); }
};
