/*
 * Shows the platform's audit journal as a paged list with search, filters and a sheet for each
 * entry. The screen's constructor mainly fills a TeamListSetup, whose callbacks fetch pages, turn
 * rows into cards and open entries. Dates and enterprise live in a shared State that the filter
 * sheet edits and every fetch reads; the first page in turn fills the State with the enterprises
 * the filter sheet offers. An entry's sheet fetches its own detail, falls back on the list row if
 * that fails, and keeps the JSON texts for display and copying.
 */
#include "superadmin/pages/team/journal/platform_activity_journal_screen.h"

#include "app/kit/list_screen.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "superadmin/pages/team/team_common.h"
#include "superadmin/services/platform_team_api.h"
#include "superadmin/widgets/platform_status.h"
#include "app/kit/kit_card.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Held by shared_ptr and captured by the fetch and filter callbacks, so it outlives the screen if
// an answer is still due. Dates are kept as typed, an empty enterpriseId means all enterprises,
// and filters holds what the last successful first page brought.
struct PlatformActivityJournalScreen::State {
    QString dateFrom, dateTo;
    std::optional<qint64> enterpriseId;
    QJsonObject filters;
};

namespace {
// An entry without a source counts as "activity". The sheet needs the source next to the id, since
// the detail request takes both.
QString platformJournalSource(const QJsonObject& e) { return teamText(e, u"src", QStringLiteral("activity")); }

// Turns one journal row into a card. The subtitle has the form "summary — actor · company · time",
// in which empty parts leave no separator behind.
RowCard platformJournalCard(const QJsonObject& e) {
    RowCard c;
    const bool failed = teamIsTrue(e.value(u"is_failed"));
    c.title = platformJournalActionLabel(e);
    const QString summary = teamText(e, u"summary");
    // The company once: a summary that already names it is not followed by it.
    // The time of day orders two acts of one day.
    QStringList third;
    const QString company = teamText(e, u"enterprise_name");
    // The comparison ignores case: a summary "Connexion chez ALPHA" already names "Alpha", so the
    // company is not added. An empty company is contained in any text and drops out as well.
    for (const QString& p : {teamText(e, u"actor_name"), summary.contains(company, Qt::CaseInsensitive) ? QString() : company})
        if (!p.isEmpty()) third << p;
    third << platformDateTime(e.value(u"created_at"));
    // Without a summary the dash goes too, and the line starts with the actor, the company or the
    // time.
    c.subtitle = (summary.isEmpty() ? QString() : summary + QStringLiteral(" — ")) + third.join(QStringLiteral(" · "));
    c.icon = platformLogTypeIcon(platformJournalSource(e), failed);
    c.status = platformLogStatusChip(e).pill();
    if (failed) c.borderTone = Tone::danger;
    return c;
}
} // namespace

PlatformActivityJournalScreen::PlatformActivityJournalScreen(QWidget* parent)
    : QWidget(parent), state_(std::make_shared<State>()) {
    setObjectName(QStringLiteral("platformActivityJournalScreen"));
    // A local copy, so that the fetch callback below captures the shared state and not the screen.
    auto state = state_;
    QPointer<PlatformActivityJournalScreen> self(this);
    TeamListSetup s;
    s.config.name = QStringLiteral("platformJournal");
    s.config.title = Tr3::untranslated(u"Journal plateforme");
    s.config.subtitle = Tr3::untranslated(u"Audit & sécurité");
    s.config.search = Tr3::untranslated(u"Action, entreprise, email, motif…");
    s.config.pageSize = 25;
    s.config.emptyIcon = LucideIcons::scrollText;
    s.config.emptyTitle = Tr3::untranslated(u"Aucun événement");
    s.config.emptyText = Tr3::untranslated(u"Modifiez les filtres ou attendez de nouvelles actions sur la plateforme.");
    s.config.loadError = Tr3::untranslated(u"Erreur");
    // The list keeps this callback, so it goes through a QPointer and does nothing once the screen
    // is gone.
    s.config.openFilters = [self](ListScreenBase*) {
        if (self) self->openFilters();
    };
    // The first string of each chip group is the key under which fetch reads the choice back from
    // the query; a key renamed here has to be renamed there.
    s.chips = {{QStringLiteral("flag"), QStringLiteral("flags"), false, CorvantaRole::markDanger, false},
               {QStringLiteral("type"), QStringLiteral("types"), true, CorvantaRole::accentMid, false}};
    // Joins two sources: page, text and chips come from the list's query, enterprise and dates
    // from the shared state. The dates are trimmed on the way out only, so the fields still show
    // what was typed.
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PlatformJournalQuery jq;
        jq.page = q.page;
        jq.q = q.text;
        jq.type = q.value(QStringLiteral("type"));
        jq.flag = q.value(QStringLiteral("flag"));
        jq.enterpriseId = state->enterpriseId;
        jq.dateFrom = state->dateFrom.trimmed();
        jq.dateTo = state->dateTo.trimmed();
        // Copied because q is a reference and the answer may arrive after it is gone.
        const int page = q.page;
        PlatformActivityJournalApi::instance().fetchList(jq, rx, [state, page, done](PlatformRead<PlatformListResult> r) {
            // Only a successful first page replaces the filter options. Later pages and failed
            // reads leave the enterprises offered so far in place.
            if (r.data && page == 1) state->filters = r.data->filters;
            done(teamPageOf(r, page, [](const QJsonObject& st) {
                return QList<ListKpi>{{Tr3::untranslated(u"Total"), teamCount(st, u"total_count"), LucideIcons::scrollText, CorvantaRole::accentMid},
                                      {Tr3::untranslated(u"Aujourd'hui"), teamCount(st, u"today_count"), LucideIcons::calendar, CorvantaPalette::teal700},
                                      {Tr3::untranslated(u"Échecs"), teamCount(st, u"failed_count"), LucideIcons::shieldAlert, CorvantaRole::markDanger},
                                      {Tr3::untranslated(u"Plateforme"), teamCount(st, u"platform_events_count"), LucideIcons::shieldCheck, CorvantaRole::accentAlt}};
            }));
        });
    };
    s.card = &platformJournalCard;
    // The row goes along with id and source so that the sheet has something to show if its own
    // request fails.
    s.open = [](ListScreenBase* list, const QJsonObject& row) {
        PlatformLogDetailSheet::open(list, teamInteger(row.value(u"id")), platformJournalSource(row), row);
    };
    list_ = teamListScreen(std::move(s), this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
}

// Each field writes to the shared state as soon as it changes, so Apply has nothing to collect: it
// closes the sheet and reloads the list, whose fetch reads the new values.
void PlatformActivityJournalScreen::openFilters() {
    auto state = state_;
    // The sheet can outlast the list, hence the guarded pointer that is tested before the reload.
    QPointer<ListScreenBase> list(list_);
    Sheet::open<bool>(
        this, Sheet::Kind::form,
        [state, list](CorvantaModalRoute* route) {
            // On the kit's frame: the fields scroll in a short window, Apply stays in view under them.
            auto* frame = new SheetFrame({QStringLiteral("platformJournalFilters"), Tr3::untranslated(u"Filtres avancés"), {},
                                          LucideIcons::slidersHorizontal, CorvantaRole::accent,
                                          Tr3::untranslated(u"Appliquer")},
                                         route);
            QWidget* body = frame->bodyColumn()->parentWidget();
            // bound points into the State itself. The enterprise handler below holds a shared_ptr
            // to the same State, which keeps it alive while the sheet's fields are connected.
            auto field = [frame, body](const QString& label, const QString& name, QString* bound) {
                auto* e = new QLineEdit(*bound, body);
                e->setObjectName(name);
                QObject::connect(e, &QLineEdit::textChanged, frame, [bound](const QString& t) { *bound = t; });
                frame->addToBody({new QLabel(label, body), e});
            };
            field(QStringLiteral("Date début (AAAA-MM-JJ)"), QStringLiteral("platformJournalDateFrom"), &state->dateFrom);
            field(QStringLiteral("Date fin (AAAA-MM-JJ)"), QStringLiteral("platformJournalDateTo"), &state->dateTo);
            auto* pick = new QComboBox(body);
            pick->setObjectName(QStringLiteral("platformJournalEnterprise"));
            // The entry for all enterprises carries an invalid QVariant, which the handler below
            // turns back into an empty optional.
            pick->addItem(QStringLiteral("Toutes les entreprises"), QVariant());
            // Empty until a first page has been read, in which case only the entry for all
            // enterprises is offered.
            for (const QJsonValue& v : state->filters.value(u"enterprises").toArray()) {
                const QJsonObject o = v.toObject();
                pick->addItem(teamText(o, u"name"), teamInteger(o.value(u"id")));
                // Brings back the earlier choice by selecting the entry just added, whose index is
                // count() - 1.
                if (state->enterpriseId && *state->enterpriseId == teamInteger(o.value(u"id"))) pick->setCurrentIndex(pick->count() - 1);
            }
            // Connected after the items are in, because adding the first item already changes the
            // current index. A handler connected earlier would then reset enterpriseId before the
            // loop could look for the saved choice.
            QObject::connect(pick, &QComboBox::currentIndexChanged, frame, [state, pick](int) {
                const QVariant d = pick->currentData();
                state->enterpriseId = d.isValid() ? std::optional<qint64>(d.toLongLong()) : std::nullopt;
            });
            frame->addToBody({new QLabel(QStringLiteral("Entreprise"), body), pick});
            QObject::connect(frame, &SheetFrame::submitRequested, frame, [frame, list] {
                frame->closeWith(true);
                if (list) list->reload();
            });
            return frame;
        },
        [](std::optional<bool>) {});
}

// ================================================================ entry sheet

CorvantaModalRoute* PlatformLogDetailSheet::open(QWidget* from, qint64 id, const QString& source, const QJsonObject& row) {
    // Captures copies of source and row, so the factory does not depend on the caller's variables.
    // The sheet only shows data, so its result is ignored.
    return Sheet::open<bool>(
        from, Sheet::Kind::form, [=](CorvantaModalRoute* route) { return new PlatformLogDetailSheet(route, id, source, row); },
        [](std::optional<bool>) {});
}

// content_ and its layout have to exist before load(), which renders the ring at once. Later
// renders replace only what is inside content_.
PlatformLogDetailSheet::PlatformLogDetailSheet(CorvantaModalRoute* route, qint64 id, const QString& source, const QJsonObject& row)
    : route_(route), id_(id), source_(source), row_(row) {
    setObjectName(QStringLiteral("platformLogDetail"));
    setMinimumHeight(520);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget(this);
    new QVBoxLayout(content_);
    content_->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content_);
    load();
}

// Shows the ring, then fetches the entry by id and source. Whatever the answer, loaded_ is set
// before the next render, which dereferences it.
void PlatformLogDetailSheet::load() {
    loading_ = true;
    error_.reset();
    render();
    PlatformActivityJournalApi::instance().fetchDetail(id_, source_, this, [this](PlatformRead<PlatformActivityJournalDetailResult> r) {
        loading_ = false;
        if (r.data) {
            loaded_ = r.data->entry;
            values_ = r.data->values;
        } else {
            error_ = r.error.value_or(QStringLiteral("Erreur"));
            // On failure the row from the list takes the place of the detail and is shown below
            // the error message.
            loaded_ = row_;
        }
        // If the answer brought no values, they are derived from the entry at hand, be it the
        // detail or the list row. That is why the JSON blocks and the copy button can work after a
        // failed fetch too.
        if (!values_) values_ = PlatformJournalValues::fromEntryJson(QJsonDocument(*loaded_).toJson(QJsonDocument::Compact));
        render();
    });
}

void PlatformLogDetailSheet::render() {
    auto* col = static_cast<QVBoxLayout*>(content_->layout());
    // Going one level deep is enough here, as this method adds only widgets and stretches to col.
    // A nested layout added later would need its contents cleared as well.
    while (QLayoutItem* it = col->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    if (loading_ && !loaded_) {
        col->addStretch();
        col->addWidget(new CorvantaProgressRing(32, 3, QColor(CorvantaRole::accent), content_), 0, Qt::AlignCenter);
        col->addStretch();
        return;
    }
    // Set whenever this line is reached: without it the method has either returned at the ring or
    // not been called yet.
    const QJsonObject& e = *loaded_;
    // The entry's own source wins, and the one the sheet was opened with fills in if the entry has
    // none.
    const QString src = teamText(e, u"src", source_);
    const bool failed = teamIsTrue(e.value(u"is_failed"));
    // Used for the border of the summary box; the header keeps its own fixed colours.
    const QRgb color = toneRoles(platformLogTypeTone(src, failed)).fg;
    QLabel *title = nullptr, *sub = nullptr;
    QPointer<CorvantaModalRoute> route(route_);
    auto* band = teamSheetHeader(objectName(), platformLogTypeIcon(src, failed), &title, &sub, [route] {
        // The route may be gone before the button is, so the click goes through the QPointer.
        if (route) route->closeWithoutValue();
    }, content_, CorvantaPalette::teal700, CorvantaRole::accent);
    title->setText(platformJournalActionLabel(e));
    sub->setText(teamText(e, u"summary"));
    auto* chip = new PlatformChip(platformLogStatusChip(e), band);
    chip->setObjectName(QStringLiteral("platformLogDetailStatus"));
    static_cast<QVBoxLayout*>(band->layout())->addWidget(chip, 0, Qt::AlignLeft);
    col->addWidget(band);

    auto* body = new QWidget(content_);
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::lg);
    if (error_) {
        auto* err = new QLabel(*error_, body);
        err->setObjectName(QStringLiteral("platformLogDetailError"));
        err->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@materialRed700")));
        err->setWordWrap(true);
        bl->addWidget(err);
    }
    // Prefers the full description and falls back on the summary that also stands in the header.
    auto* summary = new QLabel(teamText(e, u"description", teamText(e, u"summary")), body);
    summary->setObjectName(QStringLiteral("platformLogDetailSummary"));
    summary->setWordWrap(true);
    summary->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@white;border:1px solid %1;border-radius:12px;padding:@space.smPlus").arg(teamColorCss(color, 77))));
    bl->addWidget(summary);
    auto* info = new KitCard(body, 14);
    auto* il = new QVBoxLayout(info);
    il->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
    auto row = [il, info](const QString& label, const QString& value, const char* key) {
        teamInfoRow(il, label, value, 100, info, QStringLiteral("platformLogDetail_") + QLatin1String(key));
    };
    // Tells a usable value from a missing or null one. Rows guarded by it are left out entirely,
    // while the others show a dash.
    auto present = [&e](QStringView key) { return e.contains(key) && !e.value(key).isNull(); };
    row(QStringLiteral("Acteur"), teamText(e, u"actor_name", QStringLiteral("—")), "actor");
    if (present(u"actor_email")) row(QStringLiteral("Email"), teamText(e, u"actor_email"), "email");
    row(QStringLiteral("Type compte"), teamText(e, u"actor_type", QStringLiteral("—")), "actorType");
    row(QStringLiteral("Entreprise"), teamText(e, u"enterprise_name", QStringLiteral("—")), "enterprise");
    // Type and id share one row: a type "Contrat" with id 42 reads "Contrat #42".
    if (present(u"model_type"))
        row(QStringLiteral("Modèle"), teamText(e, u"model_type") + QStringLiteral(" #") + (present(u"model_id") ? teamText(e, u"model_id") : QString()), "model");
    row(QStringLiteral("IP"), teamText(e, u"ip_address", QStringLiteral("—")), "ip");
    row(QStringLiteral("Date"), platformDateTime(e.value(u"created_at")), "date");
    if (present(u"user_agent")) row(QStringLiteral("User-Agent"), teamText(e, u"user_agent"), "userAgent");
    bl->addWidget(info);

    const PlatformJournalValues v = values_.value_or(PlatformJournalValues{});
    // The card is built only if there is at least one text to put in it, so an entry without
    // values shows no empty frame.
    if (v.oldValues || v.newValues || v.metadata) {
        auto* meta = new KitCard(body, 14);
        meta->setObjectName(QStringLiteral("platformLogDetailMetadata"));
        auto* ml = new QVBoxLayout(meta);
        ml->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::md, CorvantaSpace::mdPlus, CorvantaSpace::md);
        // Adds a heading and a read-only box for one JSON text; key ends up in the box's object
        // name, so it has to differ between the blocks.
        auto block = [ml, meta](const QString& title, const QString& json, const char* key) {
            auto* t = new QLabel(title, meta);
            t->setStyleSheet(CorvantaStyle::themed("font-weight:800;color:@textPrimary"));
            ml->addWidget(t);
            auto* box = new QPlainTextEdit(json, meta);
            box->setObjectName(QStringLiteral("platformLogDetailJson_") + QLatin1String(key));
            box->setReadOnly(true);
            box->setStyleSheet(CorvantaStyle::themed("QPlainTextEdit{background:@textPrimary;color:@borderSubtle;font-family:monospace;border-radius:10px;padding:@space.s}"));
            // The height follows the line breaks, with one spare line and 16 px, up to 260. With a
            // line spacing of 15, a text with 3 breaks gets 5 * 15 + 16 = 91, and one with 15
            // breaks would need 271 and scrolls instead.
            box->setFixedHeight(std::min(260, box->fontMetrics().lineSpacing() * (int(json.count(u'\n')) + 2) + 16));
            ml->addWidget(box);
        };
        if (v.oldValues) block(QStringLiteral("Anciennes valeurs"), *v.oldValues, "old");
        if (v.newValues) block(QStringLiteral("Nouvelles valeurs"), *v.newValues, "new");
        // Metadata flagged as equal to the new values is left out, so the same text does not
        // appear twice.
        if (v.metadata && !v.metadataEqualsNew) block(QStringLiteral("Métadonnées"), *v.metadata, "metadata");
        bl->addWidget(meta);
    }
    auto* copy = new QPushButton(QStringLiteral("Copier le JSON"), body);
    copy->setObjectName(QStringLiteral("platformLogDetailCopy"));
    connect(copy, &QPushButton::clicked, this, &PlatformLogDetailSheet::copyJson);
    bl->addWidget(copy);
    bl->addStretch();
    // The header stays outside the scroll area and in view; only body scrolls, and the scroll area
    // owns it from setWidget() on.
    auto* scroll = new QScrollArea(content_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    col->addWidget(scroll, 1);
}

// Copies the ready-made copyText of the values, not the text of the boxes on screen. With no
// values or an empty text the clipboard is left untouched and the user is told so.
void PlatformLogDetailSheet::copyJson() {
    const QString text = values_ ? values_->copyText : QString();
    if (text.isEmpty()) return teamSnack(this, QStringLiteral("Aucune métadonnée"));
    QApplication::clipboard()->setText(text);
    teamSnack(this, QStringLiteral("JSON copié"));
}
