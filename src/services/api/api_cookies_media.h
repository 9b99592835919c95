#pragma once

// What the client reads of outside text on the way in and out: the cookies of
// an answer's Set-Cookie value, which addresses may receive the session, and
// the address of a media path the server gave. Pure: no state, no network.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

namespace ApiCookiesMedia {

// One cookie of a Set-Cookie value that applies to an answer from the host:
// its name and value (neither holding a blank, ";" or ","), and whether it
// had expired (it then ends what it names; an unexpired one has a value).
struct SetCookieEntry {
    QString name;
    QString value;
    bool expired = false;
};

// The cookies, in header order, for an answer from `host` (lower case): for
// that host or a parent domain of it. Repeated lines arrive joined by ",";
// a comma inside an "expires" date is not a join.
QList<SetCookieEntry> setCookieEntries(const QByteArray& setCookie, const QString& host, const QDateTime& nowUtc);

// The last cookie of exactly this name (case aside), as a browser keeps it.
struct NamedCookie {
    enum class Kind { none, set, cleared };
    Kind kind = Kind::none;
    QString value;
};
NamedCookie lastCookieNamed(const QList<SetCookieEntry>& entries, QStringView name);

// Whether the session may be sent to `url`: the backend's host (or its "www."
// twin) and port, over https, or over http on loopback.
bool isBackendUrl(const QUrl& url, const QUrl& base);

// The address a picture or document path is fetched from, on the backend at
// `base` (no trailing "/"); empty when it would leave the backend's host or
// climb out of the uploads folder or to other paths of the backend.
QString resolveAssetUrl(const QString& path, const QString& base);

} // namespace ApiCookiesMedia
