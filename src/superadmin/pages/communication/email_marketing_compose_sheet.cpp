/*
 * Composes an e-mail campaign from a template, with language, subject, recipients and note,
 * previews it through the API and sends it after a confirmation. The options object supplies the
 * templates, locales, categories and recipient limit. Recipients live both in a text field and in
 * the picker's selection, and two handlers carry changes from one to the other. Preview and
 * template answers are matched to the latest request, so a late one is dropped. refresh() derives
 * the visible state from the members and runs after they change.
 */
#include "superadmin/pages/communication/email_marketing_compose_sheet.h"

#include "app/kit/filters.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_frame.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/pages/communication/campaign_sheet_helpers.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/pages/communication/email_html_preview.h"
#include "superadmin/pages/communication/email_recipients_picker.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/widgets/platform_status.h"
#include "app/kit/kit_card.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

CorvantaModalRoute* EmailMarketingComposeSheet::open(QWidget* from, const std::optional<QJsonObject>& filters,
                                                     std::function<void(std::optional<bool>)> done) {
    SheetFrame::Options o;
    o.name = QStringLiteral("emailComposeSheet");
    o.title = Tr3::untranslated(QStringLiteral("Nouvelle campagne"));
    o.subtitle = Tr3::untranslated(QStringLiteral("Email marketing de masse"));
    o.icon = LucideIcons::mail;
    o.accent = CorvantaRole::accentAlt;
    o.submitLabel = Tr3::untranslated(QStringLiteral("Envoyer la campagne"));
    // The options come from the campaign list: the fetch reads its first page without filters.
    return openComposeSheet(
        from, o, filters, [](QObject* receiver, auto got) { PlatformEmailMarketingApi::instance().fetchList(1, {}, {}, receiver, std::move(got)); },
        [](SheetFrame* frame, const QJsonObject& options) -> QWidget* { return new EmailMarketingComposeSheet(frame, options); }, std::move(done));
}

// Builds the form from top to bottom, leaving out the parts the options give no data for. The
// first template and the default locale are chosen before any widget exists, because the widgets
// and the first preview start from them.
EmailMarketingComposeSheet::EmailMarketingComposeSheet(SheetFrame* frame, QJsonObject filters, QWidget* parent)
    : QWidget(parent), frame_(frame), filters_(std::move(filters)) {
    using R = CorvantaRole;
    setObjectName(QStringLiteral("emailCompose"));
    templates_ = commObjects(filters_.value(u"templates"));
    // key_ is its own fallback, so a first template without a key leaves the initial value in
    // place.
    if (!templates_.isEmpty()) key_ = commText(templates_.first(), QStringLiteral("key"), key_);
    locale_ = commText(filters_, QStringLiteral("default_locale"), locale_);
    previewTimer_ = new QTimer(this);
    // Single shot: every start() begins the wait again, so a burst of typing ends in one preview
    // request.
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(previewDelayMs);
    connect(previewTimer_, &QTimer::timeout, this, &EmailMarketingComposeSheet::loadPreview);

    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(CorvantaSpace::smPlus);
    QWidget* host = this;

    const QList<QJsonObject> locales = commObjects(filters_.value(u"locales"));
    // Without locales neither the language box nor the check box is built, and autoLocale()
    // answers from the options instead.
    if (!locales.isEmpty()) {
        body->addWidget(sheetHeading(QStringLiteral("Langue d'envoi"), host));
        localeBox_ = new QComboBox(host);
        localeBox_->setObjectName(QStringLiteral("emailLocale"));
        for (const QJsonObject& l : locales) localeBox_->addItem(commText(l, QStringLiteral("label")), commOptionValue(l));
        const int at = localeBox_->findData(locale_);
        localeBox_->setCurrentIndex(at >= 0 ? at : 0);
        // activated fires only for a choice made by the user, so setting the index above does not
        // set off a reload.
        connect(localeBox_, &QComboBox::activated, this, [this](int i) { onLocaleChanged(localeBox_->itemData(i).toString()); });
        body->addWidget(localeBox_);
        autoLocale_ = new QCheckBox(QStringLiteral("Langue automatique par contact"), host);
        autoLocale_->setObjectName(QStringLiteral("emailAutoLocale"));
        const QJsonValue autoFlag = filters_.value(u"auto_recipient_locale");
        // Automatic language is on by default: only an explicit JSON false unticks the box, while
        // a missing, null or non-boolean value leaves it ticked.
        autoLocale_->setChecked(!(autoFlag.isBool() && !autoFlag.toBool()));
        body->addWidget(autoLocale_);
        body->addWidget(sheetNote(QStringLiteral("Contacts système : email dans leur langue (FR/EN/TR)"), host));
    }
    body->addWidget(sheetHeading(QStringLiteral("Choisir un template"), host));
    if (!commObjects(filters_.value(u"categories")).isEmpty()) {
        auto* chips = templateCategoryChips(QStringLiteral("emailCategory"), filters_, category_, host);
        connect(chips, &FilterChipBar::valuesChanged, this, [this](const FilterValues& v) {
            // An empty value means no category filter, which rebuildTemplates() takes as showing
            // all the templates.
            category_ = v.value(QStringLiteral("category"));
            rebuildTemplates();
        });
        body->addWidget(chips);
    }
    // The cards have a host of their own, so rebuildTemplates() can replace them without touching
    // the rest of the form.
    templatesHost_ = new QWidget(host);
    new QVBoxLayout(templatesHost_);
    templatesHost_->layout()->setContentsMargins(0, 0, 0, 0);
    body->addWidget(templatesHost_);

    previewCard_ = new QWidget(host);
    previewCard_->setObjectName(QStringLiteral("emailPreviewCard"));
    previewCard_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#emailPreviewCard{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px}")));
    auto* pl = new QVBoxLayout(previewCard_);
    previewText_ = new QLabel(previewCard_);
    previewText_->setObjectName(QStringLiteral("emailPreviewText"));
    previewText_->setWordWrap(true);
    htmlButton_ = new CorvantaButton(QStringLiteral("Aperçu HTML"), CorvantaButton::Look::outlined, R::color(R::accentAlt), previewCard_);
    htmlButton_->setObjectName(QStringLiteral("emailHtmlButton"));
    // The preview is read at the press, so the button opens the latest one received; with no
    // preview or no HTML it does nothing.
    connect(htmlButton_, &QPushButton::clicked, this, [this] {
        const QString html = preview_ ? commText(*preview_, QStringLiteral("body_html")) : QString();
        if (!html.isEmpty()) EmailHtmlPreview::openFullscreen(this, html);
    });
    pl->addWidget(previewText_);
    pl->addWidget(htmlButton_, 0, Qt::AlignLeft);
    body->addWidget(previewCard_);

    body->addWidget(sheetHeading(QStringLiteral("Sujet de l'email"), host));
    subject_ = new QLineEdit(host);
    subject_->setObjectName(QStringLiteral("emailSubject"));
    subject_->setPlaceholderText(QStringLiteral("Objet du message"));
    body->addWidget(subject_);

    // Changes in the picker come back through pickerChanged(). It gets the same limit that
    // confirmSend() checks against.
    picker_ = new EmailMarketingRecipientsPicker(maxRecipients(), [this](QStringList s, QMap<QString, QString> l) { pickerChanged(s, l); }, host);
    body->addWidget(picker_);

    body->addWidget(sheetHeading(QStringLiteral("Destinataires (emails séparés par des virgules)"), host));
    if (const QString hint = commText(filters_, QStringLiteral("recipients_hint")); !hint.isEmpty()) body->addWidget(sheetNote(hint, host));
    recipients_ = new QTextEdit(host);
    recipients_->setObjectName(QStringLiteral("emailRecipients"));
    recipients_->setAcceptRichText(false);
    recipients_->setPlaceholderText(QStringLiteral("client@exemple.com, prospect@exemple.fr"));
    recipients_->setFixedHeight(84);
    // textChanged also fires when the code itself sets the text, which is why setRecipientsText()
    // raises a flag around its write.
    connect(recipients_, &QTextEdit::textChanged, this, &EmailMarketingComposeSheet::recipientsEdited);
    body->addWidget(recipients_);
    count_ = new QLabel(host);
    count_->setObjectName(QStringLiteral("emailRecipientsCount"));
    count_->setAlignment(Qt::AlignRight);
    body->addWidget(count_);

    body->addWidget(sheetHeading(QStringLiteral("Note personnalisée (optionnel)"), host));
    body->addWidget(sheetNote(QStringLiteral("Insérée dans le corps du template"), host));
    note_ = new QTextEdit(host);
    note_->setObjectName(QStringLiteral("emailNote"));
    note_->setAcceptRichText(false);
    note_->setPlaceholderText(QStringLiteral("Message additionnel pour ce prospect…"));
    note_->setFixedHeight(64);
    // Typing a note goes through the delay, whereas the button below asks for the preview at once.
    connect(note_, &QTextEdit::textChanged, this, &EmailMarketingComposeSheet::schedulePreview);
    body->addWidget(note_);
    refresh_ = new CorvantaButton(QStringLiteral("⟳ Actualiser le template"), CorvantaButton::Look::outlined, R::color(R::accentAlt), host);
    refresh_->setObjectName(QStringLiteral("emailRefreshTemplate"));
    connect(refresh_, &QPushButton::clicked, this, &EmailMarketingComposeSheet::loadPreview);
    body->addWidget(refresh_, 0, Qt::AlignRight);
    // The name the desk's callers and tests know the send button by.
    if (frame_->submitButton()) frame_->submitButton()->setObjectName(QStringLiteral("emailSubmit"));
    connect(frame_, &SheetFrame::submitRequested, this, &EmailMarketingComposeSheet::confirmSend);

    // All widgets must exist by now: refresh() counts the addresses in recipients_ and switches
    // both preview buttons, and loadPreview() reads note_.
    rebuildTemplates();
    refresh();
    loadPreview();
}

int EmailMarketingComposeSheet::maxRecipients() const {
    const QJsonValue v = filters_.value(u"max_recipients");
    const qint64 m = commInt(v);
    // A missing, null, zero or negative limit becomes 200: 50 stays 50, while 0 and -1 both give
    // 200.
    return v.isUndefined() || v.isNull() || m <= 0 ? 200 : int(m);
}

// Follows the same rule as the check box's starting state, so a form without the box sends what
// the box would have shown at first.
bool EmailMarketingComposeSheet::autoLocale() const {
    if (autoLocale_) return autoLocale_->isChecked();
    const QJsonValue v = filters_.value(u"auto_recipient_locale");
    return !(v.isBool() && !v.toBool());
}

// Counts through the same commRecipients() call as confirmSend(), so the number under the field
// agrees with the one in the question.
int EmailMarketingComposeSheet::countRecipients() const {
    return int(commRecipients(recipients_->toPlainText(), picked_).addresses.size());
}

// Rebuilds the whole strip rather than updating it, since the category, the chosen key and the
// template list can each change what it shows.
void EmailMarketingComposeSheet::rebuildTemplates() {
    auto* l = static_cast<QVBoxLayout*>(templatesHost_->layout());
    clearLayout(l);
    auto* strip = new QScrollArea(templatesHost_);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setFixedHeight(150);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::smPlus);
    for (const QJsonObject& t : templates_) {
        if (!category_.isEmpty() && commText(t, QStringLiteral("category")) != category_) continue;
        const QString key = commText(t, QStringLiteral("key"));
        auto* card = new QPushButton(cards);
        card->setObjectName(QStringLiteral("emailTemplate_") + key);
        card->setFixedSize(148, 132);
        card->setFont(kitIconTextFont(CorvantaFontSize::caption, QFont::DemiBold));
        card->setText(commGlyph(platformEmailTemplateIcon(commText(t, QStringLiteral("icon")))) + u'\n' +
                      commText(t, QStringLiteral("label")) + u'\n' + commText(t, QStringLiteral("category_label")));
        card->setStyleSheet(CorvantaStyle::themed(key == key_ ? QStringLiteral("QPushButton{background:@violet50;border:2px solid @accentAlt;border-radius:14px;text-align:left;padding:@space.sm}")
                                        : QStringLiteral("QPushButton{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:14px;text-align:left;padding:@space.sm}")));
        // The template is captured by value, because onLocaleChanged() may replace templates_
        // while the card is still there.
        connect(card, &QPushButton::clicked, this, [this, t] { chooseTemplate(t); });
        row->addWidget(card);
    }
    row->addStretch();
    strip->setWidget(cards);
    // The trailing stretch is itself a layout item: three matching cards give a count of 4, and
    // none gives 1, which hides the strip and brings up the note instead.
    strip->setVisible(row->count() > 1);
    l->addWidget(strip);
    if (row->count() <= 1) l->addWidget(sheetNote(QStringLiteral("Aucun template dans cette catégorie"), templatesHost_));
}

// tpl lives in the pressed card's connection, so its key and subject are read before
// rebuildTemplates() replaces the cards. isModified() is true only for edits by the user and
// setText() clears it, so a subject filled in from one template can still be replaced by the next.
void EmailMarketingComposeSheet::chooseTemplate(const QJsonObject& tpl) {
    key_ = commText(tpl, QStringLiteral("key"));
    // The template's subject only while the operator has not written one.
    if (!subject_->isModified() || subject_->text().trimmed().isEmpty()) subject_->setText(commText(tpl, QStringLiteral("subject")));
    rebuildTemplates();
    schedulePreview();
}

void EmailMarketingComposeSheet::schedulePreview() { previewTimer_->start(); }

// Asks for a preview of the current template, locale and note. It is reached from the timer, the
// refresh button, a change of locale and the constructor.
void EmailMarketingComposeSheet::loadPreview() {
    // A direct call already covers the change the timer was waiting on, so the pending run is
    // cancelled to avoid a second request.
    previewTimer_->stop();
    previewLoading_ = true;
    refresh();
    const int g = previewRequest_.start();
    PlatformEmailMarketingApi::instance().fetchPreview(key_, locale_, note_->toPlainText().trimmed(), this,
                                                       [this, g](PlatformRead<PlatformCampaignPreview> r) {
                                                           // Only the newest request may touch the form. If
                                                           // request 2 starts before request 1 is answered, the
                                                           // first answer returns here and the buttons stay
                                                           // disabled until the second arrives.
                                                           if (!previewRequest_.isCurrent(g)) return;
                                                           previewLoading_ = false;
                                                           // After a failed read the previous preview stays on
                                                           // show, and the refresh() below enables the buttons
                                                           // again.
                                                           if (r.ok() && r.data->templateData) {
                                                               preview_ = r.data->templateData;
                                                               if (!subject_->isModified() || subject_->text().trimmed().isEmpty())
                                                                   subject_->setText(commText(*preview_, QStringLiteral("subject")));
                                                           }
                                                           refresh();
                                                       });
}

// Reloads the templates in the new language, then the preview. An empty or unchanged locale is
// ignored, so choosing the same entry again sends nothing.
void EmailMarketingComposeSheet::onLocaleChanged(const QString& locale) {
    if (locale.isEmpty() || locale == locale_) return;
    locale_ = locale;
    // Set before the templates are requested, so that the preview buttons are already off during
    // this first step.
    previewLoading_ = true;
    refresh();
    const int g = templatesRequest_.start();
    PlatformEmailMarketingApi::instance().fetchTemplates(locale_, this, [this, g](PlatformRead<PlatformCampaignTemplates> r) {
        if (!templatesRequest_.isCurrent(g)) return;
        if (r.ok()) {
            const QList<QJsonObject> list = r.data->templates;
            if (!list.isEmpty()) {
                // The chosen template is kept if the new list still has its key; otherwise the
                // first one of the list takes over. An empty list leaves key_ as it was.
                bool kept = false;
                for (const QJsonObject& t : list) kept = kept || commText(t, QStringLiteral("key")) == key_;
                if (!kept) key_ = commText(list.first(), QStringLiteral("key"), QStringLiteral("presentation_commerce"));
            }
            templates_ = list;
            rebuildTemplates();
        }
        // Runs even when the templates could not be read, because the locale has changed and the
        // preview depends on it.
        loadPreview();
    });
}

void EmailMarketingComposeSheet::setRecipientsText(const QString& text) {
    // setPlainText() emits textChanged before it returns, so the flag is still up when
    // recipientsEdited() runs, and that call only refreshes the count.
    settingRecipients_ = true;
    recipients_->setPlainText(text);
    settingRecipients_ = false;
}

// Carries edits of the field over to the picker. With a and b picked and the text changed to "b,
// c", a loses its pick, its language and its picker mark, b stays picked, and c is simply a typed
// address.
void EmailMarketingComposeSheet::recipientsEdited() {
    if (!settingRecipients_) {
        // An address deleted from the field is no longer picked.
        const QStringList typed = commSplitRecipients(recipients_->toPlainText());
        QStringList kept;
        for (const QString& a : picked_)
            if (typed.contains(a)) kept << a;
            else {
                languages_.remove(a);
                placedByPicker_.remove(a);
            }
        // The picker is updated only when a pick was really lost, not on every keystroke.
        if (kept != picked_) {
            picked_ = kept;
            picker_->setSelection(picked_, languages_);
        }
    }
    refresh();
}

// Merges a new selection into the text and leaves hand-typed addresses alone. With "x, a" in the
// field, where the picker wrote a, changing the selection from a to b gives "x, b". Had a been
// typed by hand before it was ticked, it would stay, because placedByPicker_ does not hold it.
void EmailMarketingComposeSheet::pickerChanged(const QStringList& selection, const QMap<QString, QString>& languages) {
    QStringList pieces = commSplitRecipients(recipients_->toPlainText());
    // What the picker wrote into the field goes when it is unticked or cleared.
    for (const QString& a : picked_)
        if (!selection.contains(a) && placedByPicker_.contains(a)) {
            pieces.removeAll(a);
            placedByPicker_.remove(a);
        }
    // Assigned only after the loop above, which needs the old selection to find what was unticked.
    picked_ = selection;
    languages_ = languages;
    // Repeated addresses are dropped and the order of the field is kept; new picks go to the end,
    // and only those added here are marked as placed by the picker.
    QStringList out;
    for (const QString& p : pieces)
        if (!out.contains(p)) out << p;
    for (const QString& a : picked_)
        if (!out.contains(a)) {
            out << a;
            placedByPicker_.insert(a);
        }
    setRecipientsText(out.join(QStringLiteral(", ")));
    picker_->setSelection(picked_, languages_);
    refresh();
}

// Brings the preview card, the buttons and the counter in line with the members. It sends no
// request, so it can run on every edit. The card stays hidden until a first preview has arrived,
// and a count of zero leaves the counter blank.
void EmailMarketingComposeSheet::refresh() {
    previewCard_->setVisible(preview_.has_value());
    if (preview_) previewText_->setText(commText(*preview_, QStringLiteral("preview")));
    htmlButton_->setEnabled(!previewLoading_);
    refresh_->setEnabled(!previewLoading_);
    const int n = countRecipients();
    count_->setText(n > 0 ? QStringLiteral("%1 email(s)").arg(n) : QString());
}

void EmailMarketingComposeSheet::confirmSend() {
    // A second press does nothing while the frame is busy or the question is still open.
    if (frame_->isBusy() || confirming_) return;
    const QString subject = subject_->text().trimmed();
    const CommRecipients r = commRecipients(recipients_->toPlainText(), picked_);
    // A refusal, judged on the subject, the addresses and the limit, is shown as a message and
    // ends the attempt before any question is asked.
    if (const auto refusal = commRecipientsRefusal(subject, r, maxRecipients())) return Snack::failure(this, *refusal);
    // What goes out is fixed here: the addresses counted in the question.
    QJsonObject fields{{"subject", subject},
                       {"template_key", key_},
                       {"recipients", r.addresses.join(QStringLiteral(", "))},
                       {"custom_note", note_->toPlainText().trimmed()},
                       {"locale", locale_},
                       {"auto_recipient_locale", autoLocale()}};
    // Only languages of addresses that really go out are sent. With languages for a and b but
    // recipients a and c, the object holds a alone, and when nothing is left the field is omitted.
    QJsonObject languages;
    for (auto it = languages_.cbegin(); it != languages_.cend(); ++it)
        if (r.addresses.contains(it.key())) languages.insert(it.key(), it.value());
    if (!languages.isEmpty()) fields.insert("recipient_locales", languages);
    // confirming_ goes by address so that the helper can change the flag tested at the top. The
    // action has no id, as the campaign does not exist yet.
    confirmCampaignSend(frame_, this, &confirming_, QStringLiteral("Envoyer la campagne ?"), commEmailConfirmText(subject, int(r.addresses.size())),
                        campaignAction<PlatformEmailMarketingApi>(QStringLiteral("send"), std::nullopt, fields));
}
