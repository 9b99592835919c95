#include "app/widgets/preview_web_view_controller.h"

#include "app/kit/image_cache.h"
#include "services/printing/receipt_format_utils.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <cmath>

namespace {
// The rich-text engine reads no CSS sizes on images: a logo gets its size as
// attributes, so a large picture does not fill the receipt.
QString previewRichText(const QString& html) {
    static const QRegularExpression imgTag(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|'[^']*'"));
    const QString text = receiptHtmlForRichText(html);
    QString out;
    qsizetype last = 0;
    auto it = imgTag.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        QString tag = m.captured(0);
        // Attribute names only, with every quoted value blanked out.
        QString names = tag;
        names.replace(quoted, QStringLiteral("\"\""));
        const bool logo = tag.contains(QStringLiteral("class=\"logo\"")) || tag.contains(QStringLiteral("class='logo'"));
        if (logo && !names.contains(QStringLiteral(" width="), Qt::CaseInsensitive))
            tag.insert(4, QStringLiteral(" width=\"64\" height=\"64\""));
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += tag;
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}
} // namespace

PreviewWebView::PreviewWebView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("previewWebView"));
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::NoContextMenu);
    setStyleSheet(QStringLiteral("QTextBrowser { background: white; border: none; }"));
    connect(&KitImageCache::instance(), &KitImageCache::ready, this, &PreviewWebView::pictureReady);
}

void PreviewWebView::loadHtml(const QString& html, const QString& baseUrl) {
    html_ = html;
    base_ = QUrl(baseUrl.endsWith(u'/') ? baseUrl : baseUrl + u'/');
    waiting_.clear();
    document()->setBaseUrl(base_);
    setHtml(previewRichText(html));
    const int generation = ++loadGeneration_;
    QPointer<PreviewWebView> self(this);
    QTimer::singleShot(0, this, [self, generation] {
        if (self && generation == self->loadGeneration_) emit self->pageFinished();
    });
}

int PreviewWebView::contentHeight() const {
    QTextDocument* doc = document();
    const int width = viewport()->width();
    if (width > 0 && !qFuzzyCompare(doc->textWidth(), double(width))) doc->setTextWidth(width);
    return int(std::ceil(doc->size().height()));
}

bool PreviewWebView::allowsImage(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == u"data" || scheme == u"http" || scheme == u"https";
}

QImage PreviewWebView::imageFromDataUrl(const QString& url) {
    if (!url.startsWith(u"data:", Qt::CaseInsensitive)) return {};
    const qsizetype comma = url.indexOf(u',');
    if (comma < 0) return {};
    const QString meta = url.mid(5, comma - 5);
    const QString payload = url.mid(comma + 1);
    const bool base64 = meta.endsWith(u";base64", Qt::CaseInsensitive);
    const QByteArray raw = QByteArray::fromPercentEncoding(payload.toUtf8());
    const QByteArray bytes = base64 ? QByteArray::fromBase64(raw) : raw;
    const QString type = meta.section(u';', 0, 0).trimmed().toLower();
    QImage image;
    if (type == u"image/svg+xml") image.loadFromData(bytes, "SVG");
    if (image.isNull()) image.loadFromData(bytes);
    return image;
}

QVariant PreviewWebView::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) return {};
    const QUrl url = name.isRelative() ? base_.resolved(name) : name;
    if (!allowsImage(url)) return {};
    if (url.scheme().compare(u"data", Qt::CaseInsensitive) == 0) {
        const QImage image = imageFromDataUrl(url.toString(QUrl::FullyEncoded));
        return image.isNull() ? QVariant() : QVariant(image);
    }
    const QString key = url.toString();
    auto& cache = KitImageCache::instance();
    if (const QPixmap* p = cache.pixmap(key)) return *p;
    if (!cache.hasFailed(key)) waiting_.insert(key);
    return {};
}

void PreviewWebView::pictureReady(const QString& url) {
    if (!waiting_.remove(url)) return;
    // Laid out again with the picture the cache now holds.
    const int v = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    setHtml(previewRichText(html_));
    if (verticalScrollBar()) verticalScrollBar()->setValue(v);
    emit contentChanged();
}

PreviewWebView* createPreviewWebView(QWidget* parent) { return new PreviewWebView(parent); }
