/*
 * Runs one search over three areas and shows the hits in grouped cards. A change of the field
 * restarts a timer; when it fires, search asks for the three lists in a chain, collects the
 * answers aside and stores them together at the end. render redraws from the stored lists, error
 * and loading flag, so it has to follow each change of these. latest_ numbers the searches, which
 * lets a callback recognise that it has been overtaken. Opening a hit ends in closeAndGo, which
 * stops the work before leaving.
 */
#include "superadmin/pages/platform_global_search_sheet.h"

#include "app/kit/card_column.h"
#include "app/kit/kit_card.h"
#include "app/kit/sheet_frame.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_enterprises_api.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString platformSearchText(const QJsonObject& o, const QString& key, const QString& alternative = {}) {
    // The alternative key is tried when the first gives no text; with no alternative named, the
    // result is empty.
    if (const auto t = ApiRead::text(o.value(key))) return *t;
    if (!alternative.isEmpty()) return ApiRead::text(o.value(alternative)).value_or(QString());
    return {};
}
using R = CorvantaRole;
} // namespace

CorvantaModalRoute* PlatformGlobalSearchSheet::open(QWidget* from, PlatformSelect onSelect) {
    CorvantaModalRoute::Options options;
    options.presentation = CorvantaModalRoute::Presentation::bottomSheet;
    // Read now and copied into the builder, which therefore does not need to hold on to the
    // calling widget.
    const int windowHeight = from->window()->height();
    return CorvantaModalRoute::open(
        from, options,
        [onSelect, windowHeight](CorvantaModalRoute* route) -> QWidget* {
            auto* frame = new SheetFrame({QStringLiteral("platformGlobalSearchFrame"), Tr3::untranslated(QStringLiteral("Recherche globale")), {},
                                          LucideIcons::search},
                                         route);
            frame->addToBody(new PlatformGlobalSearchSheet(onSelect, [route] { route->closeWithoutValue(); }));
            // 88 % of the window height less 40 pixels: a window 1000 high gives a minimum of 840.
            // As a minimum, it keeps the sheet tall even before there are hits.
            frame->setMinimumHeight(static_cast<int>(windowHeight * 0.88) - 40);
            return frame;
        },
        {});
}

PlatformGlobalSearchSheet::PlatformGlobalSearchSheet(PlatformSelect onSelect, std::function<void()> close, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)), close_(std::move(close)) {
    setObjectName(QStringLiteral("platformGlobalSearch"));
    field_ = new QLineEdit;
    field_->setObjectName(QStringLiteral("platformSearchField"));
    field_->setPlaceholderText(QStringLiteral("Entreprise, facture ou paiement…"));
    field_->setClearButtonEnabled(true);
    field_->setFont(CorvantaType::font(TypeStyle::body));
    field_->setStyleSheet(CorvantaStyle::searchField());
    auto* ring = new CorvantaProgressRing(28, 3, R::color(R::accent));
    ring->setObjectName(QStringLiteral("platformSearchSpinner"));
    spinner_ = ring;
    message_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
    message_->setObjectName(QStringLiteral("platformSearchMessage"));
    auto* col = columnLayout({field_, layoutItem(spinner_, 0, Qt::AlignHCenter), message_}, CorvantaSpace::sm);
    // One group a searched area: its heading over its hits, hidden without hits.
    struct Area {
        const char* name;
        const char* title;
        char32_t icon;
        PlatformSection section;
    };
    // Groups are appended in this order and render pairs them with its lists by index, so a change
    // of order here must be made there too.
    for (const Area& a : {Area{"Enterprises", "Entreprises", LucideIcons::building2, PlatformSection::enterprises},
                          Area{"Payments", "Paiements", LucideIcons::creditCard, PlatformSection::platformPayments},
                          Area{"Invoices", "Factures", LucideIcons::fileText, PlatformSection::platformInvoices}}) {
        auto* hits = new CardColumn(QStringLiteral("platformSearch") + QLatin1String(a.name));
        connect(hits, &KitListView::rowOpened, this, [this, section = a.section] { closeAndGo(section); });
        auto* group = layoutHost(columnLayout(
            {rowLayout({new KitIconTile(a.icon, R::color(R::accent), R::color(R::accentSoft), 24),
                        layoutItem(new CorvantaText(QString::fromUtf8(a.title), CorvantaType::font(TypeStyle::bodyStrong), R::color(R::textPrimary)), 1)},
                       CorvantaSpace::sm),
             hits},
            CorvantaSpace::xs, {0, CorvantaSpace::sm, 0, 0}));
        group->setObjectName(QStringLiteral("platformSearch") + QLatin1String(a.name) + QStringLiteral("Group"));
        groups_ << Group{group, hits, a.icon};
        col->addWidget(group);
    }
    col->addStretch(1);
    setLayout(col);

    timer_ = new QTimer(this);
    // Single-shot, so a pause leads to one search rather than a repeating one.
    timer_->setSingleShot(true);
    timer_->setInterval(debounceMs);
    connect(timer_, &QTimer::timeout, this, &PlatformGlobalSearchSheet::search);
    // Every change the field reports restarts the delay, cursor moves included.
    connect(field_, &QLineEdit::textChanged, this, &PlatformGlobalSearchSheet::onTextChanged);
    connect(field_, &QLineEdit::cursorPositionChanged, this, &PlatformGlobalSearchSheet::onTextChanged);
    connect(field_, &QLineEdit::selectionChanged, this, &PlatformGlobalSearchSheet::onTextChanged);
    // Brings the new widgets in line with the empty state: spinner, message and groups start
    // hidden.
    render();
    // Deferred to the event loop, because the sheet is not yet in its frame while the constructor
    // runs. With the field as context, the call is dropped if the field is gone by then.
    QTimer::singleShot(0, field_, [f = field_] { f->setFocus(); });
}

void PlatformGlobalSearchSheet::onTextChanged() {
    // Starting a running timer restarts it: changes at 0 and 200 ms lead to one search at 550 ms.
    timer_->start();
    render(); // the no-result text follows the field, not the last search
}

void PlatformGlobalSearchSheet::search() {
    const QString q = field_->text().trimmed();
    // Counted after trimming, so " a " is too short. Cancelling matters as much as clearing: a
    // search still under way would otherwise put its hits back under a nearly empty field.
    if (q.size() < 2) {
        latest_.cancel();
        enterprises_.clear();
        payments_.clear();
        invoices_.clear();
        error_.reset();
        loading_ = false;
        return render();
    }
    loading_ = true;
    // The previous hits stay on screen while the new search runs; just the old error is dropped.
    error_.reset();
    render();
    const int g = latest_.start();
    struct Answers {
        QList<QJsonObject> enterprises, payments, invoices;
        std::optional<QString> error;
    };
    // Shared by the nested callbacks, which outlive this call. Collecting here keeps the visible
    // lists from mixing hits of two searches.
    auto answers = std::make_shared<Answers>();
    // Keeps the first error and lets the chain go on, so one failing area does not hide the hits
    // of the others.
    auto note = [answers](const std::optional<QString>& e) {
        if (e && !answers->error) answers->error = e;
    };
    // One area after the other, never in parallel.
    PlatformEnterprisesQuery eq;
    eq.perPage = 8;
    eq.q = q;
    PlatformPaymentsQuery pq;
    pq.perPage = 8;
    pq.q = q;
    PlatformInvoicesQuery iq;
    iq.perPage = 8;
    iq.q = q;
    PlatformEnterprisesApi::instance().fetchList(eq, this, [this, g, pq, iq, answers, note](PlatformRead<PlatformEnterprisesListResult> r) {
        // Tested before the next request goes out, so an overtaken search also stops asking.
        if (!latest_.isCurrent(g)) return;
        if (r.data) answers->enterprises = r.data->items;
        note(r.error);
        PlatformPaymentsApi::instance().fetchList(pq, this, [this, g, iq, answers, note](PlatformRead<PlatformPaymentsListResult> r2) {
            if (!latest_.isCurrent(g)) return;
            if (r2.data) answers->payments = r2.data->items;
            note(r2.error);
            PlatformInvoicesApi::instance().fetchList(iq, this, [this, g, answers, note](PlatformRead<PlatformInvoicesListResult> r3) {
                // Only the latest search applies its answers and stops the spinner.
                if (!latest_.isCurrent(g)) return;
                if (r3.data) answers->invoices = r3.data->items;
                note(r3.error);
                // Cleared before render, which reads it to hide the spinner and to allow the
                // no-result text.
                loading_ = false;
                enterprises_ = answers->enterprises;
                payments_ = answers->payments;
                invoices_ = answers->invoices;
                error_ = answers->error;
                render();
            });
        });
    });
}

void PlatformGlobalSearchSheet::closeAndGo(PlatformSection section) {
    // Without this a pending delay could still start a search while the sheet is closing.
    timer_->stop();
    latest_.cancel();
    // Copied first because closing may destroy this widget and its members; after close_ the code
    // uses the local copy and the parameter alone.
    auto onSelect = onSelect_;
    if (close_) close_();
    if (onSelect) onSelect(section);
}

void PlatformGlobalSearchSheet::render() {
    const QString q = field_->text().trimmed();
    spinner_->setVisible(loading_);
    const bool any = !enterprises_.isEmpty() || !payments_.isEmpty() || !invoices_.isEmpty();
    // An error is shown when there is nothing else to show. If payments fail but invoices are
    // found, the hits appear without a message.
    if (error_ && !any) {
        message_->setText(*error_);
        message_->setColor(R::color(R::statusDangerFg));
        message_->show();
    } else if (!loading_ && q.size() >= 2 && !any && !error_) {
        message_->setText(QStringLiteral("Aucun résultat pour « %1 »").arg(q));
        message_->setColor(R::color(R::textMuted));
        message_->show();
    } else {
        message_->setText({});
        message_->hide();
    }
    using Texts = std::function<std::pair<QString, QString>(const QJsonObject&)>;
    // Holds pointers to the member lists to avoid copying them, which is fine as it lives no
    // longer than this call. Entry i belongs to groups_[i].
    const QList<std::pair<const QList<QJsonObject>*, Texts>> areas{
        {&enterprises_, [](const QJsonObject& o) { return std::pair{platformSearchText(o, "name"), platformSearchText(o, "email")}; }},
        {&payments_,
         [](const QJsonObject& o) {
             return std::pair{platformSearchText(o, "enterprise_name"),
                              platformSearchText(o, "amount_label", "amount") + QStringLiteral(" · ") +
                                  platformSearchText(o, "status_label", "status")};
         }},
        {&invoices_, [](const QJsonObject& o) {
             return std::pair{platformSearchText(o, "enterprise_name"),
                              platformSearchText(o, "invoice_number") + QStringLiteral(" · ") + platformSearchText(o, "status_label", "status")};
         }}};
    for (int i = 0; i < groups_.size(); ++i) {
        QList<RowCard> cards;
        for (const QJsonObject& item : *areas[i].first) {
            const auto [title, subtitle] = areas[i].second(item);
            RowCard c{title, subtitle};
            c.icon = groups_[i].icon;
            cards << c;
        }
        // Set even when empty, so hits of an earlier search do not linger in a hidden group.
        groups_[i].hits->setCards(cards);
        groups_[i].group->setVisible(!cards.isEmpty());
    }
}
