/*
 * Runs the five-step page that creates or edits a product. The constructor builds the fixed frame,
 * then the start-up loads the catalogue choices, the SKU or stored record, and a lookup of a
 * scanned code. state_ holds the values; handlers change it or a flag such as saving_, scanning_
 * or error_, then call retranslateFrame for the frame and rebuildStep for the step contents.
 * Moving forward validates the earlier steps, and the last step saves. Requests run asynchronously
 * and pass a continuation along, so their order lies in the nested lambdas.
 */
#include "app/pages/products/product_form_screen.h"

#include "app/kit/load_state.h"

#include "app/kit/image_cache.h"
#include "app/kit/page_stack.h"
#include "app/navigation/scan_flow.h"
#include "app/pages/products/product_codes_display.h"
#include "app/pages/products/product_form_components.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/scan_choice_sheet.h"
#include "core/locale/locale_controller.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/codes_api.h"
#include "services/api/products_api.h"
#include "services/products/products_parse.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QScrollBar>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <QVBoxLayout>
#include <memory>
#include <QCoreApplication>

namespace {
// The function-local static is built on first use and handed out by reference, so the setter and
// the reader share one clock for the whole process. An empty function means the system time.
std::function<qint64()>& productFormClock() {
    static std::function<qint64()> clock;
    return clock;
}
// The override is looked up at each call, so a clock set while a form is open applies from its
// next reading on.
qint64 productFormNowMs() { return productFormClock() ? productFormClock()() : QDateTime::currentMSecsSinceEpoch(); }

// One picker serves all the forms of the process. While it is empty, pickImages opens a
// QFileDialog instead.
ProductFormScreen::FilesPicker& productFormFilesPicker() {
    static ProductFormScreen::FilesPicker picker;
    return picker;
}


// A jar that keeps nothing: prefill photos come from other hosts and carry no cookie either way.
class FormNoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    // With an empty list the network manager adds no Cookie header to a request.
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    // Returning false tells the caller that no cookie was stored, so a Set-Cookie header in an
    // answer has no effect on later requests.
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};
} // namespace

// Passing an empty function brings the system time back.
void ProductFormScreen::setClockForTesting(std::function<qint64()> nowMs) { productFormClock() = std::move(nowMs); }
void ProductFormScreen::setFilesPickerForTesting(FilesPicker picker) { productFormFilesPicker() = std::move(picker); }

bool ProductFormScreen::isFetchablePhotoUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

ProductFormScreen::ProductFormScreen(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), state_(options_.productId) {
    // The base constructor and options_ come first in the initialiser list's logic: state_ is
    // given the id from options_, not from the parameter, which has been moved from by then.
    setObjectName(QStringLiteral("productFormScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    state_.meta = options_.meta;
    // A record for a new product is not filled in here; bootstrap does that once the catalogue
    // choices are in.
    if (state_.isEdit() && options_.initial) state_.fillFromMap(*options_.initial);
    // False in one case, an edit opened without a record. It must be set before buildFrame, whose
    // closing refreshLoadGate reads it to decide between the form and the loading view.
    recordRead_ = !state_.isEdit() || options_.initial.has_value();
    buildFrame();
    // With the catalogue's choices at hand the start-up below builds the steps;
    // without them the form shows while they load.
    if (!state_.meta) rebuildAll();
    // Stored pictures show once the cache has them.
    connect(&KitImageCache::instance(), &KitImageCache::ready, this, [this](const QString& url) {
        // The stored address is resolved before the comparison because the cache reports the full
        // one. One match is enough, as rebuilding step 3 redraws all its pictures; if that step is
        // not shown, it is just marked for a later build.
        for (const ProductFormImage& img : state_.existingImages)
            if (ApiService::resolveAssetUrl(img.url) == url) {
                rebuildStep(3);
                return;
            }
    });
    // This comes last because, with the choices at hand, the continuation runs inside this call
    // and already needs the frame and its pages.
    bootstrap();
}

ProductFormScreen::~ProductFormScreen() = default;

void ProductFormScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The form starts with its name, once the page stack has given the page its own focus.
    QTimer::singleShot(0, this, [this] { focusFirstField(); });
}

// Typing goes into the name, never to the back arrow (whose Space would close
// the form). An edit whose product is still loading does so once it shows.
void ProductFormScreen::focusFirstField() {
    // The flag is set further down, once the field has really been found visible, so an early call
    // that fails can be repeated by refreshLoadGate. After a success, showing the page again
    // leaves the focus where the user put it.
    if (focusedOnce_ || !isVisible()) return;
    auto* name = findChild<QLineEdit*>(QStringLiteral("productFormName"));
    if (!name || !name->isVisible()) return;
    focusedOnce_ = true;
    name->setFocus(Qt::OtherFocusReason);
}

// Tab reads the page in the order it shows: the bar, the steps, the fields of
// the step, then its buttons (step contents are rebuilt after the bottom bar
// was made, which would put "Suivant" before them).
void ProductFormScreen::orderTabs() {
    QList<QWidget*> chain;
    // A tab stop needs the full TabFocus policy. A widget with a focus proxy passes its focus on,
    // so it is left out, and setTabOrder demands that both widgets belong to the same window.
    const auto stop = [this](QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->window() == window();
    };
    const auto add = [&chain, &stop](QWidget* root) {
        if (!root) return;
        if (stop(root)) chain << root;
        for (QWidget* w : root->findChildren<QWidget*>())
            if (stop(w)) chain << w;
    };
    // The bottom bar and the stacked pages are held back here and added afterwards, the pages
    // through their scroll contents in step order and the bar last.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != bottomBar_ && w != pages_) add(w);
    for (QScrollArea* scroll : scrolls_) add(scroll->widget());
    add(bottomBar_);
    // Each widget is linked to the one before it, so three stops A, B, C give the pairs A-B and
    // B-C. A chain of zero or one widget links nothing.
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

ProductFormScreen* ProductFormScreen::open(QWidget* from, Options options,
                                           std::function<void(std::optional<bool>)> done) {
    // The caller's callback receives true after a successful save, and an empty optional when the
    // user leaves from the first step.
    auto* page = new ProductFormScreen(std::move(options));
    // The result outlives the page: a page opened in a window of its own is
    // reported closed while it is being destroyed, when it can no longer be read.
    PageStack::push(from, page, [result = page->result_, done = std::move(done)] {
        if (done) done(*result);
    });
    return page;
}

void ProductFormScreen::finish(std::optional<bool> result) {
    *result_ = result;
    // A double click on "Créer le produit" saves once; its second press must
    // not open the product that lies under it in the list.
    if (result.value_or(false)) PageStack::popAfterSubmit(this);
    else PageStack::pop(this);
}

// ---------------------------------------------------------------- frame

QStringList ProductFormScreen::stepTitles() const {
    // The position in this list is the step index used everywhere else, in scrolls_, staleSteps_
    // and the switch of rebuildStep, so the order and the count of five must stay in line with
    // them. The texts are translated at each call, which lets a language change take effect.
    return {QCoreApplication::translate("ProductFormScreen", "Informations"), QCoreApplication::translate("ProductFormScreen", "Prix"),
            QCoreApplication::translate("ProductFormScreen", "Stock"), QCoreApplication::translate("ProductFormScreen", "Images"), QCoreApplication::translate("ProductFormScreen", "Codes")};
}

// Builds the parts that live as long as the page. Most texts are left empty because
// retranslateFrame fills them at the end, which is why it can run only after all these widgets
// exist.
void ProductFormScreen::buildFrame() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorvantaRole::color(CorvantaRole::surfacePage));
    setPalette(pal);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // App bar.
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm);
    backArrow_ = new QPushButton(bar);
    backArrow_->setObjectName(QStringLiteral("productFormBackArrow"));
    backArrow_->setFlat(true);
    backArrow_->setCursor(Qt::PointingHandCursor);
    backArrow_->setFont(corvantaIconFont(20));
    backArrow_->setText(QString::fromUcs4(&LucideIcons::arrowLeft, 1));
    backArrow_->setToolTip(QCoreApplication::translate("ProductFormScreen", "Retour"));
    connect(backArrow_, &QPushButton::clicked, this, [this] { back(); });
    barRow->addWidget(backArrow_);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    title_ = productFormLabel({}, CorvantaFontSize::figure, QFont::ExtraBold, CorvantaRole::color(CorvantaRole::textPrimary), bar);
    title_->setObjectName(QStringLiteral("productFormTitle"));
    subtitle_ = productFormLabel({}, CorvantaFontSize::caption, QFont::Normal, CorvantaRole::color(CorvantaRole::textMuted), bar);
    subtitle_->setObjectName(QStringLiteral("productFormSubtitle"));
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    barRow->addLayout(titles, 1);
    loadingRing_ = new CorvantaProgressRing(20, 2.5, CorvantaRole::color(CorvantaRole::accent), bar);
    loadingRing_->setObjectName(QStringLiteral("productFormLoading"));
    loadingRing_->hide();
    barRow->addWidget(loadingRing_);
    // The scan button exists for a new product only, as prefilling from a code would overwrite a
    // stored record. Code that touches it has to test the pointer first.
    if (!state_.isEdit()) {
        scanButton_ = new QPushButton(bar);
        scanButton_->setObjectName(QStringLiteral("productFormScan"));
        scanButton_->setFlat(true);
        scanButton_->setCursor(Qt::PointingHandCursor);
        scanButton_->setFont(corvantaIconFont(20));
        connect(scanButton_, &QPushButton::clicked, this, [this] { scanAndPrefillProduct(); });
        barRow->addWidget(scanButton_);
    }
    col->addWidget(bar);

    stepper_ = new ProductFormStepper(stepTitles(), [this](int i) { goStep(i); }, this);
    col->addWidget(stepper_);

    // Error banner.
    errorBanner_ = new QWidget(this);
    errorBanner_->setObjectName(QStringLiteral("productFormErrorBanner"));
    errorBanner_->setAttribute(Qt::WA_StyledBackground);
    errorBanner_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#productFormErrorBanner { background: %1; border: 1px solid %2;"
                                               " border-radius: @radius.chip; }"))
                                    .arg(CorvantaRole::css(CorvantaRole::statusDangerBg),
                                         CorvantaRole::css(CorvantaRole::statusDangerFg)));
    auto* er = new QHBoxLayout(errorBanner_);
    er->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm);
    er->addWidget(productFormIcon(LucideIcons::circleAlert, 18, CorvantaRole::color(CorvantaRole::statusDangerFg),
                                  errorBanner_));
    errorText_ = productFormLabel({}, CorvantaFontSize::label, QFont::DemiBold, CorvantaRole::color(CorvantaRole::statusDangerFg), errorBanner_);
    errorText_->setObjectName(QStringLiteral("productFormError"));
    er->addWidget(errorText_, 1);
    auto* close = new QPushButton(errorBanner_);
    close->setObjectName(QStringLiteral("productFormErrorClose"));
    close->setFlat(true);
    close->setFont(corvantaIconFont(16));
    close->setText(QString::fromUcs4(&LucideIcons::x, 1));
    close->setToolTip(QCoreApplication::translate("ProductFormScreen", "Fermer"));
    connect(close, &QPushButton::clicked, this, [this] { setError(std::nullopt); });
    er->addWidget(close);
    auto* bannerWrap = new QHBoxLayout;
    bannerWrap->setContentsMargins(CorvantaSpace::lg, 0, CorvantaSpace::lg, CorvantaSpace::sm);
    bannerWrap->addWidget(errorBanner_);
    col->addLayout(bannerWrap);
    errorBanner_->hide();

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("productFormPages"));
    // scrolls_ is filled in the same order as the stack, so one index serves both. The areas start
    // empty; rebuildStep puts the content in.
    for (int i = 0; i < 5; ++i) {
        auto* scroll = new QScrollArea(pages_);
        scroll->setObjectName(QStringLiteral("productFormPage%1").arg(i));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pages_->addWidget(scroll);
        scrolls_ << scroll;
    }
    col->addWidget(pages_, 1);
    loadState_ = new LoadStateView(QStringLiteral("productForm"), this);
    connect(loadState_, &LoadStateView::retryRequested, this, [this] { loadProductDetailForEdit(); });
    // The load view has the same stretch as the pages. refreshLoadGate shows one of the two at a
    // time, and the visible one takes all the free height.
    col->addWidget(loadState_, 1);

    // Bottom bar.
    auto* bottom = new QWidget(this);
    bottomBar_ = bottom;
    auto* br = new QHBoxLayout(bottom);
    br->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::sm, CorvantaSpace::lg, CorvantaSpace::md);
    br->setSpacing(CorvantaSpace::md);
    backButton_ = productFormButton(QStringLiteral("productFormBack"), {}, 0, false,
                                    CorvantaRole::color(CorvantaRole::textBody), bottom);
    connect(backButton_, &QPushButton::clicked, this, [this] { back(); });
    nextButton_ = productFormButton(QStringLiteral("productFormNext"), {}, 0, true,
                                    CorvantaRole::color(CorvantaRole::accent), bottom);
    nextButton_->setMinimumHeight(48);
    connect(nextButton_, &QPushButton::clicked, this, [this] { next(); });
    br->addWidget(backButton_, 1);
    br->addWidget(nextButton_, 2);
    col->addWidget(bottom);
    retranslateFrame();
    refreshLoadGate();
}

// Until the record of an edited product has been read, the stepper, the pages and the bottom bar
// are hidden, so an empty form can be neither filled in nor saved over the product. The bar with
// the back arrow stays, leaving a way out.
void ProductFormScreen::refreshLoadGate() {
    const bool gated = !recordRead_;
    loadState_->setVisible(gated);
    for (QWidget* w : {static_cast<QWidget*>(stepper_), static_cast<QWidget*>(pages_), bottomBar_}) w->setVisible(!gated);
    // The focus waits one turn of the event loop, so that a rebuild done by the caller right after
    // this one has put the name field in place.
    if (!gated) QTimer::singleShot(0, this, [this] { focusFirstField(); });
}

// Derives the title, stepper, buttons and banner afresh from the state and the flags. Methods
// therefore change a field first and call this after; a changed flag without this call leaves the
// frame showing the old state.
void ProductFormScreen::retranslateFrame() {
    title_->setText(state_.isEdit() ? QCoreApplication::translate("ProductFormScreen", "Modifier le produit")
                                    : QCoreApplication::translate("ProductFormScreen", "Nouveau produit"));
    // step_ counts from 0 and the text from 1: step_ 2 reads "Étape 3 / 5 · Stock".
    subtitle_->setText(QCoreApplication::translate("ProductFormScreen", "Étape ") + QString::number(step_ + 1) + QStringLiteral(" / 5 · ") +
                       stepTitles().value(step_));
    stepper_->setTitles(stepTitles());
    stepper_->setCurrent(step_);
    loadingRing_->setVisible(loadingProduct_);
    if (scanButton_) {
        scanButton_->setToolTip(QCoreApplication::translate("ProductFormScreen", "Scanner un produit"));
        scanButton_->setEnabled(!scanning_);
        scanButton_->setText(scanning_ ? QString::fromUcs4(&LucideIcons::loaderCircle, 1)
                                       : QString::fromUcs4(&LucideIcons::scanLine, 1));
    }
    backButton_->setVisible(step_ >= 1);
    backButton_->setText(QCoreApplication::translate("ProductFormScreen", "Retour"));
    backButton_->setEnabled(!saving_);
    const bool last = step_ == 4;
    QString label = last ? (state_.isEdit() ? QCoreApplication::translate("ProductFormScreen", "Enregistrer")
                                            : QCoreApplication::translate("ProductFormScreen", "Créer le produit"))
                         : QCoreApplication::translate("ProductFormScreen", "Suivant");
    // The ellipsis stands in for the label while a save or a code generation runs, and the
    // disabled button keeps clicks out. Enter in a field does not pass through the button, so
    // next() checks saving_ itself.
    nextButton_->setText(saving_ ? QStringLiteral("…") : label);
    nextButton_->setEnabled(!saving_);
    const QString fill = last ? CorvantaRole::css(CorvantaKitColors::emeraldDeep) : CorvantaRole::css(CorvantaRole::accent);
    nextButton_->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton { background: %1; color: @white; border: none;"
                                              " border-radius: @radius.pill; padding: 0 @space.lg; }"
                                              " QPushButton:disabled { background: %2; }"))
                                   .arg(fill, CorvantaRole::css(CorvantaRole::textSubtle)));
    errorBanner_->setVisible(error_.has_value());
    errorText_->setText(error_.value_or(QString()));
}

void ProductFormScreen::changeEvent(QEvent* e) {
    // The test of pages_ covers a language event that arrives before buildFrame has run. Step
    // contents carry translated texts too, so they are rebuilt and not just relabelled.
    if (e->type() == QEvent::LanguageChange && pages_) {
        retranslateFrame();
        rebuildAll();
    }
    QWidget::changeEvent(e);
}

bool ProductFormScreen::event(QEvent* e) {
    // The base class handles the event first, so the first paint is done before the flag below
    // lets the hidden steps be queued.
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::Paint && !firstPainted_) {
        firstPainted_ = true;
        buildStaleStepsLater();
    }
    return handled;
}

// The steps not shown, once the form has been painted: one a turn, so that
// no turn holds the window for all four.
void ProductFormScreen::buildStaleStepsLater() {
    // Before the first paint nothing is queued; the marks in staleSteps_ simply wait. The second
    // flag keeps a single timer pending, however many steps are marked in the same turn.
    if (!firstPainted_ || staleStepsQueued_) return;
    staleStepsQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, otherwise the call at the end of this lambda would be refused
        // and the remaining steps would stay unbuilt. After an opening on step 0, steps 1 to 4
        // take four turns.
        staleStepsQueued_ = false;
        const auto stale = std::find(staleSteps_.begin(), staleSteps_.end(), true);
        // The marked step may have been built meanwhile because the user went to it.
        if (stale == staleSteps_.end()) return;
        rebuildStep(int(stale - staleSteps_.begin()), true);
        refreshLive();
        if (std::find(staleSteps_.begin(), staleSteps_.end(), true) != staleSteps_.end()) buildStaleStepsLater();
    });
}

// Replaces the content of one step. The shown step, or any step when `now` is true, is built at
// once; another is marked stale and left to buildStaleStepsLater or setStepShown. Callers may thus
// ask for a rebuild of any step without knowing which one is visible.
void ProductFormScreen::rebuildStep(int index, bool now) {
    if (index < 0 || index >= scrolls_.size()) return;
    // A step not shown is built after the one shown, or as it is shown.
    staleSteps_[index] = !now && index != step_;
    if (staleSteps_[index]) return buildStaleStepsLater();
    QWidget* content = nullptr;
    switch (index) {
    case 0: content = stepInfo(); break;
    case 1: content = stepPrices(); break;
    case 2: content = stepStock(); break;
    case 3: content = stepImages(); break;
    default: content = stepCodes(); break;
    }
    QScrollArea* scroll = scrolls_[index];
    // Read before the old content is taken out, since the scroll range depends on it; the position
    // is put back once the new content is set.
    const int y = scroll->verticalScrollBar() ? scroll->verticalScrollBar()->value() : 0;
    // The field being typed in keeps the focus across the rebuild (a record
    // answered, a language change).
    QString focused;
    // The focus is remembered by object name because the widget itself is about to go. A focused
    // widget without a name, or one whose name is absent from the new content, does not get the
    // focus back.
    if (QWidget* f = QApplication::focusWidget(); f && scroll->widget() && scroll->widget()->isAncestorOf(f)) focused = f->objectName();
    if (QWidget* old = scroll->takeWidget()) {
        old->hide();
        // Deletion is put off to the event loop, so a rebuild started from a signal of one of
        // these widgets does not destroy the sender in the middle of its own call.
        old->deleteLater();
        // Old children must not answer name look-ups while they wait for deletion.
        old->setParent(nullptr);
    }
    scroll->setWidget(content);
    scroll->verticalScrollBar()->setValue(y);
    // The new widgets are not yet in the tab chain, so it is linked again after each replacement.
    orderTabs();
    if (QWidget* again = focused.isEmpty() ? nullptr : content->findChild<QWidget*>(focused)) again->setFocus(Qt::OtherFocusReason);
}

void ProductFormScreen::rebuildAll() {
    // One step is built here, the shown one; the four others are marked and follow later.
    for (int i = 0; i < 5; ++i) rebuildStep(i);
    refreshLive();
}

// An empty optional hides the banner, which is what its close button passes.
void ProductFormScreen::setError(std::optional<QString> text) {
    error_ = std::move(text);
    retranslateFrame();
}

void ProductFormScreen::setSaving(bool saving) {
    saving_ = saving;
    retranslateFrame();
    // The button belongs to a step that may not have been built yet, hence the test.
    if (generateButton_) generateButton_->setEnabled(!saving_);
}

void ProductFormScreen::showStepWithError(int index, std::optional<QString> message) {
    // Set directly and not through setError, because setStepShown refreshes the frame at the end
    // anyway.
    error_ = std::move(message);
    // The variants section opens where a variable product lacks them.
    if (index == 0 && state_.type == u"variable" && !variantsOpen_) {
        // The flag must be set before the rebuild that reads it. Coming from another step,
        // rebuildStep(0) merely marks the step stale, and setStepShown below then builds it as it
        // is shown.
        variantsOpen_ = true;
        rebuildStep(0);
    }
    setStepShown(index);
}

// Expects an index from 0 to 4 and does no validation; next, back and goStep decide whether the
// move is allowed.
void ProductFormScreen::setStepShown(int index) {
    step_ = index;
    // A step marked stale is built before the stack turns to it, so the user does not see an empty
    // or outdated page while the background builds are still under way.
    if (staleSteps_[index]) {
        rebuildStep(index, true);
        refreshLive();
    }
    pages_->setCurrentIndex(index);
    retranslateFrame();
}

// ---------------------------------------------------------------- start-up

void ProductFormScreen::bootstrap() {
    QPointer<ProductFormScreen> self(this);
    // The start-up runs in a fixed order: choices, then for a new product the opener's values, the
    // SKU and the scanned code; for an edit, the stored record. An edit that already shows the
    // opener's record is refreshed as well.
    loadMetaIfNeeded([self] {
        if (!self) return;
        if (!self->state_.isEdit()) {
            if (self->options_.initial) {
                self->state_.fillFromMap(*self->options_.initial);
                self->rebuildAll();
            }
            // The lookup waits for the SKU request to end. Started earlier, it could find the SKU
            // still empty and ask for a second one in continueWithPrefill.
            auto afterSku = [self] {
                if (self && !self->options_.scannedCode.trimmed().isEmpty())
                    self->lookupScannedCode(self->options_.scannedCode);
            };
            if (self->state_.sku.trimmed().isEmpty()) self->genSku(afterSku);
            else afterSku();
        } else {
            self->loadProductDetailForEdit();
        }
    });
}

void ProductFormScreen::loadMetaIfNeeded(std::function<void()> then) {
    // With the choices at hand `then` runs before this method returns; otherwise it runs when the
    // answer comes. Callers must be ready for both.
    if (state_.meta) {
        state_.applyStockShopAccess();
        state_.initShopStockControllers();
        rebuildAll();
        then();
        return;
    }
    ProductsListRequest request;
    request.withMeta = true;
    // The rows of the list are not used, just the choices and the currency that come with them, so
    // one row is asked for and the statistics are left out.
    request.perPage = 1;
    request.withStats = false;
    ProductsApi::fetchProductsListWithError(request, this, [this, then](FetchResult<ProductsListResult> r) {
        if (r.data) {
            if (r.data->meta) state_.meta = r.data->meta;
            state_.currency = r.data->currencySymbol;
        }
        // These steps also run after a failed request, so the form opens without the choices
        // instead of staying blocked.
        state_.applyStockShopAccess();
        state_.initShopStockControllers();
        rebuildAll();
        then();
    });
}

// Serves the start-up and the Retry button. Without a record the load view covers the form; with
// one, the form stays usable and the small ring in the bar is the sign of loading.
void ProductFormScreen::loadProductDetailForEdit() {
    if (!state_.isEdit()) return;
    loadingProduct_ = true;
    if (!recordRead_) loadState_->showLoading();
    retranslateFrame();
    // Started from the opener's record, the user may edit before the refresh
    // answers: their edits are never replaced by it.
    const QByteArray shown = recordRead_ ? state_.buildPayload() : QByteArray();
    ProductsApi::fetchProductDetailRaw(*state_.productId, this, [this, shown](std::optional<QJsonObject> answer) {
        const QJsonValue product = answer ? answer->value(u"product") : QJsonValue();
        loadingProduct_ = false;
        if (product.isObject()) {
            // Payloads are compared instead of keystrokes, so a change typed and then undone
            // counts as no edit, and the fresh record is taken. When nothing was shown before, the
            // answer is accepted whatever the payload.
            const bool edited = recordRead_ && state_.buildPayload() != shown;
            if (!edited) {
                state_.fillFromMap(product.toObject());
                const QString currency = ApiRead::text(answer->value(u"currency")).value_or(QString());
                // An empty currency in the answer leaves the one that came with the catalogue
                // choices.
                if (!currency.isEmpty()) state_.currency = currency;
            }
            // Must follow the test above. Set earlier, a first load would compare the payload with
            // the empty `shown`, count as edited and drop the record.
            recordRead_ = true;
        } else if (!recordRead_) {
            // Never an empty form over the product: the error and Retry, no Save.
            loadState_->showError(QCoreApplication::translate("ProductFormScreen", "Impossible de charger le produit."));
        } else {
            // The record the opener showed stays; the user is told it may be behind.
            setError(QCoreApplication::translate("ProductFormScreen", "Le produit n'a pas pu être actualisé."));
        }
        retranslateFrame();
        refreshLoadGate();
        rebuildAll();
    });
}

// Asks the server for the next SKU and puts it in the state, replacing what was there; callers
// check for an empty one first. On failure the SKU stays as it is, and `then` runs either way.
void ProductFormScreen::genSku(std::function<void()> then) {
    ProductsApi::fetchNextProductSku(this, [this, then](std::optional<QString> sku) {
        if (sku) {
            state_.sku = *sku;
            // The codes step may not be built yet, in which case there is no field to update and
            // the state alone carries the value.
            if (auto* f = findChild<QLineEdit*>(QStringLiteral("productFormSku"))) f->setText(*sku);
            refreshLive();
        }
        if (then) then();
    });
}

// ---------------------------------------------------------------- moving

void ProductFormScreen::next() {
    // Enter in a field also leads here, past the disabled button, so a second save has to be
    // stopped at this point.
    if (saving_) return;
    // A fault of an earlier step (the variants a variable product lacks) is
    // shown where it can be mended, not on the current step.
    for (int i = 0; i <= step_; ++i) {
        // On step_ 2 this checks steps 0, 1 and 2, and the first fault ends the move. A fault on
        // the current step needs just the banner, one on an earlier step also a change of page.
        if (const auto message = state_.validateStepIndex(i)) {
            if (i != step_) showStepWithError(i, message);
            else setError(message);
            return;
        }
    }
    // Step 4 is the last, so there is nothing further to show and the same button saves.
    if (step_ > 3) {
        save();
        return;
    }
    error_.reset();
    setStepShown(step_ + 1);
}

void ProductFormScreen::keyPressEvent(QKeyEvent* e) {
    // Enter in a field (that did not take it, as a text area does) goes on to
    // the next step, or saves on the last one, as the main button does.
    const bool fromField = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
    // Enter on the numeric keypad carries KeypadModifier, which is masked out so that it counts as
    // plain Enter. With Shift, Ctrl or Alt held the key goes to the base class.
    if (fromField && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        e->accept();
        next();
        return;
    }
    QWidget::keyPressEvent(e);
}

void ProductFormScreen::back() {
    // Leaving from the first step closes the page with an empty result. Going back otherwise
    // validates nothing, so a half-filled step can be left.
    if (step_ == 0) {
        finish(std::nullopt);
        return;
    }
    error_.reset();
    setStepShown(step_ - 1);
}

void ProductFormScreen::goStep(int index) {
    if (index < 0 || index > 4 || index == step_) return;
    // A jump forward checks each step before the target, the current one included, and stops at
    // the first fault: from step 1 to step 3, a fault in step 2 shows step 2 with its message. A
    // jump back is free.
    if (index > step_) {
        for (int i = 0; i < index; ++i) {
            if (const auto message = state_.validateStepIndex(i)) {
                showStepWithError(i, message);
                return;
            }
        }
    }
    error_.reset();
    setStepShown(index);
}

// Covers steps 0 to 2, information, prices and stock. The first fault brings its step into view,
// and the save is given up.
bool ProductFormScreen::validateAllSteps() {
    for (int i = 0; i < 3; ++i) {
        if (const auto message = state_.validateStepIndex(i)) {
            showStepWithError(i, message);
            return false;
        }
    }
    return true;
}

void ProductFormScreen::save() {
    // Without a record read, the payload would be that of an empty form and would replace the
    // stored product.
    if (saving_ || !recordRead_) return;
    if (!validateAllSteps()) return;
    error_.reset();
    // The form is marked busy before the codes are requested, not just for the save itself, so the
    // whole chain counts as one save. The answer to the save clears the flag.
    setSaving(true);
    auto send = [this] {
        // The payload is built when send runs, after the codes have been filled in, and not when
        // the lambda is made.
        ProductsApi::saveProductEncoded(state_.productId, state_.buildPayload(), this, [this](ApiActionResult r) {
            setSaving(false);
            if (r.success) {
                finish(true);
                return;
            }
            const QString text = r.error.value_or(QCoreApplication::translate("ProductFormScreen", "Erreur enregistrement"));
            const QString lower = text.toLower();
            error_ = text;
            // The server's message is searched in lower case: one that mentions the SKU or the
            // "code-barres" leads to step 4, where the codes are, and any other leaves the user on
            // the present step. The call also brings up the banner set just above.
            setStepShown(lower.contains(u"sku") || lower.contains(u"code-barres") ? 4 : step_);
        });
    };
    if (state_.isEdit()) {
        // An edited product without a barcode takes its SKU, so SKU "P-12" gives barcode "P-12".
        // No code image is requested on this path.
        if (state_.barcode.trimmed().isEmpty() && !state_.sku.trimmed().isEmpty()) {
            state_.barcode = state_.sku.trimmed();
            if (auto* f = findChild<QLineEdit*>(QStringLiteral("productFormBarcode"))) f->setText(state_.barcode);
        }
        send();
        return;
    }
    // The save waits for the missing codes; the button stays busy throughout.
    QPointer<ProductFormScreen> self(this);
    ensureProductCodes(true, [self, send] {
        if (self) send();
    });
}

// ---------------------------------------------------------------- codes

void ProductFormScreen::ensureProductCodes(bool onlyMissing, std::function<void()> then) {
    // Fills in the codes one after the other: SKU, barcode, QR, then the caller's continuation.
    // With onlyMissing an existing barcode or QR is kept; without it both are made anew, while an
    // existing SKU is kept in both cases. Without a name no code is made, and `then` runs at once.
    if (state_.name.trimmed().isEmpty()) {
        then();
        return;
    }
    // The lambdas capture by value because they run from network answers, long after this method
    // has returned.
    auto codes = [this, onlyMissing, then] {
        auto qr = [this, onlyMissing, then] {
            // Either a stored QR image or a QR text counts as present.
            const bool hasQr = (state_.storedQrCode && !state_.storedQrCode->trimmed().isEmpty()) ||
                               !state_.qrCode.trimmed().isEmpty();
            if (onlyMissing && hasQr) {
                refreshLive();
                then();
                return;
            }
            // The suggestion is taken after the barcode stage, so it sees the state with the SKU
            // and barcode settled.
            state_.qrCode = state_.qrDataSuggestion();
            if (auto* f = findChild<QPlainTextEdit*>(QStringLiteral("productFormQr"))) {
                // QPlainTextEdit signals textChanged for changes made by code as well. The state
                // already holds this text, so the signal is held back.
                const QSignalBlocker block(f);
                f->setPlainText(state_.qrCode);
            }
            CodesApi::generateQrcode(state_.qrCode, this, [this, then](std::optional<QJsonObject> answer) {
                // An answer without an address keeps the earlier image. The continuation below
                // runs in any case, so a failed QR image does not hold up the save.
                if (answer && !ApiRead::text(answer->value(u"url")).value_or(QString()).isEmpty())
                    state_.storedQrCode = ApiRead::text(answer->value(u"url"));
                refreshLive();
                then();
            });
        };
        if (onlyMissing && !state_.barcode.trimmed().isEmpty()) {
            qr();
            return;
        }
        // The time goes through productFormNowMs, so a fixed clock gives a repeatable suggestion.
        state_.barcode = state_.barcodeValueSuggestion(productFormNowMs());
        if (auto* f = findChild<QLineEdit*>(QStringLiteral("productFormBarcode"))) f->setText(state_.barcode);
        CodesApi::generateBarcode(state_.barcode.trimmed(), this, [this, qr](std::optional<QJsonObject> answer) {
            if (answer) {
                if (const auto v = ApiRead::text(answer->value(u"value")); v && !v->isEmpty()) {
                    // The server may answer with a value that differs from the suggestion; its
                    // value then replaces the one in the state and in the field. Without an answer
                    // the suggestion remains.
                    state_.barcode = *v;
                    if (auto* f = findChild<QLineEdit*>(QStringLiteral("productFormBarcode"))) f->setText(*v);
                }
                if (const auto u = ApiRead::text(answer->value(u"url"))) state_.barcodeImageUrl = *u;
            }
            qr();
        });
    };
    // The SKU comes first. genSku calls its continuation even on failure, so the barcode and QR
    // stages still follow.
    if (state_.sku.trimmed().isEmpty()) genSku(codes);
    else codes();
}

void ProductFormScreen::generateCodesAuto() {
    if (saving_) return;
    // ensureProductCodes would return at once without a name and make nothing, so the user is told
    // here what is needed.
    if (state_.name.trimmed().isEmpty()) {
        CorvantaSnackBar::show(this, QCoreApplication::translate("ProductFormScreen", "Entrez d'abord le nom du produit (étape 1)."));
        return;
    }
    setSaving(true);
    QPointer<ProductFormScreen> self(this);
    // With false, an existing barcode and QR are replaced, unlike in a save.
    ensureProductCodes(false, [self] {
        if (!self) return;
        self->setSaving(false);
        // The error appears when there is neither a barcode nor a stored QR image. If just one of
        // the two came through, nothing is said.
        if (self->state_.barcode.trimmed().isEmpty() && !self->state_.storedQrCode)
            CorvantaSnackBar::show(self, QCoreApplication::translate("ProductFormScreen", "Erreur génération des codes"));
    });
}

// ---------------------------------------------------------------- scan and prefill

void ProductFormScreen::scanAndPrefillProduct() {
    if (scanning_ || state_.isEdit()) return;
    QPointer<ProductFormScreen> self(this);
    ScanChoiceSheet::show(this, [self](std::optional<ScanCaptureMode> mode) {
        // The page may be gone by the time the user chooses, and an empty mode means that no
        // choice was made.
        if (!self || !mode) return;
        ScanFlow::scanWithMode(self, *mode, [self](std::optional<QString> code) {
            if (!self || !code || code->trimmed().isEmpty()) return;
            self->lookupScannedCode(*code);
        });
    });
}

// Looks a code up in the catalogue and ends in one of three ways: an error in the banner, a dialog
// when the product already exists, or a prefill of the form. scanning_ turns away a second lookup
// while the request is out.
void ProductFormScreen::lookupScannedCode(const QString& code) {
    if (scanning_ || state_.isEdit() || code.trimmed().isEmpty()) return;
    scanning_ = true;
    error_.reset();
    retranslateFrame();
    rebuildStep(0);
    CodesApi::fetchBarcodeLookup(code, this, [this, code](FetchResult<QJsonObject> r) {
        if (!r.data) {
            scanning_ = false;
            error_ = r.error.value_or(QCoreApplication::translate("ProductFormScreen", "Recherche impossible"));
            retranslateFrame();
            rebuildStep(0);
            return;
        }
        const QJsonObject answer = *r.data;
        const QJsonValue existing = answer.value(u"existing_product");
        // A match counts only when it carries an id, as the id is what opens the product's page.
        // An object whose id is missing or null is treated as no match.
        if (existing.isObject() && !existing.toObject().value(u"id").isNull() &&
            !existing.toObject().value(u"id").isUndefined()) {
            scanning_ = false;
            retranslateFrame();
            rebuildStep(0);
            const QJsonObject product = existing.toObject();
            const QString shownCode = ApiRead::text(answer.value(u"barcode")).value_or(code);
            const QString name = ApiRead::text(product.value(u"name")).value_or(QString());
            // Both values go into one arg() call, which replaces the markers in a single pass. A
            // product name that itself contains "%1" is therefore shown as it is.
            auto* body = productFormLabel(
                QCoreApplication::translate("ProductFormScreen", "Le code « %1 » correspond à « %2 ».\n\nOuvrir la fiche existante ou continuer un nouveau produit ?")
                    .arg(shownCode, name),
                CorvantaFontSize::body, QFont::Normal, CorvantaRole::color(CorvantaRole::textBody), nullptr);
            body->setObjectName(QStringLiteral("productDuplicateText"));
            const QList<CorvantaDialogAction> actions{
                {QCoreApplication::translate("ProductFormScreen", "Continuer nouveau"),
                 [](CorvantaModalRoute* route) { route->close(false); }, false, false},
                {QCoreApplication::translate("ProductFormScreen", "Ouvrir le produit"),
                 [](CorvantaModalRoute* route) { route->close(true); }, true, false}};
            QPointer<ProductFormScreen> self(this);
            const qint64 existingId = ProductsParse::id(product.value(u"id"));
            showCorvantaModernDialog<bool>(
                this, QCoreApplication::translate("ProductFormScreen", "Produit déjà en catalogue"), body,
                actions, LucideIcons::packageSearch,
                [self, answer, code, existingId](std::optional<bool> open) {
                    if (!self) return;
                    // An empty answer, like the "Continuer nouveau" button, goes on with the new
                    // product; just an explicit true leaves the form.
                    if (open && *open) {
                        // The parent is taken before finish() removes this page, and held in a
                        // QPointer because it may go away as well. The product page is then opened
                        // from it.
                        QPointer<QWidget> host = self->parentWidget();
                        self->finish(std::nullopt);
                        if (host) ScreenRegistry::open(host, Routes::productDetail, existingId);
                        return;
                    }
                    self->continueWithPrefill(answer, code);
                });
            return;
        }
        continueWithPrefill(answer, code);
    });
}

void ProductFormScreen::continueWithPrefill(const QJsonObject& answer, const QString& scanned) {
    Q_UNUSED(scanned);
    const QJsonValue prefillValue = answer.value(u"prefill");
    // A prefill that is missing or is not an object becomes an empty one, and the steps that
    // follow still run.
    const QJsonObject prefill = prefillValue.isObject() ? prefillValue.toObject() : QJsonObject{};
    state_.applyPrefill(prefill);
    // The values found show at once, before the photo, the SKU and the barcode image are fetched.
    rebuildAll();
    QPointer<ProductFormScreen> self(this);
    // The stages are written last to first, because each captures the next by value. They run as
    // photo, SKU, barcode image, then this closing stage, and a failure in one does not stop the
    // following ones.
    auto finishRoad = [self, answer] {
        if (!self) return;
        const QString source = ApiRead::text(answer.value(u"source_label")).value_or(QStringLiteral("Scan"));
        QStringList fields;
        if (answer.value(u"fields_found").isArray())
            for (const QJsonValue& v : answer.value(u"fields_found").toArray())
                if (const auto t = ApiRead::text(v)) fields << *t;
        const QString hint = ApiRead::text(answer.value(u"hint")).value_or(QString());
        self->scanning_ = false;
        self->state_.prefillSource = source;
        self->error_.reset();
        self->retranslateFrame();
        self->rebuildAll();
        // With the label "Scan", the fields "nom" and "prix" and no hint, French gives "Scan :
        // nom, prix. " and other languages "Scan: nom, prix. ". When no field was found, the
        // message asks for manual entry instead.
        const QString message =
            fields.isEmpty()
                ? QCoreApplication::translate("ProductFormScreen", "Code enregistré — complétez les informations manuellement.")
                : source + (LocaleController::instance().languageCode() == u"fr" ? QStringLiteral(" : ")
                                                                                   : QStringLiteral(": ")) +
                      fields.join(QStringLiteral(", ")) + QStringLiteral(". ") + hint;
        CorvantaSnackBar::show(self, message);
    };
    auto barcodeImage = [self, finishRoad] {
        if (!self) return;
        const QString code = self->state_.barcode.trimmed();
        if (code.isEmpty()) return finishRoad();
        CodesApi::generateBarcode(code, self, [self, finishRoad](std::optional<QJsonObject> a) {
            if (self && a) {
                // An empty address does not overwrite an image that is already known.
                if (const auto u = ApiRead::text(a->value(u"url")); u && !u->isEmpty()) self->state_.barcodeImageUrl = *u;
            }
            finishRoad();
        });
    };
    auto sku = [self, barcodeImage] {
        if (!self) return;
        if (self->state_.sku.trimmed().isEmpty()) self->genSku(barcodeImage);
        else barcodeImage();
    };
    const QString imageUrl = ApiRead::text(prefill.value(u"image_url")).value_or(QString());
    if (!imageUrl.isEmpty()) downloadProductImage(imageUrl, sku);
    else sku();
}

void ProductFormScreen::downloadProductImage(const QString& url, std::function<void()> then) {
    const QUrl target(url);
    // Only a plain web address: no file, data or other scheme reaches the network layer.
    if (!isFetchablePhotoUrl(target)) {
        then();
        return;
    }
    if (!photoClient_) {
        // The client is made on the first photo and then reused. Having its own keeps the
        // cookie-free jar apart from other requests.
        photoClient_ = new QNetworkAccessManager(this);
        photoClient_->setCookieJar(new FormNoCookieJar(photoClient_));
    }
    QNetworkRequest req(target);
    // In milliseconds, so 15 seconds without any data transferred abort the request. That ends in
    // finished like any other failure, and the prefill goes on without the photo.
    req.setTransferTimeout(15000);
    // Redirects are followed, except from https down to http.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = photoClient_->get(req);
    // The buffer and the flag are shared by the two handlers below and must outlive this method.
    auto body = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::readyRead, this, [reply, body, tooLarge] {
        body->append(reply->readAll());
        if (body->size() > ProductFormState::maxImageBytes) {
            // Stopped as soon as it is too large, never read to its end.
            *tooLarge = true;
            // The flag is set before this call because abort() brings on finished, whose handler
            // reads it to skip the body and then still calls `then`.
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, tooLarge, then] {
        reply->deleteLater();
        if (!*tooLarge && reply->error() == QNetworkReply::NoError) {
            body->append(reply->readAll());
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // Drops the parameters of the header: "image/png; charset=binary" becomes "image/png".
            // A missing or non-image type falls back to JPEG.
            QString mime = QString::fromLatin1(reply->rawHeader("content-type")).section(u';', 0, 0).trimmed();
            if (mime.isEmpty() || !mime.startsWith(u"image/")) mime = QStringLiteral("image/jpeg");
            QImage decoded;
            // The size is checked again because the last bytes were appended just above, outside
            // the check made in readyRead.
            const bool sized = !body->isEmpty() && body->size() <= ProductFormState::maxImageBytes;
            // Decoding proves that the body is a picture, which the header alone does not. The
            // decoded image is then dropped and the received bytes are stored unchanged. A photo
            // that fails any of these tests is left out without a message.
            if (status == 200 && sized && decoded.loadFromData(*body) && state_.newImages.size() < ProductFormState::maxNewImages) {
                ProductFormImage img;
                img.data = QStringLiteral("data:") + mime + QStringLiteral(";base64,") + QString::fromLatin1(body->toBase64());
                state_.newImages << img;
                rebuildStep(3);
                refreshLive();
            }
        }
        then();
    });
}

// ---------------------------------------------------------------- images

void ProductFormScreen::pickImages() {
    QPointer<ProductFormScreen> self(this);
    // An empty optional stands for a gallery that could not be opened and gives a message; an
    // empty list adds nothing.
    auto done = [self](std::optional<QStringList> files) {
        if (!self) return;
        if (!files) {
            CorvantaSnackBar::show(self, QCoreApplication::translate("ProductFormScreen", "Impossible d'accéder à la galerie"));
            return;
        }
        self->addPickedFiles(*files);
    };
    if (productFormFilesPicker()) {
        productFormFilesPicker()(this, done);
        return;
    }
    auto* dialog = new QFileDialog(this, QCoreApplication::translate("ProductFormScreen", "Images produit"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(QStringLiteral("Images (*.jpg *.jpeg *.png *.webp *.gif)"));
    // open() returns at once, so the dialog lives on after this method and deletes itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Cancelling emits no filesSelected, so `done` is not called and the form stays as it was.
    connect(dialog, &QFileDialog::filesSelected, this, [done](const QStringList& files) { done(files); });
    dialog->open();
}

void ProductFormScreen::addPickedFiles(const QStringList& files) {
    for (const QString& path : files) {
        // A photo taken over by the prefill is in the same list and uses up a place. Files beyond
        // the limit are ignored.
        if (state_.newImages.size() >= ProductFormState::maxNewImages) break;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            CorvantaSnackBar::show(this, QCoreApplication::translate("ProductFormScreen", "Impossible d'accéder à la galerie"));
            // An unreadable file ends the whole run, whereas one that is too large is just skipped
            // below. Pictures added before it are kept in both cases.
            break;
        }
        if (file.size() > ProductFormState::maxImageBytes) {
            // Keeps the last part of the path for the message, with either separator:
            // "C:\img\a.png" gives "a.png".
            const QString name = QString(path).replace(u'\\', u'/').section(u'/', -1);
            CorvantaSnackBar::show(this, QCoreApplication::translate("ProductFormScreen", "Image trop lourde (max 2 Mo) : ") +
                                             name);
            continue;
        }
        const QByteArray bytes = file.readAll();
        const QString lower = path.toLower();
        QString mime = QStringLiteral("image/jpeg"); // the type when the name tells none
        // The type comes from the file name alone, in any letter case; the content is not decoded
        // here, unlike for a downloaded photo.
        if (lower.endsWith(u".png")) mime = QStringLiteral("image/png");
        else if (lower.endsWith(u".webp")) mime = QStringLiteral("image/webp");
        else if (lower.endsWith(u".gif")) mime = QStringLiteral("image/gif");
        ProductFormImage img;
        img.data = QStringLiteral("data:") + mime + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
        state_.newImages << img;
    }
    // Done once after the loop, which a break reaches too, so the pictures added up to then
    // appear.
    rebuildStep(3);
    refreshLive();
}

// ---------------------------------------------------------------- registration

void registerProductEditorScreens() {
    // Maps a route request to the form's options. An id below 1 means a new product, and the
    // record is passed on just with a valid id: id 0 with a record opens an empty creation form.
    ScreenRegistry::route(Routes::productForm, ScreenRegistry::Handler<ProductFormRequest>(
                                                   [](QWidget* from, const ProductFormRequest& r, RouteDone done) {
                                                       ProductFormScreen::Options o;
                                                       if (r.productId >= 1) o.productId = r.productId;
                                                       o.scannedCode = r.scannedCode;
                                                       if (o.productId && !r.record.isEmpty()) o.initial = r.record;
                                                       ProductFormScreen::open(from, std::move(o), std::move(done));
                                                   }));
}
