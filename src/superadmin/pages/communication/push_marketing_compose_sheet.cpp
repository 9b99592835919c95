/*
 * Composes a push campaign: audience, template, language, note, title, message and type, with a
 * live preview card and a recipient count. The choices live in members; the rebuild methods and
 * refresh() redraw widgets from them, and slots change the member first and redraw after. Count,
 * enterprises, templates and preview are read asynchronously, each with its own request number, so
 * a late answer to an older question is dropped. Sending runs through send(), which checks the
 * form and waits for a count under way, then confirmAndSend(), which builds the fields and asks
 * for confirmation.
 */
#include "superadmin/pages/communication/push_marketing_compose_sheet.h"

#include "app/kit/check_item_delegate.h"
#include "app/kit/filters.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/sheet_helpers.h"
#include "app/kit/tab_bar.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/pages/communication/campaign_sheet_helpers.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/widgets/platform_status.h"
#include "app/kit/kit_card.h"
#include "app/kit/flow_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

PushPreviewCard::PushPreviewCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pushPreviewCard"));
    setMinimumHeight(120);
}

// Stores the texts before asking for the size hint, so a hint that depends on them sees the new
// ones, then schedules a repaint. It is cheap enough to run on each keystroke through refresh().
void PushPreviewCard::show(const QString& title, const QString& body, const QString& line, bool loading) {
    title_ = title;
    body_ = body;
    line_ = line;
    loading_ = loading;
    setMinimumHeight(sizeHint().height());
    update();
}

// Paints a mock notification at fixed offsets: a gradient card, a caption, a light panel with
// icon, title and body, and an optional line underneath. Changing one offset means checking those
// below it, since nothing here is laid out automatically.
void PushPreviewCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(CorvantaRole::accent));
    g.setColorAt(1, QColor(CorvantaRole::accentAlt));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(rect(), 16, 16);
    QFont small = font();
    small.setPixelSize(CorvantaFontSize::overline);
    p.setFont(small);
    p.setPen(QColor::fromRgba(CorvantaPalette::whiteA87));
    p.drawText(QRect(14, 8, width() - 28, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Aperçu push"));
    if (loading_) p.drawText(QRect(14, 8, width() - 28, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("…"));
    // The panel covers y 28 to 103. Its texts start 46 px in, past the 28 px icon, its 10 px
    // margin and an 8 px gap, and end 10 px before the right edge. A card 360 px wide gives a
    // panel of 336 and a text width of 280.
    const QRect note(12, 28, width() - 24, 76);
    p.setBrush(QColor::fromRgba(CorvantaPalette::whiteA94));
    p.drawRoundedRect(note, 12, 12);
    p.setBrush(QColor(CorvantaRole::accent));
    p.drawRoundedRect(QRect(note.left() + 10, note.top() + 10, 28, 28), 8, 8);
    QFont icon = kitIconTextFont(CorvantaFontSize::lead);
    p.setFont(icon);
    p.setPen(QColor(CorvantaRole::textOnAccent));
    p.drawText(QRect(note.left() + 10, note.top() + 10, 28, 28), Qt::AlignCenter, commGlyph(LucideIcons::bellRing));
    // The same font object is reused for the bottom line, which therefore comes out bold as well;
    // the caption above was drawn before this change.
    small.setBold(true);
    p.setFont(small);
    p.setPen(QColor(CorvantaRole::textMuted));
    p.drawText(QRect(note.left() + 46, note.top() + 6, note.width() - 56, 14), Qt::AlignLeft, QStringLiteral("Corvanta"));
    QFont bold = font();
    bold.setPixelSize(CorvantaFontSize::label);
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QColor(CorvantaRole::textPrimary));
    const QFontMetrics bm(bold);
    p.drawText(QRect(note.left() + 46, note.top() + 20, note.width() - 56, 18), Qt::AlignLeft,
               bm.elidedText(title_, Qt::ElideRight, note.width() - 56));
    QFont plain = font();
    plain.setPixelSize(CorvantaFontSize::caption);
    p.setFont(plain);
    p.setPen(QColor(CorvantaRole::textBody));
    // The body wraps inside 34 px and drawText clips what does not fit, whereas the title is cut
    // to one line with an ellipsis.
    p.drawText(QRect(note.left() + 46, note.top() + 38, note.width() - 56, 34), Qt::AlignLeft | Qt::TextWordWrap, body_);
    if (!line_.isEmpty()) {
        p.setFont(small);
        p.setPen(QColor(CorvantaRole::textOnAccent));
        // Eliding to twice the width approximates two wrapped lines: at 360 px that is 2 × 332 =
        // 664 px of text. The line starts at y 109 and is 30 px high, so the card needs about 139
        // px when it has one.
        p.drawText(QRect(14, note.bottom() + 6, width() - 28, 30), Qt::AlignLeft | Qt::TextWordWrap,
                   QFontMetrics(small).elidedText(line_, Qt::ElideRight, (width() - 28) * 2));
    }
}

CorvantaModalRoute* PushMarketingComposeSheet::open(QWidget* from, const std::optional<QJsonObject>& filters,
                                                    std::function<void(std::optional<bool>)> done) {
    // The frame options are set here and the opening is left to the shared helper, which gets the
    // options already held, if any, and a reader for them. That reader asks for page 1 of the
    // campaign list with no search and no status, the same answer that feeds the list screen.
    SheetFrame::Options o;
    o.name = QStringLiteral("pushComposeSheet");
    o.title = Tr3::untranslated(QStringLiteral("Nouvelle campagne push"));
    o.icon = LucideIcons::bellRing;
    o.accent = CorvantaRole::accentAlt;
    o.submitLabel = Tr3::untranslated(QStringLiteral("Envoyer la campagne"));
    return openComposeSheet(
        from, o, filters, [](QObject* receiver, auto got) { PlatformPushMarketingApi::instance().fetchList(1, {}, {}, receiver, std::move(got)); },
        [](SheetFrame* frame, const QJsonObject& options) -> QWidget* { return new PushMarketingComposeSheet(frame, options); }, std::move(done));
}

namespace {
// A single choice among the options of the answer, as the kit's tab row.
KitTabBar* pushChoiceTabs(const QString& name, const QList<QJsonObject>& options, QWidget* parent) {
    // One tab per option, in the same order. The slots turn a tab index back into an option by
    // position, so no option may be skipped here.
    QList<KitTab> tabs;
    for (const QJsonObject& o : options) tabs << KitTab{commOptionValue(o), Tr3::untranslated(commOptionLabel(o))};
    return new KitTabBar(name, tabs, parent);
}

void pushChooseTab(KitTabBar* tabs, const QList<QJsonObject>& options, const QString& value) {
    // Signals are blocked because this only mirrors a member. Otherwise setting the audience tab
    // would call chooseAudience(), which calls back here. A value that matches no option leaves
    // the current tab alone.
    QSignalBlocker quiet(tabs);
    for (int i = 0; i < options.size(); ++i)
        if (commOptionValue(options[i]) == value) tabs->setCurrent(i);
}
} // namespace

// Reads the options, builds the form from top to bottom, then fills it and starts the first reads.
// The rebuild calls come last because they use widgets created throughout the body.
PushMarketingComposeSheet::PushMarketingComposeSheet(SheetFrame* frame, QJsonObject filters, QWidget* parent)
    : QWidget(parent), frame_(frame), filters_(std::move(filters)) {
    setObjectName(QStringLiteral("pushCompose"));
    templates_ = commObjects(filters_.value(u"templates"));
    audiences_ = commObjects(filters_.value(u"audiences"));
    types_ = commObjects(filters_.value(u"notification_types"));
    // The member's present value is passed as the fallback, so options without a default locale
    // leave it unchanged. The template key below works the same way.
    locale_ = commText(filters_, QStringLiteral("default_locale"), locale_);
    if (!templates_.isEmpty()) key_ = commText(templates_.first(), QStringLiteral("key"), key_);
    // Delays the preview: each start() restarts the single-shot timer, so a burst of typing in the
    // note leads to one read once it pauses.
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(previewDelayMs);
    connect(previewTimer_, &QTimer::timeout, this, &PushMarketingComposeSheet::loadPreview);

    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(CorvantaSpace::smPlus);
    QWidget* host = this;

    card_ = new PushPreviewCard(host);
    body->addWidget(card_);

    body->addWidget(sheetHeading(QStringLiteral("Audience"), host));
    audienceChips_ = pushChoiceTabs(QStringLiteral("pushAudience"), audiences_, host);
    audienceChips_->setAccessibleName(QStringLiteral("Audience"));
    // value(i) gives an empty object for an index out of range, such as -1, where operator[] would
    // not be allowed.
    connect(audienceChips_, &KitTabBar::currentChanged, this, [this](int i) { chooseAudience(commOptionValue(audiences_.value(i))); });
    body->addWidget(audienceChips_);
    auto* countRow = new QHBoxLayout;
    countLine_ = new QLabel(host);
    countLine_->setObjectName(QStringLiteral("pushAudienceCount"));
    countLine_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@violet50;color:@violet800;border-radius:10px;padding:@space.sm")));
    auto* recount = new CorvantaButton(QStringLiteral("⟳"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accentAlt), host);
    recount->setObjectName(QStringLiteral("pushAudienceRefresh"));
    recount->setAccessibleName(QStringLiteral("Recompter l'audience"));
    recount->setFixedWidth(44);
    connect(recount, &QPushButton::clicked, this, &PushMarketingComposeSheet::refreshAudienceCount);
    countRow->addWidget(countLine_, 1);
    countRow->addWidget(recount);
    body->addLayout(countRow);

    enterprisePicker_ = new QWidget(host);
    enterprisePicker_->setObjectName(QStringLiteral("pushEnterprisePicker"));
    auto* el = new QVBoxLayout(enterprisePicker_);
    el->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    enterpriseSearch_ = new QLineEdit(enterprisePicker_);
    enterpriseSearch_->setObjectName(QStringLiteral("pushEnterpriseSearch"));
    enterpriseSearch_->setPlaceholderText(QStringLiteral("Rechercher une entreprise…"));
    connect(enterpriseSearch_, &QLineEdit::returnPressed, this, &PushMarketingComposeSheet::loadEnterprises);
    auto* go = new CorvantaButton(QStringLiteral("Rechercher"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accentAlt), enterprisePicker_);
    go->setObjectName(QStringLiteral("pushEnterpriseGo"));
    connect(go, &QPushButton::clicked, this, &PushMarketingComposeSheet::loadEnterprises);
    searchRow->addWidget(enterpriseSearch_, 1);
    searchRow->addWidget(go);
    el->addLayout(searchRow);
    enterpriseList_ = new QListWidget(enterprisePicker_);
    enterpriseList_->setObjectName(QStringLiteral("pushEnterpriseList"));
    enterpriseList_->setMaximumHeight(180);
    enterpriseList_->setItemDelegate(new KitCheckItemDelegate(enterpriseList_));
    // itemChanged also fires while rebuildPickers() fills the list in code. The flag separates
    // that from a tick by the operator, which would otherwise change the selection and start a
    // count.
    connect(enterpriseList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (fillingPicker_) return;
        toggleEnterprise(item->data(Qt::UserRole).toLongLong(), item->checkState() == Qt::Checked);
    });
    el->addWidget(enterpriseList_);
    body->addWidget(enterprisePicker_);
    planPicker_ = new QWidget(host);
    planPicker_->setObjectName(QStringLiteral("pushPlanPicker"));
    // The layout attaches itself to the widget and is not kept. rebuildPickers() fetches it with
    // layout() and casts it to QVBoxLayout, so its type must stay the same.
    new QVBoxLayout(planPicker_);
    planPicker_->layout()->setContentsMargins(0, 0, 0, 0);
    body->addWidget(planPicker_);

    body->addWidget(sheetHeading(QStringLiteral("Langue du template"), host));
    localeBox_ = new QComboBox(host);
    localeBox_->setObjectName(QStringLiteral("pushLocale"));
    // The three built-in languages apply when the answer has no "locales" key at all. A key with
    // an empty list gives an empty box.
    const QList<QJsonObject> locales = filters_.contains(u"locales")
                                           ? commObjects(filters_.value(u"locales"))
                                           : QList<QJsonObject>{QJsonObject{{"value", "fr_FR"}, {"label", "Français"}},
                                                                QJsonObject{{"value", "en_US"}, {"label", "English"}},
                                                                QJsonObject{{"value", "tr_TR"}, {"label", "Türkçe"}}};
    for (const QJsonObject& l : locales) localeBox_->addItem(commText(l, QStringLiteral("label")), commOptionValue(l));
    // findData() returns -1 for a locale that is not offered, which leaves the box without a
    // selection while locale_ keeps its value.
    localeBox_->setCurrentIndex(localeBox_->findData(locale_));
    // activated is emitted for a choice made by the user, not for setCurrentIndex() in code, so
    // the line above starts no template read.
    connect(localeBox_, &QComboBox::activated, this, [this](int i) { onLocaleChanged(localeBox_->itemData(i).toString()); });
    body->addWidget(localeBox_);

    templatesTitle_ = sheetHeading(QString(), host);
    templatesTitle_->setObjectName(QStringLiteral("pushTemplatesTitle"));
    body->addWidget(templatesTitle_);
    // Without categories there are no chips, and category_ keeps its initial value.
    if (!commObjects(filters_.value(u"categories")).isEmpty()) {
        auto* chips = templateCategoryChips(QStringLiteral("pushCategory"), filters_, category_, host);
        connect(chips, &FilterChipBar::valuesChanged, this, [this](const FilterValues& v) {
            // rebuildTemplates() filters the templates already held, so changing category needs no
            // read. An empty value shows them all.
            category_ = v.value(QStringLiteral("category"));
            rebuildTemplates();
        });
        body->addWidget(chips);
    }
    templatesHost_ = new QWidget(host);
    new QVBoxLayout(templatesHost_);
    templatesHost_->layout()->setContentsMargins(0, 0, 0, 0);
    body->addWidget(templatesHost_);

    body->addWidget(sheetNote(QStringLiteral("Note personnalisée (optionnel)"), host));
    note_ = new QTextEdit(host);
    note_->setObjectName(QStringLiteral("pushNote"));
    note_->setAcceptRichText(false);
    note_->setPlaceholderText(QStringLiteral("Ajouté au message…"));
    note_->setFixedHeight(56);
    // The note is not drawn by the card itself; its effect comes back with the server's preview,
    // hence the timer here where title and message call refresh() directly.
    connect(note_, &QTextEdit::textChanged, this, [this] { previewTimer_->start(); });
    body->addWidget(note_);
    body->addWidget(sheetNote(QStringLiteral("Titre push"), host));
    title_ = new QLineEdit(host);
    title_->setObjectName(QStringLiteral("pushTitle"));
    title_->setPlaceholderText(QStringLiteral("Titre de la notification"));
    connect(title_, &QLineEdit::textChanged, this, &PushMarketingComposeSheet::refresh);
    body->addWidget(title_);
    body->addWidget(sheetNote(QStringLiteral("Message"), host));
    message_ = new QTextEdit(host);
    message_->setObjectName(QStringLiteral("pushMessage"));
    message_->setAcceptRichText(false);
    message_->setPlaceholderText(QStringLiteral("Corps du message push"));
    message_->setFixedHeight(90);
    connect(message_, &QTextEdit::textChanged, this, &PushMarketingComposeSheet::refresh);
    body->addWidget(message_);
    body->addWidget(sheetNote(QStringLiteral("Type de notification"), host));
    typeChips_ = pushChoiceTabs(QStringLiteral("pushType"), types_, host);
    typeChips_->setAccessibleName(QStringLiteral("Type"));
    // The type is stored for the send and nothing else on the form depends on it, so no redraw
    // follows.
    connect(typeChips_, &KitTabBar::currentChanged, this, [this](int i) { type_ = commOptionValue(types_.value(i)); });
    body->addWidget(typeChips_);
    // The name the desk's callers and tests know the send button by.
    submit_ = frame_->submitButton();
    if (submit_) submit_->setObjectName(QStringLiteral("pushSubmit"));
    connect(frame_, &SheetFrame::submitRequested, this, &PushMarketingComposeSheet::send);

    // The widgets are first brought in line with the members, then the three reads start.
    // loadEnterprises() also brings the plans, so it runs whichever audience is selected.
    rebuildAudience();
    rebuildPickers();
    rebuildTemplates();
    rebuildTypes();
    refresh();
    loadPreview();
    refreshAudienceCount();
    loadEnterprises();
}

void PushMarketingComposeSheet::rebuildAudience() { pushChooseTab(audienceChips_, audiences_, audience_); }

void PushMarketingComposeSheet::rebuildTypes() { pushChooseTab(typeChips_, types_, type_); }

// Redraws both pickers from the loaded rows and restores the ticks from the stored ids. A ticked
// enterprise that a new search no longer lists therefore stays selected: with 7 ticked and a
// search that returns 9 and 12, id 7 is still counted and sent.
void PushMarketingComposeSheet::rebuildPickers() {
    enterprisePicker_->setVisible(audience_ == u"enterprises");
    planPicker_->setVisible(audience_ == u"plan");
    // Each item joins the list as it is constructed, so setting its data, flags and check state
    // emits itemChanged. The flag must stay up until the last row is in.
    fillingPicker_ = true;
    enterpriseList_->clear();
    for (const QJsonObject& e : enterprises_) {
        const qint64 id = commInt(e.value(u"id"));
        auto* item = new QListWidgetItem(QStringLiteral("%1\n%2 · %3 appareil(s)")
                                             .arg(commText(e, QStringLiteral("name")), commText(e, QStringLiteral("subscription_status")))
                                             .arg(commInt(e.value(u"device_count"))),
                                         enterpriseList_);
        item->setData(Qt::UserRole, id);
        // An enterprise without an id cannot be ticked: 0 must never reach the count or the send.
        item->setFlags(id > 0 ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
        item->setCheckState(id > 0 && enterpriseIds_.contains(id) ? Qt::Checked : Qt::Unchecked);
    }
    if (loadingEnterprises_) new QListWidgetItem(QStringLiteral("Chargement…"), enterpriseList_);
    fillingPicker_ = false;
    auto* pl = static_cast<QVBoxLayout*>(planPicker_->layout());
    clearLayout(pl);
    // Returns early when there are no plans, so work meant for both cases has to go above this
    // point.
    if (plans_.isEmpty()) {
        pl->addWidget(sheetNote(QStringLiteral("Aucun plan disponible"), planPicker_));
        return;
    }
    auto* flow = new KitFlowBox(CorvantaSpace::s, CorvantaSpace::s, planPicker_);
    for (const QJsonObject& p : plans_) {
        const qint64 id = commInt(p.value(u"id"));
        auto* chip = new QPushButton(commText(p, QStringLiteral("name")), flow);
        chip->setObjectName(QStringLiteral("pushPlan_%1").arg(id));
        chip->setCheckable(true);
        // Checked before the toggled signal is connected; the other way round, restoring a
        // selection would call togglePlan() and start another count.
        chip->setChecked(planIds_.contains(id));
        chip->setEnabled(id > 0);
        chip->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:14px;padding:@space.xs @space.md}"
                                           "QPushButton:checked{background:@violet50;border:1px solid @accentAlt;color:@violet800;font-weight:700}")));
        connect(chip, &QPushButton::toggled, this, [this, id](bool on) { togglePlan(id, on); });
        flow->addItem(chip);
    }
    pl->addWidget(flow);
}

// Redraws the strip from templates_, category_ and key_. The title counts all templates and not
// the visible ones: with 40 loaded and 5 in the chosen category it still says 40.
void PushMarketingComposeSheet::rebuildTemplates() {
    templatesTitle_->setText(QStringLiteral("Template (%1)").arg(templates_.size()));
    auto* l = static_cast<QVBoxLayout*>(templatesHost_->layout());
    clearLayout(l);
    QList<QJsonObject> visible;
    for (const QJsonObject& t : templates_)
        if (category_.isEmpty() || commText(t, QStringLiteral("category")) == category_) visible << t;
    if (visible.isEmpty()) {
        auto* none = sheetNote(QStringLiteral("Aucun template dans cette catégorie"), templatesHost_);
        none->setObjectName(QStringLiteral("pushNoTemplate"));
        l->addWidget(none);
        return;
    }
    auto* strip = new QScrollArea(templatesHost_);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setFixedHeight(146);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::smPlus);
    for (const QJsonObject& t : visible) {
        const QString key = commText(t, QStringLiteral("key"));
        auto* card = new QPushButton(cards);
        card->setObjectName(QStringLiteral("pushTemplate_") + key);
        card->setFixedSize(148, 128);
        card->setText(commText(t, QStringLiteral("category_label")) + u'\n' + commText(t, QStringLiteral("label"), key) + u'\n' +
                      commText(t, QStringLiteral("preview")).left(60));
        // The highlight is fixed when the card is built, by comparing its key with key_, so a new
        // selection has to rebuild the strip.
        card->setStyleSheet(CorvantaStyle::themed(key == key_ ? QStringLiteral("QPushButton{background:@violet50;border:2px solid @accentAlt;border-radius:14px;text-align:left;padding:@space.sm}")
                                        : QStringLiteral("QPushButton{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:14px;text-align:left;padding:@space.sm}")));
        connect(card, &QPushButton::clicked, this, [this, key] {
            // Stored before the rebuild, which reads key_ to decide which card to highlight. The
            // preview goes through the timer, so clicking quickly through several cards reads the
            // last one.
            key_ = key;
            rebuildTemplates();
            previewTimer_->start();
        });
        row->addWidget(card);
    }
    row->addStretch();
    strip->setWidget(cards);
    l->addWidget(strip);
}

// Redraws the preview card, the count line and the send button from the current state and starts
// no read, so any step that changes one of them can call it. The placeholder texts go to the card
// alone; the fields stay empty and send() still refuses them.
void PushMarketingComposeSheet::refresh() {
    const QString t = title_->text().trimmed(), m = message_->toPlainText().trimmed();
    card_->show(t.isEmpty() ? QStringLiteral("Titre de la notification") : t, m.isEmpty() ? QStringLiteral("Votre message apparaîtra ici…") : m,
                preview_ ? commText(*preview_, QStringLiteral("preview")) : QString(), previewLoading_);
    countLine_->setText(counting_ ? QStringLiteral("Calcul des destinataires…")
                                  : commAudienceCountText(audience_, countEnterprises_, countDevices_));
    // While a send waits for the count, the button says so; it returns to its normal label at the
    // next refresh() after sendWaiting_ is cleared.
    if (submit_) submit_->setText(sendWaiting_ ? QStringLiteral("Calcul des destinataires…") : QStringLiteral("Envoyer la campagne"));
}

// The member is set first because all three calls read it. Ids picked for another audience are
// kept, so switching back shows them ticked again.
void PushMarketingComposeSheet::chooseAudience(const QString& audience) {
    audience_ = audience;
    rebuildAudience();
    rebuildPickers();
    refreshAudienceCount();
}

void PushMarketingComposeSheet::toggleEnterprise(qint64 id, bool on) {
    // Rows without a usable id read as 0 and are ignored here as well as being disabled in the
    // list.
    if (id <= 0) return;
    // The check keeps an id from being listed twice, which matters because the list is sent as it
    // is.
    if (on && !enterpriseIds_.contains(id)) enterpriseIds_ << id;
    if (!on) enterpriseIds_.removeAll(id);
    refreshAudienceCount();
}

// The same rules for plans: a positive id, listed once, and a new count after each change. The
// chip already shows its own state, so the picker is not rebuilt.
void PushMarketingComposeSheet::togglePlan(qint64 id, bool on) {
    if (id <= 0) return;
    if (on && !planIds_.contains(id)) planIds_ << id;
    if (!on) planIds_.removeAll(id);
    refreshAudienceCount();
}

// The flag goes up before refresh() so the old figures leave the screen at once. Ids are passed
// for the matching audience only; leftover picks from another one do not affect the count.
void PushMarketingComposeSheet::refreshAudienceCount() {
    counting_ = true;
    refresh();
    const int g = countRequest_.start();
    PlatformPushMarketingApi::instance().fetchAudienceCount(
        audience_, audience_ == u"enterprises" ? enterpriseIds_ : QList<qint64>{}, audience_ == u"plan" ? planIds_ : QList<qint64>{}, this,
        [this, g](PlatformRead<PlatformPushAudienceCount> r) {
            // Only the count of the selection now shown counts.
            if (!countRequest_.isCurrent(g)) return;
            // Reached by the current answer alone. If two enterprises are ticked in quick
            // succession, the first answer is dropped above and the form keeps counting until the
            // second arrives.
            counting_ = false;
            // A failure is remembered apart from the zeros set below, so send() can tell an
            // audience that was not counted from one that is empty.
            countFailed_ = !r.ok();
            countEnterprises_ = r.ok() ? r.data->enterprises : 0;
            countDevices_ = r.ok() ? r.data->devices : 0;
            refresh();
            if (sendWaiting_) {
                // Cleared before send() runs again. send() starts over from its first check, so a
                // title emptied during the wait or a failed count is still caught.
                sendWaiting_ = false;
                send();
            }
        });
}

// Rebuilds at once to add the loading row beneath the results still held. The picked ids are not
// touched by a new search.
void PushMarketingComposeSheet::loadEnterprises() {
    loadingEnterprises_ = true;
    rebuildPickers();
    const int g = enterprisesRequest_.start();
    PlatformPushMarketingApi::instance().fetchEnterprises(enterpriseSearch_->text().trimmed(), this,
                                                          [this, g](PlatformRead<PlatformPushEnterprises> r) {
                                                              if (!enterprisesRequest_.isCurrent(g)) return;
                                                              loadingEnterprises_ = false;
                                                              enterprises_ = r.ok() ? r.data->items : QList<QJsonObject>{};
                                                              // A failed search empties the enterprises but keeps
                                                              // the plans from an earlier answer, so the plan
                                                              // picker stays usable.
                                                              if (r.ok()) plans_ = r.data->plans;
                                                              rebuildPickers();
                                                          });
}

void PushMarketingComposeSheet::loadPreview() {
    // A read is starting now, so a pending timer is stopped; otherwise it would fetch the same
    // preview a second time.
    previewTimer_->stop();
    previewLoading_ = true;
    refresh();
    const int g = previewRequest_.start();
    PlatformPushMarketingApi::instance().fetchPreview(key_, locale_, note_->toPlainText().trimmed(), this,
                                                      [this, g](PlatformRead<PlatformCampaignPreview> r) {
                                                          if (!previewRequest_.isCurrent(g)) return;
                                                          previewLoading_ = false;
                                                          // A failure, or an answer without template data,
                                                          // leaves the previous preview and the fields in
                                                          // place; only the loading mark goes.
                                                          if (r.ok() && r.data->templateData) {
                                                              preview_ = r.data->templateData;
                                                              // What the operator wrote stays.
                                                              if (!title_->isModified() || title_->text().trimmed().isEmpty())
                                                                  title_->setText(commText(*preview_, QStringLiteral("title")));
                                                              // The field is filled if it was not edited by hand
                                                              // or is blank. Choosing template A and then B
                                                              // replaces an untouched message; one that was
                                                              // reworded stays, and one that was cleared is filled
                                                              // again.
                                                              if (!message_->document()->isModified() || message_->toPlainText().trimmed().isEmpty()) {
                                                                  message_->setPlainText(commText(*preview_, QStringLiteral("message")));
                                                                  // Marks the text as coming from the template, so the
                                                                  // next preview may replace it. The title needs no
                                                                  // such line, as QLineEdit::setText() resets its
                                                                  // modified flag.
                                                                  message_->document()->setModified(false);
                                                              }
                                                              // Unlike title and message, the type follows the
                                                              // template even after a choice by hand.
                                                              // rebuildTypes() moves the tab without a signal.
                                                              if (const QString t = commText(*preview_, QStringLiteral("type")); !t.isEmpty()) {
                                                                  type_ = t;
                                                                  rebuildTypes();
                                                              }
                                                          }
                                                          refresh();
                                                      });
}

void PushMarketingComposeSheet::onLocaleChanged(const QString& locale) {
    // Picking the current language again, or an entry with no value, starts no read.
    if (locale.isEmpty() || locale == locale_) return;
    locale_ = locale;
    const int g = templatesRequest_.start();
    PlatformPushMarketingApi::instance().fetchTemplates(locale_, this, [this, g](PlatformRead<PlatformCampaignTemplates> r) {
        if (!templatesRequest_.isCurrent(g)) return;
        if (r.ok()) {
            const QList<QJsonObject> list = r.data->templates;
            // A failed read skips this block, so the templates of the previous language stay on
            // screen while locale_ already holds the new one.
            templates_ = list;
            if (!list.isEmpty()) {
                bool kept = false;
                // The selected template is kept if the new language also has its key; otherwise
                // the first one is selected. An empty list leaves key_ unchanged.
                for (const QJsonObject& t : list) kept = kept || commText(t, QStringLiteral("key")) == key_;
                if (!kept) key_ = commText(list.first(), QStringLiteral("key"), QStringLiteral("info_nouvelle_fonction"));
            }
            rebuildTemplates();
        }
        // Runs after success and failure alike, since the preview depends on the language as well
        // as on the template, and after key_ has been settled.
        loadPreview();
    });
}

// Called by the submit button and again by the count's answer when a send was waiting. It returns
// at the first unmet condition, and nothing is sent until the confirmation has been asked.
void PushMarketingComposeSheet::send() {
    // confirming_ is handed to the confirmation helper by address, so together with the busy frame
    // it stops a second question over the first.
    if (frame_->isBusy() || confirming_) return;
    if (title_->text().trimmed().isEmpty() || message_->toPlainText().trimmed().isEmpty())
        return Snack::failure(this, QStringLiteral("Titre et message obligatoires"));
    if (audience_ == u"enterprises" && enterpriseIds_.isEmpty()) return Snack::failure(this, QStringLiteral("Sélectionnez au moins une entreprise"));
    if (audience_ == u"plan" && planIds_.isEmpty()) return Snack::failure(this, QStringLiteral("Sélectionnez au moins un plan"));
    // The question shows the count of exactly this audience: wait for one under way.
    if (counting_) {
        // The count's callback sees this flag and calls send() again. For example, a click right
        // after ticking a plan changes the button label, and the question appears once the figures
        // are in.
        sendWaiting_ = true;
        return refresh();
    }
    // Without a valid count the question would show zeros, so the operator is sent to the recount
    // button instead.
    if (countFailed_) return Snack::failure(this, QStringLiteral("Audience non calculée : actualisez le décompte avant d'envoyer"));
    confirmAndSend();
}

// Takes the form's values as they are now, before the question appears. It relies on send() having
// checked the fields and on a finished, successful count, and does not check again.
void PushMarketingComposeSheet::confirmAndSend() {
    QJsonObject fields{{"title", title_->text().trimmed()},
                       {"message", message_->toPlainText().trimmed()},
                       {"template_key", key_},
                       {"custom_note", note_->toPlainText().trimmed()},
                       {"audience", audience_},
                       {"notification_type", type_},
                       {"locale", locale_}};
    // Filled from at most one of the two selections, since the audience cannot be both
    // "enterprises" and "plan".
    QJsonArray ids;
    if (audience_ == u"enterprises")
        for (qint64 id : enterpriseIds_) ids.append(id);
    if (audience_ == u"plan")
        for (qint64 id : planIds_) ids.append(id);
    // The id keys are present for their own audience only; for other audiences both are left out
    // instead of being sent empty.
    if (audience_ == u"enterprises") fields.insert("enterprise_ids", ids);
    if (audience_ == u"plan") fields.insert("plan_ids", ids);
    // The question uses the counts last stored by refreshAudienceCount(), which belong to the
    // audience put in the fields above.
    confirmCampaignSend(frame_, this, &confirming_, QStringLiteral("Envoyer la campagne push ?"),
                        commPushConfirmText(audience_, countEnterprises_, countDevices_),
                        campaignAction<PlatformPushMarketingApi>(QStringLiteral("send"), std::nullopt, fields));
}
