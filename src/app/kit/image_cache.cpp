/*
 * Hands out pictures without blocking: pixmap() returns a cached one, or null after starting a
 * fetch, and `ready` tells when to ask again. An address is either cached, pending or failed, and
 * a failed one is not retried until clear().
 */
#include "app/kit/image_cache.h"

#include "services/api/api_service.h"

#include <QUrl>

KitImageCache& KitImageCache::instance() {
    static KitImageCache* cache = new KitImageCache;
    return *cache;
}

// The limit is in KiB, like the insert cost: a 512 by 512 picture costs 1024, so 48 of them fill
// it.
KitImageCache::KitImageCache() : cache_(48 * 1024) {
    // Pictures are tenant data: the next user of the workstation never sees them.
    ApiService::registerTenantCacheClear([] { KitImageCache::instance().clear(); });
}

void KitImageCache::clear() {
    cache_.clear();
    pending_.clear();
    failed_.clear();
}

const QPixmap* KitImageCache::pixmap(const QString& url) {
    if (url.isEmpty() || failed_.contains(url)) return nullptr;
    if (const QPixmap* p = cache_.object(url)) return p;
    if (pending_.contains(url)) return nullptr;
    const QUrl parsed(url);
    if (!parsed.isValid() || !ApiService::isBackendUrl(parsed)) {
        failed_.insert(url);
        return nullptr;
    }
    pending_.insert(url);
    ApiService::instance().fetchAuthenticatedBytes(url, this, [this, url](std::optional<QByteArray> bytes) {
        if (!pending_.remove(url)) return; // cleared meanwhile
        auto* p = new QPixmap;
        if (!bytes || !p->loadFromData(*bytes)) {
            delete p;
            failed_.insert(url);
            return;
        }
        // Cost in KiB, at least one.
        const int cost = qMax(1, static_cast<int>(qint64(p->width()) * p->height() * 4 / 1024));
        // The cache owns the pixmap from here on.
        cache_.insert(url, p, cost);
        emit ready(url);
    });
    return nullptr;
}
