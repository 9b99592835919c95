/*
 * Builds a sheet around one announcement: a read fetches the record, render() turns it into body
 * widgets and action buttons, and the buttons lead back to the server. Changes sent from here go
 * through post(), which holds the sheet's busy guard for the length of the request; a successful
 * one tells the opener and reads the record again, except a deletion, which closes the sheet.
 * Editing is handed to the form sheet, and copying stays local. Two states hold presses back: the
 * busy guard during a request and asking_ while the deletion question is open, when nothing is
 * busy yet.
 */
#include "superadmin/pages/communication/announcement_detail_sheet.h"

#include "superadmin/services/platform_role.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "superadmin/pages/communication/announcement_form_sheet.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/widgets/platform_status.h"
#include "app/kit/kit_card.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The title of the list's row heads the sheet until the read answers; render() then replaces it
// with the one in the fresh record.
LoadingSheet::Setup announcementDetailSetup(qint64 id, const QJsonObject& row) {
    LoadingSheet::Setup s;
    s.name = QStringLiteral("announcementDetailSheet");
    s.title = Tr3::untranslated(commText(row, QStringLiteral("title")));
    s.icon = LucideIcons::megaphone;
    // `done` takes either the record with an empty error or no record with the error text; a
    // failure that carries no text is passed on as an empty string.
    s.load = [id](QObject* receiver, LoadingSheet::Loaded done) {
        PlatformAnnouncementsApi::instance().fetchDetail(id, receiver, [done](PlatformRead<PlatformAnnouncementDetailResult> r) {
            if (r.ok()) done(r.data->announcement, {});
            else done(std::nullopt, r.error.value_or(QString()));
        });
    };
    return s;
}
} // namespace

CorvantaModalRoute* AnnouncementDetailSheet::open(QWidget* from, qint64 id, const QJsonObject& row, const QJsonObject& filters,
                                                  std::function<void()> changed, std::function<void(std::optional<bool>)> done) {
    // The builder captures copies, so it does not depend on the caller's references. The result is
    // true when the sheet closes after a deletion; other successes are reported through `changed`
    // while the sheet stays open.
    return Sheet::open<bool>(from, Sheet::Kind::form, 640,
                             [=](CorvantaModalRoute* route) { return new AnnouncementDetailSheet(route, id, row, filters, changed); },
                             std::move(done));
}

AnnouncementDetailSheet::AnnouncementDetailSheet(CorvantaModalRoute* route, qint64 id, const QJsonObject& row, QJsonObject filters,
                                                 std::function<void()> changed, QWidget* parent)
    : LoadingSheet(
          [&] {
              // This runs before id_, filters_ and changed_ are initialised, so it has to use the
              // parameter `id` and not the member.
              LoadingSheet::Setup s = announcementDetailSetup(id, row);
              // render() fills actions_, which does not exist until the base constructor has
              // returned, so this callback must not be called before then.
              s.build = [this](LoadingSheet*, const QJsonObject& a) { render(a); };
              return s;
          }(),
          route, parent),
      id_(id), filters_(std::move(filters)), changed_(std::move(changed)) {}

void AnnouncementDetailSheet::render(const QJsonObject& a) {
    using R = CorvantaRole;
    // Each record read builds new buttons, so the list starts again here; otherwise it would keep
    // entries for buttons of the previous render.
    actions_.clear();
    const QString type = commText(a, QStringLiteral("type"), QStringLiteral("info"));
    const QRgb tone = toneRoles(PlatformStatus::announcementType().tone(type)).fg;
    // The heading is set as a pair, so the current subtitle is handed back to leave it unchanged.
    setHeading(Tr3::untranslated(commText(a, QStringLiteral("title"))), frameOptions().subtitle);

    auto* head = new QWidget;
    auto* hl = new QHBoxLayout(head);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new KitIconTile(commTypeIcon(type), R::color(R::textOnAccent), R::color(tone), 40, head));
    hl->addWidget(sheetNote(commText(a, QStringLiteral("type_label")), head), 1, Qt::AlignVCenter);
    auto* chip = new PlatformChip(platformAnnouncementStatusChip(a), head);
    chip->setObjectName(QStringLiteral("announcementDetailStatus"));
    hl->addWidget(chip);
    addToBody(head);

    auto* message = new QLabel(commText(a, QStringLiteral("message")));
    // The message is free text: without this a QLabel guesses the format and could render typed
    // tags as markup.
    message->setTextFormat(Qt::PlainText);
    message->setObjectName(QStringLiteral("announcementDetailMessage"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // themed() gets the text with %1 still in it; the border colour is filled in afterwards as
    // #AARRGGBB, the tone at 0.3 opacity.
    message->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@surfaceCard;border:1px solid %1;border-radius:12px;padding:@space.md"))
                               .arg(corvantaAlpha(tone, 0.3).name(QColor::HexArgb)));
    addToBody(message);

    auto* info = new QWidget;
    info->setObjectName(QStringLiteral("announcementDetailInfo"));
    auto* grid = new QGridLayout(info);
    int r = 0;
    // Adds one label and value line and moves `r` to the next. The label is also part of the
    // value's object name, as in "announcementInfo_Ciblage", so rewording a label renames the
    // widget.
    auto row = [&](const QString& label, const QString& value) {
        auto* l = sheetNote(label, info);
        l->setFixedWidth(110);
        auto* v = new CorvantaText(value, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary), info);
        v->setObjectName(QStringLiteral("announcementInfo_") + label);
        grid->addWidget(l, r, 0);
        grid->addWidget(v, r++, 1);
    };
    row(QStringLiteral("Ciblage"), commText(a, QStringLiteral("target_label"), QStringLiteral("—")));
    QStringList plans;
    for (const QJsonValue& p : a.value(u"plan_names").toArray()) plans << ApiRead::text(p).value_or(QString());
    // An announcement without plan names joins to an empty string and gets no "Plans" line.
    if (!plans.join(QStringLiteral(", ")).isEmpty()) row(QStringLiteral("Plans"), plans.join(QStringLiteral(", ")));
    row(QStringLiteral("Début"), platformDate(a.value(u"starts_at")));
    row(QStringLiteral("Fin"), platformDate(a.value(u"ends_at")));
    row(QStringLiteral("Auteur"), commText(a, QStringLiteral("author_name"), QStringLiteral("—")));
    row(QStringLiteral("Créée le"), platformDate(a.value(u"created_at")));
    row(QStringLiteral("Mise à jour"), platformDate(a.value(u"updated_at")));
    addToBody(info);

    addToBody(sheetHeading(QStringLiteral("Actions")));
    // The flag picks the button's wording only. Both wordings post the same "toggle_active" with
    // the id, so the request does not say which state is wanted.
    const bool active = commIsActive(a.value(u"is_active"));
    // `name` does two jobs: it ends the button's object name and it is what the permission test in
    // the loop compares, so renaming an entry means changing both.
    const struct { const char* name; QString label; QRgb color; std::function<void()> run; } buttons[] = {
        {"Copy", QStringLiteral("Copier le message"), CorvantaPalette::indigo600, [this] { copyMessage(); }},
        {"Edit", QStringLiteral("Modifier"), CorvantaPalette::indigo500, [this] { edit(); }},
        {"Toggle", active ? QStringLiteral("Désactiver") : QStringLiteral("Activer"), CorvantaPalette::emerald600,
         [this] { action(QStringLiteral("toggle_active")); }},
        {"Duplicate", QStringLiteral("Dupliquer"), CorvantaPalette::violet500, [this] { action(QStringLiteral("duplicate")); }},
        {"Delete", QStringLiteral("Supprimer"), CorvantaPalette::red600, [this] { confirmDelete(); }},
    };
    // What the tenants were shown stays on record unless a super administrator removes it.
    const bool published = !commText(a, QStringLiteral("published_at")).isEmpty();
    for (const auto& b : buttons) {
        // Nor does support rewrite, switch or delete it: only a draft is support's.
        const bool rewrites = QLatin1String(b.name) == u"Delete" || QLatin1String(b.name) == u"Edit" || QLatin1String(b.name) == u"Toggle";
        // For a user without this right, a published announcement keeps Copy and Duplicate and
        // loses Edit, Toggle and Delete; with an empty published_at all five are shown.
        if (rewrites && published && !platformMay(PlatformReserved::deleteSentCommunication)) continue;
        auto* button = new CorvantaButton(b.label + QStringLiteral("  ›"), CorvantaButton::Look::outlined, R::color(b.color));
        button->setObjectName(QStringLiteral("announcementAction") + QLatin1String(b.name));
        // The table of buttons ends with render(), so the click handler needs its own copy of the
        // function.
        auto run = b.run;
        connect(button, &QPushButton::clicked, this, [this, run] {
            if (!isBusy() && !asking_) run();
        });
        actions_ << button;
        addToBody(button);
    }
    // New buttons are enabled by default, so they have to take on the sheet's present state.
    setActionsEnabled(!isBusy());
}

void AnnouncementDetailSheet::setActionsEnabled(bool enabled) {
    // The pointers are guarded: a button already destroyed with an earlier body reads as null and
    // is skipped.
    for (const QPointer<QPushButton>& b : actions_)
        if (b) b->setEnabled(enabled);
}

// Sends the named action with nothing but the id, then calls `after` once with the outcome. On
// failure the error is shown here first, so callers need not report it.
void AnnouncementDetailSheet::post(const QString& name, std::function<void(bool ok)> after) {
    runBusy([this, name, after](Finished finished) {
        setActionsEnabled(false);
        PlatformActionArgs args;
        args.id = QJsonValue(id_);
        PlatformAnnouncementsApi::instance().postAction(name, args, this, [this, after, finished](ApiActionResult r) {
            // The guard is released and the buttons restored before `after` runs, because `after`
            // may reload or close the sheet.
            finished();
            setActionsEnabled(true);
            if (!r.success) {
                const QString e = r.error.value_or(QString());
                Snack::failure(this, e.isEmpty() ? QStringLiteral("Erreur") : e);
                return after(false);
            }
            const QString text = r.message.value_or(QString()).isEmpty() ? QStringLiteral("OK") : *r.message;
            after(true);
            // `after` may have closed the sheet, in which case nothing is shown here;
            // confirmDelete() puts its own message on the parent window.
            if (route() && !route()->isFinished()) Snack::info(this, text);
        });
    });
}

void AnnouncementDetailSheet::action(const QString& name) {
    post(name, [this](bool ok) {
        if (!ok) return;
        // The opener is told before the new read starts, so its list is refreshed even if that
        // read fails.
        if (changed_) changed_();
        reload();
    });
}

void AnnouncementDetailSheet::confirmDelete() {
    // The question is open: a second press asks nothing more.
    if (isBusy() || asking_) return;
    // No request runs while the question is open, so isBusy() is still false; this flag is what
    // holds back the other buttons until the answer.
    asking_ = true;
    QPointer<AnnouncementDetailSheet> self(this);
    CorvantaConfirmOptions o;
    o.message = QStringLiteral("« %1 » — action irréversible.").arg(commText(shown(), QStringLiteral("title")));
    o.destructive = true;
    o.cancelLabel = QStringLiteral("Annuler");
    showCorvantaConfirmDialog(
        this, QStringLiteral("Supprimer cette annonce ?"), QStringLiteral("Supprimer"),
        [self](std::optional<bool> yes) {
            if (!self) return;
            // Cleared on either answer and before posting, so the buttons respond again after a
            // refusal or a failed deletion. A dialog closed without an answer counts as a refusal.
            self->asking_ = false;
            if (!yes.value_or(false)) return;
            self->post(QStringLiteral("delete"), [self](bool ok) {
                // A failed deletion leaves the sheet open with its error.
                if (!self || !ok) return;
                if (self->changed_) self->changed_();
                // Taken before closing, since the confirmation message must appear on a widget
                // that outlives the sheet.
                QPointer<QWidget> window(self->route()->parentWidget());
                self->closeWith(true);
                if (window) Snack::info(window, QStringLiteral("Annonce supprimée"));
            });
        },
        o);
}

void AnnouncementDetailSheet::edit() {
    if (isBusy()) return;
    QPointer<AnnouncementDetailSheet> self(this);
    // The form starts from the last record read, not from the list's row. Only a saved form
    // triggers the callback and the new read; a cancelled one has no value and changes nothing.
    AnnouncementFormSheet::open(this, filters_, shown(), [self](std::optional<bool> saved) {
        if (!self || !saved.value_or(false)) return;
        if (self->changed_) self->changed_();
        self->reload();
    });
}

void AnnouncementDetailSheet::copyMessage() {
    QApplication::clipboard()->setText(commText(shown(), QStringLiteral("message")));
    Snack::info(this, QStringLiteral("Message copié"));
}
