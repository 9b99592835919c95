#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

// The one picture cache of the client. Pictures are downloaded with the
// session through the transport, and only from the backend's own host: any
// other address stays a placeholder and is never fetched.
//
//   const QPixmap* p = KitImageCache::instance().pixmap(url); // null until ready
//   connect(&KitImageCache::instance(), &KitImageCache::ready, view, [view] { view->viewport()->update(); });
class KitImageCache : public QObject {
    Q_OBJECT
public:
    static KitImageCache& instance();

    // The picture when held; else starts its download (once) and answers null.
    // Answers null for good for an address that is not the backend's or that
    // failed to load or decode.
    const QPixmap* pixmap(const QString& url);
    bool hasFailed(const QString& url) const { return failed_.contains(url); }
    // Forgets everything (sign-out, tests).
    void clear();

signals:
    void ready(const QString& url);

private:
    KitImageCache();
    QCache<QString, QPixmap> cache_;
    QSet<QString> pending_;
    QSet<QString> failed_;
};
