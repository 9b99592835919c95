// What a backend answer or a record hands the client as text it acts on: a
// Set-Cookie value (the session it keeps) and a media path (an address the
// session's cookie may be sent to). The first byte picks the reader.
#include "fuzz_input.h"
#include "services/api/api_cookies_media.h"

#include <QRegularExpression>
#include <cstdlib>

namespace {

const QString kHost = QStringLiteral("api.corvanta.test");
const QString kBase = QStringLiteral("https://api.corvanta.test");

bool onBackendHost(const QUrl& u) {
    const QString h = u.host().toLower();
    return h == kHost || h == QStringLiteral("www.") + kHost;
}

// Decoded as the server would read it (three rounds, "\" as "/").
bool climbs(QString path) {
    for (int round = 0; round < 3 && path.contains(u'%'); ++round) path = QUrl::fromPercentEncoding(path.toUtf8());
    path.replace(u'\\', u'/');
    for (const QString& s : path.split(u'/'))
        if (s.trimmed() == u"..") return true;
    return false;
}

void checkCookies(const QByteArray& header) {
    using namespace ApiCookiesMedia;
    static const QRegularExpression unsafe(QStringLiteral("[\\s;,]"));
    const QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const QList<SetCookieEntry> entries = setCookieEntries(header, kHost, now);
    for (const SetCookieEntry& e : entries) {
        // Whatever is kept goes back verbatim into a Cookie header.
        if (e.name.isEmpty() || e.name.contains(unsafe) || e.value.contains(unsafe)) std::abort();
        if (!e.expired && e.value.isEmpty()) std::abort();
    }
    const NamedCookie session = lastCookieNamed(entries, u"PHPSESSID");
    if (session.kind == NamedCookie::Kind::set && session.value.isEmpty()) std::abort();
    if (session.kind == NamedCookie::Kind::cleared && !session.value.isEmpty()) std::abort();
}

void checkMediaPath(const QString& path) {
    const QString url = ApiCookiesMedia::resolveAssetUrl(path, kBase);
    if (url.isEmpty()) return;
    // The address the network layer will use: on the backend, never climbing.
    const QUrl u(url);
    if (!u.isValid() || !onBackendHost(u)) std::abort();
    if (climbs(u.path(QUrl::FullyEncoded))) std::abort();
    // The session goes to it only over https on the backend's port.
    if (ApiCookiesMedia::isBackendUrl(u, QUrl(kBase)) && u.scheme() != u"https") std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray rest = fuzzBytes(data + 1, size - 1);
    if (data[0] & 1) checkCookies(rest);
    else checkMediaPath(QString::fromUtf8(rest));
    return 0;
}
