#include "superadmin/pages/platform_global_search_sheet.h"

#include "app/theme/corvanta_roles.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_read.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "app/kit/kit_card.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString platformSearchText(const QJsonObject& o, const QString& key, const QString& alternative = {}) {
    if (const auto t = ApiRead::text(o.value(key))) return *t;
    if (!alternative.isEmpty()) return ApiRead::text(o.value(alternative)).value_or(QString());
    return {};
}
} // namespace

CorvantaModalRoute* PlatformGlobalSearchSheet::open(QWidget* from, PlatformSelect onSelect) {
    CorvantaModalRoute::Options options;
    options.presentation = CorvantaModalRoute::Presentation::bottomSheet;
    const int windowHeight = from->window()->height();
    return CorvantaModalRoute::open(
        from, options,
        [onSelect, windowHeight](CorvantaModalRoute* route) -> QWidget* {
            auto* sheet = new PlatformGlobalSearchSheet(onSelect, [route] { route->closeWithoutValue(); });
            sheet->setMinimumHeight(static_cast<int>(windowHeight * 0.88) - 40);
            return sheet;
        },
        {});
}

PlatformGlobalSearchSheet::PlatformGlobalSearchSheet(PlatformSelect onSelect, std::function<void()> close, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)), close_(std::move(close)) {
    setObjectName(QStringLiteral("platformGlobalSearch"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::sm, CorvantaSpace::lg, CorvantaSpace::lg);
    outer->setSpacing(CorvantaSpace::md);
    auto* handle = new QWidget(this);
    handle->setFixedSize(44, 4);
    handle->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: @slate300; border-radius: 2px;")));
    outer->addWidget(handle, 0, Qt::AlignHCenter);
    outer->addWidget(kitLabel(QStringLiteral("Recherche globale"), corvantaTitleFont(CorvantaFontSize::title2, QFont::ExtraBold),
                                   QColor(CorvantaPalette::slate900), this));
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("platformSearchField"));
    field_->setPlaceholderText(QStringLiteral("Entreprise, facture ou paiement…"));
    QPixmap glass(40, 40);
    glass.setDevicePixelRatio(2);
    glass.fill(Qt::transparent);
    {
        QPainter p(&glass);
        paintCorvantaIcon(p, QRectF(0, 0, 20, 20), LucideIcons::search, 16, QColor(CorvantaPalette::slate500));
    }
    field_->addAction(QIcon(glass), QLineEdit::LeadingPosition);
    outer->addWidget(field_);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(CorvantaSpace::sm);
    spinner_ = new CorvantaProgressRing(28, 3, QColor(CorvantaPalette::indigo600), content);
    spinner_->setObjectName(QStringLiteral("platformSearchSpinner"));
    column_->addWidget(spinner_, 0, Qt::AlignHCenter);
    message_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption), QColor(CorvantaPalette::slate500), content);
    message_->setObjectName(QStringLiteral("platformSearchMessage"));
    message_->setWordWrap(true);
    column_->addWidget(message_);
    column_->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(debounceMs);
    connect(timer_, &QTimer::timeout, this, &PlatformGlobalSearchSheet::search);
    // Every change the field reports restarts the delay, cursor moves included.
    connect(field_, &QLineEdit::textChanged, this, &PlatformGlobalSearchSheet::onTextChanged);
    connect(field_, &QLineEdit::cursorPositionChanged, this, &PlatformGlobalSearchSheet::onTextChanged);
    connect(field_, &QLineEdit::selectionChanged, this, &PlatformGlobalSearchSheet::onTextChanged);
    render();
    QTimer::singleShot(0, field_, [f = field_] { f->setFocus(); });
}

void PlatformGlobalSearchSheet::onTextChanged() {
    timer_->start();
    render(); // the no-result text follows the field, not the last search
}

void PlatformGlobalSearchSheet::search() {
    const QString q = field_->text().trimmed();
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
    error_.reset();
    render();
    const int g = latest_.start();
    struct Answers {
        QList<QJsonObject> enterprises, payments, invoices;
        std::optional<QString> error;
    };
    auto answers = std::make_shared<Answers>();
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
    timer_->stop();
    latest_.cancel();
    auto onSelect = onSelect_;
    if (close_) close_();
    if (onSelect) onSelect(section);
}

QWidget* PlatformGlobalSearchSheet::resultTile(const QString& title, const QString& subtitle, char32_t icon,
                                               PlatformSection section) {
    auto* b = new QPushButton;
    b->setObjectName(QStringLiteral("platformSearchResult"));
    b->setAccessibleName(title);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setCursor(Qt::PointingHandCursor);
    b->setText(QString(title).replace(u'&', QStringLiteral("&&")) + u'\n' + QString(subtitle).replace(u'&', QStringLiteral("&&")));
    b->setFont(corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold));
    b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { background: @white; border: 1px solid @slate200; border-radius: 14px;"
                                    " text-align: left; padding: @space.smPlus @space.md; color: @slate900; }")));
    Q_UNUSED(icon);
    connect(b, &QPushButton::clicked, this, [this, section] { closeAndGo(section); });
    return b;
}

void PlatformGlobalSearchSheet::render() {
    const QString q = field_->text().trimmed();
    spinner_->setVisible(loading_);
    const bool any = !enterprises_.isEmpty() || !payments_.isEmpty() || !invoices_.isEmpty();
    if (error_ && !any) {
        message_->setText(*error_);
        message_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color: @red800;")));
        message_->show();
    } else if (!loading_ && q.size() >= 2 && !any && !error_) {
        message_->setText(QStringLiteral("Aucun résultat pour « %1 »").arg(q));
        message_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color: @slate500;")));
        message_->show();
    } else {
        message_->clear();
        message_->hide();
    }
    if (results_) {
        column_->removeWidget(results_);
        results_->deleteLater();
    }
    results_ = new QWidget;
    auto* col = new QVBoxLayout(results_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    auto group = [&](const QString& title, char32_t icon, const QList<QJsonObject>& items, PlatformSection section,
                     const std::function<std::pair<QString, QString>(const QJsonObject&)>& texts) {
        if (items.isEmpty()) return;
        auto* head = new QHBoxLayout;
        head->addWidget(new KitIconTile(icon, QColor(CorvantaPalette::indigo600), QColor(CorvantaPalette::indigo50), 24, results_));
        head->addWidget(kitLabel(title, corvantaTitleFont(CorvantaFontSize::body, QFont::Bold), QColor(CorvantaPalette::slate900), results_), 1);
        col->addLayout(head);
        for (const QJsonObject& item : items) {
            const auto [t, s] = texts(item);
            col->addWidget(resultTile(t, s, icon, section));
        }
    };
    group(QStringLiteral("Entreprises"), LucideIcons::building2, enterprises_, PlatformSection::enterprises,
          [](const QJsonObject& o) { return std::pair{platformSearchText(o, "name"), platformSearchText(o, "email")}; });
    group(QStringLiteral("Paiements"), LucideIcons::creditCard, payments_, PlatformSection::platformPayments,
          [](const QJsonObject& o) {
              return std::pair{platformSearchText(o, "enterprise_name"),
                               platformSearchText(o, "amount_label", "amount") + QStringLiteral(" · ") +
                                   platformSearchText(o, "status_label", "status")};
          });
    group(QStringLiteral("Factures"), LucideIcons::fileText, invoices_, PlatformSection::platformInvoices,
          [](const QJsonObject& o) {
              return std::pair{platformSearchText(o, "enterprise_name"),
                               platformSearchText(o, "invoice_number") + QStringLiteral(" · ") + platformSearchText(o, "status_label", "status")};
          });
    column_->insertWidget(2, results_);
}
