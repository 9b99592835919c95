/*
 * Builds the foldable contact block and keeps what it shows in step with its fields. load() fills
 * contacts_ from the service, and render() turns the fields into header text, button states, the
 * visible panel and the list's cards. A tick, a select-all or a clear never writes selection_: it
 * builds new values and hands them to changed_. Only setSelection() stores a selection and
 * redraws, so the owner has to call it after accepting a change, or the ticks stay as they were.
 */
#include "superadmin/pages/communication/email_recipients_picker.h"

#include "app/kit/card_delegate.h"
#include "app/kit/kit_card.h"
#include "app/kit/load_state.h"
#include "app/kit/record_list_model.h"
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/services/platform_communication_api.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
using R = CorvantaRole;
// Upper bound in pixels for the list; render() makes the list shorter when its rows need less.
constexpr int kRecipientsListHeight = 280;
} // namespace

// render() must stay the last call here: it uses the header, buttons, panels, list and model, and
// those pointers hold nothing usable until the lines above have set them.
EmailMarketingRecipientsPicker::EmailMarketingRecipientsPicker(int maxRecipients, Changed changed, QWidget* parent)
    : QWidget(parent), max_(maxRecipients), changed_(std::move(changed)) {
    setObjectName(QStringLiteral("emailRecipientsPicker"));
    auto* frame = new KitCard(this, CorvantaShape::control);

    auto* header = new CorvantaTapBox;
    header->setObjectName(QStringLiteral("emailRecipientsHeader"));
    header->setCursor(Qt::PointingHandCursor);
    headerText_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
    headerText_->setObjectName(QStringLiteral("emailRecipientsHeaderText"));
    chevron_ = corvantaIcon(LucideIcons::chevronDown, 18, R::color(R::textMuted));
    header->setLayout(rowLayout({new KitIconTile(LucideIcons::users, R::color(R::accentAlt), corvantaAlpha(R::accentAlt, 0.12), 32),
                                 layoutItem(layoutHost(columnLayout({new CorvantaText(QStringLiteral("Contacts du système"),
                                                                           CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary)),
                                                          headerText_},
                                                         CorvantaSpace::xxs)),
                                            1),
                                 chevron_},
                                CorvantaSpace::smPlus, {CorvantaSpace::xs, CorvantaSpace::xs, CorvantaSpace::xs, CorvantaSpace::xs}));
    connect(header, &CorvantaTapBox::clicked, this, &EmailMarketingRecipientsPicker::toggleExpanded);

    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("emailRecipientsSearch"));
    search_->setPlaceholderText(QStringLiteral("Email, entreprise, boutique…"));
    search_->setClearButtonEnabled(true);
    search_->setFont(CorvantaType::font(TypeStyle::body));
    search_->setStyleSheet(CorvantaStyle::searchField());
    // Typing alone sends no request; Enter and the button both search for the trimmed text.
    connect(search_, &QLineEdit::returnPressed, this, [this] { load(search_->text().trimmed()); });
    auto* go = new CorvantaButton(QStringLiteral("Rechercher"), CorvantaButton::Look::outlined, R::color(R::accentAlt));
    go->setObjectName(QStringLiteral("emailRecipientsGo"));
    go->setLeadingIcon(LucideIcons::search, 16);
    connect(go, &QPushButton::clicked, this, [this] { load(search_->text().trimmed()); });
    all_ = new CorvantaButton(QStringLiteral("Tout sélectionner"), CorvantaButton::Look::ghost, R::color(R::accentAlt));
    all_->setObjectName(QStringLiteral("emailRecipientsAll"));
    clear_ = new CorvantaButton(QStringLiteral("Effacer"), CorvantaButton::Look::ghost, R::color(R::textMuted));
    clear_->setObjectName(QStringLiteral("emailRecipientsClear"));
    connect(all_, &QPushButton::clicked, this, &EmailMarketingRecipientsPicker::selectAllVisible);
    connect(clear_, &QPushButton::clicked, this, &EmailMarketingRecipientsPicker::clearSelection);

    loadState_ = new LoadStateView(QStringLiteral("emailRecipients"));
    // A retry reads the field again, so text edited since the failed request is what gets
    // searched.
    connect(loadState_, &LoadStateView::retryRequested, this, [this] { load(search_->text().trimmed()); });
    auto* empty = new CorvantaText(QStringLiteral("Aucun contact trouvé"), CorvantaType::font(TypeStyle::body), R::color(R::textMuted));
    empty->setAlignment(Qt::AlignCenter);
    emptyText_ = layoutHost(columnLayout({layoutItem(empty, 0, Qt::AlignCenter)}, 0, {0, CorvantaSpace::md, 0, CorvantaSpace::md}));
    emptyText_->setObjectName(QStringLiteral("emailRecipientsEmpty"));

    // A contact's card: a box ticked when it is picked, its name, address, places and language.
    model_ = new RecordListModel<QJsonObject>([this](const QJsonObject& c) {
        const QString name = commText(c, QStringLiteral("contact_name")).trimmed();
        const QString email = ApiRead::text(c.value(u"email")).value_or(QString());
        QStringList lines;
        // Without a name the address is already the card's title, so it is left out of the lines
        // below.
        if (!name.isEmpty()) lines << email;
        QStringList places;
        for (const char* k : {"enterprise_name", "shop_label", "source_label"})
            if (const QString t = commText(c, QString::fromLatin1(k)); !t.isEmpty()) places << t;
        if (!places.isEmpty()) lines << places.join(QStringLiteral(" · "));
        if (const QString l = commText(c, QStringLiteral("locale")); !l.isEmpty()) lines << QStringLiteral("Langue : ") + l;
        const QString address = normalised(c);
        const bool ticked = !address.isEmpty() && selection_.contains(address);
        RowCard card{name.isEmpty() ? email : name, lines.join(u'\n')};
        card.icon = ticked ? LucideIcons::squareCheck : LucideIcons::square;
        card.emphasised = ticked;
        card.chevron = false;
        if (address.isEmpty()) card.status = Status::neutral(QStringLiteral("Sans adresse"));
        return card;
    }, {}, this);
    list_ = new KitListView;
    list_->setObjectName(QStringLiteral("emailRecipientsList"));
    list_->setModel(model_);
    list_->setMaximumHeight(kRecipientsListHeight);
    // The row number is checked against contacts_ before it is used as an index.
    connect(list_, &KitListView::rowOpened, this, [this](int row) {
        if (row >= 0 && row < contacts_.size()) toggleItem(contacts_[row]);
    });

    state_ = new QStackedWidget;
    // The three panels share one place, and render() picks which is shown: load state, empty text
    // or list.
    for (QWidget* w : {static_cast<QWidget*>(loadState_), emptyText_, static_cast<QWidget*>(list_)}) state_->addWidget(w);
    body_ = layoutHost(columnLayout({rowLayout({layoutItem(search_, 1), go}, CorvantaSpace::sm),
                                     rowLayout({all_, clear_, layoutStretch()}, CorvantaSpace::sm), state_},
                                    CorvantaSpace::sm, {0, CorvantaSpace::sm, 0, 0}));
    frame->setLayout(columnLayout({header, body_}, 0,
                                  {CorvantaSpace::smPlus, CorvantaSpace::sm, CorvantaSpace::smPlus, CorvantaSpace::sm}));
    setLayout(columnLayout({frame}));
    render();
}

// Gives the key used for selections, ticks and the language map. A missing address becomes an
// empty string, which callers treat as "cannot be selected".
QString EmailMarketingRecipientsPicker::normalised(const QJsonObject& c) {
    return ApiRead::text(c.value(u"email")).value_or(QString()).trimmed().toLower();
}

// Zero gives the invitation to choose, 1 gives "1 sélectionné" and 3 gives "3 sélectionnés".
QString EmailMarketingRecipientsPicker::headerText(int n) {
    return n > 0 ? QStringLiteral("%1 sélectionné%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"))
                 : QStringLiteral("Choisir parmi les emails enregistrés");
}

// A row outside contacts_ or a contact without an address counts as not ticked.
bool EmailMarketingRecipientsPicker::isTicked(int row) const {
    if (row < 0 || row >= contacts_.size()) return false;
    const QString a = normalised(contacts_[row]);
    return !a.isEmpty() && selection_.contains(a);
}

// Does not call changed_, so the owner can call it from inside that callback without starting a
// loop.
void EmailMarketingRecipientsPicker::setSelection(const QStringList& selection, const QMap<QString, QString>& languages) {
    selection_ = selection;
    languages_ = languages;
    render();
}

// Opening loads the unfiltered contacts whenever none are held and no request is running. That
// includes a reopening after an empty answer or a failed first load, not just the first time.
void EmailMarketingRecipientsPicker::toggleExpanded() {
    expanded_ = !expanded_;
    render();
    if (expanded_ && contacts_.isEmpty() && !loading_) load(QString());
}

// Shows the loading state at once, then fetches. The contacts already held stay in contacts_ until
// a successful answer replaces them, so a failure does not lose them.
void EmailMarketingRecipientsPicker::load(const QString& query) {
    loading_ = true;
    error_.reset();
    render();
    const int g = latest_.start();
    PlatformEmailMarketingApi::instance().fetchRecipients(query, this, [this, g](PlatformRead<PlatformEmailRecipients> r) {
        // If "a" is searched and then "b", a late answer for "a" stops here, before loading_ is
        // touched, so the loading state stays up for "b".
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (r.ok()) contacts_ = r.data->items;
        else error_ = r.error.value_or(QStringLiteral("Erreur"));
        render();
    });
}

// Works on copies of the selection and languages, which reach this widget again through
// setSelection(). The two refusals, no address and a full selection, only redraw.
void EmailMarketingRecipientsPicker::toggleItem(const QJsonObject& contact) {
    const QString address = normalised(contact);
    if (address.isEmpty()) return render();
    QStringList selection = selection_;
    QMap<QString, QString> languages = languages_;
    // Removal is tested before the maximum, so a full selection can still be unticked. With a
    // maximum of 3 and three picked, tapping a picked contact removes it, while tapping a fourth
    // shows the message.
    if (selection.contains(address)) {
        selection.removeAll(address);
        languages.remove(address);
    } else if (selection.size() >= max_) {
        Snack::failure(this, QStringLiteral("Maximum %1 destinataires").arg(max_));
        return render();
    } else {
        selection << address;
        // The language is stored under the same normalised address as the selection; a contact
        // without one gets fr_FR.
        languages.insert(address, commText(contact, QStringLiteral("locale"), QStringLiteral("fr_FR")));
    }
    if (changed_) changed_(selection, languages);
}

// Adds every loaded contact that fits, including those scrolled out of view, and keeps addresses
// picked in earlier searches.
void EmailMarketingRecipientsPicker::selectAllVisible() {
    QStringList selection = selection_;
    QMap<QString, QString> languages = languages_;
    for (const QJsonObject& c : contacts_) {
        // Tested before each contact: with a maximum of 3 and two picked, the first new address is
        // added and the loop ends at the next contact.
        if (selection.size() >= max_) break;
        const QString a = normalised(c);
        if (a.isEmpty() || !a.contains(u'@')) continue;
        if (!selection.contains(a)) selection << a;
        // Runs for addresses already selected too, so their language is set again from the
        // contact.
        languages.insert(a, commText(c, QStringLiteral("locale"), QStringLiteral("fr_FR")));
    }
    if (changed_) changed_(selection, languages);
}

// Asks for an empty selection, which also drops addresses that are not among the contacts now
// listed.
void EmailMarketingRecipientsPicker::clearSelection() {
    if (changed_) changed_({}, {});
}

// Redraws everything from the fields and changes none of them, so it can be called after any
// change of state.
void EmailMarketingRecipientsPicker::render() {
    headerText_->setText(headerText(int(selection_.size())));
    setCorvantaIcon(chevron_, expanded_ ? LucideIcons::chevronUp : LucideIcons::chevronDown, 18, R::color(R::textMuted));
    body_->setVisible(expanded_);
    all_->setEnabled(!contacts_.isEmpty());
    clear_->setEnabled(!selection_.isEmpty());
    // Loading wins over an error, and an error over the rows, so contacts kept from an earlier
    // search stay hidden until the request succeeds.
    if (loading_) {
        loadState_->showLoading();
        state_->setCurrentWidget(loadState_);
    } else if (error_) {
        loadState_->showError(*error_);
        state_->setCurrentWidget(loadState_);
    } else {
        state_->setCurrentWidget(contacts_.isEmpty() ? emptyText_ : static_cast<QWidget*>(list_));
    }
    // A tick redraws the cards where the operator is in the list.
    const int scrolled = list_->verticalScrollBar()->value();
    model_->replace(contacts_);
    list_->verticalScrollBar()->setValue(scrolled);
    // The list is as tall as its cards plus the frame at top and bottom, up to the cap. Three rows
    // of 70 with a frame of 1 give 212; five such rows would need 352 and get 280, and the list
    // scrolls.
    int height = 0;
    for (int i = 0; i < model_->count(); ++i) height += CardDelegate::rowHeight(model_->cardAt(i));
    list_->setFixedHeight(qMin(height + 2 * list_->frameWidth(), kRecipientsListHeight));
}
