/*
 * Shows the accounting section as four tabs fed by one set of data. load fetches the first page
 * with the current filters and stores the answer in data_, meta_ and currency_; applyData then
 * fills the three list models and rebuilds the overview. Scrolling the journal adds further pages
 * through loadMore. Filters and forms open in sheets whose callbacks lead back to load, so a saved
 * change is read again from the server. latest_ numbers the full loads, and an answer that belongs
 * to an earlier one is dropped.
 */
#include "app/pages/accounting/accounting_screen.h"

#include "app/kit/card_delegate.h"
#include "app/kit/record_list_model.h"
#include "app/kit/sheet.h"
#include "app/pages/accounting/account_form_sheet.h"
#include "app/pages/accounting/accounting_labels.h"
#include "app/pages/accounting/expense_form_sheet.h"
#include "app/pages/accounting/expenses_screen.h"
#include "app/pages/accounting/finance_coherence_card.h"
#include "app/pages/accounting/journal_detail_screen.h"
#include "app/pages/accounting/journal_entry_form_sheet.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/printing/local_document.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// Raw QRgb values can be constexpr; the widgets turn them into colours with QColor::fromRgba where
// they need one.
constexpr QRgb kAccountingGreen = CorvantaPalette::emerald500;
constexpr QRgb kAccountingRed = CorvantaPalette::red500;
constexpr QRgb kAccountingAmber = CorvantaPalette::amber500;
constexpr QRgb kAccountingIndigo = CorvantaPalette::indigo500;

// A value that gives no text reads as empty, so callers test isEmpty() to choose their fallback.
QString accountingText(const QJsonObject& o, const char* key) { return ApiRead::text(o.value(QLatin1String(key))).value_or(QString()); }

// Unlike accountingText, this keeps "no code" apart from an empty code, because the label
// functions show "—" only for an absent one.
std::optional<QString> accountingCode(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// Amounts from the backend pass through ProductsParse::decimal first; the overload below serves
// figures that are already doubles.
QString accountingMoney(const QJsonValue& v, const QString& symbol) { return ProductsFormat::money(QJsonValue(ProductsParse::decimal(v)), symbol); }
QString accountingMoney(double v, const QString& symbol) { return ProductsFormat::money(QJsonValue(v), symbol); }

// color is a theme role, resolved here through CorvantaRole::color. Raw palette colours, such as
// those of the figures, need QColor::fromRgba instead and do not go through this helper.
CorvantaText* accountingLabel(const QString& text, TypeStyle style, QRgb color) {
    auto* t = new CorvantaText(text, CorvantaType::font(style), CorvantaRole::color(color));
    return t;
}

// A card of the overview's lists: title, optional subtitle, amount at the right.
QWidget* accountingRowCard(const QString& title, const QString& subtitle, const QString& amount, QColor amountColor) {
    // The card is made without a parent; the layout it is later added to gives it one, and with it
    // an owner.
    auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), 12)
                                     .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xxs);
    texts->addWidget(accountingLabel(title, TypeStyle::bodyStrong, CorvantaRole::textPrimary));
    if (!subtitle.isEmpty()) texts->addWidget(accountingLabel(subtitle, TypeStyle::caption, CorvantaRole::textMuted));
    // The stretch gives the texts all the spare width, which keeps the amount against the right
    // edge.
    row->addLayout(texts, 1);
    auto* value = new CorvantaText(amount, CorvantaType::font(TypeStyle::bodyStrong), amountColor);
    value->setObjectName(QStringLiteral("accountingRowAmount"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    return card;
}

// Makes one key figure card, its icon and value in the same colour. The height is fixed so that
// cards line up in the grid as well as in the narrow strip, whose own height is set to suit it.
QWidget* accountingKpi(char32_t icon, const QString& label, const QString& value, QRgb color) {
    auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), 14)
                                     .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
    card->setObjectName(QStringLiteral("accountingKpi"));
    card->setFixedHeight(92);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
    col->setSpacing(CorvantaSpace::xs);
    col->addWidget(corvantaIcon(icon, 18, QColor::fromRgba(color)));
    col->addWidget(accountingLabel(label, TypeStyle::caption, CorvantaRole::textMuted));
    auto* v = new CorvantaText(value, CorvantaType::font(TypeStyle::title3), QColor::fromRgba(color));
    v->setObjectName(QStringLiteral("accountingKpiValue"));
    col->addWidget(v);
    return card;
}

// The one page of the actions sheet: three rows, each closing with its key.
class AccountingActionsSheet : public QWidget {
public:
    // Each button closes the route with its key, and showActions compares that key to choose the
    // form. The keys here and there must therefore match; an unknown one would do nothing.
    explicit AccountingActionsSheet(CorvantaModalRoute* route) {
        setObjectName(QStringLiteral("accountingActions"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        col->setSpacing(CorvantaSpace::sm);
        const struct {
            const char* key;
            char32_t icon;
            Tr3 label;
        } rows[] = {{"journal", LucideIcons::bookOpen, Tr3("AccountingScreen", "Nouvelle écriture")},
                    {"expense", LucideIcons::receipt, Tr3("AccountingScreen", "Nouvelle dépense")},
                    {"account", LucideIcons::plus, Tr3("AccountingScreen", "Nouveau compte")}};
        for (const auto& r : rows) {
            auto* b = new CorvantaButton(r.label.text(), CorvantaButton::Look::tonal, CorvantaRole::color(CorvantaRole::accent));
            b->setObjectName(QStringLiteral("accountingAction_") + QLatin1String(r.key));
            b->setLeadingIcon(r.icon);
            // rows ends with the constructor, so the click handler keeps its own copy of the key.
            const QString key = QLatin1String(r.key);
            connect(b, &QPushButton::clicked, this, [route, key] { route->close(key); });
            col->addWidget(b);
        }
    }
};

// The period filters: dates as typed, shop, journal and status.
class AccountingFiltersSheet : public QWidget {
public:
    // Fills the controls from the filters in force and reads them only when Apply is clicked,
    // closing the route with a new AccountingFilters. Closing the sheet in another way changes
    // nothing on the screen.
    AccountingFiltersSheet(CorvantaModalRoute* route, const AccountingFilters& f, const AccountingMeta& meta) {
        setObjectName(QStringLiteral("accountingFiltersSheet"));
        const AppLocalizations& l = AppLocalizations::current();
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        col->setSpacing(CorvantaSpace::sm);
        col->addWidget(accountingLabel(QCoreApplication::translate("AccountingScreen", "Filtres période"), TypeStyle::title3, CorvantaRole::textPrimary));
        // Adds a caption and its line edit to the column and returns the edit, so that the Apply
        // handler can read it later.
        const auto field = [&](const QString& caption, const QString& value, const QString& name) {
            col->addWidget(accountingLabel(caption, TypeStyle::label, CorvantaRole::textMuted));
            auto* e = new QLineEdit(value);
            e->setObjectName(name);
            e->setStyleSheet(CorvantaStyle::searchField());
            col->addWidget(e);
            return e;
        };
        auto* from = field(QCoreApplication::translate("AccountingScreen", "Date début (AAAA-MM-JJ)"), f.dateFrom,
                           QStringLiteral("accountingFilterFrom"));
        auto* to = field(QCoreApplication::translate("AccountingScreen", "Date fin"), f.dateTo, QStringLiteral("accountingFilterTo"));
        const QString all = QCoreApplication::translate("AccountingScreen", "Tous");
        const auto combo = [&](const QString& caption, const QString& name) {
            col->addWidget(accountingLabel(caption, TypeStyle::label, CorvantaRole::textMuted));
            auto* c = new QComboBox;
            c->setObjectName(name);
            col->addWidget(c);
            return c;
        };
        // Stays null when no shops are known; the Apply handler checks for that.
        QComboBox* shop = nullptr;
        if (!meta.shops.isEmpty()) {
            shop = combo(QCoreApplication::translate("AccountingScreen", "Boutique"), QStringLiteral("accountingFilterShop"));
            // Shop id 0 stands for all shops.
            shop->addItem(all, qint64(0));
            for (const QJsonObject& s : meta.shops) shop->addItem(accountingText(s, "name"), ProductsParse::id(s.value(u"id")));
            // findData gives -1 for a shop that is no longer in the list; max turns that into row
            // 0, "Tous". The journal and status lists below fall back the same way.
            shop->setCurrentIndex(std::max(0, shop->findData(f.shopId)));
        }
        auto* journal = combo(QCoreApplication::translate("AccountingScreen", "Type de journal"), QStringLiteral("accountingFilterJournal"));
        // The empty string is the "any journal" value and comes back as an empty journalType.
        journal->addItem(all, QString());
        for (const auto& p : AccountingLabels::journalTypes(l)) journal->addItem(p.second, p.first);
        journal->setCurrentIndex(std::max(0, journal->findData(f.journalType)));
        auto* status = combo(QCoreApplication::translate("AccountingScreen", "Statut écriture"), QStringLiteral("accountingFilterStatus"));
        // The table brings its own "Tous" row, so none is added here as for the other two lists.
        for (const auto& p : AccountingLabels::entryStatuses(l)) status->addItem(p.second, p.first);
        status->setCurrentIndex(std::max(0, status->findData(f.status)));
        auto* apply = new CorvantaButton(QCoreApplication::translate("AccountingScreen", "Appliquer"), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent));
        apply->setObjectName(QStringLiteral("accountingFilterApply"));
        col->addSpacing(CorvantaSpace::s);
        col->addWidget(apply);
        // Without a shop list the user cannot see or change the shop, so the one already filtered
        // on is kept instead of being reset to 0.
        const qint64 keptShop = f.shopId;
        // The controls are captured as pointers and the shop id by value; the constructor's
        // reference parameters are not needed once the sheet is open.
        connect(apply, &QPushButton::clicked, this, [=] {
            AccountingFilters out;
            out.dateFrom = from->text().trimmed();
            out.dateTo = to->text().trimmed();
            out.shopId = shop ? shop->currentData().toLongLong() : keptShop;
            out.journalType = journal->currentData().toString();
            out.status = status->currentData().toString();
            route->close(out);
        });
    }
};

// The tab's empty block and its rows in `stack`, where the rows were made.
QStackedWidget* accountingTabStack(QStackedWidget* stack, QWidget* list, CorvantaText* emptyText, const QString& emptyName, QWidget* extra = nullptr) {
    // The stretches of 1 above and 2 below put the block about a third of the way down rather than
    // in the middle.
    auto* empty = new QWidget(stack);
    empty->setObjectName(emptyName);
    auto* col = new QVBoxLayout(empty);
    col->addStretch(1);
    col->addWidget(corvantaIcon(LucideIcons::inbox, 40, CorvantaRole::color(CorvantaRole::textSubtle)), 0, Qt::AlignHCenter);
    emptyText->setAlignment(Qt::AlignHCenter);
    col->addWidget(emptyText);
    if (extra) col->addWidget(extra, 0, Qt::AlignHCenter);
    col->addStretch(2);
    // The order matters: applyData shows index 0 for an empty list and index 1 for the rows.
    stack->addWidget(empty);
    stack->addWidget(list);
    return stack;
}

} // namespace

QString AccountingScreen::customerName(const QJsonObject& row) {
    // Trimming removes the joining space when one of the names is missing, and leaves an empty
    // text when both are.
    return (accountingText(row, "first_name") + u' ' + accountingText(row, "last_name")).trimmed();
}

// The first character of the code serves as the row's initials: "601" gives "6", and an account
// without a code gives "?".
QString AccountingScreen::accountInitial(const QJsonObject& account) {
    const QString code = accountingText(account, "code");
    return code.isEmpty() ? QStringLiteral("?") : code.left(1);
}

// Builds every widget once, mostly without texts, then lets retranslate fill those in. The pages
// of state_ are added in the order 0 spinner, 1 error, 2 content, which refreshState relies on.
// Data arrives later, through the load queued at the end.
AccountingScreen::AccountingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accountingScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Each part made under the one it shows in: a list or scroll area built
    // apart has its bars styled there and again once moved in.
    state_ = new QStackedWidget(this);
    outer->addWidget(state_);

    // 0: spinner
    auto* spinner = new QWidget(state_);
    spinner->setObjectName(QStringLiteral("accountingSpinner"));
    auto* sc = new QVBoxLayout(spinner);
    sc->addWidget(new CorvantaProgressRing(36, 3.5, CorvantaRole::color(CorvantaRole::accent)), 0, Qt::AlignCenter);
    state_->addWidget(spinner);

    // 1: error
    auto* error = new QWidget(state_);
    error->setObjectName(QStringLiteral("accountingError"));
    auto* ec = new QVBoxLayout(error);
    ec->addStretch(1);
    ec->addWidget(corvantaIcon(LucideIcons::cloudOff, 48, CorvantaRole::color(CorvantaRole::textSubtle)), 0, Qt::AlignHCenter);
    errorText_ = accountingLabel({}, TypeStyle::body, CorvantaRole::textMuted);
    errorText_->setObjectName(QStringLiteral("accountingErrorText"));
    errorText_->setAlignment(Qt::AlignHCenter);
    ec->addWidget(errorText_);
    retry_ = new CorvantaButton({}, CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent));
    retry_->setObjectName(QStringLiteral("accountingRetry"));
    ec->addWidget(retry_, 0, Qt::AlignHCenter);
    ec->addStretch(2);
    // load clears the error first, so the spinner takes the place of this page while no data has
    // arrived yet.
    connect(retry_, &QPushButton::clicked, this, [this] { load(); });
    state_->addWidget(error);

    // 2: the page
    auto* pageHost = new QWidget(state_);
    auto* pc = new QVBoxLayout(pageHost);
    pc->setContentsMargins(0, CorvantaSpace::md, 0, 0);
    pc->setSpacing(CorvantaSpace::sm);
    auto* hero = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, CorvantaShape::hero).withGradient(CorvantaGradient::indigo()), pageHost);
    hero->setObjectName(QStringLiteral("accountingHero"));
    auto* hc = new QVBoxLayout(hero);
    hc->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg);
    hc->setSpacing(CorvantaSpace::xxs);
    hc->addWidget(new CorvantaText(QStringLiteral("CORVANTA"), CorvantaType::font(TypeStyle::overline), CorvantaPalette::withAlpha(CorvantaPalette::white, 200)));
    heroTitle_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title1), CorvantaPalette::color(CorvantaPalette::white));
    heroLine_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), CorvantaPalette::withAlpha(CorvantaPalette::white, 220));
    hc->addWidget(heroTitle_);
    hc->addWidget(heroLine_);
    // This row and the tab row are kept as members because resizeEvent sets their side margins
    // from the window width.
    heroRow_ = new QHBoxLayout;
    heroRow_->addWidget(hero);
    pc->addLayout(heroRow_);
    tabs_ = new QTabBar(pageHost);
    tabs_->setObjectName(QStringLiteral("accountingTabs"));
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setDrawBase(false);
    // The tabs start blank; retranslate names them by index. Their order has to match the order in
    // which the four pages are added to pages_.
    for (int i = 0; i < 4; ++i) tabs_->addTab(QString());
    tabsRow_ = new QHBoxLayout;
    tabsRow_->addWidget(tabs_);
    tabsRow_->addStretch(1);
    pc->addLayout(tabsRow_);
    pages_ = new QStackedWidget(pageHost);
    pc->addWidget(pages_, 1);
    state_->addWidget(pageHost);

    // Overview
    overviewScroll_ = new QScrollArea(pages_);
    overviewScroll_->setObjectName(QStringLiteral("accountingOverview"));
    overviewScroll_->setWidgetResizable(true);
    overviewScroll_->setFrameShape(QFrame::NoFrame);
    auto* overview = new QWidget(overviewScroll_->viewport());
    overviewColumn_ = new QVBoxLayout(overview);
    overviewColumn_->setContentsMargins(0, CorvantaSpace::md, 0, CorvantaSpace::fabClearance);
    overviewColumn_->setSpacing(CorvantaSpace::smPlus);
    filtersButton_ = new CorvantaButton({}, CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::accent), overview);
    filtersButton_->setObjectName(QStringLiteral("accountingFilters"));
    filtersButton_->setLeadingIcon(LucideIcons::filter);
    connect(filtersButton_, &QPushButton::clicked, this, [this] { openFilters(); });
    auto* chips = new QHBoxLayout;
    chips->setSpacing(CorvantaSpace::sm);
    // The types are passed to accountingReportUrl as they stand. retranslate sets the chip texts
    // by position, so a type moved here has to move there too.
    for (const char* type : {"journal", "trial_balance", "expenses"}) {
        auto* chip = new CorvantaButton({}, CorvantaButton::Look::tonal, CorvantaRole::color(CorvantaRole::accent), overview);
        chip->setObjectName(QStringLiteral("accountingPdf_") + QLatin1String(type));
        chip->setLeadingIcon(LucideIcons::fileDown, 16);
        chip->setMetrics(36, 18, CorvantaFontSize::label);
        // The click handler outlives the loop, so it captures a QString copy of the type.
        const QString t = QLatin1String(type);
        connect(chip, &QPushButton::clicked, this, [this, t] { openPdf(t); });
        chips->addWidget(chip);
        pdfChips_ << chip;
    }
    chips->addStretch(1);
    overviewColumn_->addWidget(filtersButton_);
    overviewColumn_->addLayout(chips);
    // This stretch must remain the last item of the column: rebuildOverview inserts the lists just
    // before it.
    overviewColumn_->addStretch(1);
    overviewScroll_->setWidget(overview);
    pages_->addWidget(overviewScroll_);

    // Journal
    journalModel_ = new RecordListModel<QJsonObject>(
        [this](const QJsonObject& e) {
            // The language is read when the card is made, not when the model is, so cards made
            // after a language change use the new one.
            const AppLocalizations& l = AppLocalizations::current();
            RowCard c;
            const QString number = accountingText(e, "entry_number");
            c.title = number.isEmpty() ? QStringLiteral("—") : number;
            // Put together as "Ventes • 2024-01-31 — description"; the dash is added only when
            // there is a description.
            QString sub = AccountingLabels::journalTypeLabel(l, accountingCode(e, "journal_type")) + QStringLiteral(" • ") + accountingText(e, "entry_date");
            const QString description = accountingText(e, "description");
            if (!description.isEmpty()) sub += QStringLiteral(" — ") + description;
            c.subtitle = sub;
            c.trailing = QStringLiteral("D ") + accountingMoney(e.value(u"total_debit"), currency_) + QStringLiteral(" / C ") +
                         accountingMoney(e.value(u"total_credit"), currency_);
            // An entry that carries a reference_type is marked "Auto"; one without it gets no
            // badge.
            if (!accountingText(e, "reference_type").isEmpty()) c.status = Status::success(QStringLiteral("Auto"));
            c.icon = LucideIcons::bookOpen;
            return c;
        },
        [](const QJsonObject& e) { return ProductsParse::id(e.value(u"id")); }, this);
    journalStack_ = new QStackedWidget(pages_);
    // The list and the small progress ring below it share this host, so they appear and disappear
    // together when the tab switches to its empty block.
    auto* journalHost = new QWidget(journalStack_);
    journal_ = new KitListView(journalHost);
    journal_->setObjectName(QStringLiteral("accountingJournalList"));
    journal_->setModel(journalModel_);
    journalMore_ = new QWidget(journalHost);
    journalMore_->setObjectName(QStringLiteral("accountingJournalMore"));
    auto* jm = new QHBoxLayout(journalMore_);
    jm->addWidget(new CorvantaProgressRing(20, 2.5, CorvantaRole::color(CorvantaRole::accent)), 0, Qt::AlignCenter);
    // Hidden until refreshState finds loadingMore_ set.
    journalMore_->hide();
    auto* jh = new QVBoxLayout(journalHost);
    jh->setContentsMargins(0, 0, 0, 0);
    jh->addWidget(journal_, 1);
    jh->addWidget(journalMore_);
    journalEmpty_ = accountingLabel({}, TypeStyle::body, CorvantaRole::textMuted);
    accountingTabStack(journalStack_, journalHost, journalEmpty_, QStringLiteral("accountingJournalEmpty"));
    pages_->addWidget(journalStack_);
    // Every scroll step asks; loadMoreIfNear does the filtering and returns at once in most
    // positions.
    connect(journal_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { loadMoreIfNear(); });
    connect(journal_, &KitListView::rowOpened, this, [this](int row) {
        // The row is checked against the model as it is now, since its content is replaced by each
        // load.
        if (row < 0 || row >= journalModel_->count()) return;
        const qint64 id = ProductsParse::id(journalModel_->rowAt(row).value(u"id"));
        // Ids start at 1; an entry without a usable one opens nothing.
        if (id >= 1) JournalDetailScreen::open(this, id);
    });

    // Expenses
    expensesModel_ = new RecordListModel<QJsonObject>(
        [this](const QJsonObject& x) {
            RowCard c;
            const QString category = accountingText(x, "category");
            // The word for an expense stands in when the row has no category, so the title is
            // never blank.
            c.title = category.isEmpty() ? QCoreApplication::translate("AccountingScreen", "Dépense") : category;
            c.subtitle = accountingText(x, "expense_date") + QStringLiteral(" • ") + accountingText(x, "description");
            c.trailing = accountingMoney(x.value(u"amount"), currency_);
            c.trailingTone = Tone::danger;
            c.icon = LucideIcons::receipt;
            // No handler is connected to this list's rows, so no chevron suggests that they open.
            c.chevron = false;
            return c;
        },
        {}, this);
    expensesStack_ = new QStackedWidget(pages_);
    expenses_ = new KitListView(expensesStack_);
    expenses_->setObjectName(QStringLiteral("accountingExpensesList"));
    expenses_->setModel(expensesModel_);
    expensesEmpty_ = accountingLabel({}, TypeStyle::body, CorvantaRole::textMuted);
    accountingTabStack(expensesStack_, expenses_, expensesEmpty_, QStringLiteral("accountingExpensesEmpty"));
    pages_->addWidget(expensesStack_);

    // Accounts
    accountsModel_ = new RecordListModel<QJsonObject>(
        [](const QJsonObject& a) {
            const AppLocalizations& l = AppLocalizations::current();
            RowCard c;
            c.title = accountingText(a, "code") + QStringLiteral(" — ") + accountingText(a, "name");
            c.subtitle = AccountingLabels::accountTypeLabel(l, accountingCode(a, "type"));
            c.initials = accountInitial(a);
            // The same flag decides the badge and the chevron: a system account reads "Système"
            // and does not look as if it could be opened.
            const bool system = ProductsParse::flag(a.value(u"is_system"));
            c.chevron = !system && AccountFormSheet::editable(a);
            if (system) c.status = Status::neutral(QCoreApplication::translate("AccountingScreen", "Système"));
            return c;
        },
        [](const QJsonObject& a) { return ProductsParse::id(a.value(u"id")); }, this);
    accountsStack_ = new QStackedWidget(pages_);
    accounts_ = new KitListView(accountsStack_);
    accounts_->setObjectName(QStringLiteral("accountingAccountsList"));
    accounts_->setModel(accountsModel_);
    accountsEmpty_ = accountingLabel({}, TypeStyle::body, CorvantaRole::textMuted);
    accountsCreate_ = new CorvantaButton({}, CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent), accountsStack_);
    accountsCreate_->setObjectName(QStringLiteral("accountingAccountsCreate"));
    // No account means a new one; the row handler below passes the row itself to edit it.
    connect(accountsCreate_, &QPushButton::clicked, this, [this] { openAccount(std::nullopt); });
    accountingTabStack(accountsStack_, accounts_, accountsEmpty_, QStringLiteral("accountingAccountsEmpty"), accountsCreate_);
    pages_->addWidget(accountsStack_);
    connect(accounts_, &KitListView::rowOpened, this, [this](int row) {
        if (row < 0 || row >= accountsModel_->count()) return;
        // Taken as a copy, so it stays valid whatever happens to the model while the form is open.
        const QJsonObject a = accountsModel_->rowAt(row);
        // A system account, or a row without a usable id, opens nothing.
        if (AccountFormSheet::editable(a)) openAccount(a);
    });

    // Works by index alone: tab n shows page n of pages_. Both start at 0, so no first call is
    // needed.
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);

    // A child of the screen itself and in no layout, so that it floats over the tabs;
    // placeActionButton gives it its position.
    action_ = new CorvantaButton({}, CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::accent), this);
    action_->setObjectName(QStringLiteral("accountingAction"));
    action_->setLeadingIcon(LucideIcons::plus);
    connect(action_, &QPushButton::clicked, this, [this] { showActions(); });

    // Must come after all widgets exist: it writes to each of them and places the floating button.
    retranslate();
    refreshState();
    // Queued, so the first request starts from the event loop once construction is over. With this
    // as context object, Qt drops the call if the screen is destroyed before then.
    QMetaObject::invokeMethod(this, [this] { load(); }, Qt::QueuedConnection);
}

// Sets the texts of the widgets that live as long as the screen. Those of the overview's figures
// and lists are written by rebuildOverview instead, so a language change needs both.
void AccountingScreen::retranslate() {
    heroTitle_->setText(QCoreApplication::translate("AccountingScreen", "Comptabilité"));
    heroLine_->setText(QCoreApplication::translate("AccountingScreen", "Journal, dépenses, plan comptable et rapports."));
    tabs_->setTabText(0, QCoreApplication::translate("AccountingScreen", "Synthèse"));
    tabs_->setTabText(1, QCoreApplication::translate("AccountingScreen", "Journal"));
    tabs_->setTabText(2, QCoreApplication::translate("AccountingScreen", "Dépenses"));
    tabs_->setTabText(3, QCoreApplication::translate("AccountingScreen", "Comptes"));
    retry_->setText(QCoreApplication::translate("AccountingScreen", "Réessayer"));
    filtersButton_->setText(QCoreApplication::translate("AccountingScreen", "Filtres"));
    // The positions follow the loop that made the chips: journal, trial_balance, expenses.
    pdfChips_[0]->setText(QCoreApplication::translate("AccountingScreen", "Journal"));
    pdfChips_[1]->setText(QCoreApplication::translate("AccountingScreen", "Balance"));
    pdfChips_[2]->setText(QCoreApplication::translate("AccountingScreen", "Dépenses"));
    journalEmpty_->setText(QCoreApplication::translate("AccountingScreen", "Aucune écriture"));
    expensesEmpty_->setText(QCoreApplication::translate("AccountingScreen", "Aucune dépense"));
    accountsEmpty_->setText(QCoreApplication::translate("AccountingScreen", "Plan comptable vide"));
    accountsCreate_->setText(QCoreApplication::translate("AccountingScreen", "Créer un compte"));
    action_->setText(QCoreApplication::translate("AccountingScreen", "Action"));
    // The new text can be wider or narrower, so the button is sized and placed again to keep its
    // distance from the right edge.
    action_->adjustSize();
    placeActionButton();
}

void AccountingScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        retranslate();
        // The overview's labels were translated when they were built, so they are made again from
        // data_, without a new request.
        if (data_) applyData();
    }
    QWidget::changeEvent(e);
}

// Spreads the side padding for the new width over all parts. The hero and tab rows take it on
// their layouts and the four pages on their widgets, so the scroll bar of the overview stays at
// the window's edge.
void AccountingScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = width();
    const int inset = CorvantaSpace::pagePadding(w);
    for (QWidget* page : {static_cast<QWidget*>(overviewScroll_->widget()), static_cast<QWidget*>(journalStack_),
                          static_cast<QWidget*>(expensesStack_), static_cast<QWidget*>(accountsStack_)})
        page->setContentsMargins(inset, 0, inset, 0);
    heroRow_->setContentsMargins(inset, 0, inset, 0);
    tabsRow_->setContentsMargins(inset, 0, inset, 0);
    // Despite its name, this is true when the layout has to change: the width is now on the other
    // side of 640 from the one the figures were built for. Going from 700 to 600 gives false !=
    // true, so they are rebuilt; from 700 to 800 they are not.
    const bool wide = (w >= 640) != (overviewDynamic_ && overviewDynamic_->property("wide").toBool());
    if (data_ && overviewDynamic_ && wide) rebuildOverview();
    placeActionButton();
}

void AccountingScreen::placeActionButton() {
    action_->adjustSize();
    const int inset = CorvantaSpace::pagePadding(width());
    // Anchored to the bottom right corner. With a width of 800, a button 120 wide and an inset of
    // 16, its left edge is at 800 - 120 - 16 = 664.
    action_->move(width() - action_->width() - inset, height() - action_->height() - 24);
    // Widgets created later would otherwise be stacked above it.
    action_->raise();
}

// Derives what is visible from the flags and data_ alone, so it can be called after any change to
// them. Once data_ is set the content stays on screen, during a reload and also after one that
// failed; the spinner and error pages serve only a screen that has nothing to show yet.
void AccountingScreen::refreshState() {
    if (loading_ && !data_) state_->setCurrentIndex(0);
    else if (error_ && !data_) state_->setCurrentIndex(1);
    else state_->setCurrentIndex(2);
    errorText_->setText(error_.value_or(QString()));
    // The action button belongs to the content page only, but as a child of the screen it would
    // show over the spinner and the error too.
    action_->setVisible(state_->currentIndex() == 2);
    journalMore_->setVisible(loadingMore_);
}

// Starts a full load from the first page with the current filters. It is used at the start, by the
// retry button, after a change of filters and after each saved form.
void AccountingScreen::load() {
    loading_ = true;
    error_.reset();
    page_ = 1;
    refreshState();
    // Taking a new number makes every answer still on its way out of date, including a journal
    // page asked by loadMore.
    const int g = latest_.start();
    // The answer can arrive after the screen is gone; the QPointer is then null.
    QPointer<AccountingScreen> self(this);
    AccountingApi::fetchAccountingDashboardWithError(
        filters_, 1, true, this,
        [self, g](FetchResult<AccountingDashboardResult> r) {
            // With two quick filter changes, the first answer carries the older number and is
            // ignored even if it arrives last.
            if (!self || !self->latest_.isCurrent(g)) return;
            self->loading_ = false;
            // A journal page interrupted by this load returns early without clearing its own flag,
            // so it is cleared here. Otherwise the ring would stay and no further page would ever
            // be asked for.
            self->loadingMore_ = false;
            if (!r.data) {
                // The server's own text is preferred; the general one covers a failure without
                // any.
                self->error_ = r.error && !r.error->isEmpty()
                                   ? *r.error
                                   : QCoreApplication::translate("AccountingScreen", "Impossible de charger la comptabilité.");
                self->refreshState();
                return;
            }
            // An answer may come without meta, so the last one received is kept in meta_ and put
            // back into data_ below. It has to be read before the move empties r.data.
            if (r.data->meta) self->meta_ = r.data->meta;
            self->data_ = std::move(*r.data);
            self->data_->meta = self->meta_;
            // Set before applyData, because the cards and figures format their amounts with it.
            self->currency_ = self->data_->currencySymbol;
            self->page_ = 1;
            self->applyData();
            self->refreshState();
        },
        !meta_.has_value());
}

// Decides whether the scroll position calls for another journal page. The list's bar can also move
// while another tab is shown, for example when rows are replaced, hence the check on tab 1, the
// journal.
void AccountingScreen::loadMoreIfNear() {
    if (tabs_->currentIndex() != 1 || loadingMore_ || loading_ || !data_) return;
    if (page_ >= data_->pagination.totalPages) return;
    QScrollBar* bar = journal_->verticalScrollBar();
    // Loading starts 200 units before the end: with a maximum of 3000, a value of 2799 returns
    // here and 2800 goes on.
    if (bar->value() < bar->maximum() - 200) return;
    loadMore();
}

// Adds the next journal page to those shown. Nothing else is refreshed: figures, expenses and
// accounts stay as the last full load left them.
void AccountingScreen::loadMore() {
    if (!data_ || page_ >= data_->pagination.totalPages) return;
    loadingMore_ = true;
    refreshState();
    // Only reads the current number, without starting a new one: a full load cancels this request,
    // but this request must not cancel a full load.
    const int g = latest_.generation();
    const int next = page_ + 1;
    QPointer<AccountingScreen> self(this);
    AccountingApi::fetchAccountingDashboardWithError(filters_, next, false, this, [self, g, next](FetchResult<AccountingDashboardResult> r) {
        // A page asked before a full load started belongs to the earlier paging.
        if (!self || !self->latest_.isCurrent(g)) return;
        // Cleared before the result is looked at, so a failed page also hides the ring and lets a
        // later scroll try again.
        self->loadingMore_ = false;
        self->refreshState();
        // On failure page_ has not moved, so the next attempt asks for the same page.
        if (!r.data || !self->data_) return;
        // data_ gathers all the pages read so far; applyData refills the model from it after a
        // language change, and without this the added rows would vanish then.
        self->data_->journalEntries += r.data->journalEntries;
        self->data_->currencySymbol = r.data->currencySymbol;
        self->data_->pagination = r.data->pagination;
        // Advances only now that the rows have arrived, so a failed request cannot skip a page.
        self->page_ = next;
        // Appending, rather than replacing as applyData does, adds only the new rows to the model.
        self->journalModel_->append(r.data->journalEntries);
    });
}

// Brings every tab in line with data_, without any request, so it also serves to redraw after a
// language change.
void AccountingScreen::applyData() {
    if (!data_) return;
    journalModel_->replace(data_->journalEntries);
    expensesModel_->replace(data_->expenses);
    accountsModel_->replace(data_->accounts);
    // Index 0 of each stack is its empty block and index 1 its rows, as accountingTabStack added
    // them.
    journalStack_->setCurrentIndex(data_->journalEntries.isEmpty() ? 0 : 1);
    expensesStack_->setCurrentIndex(data_->expenses.isEmpty() ? 0 : 1);
    accountsStack_->setCurrentIndex(data_->accounts.isEmpty() ? 0 : 1);
    rebuildOverview();
}

// Throws away the overview's figures and lists and builds them again from data_. The filters
// button and report chips between them are kept. It runs after each full load, after a language
// change and when the width crosses 640.
void AccountingScreen::rebuildOverview() {
    if (!data_) return;
    const AppLocalizations& l = AppLocalizations::current();
    // deleteLater waits for the event loop, so the old widgets are still in the column while the
    // new ones are inserted. The pointers are set to the new widgets straight away, and nothing
    // below touches the old ones.
    if (overviewDynamic_) overviewDynamic_->deleteLater();
    if (overviewLists_) overviewLists_->deleteLater();
    auto* dyn = new QWidget;
    overviewDynamic_ = dyn;
    dyn->setObjectName(QStringLiteral("accountingOverviewFigures"));
    // The same limit of 640 appears in resizeEvent, and the two must stay equal; otherwise a
    // resize would rebuild at the wrong width or not at all.
    const bool wide = width() >= 640;
    // Remembered on the widget so that resizeEvent can tell which layout it was built with.
    dyn->setProperty("wide", wide);
    auto* col = new QVBoxLayout(dyn);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::smPlus);
    const AccountingStats& s = data_->stats;
    FinanceCoherenceCard::Figures f;
    f.currencySymbol = currency_;
    f.sales = s.sales;
    f.collected = s.salesCollected;
    f.remaining = s.salesRemaining;
    f.customerDebts = s.customerDebtTotal;
    f.customersInDebt = s.customersInDebt;
    f.resultLabel = QCoreApplication::translate("AccountingScreen", "Résultat (CA − charges)");
    f.result = s.net;
    f.netCash = s.netCash;
    f.extraLines = {{kAccountingRed, QCoreApplication::translate("AccountingScreen", "Dépenses"), accountingMoney(s.expenses, currency_)},
                    {kAccountingAmber, QCoreApplication::translate("AccountingScreen", "Paiements fournisseurs"),
                     accountingMoney(s.supplierPayments, currency_)}};
    col->addWidget(new FinanceCoherenceCard(f));

    // The same figures as in the card above, in compact form. The cards get their parent from
    // whichever of the two layouts below takes them.
    const QList<QWidget*> kpis{
        accountingKpi(LucideIcons::trendingUp, QCoreApplication::translate("AccountingScreen", "CA ventes"), ProductsFormat::moneyCompact(s.sales, currency_), kAccountingGreen),
        accountingKpi(LucideIcons::wallet, QCoreApplication::translate("AccountingScreen", "Encaissé"), ProductsFormat::moneyCompact(s.salesCollected, currency_), kAccountingGreen),
        accountingKpi(LucideIcons::users, QCoreApplication::translate("AccountingScreen", "Dettes"), ProductsFormat::moneyCompact(s.customerDebtTotal, currency_), kAccountingRed),
        accountingKpi(LucideIcons::receipt, QCoreApplication::translate("AccountingScreen", "Dépenses"), ProductsFormat::moneyCompact(s.expenses, currency_), kAccountingRed),
        accountingKpi(LucideIcons::scale, QCoreApplication::translate("AccountingScreen", "Résultat"), ProductsFormat::moneyCompact(s.net, currency_), kAccountingIndigo)};
    auto* kpiHost = new QWidget;
    kpiHost->setObjectName(QStringLiteral("accountingKpis"));
    if (wide) {
        auto* grid = new QGridLayout(kpiHost);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(CorvantaSpace::smPlus);
        // The width left between the side paddings, never below 150, so the division that follows
        // starts from a sensible number.
        const int avail = std::max(150, width() - 2 * CorvantaSpace::pagePadding(width()));
        // About 160 per card, between one column and five. 500 gives 3 columns, so the five cards
        // fill one row of three and one of two; from 800 on they all fit in one row.
        const int columns = std::clamp(avail / 160, 1, 5);
        // Fills row by row: with 3 columns, card 3 goes to row 1, column 0.
        for (int i = 0; i < kpis.size(); ++i) grid->addWidget(kpis[i], i / columns, i % columns);
        col->addWidget(kpiHost);
    } else {
        // On a narrow screen the cards keep a fixed width in a single row that scrolls sideways
        // instead of wrapping.
        auto* row = new QHBoxLayout(kpiHost);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(CorvantaSpace::sm);
        for (QWidget* k : kpis) {
            k->setFixedWidth(140);
            row->addWidget(k);
        }
        auto* strip = new QScrollArea;
        strip->setObjectName(QStringLiteral("accountingKpiStrip"));
        strip->setFrameShape(QFrame::NoFrame);
        // The row's layout is complete by now. The area is not set to resize its widget, so the
        // row keeps its own width and can be wider than the screen.
        strip->setWidget(kpiHost);
        // The cards are 92 high, which leaves 18 for a horizontal scroll bar below them.
        strip->setFixedHeight(110);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        col->addWidget(strip);
    }

    // The figures stand above the filters button and the report chips, the lists below them.
    overviewColumn_->insertWidget(0, dyn);
    auto* lists = new QWidget;
    overviewLists_ = lists;
    lists->setObjectName(QStringLiteral("accountingOverviewLists"));
    // col now points to the lists' column, and the heading helper, which captures it by reference,
    // adds to that one.
    col = new QVBoxLayout(lists);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::smPlus);
    const auto heading = [&](const QString& text) {
        col->addSpacing(CorvantaSpace::s);
        col->addWidget(accountingLabel(text, TypeStyle::title3, CorvantaRole::textPrimary));
    };
    // Each of the three lists appears with its heading only when it has rows, so an empty one
    // leaves no bare title.
    if (!data_->trialBalance.isEmpty()) {
        heading(QCoreApplication::translate("AccountingScreen", "Balance des comptes"));
        auto* list = new QWidget;
        list->setObjectName(QStringLiteral("accountingTrialBalance"));
        auto* lc = new QVBoxLayout(list);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(CorvantaSpace::s);
        // Only the first 15 accounts are shown, in the order received; mid copes with shorter
        // lists.
        for (const QJsonObject& r : data_->trialBalance.mid(0, 15)) {
            // Parsed once, as the sign also chooses the colour: zero counts as positive and is
            // green.
            const double balance = ProductsParse::decimal(r.value(u"balance"));
            lc->addWidget(accountingRowCard(accountingText(r, "code") + QStringLiteral(" — ") + accountingText(r, "name"),
                                            AccountingLabels::accountTypeLabel(l, accountingCode(r, "type")), accountingMoney(balance, currency_),
                                            QColor::fromRgba(balance >= 0 ? kAccountingGreen : kAccountingRed)));
        }
        col->addWidget(list);
    }
    if (!data_->customerBalances.isEmpty()) {
        heading(QCoreApplication::translate("AccountingScreen", "Soldes clients"));
        auto* list = new QWidget;
        list->setObjectName(QStringLiteral("accountingCustomerBalances"));
        auto* lc = new QVBoxLayout(list);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(CorvantaSpace::s);
        // All customers received are listed, without the limits set on the accounts and the
        // supplier payments.
        for (const QJsonObject& r : data_->customerBalances)
            lc->addWidget(accountingRowCard(customerName(r), {}, accountingMoney(r.value(u"balance"), currency_), CorvantaRole::color(CorvantaRole::textPrimary)));
        col->addWidget(list);
    }
    if (!data_->supplierPayments.isEmpty()) {
        heading(QCoreApplication::translate("AccountingScreen", "Paiements fournisseurs"));
        auto* list = new QWidget;
        list->setObjectName(QStringLiteral("accountingSupplierPayments"));
        auto* lc = new QVBoxLayout(list);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(CorvantaSpace::s);
        // Limited to the first 10 payments received.
        for (const QJsonObject& r : data_->supplierPayments.mid(0, 10)) {
            const QString name = accountingText(r, "supplier_name");
            lc->addWidget(accountingRowCard(name.isEmpty() ? QStringLiteral("—") : name, accountingText(r, "payment_date"),
                                            accountingMoney(r.value(u"amount"), currency_), CorvantaRole::color(CorvantaRole::textPrimary)));
        }
        col->addWidget(list);
    }
    // count() - 1 is the place just before the closing stretch, so the lists come after the chips
    // while the spare height stays at the bottom.
    overviewColumn_->insertWidget(overviewColumn_->count() - 1, lists);
}

// The filters apply to the whole screen, not to the journal alone, so all of its data is loaded
// again from the first page.
void AccountingScreen::setFilters(const AccountingFilters& filters) {
    filters_ = filters;
    load();
}

void AccountingScreen::openFilters() {
    // Copies, because the sheet is built and closed through callbacks that can run after this
    // function has returned.
    const AccountingFilters current = filters_;
    const AccountingMeta meta = metaOrEmpty();
    QPointer<AccountingScreen> self(this);
    Sheet::open<AccountingFilters>(this, Sheet::Kind::picker, 640,
                                   [current, meta](CorvantaModalRoute* route) -> QWidget* { return new AccountingFiltersSheet(route, current, meta); },
                                   [self](std::optional<AccountingFilters> f) {
                                       // A sheet closed without Apply gives no filters, and then
                                       // nothing is loaded again.
                                       if (self && f) self->setFilters(*f);
                                   });
}

void AccountingScreen::openPdf(const QString& type) {
    // One report at a time: further clicks on any of the three chips are ignored until the answer
    // has arrived.
    if (pdfBusy_) return;
    pdfBusy_ = true;
    // Uses the filters applied to the screen, so the report covers the same selection.
    const QString url = AccountingApi::accountingReportUrl(type, filters_);
    QPointer<AccountingScreen> self(this);
    // The report needs the session: it is downloaded, then opened from a local copy.
    ApiService::instance().fetchAuthenticatedBytes(url, this, [self, type](std::optional<QByteArray> bytes) {
        if (!self) return;
        // Released before anything that can fail below, so a report that does not open leaves the
        // chips usable.
        self->pdfBusy_ = false;
        // A PDF starts with "%PDF"; an error page or other text sent in its place is not saved as
        // a document.
        const bool usable = bytes && bytes->startsWith("%PDF");
        // The name carries the type and the time to the second, for example
        // "journal-20240131-154500.pdf", which keeps successive reports apart.
        const auto path = usable ? saveTemporaryDocument(*bytes, QStringLiteral("accounting"),
                                                         QStringLiteral("%1-%2.pdf").arg(type, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))))
                                 : std::nullopt;
        // One message covers all three failures: no usable bytes, a copy that could not be saved,
        // and a document that could not be opened.
        if (!path || !openLocalDocument(*path))
            CorvantaSnackBar::show(self, QCoreApplication::translate("AccountingScreen", "Impossible d'ouvrir le PDF"),
                                   {5000, QColor::fromRgba(kAccountingRed)});
    });
}

void AccountingScreen::showActions() {
    QPointer<AccountingScreen> self(this);
    Sheet::open<QString>(this, Sheet::Kind::picker, [](CorvantaModalRoute* route) -> QWidget* { return new AccountingActionsSheet(route); },
                         [self](std::optional<QString> key) {
                             // No key means that the sheet was closed without a choice.
                             if (!self || !key) return;
                             if (*key == u"journal") self->openJournal();
                             else if (*key == u"expense") self->openExpense();
                             else if (*key == u"account") self->openAccount(std::nullopt);
                         });
}

void AccountingScreen::openJournal() {
    // Works on a copy of the accounts; before the first load there is no data_, which counts as
    // having none.
    const QList<QJsonObject> accounts = data_ ? data_->accounts : QList<QJsonObject>{};
    // The entry form is given these accounts to work with, so without any the user is told to
    // create some first and no form opens.
    if (accounts.isEmpty()) {
        CorvantaSnackBar::show(this, QCoreApplication::translate("AccountingScreen", "Créez d'abord des comptes dans le plan comptable"));
        return;
    }
    QPointer<AccountingScreen> self(this);
    // Only a result of true loads again; a form that was closed without saving leaves the screen
    // as it is.
    JournalEntryFormSheet::open(this, accounts, metaOrEmpty(), [self](std::optional<bool> saved) {
        if (self && saved && *saved) self->load();
    });
}

void AccountingScreen::openExpense() {
    QPointer<AccountingScreen> self(this);
    // The missing argument is the expense to edit, so this always starts a new one.
    ExpenseFormSheet::open(this, metaOrEmpty(), std::nullopt, [self](std::optional<bool> saved) {
        if (self && saved && *saved) self->load();
    });
}

void AccountingScreen::openAccount(const std::optional<QJsonObject>& account) {
    QPointer<AccountingScreen> self(this);
    // The account list is passed along for the choice of a parent; when it is empty the form
    // leaves that field out. Saving reloads everything, since account names also appear in the
    // trial balance.
    AccountFormSheet::open(this, account, data_ ? data_->accounts : QList<QJsonObject>{}, [self](std::optional<bool> saved) {
        if (self && saved && *saved) self->load();
    });
}

// Makes the accounting and expense pages and their forms known to the registry. It has to run
// before anyone asks for them there. Each entry is a factory, so no widget is built until the
// registry calls it.
void registerAccountingScreens() {
    ScreenRegistry::section(AppSection::accounting, [](const SectionContext& ctx) -> QWidget* { return new AccountingScreen(ctx.parent); });
    ScreenRegistry::section(AppSection::expenses, [](const SectionContext& ctx) -> QWidget* { return ExpensesScreen::create(ctx.parent); });
    // The same expenses screen as in the section above, built here without a parent from the
    // caller.
    ScreenRegistry::listScreen(QStringLiteral("expenses"), [] { return ExpensesScreen::create(); });
    // A blank creation form: with no accounts given, it has no parent field.
    ScreenRegistry::form(QStringLiteral("accountForm"), [] { return AccountFormSheet::form(std::nullopt, {}); });
    ScreenRegistry::form(QStringLiteral("expenseForm"), [] {
        // No meta has been fetched at this point, so the form gets one that is empty but for the
        // currency id.
        AccountingMeta meta;
        meta.defaultCurrencyId = 1;
        return ExpenseFormSheet::form(meta, std::nullopt);
    });
}
