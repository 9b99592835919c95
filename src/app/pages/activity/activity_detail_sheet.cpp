/*
 * Shows one journal entry in a modal sheet that changes nothing. open() hands the entry to a
 * builder, and the constructor reads it field by field: a fixed header, an outcome chip, then a
 * scrolling body with a grid of facts and the written and replaced values. Raw JSON passes through
 * the static text helpers, which turn a missing field into an empty text or a dash; optional parts
 * with nothing to show are left out. The journal's cards use userName() and isSuccess() too, which
 * keeps both views in agreement.
 */
#include "app/pages/activity/activity_detail_sheet.h"

#include "app/kit/sheet.h"
#include "app/pages/activity/activity_labels.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "services/api/api_read.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
// Handles scalars only: null, objects and arrays give an empty text, which callers take as nothing
// to show. Fifteen significant digits keep whole numbers of up to 15 digits exact and free of an
// exponent, so 42 reads "42".
QString activityDetailText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Two-space indentation, as QJsonDocument writes four.
QString activityIndentJson(const QJsonValue& v, int depth) {
    // pad is for the closing bracket, inner for the members one level deeper. At depth 0,
    // {"a":[1]} gives "{", then two spaces and "a": [, then four spaces and 1, then two spaces and
    // ], then "}".
    const QString pad(depth * 2, u' ');
    const QString inner((depth + 1) * 2, u' ');
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        if (o.isEmpty()) return QStringLiteral("{}");
        QStringList parts;
        // Borrows Qt's own escaping for the key: as a one-item array it comes out as ["a"], and
        // cutting the first and last character leaves "a" in its quotes. A key that holds a quote
        // or a line break stays valid JSON that way.
        for (auto it = o.begin(); it != o.end(); ++it)
            parts << inner + QString::fromUtf8(QJsonDocument(QJsonArray{it.key()}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) +
                         QStringLiteral(": ") + activityIndentJson(*it, depth + 1);
        return QStringLiteral("{\n") + parts.join(QStringLiteral(",\n")) + u'\n' + pad + u'}';
    }
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        if (a.isEmpty()) return QStringLiteral("[]");
        QStringList parts;
        for (const QJsonValue& e : a) parts << inner + activityIndentJson(e, depth + 1);
        return QStringLiteral("[\n") + parts.join(QStringLiteral(",\n")) + u'\n' + pad + u']';
    }
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}
} // namespace

QString ActivityDetailSheet::prettyText(const QJsonValue& value) {
    // An empty text here makes addSection leave the section out. An empty object still gives "{}"
    // and so keeps its section.
    if (value.isNull() || value.isUndefined()) return {};
    if (value.isObject() || value.isArray()) return activityIndentJson(value, 0);
    return activityDetailText(value);
}

QString ActivityDetailSheet::dateText(const QJsonValue& createdAt) {
    if (createdAt.isNull() || createdAt.isUndefined()) return QStringLiteral("—");
    const QString text = activityDetailText(createdAt);
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Second try for a text whose date and time are split by a space. The copy is needed because
    // replace() changes a string in place and text is still returned below.
    if (!dt.isValid()) dt = QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODateWithMs);
    if (!dt.isValid()) return text;
    // Only a text with a Z or an offset has another spec than local time: 10:00:00+02:00 becomes
    // 08:00:00, while a bare 10:00:00 is left alone.
    if (dt.timeSpec() != Qt::LocalTime) dt = dt.toUTC();
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

bool ActivityDetailSheet::isSuccess(const QJsonValue& success) {
    return ApiRead::flag(success);
}

QString ActivityDetailSheet::userName(const QJsonObject& entry) {
    // Trimming removes the joining space when one of the two names is missing, and leaves nothing
    // when both are, which leads on to the email.
    const QString name = (activityDetailText(entry.value(u"first_name")) + u' ' + activityDetailText(entry.value(u"last_name"))).trimmed();
    if (!name.isEmpty()) return name;
    if (entry.contains(u"email") && !entry.value(u"email").isNull()) return activityDetailText(entry.value(u"email"));
    return QStringLiteral("—");
}

void ActivityDetailSheet::open(QWidget* context, const QJsonObject& entry) {
    // The entry is copied into the builder, so it does not depend on the caller's object. The
    // sheet is opened for a bool, but its close button gives no value, hence the empty result
    // handler.
    Sheet::open<bool>(context, Sheet::Kind::picker, [entry](CorvantaModalRoute* route) { return new ActivityDetailSheet(route, entry); },
                      [](std::optional<bool>) {});
}

ActivityDetailSheet::ActivityDetailSheet(CorvantaModalRoute* route, const QJsonObject& e) {
    setObjectName(QStringLiteral("activityDetailSheet"));

    const QString act = activityDetailText(e.value(u"act"));
    const QString src = activityDetailText(e.value(u"src"));
    const QColor color = QColor::fromRgba(ActivityLabels::sourceColor(src));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::smPlus);
    // Widgets here are made without a parent; they get one when their layout is added to one that
    // belongs to the sheet. A layout left unattached would keep its widgets off the sheet.
    auto* header = new QHBoxLayout;
    auto* badge = new QLabel(lucideGlyph(ActivityLabels::iconFor(act, src)));
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFont(corvantaIconFont(20));
    QColor tint = color;
    tint.setAlphaF(0.12f);
    badge->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:%1;background:%2;border-radius:@radius.pill;")).arg(color.name(), tint.name(QColor::HexArgb)));
    header->addWidget(badge);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(ActivityLabels::action(act));
    title->setObjectName(QStringLiteral("activityDetailTitle"));
    title->setFont(corvantaTitleFont(CorvantaFontSize::figure, QFont::ExtraBold));
    auto* sub = new QLabel(ActivityLabels::source(src) + QStringLiteral(" • ") + dateText(e.value(u"created_at")));
    sub->setObjectName(QStringLiteral("activityDetailSubtitle"));
    sub->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500;")));
    texts->addWidget(title);
    texts->addWidget(sub);
    header->addLayout(texts, 1);
    auto* close = new QPushButton(lucideGlyph(LucideIcons::x));
    close->setObjectName(QStringLiteral("activityDetailClose"));
    close->setFont(corvantaIconFont(18));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [route] { route->closeWithoutValue(); });
    header->addWidget(close, 0, Qt::AlignTop);
    col->addLayout(header);
    // An entry without the key gets no chip at all, rather than one that says it failed.
    if (e.contains(u"success")) {
        const bool ok = isSuccess(e.value(u"success"));
        auto* chip = new QLabel(ok ? QCoreApplication::translate("ActivityDetailSheet", "Succès") : QCoreApplication::translate("ActivityDetailSheet", "Échec"));
        chip->setObjectName(QStringLiteral("activityDetailOutcome"));
        chip->setStyleSheet(ok ? CorvantaStyle::themed(QStringLiteral("background:@emerald100;color:@emerald800;border-radius:@radius.badge;padding:@space.hairline @space.smPlus;font-weight:700;"))
                               : CorvantaStyle::themed(QStringLiteral("background:@red100;color:@red700;border-radius:@radius.badge;padding:@space.hairline @space.smPlus;font-weight:700;")));
        col->addWidget(chip, 0, Qt::AlignLeft);
    }
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 110);
    grid->setHorizontalSpacing(CorvantaSpace::md);
    int row = 0;
    // Appends a label and a selectable value at the current row. row is shared by reference and
    // moves only when a row is added, so skipped optional fields leave no gaps in the grid.
    auto addRow = [&](const QString& label, const QString& value, const char* name) {
        auto* l = new QLabel(label);
        l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500;")));
        auto* v = new QLabel(value);
        v->setObjectName(QLatin1String(name));
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(l, row, 0, Qt::AlignTop);
        grid->addWidget(v, row, 1);
        ++row;
    };
    addRow(QCoreApplication::translate("ActivityDetailSheet", "Utilisateur"), userName(e), "activityDetailUser");
    const QString ip = activityDetailText(e.value(u"ip_address"));
    addRow(QCoreApplication::translate("ActivityDetailSheet", "Adresse IP"), e.value(u"ip_address").isString() ? ip : QStringLiteral("—"), "activityDetailIp");
    if (e.contains(u"model_type") && !e.value(u"model_type").isNull())
        addRow(QCoreApplication::translate("ActivityDetailSheet", "Modèle"), activityDetailText(e.value(u"model_type")) + QStringLiteral(" #") + activityDetailText(e.value(u"model_id")),
               "activityDetailModel");
    if (const QString d = activityDetailText(e.value(u"description")); !d.isEmpty())
        addRow(QCoreApplication::translate("ActivityDetailSheet", "Description"), d, "activityDetailDescription");
    if (const QString ua = activityDetailText(e.value(u"user_agent")); !ua.isEmpty())
        addRow(QCoreApplication::translate("ActivityDetailSheet", "Navigateur"), ua, "activityDetailBrowser");
    bodyCol->addLayout(grid);
    // Adds a heading and a read-only box, or nothing when the value has no text. The test comes
    // before any widget is made, so no heading is left without its box.
    auto addSection = [&](const QString& title, const QJsonValue& v, const char* name) {
        const QString text = prettyText(v);
        if (text.isEmpty()) return;
        auto* t = new QLabel(title);
        t->setFont(corvantaTitleFont(CorvantaFontSize::body, QFont::Bold));
        bodyCol->addWidget(t);
        auto* box = new QPlainTextEdit(text);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(CorvantaFontSize::overline);
        box->setFont(mono);
        box->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@slate100;border:none;border-radius:@radius.chip;")));
        // 16 px per line plus 24, capped at 240: three lines ask for 72; fourteen would ask for
        // 248 and get 240.
        box->setMinimumHeight(std::min(240, 24 + 16 * int(text.count(u'\n') + 1)));
        bodyCol->addWidget(box);
    };
    addSection(QCoreApplication::translate("ActivityDetailSheet", "Métadonnées"), e.value(u"new_values"), "activityDetailMetadata");
    addSection(QCoreApplication::translate("ActivityDetailSheet", "Anciennes valeurs"), e.value(u"old_values"), "activityDetailPrevious");
    bodyCol->addStretch();
    scroll->setWidget(body);
    col->addWidget(scroll, 1);
    resize(520, 560);
}
