// The five step pages of the product form, built from its state.
#include "app/pages/products/product_codes_display.h"
#include "app/pages/products/product_form_components.h"
#include "app/pages/products/product_form_screen.h"

#include "app/kit/image_cache.h"
#include "app/kit/sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/products/product_labels.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// Resolves a role constant to the QColor that labels, icons and box decorations take. Style sheets
// need text, so they go through CorvantaRole::css() instead.
QColor stepsRole(QRgb role) { return CorvantaRole::color(role); }

// A step's page: a column of at most 880 px, centred on wide windows.
QWidget* stepsPage(QVBoxLayout*& col) {
    // The caller gets two things: the page, and through col the layout it adds its controls to.
    // Callers create those controls with the page as parent; adding them to col then moves them
    // under inner, as Qt layouts reparent what they take in.
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(page);
    // The cap sits on the inner column, so the page itself still spans the full width. At 1200 px
    // the column takes 880 and the remaining 320 are split into 160 on each side.
    inner->setMaximumWidth(880);
    row->addWidget(inner, 1);
    col = new QVBoxLayout(inner);
    col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
    col->setSpacing(CorvantaSpace::md + 2);
    return page;
}

// Adds an empty horizontal line to the column and returns it to be filled, for controls that stand
// side by side such as the SKU field with its button or the two stock thresholds.
QHBoxLayout* stepsRow(QVBoxLayout* col) {
    auto* row = new QHBoxLayout;
    row->setSpacing(CorvantaSpace::md);
    col->addLayout(row);
    return row;
}

// A choice list: a bold label over a combo box whose items carry ids (none first).
QWidget* stepsDropdown(const QString& objectName, const QString& label, std::optional<qint64> value,
                       const QString& noneText, const QList<QPair<qint64, QString>>& items,
                       std::function<void(std::optional<qint64>)> onChange, QWidget* parent) {
    // The value is read once, to set the current entry, and onChange is the only way back to the
    // state. The items are fixed from then on, so a page that must offer other items has to be
    // built again.
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::xs);
    col->addWidget(productFormLabel(label, CorvantaFontSize::label, QFont::Bold, stepsRole(CorvantaRole::textPrimary), box));
    auto* combo = new QComboBox(box);
    combo->setObjectName(objectName);
    combo->setMinimumHeight(38);
    // The none entry carries an invalid QVariant, which is how the handler below tells it from an
    // id. An id of 0 would still be a valid variant and so count as a choice.
    combo->addItem(noneText, QVariant());
    // Index 0 stays current when value is empty or when its id is not among the items. In the
    // second case the combo shows the none text while the id in the state stays as it was until
    // the user picks something.
    int current = 0;
    for (const auto& [id, text] : items) {
        combo->addItem(text, QVariant::fromValue(id));
        // The entry was just appended, so its index is count() - 1. With the none entry at 0, the
        // third item sits at index 3.
        if (value && *value == id) current = combo->count() - 1;
    }
    combo->setCurrentIndex(current);
    // QComboBox::activated reports choices made by the user and not setCurrentIndex(), so building
    // a page doesn't write to the state. It also fires when the current entry is chosen again, so
    // onChange has to cope with an unchanged value.
    QObject::connect(combo, &QComboBox::activated, box, [combo, onChange](int index) {
        const QVariant d = combo->itemData(index);
        onChange(d.isValid() ? std::optional<qint64>(d.toLongLong()) : std::nullopt);
    });
    col->addWidget(combo);
    return box;
}

QList<QPair<qint64, QString>> stepsItems(const QList<QJsonObject>& maps, std::function<QString(const QJsonObject&)> text) {
    // Keeps the order of maps and drops nothing. The text callback lets a caller add more than the
    // name, as the unit and tax lists do with a symbol or a rate.
    QList<QPair<qint64, QString>> out;
    for (const QJsonObject& m : maps) out.append({ProductsParse::id(m.value(u"id")), text(m)});
    return out;
}
// A missing name gives an empty string, so callers can join it with other text without testing it
// first.
QString stepsName(const QJsonObject& m) { return ApiRead::text(m.value(u"name")).value_or(QString()); }

QString stepsChipStyle(bool selected, bool enabled) {
    // Picks one of three looks, and the order of the tests matters: disabled is tested first, so
    // it wins over selected. The plain look is what remains.
    const QString accent = CorvantaRole::css(CorvantaRole::accent);
    if (!enabled)
        return CorvantaStyle::themed(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: @radius.button;"
                              " padding: @space.s @space.md; }")
            .arg(CorvantaRole::css(CorvantaRole::surfacePage), CorvantaRole::css(CorvantaRole::textSubtle),
                 CorvantaRole::css(CorvantaRole::borderSubtle)));
    // An alpha of 31 out of 255 gives a tint of about 12 %. HexArgb is needed to carry it into the
    // style sheet, since the default QColor::name() leaves the alpha out.
    if (selected)
        return CorvantaStyle::themed(QStringLiteral("QPushButton { background: %1; color: %2; border: 1.5px solid %2; border-radius: @radius.button;"
                              " padding: @space.s @space.md; font-weight: 600; }")
            .arg(CorvantaPalette::withAlpha(CorvantaPalette::indigo600, 31).name(QColor::HexArgb), accent));
    return CorvantaStyle::themed(QStringLiteral("QPushButton { background: @white; color: %1; border: 1px solid %2; border-radius: @radius.button;"
                          " padding: @space.s @space.md; }"))
        .arg(CorvantaRole::css(CorvantaRole::textPrimary), CorvantaRole::css(CorvantaRole::borderSubtle));
}

// One choice of a set where one is chosen (the product's type, its stock's
// spread): the set's exclusive group tells a screen reader so.
QPushButton* stepsChip(const QString& objectName, const QString& label, bool selected, bool enabled,
                       std::function<void()> onTap, QButtonGroup* group, QWidget* parent) {
    // The choice itself lives in the form's state. onTap stores it and has the page built again,
    // and the new chips then take their look from the stored value.
    auto* b = new QPushButton(label, parent);
    b->setObjectName(objectName);
    b->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    b->setCheckable(true);
    // A disabled chip is not drawn as chosen even when the state holds its value, so a set can
    // start with no chip checked.
    b->setChecked(selected && enabled);
    b->setEnabled(enabled);
    b->setStyleSheet(stepsChipStyle(selected && enabled, enabled));
    // A QButtonGroup is exclusive unless told otherwise, so checking one chip unchecks the rest.
    // Clicking the checked chip leaves it checked but still emits clicked, so onTap runs again
    // with the same value.
    group->addButton(b);
    QObject::connect(b, &QPushButton::clicked, b, [onTap] { onTap(); });
    return b;
}

QWidget* stepsNote(const QString& text, QRgb fill, QRgb fg, char32_t icon, const QString& objectName, QWidget* parent) {
    // fill and fg are role constants, resolved here, so callers pass the role and not a colour.
    // The object name is set on the box as a whole, not on the label inside it.
    auto* box = new CorvantaBox(CorvantaDecoration::filled(stepsRole(fill), CorvantaShape::control), parent);
    box->setObjectName(objectName);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
    // An icon of 0 means none, and the text then takes the whole row. The top alignment keeps the
    // icon beside the first line when the text wraps.
    if (icon) row->addWidget(productFormIcon(icon, 16, stepsRole(fg), box), 0, Qt::AlignTop);
    row->addWidget(productFormLabel(text, CorvantaFontSize::caption, QFont::Normal, stepsRole(fg), box), 1);
    return box;
}

QString stepsDdMmYyyy(const QDate& d) {
    // Day and month are padded to two digits with zeros, the year is written as it is: 5 March
    // 2026 becomes 05/03/2026. The separators are fixed and don't follow the system locale.
    return QStringLiteral("%1/%2/%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year());
}
} // namespace

// ---------------------------------------------------------------- Informations

QWidget* ProductFormScreen::stepInfo() {
    // Builds step 0 from state_ on each call. The form controls take their values here and write
    // back through their callbacks. A change that alters which controls are shown calls
    // rebuildStep(0); typed fields only store their text, because a rebuild creates new fields in
    // place of the one being typed in.
    QVBoxLayout* col = nullptr;
    QWidget* page = stepsPage(col);
    col->addWidget(productFormStepHero(LucideIcons::package, QCoreApplication::translate("ProductFormSteps", "Informations de base"),
                                       QCoreApplication::translate("ProductFormSteps", "Nom, classification et descriptions"),
                                       stepsRole(CorvantaRole::accent), page));
    // The card fills the form from a scanned code, so it is offered only while a product is being
    // created. When editing, the page starts with the name field.
    if (!state_.isEdit()) {
        // The scan card: the camera, or a code typed or sent by a keyboard-wedge scanner.
        auto* card = new CorvantaTapBox(CorvantaDecoration::filled(stepsRole(CorvantaRole::accentSoft), CorvantaShape::card)
                                            .withBorder(stepsRole(CorvantaRole::borderFocus), 1),
                                        page);
        card->setObjectName(QStringLiteral("productFormScanCard"));
        // While scanning_ is set, the tap, the code field and the search button are all off, so
        // this card can't start a second lookup. They take the value scanning_ has at the moment
        // the card is built.
        card->setTapEnabled(!scanning_);
        QObject::connect(card, &CorvantaTapBox::clicked, this, [this] { scanAndPrefillProduct(); });
        auto* cl = new QVBoxLayout(card);
        cl->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
        auto* top = new QHBoxLayout;
        top->addWidget(productFormIcon(scanning_ ? LucideIcons::loaderCircle : LucideIcons::scanLine, 22,
                                       stepsRole(CorvantaRole::accent), card));
        auto* texts = new QVBoxLayout;
        texts->addWidget(productFormLabel(QCoreApplication::translate("ProductFormSteps", "Scanner un produit externe"),
                                          CorvantaFontSize::body, QFont::Bold, stepsRole(CorvantaRole::textPrimary), card));
        // After a prefill this line names where the data came from and invites the user to correct
        // it. Before that it tells which codes can be used.
        const QString second =
            state_.prefillSource
                ? QCoreApplication::translate("ProductFormSteps", "Source : ") + *state_.prefillSource +
                      QCoreApplication::translate("ProductFormSteps", " — modifiez chaque étape si besoin")
                : QCoreApplication::translate("ProductFormSteps", "Code-barres EAN ou QR — récupère nom, marque, description, photo…");
        auto* secondLabel = productFormLabel(second, CorvantaFontSize::caption, QFont::Normal, stepsRole(CorvantaRole::textMuted), card);
        secondLabel->setObjectName(QStringLiteral("productFormScanSource"));
        texts->addWidget(secondLabel);
        top->addLayout(texts, 1);
        cl->addLayout(top);
        auto* wedge = new QHBoxLayout;
        auto* code = new QLineEdit(card);
        code->setObjectName(QStringLiteral("productFormScanCode"));
        code->setPlaceholderText(QCoreApplication::translate("ProductFormSteps", "Saisissez ou scannez un code, puis Entrée"));
        code->setEnabled(!scanning_);
        code->setMinimumHeight(36);
        auto* go = productFormButton(QStringLiteral("productFormScanLookup"), QCoreApplication::translate("ProductFormSteps", "Rechercher"),
                                     LucideIcons::search, true, stepsRole(CorvantaRole::accent), card);
        go->setEnabled(!scanning_);
        // Enter in the field and the button share this handler. Trimming only serves to ignore
        // blank input; the text goes to lookupScannedCode() as typed. codeField copies the
        // pointer, so the handler doesn't depend on a local variable that is gone once the page is
        // built.
        auto run = [this, codeField = code] {
            const QString c = codeField->text();
            if (!c.trimmed().isEmpty()) lookupScannedCode(c);
        };
        QObject::connect(code, &QLineEdit::returnPressed, this, run);
        QObject::connect(go, &QPushButton::clicked, this, run);
        wedge->addWidget(code, 1);
        wedge->addWidget(go);
        cl->addLayout(wedge);
        col->addWidget(card);
    }
    // The name appears in the recap card and in the codes preview, both on the last step, so each
    // change calls refreshLive() to carry it there.
    col->addWidget(new ProductModernField(QStringLiteral("productFormName"),
                                          QCoreApplication::translate("ProductFormSteps", "Nom du produit *"), state_.name,
                                          [this](const QString& t) {
                                              state_.name = t;
                                              refreshLive();
                                          },
                                          {QCoreApplication::translate("ProductFormSteps", "Ex: T-shirt coton bleu"),
                                           LucideIcons::tag, 1, 255},
                                          page));
    auto* skuRow = stepsRow(col);
    // The SKU is part of what refreshLive() hands to the codes preview, hence the refresh on each
    // change.
    skuRow->addWidget(new ProductModernField(QStringLiteral("productFormSku"), QCoreApplication::translate("ProductFormSteps", "SKU"), state_.sku,
                                             [this](const QString& t) {
                                                 state_.sku = t;
                                                 refreshLive();
                                             },
                                             {QStringLiteral("PROD-00001"), LucideIcons::hash, 1, 100}, page),
                      1);
    auto* gen = productFormButton(QStringLiteral("productFormGenSku"), QCoreApplication::translate("ProductFormSteps", "Générer"),
                                  LucideIcons::sparkles, false, stepsRole(CorvantaRole::accent), page);
    QObject::connect(gen, &QPushButton::clicked, this, [this] { genSku(); });
    skuRow->addWidget(gen, 0, Qt::AlignBottom);

    col->addWidget(productFormLabel(QCoreApplication::translate("ProductFormSteps", "Type de produit"), CorvantaFontSize::label, QFont::Bold,
                                    stepsRole(CorvantaRole::textPrimary), page));
    auto* chips = new QGridLayout;
    chips->setSpacing(CorvantaSpace::sm);
    // These are the stored type values, not display text: they are compared with state_.type and
    // end up in the object names, while typeLabel() supplies the wording. The sections further
    // down test "variable" and "bundle" with the same spelling, so a renamed value must change
    // there too.
    const QStringList types{"simple", "variable", "weighed", "dimension", "bundle", "service"};
    auto* typeGroup = new QButtonGroup(page);
    for (int i = 0; i < types.size(); ++i) {
        const QString t = types[i];
        // The six chips fill a grid of three columns. Index 4, "bundle", lands in row 4 / 3 = 1
        // and column 4 % 3 = 1.
        chips->addWidget(stepsChip(QStringLiteral("productFormType_") + t,
                                   ProductsLabels::typeLabel(AppLocalizations::current(), t), state_.type == t, true,
                                   [this, t] {
                                       // The type must be stored first, because what follows reads
                                       // it. Step 0 gains or loses the variants or pack section,
                                       // step 2 is built again for the new type, and refreshLive()
                                       // updates the type shown in the recap.
                                       state_.setType(t);
                                       rebuildStep(0);
                                       rebuildStep(2);
                                       refreshLive();
                                   },
                                   typeGroup, page),
                         i / 3, i % 3);
    }
    col->addLayout(chips);

    // Before the lists have been loaded an empty set stands in for them. The category, brand, unit
    // and tax lists then hold just their none entry, while the ids already in state_ stay as they
    // are.
    const ProductsFilterMeta meta = state_.meta.value_or(ProductsFilterMeta{});
    const QString none = QCoreApplication::translate("ProductFormSteps", "— Aucune —");
    col->addWidget(stepsDropdown(QStringLiteral("productFormCategory"), QCoreApplication::translate("ProductFormSteps", "Catégorie"),
                                 state_.categoryId, none, stepsItems(meta.rootCategories(), stepsName),
                                 [this](std::optional<qint64> id) {
                                     // A subcategory belongs to one root category, so the old one
                                     // is cleared along with the change. The rebuild has to come
                                     // last, since it looks up the subcategories of the newly
                                     // stored category.
                                     state_.categoryId = id;
                                     state_.subcategoryId.reset();
                                     rebuildStep(0);
                                 },
                                 page));
    // With no category chosen, or with one that has no subcategories, the second list is left out
    // entirely instead of being shown empty.
    const QList<QJsonObject> subs = state_.categoryId ? meta.subcategoriesOf(*state_.categoryId) : QList<QJsonObject>{};
    if (!subs.isEmpty())
        col->addWidget(stepsDropdown(QStringLiteral("productFormSubcategory"),
                                     QCoreApplication::translate("ProductFormSteps", "Sous-catégorie"), state_.subcategoryId, none,
                                     stepsItems(subs, stepsName), [this](std::optional<qint64> id) { state_.subcategoryId = id; },
                                     page));
    col->addWidget(stepsDropdown(QStringLiteral("productFormBrand"), QCoreApplication::translate("ProductFormSteps", "Marque"), state_.brandId,
                                 none, stepsItems(meta.brands, stepsName),
                                 [this](std::optional<qint64> id) { state_.brandId = id; }, page));
    // Unlike brands, the suppliers don't go straight into the list: productFormOfferedSuppliers()
    // settles which are offered, and it is given the product's current supplier to take into
    // account.
    col->addWidget(stepsDropdown(QStringLiteral("productFormSupplier"), QCoreApplication::translate("ProductFormSteps", "Fournisseur"),
                                 state_.supplierId, QCoreApplication::translate("ProductFormSteps", "— Aucun —"),
                                 stepsItems(productFormOfferedSuppliers(meta.suppliers, state_.supplierId), stepsName),
                                 [this](std::optional<qint64> id) { state_.supplierId = id; }, page));
    auto* unitRow = stepsRow(col);
    unitRow->addWidget(stepsDropdown(QStringLiteral("productFormUnit"), QCoreApplication::translate("ProductFormSteps", "Unité"), state_.unitId,
                                     QCoreApplication::translate("ProductFormSteps", "Pièce (défaut)"),
                                     stepsItems(meta.units,
                                                [](const QJsonObject& u) {
                                                    // Joins name and symbol, so a unit named Kilogramme
                                                    // with the symbol kg reads "Kilogramme (kg)".
                                                    return stepsName(u) + QStringLiteral(" (") +
                                                           ApiRead::text(u.value(u"symbol")).value_or(QString()) + u')';
                                                }),
                                     [this](std::optional<qint64> id) {
                                         // Step 2 decides between decimal and whole-number entry
                                         // through usesDecimalStock() while it is being built, so
                                         // it is built again after a change of unit.
                                         state_.unitId = id;
                                         rebuildStep(2);
                                     },
                                     page),
                       1);
    unitRow->addWidget(stepsDropdown(QStringLiteral("productFormTax"), QCoreApplication::translate("ProductFormSteps", "TVA"), state_.taxRateId,
                                     QCoreApplication::translate("ProductFormSteps", "Par défaut"),
                                     stepsItems(meta.taxRates,
                                                [](const QJsonObject& t) {
                                                    // The rate is shown as the text that ApiRead::text()
                                                    // returns, without any calculation: a rate of 20
                                                    // named Normal reads "Normal (20 %)".
                                                    return stepsName(t) + QStringLiteral(" (") +
                                                           ApiRead::text(t.value(u"rate")).value_or(QString()) +
                                                           QStringLiteral(" %)");
                                                }),
                                     [this](std::optional<qint64> id) { state_.taxRateId = id; }, page),
                       1);
    // Neither the recap nor the codes preview shows the descriptions, so these two callbacks store
    // the text and need no refresh.
    col->addWidget(new ProductModernField(QStringLiteral("productFormShortDescription"),
                                          QCoreApplication::translate("ProductFormSteps", "Description courte"),
                                          state_.shortDescription,
                                          [this](const QString& t) { state_.shortDescription = t; }, {{}, 0, 2, 500}, page));
    col->addWidget(new ProductModernField(QStringLiteral("productFormDescription"),
                                          QCoreApplication::translate("ProductFormSteps", "Description complète"),
                                          state_.description, [this](const QString& t) { state_.description = t; },
                                          {{}, 0, 4, 0}, page));
    col->addWidget(new ProductToggleTile(QStringLiteral("productFormActive"),
                                         QCoreApplication::translate("ProductFormSteps", "Produit actif"),
                                         QCoreApplication::translate("ProductFormSteps", "Visible dans le catalogue et la caisse"),
                                         state_.isActive,
                                         [this](bool on) {
                                             // The tile takes its state when it is built, so the
                                             // page is built again to show the new one.
                                             state_.isActive = on;
                                             rebuildStep(0);
                                         },
                                         LucideIcons::circleCheck, page));
    // variantsEditor() runs even when the section is closed; variantsOpen_ only tells the section
    // how to show its content. The flag is a member of the screen because adding or removing a
    // variant rebuilds the page, and the section must come back as the user left it.
    if (state_.type == u"variable")
        col->addWidget(productFormCollapsibleSection(
            QStringLiteral("productVariantsSection"),
            QCoreApplication::translate("ProductFormSteps", "Variantes (tailles, couleurs…)"),
            QCoreApplication::translate("ProductFormSteps", "Obligatoire pour un produit variable"),
            variantsOpen_,
            [this] {
                variantsOpen_ = !variantsOpen_;
                rebuildStep(0);
            },
            variantsEditor(page), LucideIcons::layers, stepsRole(CorvantaRole::accent),
            QString::number(state_.variants.size()), page));
    // Works like the variants section, with its own flag and the number of pack rows as the badge.
    // The count is passed even when it is 0, unlike the price tiers in step 1.
    if (state_.type == u"bundle")
        col->addWidget(productFormCollapsibleSection(
            QStringLiteral("productBundleSection"), QCoreApplication::translate("ProductFormSteps", "Composition du pack"),
            QCoreApplication::translate("ProductFormSteps", "Produits inclus dans le bundle"), bundleOpen_,
            [this] {
                bundleOpen_ = !bundleOpen_;
                rebuildStep(0);
            },
            bundleEditor(page), LucideIcons::boxes, stepsRole(CorvantaRole::accent), QString::number(state_.bundleItems.size()),
            page));
    // The collapsible section takes a single content widget, so the two fields are gathered in a
    // container of their own.
    auto* advanced = new QWidget(page);
    auto* al = new QVBoxLayout(advanced);
    al->setContentsMargins(0, 0, 0, 0);
    // The sort order stays text in the state, like the other typed numbers of this form. What the
    // user types is therefore kept as it is, including an empty field.
    al->addWidget(new ProductModernField(QStringLiteral("productFormSortOrder"),
                                         QCoreApplication::translate("ProductFormSteps", "Ordre d'affichage (sort_order)"),
                                         state_.sortOrder, [this](const QString& t) { state_.sortOrder = t; },
                                         {{}, 0, 1, 0, false, true}, advanced));
    al->addWidget(new ProductModernField(QStringLiteral("productFormNotes"),
                                         QCoreApplication::translate("ProductFormSteps", "Notes internes (metadata)"),
                                         state_.notes, [this](const QString& t) { state_.notes = t; }, {{}, 0, 3, 0},
                                         advanced));
    // There is nothing to count in this section, so it passes no badge.
    col->addWidget(productFormCollapsibleSection(
        QStringLiteral("productAdvancedSection"), QCoreApplication::translate("ProductFormSteps", "Options avancées"),
        QCoreApplication::translate("ProductFormSteps", "Ordre d'affichage, notes internes…"),
        advancedOpen_,
        [this] {
            advancedOpen_ = !advancedOpen_;
            rebuildStep(0);
        },
        advanced, LucideIcons::settings2, stepsRole(CorvantaRole::textMuted), std::nullopt, page));
    // The stretch takes up the spare height, so the controls stay together at the top of a tall
    // window.
    col->addStretch(1);
    return page;
}

QWidget* ProductFormScreen::variantsEditor(QWidget* parent) {
    // Builds one card for each row of state_.variants, in list order, followed by the add button.
    // The index is the only link between a card and its row: it is part of the object names and is
    // captured by the handlers. A change in the list's length must therefore be followed by
    // rebuildStep(0).
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < state_.variants.size(); ++i) {
        // This reference is used only while the card is being built. The handlers capture i
        // instead, because adding or removing rows can move the list's elements and would leave a
        // kept reference dangling.
        const ProductFormVariantRow& row = state_.variants[i];
        auto* card = new CorvantaBox(CorvantaDecoration::filled(stepsRole(CorvantaRole::surfaceCard), CorvantaShape::control)
                                         .withBorder(stepsRole(CorvantaRole::borderSubtle), 1),
                                     box);
        card->setObjectName(QStringLiteral("productVariantCard%1").arg(i));
        auto* cl = new QVBoxLayout(card);
        cl->setContentsMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md);
        auto* header = new QHBoxLayout;
        // The title counts from 1 for the user, while the object names count from 0 like the list:
        // the first card reads "Variante 1" and is named productVariantCard0.
        auto* title = productFormLabel(QCoreApplication::translate("ProductFormSteps", "Variante %1").arg(i + 1), CorvantaFontSize::label, QFont::Bold,
                                       stepsRole(CorvantaRole::textPrimary), card);
        title->setObjectName(QStringLiteral("productVariantTitle%1").arg(i));
        header->addWidget(title, 1);
        auto* remove = productFormButton(QStringLiteral("productVariantRemove%1").arg(i), {}, LucideIcons::trash2, false,
                                         stepsRole(CorvantaRole::destructive), card);
        remove->setToolTip(QCoreApplication::translate("ProductFormSteps", "Supprimer la variante"));
        QObject::connect(remove, &QPushButton::clicked, this, [this, i] {
            // Removal moves the later rows down. With three rows, removing index 1 turns the old
            // row 2 into row 1, and the rebuild creates cards whose indexes match again. The test
            // drops a click from a card whose row no longer exists.
            if (i < state_.variants.size()) state_.variants.removeAt(i);
            rebuildStep(0);
        });
        header->addWidget(remove);
        cl->addLayout(header);
        // Takes a pointer to one text member of the row and returns the callback that writes to
        // it. On the second card, bind(&ProductFormVariantRow::salePrice) yields a function that
        // stores its text in state_.variants[1].salePrice. The returned lambda holds copies of i
        // and member, so it outlives this call.
        auto bind = [this, i](QString ProductFormVariantRow::*member) {
            return [this, i, member](const QString& t) {
                // The row is looked up again on each change, so text that arrives for a removed
                // row is dropped and not written past the end of the list.
                if (i < state_.variants.size()) state_.variants[i].*member = t;
            };
        };
        cl->addWidget(new ProductModernField(QStringLiteral("productVariantName%1").arg(i), QCoreApplication::translate("ProductFormSteps", "Nom *"), row.name,
                                             bind(&ProductFormVariantRow::name), {{}, LucideIcons::tag}, card));
        cl->addWidget(new ProductModernField(QStringLiteral("productVariantAttributes%1").arg(i),
                                             QCoreApplication::translate("ProductFormSteps", "Attributs (ex. M / Bleu)"), row.attributesLabel,
                                             bind(&ProductFormVariantRow::attributesLabel), {}, card));
        auto* two = new QHBoxLayout;
        ProductFieldOptions price;
        price.decimal = true;
        ProductFieldOptions stock;
        // A variant's stock accepts decimals whatever the unit is. The quantities of step 2 differ
        // here, as they ask usesDecimalStock() first.
        stock.decimal = true;
        two->addWidget(new ProductModernField(QStringLiteral("productVariantPrice%1").arg(i),
                                              QCoreApplication::translate("ProductFormSteps", "Prix vente (") + state_.currency + u')', row.salePrice,
                                              bind(&ProductFormVariantRow::salePrice), price, card),
                       1);
        two->addWidget(new ProductModernField(QStringLiteral("productVariantStock%1").arg(i), QStringLiteral("Stock"),
                                              row.stockQty, bind(&ProductFormVariantRow::stockQty), stock, card),
                       1);
        cl->addLayout(two);
        col->addWidget(card);
    }
    auto* add = productFormButton(QStringLiteral("productVariantAdd"), QCoreApplication::translate("ProductFormSteps", "Ajouter une variante"),
                                  LucideIcons::plus, false, stepsRole(CorvantaRole::accent), box);
    QObject::connect(add, &QPushButton::clicked, this, [this] {
        // Appends a row with default values; its card only appears through the rebuild.
        // variantsOpen_ isn't touched, so the section stays open for the new row to be filled in.
        state_.variants << ProductFormVariantRow{};
        rebuildStep(0);
    });
    col->addWidget(add);
    return box;
}

QWidget* ProductFormScreen::bundleEditor(QWidget* parent) {
    // Each row holds one product of the pack and its quantity. The product can't be typed: it is
    // chosen in a picker sheet that writes into state_, and the button then shows the stored name.
    // As with the variants, rows are known by index, so a change in their number needs
    // rebuildStep(0).
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < state_.bundleItems.size(); ++i) {
        const ProductFormBundleRow& row = state_.bundleItems[i];
        auto* line = new QHBoxLayout;
        // The text depends on the product's name and the colour further down on its id. A row with
        // neither shows the prompt in the subtle colour, so it reads as still to be filled in.
        auto* pick = new QPushButton(row.productName.value_or(QCoreApplication::translate("ProductFormSteps", "Choisir un produit…")), box);
        pick->setObjectName(QStringLiteral("productBundlePick%1").arg(i));
        pick->setCursor(Qt::PointingHandCursor);
        pick->setMinimumHeight(40);
        pick->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { text-align: left; padding: @space.s @space.smPlus; background: %1;"
                                           " border: 1px solid %2; border-radius: @radius.chip; color: %3; }")
                                .arg(CorvantaRole::css(CorvantaRole::surfacePage),
                                     CorvantaRole::css(CorvantaRole::borderSubtle),
                                     CorvantaRole::css(row.productId ? CorvantaRole::textPrimary : CorvantaRole::textSubtle))));
        // Only the index is passed on, not the row. The sheet answers later, and by then the list
        // may have changed, so pickBundleProduct() looks the row up again.
        QObject::connect(pick, &QPushButton::clicked, this, [this, i] { pickBundleProduct(i); });
        line->addWidget(pick, 3);
        ProductFieldOptions qty;
        qty.decimal = true;
        line->addWidget(new ProductModernField(QStringLiteral("productBundleQty%1").arg(i), QCoreApplication::translate("ProductFormSteps", "Qté"), row.quantity,
                                               [this, i](const QString& t) {
                                                   // The same bounds test as for the variants: a
                                                   // quantity that arrives after its row was removed is
                                                   // ignored.
                                                   if (i < state_.bundleItems.size()) state_.bundleItems[i].quantity = t;
                                               },
                                               qty, box),
                        1);
        auto* remove = productFormButton(QStringLiteral("productBundleRemove%1").arg(i), {}, LucideIcons::trash2, false,
                                         stepsRole(CorvantaRole::destructive), box);
        remove->setToolTip(QCoreApplication::translate("ProductFormSteps", "Retirer du pack"));
        QObject::connect(remove, &QPushButton::clicked, this, [this, i] {
            // The rows behind the removed one move down by one, and the rebuild gives the
            // remaining buttons their new indexes.
            if (i < state_.bundleItems.size()) state_.bundleItems.removeAt(i);
            rebuildStep(0);
        });
        line->addWidget(remove, 0, Qt::AlignBottom);
        col->addLayout(line);
    }
    auto* add = productFormButton(QStringLiteral("productBundleAdd"), QCoreApplication::translate("ProductFormSteps", "Ajouter au pack"), LucideIcons::plus,
                                  false, stepsRole(CorvantaRole::accent), box);
    QObject::connect(add, &QPushButton::clicked, this, [this] {
        // A new row has no product yet. Its button shows the prompt until the picker has filled in
        // both id and name.
        state_.bundleItems << ProductFormBundleRow{};
        rebuildStep(0);
    });
    col->addWidget(add);
    return box;
}

namespace {
// The product picker: a search that runs on OK or Enter only, the first 20 products by name.
class ProductPickerSheet : public QWidget {
public:
    // The route is the sheet's way to hand back its result, and excludeId names a product that
    // must not be offered. The constructor builds the controls and sends no request, so the list
    // is empty until run() has received an answer.
    ProductPickerSheet(CorvantaModalRoute* route, std::optional<qint64> excludeId) : route_(route), exclude_(excludeId) {
        setObjectName(QStringLiteral("productPickerSheet"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
        auto* row = new QHBoxLayout;
        search_ = new QLineEdit(this);
        search_->setObjectName(QStringLiteral("productPickerSearch"));
        search_->setPlaceholderText(QCoreApplication::translate("ProductFormSteps", "Rechercher un produit…"));
        search_->setMinimumHeight(38);
        auto* ok = productFormButton(QStringLiteral("productPickerOk"), QStringLiteral("OK"), 0, true,
                                     stepsRole(CorvantaRole::accent), this);
        row->addWidget(search_, 1);
        row->addWidget(ok);
        col->addLayout(row);
        busy_ = productFormLabel(QStringLiteral("…"), CorvantaFontSize::body, QFont::Normal, stepsRole(CorvantaRole::textMuted), this);
        busy_->setObjectName(QStringLiteral("productPickerBusy"));
        busy_->setAlignment(Qt::AlignCenter);
        // The busy line is visible only between sending a search and receiving its answer; run()
        // shows it and the answer hides it.
        busy_->hide();
        col->addWidget(busy_);
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("productPickerList"));
        list_->setMinimumHeight(320);
        col->addWidget(list_, 1);
        connect(search_, &QLineEdit::returnPressed, this, [this] { run(); });
        connect(ok, &QPushButton::clicked, this, [this] { run(); });
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            // A list row doubles as an index into results_, which works because run() fills both
            // in the same order. Closing the route with results_[i] passes the whole JSON object
            // to the opener, so id and name can be read without another request.
            const int i = list_->row(item);
            if (i >= 0 && i < results_.size()) route_->close(results_[i]);
        });
    }

private:
    void run() {
        // Blank text isn't turned away: it goes out as an empty q, with the same sort and limit as
        // any other search.
        busy_->show();
        ProductsListRequest req;
        req.filters.q = search_->text().trimmed();
        req.filters.sort = QStringLiteral("name");
        // The limit applies to the answer before the excluded product is taken out. If the product
        // being edited is among the 20 received, the list shows 19.
        req.perPage = 20;
        ProductsApi::fetchProductsListWithError(req, this, [this](FetchResult<ProductsListResult> r) {
            busy_->hide();
            // The old hits are cleared whether or not the request worked. Without data in the
            // answer the list ends up empty, so hits from an earlier search can't be mistaken for
            // the result of this one.
            results_.clear();
            if (r.data)
                for (const QJsonObject& p : r.data->data)
                    if (!exclude_ || ProductsParse::id(p.value(u"id")) != *exclude_) results_ << p;
            // The rows come from results_ and not from the raw answer. Once a product has been
            // left out, the two no longer line up, and a click would otherwise pick the wrong
            // product.
            list_->clear();
            for (const QJsonObject& p : results_)
                list_->addItem(ApiRead::text(p.value(u"name")).value_or(QString()) + u'\n' +
                               ApiRead::text(p.value(u"sku")).value_or(QString()));
        });
    }
    CorvantaModalRoute* route_;
    // Empty means that no product is left out of the results.
    std::optional<qint64> exclude_;
    QLineEdit* search_;
    QLabel* busy_;
    QListWidget* list_;
    // Holds the products behind the visible rows, in row order. It must change together with
    // list_.
    QList<QJsonObject> results_;
};
} // namespace

void ProductFormScreen::pickBundleProduct(int index) {
    // The product being edited is left out, so it can't be put into its own pack. A product still
    // being created passes no id, and the picker then filters nothing.
    const std::optional<qint64> exclude = state_.isEdit() ? state_.productId : std::nullopt;
    // The sheet answers later, and the screen may be gone by then. A QPointer turns null when its
    // object is destroyed, so the callback can find that out.
    QPointer<ProductFormScreen> self(this);
    Sheet::open<QJsonObject>(
        this, Sheet::Kind::picker, [exclude](CorvantaModalRoute* route) { return new ProductPickerSheet(route, exclude); },
        [self, index](std::optional<QJsonObject> picked) {
            // self is tested first because the index test reads through it. An empty result leaves
            // the row as it was. The index is checked against the current list, since rows may
            // have gone while the sheet was open; only the upper end needs a test, as callers pass
            // a row counter that starts at 0.
            if (!self || !picked || index >= self->state_.bundleItems.size()) return;
            auto& row = self->state_.bundleItems[index];
            // The id and the name are stored together: the id identifies the product, and the name
            // lets the rebuilt button show it without another lookup. The row's quantity is left
            // as it was.
            row.productId = ProductsParse::id(picked->value(u"id"));
            row.productName = ApiRead::text(picked->value(u"name"));
            self->rebuildStep(0);
        });
}

// ---------------------------------------------------------------- Prices

QWidget* ProductFormScreen::stepPrices() {
    // Builds step 1. The margin card's two labels are created empty and get their text from
    // refreshLive(), so each build of this page has to be followed by that call. The tier handlers
    // below do so after rebuildStep(1).
    QVBoxLayout* col = nullptr;
    QWidget* page = stepsPage(col);
    col->addWidget(productFormStepHero(LucideIcons::badgeDollarSign, QCoreApplication::translate("ProductFormSteps", "Prix"),
                                       QCoreApplication::translate("ProductFormSteps", "Prix d'achat et de vente obligatoires"),
                                       stepsRole(CorvantaKitColors::emerald), page));
    auto* margin = new CorvantaBox(CorvantaDecoration::filled(stepsRole(CorvantaRole::surfaceCard), CorvantaShape::card)
                                       .withBorder(stepsRole(CorvantaRole::borderSubtle), 1),
                                   page);
    margin->setObjectName(QStringLiteral("productMarginCard"));
    auto* mr = new QHBoxLayout(margin);
    mr->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::md, CorvantaSpace::lg, CorvantaSpace::md);
    mr->addWidget(productFormIcon(LucideIcons::trendingUp, 20, stepsRole(CorvantaKitColors::emerald), margin));
    auto* mt = new QVBoxLayout;
    mt->addWidget(productFormLabel(QCoreApplication::translate("ProductFormSteps", "Marge en direct"), CorvantaFontSize::body, QFont::Bold, stepsRole(CorvantaRole::textPrimary), margin));
    // marginLine_ and marginBadge_ are replaced on each build, so refreshLive() writes to the
    // labels of the newest page.
    marginLine_ = productFormLabel({}, CorvantaFontSize::label, QFont::Normal, stepsRole(CorvantaRole::textMuted), margin);
    marginLine_->setObjectName(QStringLiteral("productMarginLine"));
    mt->addWidget(marginLine_);
    mr->addLayout(mt, 1);
    marginBadge_ = productFormLabel({}, CorvantaFontSize::label, QFont::Bold, stepsRole(CorvantaRole::statusSuccessFg), margin);
    marginBadge_->setObjectName(QStringLiteral("productMarginBadge"));
    // Keeps the badge on one line, so it stays a compact pill beside the text.
    marginBadge_->setWordWrap(false);
    marginBadge_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color: %1; background: %2; border-radius: @radius.chip; padding: @space.xxs @space.smPlus;")
                                    .arg(CorvantaRole::css(CorvantaRole::statusSuccessFg),
                                         CorvantaRole::css(CorvantaRole::statusSuccessBg))));
    mr->addWidget(marginBadge_);
    col->addWidget(margin);
    ProductFieldOptions money;
    money.decimal = true;
    money.icon = LucideIcons::coins;
    // Creates one price field for the given member of the state: &ProductFormState::costPrice
    // makes a field that shows and updates state_.costPrice. The outer lambda may capture by
    // reference because it is only called within this method. The field's own callback lives
    // longer and copies this and the member pointer.
    auto priceField = [&](const char* name, const QString& label, QString ProductFormState::*member) {
        col->addWidget(new ProductModernField(QString::fromLatin1(name), label, state_.*member,
                                              [this, member](const QString& t) {
                                                  state_.*member = t;
                                                  refreshLive();
                                              },
                                              money, page));
    };
    priceField("productFormSalePrice", QCoreApplication::translate("ProductFormSteps", "Prix de vente *"), &ProductFormState::salePrice);
    priceField("productFormCostPrice",
               QCoreApplication::translate("ProductFormSteps", "Prix d'achat (coût) *"),
               &ProductFormState::costPrice);
    priceField("productFormMinPrice", QCoreApplication::translate("ProductFormSteps", "Prix minimum de vente"),
               &ProductFormState::minSalePrice);
    priceField("productFormWholesalePrice", QCoreApplication::translate("ProductFormSteps", "Prix gros / VPC"),
               &ProductFormState::wholesalePrice);
    // The tier count appears as a badge only when there are tiers; with an empty list no badge is
    // passed, so no 0 is shown.
    col->addWidget(productFormCollapsibleSection(
        QStringLiteral("productTiersSection"), QCoreApplication::translate("ProductFormSteps", "Prix par quantité"),
        QCoreApplication::translate("ProductFormSteps", "Tarifs dégressifs (gros / détail)"),
        qtyPricesOpen_,
        [this] {
            // Opening or closing the section rebuilds the whole page and with it the margin card,
            // whose new labels are blank until refreshLive() fills them.
            qtyPricesOpen_ = !qtyPricesOpen_;
            rebuildStep(1);
            refreshLive();
        },
        tiersEditor(page), LucideIcons::layers, stepsRole(CorvantaKitColors::emerald),
        state_.qtyPrices.isEmpty() ? std::nullopt : std::optional<QString>(QString::number(state_.qtyPrices.size())), page));
    col->addStretch(1);
    return page;
}

QWidget* ProductFormScreen::tiersEditor(QWidget* parent) {
    // Each row is one quantity range with its price. Rows are tied to state_.qtyPrices by index,
    // as in the variants editor, but they belong to step 1, so adding or removing one ends with
    // rebuildStep(1) and then refreshLive().
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    ProductFieldOptions whole;
    // The two ends of a range are entered as whole numbers, while the price takes decimals.
    whole.integer = true;
    ProductFieldOptions money;
    money.decimal = true;
    for (int i = 0; i < state_.qtyPrices.size(); ++i) {
        const ProductFormQtyPriceRow& row = state_.qtyPrices[i];
        // The same pattern as in variantsEditor(): the result writes one text member of tier i and
        // ignores the change if that tier is gone. No refresh is needed, because refreshLive()
        // doesn't read the tiers.
        auto bind = [this, i](QString ProductFormQtyPriceRow::*member) {
            return [this, i, member](const QString& t) {
                if (i < state_.qtyPrices.size()) state_.qtyPrices[i].*member = t;
            };
        };
        auto* line = new QHBoxLayout;
        // The stretch factors are 1, 1 and 2, so the price field gets about half of the width that
        // the three fields share. The remove button has no stretch and keeps its own width.
        line->addWidget(new ProductModernField(QStringLiteral("productTierMin%1").arg(i), QCoreApplication::translate("ProductFormSteps", "Qté min"), row.minQty,
                                               bind(&ProductFormQtyPriceRow::minQty), whole, box),
                        1);
        line->addWidget(new ProductModernField(QStringLiteral("productTierMax%1").arg(i), QCoreApplication::translate("ProductFormSteps", "Qté max"), row.maxQty,
                                               bind(&ProductFormQtyPriceRow::maxQty), whole, box),
                        1);
        line->addWidget(new ProductModernField(QStringLiteral("productTierPrice%1").arg(i),
                                               QCoreApplication::translate("ProductFormSteps", "Prix (") + state_.currency + u')', row.price,
                                               bind(&ProductFormQtyPriceRow::price), money, box),
                        2);
        auto* remove = productFormButton(QStringLiteral("productTierRemove%1").arg(i), {}, LucideIcons::trash2, false,
                                         stepsRole(CorvantaRole::destructive), box);
        remove->setToolTip(QCoreApplication::translate("ProductFormSteps", "Supprimer le palier"));
        QObject::connect(remove, &QPushButton::clicked, this, [this, i] {
            // The order matters: the tier leaves the list, then the page is built from the
            // shortened list, and only then can the new margin labels be filled.
            if (i < state_.qtyPrices.size()) state_.qtyPrices.removeAt(i);
            rebuildStep(1);
            refreshLive();
        });
        line->addWidget(remove, 0, Qt::AlignBottom);
        col->addLayout(line);
    }
    auto* add = productFormButton(QStringLiteral("productTierAdd"), QCoreApplication::translate("ProductFormSteps", "Palier tarifaire"), LucideIcons::plus,
                                  false, stepsRole(CorvantaKitColors::emerald), box);
    QObject::connect(add, &QPushButton::clicked, this, [this] {
        // The new tier starts with default values and becomes visible through the rebuild. The
        // refresh after it is for the margin card, which was rebuilt as well.
        state_.qtyPrices << ProductFormQtyPriceRow{};
        rebuildStep(1);
        refreshLive();
    });
    col->addWidget(add);
    return box;
}

// ---------------------------------------------------------------- Stock

QWidget* ProductFormScreen::stepStock() {
    // Builds step 2. What it contains depends on lot tracking, the loaded shops, the user's rights
    // and the stock mode, so each control here that changes one of these stores it and calls
    // rebuildStep(2). The quantity fields only store what is typed.
    QVBoxLayout* col = nullptr;
    QWidget* page = stepsPage(col);
    const QColor amber = stepsRole(CorvantaKitColors::amber);
    col->addWidget(productFormStepHero(LucideIcons::boxes, QCoreApplication::translate("ProductFormSteps", "Stock & alertes"),
                                       QCoreApplication::translate("ProductFormSteps", "Quantités, seuils et péremption (DLC par lot)"),
                                       amber, page));
    col->addWidget(stepsNote(QCoreApplication::translate("ProductFormSteps", "La date d'expiration (DLC) se saisit par lot, pas sur la fiche générale du produit. Activez « Produit périssable » pour renseigner le numéro de lot et la date."),
                             CorvantaRole::statusWarningBg, CorvantaRole::statusWarningFg, LucideIcons::info,
                             QStringLiteral("productStockExpiryNote"), page));
    col->addWidget(new ProductToggleTile(QStringLiteral("productFormTrackLot"),
                                         QCoreApplication::translate("ProductFormSteps", "Produit périssable (DLC)"),
                                         QCoreApplication::translate("ProductFormSteps", "Numéro de lot + date de péremption obligatoires"),
                                         state_.trackLot,
                                         [this](bool on) {
                                             // The switch goes through setTrackLot(), which also
                                             // receives the current time in milliseconds, and is
                                             // not a plain assignment. The rebuild then shows or
                                             // drops the lot card and the alert field.
                                             state_.setTrackLot(on, QDateTime::currentMSecsSinceEpoch());
                                             rebuildStep(2);
                                         },
                                         LucideIcons::calendar, page));
    // The lot card and the alert delay exist only for tracked lots. Switching the option off
    // removes the controls.
    if (state_.trackLot) {
        col->addWidget(productFormHighlightCard(QCoreApplication::translate("ProductFormSteps", "Lot & date de péremption"),
                                                QCoreApplication::translate("ProductFormSteps", "Obligatoire pour les produits avec DLC"),
                                                lotCard(page), LucideIcons::calendar, amber, page));
        ProductFieldOptions whole;
        whole.integer = true;
        col->addWidget(new ProductModernField(QStringLiteral("productFormAlertDays"),
                                              QCoreApplication::translate("ProductFormSteps", "Alerte avant péremption (jours)"),
                                              state_.expiryAlertDays, [this](const QString& t) { state_.expiryAlertDays = t; },
                                              whole, page));
        col->addWidget(productFormLabel(QCoreApplication::translate("ProductFormSteps", "Ex. 30 = alerte 30 jours avant la DLC du lot."),
                                        CorvantaFontSize::caption, QFont::Normal, stepsRole(CorvantaRole::textMuted), page));
    }
    // Before the lists have been loaded there are no shops and no default shop. The mode chips are
    // then left out, and the page falls through to the single quantity field below.
    const QList<QJsonObject> shops = state_.meta ? state_.meta->shops : QList<QJsonObject>{};
    const auto defaultShop = state_.meta ? state_.meta->defaultShopId : std::nullopt;
    // Looks up a shop's name by id and falls back to a general word when the id isn't in the list,
    // so the warehouse heading isn't blank.
    auto shopName = [&](qint64 id) -> QString {
        for (const QJsonObject& s : shops)
            if (ProductsParse::id(s.value(u"id")) == id) return stepsName(s);
        return QCoreApplication::translate("ProductFormSteps", "Boutique");
    };
    // The note matters only with several shops of which the user may not manage all. With a single
    // shop there is no spread to explain.
    if (shops.size() > 1 && !state_.stockManageAllShops)
        col->addWidget(stepsNote(QCoreApplication::translate("ProductFormSteps", "Vous ne pouvez renseigner le stock que pour les boutiques qui vous sont assignées."),
                                 CorvantaRole::statusNeutralBg, CorvantaRole::statusNeutralFg, 0,
                                 QStringLiteral("productStockAssignedNote"), page));
    if (!shops.isEmpty()) {
        col->addWidget(productFormLabel(QCoreApplication::translate("ProductFormSteps", "Répartition du stock"), CorvantaFontSize::label,
                                        QFont::Bold, stepsRole(CorvantaRole::textPrimary), page));
        auto* chips = new QHBoxLayout;
        chips->setSpacing(CorvantaSpace::sm);
        auto* modeGroup = new QButtonGroup(page);
        // Adds one mode chip. The lambda captures by reference because it runs only while the page
        // is built, but the click handler inside copies mode, which it still needs later.
        auto chip = [&](const QString& mode, const QString& label, bool enabled) {
            chips->addWidget(stepsChip(QStringLiteral("productStockMode_") + mode, label, state_.stockMode == mode, enabled,
                                       [this, mode] {
                                           // The mode is stored before the rebuild, as the rebuild
                                           // uses it both to mark the chip and to choose which
                                           // quantity fields follow.
                                           state_.stockMode = mode;
                                           rebuildStep(2);
                                       },
                                       modeGroup, page));
        };
        // The chips offered follow from the shops and rights. One shop gives just the main shop.
        // Several shops with full rights give the choice of per shop, all shops, global and, if
        // known, the default shop. Several shops with limited rights leave only per shop.
        if (shops.size() == 1) {
            const qint64 id = ProductsParse::id(shops.first().value(u"id"));
            chip(QStringLiteral("default_shop"),
                 QCoreApplication::translate("ProductFormSteps", "Boutique principale (") + stepsName(shops.first()) + u')',
                 state_.canEditShopStock(id));
        } else if (state_.stockManageAllShops) {
            chip(QStringLiteral("per_shop"), QCoreApplication::translate("ProductFormSteps", "Par boutique"), true);
            chip(QStringLiteral("all_shops"), QCoreApplication::translate("ProductFormSteps", "Toutes les boutiques"), true);
            // Global stock is always listed in this case and merely disabled when stockCanGlobal
            // is false. The default shop's chip is treated differently: it is missing when no
            // default shop is known.
            chip(QStringLiteral("global"), QCoreApplication::translate("ProductFormSteps", "Stock global"), state_.stockCanGlobal);
            if (defaultShop)
                chip(QStringLiteral("default_shop"), QCoreApplication::translate("ProductFormSteps", "Boutique par défaut"),
                     state_.canEditShopStock(*defaultShop));
        } else {
            chip(QStringLiteral("per_shop"), QCoreApplication::translate("ProductFormSteps", "Par boutique"), true);
        }
        chips->addStretch(1);
        col->addLayout(chips);
    }
    if (state_.meta && !state_.meta->warehouses.isEmpty())
        col->addWidget(stepsNote(QCoreApplication::translate("ProductFormSteps", "Rayon = vente directe en boutique. Entrepôt = réserve logistique (comptée au POS si l'entrepôt est lié à la boutique)."),
                                 CorvantaRole::surfaceCard, CorvantaRole::textBody, LucideIcons::info,
                                 QStringLiteral("productStockLocationHint"), page));
    // Settles once how quantities are entered on this page. Exactly one of decimal and integer is
    // set, and the options are copied below wherever a field needs its own hint or enabled flag.
    const bool decimals = state_.usesDecimalStock();
    ProductFieldOptions qtyOptions;
    qtyOptions.decimal = decimals;
    qtyOptions.integer = !decimals;
    // A user without rights to all shops gets the lines per shop whatever stockMode says. With
    // three shops and the mode "global", such a user still sees shop lines, while a user with full
    // rights sees the single field.
    if (shops.size() > 1 && (state_.stockMode == u"per_shop" || !state_.stockManageAllShops)) {
        for (const QJsonObject& s : shops) {
            const qint64 id = ProductsParse::id(s.value(u"id"));
            // The keys of shopStock decide which shops get a line. A shop without an entry is
            // skipped, so showing the page or typing in it doesn't add shops to the state.
            if (!state_.shopStock.contains(id)) continue;
            const bool editable = state_.canEditShopStock(id);
            ProductFieldOptions o = qtyOptions;
            // A shop the user may not edit stays visible with its quantity, but its field is
            // disabled and its label says why.
            o.enabled = editable;
            col->addWidget(new ProductModernField(
                QStringLiteral("productShopStock_%1").arg(id),
                QCoreApplication::translate("ProductFormSteps", "Rayon — ") + stepsName(s) +
                    (editable ? QString() : QCoreApplication::translate("ProductFormSteps", " (non assignée)")),
                state_.shopStock.value(id), [this, id](const QString& t) { state_.shopStock[id] = t; }, o, page));
            // The shop's warehouses follow directly below its own line and share its right to
            // edit. The section is left out when the shop has none.
            const QList<QJsonObject> ws = state_.warehousesForShop(id);
            if (!ws.isEmpty()) col->addWidget(warehouseSection(stepsName(s), ws, editable, page));
        }
        if (state_.globalStockBesideShops) {
            // A line without shop stored beside the shop lines stays visible and is saved as shown.
            ProductFieldOptions o = qtyOptions;
            // An empty shop id asks canEditShopStock() about the stock that belongs to no shop.
            o.enabled = state_.canEditShopStock(std::nullopt);
            col->addWidget(new ProductModernField(QStringLiteral("productGlobalStockBeside"),
                                                  QCoreApplication::translate("ProductFormSteps", "Stock sans boutique"),
                                                  *state_.globalStockBesideShops,
                                                  [this](const QString& t) { state_.globalStockBesideShops = t; }, o, page));
        }
    } else {
        // One quantity serves here for the global, all-shops and default-shop modes. This branch
        // also covers a product form with one shop or none, whatever the mode is.
        ProductFieldOptions o = qtyOptions;
        if (decimals) o.hint = QCoreApplication::translate("ProductFormSteps", "Ex. 68,5 kg");
        // Only the default-shop mode checks the right to one shop. If no default shop is known
        // there is nothing to check, and the field stays enabled.
        if (state_.stockMode == u"default_shop") o.enabled = defaultShop ? state_.canEditShopStock(*defaultShop) : true;
        // The same field and the same state_.stockQty serve all these modes; only the label tells
        // that the amount applies to each shop. The recap prints this value, hence the refresh.
        col->addWidget(new ProductModernField(QStringLiteral("productFormStockQty"),
                                              state_.stockMode == u"all_shops"
                                                  ? QCoreApplication::translate("ProductFormSteps", "Stock rayon par boutique")
                                                  : QCoreApplication::translate("ProductFormSteps", "Stock au rayon"),
                                              state_.stockQty,
                                              [this](const QString& t) {
                                                  state_.stockQty = t;
                                                  refreshLive();
                                              },
                                              o, page));
        // Warehouses are listed here only when the quantity belongs to one known shop. In the
        // other modes of this branch there is no single shop whose warehouses could be shown.
        if (state_.stockMode == u"default_shop" && defaultShop) {
            const QList<QJsonObject> ws = state_.warehousesForShop(*defaultShop);
            if (!ws.isEmpty())
                col->addWidget(warehouseSection(shopName(*defaultShop), ws, state_.canEditShopStock(*defaultShop), page));
        }
    }
    // Both thresholds take whole numbers, also when the quantities above accept decimals.
    ProductFieldOptions whole;
    whole.integer = true;
    auto* minMax = stepsRow(col);
    minMax->addWidget(new ProductModernField(QStringLiteral("productFormStockMin"), QCoreApplication::translate("ProductFormSteps", "Stock minimum"),
                                             state_.stockMin, [this](const QString& t) { state_.stockMin = t; }, whole, page),
                      1);
    minMax->addWidget(new ProductModernField(QStringLiteral("productFormStockMax"), QCoreApplication::translate("ProductFormSteps", "Stock maximum"),
                                             state_.stockMax, [this](const QString& t) { state_.stockMax = t; }, whole, page),
                      1);
    col->addWidget(new ProductToggleTile(QStringLiteral("productFormTrackStock"), QCoreApplication::translate("ProductFormSteps", "Suivre le stock"),
                                         QCoreApplication::translate("ProductFormSteps", "Entrées et sorties enregistrées"),
                                         state_.trackStock,
                                         [this](bool on) {
                                             state_.trackStock = on;
                                             rebuildStep(2);
                                         },
                                         LucideIcons::package, page));
    col->addWidget(new ProductToggleTile(QStringLiteral("productFormAlertStock"),
                                         QCoreApplication::translate("ProductFormSteps", "Alerte stock bas"),
                                         QCoreApplication::translate("ProductFormSteps", "Notification sous le seuil minimum"),
                                         state_.alertStock,
                                         [this](bool on) {
                                             state_.alertStock = on;
                                             rebuildStep(2);
                                         },
                                         LucideIcons::bell, page));
    col->addStretch(1);
    return page;
}

QWidget* ProductFormScreen::warehouseSection(const QString& shopName, const QList<QJsonObject>& warehouses, bool enabled,
                                             QWidget* parent) {
    // Shows the warehouse quantities that go with one shop. The caller passes the shop's
    // warehouses and whether they may be edited. stepStock() can call this several times on one
    // page, so the section's object name isn't unique there.
    const QColor violet = stepsRole(CorvantaKitColors::violet);
    QColor fill = violet;
    // Fill and border are copies of the same violet with an opacity of 4 % and 15 %, so the icon
    // keeps the full colour on a faint ground.
    fill.setAlphaF(0.04);
    QColor border = violet;
    border.setAlphaF(0.15);
    auto* card = new CorvantaBox(CorvantaDecoration::filled(fill, CorvantaShape::card).withBorder(border, 1), parent);
    card->setObjectName(QStringLiteral("productWarehouseSection"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md);
    auto* head = new QHBoxLayout;
    head->addWidget(productFormIcon(LucideIcons::warehouse, 18, violet, card));
    auto* texts = new QVBoxLayout;
    texts->addWidget(productFormLabel(QCoreApplication::translate("ProductFormSteps", "Stock en entrepôt"), CorvantaFontSize::label, QFont::Bold, stepsRole(CorvantaRole::textPrimary), card));
    texts->addWidget(productFormLabel(shopName, CorvantaFontSize::caption, QFont::Normal, stepsRole(CorvantaRole::textMuted), card));
    head->addLayout(texts, 1);
    col->addLayout(head);
    col->addWidget(productFormLabel(QCoreApplication::translate("ProductFormSteps", "Le champ boutique ci-dessus = stock au rayon. Ici = réserve entrepôt."),
                                    CorvantaFontSize::caption, QFont::Normal, stepsRole(CorvantaRole::textMuted), card));
    // Asks again whether stock is decimal, so the warehouse fields follow the same rule as the
    // shelf quantities above them.
    const bool decimals = state_.usesDecimalStock();
    for (const QJsonObject& w : warehouses) {
        const qint64 id = ProductsParse::id(w.value(u"id"));
        // Only warehouses with a positive id and an entry in warehouseStock get a field, so typing
        // here updates existing entries and doesn't create new ones.
        if (id <= 0 || !state_.warehouseStock.contains(id)) continue;
        // The code is trimmed before the test, so a blank one adds no brackets. A warehouse named
        // Réserve with the code E1 reads "Réserve (E1)".
        const QString code = ApiRead::text(w.value(u"code")).value_or(QString()).trimmed();
        ProductFieldOptions o;
        o.hint = QCoreApplication::translate("ProductFormSteps", "Qté en entrepôt");
        o.decimal = decimals;
        o.integer = !decimals;
        o.enabled = enabled;
        col->addWidget(new ProductModernField(QStringLiteral("productWarehouseStock_%1").arg(id),
                                              stepsName(w) + (code.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(code)),
                                              state_.warehouseStock.value(id),
                                              [this, id](const QString& t) {
                                                  // The state has one entry per warehouse, not per
                                                  // shop and warehouse, so two sections that list the
                                                  // same warehouse write to the same value.
                                                  state_.warehouseStock[id] = t;
                                                  // A warehouse shared by several shops shows one value everywhere.
                                                  const QString name = QStringLiteral("productWarehouseStock_%1").arg(id);
                                                  // Fields for the same warehouse share their object
                                                  // name on purpose, so this search through step 2
                                                  // finds them all. If warehouse 7 is listed under two
                                                  // shops and 12 is typed in one, the other is set to
                                                  // 12. Fields that already hold the text are skipped,
                                                  // which spares the one being typed in a cursor jump
                                                  // and ends the round if setText() triggers this
                                                  // callback again.
                                                  for (auto* e : scrolls_[2]->findChildren<QLineEdit*>(name))
                                                      if (e->text() != t) e->setText(t);
                                              },
                                              o, card));
    }
    return card;
}

QWidget* ProductFormScreen::lotCard(QWidget* parent) {
    // The three fields describe one lot to be entered and write to state_ directly. The lots that
    // already exist are listed below them as plain text and can't be changed here.
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new ProductModernField(QStringLiteral("productLotNumber"), QCoreApplication::translate("ProductFormSteps", "Numéro de lot *"), state_.lotNumber,
                                          [this](const QString& t) { state_.lotNumber = t; }, {}, box));
    CorvantaDateField::Look look;
    look.label = QCoreApplication::translate("ProductFormSteps", "Date de péremption"); // the field adds the required mark
    look.required = true;
    look.accentColor = stepsRole(CorvantaKitColors::amber);
    const QDateTime now = QDateTime::currentDateTime();
    // Offers dates from yesterday up to 15 * 365 = 5475 days ahead, which is a few days short of
    // fifteen calendar years because leap days aren't counted.
    look.firstDate = now.addDays(-1);
    look.lastDate = now.addDays(15 * 365);
    // The date field exchanges text while the state holds a QDate. Both directions use yyyy-MM-dd,
    // and they must stay alike or a stored date wouldn't survive a rebuild. No date gives empty
    // text.
    const QString value = state_.lotExpiryDate ? state_.lotExpiryDate->toString(QStringLiteral("yyyy-MM-dd")) : QString();
    auto* date = new CorvantaDateField(look, value,
                                       [this](const QString& v) {
                                           // Text that isn't a real date clears the stored one, so
                                           // an older date can't linger behind a changed field.
                                           // 2026-02-30 matches the pattern but doesn't exist, so
                                           // it leaves the state without a date.
                                           const QDate d = QDate::fromString(v.trimmed(), QStringLiteral("yyyy-MM-dd"));
                                           state_.lotExpiryDate = d.isValid() ? std::optional<QDate>(d) : std::nullopt;
                                       },
                                       box);
    date->setObjectName(QStringLiteral("productLotExpiry"));
    col->addWidget(date);
    ProductFieldOptions whole;
    whole.integer = true;
    col->addWidget(new ProductModernField(QStringLiteral("productLotQty"), QCoreApplication::translate("ProductFormSteps", "Quantité du lot"), state_.lotQty,
                                          [this](const QString& t) { state_.lotQty = t; }, whole, box));
    if (!state_.lots.isEmpty()) {
        col->addWidget(productFormLabel(QCoreApplication::translate("ProductFormSteps", "Lots existants"), CorvantaFontSize::label, QFont::Bold, stepsRole(CorvantaRole::textPrimary), box));
        for (int i = 0; i < state_.lots.size(); ++i) {
            // Gives a line such as "L12 · DLC 05/03/2026 · 10 u."; a lot without a date shows a
            // dash in its place.
            const ProductFormLotRow& l = state_.lots[i];
            auto* line = productFormLabel(l.lotNumber + QStringLiteral(" · DLC ") +
                                              (l.expiryDate ? stepsDdMmYyyy(*l.expiryDate) : QStringLiteral("—")) +
                                              QStringLiteral(" · ") + l.quantity + QStringLiteral(" u."),
                                          CorvantaFontSize::caption, QFont::Normal, stepsRole(CorvantaRole::textMuted), box);
            line->setObjectName(QStringLiteral("productLotLine%1").arg(i));
            col->addWidget(line);
        }
    }
    return box;
}

// ---------------------------------------------------------------- Images

QWidget* ProductFormScreen::stepImages() {
    // Builds step 3: the area that opens the image choice, then the pictures already stored, then
    // those newly added. The two kinds live in separate lists of state_ and are drawn by one
    // shared helper.
    QVBoxLayout* col = nullptr;
    QWidget* page = stepsPage(col);
    col->addWidget(productFormStepHero(LucideIcons::image, QCoreApplication::translate("ProductFormSteps", "Images produit"),
                                       QCoreApplication::translate("ProductFormSteps", "JPEG, PNG, WebP, GIF — max 2 Mo"),
                                       stepsRole(CorvantaKitColors::violet), page));
    // The whole box reacts to the click, so the icon and texts inside it need no handlers of their
    // own.
    auto* drop = new CorvantaTapBox(CorvantaDecoration::filled(stepsRole(CorvantaRole::surfaceCard), CorvantaShape::card)
                                        .withBorder(stepsRole(CorvantaRole::borderFocus), 1.5),
                                    page);
    drop->setObjectName(QStringLiteral("productImagesDrop"));
    QObject::connect(drop, &CorvantaTapBox::clicked, this, [this] { pickImages(); });
    auto* dl = new QVBoxLayout(drop);
    dl->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl);
    dl->addWidget(productFormIcon(LucideIcons::upload, 30, stepsRole(CorvantaRole::accent), drop));
    auto* t1 = productFormLabel(QCoreApplication::translate("ProductFormSteps", "Cliquez pour ajouter des photos"),
                                CorvantaFontSize::body, QFont::Bold, stepsRole(CorvantaRole::textPrimary), drop);
    t1->setObjectName(QStringLiteral("productImagesDropHint"));
    t1->setAlignment(Qt::AlignCenter);
    dl->addWidget(t1);
    auto* t2 = productFormLabel(QCoreApplication::translate("ProductFormSteps", "Max 8 images · 2 Mo chacune"),
                                CorvantaFontSize::caption, QFont::Normal, stepsRole(CorvantaRole::textMuted), drop);
    t2->setAlignment(Qt::AlignCenter);
    dl->addWidget(t2);
    col->addWidget(drop);

    // Draws one of the two lists, chosen by the flag. Each list counts from 0, so the object names
    // carry the kind as well: productExistingImage0 and productNewImage0 can stand on the same
    // page.
    auto grid = [&](bool existing) {
        const QList<ProductFormImage>& list = existing ? state_.existingImages : state_.newImages;
        auto* g = new QGridLayout;
        g->setSpacing(CorvantaSpace::sm);
        for (int i = 0; i < list.size(); ++i) {
            auto* cell = new QLabel(page);
            cell->setObjectName(QStringLiteral("%1Image%2").arg(existing ? "productExisting" : "productNew").arg(i));
            cell->setFixedSize(120, 120);
            cell->setAlignment(Qt::AlignCenter);
            cell->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: %1; border-radius: @radius.chip;")).arg(CorvantaRole::css(CorvantaRole::surfaceSunken)));
            // Stays null when there is no address, the cache returns no picture or the data can't
            // be decoded. All these cases end in the placeholder icon below.
            QPixmap pm;
            if (existing) {
                // Stored pictures come as an address, which is resolved first. The cache is asked
                // only for a non-empty address and may return a null pointer, so the pixmap is
                // copied only when there is one.
                const QString url = ApiService::resolveAssetUrl(list[i].url);
                if (const QPixmap* p = url.isEmpty() ? nullptr : KitImageCache::instance().pixmap(url)) pm = *p;
            } else {
                // New pictures are held as text. section(',', -1) takes what follows the last
                // comma, so "data:image/png;base64,AAAA" yields "AAAA"; text without a comma is
                // used whole.
                pm.loadFromData(QByteArray::fromBase64(list[i].data.section(u',', -1).toLatin1()));
            }
            // Expanding fills the square without distortion and lets the longer side run over. A
            // picture of 400 x 200 becomes 240 x 120, and the centred label of 120 x 120 shows its
            // middle part.
            if (!pm.isNull()) cell->setPixmap(pm.scaled(120, 120, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            else {
                cell->setFont(corvantaIconFont(28));
                // The icon is a single code point without a terminator, so its address is passed
                // with a length of 1. It only shows properly in the icon font set just before.
                cell->setText(QString::fromUcs4(&LucideIcons::imageOff, 1));
            }
            // The button is a child of the cell and not in any layout, so it lies on top of the
            // picture and has to be placed by hand.
            auto* remove = new QPushButton(cell);
            remove->setObjectName(QStringLiteral("%1ImageRemove%2").arg(existing ? "productExisting" : "productNew").arg(i));
            remove->setFont(corvantaIconFont(12));
            remove->setText(QString::fromUcs4(&LucideIcons::x, 1));
            remove->setToolTip(QCoreApplication::translate("ProductFormSteps", "Retirer la photo"));
            remove->setFixedSize(22, 22);
            // Puts the button at x = 94. With its width of 22 it ends at 116, which leaves 4 px to
            // the right edge, the same as at the top. The radius of 11 below is half its size and
            // makes it round.
            remove->move(120 - 26, 4);
            remove->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: %1; color: @white; border-radius: 11px; border: none;"))
                                      .arg(CorvantaRole::css(CorvantaRole::destructive)));
            // The handler keeps the flag and the index and looks up the list again when clicked.
            // The rebuild renumbers the remaining cells, and refreshLive() updates the number of
            // images in the recap.
            QObject::connect(remove, &QPushButton::clicked, this, [this, existing, i] {
                QList<ProductFormImage>& l = existing ? state_.existingImages : state_.newImages;
                if (i < l.size()) l.removeAt(i);
                rebuildStep(3);
                refreshLive();
            });
            // Three cells to a row: the fifth picture, with index 4, goes to row 1, column 1.
            g->addWidget(cell, i / 3, i % 3);
        }
        col->addLayout(g);
    };
    // The heading separates stored pictures from new ones. An empty list adds neither heading nor
    // grid.
    if (!state_.existingImages.isEmpty()) {
        col->addWidget(productFormLabel(QCoreApplication::translate("ProductFormSteps", "Photos actuelles"), CorvantaFontSize::body, QFont::Bold,
                                        stepsRole(CorvantaRole::textPrimary), page));
        grid(true);
    }
    if (!state_.newImages.isEmpty()) grid(false);
    col->addStretch(1);
    return page;
}

// ---------------------------------------------------------------- Codes

QWidget* ProductFormScreen::stepCodes() {
    // Builds step 4. The preview and the recap are created without content and are filled by
    // refreshLive(), which therefore has to run after each build of this page. Later changes in
    // the other steps reach them the same way, without a rebuild.
    QVBoxLayout* col = nullptr;
    QWidget* page = stepsPage(col);
    col->addWidget(productFormStepHero(LucideIcons::qrCode, QCoreApplication::translate("ProductFormSteps", "Codes-barres & QR"),
                                       QCoreApplication::translate("ProductFormSteps", "Aperçu en direct — génération auto disponible"),
                                       stepsRole(CorvantaKitColors::sky), page));
    preview_ = new ProductCodesDisplay({}, page);
    col->addWidget(preview_);
    // Kept as a member so that it can be reached after the page is built. Its enabled state is
    // taken from saving_ here, which keeps codes from being generated from this button while the
    // form is being saved.
    generateButton_ = productFormButton(QStringLiteral("productCodesGenerate"),
                                        QCoreApplication::translate("ProductFormSteps", "Générer automatiquement"),
                                        LucideIcons::wandSparkles, true, stepsRole(CorvantaRole::accent), page);
    generateButton_->setMinimumHeight(50);
    generateButton_->setEnabled(!saving_);
    QObject::connect(generateButton_, &QPushButton::clicked, this, [this] { generateCodesAuto(); });
    col->addWidget(generateButton_);
    // The barcode feeds both the preview and the line about codes in the recap, hence the refresh
    // on each change.
    col->addWidget(new ProductModernField(QStringLiteral("productFormBarcode"), QCoreApplication::translate("ProductFormSteps", "Code-barres"),
                                          state_.barcode,
                                          [this](const QString& t) {
                                              state_.barcode = t;
                                              refreshLive();
                                          },
                                          {{}, LucideIcons::barcode}, page));
    col->addWidget(new ProductModernField(QStringLiteral("productFormQr"),
                                          QCoreApplication::translate("ProductFormSteps", "Données QR (JSON ou texte)"),
                                          state_.qrCode,
                                          [this](const QString& t) {
                                              state_.qrCode = t;
                                              // A typed QR text replaces the stored QR value.
                                              state_.storedQrCode.reset();
                                              // Has to come after the reset: refreshLive() prefers
                                              // storedQrCode, so the preview would otherwise go on
                                              // showing the old value instead of the typed text.
                                              refreshLive();
                                          },
                                          {{}, 0, 3, 0}, page));
    recap_ = recapCard(page);
    col->addWidget(recap_);
    col->addStretch(1);
    return page;
}

QWidget* ProductFormScreen::recapCard(QWidget* parent) {
    // Builds the recap as five empty labels and no logic. refreshLive() finds them by object name,
    // so the names used here and there must match; a label whose name isn't found is passed over
    // there.
    auto* card = new CorvantaBox(CorvantaDecoration::filled(Qt::transparent, CorvantaShape::card)
                                     .withGradient(CorvantaGradient::of({CorvantaColors::indigo, CorvantaKitColors::indigoSoft,
                                                                         CorvantaKitColors::violet})),
                                 parent);
    card->setObjectName(QStringLiteral("productRecapCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    // Adds one white label to the card. The name is the only handle on it, as no pointer is kept.
    auto add = [&](const char* name, int size, QFont::Weight w) {
        auto* l = productFormLabel({}, size, w, CorvantaPalette::color(CorvantaPalette::white), card);
        l->setObjectName(QString::fromLatin1(name));
        col->addWidget(l);
    };
    add("productRecapTitle", CorvantaFontSize::label, QFont::DemiBold);
    add("productRecapName", CorvantaFontSize::figure, QFont::ExtraBold);
    add("productRecapStock", CorvantaFontSize::label, QFont::Normal);
    add("productRecapPrice", CorvantaFontSize::label, QFont::Normal);
    add("productRecapCodes", CorvantaFontSize::label, QFont::Normal);
    return card;
}

// Pushes the current state into the margin card, the codes preview and the recap, which sit on
// different steps. Each part is skipped while its widgets aren't set, so any callback may call
// this without knowing which pages exist. It sets only texts and visibility, so a field being
// typed in stays in place.
void ProductFormScreen::refreshLive() {
    if (marginLine_ && marginBadge_) {
        // No result means that there is no margin to show: the line then asks for the prices and
        // the badge is hidden, since an empty badge would still draw its coloured background.
        const auto m = ProductFormState::marginTexts(state_.salePrice, state_.costPrice, state_.currency);
        marginLine_->setText(m ? m->line : QCoreApplication::translate("ProductFormSteps", "Saisissez les prix"));
        marginBadge_->setText(m ? m->badge : QString());
        marginBadge_->setVisible(m.has_value());
    }
    if (preview_) {
        ProductCodes codes;
        codes.barcode = state_.barcode;
        // A stored QR value takes precedence over the text of the form. Typing in the QR field
        // resets it, and from then on the typed text is shown.
        codes.qrCode = state_.storedQrCode ? state_.storedQrCode : std::optional<QString>(state_.qrCode);
        codes.barcodeImageUrl = state_.barcodeImageUrl;
        codes.name = state_.name;
        codes.sku = state_.sku;
        preview_->setCodes(codes);
    }
    if (recap_) {
        // Writes one recap line and hides it when its text is empty, so it leaves no gap. The
        // lookup may find nothing, in which case the line is skipped.
        auto set = [this](const char* name, const QString& text) {
            if (auto* l = recap_->findChild<QLabel*>(QString::fromLatin1(name))) {
                l->setText(text);
                l->setVisible(!text.isEmpty());
            }
        };
        set("productRecapTitle", QCoreApplication::translate("ProductFormSteps", "Récapitulatif"));
        set("productRecapName", state_.name.trimmed().isEmpty() ? QStringLiteral("—") : state_.name.trimmed());
        set("productRecapStock", ProductsLabels::typeLabel(AppLocalizations::current(), state_.type) + QStringLiteral(" · ") +
                                     QString::number(ProductsFormat::stockOf({{"stock_quantity", state_.stockQty}})) +
                                     QCoreApplication::translate("ProductFormSteps", " stock"));
        // The price is kept as text and parsed here. Without a selling price above 0, the price
        // line stays empty and is hidden, which also rules out a division by zero below.
        const double sale = ProductsParse::decimal(state_.salePrice);
        QString price;
        if (sale > 0) {
            const double cost = ProductsParse::decimal(state_.costPrice);
            // The margin is a share of the selling price, not of the cost: a sale at 12 with a
            // cost of 9 gives (12 - 9) / 12 = 25.0 %. A cost above the price gives a negative
            // figure, as 10 and 12 give -20.0 %.
            price = ProductsFormat::money(sale, state_.currency) + QCoreApplication::translate("ProductFormSteps", " · Marge ") +
                    QString::number((sale - cost) / sale * 100.0, 'f', 1) + QStringLiteral(" %");
        }
        set("productRecapPrice", price);
        // A barcode that isn't blank or a stored QR value is enough for the codes to count as
        // present; otherwise the line ends in a dash. The image count on the same line adds stored
        // and new pictures.
        const bool codesOk = !state_.barcode.trimmed().isEmpty() || state_.storedQrCode;
        set("productRecapCodes", QString::number(state_.existingImages.size() + state_.newImages.size()) +
                                     QCoreApplication::translate("ProductFormSteps", " image(s) · Codes ") +
                                     (codesOk ? QCoreApplication::translate("ProductFormSteps", "OK") : QStringLiteral("—")));
    }
}
