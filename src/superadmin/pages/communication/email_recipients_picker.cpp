#include "superadmin/pages/communication/email_recipients_picker.h"

#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/services/platform_communication_api.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

EmailMarketingRecipientsPicker::EmailMarketingRecipientsPicker(int maxRecipients, Changed changed, QWidget* parent)
    : QWidget(parent), max_(maxRecipients), changed_(std::move(changed)) {
    setObjectName(QStringLiteral("emailRecipientsPicker"));
    setStyleSheet(CorvantaStyle::themed(QStringLiteral("#emailRecipientsPicker{background:@surfaceCard;border:1px solid @borderSubtle;border-radius:12px}")));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::sm, CorvantaSpace::smPlus, CorvantaSpace::sm);
    header_ = new QPushButton(this);
    header_->setObjectName(QStringLiteral("emailRecipientsHeader"));
    header_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{text-align:left;border:none;background:transparent;padding:@space.s}")));
    connect(header_, &QPushButton::clicked, this, &EmailMarketingRecipientsPicker::toggleExpanded);
    col->addWidget(header_);
    body_ = new QWidget(this);
    auto* bl = new QVBoxLayout(body_);
    bl->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(body_);
    search_->setObjectName(QStringLiteral("emailRecipientsSearch"));
    search_->setPlaceholderText(QStringLiteral("Email, entreprise, boutique…"));
    connect(search_, &QLineEdit::returnPressed, this, [this] { load(search_->text().trimmed()); });
    auto* go = new CorvantaButton(QStringLiteral("Rechercher"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accentAlt), body_);
    go->setObjectName(QStringLiteral("emailRecipientsGo"));
    connect(go, &QPushButton::clicked, this, [this] { load(search_->text().trimmed()); });
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(go);
    bl->addLayout(searchRow);
    auto* buttons = new QHBoxLayout;
    all_ = new CorvantaButton(QStringLiteral("Tout sélectionner"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accentAlt), body_);
    all_->setObjectName(QStringLiteral("emailRecipientsAll"));
    clear_ = new CorvantaButton(QStringLiteral("Effacer"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::textMuted), body_);
    clear_->setObjectName(QStringLiteral("emailRecipientsClear"));
    connect(all_, &QPushButton::clicked, this, &EmailMarketingRecipientsPicker::selectAllVisible);
    connect(clear_, &QPushButton::clicked, this, &EmailMarketingRecipientsPicker::clearSelection);
    buttons->addWidget(all_);
    buttons->addWidget(clear_);
    buttons->addStretch();
    bl->addLayout(buttons);
    auto* stateHost = new QWidget(body_);
    state_ = new QStackedLayout(stateHost);
    spinnerPage_ = new QWidget(stateHost);
    auto* sl = new QVBoxLayout(spinnerPage_);
    sl->addWidget(new CorvantaProgressRing(22, 2, QColor(CorvantaRole::accentAlt), spinnerPage_), 0, Qt::AlignCenter);
    errorPage_ = new QWidget(stateHost);
    auto* el = new QVBoxLayout(errorPage_);
    errorText_ = new QLabel(errorPage_);
    errorText_->setObjectName(QStringLiteral("emailRecipientsError"));
    errorText_->setAlignment(Qt::AlignCenter);
    errorText_->setWordWrap(true);
    auto* retry = new CorvantaButton(QStringLiteral("Réessayer"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accentAlt), errorPage_);
    retry->setObjectName(QStringLiteral("emailRecipientsRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { load(search_->text().trimmed()); });
    el->addWidget(errorText_);
    el->addWidget(retry, 0, Qt::AlignCenter);
    emptyText_ = new QLabel(QStringLiteral("Aucun contact trouvé"), stateHost);
    emptyText_->setObjectName(QStringLiteral("emailRecipientsEmpty"));
    emptyText_->setAlignment(Qt::AlignCenter);
    list_ = new QListWidget(stateHost);
    list_->setObjectName(QStringLiteral("emailRecipientsList"));
    list_->setMaximumHeight(280);
    list_->setSpacing(CorvantaSpace::xxs);
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (rendering_) return;
        const int row = list_->row(item);
        if (row >= 0 && row < contacts_.size()) toggleItem(contacts_[row]);
    });
    for (QWidget* w : {spinnerPage_, errorPage_, static_cast<QWidget*>(emptyText_), static_cast<QWidget*>(list_)}) state_->addWidget(w);
    bl->addWidget(stateHost);
    col->addWidget(body_);
    render();
}

QString EmailMarketingRecipientsPicker::normalised(const QJsonObject& c) {
    return ApiRead::text(c.value(u"email")).value_or(QString()).trimmed().toLower();
}

QString EmailMarketingRecipientsPicker::headerText(int n) {
    return n > 0 ? QStringLiteral("%1 sélectionné%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"))
                 : QStringLiteral("Choisir parmi les emails enregistrés");
}

void EmailMarketingRecipientsPicker::setSelection(const QStringList& selection, const QMap<QString, QString>& languages) {
    selection_ = selection;
    languages_ = languages;
    render();
}

void EmailMarketingRecipientsPicker::toggleExpanded() {
    expanded_ = !expanded_;
    render();
    if (expanded_ && contacts_.isEmpty() && !loading_) load(QString());
}

void EmailMarketingRecipientsPicker::load(const QString& query) {
    loading_ = true;
    error_.reset();
    render();
    const int g = latest_.start();
    PlatformEmailMarketingApi::instance().fetchRecipients(query, this, [this, g](PlatformRead<PlatformEmailRecipients> r) {
        if (!latest_.isCurrent(g)) return;
        loading_ = false;
        if (r.ok()) contacts_ = r.data->items;
        else error_ = r.error.value_or(QStringLiteral("Erreur"));
        render();
    });
}

void EmailMarketingRecipientsPicker::toggleItem(const QJsonObject& contact) {
    const QString address = normalised(contact);
    if (address.isEmpty()) return render();
    QStringList selection = selection_;
    QMap<QString, QString> languages = languages_;
    if (selection.contains(address)) {
        selection.removeAll(address);
        languages.remove(address);
    } else if (selection.size() >= max_) {
        Snack::failure(this, QStringLiteral("Maximum %1 destinataires").arg(max_));
        return render();
    } else {
        selection << address;
        languages.insert(address, commText(contact, QStringLiteral("locale"), QStringLiteral("fr_FR")));
    }
    if (changed_) changed_(selection, languages);
}

void EmailMarketingRecipientsPicker::selectAllVisible() {
    QStringList selection = selection_;
    QMap<QString, QString> languages = languages_;
    for (const QJsonObject& c : contacts_) {
        if (selection.size() >= max_) break;
        const QString a = normalised(c);
        if (a.isEmpty() || !a.contains(u'@')) continue;
        if (!selection.contains(a)) selection << a;
        languages.insert(a, commText(c, QStringLiteral("locale"), QStringLiteral("fr_FR")));
    }
    if (changed_) changed_(selection, languages);
}

void EmailMarketingRecipientsPicker::clearSelection() {
    if (changed_) changed_({}, {});
}

void EmailMarketingRecipientsPicker::render() {
    rendering_ = true;
    header_->setText(QStringLiteral("👥  Contacts du système — ") + headerText(int(selection_.size())) +
                     (expanded_ ? QStringLiteral("  ▴") : QStringLiteral("  ▾")));
    body_->setVisible(expanded_);
    all_->setEnabled(!contacts_.isEmpty());
    clear_->setEnabled(!selection_.isEmpty());
    if (loading_) state_->setCurrentWidget(spinnerPage_);
    else if (error_) {
        errorText_->setText(*error_);
        state_->setCurrentWidget(errorPage_);
    } else if (contacts_.isEmpty()) state_->setCurrentWidget(emptyText_);
    else state_->setCurrentWidget(list_);
    if (list_->count() != contacts_.size()) {
        list_->clear();
        for (int i = 0; i < contacts_.size(); ++i) list_->addItem(new QListWidgetItem);
    }
    for (int i = 0; i < contacts_.size(); ++i) {
        const QJsonObject& c = contacts_[i];
        QListWidgetItem* item = list_->item(i);
        const QString name = commText(c, QStringLiteral("contact_name")).trimmed();
        const QString email = ApiRead::text(c.value(u"email")).value_or(QString());
        QStringList lines{name.isEmpty() ? email : name};
        if (!name.isEmpty()) lines << email;
        QStringList sub;
        for (const char* k : {"enterprise_name", "shop_label", "source_label"})
            if (const QString t = commText(c, QString::fromLatin1(k)); !t.isEmpty()) sub << t;
        if (!sub.isEmpty()) lines << sub.join(QStringLiteral(" · "));
        if (const QString l = commText(c, QStringLiteral("locale")); !l.isEmpty()) lines << QStringLiteral("Langue : ") + l;
        item->setText(lines.join(u'\n'));
        const QString a = normalised(c);
        // A contact without an address has nothing to tick.
        item->setFlags(a.isEmpty() ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(selection_.contains(a) && !a.isEmpty() ? Qt::Checked : Qt::Unchecked);
        item->setBackground(selection_.contains(a) && !a.isEmpty() ? QColor(CorvantaPalette::violet50) : QColor(CorvantaPalette::white));
    }
    rendering_ = false;
}
