/*
 * Shows help articles from the server in a paged list under a hero, four counters and category
 * tiles. Each first page also brings the statistics, category options, contacts, ticket counts and
 * the reader's role, which are stored here and drawn by showAnswerParts. A tile changes the
 * category and reloads the list, and the next fetch sends it along with the search text and flag.
 * The sheets receive the stored objects, so they show the state of the last first page, and they
 * ask for a reload through callbacks. Until the first answer the role is empty, so the create
 * button stays hidden.
 */
#include "superadmin/pages/operations/platform_help_screen.h"

#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "superadmin/pages/operations/help_sheets.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "superadmin/services/platform_support_api.h"
#include "app/kit/kit_card.h"
#include "app/kit/flow_box.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Static, so it draws from the article alone. The "guide" icon stands in only for a missing or
// null category, and anything but the boolean true in "is_published" reads as "Brouillon".
RowCard PlatformHelpScreen::card(const QJsonObject& a) {
    RowCard c;
    c.icon = helpCategoryIcon(platformText(a, "category", QStringLiteral("guide")));
    c.title = platformText(a, "title");
    c.subtitle = platformText(a, "summary");
    c.badge = Status::info(platformText(a, "category_label"));
    c.status = platformIsTrue(a.value(QLatin1String("is_published"))) ? Status::success(QStringLiteral("Publié"))
                                                                       : Status::neutral(QStringLiteral("Brouillon"));
    return c;
}

// Fills the list's setup, builds the widgets above it, then creates the list and hands them over.
// The callbacks capture this and run later, so they read the members as they are at that time.
PlatformHelpScreen::PlatformHelpScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformHelpScreen"));
    auto s = ListScreen<QJsonObject>::Setup{};
    // Assigning through the base reference replaces the whole shared configuration at once, so
    // single fields must be adjusted after this line or they would be overwritten.
    static_cast<ListScreenBase::Config&>(s) =
        platformListConfig(QStringLiteral("platformHelp"), QStringLiteral("Rechercher un guide, procédure, FAQ…"),
                           LucideIcons::bookOpen, QStringLiteral("Aucun article trouvé"), QString());
    s.pageSize = 30;
    s.filters = {FilterSpec::fromMeta(QStringLiteral("flag"), Tr3::untranslated(u"Filtre"), QStringLiteral("flags"), QStringLiteral("value"),
                                      QStringLiteral("label"))};
    s.filters[0].chips = true;
    s.emptyAction = ListScreenBase::Create{Tr3::untranslated(u"Contacter le support"), LucideIcons::lifeBuoy,
                                           [this](ListScreenBase*) { openContacts(); }};
    // Runs for each page the list asks for. The category is read from category_ at the time of the
    // call, which is why openCategory sets it before reloading.
    s.fetch = [this](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        const int page = q.page;
        // The field's current text is sent, submitted or not, so a category click keeps what was
        // typed. list_ is still null while the list is being constructed, and the query's own text
        // serves then.
        const QString text = list_ ? list_->searchText().trimmed() : q.text;
        QPointer<PlatformHelpScreen> self(this);
        PlatformHelpApi::instance().fetchList(page, text, category_, q.value(QStringLiteral("flag")), rx,
                                              [self, done, page](PlatformRead<PlatformHelpListResult> r) {
                                                  // A failed read leaves before any member is touched,
                                                  // so counters, tiles and contacts keep their last
                                                  // good values.
                                                  if (!r.data) return done(PageResult<QJsonObject>::failure(r.error.value_or(QStringLiteral("Erreur"))));
                                                  PageResult<QJsonObject> out;
                                                  out.rows = r.data->items;
                                                  // A missing or zero "total_pages" counts as one
                                                  // page. With 3 pages, page 2 gives 2 < 3 and more
                                                  // follows, while page 3 gives 3 < 3 and the list
                                                  // ends.
                                                  const qint64 total = platformInt(r.data->pagination.value(QLatin1String("total_pages")));
                                                  out.hasMore = page < (total > 0 ? total : 1);
                                                  // Only the first page refreshes the surroundings.
                                                  // Further pages just add rows, so scrolling doesn't
                                                  // rebuild the tiles.
                                                  if (page == 1) {
                                                      out.options = r.data->filters;
                                                      // The screen may be gone when the answer arrives.
                                                      // Only the member updates depend on it, and done is
                                                      // called either way.
                                                      if (self) {
                                                          self->stats_ = r.data->stats;
                                                          self->filters_ = r.data->filters;
                                                          self->contacts_ = r.data->contacts;
                                                          self->tickets_ = r.data->stats.value(QLatin1String("support_tickets")).toObject();
                                                          // A role that is not a string becomes empty, which
                                                          // isSuperAdmin reads as no right to create.
                                                          const QJsonValue role = r.data->stats.value(QLatin1String("current_role"));
                                                          self->role_ = role.isString() ? role.toString() : QString();
                                                          // Runs once all the members above are set, because
                                                          // it draws from several of them together.
                                                          self->showAnswerParts();
                                                      }
                                                  }
                                                  done(std::move(out));
                                              });
    };
    s.card = card;
    // A missing or non-numeric id reads as 0, so the rows need numeric ids to be told apart.
    s.id = [](const QJsonObject& a) { return platformInt(a.value(QLatin1String("id"))); };
    s.open = [this](ListScreenBase*, const QJsonObject& a) { openDetail(a); };

    auto* hero = kitGradientBox(CorvantaShape::hero, false, nullptr);
    hero->setObjectName(QStringLiteral("platformHelpHero"));
    auto* hl = new QVBoxLayout(hero);
    hl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::cardSide, CorvantaSpace::lgPlus, CorvantaSpace::cardSide);
    auto* title = new QLabel(QStringLiteral("Aide propriétaire"), hero);
    title->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white;font-size:@font.title2;font-weight:800")));
    auto* sub = new QLabel(QStringLiteral("Documentation & support"), hero);
    sub->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@white/220")));
    auto* contacts = platformButton(QStringLiteral("Support & contacts"), true, hero, CorvantaPalette::indigo900);
    contacts->setObjectName(QStringLiteral("platformHelpContacts"));
    connect(contacts, &QPushButton::clicked, this, &PlatformHelpScreen::openContacts);
    create_ = platformButton(QStringLiteral("Nouvel article"), CorvantaButton::Look::tonal, hero, CorvantaRole::textOnAccent);
    create_->setObjectName(QStringLiteral("platformHelpCreate"));
    connect(create_, &QPushButton::clicked, this, &PlatformHelpScreen::openCreate);
    hl->addWidget(title);
    hl->addWidget(sub);
    hl->addWidget(contacts);
    hl->addWidget(create_);

    auto* statsRow = new QWidget;
    auto* sr = new QHBoxLayout(statsRow);
    sr->setContentsMargins(0, 0, 0, 0);
    // The order is a contract with showAnswerParts, which fills statValues_ by index: 0 articles,
    // 1 tickets, 2 procedures, 3 FAQ. Move an entry here and its index there must move too.
    const QList<std::tuple<QString, char32_t, QString>> stats{{QStringLiteral("Articles"), helpCategoryIcon("guide"), "articles"},
                                                              {QStringLiteral("Tickets"), LucideIcons::lifeBuoy, "tickets"},
                                                              {QStringLiteral("Procédures"), helpCategoryIcon("procedure"), "procedures"},
                                                              {QStringLiteral("FAQ"), helpCategoryIcon("faq"), "faq"}};
    for (const auto& [label, icon, key] : stats) {
        auto* tile = new KitCard(statsRow, 14);
        auto* tl = new QVBoxLayout(tile);
        tl->setContentsMargins(CorvantaSpace::smPlus, CorvantaSpace::sm, CorvantaSpace::smPlus, CorvantaSpace::sm);
        auto* v = new QLabel(QStringLiteral("0"), tile);
        v->setObjectName(QStringLiteral("platformHelpStat_") + key);
        v->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-weight:800;font-size:@font.title3;color:@slate900")));
        auto* l = new QLabel(label, tile);
        l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500")));
        tl->addWidget(v);
        tl->addWidget(l);
        statValues_ << v;
        sr->addWidget(tile, 1);
    }
    categoriesHolder_ = new QWidget;
    categoriesHolder_->setObjectName(QStringLiteral("platformHelpCategories"));
    // A layout built with a widget as its parent installs itself on it, so it is reached through
    // layout() from here on and needs no member.
    new QVBoxLayout(categoriesHolder_);
    categoriesHolder_->layout()->setContentsMargins(0, 0, 0, 0);

    // The setup is moved away and must not be read below. list_ is assigned only when the
    // constructor returns, which is the null case the fetch callback tests for.
    list_ = new ListScreen<QJsonObject>(std::move(s));
    list_->addTopWidget(hero);
    list_->addTopWidget(statsRow);
    list_->addTopWidget(categoriesHolder_);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
    // A first drawing from empty objects: counters at 0, no category tiles and no create button
    // until an answer comes.
    showAnswerParts();
}

// Redraws everything outside the rows from the stored answer and category_, without a request. It
// can run at any time after construction, because missing keys read as 0 or as an empty list.
void PlatformHelpScreen::showAnswerParts() {
    create_->setVisible(isSuperAdmin());
    const QJsonObject byCategory = stats_.value(QLatin1String("by_category")).toObject();
    // The test on empty text covers both a missing key and an empty value, so a counter never
    // shows blank.
    const auto count = [&](const char* k) {
        const QString t = platformText(byCategory, k);
        return t.isEmpty() ? QStringLiteral("0") : t;
    };
    // Published over total: 12 published of 15 gives "12/15".
    statValues_[0]->setText(QStringLiteral("%1/%2").arg(platformInt(stats_.value(QLatin1String("articles_published"))))
                                .arg(platformInt(stats_.value(QLatin1String("articles_total")))));
    statValues_[1]->setText(QString::number(platformInt(tickets_.value(QLatin1String("open")))));
    statValues_[2]->setText(count("procedure"));
    statValues_[3]->setText(count("faq"));

    // Category tiles: rebuilt from the answer's options.
    // Later: a tile's own click may be what rebuilds them.
    if (categories_) {
        // Deletion waits for the event loop, so the old tiles are hidden now or they would show
        // beside the new ones until then.
        categories_->hide();
        categories_->deleteLater();
    }
    categories_ = new KitFlowBox(CorvantaSpace::sm, CorvantaSpace::sm, categoriesHolder_);
    categoriesHolder_->layout()->addWidget(categories_);
    bool any = false;
    for (const QJsonValue& v : filters_.value(QLatin1String("categories")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString value = platformText(o, "value");
        // An empty value means "no category" in category_, so an option without a value could not
        // be told from a cleared choice and is skipped.
        if (value.isEmpty()) continue;
        any = true;
        const bool selected = value == category_;
        auto* tile = new QPushButton(platformText(o, "label", value), categories_);
        tile->setObjectName(QStringLiteral("platformHelpCategory_") + value);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet(CorvantaStyle::themed(selected ? QStringLiteral("QPushButton{background:@white;border:2px solid @indigo600;border-radius:12px;"
                                                      "padding:@space.sm @space.md;font-weight:700;color:@indigo600}")
                                     : QStringLiteral("QPushButton{background:@white;border:1px solid @slate200;border-radius:12px;"
                                                      "padding:@space.sm @space.md;color:@slate700}")));
        // Clicking the selected tile clears the category: with "faq" selected, "faq" sends an
        // empty value and "guide" sends "guide". The captured state stays right because
        // openCategory rebuilds the tiles on each change.
        connect(tile, &QPushButton::clicked, this, [this, value, selected] { openCategory(selected ? QString() : value); });
        categories_->addItem(tile);
    }
    // Hides the holder when no option had a usable value, so an empty band doesn't take up room.
    categoriesHolder_->setVisible(any);
}

// Redraws the tiles from the options already held, so the new choice is visible before the answer,
// then reloads. The category must be set first since both steps read it.
void PlatformHelpScreen::openCategory(const QString& value) {
    category_ = value;
    showAnswerParts();
    list_->reload();
}

void PlatformHelpScreen::openContacts() { HelpContactSheet::open(this, contacts_, tickets_); }

// The sheet has two ways back: a callback that reloads whenever it is called, and a result that
// reloads only when it holds true. An absent or false result leaves the list alone. Both check
// that the screen still exists.
void PlatformHelpScreen::openDetail(const QJsonObject& article) {
    QPointer<PlatformHelpScreen> self(this);
    HelpArticleDetailSheet::open(this, platformInt(article.value(QLatin1String("id"))), article, filters_, contacts_, tickets_, role_,
                                 [self] { if (self) self->list_->reload(); },
                                 [self](std::optional<bool> r) {
                                     if (self && r && *r) self->list_->reload();
                                 });
}

void PlatformHelpScreen::openCreate() {
    // One sheet at a time: a second press while one is open does nothing.
    if (CorvantaModalRoute::topmost(window())) return;
    // The button is hidden from other roles, but this method is public, so the role is checked
    // again here and the refusal is told to the user.
    if (!isSuperAdmin()) {
        CorvantaSnackBar::show(this, QStringLiteral("Réservé aux Super Admin"));
        return;
    }
    QPointer<PlatformHelpScreen> self(this);
    HelpArticleFormSheet::open(this, filters_, std::nullopt, role_, [self](std::optional<bool> saved) {
        if (self && saved && *saved) self->list_->reload();
    });
}
