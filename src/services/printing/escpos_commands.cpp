#include "services/printing/escpos_commands.h"

#include <QStringDecoder>
#include <cmath>

namespace {
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(values.size()));
    for (int v : values) out.append(static_cast<char>(v & 0xFF));
    return out;
}

// Nearest integer, halves away from zero.
int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

// Longest payload of a QR symbol in byte mode at error correction level L.
constexpr qsizetype kQrMaxBytes = 2953;
} // namespace

// ---------------------------------------------------------------- code pages

EscPosCodePage::EscPosCodePage(QString name, int table, const char* codecName)
    : name_(std::move(name)), table_(table) {
    QStringDecoder decoder(codecName);
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F) continue;
        const char c = static_cast<char>(b);
        const QString decoded = decoder.decode(QByteArrayView(&c, 1));
        if (decoded.size() != 1) continue;
        const QChar ch = decoded.at(0);
        if (ch.category() == QChar::Other_Control || ch == QChar::ReplacementCharacter || ch.isSurrogate()) continue;
        if (!bytes_.contains(ch.unicode())) bytes_.insert(ch.unicode(), c);
    }
}

const EscPosCodePage& EscPosCodePage::cp1252() {
    static const EscPosCodePage page(QStringLiteral("CP1252"), 16, "windows-1252");
    return page;
}

const EscPosCodePage& EscPosCodePage::cp857() {
    static const EscPosCodePage page(QStringLiteral("CP857"), 13, "IBM857");
    return page;
}

const EscPosCodePage* EscPosCodePage::byName(const QString& name) {
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("CP1252")) return &cp1252();
    if (n == QLatin1String("CP857")) return &cp857();
    return nullptr;
}

const EscPosCodePage& EscPosCodePage::forText(QStringView text) {
    const EscPosCodePage* pages[] = {&cp1252(), &cp857()};
    const EscPosCodePage* best = pages[0];
    qsizetype bestMissing = -1;
    for (const EscPosCodePage* page : pages) {
        qsizetype missing = 0;
        for (QChar ch : text)
            if (ch.unicode() >= 0x80 && !ch.isSpace() && !page->canEncode(ch.unicode())) ++missing;
        if (bestMissing < 0 || missing < bestMissing) {
            best = page;
            bestMissing = missing;
        }
        if (missing == 0) break;
    }
    return *best;
}

QByteArray EscPosCodePage::encode(QStringView text) const {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        // The printers' acute accent sits too high; an apostrophe reads better.
        if (ch.unicode() == u'\u00B4') {
            out.append('\'');
            continue;
        }
        const auto it = bytes_.constFind(ch.unicode());
        if (it != bytes_.constEnd()) out.append(it.value());
    }
    return out;
}

// ---------------------------------------------------------------- builder

EscPosCommandBuilder::EscPosCommandBuilder(int paperProfileMm, const EscPosCodePage& codePage)
    : paperMm_(paperProfileMm > 58 ? 80 : 58), codePage_(&codePage) {}

QByteArray EscPosCommandBuilder::initialize() {
    current_ = EscPosStyle{};
    return bytes({0x1B, 0x40});
}

QByteArray EscPosCommandBuilder::selectCodeTable() const { return bytes({0x1B, 0x74, codePage_->table()}); }

QByteArray EscPosCommandBuilder::styleCommands(const EscPosStyle& style) {
    QByteArray out;
    if (style.align != current_.align) {
        out += bytes({0x1B, 0x61, style.align == EscPosAlign::Left ? 0x30 : style.align == EscPosAlign::Center ? 0x31 : 0x32});
    }
    if (style.bold != current_.bold) out += bytes({0x1B, 0x45, style.bold ? 1 : 0});
    if (style.reverse != current_.reverse) out += bytes({0x1D, 0x42, style.reverse ? 1 : 0});
    if (style.doubleHeight != current_.doubleHeight) out += bytes({0x1D, 0x21, style.doubleHeight ? 1 : 0});
    current_ = style;
    out += bytes({0x1C, 0x2E});
    out += selectCodeTable();
    return out;
}

QByteArray EscPosCommandBuilder::position(int dots) const {
    const int p = qMax(0, dots);
    return bytes({0x1B, 0x24, p & 0xFF, (p >> 8) & 0xFF});
}

QByteArray EscPosCommandBuilder::column(QStringView text, const EscPosStyle& style, int pos) {
    QByteArray out = position(pos);
    out += styleCommands(style);
    out += codePage_->encode(text);
    return out;
}

QByteArray EscPosCommandBuilder::text(const QString& text, const EscPosStyle& style) {
    QByteArray out = column(text, style, 0);
    out.append('\n');
    return out;
}

QByteArray EscPosCommandBuilder::row(const QList<EscPosColumn>& columns) {
    int total = 0;
    for (const auto& c : columns) {
        if (c.width < 1) return {};
        total += c.width;
    }
    if (total != 12 || columns.isEmpty()) return {};

    const double dots = dotsPerLine();
    auto edge = [&](int twelfths) { return twelfths == 0 ? 0.0 : twelfths * dots / 12.0 - 1.0; };

    QByteArray out;
    QList<QString> pending;
    for (const auto& c : columns) pending.append(c.text);
    // Each pass prints what fits and keeps the rest for the next row; every
    // pass consumes at least one character of an overflowing column.
    for (;;) {
        QList<QString> rest;
        bool overflow = false;
        int before = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const auto& c = columns.at(i);
            const double start = edge(before);
            const double end = (before + c.width) * dots / 12.0 - 1.0 - kColumnGap;
            before += c.width;
            const int capacity = qMax(1, static_cast<int>(std::floor((end - start) / kCharWidth)));
            const QByteArray encoded = codePage_->encode(pending.at(i));
            QByteArray shown = encoded;
            QString remainder;
            if (encoded.size() > capacity) {
                // Characters and bytes are one to one once encoded; cut the
                // encoded form and keep the text that produced the rest.
                shown = encoded.left(capacity);
                qsizetype kept = 0, consumed = 0;
                const QString& src = pending.at(i);
                while (consumed < src.size() && kept < capacity) {
                    if (codePage_->canEncode(src.at(consumed).unicode())) ++kept;
                    ++consumed;
                }
                remainder = src.mid(consumed);
                overflow = true;
            }
            rest.append(remainder);
            const double len = shown.size() * kCharWidth;
            double pos = start;
            if (c.style.align == EscPosAlign::Right) pos = end - len;
            else if (c.style.align == EscPosAlign::Center) pos = start + (end - start) / 2.0 - len / 2.0;
            if (pos < 0) pos = 0;
            out += position(roundHalfAway(pos));
            out += styleCommands(c.style);
            out += shown;
        }
        out.append('\n');
        if (!overflow) break;
        pending = rest;
    }
    return out;
}

int EscPosCommandBuilder::columnCapacity(int before, int width) const {
    const double dots = dotsPerLine();
    const double start = before == 0 ? 0.0 : before * dots / 12.0 - 1.0;
    const double end = (before + width) * dots / 12.0 - 1.0 - kColumnGap;
    return qMax(1, static_cast<int>(std::floor((end - start) / kCharWidth)));
}

QByteArray EscPosCommandBuilder::rule(QChar ch) {
    const QChar c = ch.isNull() ? QChar(u'-') : ch;
    if (!codePage_->canEncode(c.unicode())) return {};
    return text(QString(charsPerLine(), c), EscPosStyle{});
}

QByteArray EscPosCommandBuilder::feed(int lines) const { return bytes({0x1B, 0x64, qBound(0, lines, 255)}); }

QByteArray EscPosCommandBuilder::cut() const { return QByteArray(5, '\n') + bytes({0x1D, 0x56, 0x30}); }

QByteArray EscPosCommandBuilder::qrModel(int model) {
    return bytes({0x1D, 0x28, 0x6B, 0x04, 0x00, 0x31, 0x41, model == 1 ? 0x31 : 0x32, 0x00});
}

QByteArray EscPosCommandBuilder::qrCode(const QByteArray& data, int moduleSize) {
    if (data.isEmpty() || data.size() > kQrMaxBytes) return {};
    QByteArray out = styleCommands(EscPosStyle{EscPosAlign::Center});
    out += bytes({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x43, qBound(1, moduleSize, 16)});
    out += bytes({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x45, 0x30});
    // The store length is two bytes, low first: long data is not cut short.
    const qsizetype len = data.size() + 3;
    out += bytes({0x1D, 0x28, 0x6B, static_cast<int>(len & 0xFF), static_cast<int>((len >> 8) & 0xFF), 0x31, 0x50, 0x30});
    out += data;
    out += bytes({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x51, 0x30});
    return out;
}

bool EscPosCommandBuilder::isDot(QRgb pixel) {
    const int lum = roundHalfAway(0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel));
    return lum < kDotThreshold;
}

QByteArray EscPosCommandBuilder::bitImage(const QImage& source) {
    if (source.isNull() || source.width() < 1 || source.width() > 0xFFFF) return {};
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray out = styleCommands(EscPosStyle{EscPosAlign::Center});
    out += bytes({0x1B, 0x33, 0x00});
    const int bands = h / 24 + 1;
    out.reserve(out.size() + bands * (6 + 3 * w) + 2);
    for (int band = 0; band < bands; ++band) {
        out += bytes({0x1B, 0x2A, 0x21, w & 0xFF, (w >> 8) & 0xFF});
        for (int x = 0; x < w; ++x) {
            for (int part = 0; part < 3; ++part) {
                int byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int y = band * 24 + part * 8 + bit;
                    if (y < h && isDot(image.pixel(x, y))) byte |= 0x80 >> bit;
                }
                out.append(static_cast<char>(byte));
            }
        }
        out.append('\n');
    }
    out += bytes({0x1B, 0x32});
    return out;
}

QByteArray EscPosCommandBuilder::rasterImage(const QImage& source) {
    if (source.isNull() || source.width() < 1) return {};
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const int rowBytes = (w + 7) / 8;
    if (rowBytes > 0xFFFF || h > 0xFFFF) return {};
    QByteArray out = styleCommands(EscPosStyle{EscPosAlign::Center});
    out += bytes({0x1D, 0x76, 0x30, 0x00, rowBytes & 0xFF, (rowBytes >> 8) & 0xFF, h & 0xFF, (h >> 8) & 0xFF});
    out.reserve(out.size() + rowBytes * h);
    for (int y = 0; y < h; ++y) {
        for (int xb = 0; xb < rowBytes; ++xb) {
            int byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = xb * 8 + bit;
                if (x < w && isDot(image.pixel(x, y))) byte |= 0x80 >> bit;
            }
            out.append(static_cast<char>(byte));
        }
    }
    return out;
}

QByteArray EscPosCommandBuilder::drawerKick(int pin) { return bytes({0x1B, 0x70, pin == 5 ? 0x31 : 0x30, 0x33, 0x30}); }
