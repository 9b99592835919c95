/*
 * Shows how an invoice template looks as a thermal ticket or an A4 page, and prints it. The
 * template's own markup is not displayed: resolve() extracts layout, accent and variant from it,
 * and buildDocument() generates a fresh document from these plus the receipt settings. startUp()
 * fetches the settings, then buildDocument() and prepareView() run in that order, as they do again
 * on each format change. prepareView() loads a screen version into the web view, while print()
 * sends document_ itself. refresh() derives the visible state from format_, loading_, error_ and
 * printing_, so it must follow a change to them.
 */
#include "app/widgets/printing/invoice_template_preview_sheet.h"

#include "app/kit/sheet.h"
#include "app/kit/tr3.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/preview_web_view_controller.h"
#include "core/config/env_config.h"
#include "services/api/api_service.h"
#include "services/printing/invoice_template_contract.h"
#include "services/printing/receipt_preview_html.h"
#include "services/printing/receipt_print_service.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/printing/thermal_printer_service.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {
// The leading FF is the alpha byte. templateSnack() reads these values with fromRgba(), which
// takes alpha from the number, so a color written without it would be fully transparent.
constexpr QRgb kTemplateIndigo = 0xFF4338CA;
constexpr QRgb kTemplateGreen = 0xFF10B981;
constexpr QRgb kTemplateRed = 0xFFEF4444;
constexpr QRgb kTemplateGrey = 0xFF64748B;
constexpr int kTemplateSheetMaxWidth = 640;

// Works on a copy because QString::replace() changes its string in place. "ticket_center" becomes
// "ticket center".
QString templateLayoutWords(const QString& layout) { return QString(layout).replace(u'_', u' '); }

void templateSnack(QWidget* context, const QString& text, QRgb background) {
    CorvantaSnackBar::Options o;
    o.background = QColor::fromRgba(background);
    CorvantaSnackBar::show(context, text, o);
}

} // namespace

// One choice of the format switch: filled indigo when selected, light otherwise.
class TemplateFormatChip : public CorvantaTapBox {
public:
    // The white used here is a starting color. The look is settled by setSelected(), which the
    // sheet reaches through refresh() at the end of its constructor.
    TemplateFormatChip(const QString& label, char32_t icon, const char* name) : icon_(icon) {
        setObjectName(QString::fromLatin1(name));
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(42);
        iconLabel_ = corvantaIcon(icon, 16, Qt::white);
        text_ = new CorvantaText(label, corvantaBodyFont(13, QFont::Bold), Qt::white);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(8);
        row->addStretch();
        row->addWidget(iconLabel_, 0, Qt::AlignVCenter);
        row->addWidget(text_, 0, Qt::AlignVCenter);
        row->addStretch();
    }
    // Sets background, icon and text together, so the chip never mixes two states. The icon is set
    // again from icon_ because its color is passed along with the glyph. The dynamic property
    // exposes the state to code that only knows the widget.
    void setSelected(bool selected) {
        setProperty("selected", selected);
        setDecoration(selected ? CorvantaDecoration::filled(CorvantaColors::color(kTemplateIndigo), 12)
                               : CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::pageBackground), 12)
                                     .withBorder(CorvantaColors::color(CorvantaColors::line), 1));
        setCorvantaIcon(iconLabel_, icon_, 16, selected ? QColor(Qt::white) : CorvantaColors::color(kTemplateGrey));
        text_->setColor(selected ? QColor(Qt::white) : CorvantaColors::color(CorvantaKitColors::slateDark));
    }

private:
    char32_t icon_;
    QLabel* iconLabel_ = nullptr;
    CorvantaText* text_ = nullptr;
};

namespace {
} // namespace

char32_t invoiceTemplateCategoryIcon(const QString& key) {
    // Built on the first call and reused afterwards. Keys must match exactly, including case:
    // "retail" finds the store icon, while "Retail" or an unknown key gets the receipt icon.
    static const QHash<QString, char32_t> icons{
        {QStringLiteral("retail"), LucideIcons::store},          {QStringLiteral("restaurant"), LucideIcons::utensils},
        {QStringLiteral("grocery"), LucideIcons::shoppingBasket}, {QStringLiteral("fashion"), LucideIcons::shirt},
        {QStringLiteral("beauty"), LucideIcons::sparkles},        {QStringLiteral("pharmacy"), LucideIcons::pill},
        {QStringLiteral("electronics"), LucideIcons::monitorSmartphone}, {QStringLiteral("services"), LucideIcons::handshake},
        {QStringLiteral("construction"), LucideIcons::construction}, {QStringLiteral("healthcare"), LucideIcons::heartPulse},
        {QStringLiteral("hospitality"), LucideIcons::hotel},      {QStringLiteral("automotive"), LucideIcons::car},
        {QStringLiteral("education"), LucideIcons::school}};
    return icons.value(key, LucideIcons::receiptText);
}

InvoiceTemplatePreviewRequest InvoiceTemplatePreviewRequest::resolve(
    const QString& css, const std::optional<QString>& footerText, InvoiceTemplatePreviewFormat format, const QString& html,
    const QString& name, std::optional<QColor> accent, const QString& designVariant, const std::optional<QString>& layout,
    const std::optional<QString>& logoUrl) {
    InvoiceTemplatePreviewRequest r;
    r.name = name;
    r.format = format;
    r.footerText = footerText;
    r.logoUrl = logoUrl;
    // An explicit layout wins, then one found in the HTML, then a default for the format. With
    // neither of the first two, a thermal request gets "ticket_center" and an A4 request
    // "a4_header". The test is for presence, so an explicit empty string is taken as given.
    if (layout) r.layout = *layout;
    else if (const auto parsed = parseInvoiceTemplateLayout(html)) r.layout = *parsed;
    else r.layout = format == InvoiceTemplatePreviewFormat::thermal ? QStringLiteral("ticket_center") : QStringLiteral("a4_header");
    // Same precedence as for the layout: the caller's color, then one parsed from the CSS and
    // HTML, then a fixed indigo. The parsed number includes alpha, hence fromRgba().
    if (accent) r.accent = *accent;
    else if (const auto argb = parseInvoiceTemplateAccentArgb(css, html)) r.accent = QColor::fromRgba(*argb);
    else r.accent = QColor::fromRgba(0xFF4F46E5);
    // Here the order is reversed: a variant found in the HTML beats the one passed in, which
    // serves as the fallback.
    r.designVariant = parseInvoiceTemplateVariant(html).value_or(designVariant);
    return r;
}

CorvantaModalRoute* InvoiceTemplatePreviewSheet::show(QWidget* context, const QString& css,
                                                      const std::optional<QString>& footerText,
                                                      InvoiceTemplatePreviewFormat format, const QString& html,
                                                      const QString& name, std::optional<QColor> accent,
                                                      const QString& designVariant, const std::optional<QString>& layout,
                                                      const std::optional<QString>& logoUrl) {
    const auto request =
        InvoiceTemplatePreviewRequest::resolve(css, footerText, format, html, name, accent, designVariant, layout, logoUrl);
    // The resolved request is captured by value because the builder lambda must not depend on this
    // function's locals. The result handler is empty since the sheet closes without a value.
    return Sheet::open<bool>(
        context, Sheet::Kind::picker, kTemplateSheetMaxWidth,
        [request](CorvantaModalRoute* route) -> QWidget* {
            return new KeyboardAdaptiveSheet(new InvoiceTemplatePreviewSheet(route, request), 0, 0.94);
        },
        [](std::optional<bool>) {});
}

CorvantaModalRoute* InvoiceTemplatePreviewSheet::showPreset(QWidget* context, InvoiceTemplatePreviewFormat format,
                                                            const InvoiceTemplatePreset& preset) {
    // A preset has no logo of its own, so nullopt is passed and buildDocument() falls back to the
    // enterprise logo.
    return show(context, preset.css, QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Merci pour votre confiance — Corvanta"), format, preset.html, preset.name,
                preset.accent, preset.variant, preset.layout, std::nullopt);
}

InvoiceTemplatePreviewSheet::InvoiceTemplatePreviewSheet(CorvantaModalRoute* route, InvoiceTemplatePreviewRequest request)
    : route_(route), request_(std::move(request)), format_(request_.format) {
    // format_ is initialised from the member request_, not from the parameter, which has been
    // moved from by then. Members are initialised in declaration order, so request_ has to stay
    // declared before format_. After construction format_ follows the switch, while
    // request_.format keeps the format asked for at opening.
    setObjectName(QStringLiteral("templatePreviewSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 12);
    column->setSpacing(12);
    auto* handle = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::line), 2));
    handle->setFixedSize(44, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);

    // Header: the format's icon, the title and subtitle, close.
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    // A radius of 22 on a 44 by 44 box makes a full circle.
    avatarHost_ = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(kTemplateIndigo, 0.12), 22));
    avatarHost_->setFixedSize(44, 44);
    auto* avatarLayout = new QHBoxLayout(avatarHost_);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    avatarIcon_ = corvantaIcon(LucideIcons::receipt, 22, CorvantaColors::color(kTemplateIndigo));
    avatarLayout->addWidget(avatarIcon_, 0, Qt::AlignCenter);
    header->addWidget(avatarHost_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new CorvantaText(QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Aperçu · %1").arg(request_.name), corvantaTitleFont(18, QFont::ExtraBold),
                              CorvantaColors::color(CorvantaColors::ink));
    title_->setObjectName(QStringLiteral("templatePreviewTitle"));
    title_->setMaxLines(1);
    subtitle_ = new CorvantaText(QString(), corvantaBodyFont(13), CorvantaColors::color(CorvantaColors::slate));
    subtitle_->setObjectName(QStringLiteral("templatePreviewSubtitle"));
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    header->addLayout(texts, 1);
    QToolButton* close = corvantaCloseButton();
    close->setObjectName(QStringLiteral("templatePreviewClose"));
    connect(close, &QToolButton::clicked, this, [this] {
        if (route_) route_->closeWithoutValue();
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    // The format switch.
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    thermalChip_ = new TemplateFormatChip(QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Thermique"), LucideIcons::receipt, "templatePreviewThermal");
    a4Chip_ = new TemplateFormatChip(QStringLiteral("A4"), LucideIcons::fileText, "templatePreviewA4");
    connect(thermalChip_, &CorvantaTapBox::clicked, this, [this] { setFormat(InvoiceTemplatePreviewFormat::thermal); });
    connect(a4Chip_, &CorvantaTapBox::clicked, this, [this] { setFormat(InvoiceTemplatePreviewFormat::a4); });
    chips->addWidget(thermalChip_, 1);
    chips->addWidget(a4Chip_, 1);
    column->addLayout(chips);

    // The preview area.
    auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaKitColors::mist), 16)
                                    .withBorder(CorvantaColors::color(CorvantaColors::line), 1));
    box->setObjectName(QStringLiteral("templatePreviewArea"));
    box->setMinimumHeight(360);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(8, 8, 8, 8);
    // Three pages share this area: spinner, error text and web view. refresh() picks one of them,
    // so none is shown or hidden on its own.
    area_ = new QStackedWidget;
    auto* spinnerHost = new QWidget;
    auto* sh = new QVBoxLayout(spinnerHost);
    sh->addWidget(new CorvantaProgressRing(28, 3, CorvantaColors::color(kTemplateIndigo)), 0, Qt::AlignCenter);
    spinner_ = spinnerHost;
    errorLabel_ = new CorvantaText(QString(), corvantaBodyFont(14, QFont::DemiBold), CorvantaColors::color(kTemplateRed));
    errorLabel_->setObjectName(QStringLiteral("templatePreviewError"));
    errorLabel_->setAlignment(Qt::AlignCenter);
    area_->addWidget(spinner_);
    area_->addWidget(errorLabel_);
    auto* viewHost = new QWidget;
    // Stays empty until prepareView() receives a web view and adds it here. That code casts this
    // layout to QHBoxLayout, so the type must be changed in both places.
    auto* vh = new QHBoxLayout(viewHost);
    vh->setContentsMargins(0, 0, 0, 0);
    viewHost_ = viewHost;
    area_->addWidget(viewHost);
    boxLayout->addWidget(area_);
    column->addWidget(box, 1);

    // Close and print.
    auto* dismiss = new CorvantaButton(QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Fermer"), CorvantaButton::Look::outlined,
                                       CorvantaColors::color(CorvantaKitColors::slateDark));
    dismiss->setObjectName(QStringLiteral("templatePreviewDismiss"));
    dismiss->setMetrics(48, 14, 14, QFont::Bold);
    dismiss->setLeadingIcon(LucideIcons::x, 16);
    connect(dismiss, &QPushButton::clicked, this, [this] {
        if (route_) route_->closeWithoutValue();
    });
    printButton_ = new CorvantaButton(QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Imprimer"), CorvantaButton::Look::filled, CorvantaColors::color(kTemplateIndigo));
    printButton_->setObjectName(QStringLiteral("templatePreviewPrint"));
    printButton_->setMetrics(48, 14, 14, QFont::ExtraBold);
    printButton_->setLeadingIcon(LucideIcons::printer, 16);
    connect(printButton_, &QPushButton::clicked, this, &InvoiceTemplatePreviewSheet::print);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(dismiss, 1);
    buttons->addWidget(printButton_, 2);
    column->addLayout(buttons);

    refresh();
    // Deferred to the event loop so that the settings requests start after the constructor has
    // returned. With this as the receiver, the call is dropped if the sheet is destroyed first.
    QTimer::singleShot(0, this, &InvoiceTemplatePreviewSheet::startUp);
}

// Names the layout as requested, whereas the document is built with shownLayout(). A width of 80
// and "ticket_center" give "Thermique 80 mm · ticket center". The width comes from settings_, so
// the text is refreshed once the settings arrive.
QString InvoiceTemplatePreviewSheet::subtitle() const {
    if (format_ == InvoiceTemplatePreviewFormat::a4) return QCoreApplication::translate("InvoiceTemplatePreviewSheet", "A4 · %1").arg(templateLayoutWords(request_.layout));
    return QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Thermique %1 mm · %2").arg(QString::number(settings_.widthMm), templateLayoutWords(request_.layout));
}

// Maps the requested layout for the format on screen, because the switch can show a template in
// the other format than the one it was requested for.
QString InvoiceTemplatePreviewSheet::shownLayout() const {
    return normalizeInvoiceTemplateLayout(request_.layout, format_ == InvoiceTemplatePreviewFormat::thermal);
}

void InvoiceTemplatePreviewSheet::startUp() {
    QPointer<InvoiceTemplatePreviewSheet> self(this);
    // Final step of both paths below. Answers may arrive after the sheet is gone, so the guarded
    // pointer is tested before any member is touched. settings_ must be assigned first, since
    // buildDocument() reads width, logo, footer and signature from it.
    auto afterSettings = [self](ReceiptSettings settings) {
        if (!self) return;
        self->settings_ = settings;
        self->buildDocument();
        self->prepareView();
    };
    // The enterprise settings refresh the cached name and logo; their answer is not read here.
    const auto& fetch = enterpriseSettingsFetcher();
    // Without a registered fetcher the receipt settings are resolved directly. With one, they are
    // resolved after its answer, whether or not that answer holds a value, so a failed fetch does
    // not stop the preview.
    if (!fetch) return resolveReceiptSettings(this, afterSettings, true);
    fetch(this, [self, afterSettings](std::optional<QJsonObject>) {
        if (!self) return;
        resolveReceiptSettings(self, afterSettings, true);
    });
}

void InvoiceTemplatePreviewSheet::buildDocument() {
    const ColorAccentTheme theme = ColorAccentTheme::fromAccent(request_.accent.rgba(), request_.designVariant);
    // The template's logo comes first, then the enterprise logo. Trimming makes a value of nothing
    // but spaces count as missing, and if both are missing the builder gets nullopt instead of an
    // empty string.
    QString logo = request_.logoUrl.value_or(QString()).trimmed();
    if (logo.isEmpty()) logo = ApiService::instance().enterpriseLogoUrl.value_or(QString()).trimmed();
    const std::optional<QString> logoUrl = logo.isEmpty() ? std::nullopt : std::optional<QString>(logo);
    // A missing or blank footer is replaced by the one from the settings, and by nullopt if that
    // is empty too. Trimming serves the test alone; a footer with text is passed on unchanged.
    std::optional<QString> footer = request_.footerText;
    if (!footer || footer->trimmed().isEmpty())
        footer = settings_.footerMessage.isEmpty() ? std::nullopt : std::optional<QString>(settings_.footerMessage);
    const std::optional<QString> signature =
        settings_.signatureText.isEmpty() ? std::nullopt : std::optional<QString>(settings_.signatureText);
    document_ = buildSystemCompatibleInvoiceTemplateHtml(footer, format_, shownLayout(), logoUrl, settings_.showLogo, signature,
                                                         theme, settings_.widthMm);
}

// Expects document_ to be current. It puts the sheet into the loading state, which also clears an
// earlier error and disables printing, then loads the document into the existing web view or
// requests one first.
void InvoiceTemplatePreviewSheet::prepareView() {
    loading_ = true;
    error_.reset();
    refresh();
    // The backend's base URL, trimmed and without its trailing "/".
    QString base = EnvConfig::apiBaseUrl().trimmed();
    if (base.endsWith(u'/')) base.chop(1);
    const bool thermal = format_ == InvoiceTemplatePreviewFormat::thermal;
    // A separate version for the screen. document_ stays untouched because print() sends it.
    const QString screenHtml = enhanceReceiptHtmlForMobilePreview(document_, base, thermal ? 302.0 : 860.0);
    // Numbers this load so that late answers to earlier ones can be told apart. If the sheet opens
    // in thermal as load 1 and the user switches to A4, load 2 starts, and whatever still arrives
    // for load 1 fails the comparison and is ignored.
    const int generation = ++viewGeneration_;
    // Captures its values by copy, because it may run later, when the web view has been created
    // and this function has long returned.
    auto show = [this, generation, thermal, screenHtml, base] {
        // The controller is reused between loads, so the handlers of the previous load are removed
        // first. Otherwise each format change would add another pair.
        controller_->disconnect(this);
        connect(controller_, &PreviewWebViewController::pageFinished, this, [this, generation] {
            if (generation != viewGeneration_) return;
            loading_ = false;
            refresh();
        });
        // A failure counts only while this load is pending; once the page has finished, a later
        // failure signal does not replace the preview. In the other direction, a finish signal
        // after a failure leaves error_ set, so the error text stays.
        connect(controller_, &PreviewWebViewController::loadFailed, this, [this, generation] {
            if (generation != viewGeneration_ || !loading_) return;
            loading_ = false;
            error_ = QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Aperçu indisponible");
            refresh();
        });
        // The document is laid out for a ticket strip or a page.
        controller_->view()->setMaximumWidth(thermal ? 302 + 24 : 860);
        controller_->loadHtml(screenHtml, base);
    };
    // One web view serves the whole life of the sheet, so a format change only loads new HTML into
    // it.
    if (controller_) return show();
    createPreviewWebViewController(this, {}, [this, generation, show](PreviewWebViewController* controller) {
        // A newer prepareView() call found controller_ still null and requested its own web view,
        // so this outdated one is deleted instead of being added as a second. Deleting a null
        // controller does nothing, which is why this test can precede the null test.
        if (generation != viewGeneration_) {
            delete controller;
            return;
        }
        // No web view could be created. Loading must end here as well, or the spinner would stay
        // and printing would remain disabled.
        if (!controller) {
            loading_ = false;
            error_ = QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Aperçu indisponible");
            return refresh();
        }
        controller_ = controller;
        static_cast<QHBoxLayout*>(viewHost_->layout())->addWidget(controller_->view());
        show();
    });
}

void InvoiceTemplatePreviewSheet::setFormat(InvoiceTemplatePreviewFormat format) {
    // Tapping the selected chip must not reload the page. For a real change the document is
    // rebuilt before prepareView() reads it; the settings already held are reused.
    if (format == format_) return;
    format_ = format;
    buildDocument();
    prepareView();
}

void InvoiceTemplatePreviewSheet::refresh() {
    const bool thermal = format_ == InvoiceTemplatePreviewFormat::thermal;
    subtitle_->setText(subtitle());
    // The avatar's icon follows the format.
    setCorvantaIcon(avatarIcon_, thermal ? LucideIcons::receipt : LucideIcons::fileText, 22, CorvantaColors::color(kTemplateIndigo));
    thermalChip_->setSelected(thermal);
    a4Chip_->setSelected(!thermal);
    // An error takes precedence over the spinner and the view, so it stays on screen until
    // prepareView() resets it.
    if (error_) {
        errorLabel_->setText(*error_);
        area_->setCurrentWidget(errorLabel_);
    } else {
        area_->setCurrentWidget(loading_ ? spinner_ : viewHost_);
    }
    // Loading blocks printing, a failed preview does not: loading_ is false by then, and document_
    // exists independently of the web view.
    printButton_->setEnabled(!printing_ && !loading_);
    printButton_->setBusy(printing_);
    printButton_->setText(printing_ ? QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Impression…") : QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Imprimer"));
}

void InvoiceTemplatePreviewSheet::print() {
    if (printing_ || loading_) return;
    printing_ = true;
    refresh();
    // A copy, so that setting the output format for this job leaves settings_ unchanged.
    ReceiptSettings settings = settings_;
    const bool a4 = format_ == InvoiceTemplatePreviewFormat::a4;
    settings.format = a4 ? ReceiptOutputFormat::a4 : ReceiptOutputFormat::thermal;
    // Both values go into one arg() call, which fills them in a single pass. A template name
    // containing "%2" is therefore kept as text and not taken for the width's placeholder.
    const QString title = a4 ? QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Modèle %1 (A4)").arg(request_.name)
                             : QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Modèle %1 (Thermique %2mm)").arg(request_.name, QString::number(settings_.widthMm));
    // The format switch stays usable during printing and would replace document_, so the job keeps
    // its own copy. The title and settings are captured by value for the same reason.
    const QString html = document_;
    QPointer<InvoiceTemplatePreviewSheet> self(this);
    // Common end of both print routes. It does nothing if the sheet was destroyed in the meantime.
    auto done = [self](ReceiptPrintResult r) {
        if (self) self->finishPrint(r);
    };
    try {
        auto systemPrint = [self, html, title, settings, done] {
            ReceiptPrintService::instance().printHtml(html, title, settings, self, done);
        };
        auto& thermal = ThermalPrinterService::instance();
        // Direct printing is for tickets with a configured thermal printer; A4, or a ticket
        // without such a printer, goes straight to the print service.
        if (!a4 && thermal.hasConfiguredPrinter()) {
            thermal.printHtml(html, this, [done, systemPrint](ReceiptPrintResult r) {
                // Any result other than success, a cancelled one included, leads to the system
                // route. The first failure is not reported, so the user sees one message, from
                // whichever route ends the job.
                if (r.success) return done(r);
                systemPrint();
            });
        } else {
            systemPrint();
        }
    } catch (const std::exception& e) {
        // Nothing escapes the button: the sheet comes back with the failure shown.
        qWarning("template print failed: %s", e.what());
        // Covers exceptions thrown before print() returns. Ending through finishPrint() also
        // clears printing_; without that the print button would stay busy.
        finishPrint(ReceiptPrintResult::failure(QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Échec impression")));
    }
}

void InvoiceTemplatePreviewSheet::finishPrint(const ReceiptPrintResult& r) {
    // Cleared before the visibility test, so that a sheet hidden during the job does not keep a
    // busy button. Only the message is skipped then.
    printing_ = false;
    refresh();
    if (!isVisible()) return;
    if (r.success) return templateSnack(this, QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Impression lancée"), kTemplateGreen);
    // The result's own message has priority over the standard texts, while the color depends on
    // cancelled alone. A cancelled job without a message shows "Impression annulée" in grey; a
    // failure with a message shows that message in red.
    const QString text = r.message ? *r.message
                                   : (r.cancelled ? QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Impression annulée") : QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Échec impression"));
    templateSnack(this, text, r.cancelled ? kTemplateGrey : kTemplateRed);
}

// ---------------------------------------------------------------- card actions

InvoiceTemplatePreviewActions::InvoiceTemplatePreviewActions(std::function<void()> onThermal, std::function<void()> onA4,
                                                             bool compact, QWidget* parent)
    : QWidget(parent) {
    // Two buttons of equal width for a template card, which leave the action itself to the
    // callbacks. Compact lowers the height from 40 to 34 and the icons from 16 to 14. The text
    // size of the thermal button drops from 13 to 12, while the A4 button keeps 13.
    setObjectName(QStringLiteral("templatePreviewActions"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const int height = compact ? 34 : 40;
    const int icon = compact ? 14 : 16;
    auto* thermal = new CorvantaButton(QCoreApplication::translate("InvoiceTemplatePreviewSheet", "Thermique"), CorvantaButton::Look::outlined,
                                       CorvantaColors::color(CorvantaKitColors::amber));
    thermal->setObjectName(QStringLiteral("templateActionThermal"));
    thermal->setMetrics(height, 12, compact ? 12 : 13, QFont::Bold);
    thermal->setLeadingIcon(LucideIcons::receipt, icon);
    auto* a4 = new CorvantaButton(QStringLiteral("A4"), CorvantaButton::Look::outlined, CorvantaColors::color(kTemplateIndigo));
    a4->setObjectName(QStringLiteral("templateActionA4"));
    a4->setMetrics(height, 12, 13, QFont::Bold);
    a4->setLeadingIcon(LucideIcons::fileText, icon);
    // The callback is copied into the handler and tested on each click, because calling an empty
    // std::function throws. A button without a callback simply does nothing.
    connect(thermal, &QPushButton::clicked, this, [onThermal] {
        if (onThermal) onThermal();
    });
    connect(a4, &QPushButton::clicked, this, [onA4] {
        if (onA4) onA4();
    });
    row->addWidget(thermal, 1);
    row->addWidget(a4, 1);
}
