/*
 * Turns loosely typed JSON from the backend into the text, numbers, colours and widgets that the
 * team pages share. For a list, teamPageOf shapes one backend answer into a page of rows, and
 * teamListScreen builds the screen around the caller's fetch, card and open callbacks. Filter
 * chips form a loop with that screen: each first page shown makes them redraw from the list's
 * options and values, and a click sends a key and value back, which are toggled and written to the
 * list. The list holds the filter values; the chips keep no selection of their own between
 * redraws.
 */
#include "superadmin/pages/team/team_common.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "app/kit/kit_card.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Text that is present but empty counts as missing, so a caller cannot tell the two apart: a
// "name" of "" with fallback "X" gives "X".
QString teamText(const QJsonObject& o, QStringView key, const QString& fallback) {
    const auto t = ApiRead::text(o.value(key));
    return t && !t->isEmpty() ? *t : fallback;
}

// Strict on type: only a JSON boolean true passes, while 1 or "true" gives false.
bool teamIsTrue(const QJsonValue& value) { return value.isBool() && value.toBool(); }

qint64 teamInteger(const QJsonValue& value) { return ProductsParse::integer(value); }

// The table is built on the first call and lives until the program ends, so the reference can be
// kept. An empty status has its own entry, with the same tone as "active".
const StatusTable& teamStatus() {
    static const StatusTable t{{{"active", Tone::success}, {"", Tone::success}, {"inactive", Tone::neutral}}, Tone::info};
    return t;
}

// The match is exact and case-sensitive; any other role, an empty one included, takes the
// accentMid colour.
QRgb teamRoleColor(const QString& role) { return role == u"super_admin" ? CorvantaRole::accentAlt : CorvantaRole::accentMid; }

// The alpha runs from 0 to 255 and replaces whatever alpha the colour already carried.
QString teamColorCss(QRgb rgb, int alpha) {
    return CorvantaRole::css(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha));
}

void teamErrorSnack(QWidget* context, const QString& text) {
    CorvantaSnackBar::show(context, text, {CorvantaSnackBar::standardDurationMs, QColor(CorvantaRole::snackError)});
}

void teamSnack(QWidget* context, const QString& text) { CorvantaSnackBar::show(context, text); }

// ---------------------------------------------------------------- avatar

PlatformUserAvatar::PlatformUserAvatar(const QJsonObject& user, int size, QWidget* parent)
    : QWidget(parent), size_(size) {
    setFixedSize(size, size);
    setUser(user);
}

// A missing or empty name gives "?", and "alice" gives "A".
QString PlatformUserAvatar::initialOf(const QJsonObject& user) {
    const QString name = teamText(user, u"name");
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

// Can be called again on a live avatar: update() schedules the repaint that picks up the new
// initial and colour. The role test repeats the one in teamRoleColor, so change both together to
// keep the colours alike.
void PlatformUserAvatar::setUser(const QJsonObject& user) {
    initial_ = initialOf(user);
    color_ = user.value(u"role").toString() == u"super_admin" ? CorvantaRole::accentAlt : CorvantaRole::accentMid;
    setAccessibleName(initial_);
    update();
}

void PlatformUserAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs left to right, from the full colour to the same colour at 70 percent opacity.
    QLinearGradient g(0, 0, size_, 0);
    QColor end(color_);
    end.setAlphaF(0.7);
    g.setColorAt(0, QColor(color_));
    g.setColorAt(1, end);
    QPainterPath path;
    path.addRoundedRect(rect(), 0.28 * size_, 0.28 * size_);
    p.fillPath(path, g);
    QFont f = font();
    // The font follows the avatar's size but stops shrinking at 8 pixels: size 40 gives int(16.8)
    // = 16, while size 16 would give 6 and is raised to 8.
    f.setPixelSize(std::max(8, int(0.42 * size_)));
    f.setWeight(QFont::ExtraBold);
    p.setFont(f);
    p.setPen(QColor(CorvantaRole::textOnAccent));
    p.drawText(rect(), Qt::AlignCenter, initial_);
}

// ---------------------------------------------------------------- sheet pieces

QWidget* teamSheetHeader(const QString& name, char32_t icon, QLabel** title, QLabel** subtitle,
                         std::function<void()> close, QWidget* parent, QRgb from, QRgb to) {
    // The object name built from the given name is also the stylesheet selector below, which keeps
    // the gradient on the band; without a selector the child labels would take the background too.
    auto* band = new QWidget(parent);
    band->setObjectName(name + QStringLiteral("Header"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#%1Header{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %2,stop:1 %3);"
                                       "border-top-left-radius:18px;border-top-right-radius:18px}")
                            .arg(name, teamColorCss(from), teamColorCss(to)));
    auto* col = new QVBoxLayout(band);
    col->setContentsMargins(CorvantaSpace::cardSide, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::mdPlus);
    auto* handle = new QWidget(band);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(CorvantaStyle::themed("background:@white/140;border-radius:2px"));
    col->addWidget(handle, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    // A zero icon leaves the glyph out. The explicit length of 1 matters because a single char32_t
    // has no terminator to stop at.
    if (icon) {
        auto* glyph = new QLabel(QString::fromUcs4(&icon, 1), band);
        glyph->setFont(kitIconTextFont(CorvantaFontSize::heroFigure));
        glyph->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;background:@white/50;border-radius:10px;padding:@space.s")));
        row->addWidget(glyph, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    auto* t = new QLabel(band);
    t->setObjectName(name + QStringLiteral("Title"));
    t->setTextFormat(Qt::PlainText); // a ticket's subject, a person's name
    t->setWordWrap(true);
    t->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-size:@font.figure;font-weight:800")));
    auto* s = new QLabel(band);
    s->setObjectName(name + QStringLiteral("Subtitle"));
    s->setTextFormat(Qt::PlainText);
    s->setWordWrap(true);
    s->setStyleSheet(CorvantaStyle::themed("color:@white/220"));
    texts->addWidget(t);
    texts->addWidget(s);
    row->addLayout(texts, 1);
    auto* x = new QToolButton(band);
    x->setObjectName(name + QStringLiteral("Close"));
    x->setText(QStringLiteral("✕"));
    x->setToolTip(QStringLiteral("Fermer"));
    x->setAccessibleName(QStringLiteral("Fermer"));
    x->setCursor(Qt::PointingHandCursor);
    x->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QToolButton{color:@white;background:transparent;border:none;font-size:@font.lead}")));
    // The callback is copied into the connection, so it outlives this call, and the connection
    // ends with the band. With an empty callback the button does nothing.
    QObject::connect(x, &QToolButton::clicked, band, [close] {
        if (close) close();
    });
    row->addWidget(x, 0, Qt::AlignTop);
    col->addLayout(row);
    // Both out pointers may be null. The labels start without text and belong to the band, so a
    // caller that keeps them must not use them after the band is gone.
    if (title) *title = t;
    if (subtitle) *subtitle = s;
    return band;
}

QLabel* teamInfoRow(QVBoxLayout* into, const QString& label, const QString& value, int labelWidth, QWidget* parent,
                    const QString& objectName) {
    // The fixed label width lines up the values of successive rows. The value label is returned so
    // that its text can be changed later.
    auto* row = new QHBoxLayout;
    auto* l = new QLabel(label, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFixedWidth(labelWidth);
    l->setStyleSheet(CorvantaStyle::themed("color:@textMuted"));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* v = new QLabel(value, parent);
    v->setTextFormat(Qt::PlainText); // a value from the backend, never markup
    v->setWordWrap(true);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->setStyleSheet(CorvantaStyle::themed("color:@textPrimary;font-weight:700"));
    if (!objectName.isEmpty()) v->setObjectName(objectName);
    row->addWidget(l);
    row->addWidget(v, 1);
    into->addLayout(row);
    return v;
}

// ---------------------------------------------------------------- chips

TeamOptionChips::TeamOptionChips(const QString& name, QList<Group> groups, QWidget* parent)
    : QWidget(parent), name_(name), groups_(std::move(groups)) {
    setObjectName(name + QStringLiteral("Chips"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(44);
    // Created without a parent because setWidget hands it to the scroll area. Its layout is set
    // before that call, as QScrollArea needs in order to size the content.
    auto* inner = new QWidget;
    row_ = new QHBoxLayout(inner);
    row_->setContentsMargins(0, CorvantaSpace::xxs, 0, CorvantaSpace::xxs);
    row_->setSpacing(CorvantaSpace::s);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    // Stays hidden until show() has produced at least one chip.
    setVisible(false);
}

void TeamOptionChips::show(const QJsonObject& filterOptions, const FilterValues& values) {
    // takeAt passes ownership of the item to the caller. Spacings and the final stretch have no
    // widget, and deleting null does nothing.
    while (QLayoutItem* it = row_->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    int count = 0;
    for (int g = 0; g < groups_.size(); ++g) {
        const Group& group = groups_[g];
        const QJsonValue list = filterOptions.value(group.optionsKey);
        bool any = false;
        // A missing key or a value that is not an array reads as an empty array, so the group
        // simply adds no chips.
        for (const QJsonValue& v : list.toArray()) {
            if (!v.isObject()) continue;
            const QJsonObject o = v.toObject();
            // An option without a readable value is treated as the empty value, which the group
            // either skips or shows as a chip of its own.
            const QString value = ApiRead::text(o.value(u"value")).value_or(QString());
            if (group.skipEmptyValue && value.isEmpty()) continue;
            const QString label = teamText(o, u"label", value);
            const bool selected = values.value(group.filterKey) == value;
            // The gap goes before a group's first chip, and only when an earlier group has drawn
            // something: groups of 0, 3 and 2 chips get one gap, between the third and fourth
            // chip.
            if (!any && g > 0 && count > 0) row_->addSpacing(CorvantaSpace::sm);
            any = true;
            auto* chip = new QPushButton((selected ? QStringLiteral("✓ ") : QString()) + label, row_->parentWidget());
            chip->setObjectName(QStringLiteral("%1Chip_%2_%3").arg(name_, group.filterKey, value));
            chip->setCheckable(true);
            chip->setChecked(selected);
            chip->setCursor(Qt::PointingHandCursor);
            const QString border = group.bordered ? CorvantaStyle::themed(QStringLiteral("1px solid @borderSubtle")) : QStringLiteral("none");
            // The selected look fills with the group's colour at alpha 36 of 255, about 14
            // percent, and uses the full colour for text and border.
            chip->setStyleSheet(CorvantaStyle::themed(
                selected ? QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %2;border-radius:14px;"
                                          "padding:@space.xs @space.md;font-weight:600}")
                               .arg(teamColorCss(group.selectedColor, 36), teamColorCss(group.selectedColor))
                         : QStringLiteral("QPushButton{background:@surfaceSunken;color:@textBody;border:%1;border-radius:14px;"
                                          "padding:@space.xs @space.md}")
                               .arg(border)));
            const QString key = group.filterKey;
            connect(chip, &QPushButton::clicked, this, [this, key, value] { emit chosen(key, value); });
            row_->addWidget(chip);
            ++count;
        }
    }
    row_->addStretch();
    setVisible(count > 0);
}

// ---------------------------------------------------------------- list

int teamTotalPages(const QJsonObject& pagination) {
    // A missing, zero or negative total counts as one page, so teamPageOf reports nothing more
    // after page 1.
    const qint64 t = ProductsParse::integer(pagination.value(u"total_pages"));
    return t > 0 ? static_cast<int>(t) : 1;
}

QString teamCount(const QJsonObject& stats, QStringView key) {
    return QString::number(ProductsParse::integer(stats.value(key)));
}

PageResult<QJsonObject> teamPageOf(const PlatformRead<PlatformListResult>& r, int page,
                                   const std::function<QList<ListKpi>(const QJsonObject& stats)>& kpis) {
    if (!r.data) return PageResult<QJsonObject>::failure(r.error.value_or(QStringLiteral("Erreur")));
    PageResult<QJsonObject> out;
    out.rows = r.data->items;
    // Pages count from 1: with 3 in total, page 2 has more and page 3 does not.
    out.hasMore = page < teamTotalPages(r.data->pagination);
    // Options and counters are filled from the first page only; later pages leave them at their
    // defaults. The kpis callback may be empty.
    if (page == 1) {
        out.options = r.data->filters;
        if (kpis) out.kpis = kpis(r.data->stats);
    }
    return out;
}

ListScreen<QJsonObject>* teamListScreen(TeamListSetup setup, QWidget* parent) {
    ListScreen<QJsonObject>::Setup s;
    // Copies only the Config base part of the setup. It is a copy and not a move because
    // setup.config.name is read again below for the chips.
    static_cast<ListScreenBase::Config&>(s) = setup.config;
    // Set after the config copy, so these two values hold whatever the caller's config says.
    s.searchOnType = false;
    s.loadMoreWithin = 240;
    s.fetch = std::move(setup.fetch);
    s.card = std::move(setup.card);
    s.open = std::move(setup.open);
    s.id = [](const QJsonObject& row) { return teamInteger(row.value(u"id")); };
    auto* list = new ListScreen<QJsonObject>(std::move(s), parent);
    if (!setup.chips.isEmpty()) {
        auto* chips = new TeamOptionChips(setup.config.name, setup.chips, list);
        list->addBelowSearchWidget(chips);
        // The options come with the first page, so the chips are rebuilt each time one is shown.
        QObject::connect(list, &ListScreenBase::firstPageShown, chips,
                         [list, chips] { chips->show(list->filterOptions(), list->filterValues()); });
        // Clicking the value already set clears that filter, and clicking another replaces it:
        // with "active" set, "active" clears the key and "inactive" takes its place. The change is
        // made on a copy, and the chips are redrawn from it before the list receives the new
        // values.
        QObject::connect(chips, &TeamOptionChips::chosen, list, [list, chips](const QString& key, const QString& value) {
            FilterValues values = list->filterValues();
            if (values.value(key) == value) values.clear(key);
            else values.set(key, value);
            chips->show(list->filterOptions(), values);
            list->setFilterValues(values);
        });
    }
    return list;
}
