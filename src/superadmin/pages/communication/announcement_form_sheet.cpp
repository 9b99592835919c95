/*
 * Edits or creates an announcement from a form whose choices (templates, types, targets, plans)
 * all come from the `filters` object. The constructor lays out fixed fields and empty hosts,
 * copies the record in when editing, then lets the rebuild methods fill the hosts. Choices live in
 * members such as type_, target_ and plans_, not in the buttons: a click on a template, type or
 * target changes the member and builds the buttons again from it. Text stays in the input widgets,
 * which also feed the preview. On save, fields() gathers both into one request, and success closes
 * the sheet with true.
 */
#include "superadmin/pages/communication/announcement_form_sheet.h"

#include "app/kit/filters.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/pages/communication/campaign_sheet_helpers.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/widgets/platform_status.h"
#include "app/kit/kit_card.h"
#include "app/kit/flow_box.h"

#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// QColor::name() writes #rrggbb, so any transparency in the colour is dropped; annFormTint() is
// the one that keeps it.
QString annFormRgb(QRgb c) { return QColor::fromRgba(c).name(); }
// The colour at `alpha` (0–255) of its opacity, as a style sheet reads it.
QString annFormTint(QRgb c, int alpha) { return corvantaAlpha(c, alpha / 255.0).name(QColor::HexArgb); }
// Tells whether a value is among the options offered, by exact comparison. applyTemplate() relies
// on it to avoid choosing something that has no button.
bool annFormOffers(const QList<QJsonObject>& options, const QString& value) {
    for (const QJsonObject& o : options)
        if (commOptionValue(o) == value) return true;
    return false;
}
} // namespace

CorvantaModalRoute* AnnouncementFormSheet::open(QWidget* from, const QJsonObject& filters,
                                                const std::optional<QJsonObject>& announcement,
                                                std::function<void(std::optional<bool>)> done) {
    // The filters and the record are copied into the builder, so the form works on its own
    // snapshot and later changes in the caller do not reach it.
    return Sheet::open<bool>(from, Sheet::Kind::form, 640,
                             [filters, announcement](CorvantaModalRoute* route) {
                                 return new AnnouncementFormSheet(route, filters, announcement);
                             },
                             std::move(done));
}

AnnouncementFormSheet::AnnouncementFormSheet(CorvantaModalRoute* route, QJsonObject filters, std::optional<QJsonObject> announcement,
                                             QWidget* parent)
    : QWidget(parent), filters_(std::move(filters)), editing_(std::move(announcement)) {
    setObjectName(QStringLiteral("announcementForm"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    SheetFrame::Options o;
    o.name = QStringLiteral("announcementSheet");
    o.title = Tr3::untranslated(editing_ ? QStringLiteral("Modifier l'annonce") : QStringLiteral("Nouvelle annonce"));
    o.subtitle = Tr3::untranslated(QStringLiteral("Communication globale plateforme"));
    o.icon = LucideIcons::megaphone;
    o.submitLabel = Tr3::untranslated(editing_ ? QStringLiteral("Enregistrer") : QStringLiteral("Publier l'annonce"));
    frame_ = new SheetFrame(o, route, this);
    outer->addWidget(frame_);
    QVBoxLayout* body = frame_->bodyColumn();
    QWidget* host = body->parentWidget();

    // Only a JSON true shows the banner; a 1 or "1" does not.
    if (filters_.value(u"push_enabled").isBool() && filters_.value(u"push_enabled").toBool()) {
        auto* banner = new QLabel(commText(filters_, QStringLiteral("push_note"),
                                           QStringLiteral("Publication = notification in-app + push FCM vers tous les appareils des "
                                                          "entreprises ciblées.")),
                                  host);
        banner->setObjectName(QStringLiteral("announcementPushBanner"));
        banner->setWordWrap(true);
        banner->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@accentSoft;color:@indigo800;border-radius:10px;padding:@space.smPlus")));
        body->addWidget(banner);
    }
    // This host stays in place while its content is rebuilt. The vertical layout given here is the
    // one rebuildTemplates() casts back, so its type must not change alone.
    templatesHost_ = new QWidget(host);
    templatesHost_->setObjectName(QStringLiteral("announcementTemplates"));
    new QVBoxLayout(templatesHost_);
    templatesHost_->layout()->setContentsMargins(0, 0, 0, 0);
    body->addWidget(templatesHost_);

    body->addWidget(sheetHeading(QStringLiteral("Contenu"), host));
    title_ = new QLineEdit(host);
    title_->setObjectName(QStringLiteral("announcementTitle"));
    title_->setPlaceholderText(QStringLiteral("Maintenance planifiée…"));
    body->addWidget(sheetNote(QStringLiteral("Titre"), host));
    body->addWidget(title_);
    message_ = new QTextEdit(host);
    message_->setObjectName(QStringLiteral("announcementMessage"));
    // Formatting in pasted text is dropped, which matches what is sent: fields() reads the message
    // as plain text.
    message_->setAcceptRichText(false);
    message_->setPlaceholderText(QStringLiteral("Détail de l'annonce…"));
    message_->setFixedHeight(110);
    body->addWidget(sheetNote(QStringLiteral("Message"), host));
    body->addWidget(message_);
    // refreshPreview() uses the preview widgets, which are created further down, so nothing may
    // set the title or message until those exist. The record's texts are filled in after them for
    // that reason.
    connect(title_, &QLineEdit::textChanged, this, &AnnouncementFormSheet::refreshPreview);
    connect(message_, &QTextEdit::textChanged, this, &AnnouncementFormSheet::refreshPreview);

    body->addWidget(sheetHeading(QStringLiteral("Type"), host));
    // This first box only holds the place: rebuildChoices() replaces it with a filled one, even
    // during construction.
    types_ = new KitFlowBox(CorvantaSpace::sm, CorvantaSpace::sm, host);
    types_->setObjectName(QStringLiteral("announcementTypes"));
    body->addWidget(types_);
    body->addWidget(sheetHeading(QStringLiteral("Ciblage"), host));
    targetsHost_ = new QWidget(host);
    targets_ = new QVBoxLayout(targetsHost_);
    targets_->setContentsMargins(0, 0, 0, 0);
    targets_->setSpacing(CorvantaSpace::s);
    body->addWidget(targetsHost_);

    body->addWidget(sheetHeading(QStringLiteral("Planification"), host));
    start_ = new QLineEdit(host);
    start_->setObjectName(QStringLiteral("announcementStart"));
    start_->setPlaceholderText(QStringLiteral("Immédiat si vide"));
    end_ = new QLineEdit(host);
    end_->setObjectName(QStringLiteral("announcementEnd"));
    end_->setPlaceholderText(QStringLiteral("Sans limite si vide"));
    body->addWidget(sheetNote(QStringLiteral("Début (AAAA-MM-JJ HH:MM)"), host));
    body->addWidget(start_);
    body->addWidget(sheetNote(QStringLiteral("Fin (AAAA-MM-JJ HH:MM)"), host));
    body->addWidget(end_);
    active_ = new QCheckBox(QStringLiteral("Annonce active"), host);
    active_->setObjectName(QStringLiteral("announcementActive"));
    // A new announcement starts active; when editing, the record's own flag overrides this below.
    active_->setChecked(true);
    body->addWidget(active_);

    preview_ = new QWidget(host);
    preview_->setObjectName(QStringLiteral("announcementPreview"));
    auto* pl = new QVBoxLayout(preview_);
    auto* head = new QHBoxLayout;
    previewBadge_ = new QLabel(preview_);
    previewBadge_->setObjectName(QStringLiteral("announcementPreviewBadge"));
    head->addWidget(previewBadge_);
    head->addWidget(sheetNote(QStringLiteral("Aperçu"), preview_));
    head->addStretch();
    pl->addLayout(head);
    previewTitle_ = new QLabel(preview_);
    previewTitle_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-weight:800;color:@textPrimary")));
    previewTitle_->setWordWrap(true);
    previewMessage_ = new QLabel(preview_);
    // The preview shows what was typed, as the tenants will see it: as text.
    previewTitle_->setTextFormat(Qt::PlainText);
    previewMessage_->setTextFormat(Qt::PlainText);
    previewMessage_->setObjectName(QStringLiteral("announcementPreviewMessage"));
    previewMessage_->setWordWrap(true);
    pl->addWidget(previewTitle_);
    pl->addWidget(previewMessage_);
    body->addWidget(preview_);

    // The name the desk's callers and tests know the save button by.
    frame_->submitButton()->setObjectName(QStringLiteral("announcementSubmit"));
    connect(frame_, &SheetFrame::submitRequested, this, &AnnouncementFormSheet::save);

    // The record must be copied in before the rebuild calls at the end, since they mark the chosen
    // type, target and plans from these members.
    if (editing_) {
        const QJsonObject& a = *editing_;
        title_->setText(commText(a, QStringLiteral("title")));
        message_->setPlainText(commText(a, QStringLiteral("message")));
        type_ = commText(a, QStringLiteral("type"), QStringLiteral("info"));
        target_ = commText(a, QStringLiteral("target"), QStringLiteral("all"));
        // A save must not switch an announcement off because its flag came as true or "1".
        active_->setChecked(commIsActive(a.value(u"is_active")));
        // Ids that are not positive and repeated ids are left out: 3, 3, 0, 5 gives 3 and 5. The
        // chips and the request both work from this list.
        for (const QJsonValue& v : a.value(u"plan_ids").toArray())
            if (const qint64 id = commInt(v); id > 0 && !plans_.contains(id)) plans_ << id;
        // Both tests are needed: a missing key reads as undefined, which isNull() does not report.
        // Either way the field stays empty and shows its placeholder.
        if (!a.value(u"starts_at").isNull() && a.contains(u"starts_at")) start_->setText(commScheduleShown(a.value(u"starts_at")));
        if (!a.value(u"ends_at").isNull() && a.contains(u"ends_at")) end_->setText(commScheduleShown(a.value(u"ends_at")));
    }
    // type_ and target_ change without any text signal, so the first display of tiles, rows and
    // preview has to be asked for explicitly.
    rebuildTemplates();
    rebuildChoices();
    refreshPreview();
}

bool AnnouncementFormSheet::active() const { return active_->isChecked(); }

// An empty category_ means no filter. The order of the templates in the filters is kept.
QList<QJsonObject> AnnouncementFormSheet::visibleTemplates() const {
    QList<QJsonObject> out;
    for (const QJsonObject& t : commObjects(filters_.value(u"templates")))
        if (category_.isEmpty() || commText(t, QStringLiteral("category")) == category_) out << t;
    return out;
}

void AnnouncementFormSheet::rebuildTemplates() {
    auto* l = static_cast<QVBoxLayout*>(templatesHost_->layout());
    clearLayout(l);
    const QList<QJsonObject> all = commObjects(filters_.value(u"templates"));
    // Templates are offered for a new announcement only, so picking one cannot overwrite the texts
    // of an existing record. The host is hidden too, so that no empty block remains.
    templatesHost_->setVisible(!editing_ && !all.isEmpty());
    if (editing_ || all.isEmpty()) return;
    const QJsonValue count = filters_.value(u"template_count");
    // The count sent with the filters wins over the length of the list: a template_count of 40
    // with 12 entries shows 40. Without it, or when it is null, the entries are counted.
    l->addWidget(sheetHeading(QStringLiteral("Templates push (%1)")
                                 .arg(count.isUndefined() || count.isNull() ? QString::number(all.size()) : commJsonText(count)),
                             templatesHost_));
    if (!commObjects(filters_.value(u"categories")).isEmpty()) {
        auto* chips = templateCategoryChips(QStringLiteral("announcementCategory"), filters_, category_, templatesHost_);
        // The handler rebuilds the block that contains this very bar, while its signal is still
        // being delivered. The new bar gets its selection from category_, so that is set first.
        connect(chips, &FilterChipBar::valuesChanged, this, [this](const FilterValues& v) {
            category_ = v.value(QStringLiteral("category"));
            rebuildTemplates();
        });
        l->addWidget(chips);
    }
    auto* strip = new QScrollArea(templatesHost_);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setFixedHeight(150);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::smPlus);
    for (const QJsonObject& t : visibleTemplates()) {
        const QString key = commText(t, QStringLiteral("key"));
        // A template without a key is never marked as chosen, otherwise it would match the initial
        // state where no template has been applied.
        const bool chosen = !templateKey_.isEmpty() && key == templateKey_;
        auto* card = new QPushButton(cards);
        card->setObjectName(QStringLiteral("announcementTemplate_") + key);
        card->setFixedSize(148, 132);
        card->setText(commGlyph(platformEmailTemplateIcon(commText(t, QStringLiteral("icon")))) +
                      QStringLiteral("\n") + commText(t, QStringLiteral("label")) + QStringLiteral("\n") +
                      commText(t, QStringLiteral("category_label")));
        card->setFont(kitIconTextFont(CorvantaFontSize::caption, QFont::DemiBold));
        card->setStyleSheet(CorvantaStyle::themed(chosen ? QStringLiteral("QPushButton{background:@violet50;border:2px solid @accent;border-radius:14px;text-align:left;padding:@space.sm}")
                                   : QStringLiteral("QPushButton{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:14px;text-align:left;padding:@space.sm}")));
        // The template is captured by value, because the list being looped over is a temporary
        // that ends with this method.
        connect(card, &QPushButton::clicked, this, [this, t] { applyTemplate(t); });
        row->addWidget(card);
    }
    row->addStretch();
    // The scroll area takes ownership of `cards`. The row is filled beforehand because a layout
    // added after setWidget() would leave the content invisible.
    strip->setWidget(cards);
    l->addWidget(strip);
}

// Copies a template into the form. Title and message are replaced even if the template's are
// empty, while plans, dates and the active flag are left alone.
void AnnouncementFormSheet::applyTemplate(const QJsonObject& tpl) {
    templateKey_ = commText(tpl, QStringLiteral("key"));
    title_->setText(commText(tpl, QStringLiteral("title")));
    message_->setPlainText(commText(tpl, QStringLiteral("message")));
    const QString type = commText(tpl, QStringLiteral("type"));
    // A type that is missing or not among the offered ones keeps the current choice: a template of
    // type "promo" changes nothing if the filters list only "info" and "warning". The target
    // follows the same rule.
    if (!type.isEmpty() && annFormOffers(commObjects(filters_.value(u"types")), type)) type_ = type;
    const QString target = commText(tpl, QStringLiteral("target"));
    if (!target.isEmpty() && annFormOffers(commObjects(filters_.value(u"targets")), target)) target_ = target;
    // The template cards are rebuilt to move the highlight. The preview is refreshed last because
    // a new type alone sends no text signal, yet changes its badge and colours.
    rebuildTemplates();
    rebuildChoices();
    refreshPreview();
}

void AnnouncementFormSheet::rebuildChoices() {
    // Type tiles.
    types_->hide();
    // Losing its parent takes the old box out of the body's layout at once. That must happen
    // before the position is computed below, or the index would be one too high after the removal.
    types_->setParent(nullptr);
    // A click on a tile inside this box can be what led here, so the box is deleted later, once
    // that click has been fully handled.
    types_->deleteLater();
    auto* body = frame_->bodyColumn();
    // With the heading at 7 and the target rows at 8, this gives 7: the new box goes in there and
    // pushes the heading to 8.
    const int at = body->indexOf(targetsHost_) - 1; // before the "Ciblage" heading
    types_ = new KitFlowBox(CorvantaSpace::sm, CorvantaSpace::sm, body->parentWidget());
    types_->setObjectName(QStringLiteral("announcementTypes"));
    // If the record's type is not offered, no tile is highlighted, but type_ keeps its value and
    // is still sent until another tile is pressed.
    for (const QJsonObject& o : commObjects(filters_.value(u"types"))) {
        const QString value = commOptionValue(o);
        const QRgb color = toneRoles(PlatformStatus::announcementType().tone(value)).fg;
        const bool chosen = value == type_;
        auto* tile = new QPushButton(commGlyph(commTypeIcon(value)) + QStringLiteral("  ") + commOptionLabel(o), types_);
        tile->setObjectName(QStringLiteral("announcementType_") + value);
        tile->setFont(kitIconTextFont(CorvantaFontSize::label, QFont::DemiBold));
        tile->setStyleSheet(CorvantaStyle::themed(chosen ? QStringLiteral("QPushButton{background:%1;border:2px solid %2;color:%2;border-radius:12px;padding:@space.sm @space.md}")
                                         .arg(annFormTint(color, 38), annFormRgb(color))
                                   : QStringLiteral("QPushButton{background:@surfaceCard;border:1px solid @borderSubtle;color:@textPrimary;border-radius:12px;padding:@space.sm @space.md}")));
        connect(tile, &QPushButton::clicked, this, [this, value] {
            // The member changes first, since both calls read it: one to move the highlight, the
            // other to recolour the preview and rename its badge.
            type_ = value;
            rebuildChoices();
            refreshPreview();
        });
        types_->addItem(tile);
    }
    body->insertWidget(at, types_);

    // Target rows and the plan picker.
    clearLayout(targets_);
    for (const QJsonObject& o : commObjects(filters_.value(u"targets"))) {
        const QString value = commOptionValue(o);
        const bool chosen = value == target_;
        auto* row = new QPushButton((chosen ? QStringLiteral("◉  ") : QStringLiteral("○  ")) + commOptionLabel(o), targetsHost_);
        row->setObjectName(QStringLiteral("announcementTarget_") + value);
        row->setStyleSheet(CorvantaStyle::themed(chosen ? QStringLiteral("QPushButton{text-align:left;background:@surfaceCard;border:2px solid @accent;border-radius:12px;padding:@space.smPlus;font-weight:700}")
                                  : QStringLiteral("QPushButton{text-align:left;background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px;padding:@space.smPlus}")));
        // The preview shows nothing about the target, so only the choices are rebuilt. This also
        // makes the plan picker appear or disappear.
        connect(row, &QPushButton::clicked, this, [this, value] {
            target_ = value;
            rebuildChoices();
        });
        targets_->addWidget(row);
    }
    // Leaving this target hides the picker but keeps plans_, so coming back finds the same plans
    // ticked. Meanwhile fields() sends an empty list.
    if (target_ == u"specific_plans") {
        const QList<QJsonObject> plans = commObjects(filters_.value(u"plans"));
        if (plans.isEmpty()) {
            auto* note = new QLabel(QStringLiteral("Aucun plan actif disponible"), targetsHost_);
            note->setObjectName(QStringLiteral("announcementNoPlans"));
            note->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@yellow100;color:@yellow800;border-radius:10px;padding:@space.smPlus")));
            targets_->addWidget(note);
        } else {
            auto* box = new QWidget(targetsHost_);
            box->setObjectName(QStringLiteral("announcementPlans"));
            auto* bl = new QVBoxLayout(box);
            bl->setContentsMargins(0, CorvantaSpace::xs, 0, CorvantaSpace::xs);
            bl->addWidget(sheetNote(QStringLiteral("Plans ciblés"), box));
            auto* flow = new KitFlowBox(CorvantaSpace::s, CorvantaSpace::s, box);
            for (const QJsonObject& p : plans) {
                const qint64 id = commInt(p.value(u"id"));
                auto* chip = new QPushButton(commText(p, QStringLiteral("name")), flow);
                chip->setObjectName(QStringLiteral("announcementPlan_%1").arg(id));
                chip->setCheckable(true);
                // Set before the signal is connected, so restoring a tick does not run the
                // handler.
                chip->setChecked(plans_.contains(id));
                // A plan without an id cannot be chosen: 0 would reach the request.
                chip->setEnabled(id > 0);
                chip->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:14px;padding:@space.xs @space.md}"
                                                   "QPushButton:checked{background:@accentSoft;border:1px solid @accent;color:@indigo800;font-weight:700}")));
                // Plans are the one choice that updates in place: the chip shows its own state, so
                // no rebuild is needed. The contains() test keeps an id from being listed twice.
                connect(chip, &QPushButton::toggled, this, [this, id](bool on) {
                    if (on && !plans_.contains(id)) plans_ << id;
                    if (!on) plans_.removeAll(id);
                });
                flow->addItem(chip);
            }
            bl->addWidget(flow);
            targets_->addWidget(box);
        }
    }
}

// Runs on each keystroke and after each change of type. The preview stays hidden until both the
// title and the message hold some text.
void AnnouncementFormSheet::refreshPreview() {
    const QString title = title_->text(), message = message_->toPlainText();
    preview_->setVisible(!title.isEmpty() && !message.isEmpty());
    const QRgb color = toneRoles(PlatformStatus::announcementType().tone(type_)).fg;
    // The raw type is the fallback, shown when no option matches or the matching one has no label.
    QString label = type_;
    for (const QJsonObject& o : commObjects(filters_.value(u"types")))
        if (commOptionValue(o) == type_) label = commText(o, QStringLiteral("label"), type_);
    previewBadge_->setText(label);
    previewBadge_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:%1;color:@white;border-radius:8px;padding:@space.xxs @space.sm;font-weight:700").arg(annFormRgb(color))));
    // The selector ties border and background to the preview box by its object name; without it
    // the labels inside would inherit them. Renaming the widget would drop the style.
    preview_->setStyleSheet(QStringLiteral("#announcementPreview{border:2px solid %1;border-radius:14px;background:%2}")
                                .arg(annFormRgb(color), annFormTint(color, 18)));
    previewTitle_->setText(title);
    // Only the preview passes through commPreviewCut(); the request takes the full text from the
    // editor.
    previewMessage_->setText(commPreviewCut(message));
}

// Builds the request from the widgets and members as they stand. It checks nothing itself, so
// save() has to validate first.
QJsonObject AnnouncementFormSheet::fields() const {
    QJsonArray plans;
    // Plans ticked earlier are left out for any other target, and the list then goes out empty,
    // not absent.
    if (target_ == u"specific_plans")
        for (qint64 id : plans_) plans.append(id);
    // The stored date goes to commScheduleSent() together with the typed text. A creation has none
    // and passes a JSON null.
    const QJsonValue storedStart = editing_ ? editing_->value(u"starts_at") : QJsonValue();
    const QJsonValue storedEnd = editing_ ? editing_->value(u"ends_at") : QJsonValue();
    return {{"title", title_->text().trimmed()},
            {"message", message_->toPlainText().trimmed()},
            {"type", type_},
            {"target", target_},
            {"plan_ids", plans},
            {"starts_at", commScheduleSent(start_->text(), storedStart)},
            {"ends_at", commScheduleSent(end_->text(), storedEnd)},
            {"is_active", active_->isChecked()}};
}

// Validates, then posts a creation or an update, depending on whether the form was opened with a
// record. The first failed check shows its message and nothing is sent.
void AnnouncementFormSheet::save() {
    if (frame_->isBusy()) return;
    // Tested after trimming, as fields() sends it, so a title made of spaces is refused.
    if (title_->text().trimmed().isEmpty() || message_->toPlainText().trimmed().isEmpty())
        return Snack::failure(this, QStringLiteral("Titre et message requis"));
    if (target_ == u"specific_plans" && plans_.isEmpty()) return Snack::failure(this, QStringLiteral("Sélectionnez au moins un plan"));
    const bool creating = !editing_;
    PlatformActionArgs args;
    // The fields are read once, before the request starts, so typing during the save cannot change
    // what is sent.
    args.fields = fields();
    if (editing_) args.id = QJsonValue(commInt(editing_->value(u"id")));
    frame_->runBusy([this, creating, args](SheetFrame::Finished finished) {
        CorvantaModalRoute* route = frame_->route();
        // The message of a successful save appears after the sheet has closed, so it needs a
        // widget that remains: the route's parent, or this form's window if there is none. The
        // guarded pointer covers that widget going away meanwhile.
        QPointer<QWidget> window(route && route->parentWidget() ? route->parentWidget() : this->window());
        PlatformAnnouncementsApi::instance().postAction(creating ? QStringLiteral("create") : QStringLiteral("update"), args, this,
                                                        [this, creating, window, finished](ApiActionResult r) {
                                                            // The guard is released on both outcomes. After a
                                                            // failure the form stays open with everything typed,
                                                            // ready for another try.
                                                            finished();
                                                            if (!r.success) {
                                                                const QString e = r.error.value_or(QString());
                                                                return Snack::failure(this, e.isEmpty() ? QStringLiteral("Erreur") : e);
                                                            }
                                                            const QString text = commAnnouncementSummary(r.message, r.data.value_or(QJsonObject{}), creating);
                                                            // The true travels to the `done` callback given to
                                                            // open(); the detail sheet reads its announcement
                                                            // again on it.
                                                            frame_->closeWith(true);
                                                            if (window) Snack::info(window, text);
                                                        });
    });
}

// The frame's guard is the single source for this; the form keeps no saving flag of its own.
bool AnnouncementFormSheet::isSaving() const { return frame_->isBusy(); }
