/*
 * Turns the console's loosely typed JSON answers into the texts, numbers and list pages that its
 * screens use, and builds the headers, buttons and snack bars they share. The readers never fail:
 * a value of the wrong type becomes an empty text or 0, so callers can read fields without testing
 * them first. Nothing is kept between calls, so the functions need no set order.
 */
#include "superadmin/pages/operations/platform_page_support.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_read.h"
#include "app/kit/kit_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Serves first and further pages alike, and fills the filter options on each. A caller that keeps
// the options elsewhere has to reset them afterwards.
PageResult<QJsonObject> platformPageResult(const PlatformRead<PlatformListResult>& read, int page) {
    if (!read.data) return PageResult<QJsonObject>::failure(read.error.value_or(QStringLiteral("Erreur")));
    PageResult<QJsonObject> out;
    out.rows = read.data->items;
    const qint64 total = platformInt(read.data->pagination.value(QLatin1String("total_pages")));
    // A total of 0, which is also what a missing or unreadable one gives, counts as a single page:
    // page 1 gives 1 < 1, so nothing more is asked for.
    out.hasMore = page < (total > 0 ? total : 1);
    out.options = read.data->filters;
    return out;
}

// Returns a starting point: callers assign it to their setup first and then change single fields.
ListScreenBase::Config platformListConfig(const QString& name, const QString& searchHint, char32_t emptyIcon,
                                          const QString& emptyTitle, const QString& emptyText) {
    ListScreenBase::Config c;
    c.name = name;
    c.showHeader = false;
    c.search = Tr3::untranslated(searchHint);
    c.searchOnType = false;
    c.loadMoreWithin = 240;
    c.emptyIcon = emptyIcon;
    c.emptyTitle = Tr3::untranslated(emptyTitle);
    c.emptyText = Tr3::untranslated(emptyText);
    c.loadError = Tr3::untranslated(u"Erreur");
    return c;
}

// Arrays and objects give an empty text, just as null does, so a nested value never shows up as
// raw JSON.
QString platformValueText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A number that survives the trip through an integer is whole: 20.0 gives "20", while 19.6
        // is cut to 19, differs, and goes on to the decimal form.
        if (d == double(qint64(d))) return QString::number(qint64(d));
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as "0.3".
        return QString::number(d, 'g', 15);
    }
    return {};
}

// The fallback replaces only a missing or null value. An empty string is returned as it is, so
// callers that want a dash or a zero there must test for it.
QString platformText(const QJsonObject& o, const char* key, const QString& fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return fallback;
    return platformValueText(v);
}

// Numbers are cut towards zero, so 3.9 gives 3. A text must be a whole number once trimmed: " 42 "
// gives 42, but "12.5" gives 0, and so does a boolean.
qint64 platformInt(const QJsonValue& v) {
    if (v.isDouble()) return qint64(v.toDouble());
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

void platformShowError(QWidget* context, const QString& text) {
    CorvantaSnackBar::Options o;
    o.background = QColor(CorvantaPalette::materialRed700);
    CorvantaSnackBar::show(context, text.isEmpty() ? QStringLiteral("Erreur") : text, o);
}

// An empty message from the server counts as none, so `done` is shown. A missing error is passed
// on as an empty text, which platformShowError turns into "Erreur".
void platformShowOutcome(QWidget* context, const ApiActionResult& r, const QString& done) {
    if (r.success) CorvantaSnackBar::show(context, r.message && !r.message->isEmpty() ? *r.message : done);
    else platformShowError(context, r.error.value_or(QString()));
}

// The header is returned without a parent, so the caller has to place it in a layout or give it
// one.
QWidget* platformSheetHeader(const QString& name, char32_t icon, const QString& title, const QString& subtitle,
                             std::function<void()> close) {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, CorvantaSpace::sm);
    row->setSpacing(CorvantaSpace::md);
    row->addWidget(new KitIconTile(icon, QColor(CorvantaPalette::indigo600), corvantaAlpha(CorvantaPalette::indigo600, 0.12), 40, w));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xxs);
    auto* t = new QLabel(title, w);
    t->setObjectName(name + QStringLiteral("Title"));
    t->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-size:@font.title3;font-weight:800;color:@slate900")));
    auto* s = new QLabel(subtitle, w);
    s->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500")));
    texts->addWidget(t);
    texts->addWidget(s);
    row->addLayout(texts, 1);
    auto* x = new QToolButton(w);
    x->setObjectName(name + QStringLiteral("Close"));
    x->setText(QStringLiteral("✕"));
    x->setToolTip(QStringLiteral("Fermer"));
    x->setAccessibleName(QStringLiteral("Fermer"));
    x->setAutoRaise(true);
    // The header is the connection's context, so the callback is dropped with it. An empty `close`
    // is accepted and leaves the button without effect.
    QObject::connect(x, &QToolButton::clicked, w, [close = std::move(close)] { if (close) close(); });
    row->addWidget(x, 0, Qt::AlignTop);
    return w;
}

CorvantaButton* platformButton(const QString& text, bool filled, QWidget* parent, QRgb color) {
    return platformButton(text, filled ? CorvantaButton::Look::filled : CorvantaButton::Look::outlined, parent, color);
}

CorvantaButton* platformButton(const QString& text, CorvantaButton::Look look, QWidget* parent, QRgb color) {
    // fromRgba keeps the alpha channel, which the plain QColor constructor ignores, so `color`
    // must carry its alpha: a value with none would be fully transparent.
    auto* b = new CorvantaButton(text, look, QColor::fromRgba(color), parent);
    b->setMetrics(40, CorvantaShape::control);
    return b;
}
