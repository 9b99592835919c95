#include "app/theme/corvanta_fonts.h"

#include <QPixmap>

#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QThreadPool>
#include <QWaitCondition>
#include <atomic>

namespace {
QStringList& loadedFamilies() {
    static QStringList families;
    return families;
}
QString& iconFamily() {
    static QString family = QString::fromLatin1(CorvantaFonts::icons);
    return family;
}

// Once per process, on the screen's thread or ahead on a worker.
struct Registration {
    enum class State { none, running, done };
    QMutex mutex;
    QWaitCondition finished;
    std::atomic<State> state = State::none; // written under the mutex
};
Registration& registration() {
    static Registration r;
    return r;
}

void addBundledFonts() {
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
}

// Until a registration under way has finished.
void waitForRegistration(QMutexLocker<QMutex>& lock, Registration& r) {
    while (r.state == Registration::State::running) r.finished.wait(lock.mutex());
}
} // namespace

QStringList registerCorvantaFonts() {
    Registration& r = registration();
    QMutexLocker lock(&r.mutex);
    if (r.state == Registration::State::none) {
        addBundledFonts();
        r.state = Registration::State::done;
    }
    waitForRegistration(lock, r);
    return loadedFamilies();
}

void registerCorvantaFontsAhead() {
    Registration& r = registration();
    {
        QMutexLocker lock(&r.mutex);
        if (r.state != Registration::State::none) return;
        r.state = Registration::State::running;
    }
    QThreadPool::globalInstance()->start([] {
        addBundledFonts();
        Registration& r = registration();
        QMutexLocker lock(&r.mutex);
        r.state = Registration::State::done;
        r.finished.wakeAll();
    });
    // The font database goes with the application: never left registering.
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { registerCorvantaFonts(); });
}

QString corvantaIconFamily() {
    Registration& r = registration();
    if (r.state == Registration::State::running) {
        QMutexLocker lock(&r.mutex);
        waitForRegistration(lock, r);
    }
    return iconFamily();
}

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
