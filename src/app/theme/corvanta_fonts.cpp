#include "app/theme/corvanta_fonts.h"

#include <QPixmap>

#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>

namespace {
QStringList& loadedFamilies() {
    static QStringList families;
    return families;
}
QString& iconFamily() {
    static QString family = QString::fromLatin1(CorvantaFonts::icons);
    return family;
}
} // namespace

QStringList registerCorvantaFonts() {
    static bool done = false;
    if (done) return loadedFamilies();
    done = true;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) continue;
        const QStringList fams = QFontDatabase::applicationFontFamilies(id);
        if (path.contains(QStringLiteral("lucide"), Qt::CaseInsensitive) && !fams.isEmpty()) iconFamily() = fams.first();
        for (const QString& f : fams)
            if (!loadedFamilies().contains(f)) loadedFamilies() << f;
    }
    return loadedFamilies();
}

QString corvantaIconFamily() { return iconFamily(); }

QFont corvantaTitleFont(int pixelSize, QFont::Weight weight) {
    QFont f(QString::fromLatin1(CorvantaFonts::title));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont corvantaBodyFont(int pixelSize, QFont::Weight weight) {
    QFont f(QString::fromLatin1(CorvantaFonts::body));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont corvantaIconFont(int pixelSize) {
    QFont f(corvantaIconFamily());
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void paintCorvantaIcon(QPainter& painter, const QRectF& rect, char32_t codePoint, int pixelSize, const QColor& color) {
    painter.setFont(corvantaIconFont(pixelSize));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, lucideGlyph(codePoint));
}

QIcon corvantaButtonIcon(char32_t codePoint, int pixelSize, const QColor& color) {
    // One icon for each glyph, size and colour, handed out again: Qt keeps the
    // scaled pixmaps of an icon in its program-wide pixmap cache under that
    // icon's own key, and they outlive it, so an icon drawn afresh for every
    // button built (every sheet of every sale) filled that cache a few KiB at a time.
    // Never freed: its pixmaps would otherwise outlive the application object.
    static auto* icons = new QHash<quint64, QIcon>;
    const quint64 key = (quint64(codePoint) << 40) | (quint64(pixelSize & 0xff) << 32) | color.rgba();
    if (auto it = icons->constFind(key); it != icons->constEnd()) return *it;
    QPixmap pm(pixelSize * 2, pixelSize * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintCorvantaIcon(p, QRectF(0, 0, pixelSize, pixelSize), codePoint, pixelSize, color);
    p.end();
    return icons->insert(key, QIcon(pm)).value();
}
