/*
 * Shows one picture or a painted placeholder in a label, and lets the user pick an image file.
 * Each change of source, prompt or size, and each matching cache notice, ends in refresh(), which
 * decides again what to show. The picker reports through a callback, and a picked image can be
 * turned into a data URL that PictureBox decodes itself.
 */
#include "app/kit/picture.h"

#include "app/kit/image_cache.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"

#include <QFile>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The function's static variable holds the replacement picker for the whole process; while it is
// empty, pick() opens the real dialog.
std::function<void(QWidget*, KitImagePicker::Done)>& pickerSeam() {
    static std::function<void(QWidget*, KitImagePicker::Done)> seam;
    return seam;
}
} // namespace

PictureBox::PictureBox(char32_t placeholderIcon, int iconSize, QWidget* parent)
    : QLabel(parent), icon_(placeholderIcon), iconSize_(iconSize) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(40, 40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The cache is shared, so this box hears of other addresses too. Comparing with the current
    // source also ignores a download that ends after the source was changed.
    connect(&KitImageCache::instance(), &KitImageCache::ready, this, [this](const QString& url) {
        if (url == source_) refresh();
    });
    refresh();
}

void PictureBox::setSource(const QString& source) {
    source_ = source;
    // Dropped first, so an earlier data URL's picture cannot stay on show when the new source is
    // no data URL or does not decode.
    decoded_ = QPixmap();
    if (source_.startsWith(u"data:")) {
        // The Base64 text after the last ",".
        const QByteArray b64 = source_.mid(source_.lastIndexOf(u',') + 1).toLatin1();
        decoded_.loadFromData(QByteArray::fromBase64(b64));
    }
    refresh();
}

void PictureBox::setFramed(bool framed) {
    setStyleSheet(framed ? CorvantaStyle::themed(QStringLiteral("QLabel { border: 1px solid @borderSubtle; border-radius: @radius.field; "
                                                                "background: @surfaceSunken; }"))
                         : QString());
}

PictureBox* PictureBox::framedLogo(char32_t placeholderIcon, QWidget* parent) {
    // With logoSide 100 the glyph is 100 * 2 / 5 = 40 pixels.
    auto* box = new PictureBox(placeholderIcon, logoSide * 2 / 5, parent);
    box->setFixedSize(logoSide, logoSide);
    box->setFramed(true);
    return box;
}

void PictureBox::setPrompt(const QString& prompt) {
    prompt_ = prompt;
    refresh();
}

void PictureBox::refresh() {
    const QPixmap* p = nullptr;
    // The pointer stays null while the cache has no pixmap for the address, and the placeholder is
    // painted until ready() brings another refresh.
    if (source_.startsWith(u"http")) p = KitImageCache::instance().pixmap(source_);
    else if (!decoded_.isNull()) p = &decoded_;
    showing_ = p && !p->isNull();
    if (showing_) {
        // Scaled from the full picture each time, so repeated resizing loses no quality. An
        // 800x400 picture in a 100x100 box becomes 100x50.
        setPixmap(p->scaled(size().boundedTo(QSize(4000, 4000)), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    // The placeholder: an icon, and the prompt when there is one.
    const QSize s = size().isEmpty() ? QSize(200, 140) : size();
    // Allocated in device pixels but painted in logical ones: at a ratio of 2, a 200x140 box gets
    // a 400x280 canvas and the layout below stays the same.
    QPixmap canvas(s * devicePixelRatioF());
    canvas.setDevicePixelRatio(devicePixelRatioF());
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 28 is the 8 pixel gap plus the 20 pixel text line. In a 140 high box with a 36 pixel
    // icon, top is 52 without a prompt; with one it is 38, and the text runs from 82 to 102.
    const int top = prompt_.isEmpty() ? (s.height() - iconSize_) / 2 : (s.height() - iconSize_ - 28) / 2;
    paintCorvantaIcon(painter, QRectF(0, top, s.width(), iconSize_), icon_, iconSize_, CorvantaRole::color(CorvantaRole::textSubtle));
    if (!prompt_.isEmpty()) {
        painter.setFont(CorvantaType::font(TypeStyle::label));
        painter.setPen(CorvantaRole::color(CorvantaRole::textMuted));
        painter.drawText(QRectF(8, top + iconSize_ + 8, s.width() - 16, 20), Qt::AlignCenter, prompt_);
    }
    painter.end();
    setPixmap(canvas);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // A press dragged out of the box before release does not count as a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

void PictureBox::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    refresh();
}

void KitImagePicker::setForTesting(std::function<void(QWidget*, Done)> picker) { pickerSeam() = std::move(picker); }

QString KitImagePicker::dataUrl(const PickedImage& image) {
    const QString mime = image.mimeType.trimmed().isEmpty() ? QStringLiteral("image/jpeg") : image.mimeType.trimmed();
    return QStringLiteral("data:") + mime + QStringLiteral(";base64,") + QString::fromLatin1(image.bytes.toBase64());
}

void KitImagePicker::pick(QWidget* context, Done done) {
    if (pickerSeam()) return pickerSeam()(context, std::move(done));
    auto* dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp *.webp *.gif *.tif *.tiff *.apng)"));
    // Shared by both handlers below: once a file was selected, even one that cannot be read, a
    // later rejection does not report a second outcome.
    auto finished = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done, finished](const QString& path) {
        *finished = true;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return done(Outcome::failed, {});
        PickedImage img{f.readAll(), QMimeDatabase().mimeTypeForFile(path).name()};
        // A type that is not an image is left empty, which dataUrl() turns into "image/jpeg"; the
        // file still counts as picked.
        if (!img.mimeType.startsWith(u"image/")) img.mimeType.clear();
        done(Outcome::picked, img);
    });
    QObject::connect(dialog, &QDialog::rejected, dialog, [done, finished] {
        if (!*finished) done(Outcome::cancelled, {});
    });
    dialog->open();
}
