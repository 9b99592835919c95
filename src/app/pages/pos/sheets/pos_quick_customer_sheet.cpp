#include "app/pages/pos/sheets/pos_quick_customer_sheet.h"

#include "app/kit/form_sheet.h"
#include "app/pages/pos/sheets/pos_sheet_support.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/pos_api.h"
#include "services/products/products_parse.h"

#include <QComboBox>
#include <QPointer>
#include <QSet>
#include <QToolButton>

namespace {
QString quickCustomerText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble() || v.isBool()) return v.toVariant().toString();
    return {};
}

QString fullName(const QJsonObject& c) {
    return (quickCustomerText(c.value(u"first_name")) + QLatin1Char(' ') + quickCustomerText(c.value(u"last_name"))).trimmed();
}
} // namespace

QList<PosCustomerEntry> posCustomerDropdownItems(const QList<QJsonObject>& customers) {
    const auto& l = AppLocalizations::current();
    QList<PosCustomerEntry> out{{std::nullopt, l.pick(u"No customer", u"Aucun client", u"Müşteri yok")}};
    QSet<qint64> seen;
    for (const QJsonObject& c : customers) {
        const qint64 id = ProductsParse::integer(c.value(u"id"));
        if (id < 1 || seen.contains(id)) continue;
        seen.insert(id);
        QString label = fullName(c);
        if (label.isEmpty()) label = l.pick(u"Customer #", u"Client #", u"Müşteri #") + QString::number(id);
        out << PosCustomerEntry{id, label};
    }
    return out;
}

std::optional<qint64> posCustomerDropdownValue(const QList<PosCustomerEntry>& entries, std::optional<qint64> selected) {
    if (!selected || *selected < 1) return std::nullopt;
    int n = 0;
    for (const PosCustomerEntry& e : entries)
        if (e.id == selected) ++n;
    return n == 1 ? selected : std::nullopt;
}

PosCreatedCustomer PosCreatedCustomer::fromAnswer(const QJsonObject& answer) {
    PosCreatedCustomer c;
    c.id = ProductsParse::integer(answer.value(u"id"));
    const QString first = quickCustomerText(answer.value(u"first_name"));
    const QString last = quickCustomerText(answer.value(u"last_name"));
    const QJsonValue limit = answer.value(u"credit_limit");
    c.customer = QJsonObject{{QStringLiteral("id"), c.id},
                             {QStringLiteral("first_name"), first},
                             {QStringLiteral("last_name"), last},
                             {QStringLiteral("credit_limit"), limit.isUndefined() || limit.isNull() ? QJsonValue(0) : limit}};
    c.message = (first + QLatin1Char(' ') + last).trimmed() +
                AppLocalizations::text(u" added to cart", u" ajouté au panier", u" sepete eklendi");
    return c;
}

QList<QJsonObject> posApplyCreatedCustomer(const QList<QJsonObject>& customers, const PosCreatedCustomer& created) {
    if (created.id <= 0) return customers;
    QList<QJsonObject> out = customers;
    for (QJsonObject& c : out) {
        if (ProductsParse::integer(c.value(u"id")) == created.id) {
            c = created.customer;
            return out;
        }
    }
    out << created.customer;
    return out;
}

// ---------------------------------------------------------------- sheet

CorvantaModalRoute* PosQuickCustomerSheet::open(QWidget* context, std::function<void(std::optional<QJsonObject>)> onResult) {
    FormSpec f;
    f.name = QStringLiteral("customer");
    f.title = Tr3(u"New customer", u"Nouveau client", u"Yeni müşteri");
    f.icon = LucideIcons::userPlus;
    f.submitLabel = Tr3(u"Create", u"Créer", u"Oluştur");
    f.cancelLabel = Tr3(u"Cancel", u"Annuler", u"İptal");
    f.enterMovesOn = true;
    const Tr3 required(u"First and last name required", u"Prénom et nom requis", u"Ad ve soyadı gerekli");
    // Phone and e-mail are sent as typed: the backend judges them.
    f.fields = {FieldSpec::text("first_name", Tr3(u"First name", u"Prénom", u"Ad")).require(required),
                FieldSpec::text("last_name", Tr3(u"Last name", u"Nom", u"Soyadı")).require(required),
                FieldSpec::text("phone", Tr3(u"Phone", u"Téléphone", u"Telefon")),
                FieldSpec::text("email", Tr3(u"Email", u"Email", u"E-posta")),
                FieldSpec::decimal("credit_limit", Tr3(u"Credit limit", u"Plafond crédit", u"Kredi limiti")).from(0).orElse(0)};
    f.failureText = Tr3(u"Error creating customer", u"Erreur création client", u"Müşteri oluşturulurken hata oluştu");
    f.submit = [](const FormValues& v, QObject* rx, FormSpec::Done done) {
        PosApi::createPosCustomer(v.body(), rx, [done = std::move(done)](QJsonObject answer) {
            const QJsonValue error = answer.value(u"error");
            if (error.isUndefined() || error.isNull()) return done({true, std::nullopt, std::nullopt, answer});
            const QString text = error.isString() ? error.toString() : error.toVariant().toString();
            // The client's own stand-in for a refusal without a reason is
            // French; the sheet's failure text words it in the interface language.
            done(ApiActionResult::failure(text == QStringLiteral("Erreur création client") ? QString() : text));
        });
    };
    return FormSheet::openForRecord(context, std::move(f), std::move(onResult));
}

// ---------------------------------------------------------------- chooser

PosCustomerChooser::PosCustomerChooser(const QList<QJsonObject>& customers, std::optional<qint64> selected, QWidget* parent)
    : QWidget(parent), customers_(customers), selected_(selected) {
    setObjectName(QStringLiteral("posCustomerChooser"));
    const auto& l = AppLocalizations::current();
    auto* title = new CorvantaText(l.pick(u"Customer (credit)", u"Client (crédit)", u"Müşteri (kredi)"),
                                   corvantaBodyFont(12, QFont::DemiBold), CorvantaColors::color(CorvantaColors::slate));
    combo_ = new QComboBox;
    combo_->setObjectName(QStringLiteral("customerDropdown"));
    combo_->setFont(corvantaBodyFont(14));
    combo_->setMinimumHeight(44);
    combo_->setStyleSheet(QStringLiteral("QComboBox { background: %1; border: 1px solid %2; border-radius: %4px; padding: 8px 12px; "
                                         "color: %3; } QComboBox:focus { border: 2px solid %5; }")
                              .arg(QColor::fromRgba(CorvantaPosSheetColors::fieldFill).name(),
                                   QColor::fromRgba(CorvantaColors::line).name(), QColor::fromRgba(CorvantaColors::ink).name())
                              .arg(CorvantaRadii::field)
                              .arg(QColor::fromRgba(CorvantaColors::indigo).name()));
    auto* add = corvantaIconButton(LucideIcons::userPlus, 20, CorvantaColors::color(CorvantaColors::indigo), 44,
                                   corvantaAlpha(CorvantaColors::indigo, 0.10), CorvantaKitRadii::field);
    add->setObjectName(QStringLiteral("customerAdd"));
    add->setToolTip(l.pick(u"New customer", u"Nouveau client", u"Yeni müşteri"));
    add->setFocusPolicy(Qt::StrongFocus);
    connect(add, &QToolButton::clicked, this, &PosCustomerChooser::createCustomer);
    hint_ = new CorvantaText(l.pick(u"Customer selected for this cart", u"Client sélectionné pour ce panier",
                                    u"Bu sepet için seçilen müşteri"),
                             corvantaBodyFont(11), CorvantaColors::color(CorvantaColors::indigo));
    hint_->setObjectName(QStringLiteral("customerHint"));
    setLayout(columnLayout({title, layoutSpace(6), rowLayout({layoutItem(combo_, 1), add}, 8), layoutSpace(4), hint_}));
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= entries_.size()) return;
        selected_ = entries_[index].id;
        hint_->setVisible(selected_.has_value());
        if (onChosen) onChosen(selected_);
    });
    fill();
}

void PosCustomerChooser::setCustomers(const QList<QJsonObject>& customers, std::optional<qint64> selected) {
    customers_ = customers;
    selected_ = selected;
    fill();
}

void PosCustomerChooser::fill() {
    entries_ = posCustomerDropdownItems(customers_);
    const std::optional<qint64> shown = posCustomerDropdownValue(entries_, selected_);
    const QSignalBlocker block(combo_);
    combo_->clear();
    int current = 0;
    for (int i = 0; i < entries_.size(); ++i) {
        combo_->addItem(entries_[i].label);
        if (shown && entries_[i].id == shown) current = i;
    }
    combo_->setCurrentIndex(current);
    hint_->setVisible(shown.has_value());
}

void PosCustomerChooser::createCustomer() {
    QPointer<PosCustomerChooser> self(this);
    PosQuickCustomerSheet::open(this, [self](std::optional<QJsonObject> answer) {
        if (!self || !answer) return;
        const PosCreatedCustomer created = PosCreatedCustomer::fromAnswer(*answer);
        const QList<QJsonObject> customers = posApplyCreatedCustomer(self->customers_, created);
        if (created.id > 0) self->setCustomers(customers, created.id);
        if (self->onCreated) self->onCreated(customers, created);
        if (self) CorvantaSnackBar::show(self, created.message);
    });
}
