/*
 * Turns a notification's JSON record into display values and shows them in a bottom sheet.
 * NotificationSheetModel::from reads the record once, with help from the optional hooks in
 * NotificationSheetServices, and the sheet's builder then works from that model, leaving out rows
 * that have no value. The image arrives later through a loader callback, and the action button
 * closes the sheet before it navigates. Hooks are looked up in the shared instance when needed, so
 * they have to be set before the step that uses them.
 */
#include "app/widgets/corvanta_notification_detail_sheet.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"

#include <QDate>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

// One instance for the whole process, created on first use. The hooks set on it are shared by
// every sheet.
NotificationSheetServices& NotificationSheetServices::instance() {
    static NotificationSheetServices s;
    return s;
}

namespace {
// Gives a JSON scalar as text: strings unchanged, booleans as "true" or "false", and numbers with
// the fewest digits that still read back the same, so 12.0 becomes "12" and 2.50 becomes "2.5".
// Null, missing values, arrays and objects give a null string.
QString notificationDetailText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// A 16:9 frame that shows an image cropped to fill, or the placeholder glyph.
class ImageFrame : public QWidget {
public:
    ImageFrame() {
        setObjectName(QStringLiteral("notificationImage"));
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    // A null pixmap brings the placeholder back, since painting tests the pixmap itself and keeps
    // no separate flag.
    void setImage(const QPixmap& pm) {
        pixmap_ = pm;
        update();
    }
    bool showsPlaceholder() const { return pixmap_.isNull(); }
    bool hasHeightForWidth() const override { return true; }
    // Whole-number arithmetic rounds down: 320 gives 180, matching sizeHint, and 300 gives 168.
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return {320, 180}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPainterPath path = corvantaRoundedPath(QRectF(rect()), CorvantaCorners::all(18));
        // The clip rounds the picture's corners too, and cuts off the parts of it that reach past
        // the frame.
        p.setClipPath(path);
        if (pixmap_.isNull()) {
            p.fillPath(path, CorvantaColors::color(CorvantaKitColors::mist));
            p.setFont(corvantaIconFont(32));
            p.setPen(CorvantaColors::color(CorvantaColors::slateLight));
            p.drawText(rect(), Qt::AlignCenter, lucideGlyph(0xE1C0));
            return;
        }
        // Scales until both sides cover the frame, then centres the result. A 400 x 400 image in a
        // 320 x 180 frame becomes 320 x 320 and starts at y = -70, so 70 px are cropped at the top
        // and 70 at the bottom.
        const QSize scaled = pixmap_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
        p.drawPixmap(target, pixmap_);
    }

private:
    QPixmap pixmap_;
};
} // namespace

// Rearranges the digits of an ISO-like date into day/month/year and time: "2026-01-05T14:30:00Z"
// gives "05/01/2026 · 14:30". The clock digits are shown as written, without conversion between
// time zones. Text that does not match gives an empty string, and the sheet then leaves out its
// date row.
QString NotificationSheetModel::dateTextOf(const QJsonValue& v) {
    const QString s = notificationDetailText(v).trimmed();
    // Anchored at the start only, so seconds, fractions and a zone suffix may follow and are
    // ignored. The time is optional, and so are its minutes: a bare date shows 00:00 and "T14"
    // shows 14:00.
    static const QRegularExpression re(QStringLiteral("^([+-]?\\d{4,6})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):?(\\d{2})?)?"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return {};
    const int year = m.captured(1).toInt(), month = m.captured(2).toInt(), day = m.captured(3).toInt();
    const int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    // The pattern checks only digit counts, so impossible values are refused here: 2026-02-30,
    // hour 24 or minute 60 give no text.
    if (!QDate(year, month, day).isValid() || hour > 23 || minute > 59) return {};
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(day) + u'/' + two(month) + u'/' + QString::number(year) + QStringLiteral(" · ") + two(hour) + u':' + two(minute);
}

QString NotificationSheetModel::typeLabel(const QString& type) {
    const AppLocalizations& l = AppLocalizations::current();
    if (type == u"stock") return l.kitNotificationTypeStock();
    if (type == u"sale") return l.kitNotificationTypeSale();
    if (type == u"security") return l.kitNotificationTypeSecurity();
    if (type == u"system") return l.kitNotificationTypeSystem();
    // A type not listed above is labelled with the general notification title.
    return l.kitNotificationTitle();
}

// Each hook may be unset, so it is tested before it is called and has a fallback. The record's own
// fields may be missing as well.
NotificationSheetModel NotificationSheetModel::from(const QJsonObject& r, const QWidget* context) {
    const NotificationSheetServices& s = NotificationSheetServices::instance();
    NotificationSheetModel m;
    const QJsonValue title = r.value(QStringLiteral("title"));
    // The default title replaces a missing or null one; a title that is an empty string is kept as
    // it is.
    m.title = title.isNull() || title.isUndefined() ? AppLocalizations::of(context).kitNotificationTitle() : notificationDetailText(title);
    m.message = notificationDetailText(r.value(QStringLiteral("message")));
    // Both an unset hook and a hook that returns no value lead to "system".
    m.type = (s.uiType ? s.uiType(r) : std::nullopt).value_or(QStringLiteral("system"));
    const QJsonValue readAt = r.value(QStringLiteral("read_at"));
    // Only a null or missing read_at means unread; any other value, even an empty string, counts
    // as read.
    m.unread = readAt.isNull() || readAt.isUndefined();
    m.dateText = dateTextOf(r.value(QStringLiteral("created_at")));
    m.imageUrl = s.imageUrl ? s.imageUrl(r) : std::nullopt;
    m.productName = s.productName ? s.productName(r) : std::nullopt;
    m.detailLines = s.detailLines ? s.detailLines(r) : QStringList();
    m.actionLabel = s.actionLabel ? s.actionLabel(context, r) : std::nullopt;
    // True only when there is a label and a route to go to. The sheet relies on this when it reads
    // actionLabel without testing it.
    m.hasAction = m.actionLabel.has_value() && s.hasRoute && s.hasRoute(r);
    return m;
}

CorvantaModalRoute* showCorvantaNotificationDetailSheet(QWidget* context, char32_t icon, const CorvantaGradient& gradient,
                                                        const QJsonObject& notification, std::function<void()> onClosed) {
    // Built before the sheet opens and copied into the builder, so the sheet shows the record as
    // it was at the time of the call.
    const NotificationSheetModel m = NotificationSheetModel::from(notification, context);
    // The opener may be destroyed while the sheet is open; this guarded pointer then turns null,
    // and the action button tests it before navigating.
    QPointer<QWidget> opener(context);
    return showCorvantaBottomSheet<bool>(
        context,
        [=](CorvantaModalRoute* route) -> QWidget* {
            const AppLocalizations& l = AppLocalizations::of(context);
            const QColor ink = CorvantaColors::color(CorvantaColors::ink);
            const QColor body = CorvantaColors::color(CorvantaKitColors::slateDark);
            const QColor quiet = CorvantaColors::color(CorvantaColors::slateLight);

            auto* badge = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, 18).withGradient(gradient));
            badge->setFixedSize(56, 56);
            badge->setLayout(columnLayout({layoutItem(corvantaIcon(icon, 26, Qt::white), 0, Qt::AlignCenter)}));
            auto* meta = columnLayout({}, 4);
            if (m.unread) {
                auto* pill = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(CorvantaColors::indigo, 0.10), 8));
                pill->setObjectName(QStringLiteral("unreadPill"));
                pill->setLayout(rowLayout({new CorvantaText(l.kitNotificationUnread(), corvantaBodyFont(11, QFont::Bold),
                                                            CorvantaColors::color(CorvantaColors::indigo))},
                                          0, {8, 3, 8, 3}));
                // Keeps the pill no wider than its text, where the column would otherwise let it
                // stretch.
                pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
                meta->addWidget(pill, 0, Qt::AlignLeft);
            }
            auto* typeText = new CorvantaText(NotificationSheetModel::typeLabel(m.type), corvantaBodyFont(12, QFont::DemiBold), quiet);
            typeText->setObjectName(QStringLiteral("notificationType"));
            meta->addWidget(typeText);
            auto* close = corvantaIconButton(0xE1B2, 20, quiet, 36, CorvantaColors::color(CorvantaKitColors::mist), 12);
            close->setObjectName(QStringLiteral("notificationClose"));
            // With route as the context object, the connection ends when the route is destroyed,
            // so the lambda cannot run on a dead route.
            QObject::connect(close, &QToolButton::clicked, route, [route] { route->closeWithoutValue(); });

            auto* col = columnLayout({}, 0, {20, 10, 20, 20});
            col->addWidget(corvantaDragHandle(40, 4));
            col->addSpacing(16);
            col->addLayout(rowLayout({badge, layoutItem(layoutHost(meta), 1, Qt::AlignVCenter), layoutItem(close, 0, Qt::AlignTop)}, 14));
            col->addSpacing(16);
            auto* title = new CorvantaText(m.title, corvantaTitleFont(22, QFont::ExtraBold), ink);
            title->setObjectName(QStringLiteral("notificationTitle"));
            col->addWidget(title);
            if (!m.dateText.isEmpty()) {
                auto* date = new CorvantaText(m.dateText, corvantaBodyFont(13), quiet);
                date->setObjectName(QStringLiteral("notificationDate"));
                col->addSpacing(6);
                col->addLayout(rowLayout({corvantaIcon(0xE250, 14, quiet), layoutItem(date, 1)}, 6));
            }
            if (m.imageUrl) {
                auto* frame = new ImageFrame;
                col->addSpacing(14);
                col->addWidget(frame);
                // A loader set in the services takes precedence; the authenticated one is used
                // only when none is set.
                auto loader = NotificationSheetServices::instance().loadImage;
                // By default the image comes with the session, from the backend's own host only.
                if (!loader) loader = ApiService::authenticatedBytesLoader();
                // The bytes may arrive after the sheet has closed and its frame is gone, so the
                // callback holds a guarded pointer instead of a raw one.
                QPointer<ImageFrame> f(frame);
                loader(*m.imageUrl, frame, [f](std::optional<QByteArray> bytes) {
                    QPixmap pm;
                    // An image that cannot be loaded leaves the placeholder in the frame.
                    if (f && bytes && pm.loadFromData(*bytes)) f->setImage(pm);
                });
            }
            if (m.productName) {
                auto* product = new CorvantaText(*m.productName, corvantaBodyFont(15, QFont::Bold), body);
                product->setObjectName(QStringLiteral("notificationProduct"));
                col->addSpacing(12);
                col->addWidget(product);
            }
            auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::pageBackground), 18)
                                             .withBorder(CorvantaColors::color(CorvantaColors::line), 1));
            card->setObjectName(QStringLiteral("notificationMessageCard"));
            // The card is shown even for an empty message, with a "no details" text in its place.
            auto* message = new CorvantaText(m.message.isEmpty() ? l.kitNotificationNoDetails() : m.message, corvantaBodyFont(15), body);
            message->setObjectName(QStringLiteral("notificationMessage"));
            message->setLineHeight(1.6);
            auto* cardCol = columnLayout({message}, 0, {16, 14, 16, 14});
            if (!m.detailLines.isEmpty()) {
                // Detail chips wrap onto further rows when one row is too narrow, with gaps of 8
                // px.
                auto* flow = new WrapFlowLayout(8, 8);
                for (const QString& line : m.detailLines) {
                    auto* chip = new CorvantaBox(CorvantaDecoration::filled(Qt::white, 10).withBorder(CorvantaColors::color(CorvantaColors::line), 1));
                    chip->setObjectName(QStringLiteral("notificationDetailChip"));
                    chip->setLayout(rowLayout({new CorvantaText(line, corvantaBodyFont(12, QFont::DemiBold),
                                                                CorvantaColors::color(CorvantaColors::slate))},
                                              0, {10, 6, 10, 6}));
                    flow->addWidget(chip);
                }
                cardCol->addSpacing(12);
                cardCol->addWidget(layoutHost(flow));
            }
            card->setLayout(cardCol);
            col->addSpacing(16);
            col->addWidget(card);
            col->addSpacing(18);
            const QColor indigo = CorvantaColors::color(CorvantaColors::indigo);
            // Gives the action and close buttons the same metrics, so they differ only in text,
            // look and colour.
            auto button = [](const QString& text, CorvantaButton::Look look, QColor c) {
                auto* b = new CorvantaButton(text, look, c);
                b->setMetrics(50, 16, 15, QFont::Bold);
                return b;
            };
            // With an action, that button is filled and close is outlined below it; without one,
            // close becomes the filled button. Both variants give close the same object name, so
            // it can be found either way.
            if (m.hasAction) {
                auto* act = button(*m.actionLabel, CorvantaButton::Look::filled, indigo);
                act->setObjectName(QStringLiteral("notificationAction"));
                act->setLeadingIcon(0xE049, 18);
                // The click handler keeps its own copy of the record, because it runs long after
                // this builder has returned.
                const QJsonObject record = notification;
                QObject::connect(act, &QPushButton::clicked, route, [route, opener, record] {
                    // The sheet is told to close before navigation starts, so the new page is not
                    // opened from under it. The opener is tested after that call, since closing
                    // runs callbacks that could destroy it.
                    route->closeWithoutValue();
                    // Read at click time, so a navigate hook set while the sheet is open still
                    // takes effect. Without a hook or an opener, the button just closes the sheet.
                    const auto& nav = NotificationSheetServices::instance().navigate;
                    if (opener && nav) nav(opener, record);
                });
                auto* close2 = button(l.kitClose(), CorvantaButton::Look::outlined, body);
                close2->setObjectName(QStringLiteral("notificationCloseButton"));
                QObject::connect(close2, &QPushButton::clicked, route, [route] { route->closeWithoutValue(); });
                col->addWidget(act);
                col->addSpacing(10);
                col->addWidget(close2);
            } else {
                auto* close2 = button(l.kitClose(), CorvantaButton::Look::filled, indigo);
                close2->setObjectName(QStringLiteral("notificationCloseButton"));
                QObject::connect(close2, &QPushButton::clicked, route, [route] { route->closeWithoutValue(); });
                col->addWidget(close2);
            }
            auto* inner = layoutHost(col);
            // The whole column sits in one scrolling body, so a long message or many chips scroll
            // together with the header and the buttons.
            auto* scroll = new KeyboardAdaptiveScrollBody({inner}, {}, 0);
            CorvantaDecoration deco = CorvantaDecoration::filled(Qt::white, CorvantaKitRadii::sheet);
            deco.withShadow(corvantaAlpha(CorvantaColors::ink, 0.16), 28, 8);
            return new KeyboardAdaptiveSheet(scroll, 0, 0.92, QMargins(12, 0, 12, 12), deco);
        },
        [onClosed](std::optional<bool>) {
            // The result is ignored because the sheet's own buttons close it without a value; the
            // owner learns only that it has closed.
            if (onClosed) onClosed();
        });
}
