#include "services/api/api_cookies_media.h"

#include <QHostAddress>
#include <QNetworkCookie>
#include <QRegularExpression>
#include <algorithm>

namespace ApiCookiesMedia {

namespace {

bool isLoopbackHost(const QString& host) {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0) return true;
    const QHostAddress addr(host);
    return !addr.isNull() && addr.isLoopback();
}

bool sameOrWwwHost(const QString& a, const QString& b) {
    const QString x = a.toLower(), y = b.toLower();
    return x == y || x == QStringLiteral("www.") + y || y == QStringLiteral("www.") + x;
}

int effectivePort(const QUrl& u) { return u.port(u.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80); }

// A media path as the server will read it: percent-decoding undone (twice-encoded
// too) and "\" taken as "/", for the climbing test only.
QString assetPathAsServed(QString path) {
    for (int round = 0; round < 3 && path.contains(u'%'); ++round)
        path = QUrl::fromPercentEncoding(path.toUtf8());
    path.replace(u'\\', u'/');
    return path;
}

// Only the path part counts: what follows "?" or "#" is not a segment, and a
// ".." just before it still climbs ("a/..?x" is served as "a/..").
bool assetPathClimbs(const QString& path) {
    static const QRegularExpression queryOrFragment(QStringLiteral("[?#]"));
    const qsizetype end = path.indexOf(queryOrFragment);
    const QStringList segments = assetPathAsServed(end < 0 ? path : path.left(end)).split(u'/');
    return std::any_of(segments.cbegin(), segments.cend(), [](const QString& s) { return s.trimmed() == u".."; });
}

} // namespace

QList<SetCookieEntry> setCookieEntries(const QByteArray& setCookie, const QString& host, const QDateTime& nowUtc) {
    QList<SetCookieEntry> out;
    if (setCookie.trimmed().isEmpty()) return out;
    static const QRegularExpression joins(QStringLiteral(",(?=\\s*[^=;,\\s]+=)"));
    static const QRegularExpression unsafe(QStringLiteral("[\\s;,]"));
    for (const QString& line : QString::fromLatin1(setCookie).split(joins)) {
        // One line at a time: the parser gives nothing for a whole value when one line is bad.
        for (const QNetworkCookie& c : QNetworkCookie::parseCookies(line.trimmed().toLatin1())) {
            QString domain = c.domain().toLower();
            if (domain.startsWith(u'.')) domain.remove(0, 1);
            if (!domain.isEmpty() && host != domain && !host.endsWith(u'.' + domain)) continue;
            const QString name = QString::fromLatin1(c.name()), value = QString::fromLatin1(c.value());
            if (name.isEmpty() || name.contains(unsafe) || value.contains(unsafe)) continue;
            const bool expired = c.expirationDate().isValid() && c.expirationDate() <= nowUtc;
            if (expired || !value.isEmpty()) out.append({name, value, expired});
        }
    }
    return out;
}

NamedCookie lastCookieNamed(const QList<SetCookieEntry>& entries, QStringView name) {
    NamedCookie found;
    for (const SetCookieEntry& e : entries) {
        if (QStringView(e.name).compare(name, Qt::CaseInsensitive) != 0) continue;
        found = e.expired ? NamedCookie{NamedCookie::Kind::cleared, {}} : NamedCookie{NamedCookie::Kind::set, e.value};
    }
    return found;
}

bool isBackendUrl(const QUrl& url, const QUrl& base) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (!sameOrWwwHost(url.host(), base.host())) return false;
    if (effectivePort(url) != effectivePort(base)) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"https" || (scheme == u"http" && isLoopbackHost(url.host()));
}

QString resolveAssetUrl(const QString& path, const QString& base) {
    if (path.isEmpty()) return {};
    const QString t = path.trimmed();
    // Whatever is built must still be on the backend's own host.
    const auto onBackendHost = [&base](const QString& url) {
        const QUrl u(url);
        return u.isValid() && sameOrWwwHost(u.host(), QUrl(base).host()) ? url : QString();
    };
    static const QRegularExpression uploads(QStringLiteral("storage/uploads/[A-Za-z0-9_./-]+"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = uploads.match(assetPathAsServed(t));
    if (m.hasMatch()) {
        const QString media = m.captured(0);
        // A path that climbs out of the uploads folder is not served.
        if (assetPathClimbs(media)) return {};
        return onBackendHost(base + QStringLiteral("/api/media.php?path=") + QString::fromLatin1(QUrl::toPercentEncoding(media)));
    }
    if (t.startsWith(u"http://") || t.startsWith(u"https://")) {
        const QUrl u(t, QUrl::StrictMode);
        if (!u.isValid() || u.host().isEmpty()) return {};
        if (assetPathClimbs(u.path(QUrl::FullyEncoded))) return {};
        return sameOrWwwHost(u.host(), QUrl(base).host()) ? t : QString();
    }
    // A relative path must not climb to other paths of the backend (where the cookie goes).
    if (assetPathClimbs(t)) return {};
    return onBackendHost(t.startsWith(u'/') ? base + t : base + u'/' + t);
}

} // namespace ApiCookiesMedia
