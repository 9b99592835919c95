/*
 * Builds the search field with its scan pill, go button and optional quick scan chips, and turns
 * user input into signals. Enter and the arrow meet in submitSearch, which checks the text and
 * emits searchRequested through openResults. The pill asks for a scan mode first, while the chips
 * carry their own; both end in runScan, which emits scanRequested. Focus events of the field drive
 * one animation, whose value focusT_ decides the colours, shadow and border of the bar.
 */
#include "app/widgets/corvanta_search_bar.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/scan_choice_sheet.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVariantAnimation>

namespace {
// Blends channel by channel, opacity included: t = 0 gives a, t = 1 gives b, and alphas of 0.2 and
// 0.6 at t = 0.5 give 0.4.
QColor mix(QColor a, QColor b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

CorvantaTapBox* quickChip(char32_t icon, QRgb accent, const QString& label) {
    auto* chip = new CorvantaTapBox(CorvantaDecoration::filled(Qt::white, 14).withBorder(corvantaAlpha(accent, 0.25), 1));
    chip->setTintColor(CorvantaColors::color(accent));
    auto* text = new CorvantaText(label, corvantaBodyFont(13, QFont::Bold), CorvantaColors::color(CorvantaKitColors::slateDark));
    text->setObjectName(QStringLiteral("quickChipText"));
    text->setMaxLines(1);
    chip->setLayout(rowLayout({layoutStretch(), corvantaIcon(icon, 18, CorvantaColors::color(accent)), text, layoutStretch()}, 8,
                              {12, 10, 12, 10}));
    // The width hint is ignored so that two chips with equal stretch come out equally wide,
    // whatever the length of their captions. The stretches on both sides keep icon and text in the
    // middle.
    chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return chip;
}
} // namespace

CorvantaSearchBar::CorvantaSearchBar(bool compactText, bool showQuickScans, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("corvantaSearchBar"));
    const AppLocalizations& l = AppLocalizations::of(this);
    const QColor indigo = CorvantaColors::color(CorvantaColors::indigo);

    ring_ = new CorvantaBox;
    card_ = new CorvantaBox(CorvantaDecoration::filled(Qt::white, 18));
    searchIcon_ = corvantaIcon(LucideIcons::search, 20, CorvantaColors::color(CorvantaColors::slateLight));
    field_ = corvantaBareLineEdit(l.searchBarHint());
    field_->setObjectName(QStringLiteral("searchField"));
    if (compactText) field_->setFont(corvantaBodyFont(13));
    // Focus events go to the line edit and not to this widget, so the bar has to listen in through
    // a filter.
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::returnPressed, this, &CorvantaSearchBar::submitSearch);

    auto* pill = new CorvantaTapBox(CorvantaDecoration::filled(corvantaAlpha(CorvantaColors::indigo, 0.08), 12));
    pill->setObjectName(QStringLiteral("scanPill"));
    pill->setTintColor(indigo);
    auto* pillText = new CorvantaText(l.scanPillLabel(), corvantaBodyFont(12, QFont::Bold), indigo);
    // Kept so that changeEvent can set the caption again in the new language.
    pillText_ = pillText;
    pill->setLayout(rowLayout({corvantaIcon(LucideIcons::scanBarcode, 16, indigo), pillText}, 6, {10, 8, 10, 8}));
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(pill, &CorvantaTapBox::clicked, this, &CorvantaSearchBar::openScanSheet);

    auto* go = corvantaIconButton(LucideIcons::arrowRight, 20, Qt::white, 40, indigo, 12);
    go->setObjectName(QStringLiteral("searchGo"));
    connect(go, &QToolButton::clicked, this, &CorvantaSearchBar::submitSearch);

    card_->setLayout(rowLayout({layoutItem(searchIcon_, 0, Qt::AlignVCenter), layoutItem(field_, 1, Qt::AlignVCenter),
                                layoutItem(pill, 0, Qt::AlignVCenter), layoutItem(go, 0, Qt::AlignVCenter)},
                               10, {14, 6, 6, 6}));
    // The border is the strip of ring_ that shows around card_. Its width is therefore set by
    // these margins, which the focus animation changes later.
    ring_->setLayout(columnLayout({card_}, 0, {2, 2, 2, 2}));

    auto* col = columnLayout({ring_});
    if (showQuickScans) {
        auto* qr = quickChip(LucideIcons::qrCode, CorvantaKitColors::violet, l.scanQrLabel());
        qr->setObjectName(QStringLiteral("quickScanQr"));
        auto* bar = quickChip(LucideIcons::scanBarcode, CorvantaColors::indigo, l.scanBarcodeLabel());
        bar->setObjectName(QStringLiteral("quickScanBarcode"));
        // quickChip returns only the box, so its caption is found by object name. Both pointers
        // are set only when the chips exist, which is why changeEvent tests them.
        qrText_ = qr->findChild<CorvantaText*>(QStringLiteral("quickChipText"));
        barcodeText_ = bar->findChild<CorvantaText*>(QStringLiteral("quickChipText"));
        // The chips name their mode themselves and skip the choice sheet.
        connect(qr, &CorvantaTapBox::clicked, this, [this] { runScan(ScanCaptureMode::qr); });
        connect(bar, &CorvantaTapBox::clicked, this, [this] { runScan(ScanCaptureMode::barcode); });
        col->addSpacing(10);
        col->addLayout(rowLayout({layoutItem(qr, 1), layoutItem(bar, 1)}, 8));
    }
    setLayout(col);

    focusAnim_ = new QVariantAnimation(this);
    focusAnim_->setDuration(CorvantaKitMetrics::focusAnimationMs);
    // The look follows from focusT_ alone, so a fade that stops halfway leaves a consistent
    // picture.
    connect(focusAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        focusT_ = v.toDouble();
        // The ring fades between the idle border and the focused gradient.
        CorvantaDecoration d;
        // The outer radius of 20 less the 2 px focused inset gives the card's radius of 18, so the
        // two curves run parallel.
        d.corners = CorvantaCorners::all(20);
        const QColor idle = corvantaAlpha(CorvantaColors::line, 0.9);
        d.gradient = CorvantaGradient{{mix(idle, corvantaAlpha(CorvantaColors::indigo, 0.35), focusT_),
                                       mix(idle, corvantaAlpha(CorvantaKitColors::violet, 0.25), focusT_)},
                                      {},
                                      CorvantaGradient::Direction::leftToRight};
        // The shadow's blur grows with the focus as well: 12 when idle, 16 halfway and 20 when
        // focused.
        d.shadow = CorvantaShadow{mix(corvantaAlpha(CorvantaKitColors::black, 0.04), corvantaAlpha(CorvantaColors::indigo, 0.12), focusT_),
                                  12 + 8 * focusT_, {0, 4}};
        ring_->setDecoration(d);
        // A 1 px border when idle, a 2 px ring when focused.
        const int inset = focusT_ > 0.5 ? 2 : 1;
        // Margins are whole pixels, so the border width switches once past the halfway point
        // instead of fading with the colours.
        ring_->layout()->setContentsMargins(inset, inset, inset, inset);
        setCorvantaIcon(searchIcon_, LucideIcons::search, 20,
                        mix(CorvantaColors::color(CorvantaColors::slateLight), CorvantaColors::color(CorvantaColors::indigo), focusT_));
    });
    // A run of zero length that stays at 0.0 makes the handler above draw the idle look during
    // construction. Without it the ring would have no decoration until the field first got the
    // focus. The normal duration is put back afterwards for the real fades.
    focusAnim_->setStartValue(0.0);
    focusAnim_->setEndValue(0.0);
    focusAnim_->setDuration(0);
    focusAnim_->start();
    focusAnim_->setDuration(CorvantaKitMetrics::focusAnimationMs);
}

void CorvantaSearchBar::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::LanguageChange) return;
    // The bar is built once with the shell: its texts follow a live language switch.
    const AppLocalizations& l = AppLocalizations::of(this);
    // Only the placeholder is replaced, so text already typed survives the switch.
    field_->setPlaceholderText(l.searchBarHint());
    pillText_->setText(l.scanPillLabel());
    if (qrText_) qrText_->setText(l.scanQrLabel());
    if (barcodeText_) barcodeText_->setText(l.scanBarcodeLabel());
}

bool CorvantaSearchBar::eventFilter(QObject* o, QEvent* e) {
    if (o == field_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        setFocusedLook(e->type() == QEvent::FocusIn);
    // The event is passed on, so the field still handles its own focus change.
    return QWidget::eventFilter(o, e);
}

void CorvantaSearchBar::setFocusedLook(bool focused) {
    // A repeated state is ignored, which keeps a running fade from being restarted.
    if (focused == focused_) return;
    focused_ = focused;
    focusAnim_->stop();
    // The fade starts from the value on display. If the focus is lost at 0.6, the ring goes from
    // 0.6 back to 0 without jumping to the full look first.
    focusAnim_->setStartValue(focusT_);
    focusAnim_->setEndValue(focused ? 1.0 : 0.0);
    focusAnim_->start();
}

void CorvantaSearchBar::openResults(const QString& query, bool scan, std::optional<QString> label, std::optional<QString> raw) {
    // The bar opens no page itself; whoever is connected to the signal shows the results.
    emit searchRequested(query, scan, label, raw);
}

void CorvantaSearchBar::submitSearch() {
    // Surrounding blanks do not count: "  " does nothing, " a " shrinks to one character and
    // brings up the hint, and " ab " is searched as "ab".
    const QString text = field_->text().trimmed();
    if (text.isEmpty()) return;
    if (text.size() < 2) {
        CorvantaSnackBar::show(this, AppLocalizations::of(this).searchMinChars());
        return;
    }
    // Giving up the focus also sends the ring back to its idle look through eventFilter.
    field_->clearFocus();
    openResults(text, false, std::nullopt, std::nullopt);
}

void CorvantaSearchBar::openScanSheet() {
    // The sheet answers later, when the bar may already be gone, so the callback holds a guarded
    // pointer. An answer without a mode starts no scan.
    QPointer<CorvantaSearchBar> self(this);
    ScanChoiceSheet::show(this, [self](std::optional<ScanCaptureMode> mode) {
        if (mode && self) self->runScan(*mode);
    });
}

// Shared end of the pill and the chips. The scan itself is left to the receiver of the signal.
void CorvantaSearchBar::runScan(ScanCaptureMode mode) {
    field_->clearFocus();
    emit scanRequested(mode);
}
