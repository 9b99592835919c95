/*
 * Shows a short message over the bottom of a window and removes it when its time is up. The static
 * show clears earlier bars and makes a new child of the window; the constructor places it and
 * starts its timer. From then on the window's resize events place it again, and the timer ends it.
 */
#include "app/widgets/corvanta_snack_bar.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace {
constexpr int kMaxWidth = 560;
constexpr int kMargin = 16;
constexpr int kPadH = 16, kPadV = 14;
} // namespace

CorvantaSnackBar* CorvantaSnackBar::current(const QWidget* context) {
    if (!context) return nullptr;
    for (auto* s : context->window()->findChildren<CorvantaSnackBar*>())
        if (s->isVisible()) return s;
    return nullptr;
}

CorvantaSnackBar* CorvantaSnackBar::show(QWidget* context, const QString& text, const Options& options) {
    if (!context) return nullptr;
    QWidget* window = context->window();
    for (auto* old : window->findChildren<CorvantaSnackBar*>()) {
        // Hidden at once because deleteLater waits for the event loop; until then current passes
        // over the old bar as not visible.
        old->hide();
        old->deleteLater();
    }
    auto* bar = new CorvantaSnackBar(window, text, options);
    // Qualified because the static show overloads hide QWidget::show inside this class.
    bar->QWidget::show();
    bar->raise();
    return bar;
}

CorvantaSnackBar::CorvantaSnackBar(QWidget* window, const QString& text, const Options& options)
    : QWidget(window), text_(text),
      background_(options.background.isValid() ? options.background
                                               : CorvantaColors::color(CorvantaShellColors::snack)),
      duration_(options.durationMs) {
    setObjectName(QStringLiteral("snackBar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
    window->installEventFilter(this);
    place();
    // Bound to this bar, so a bar deleted early takes its timer with it.
    QTimer::singleShot(duration_, this, [this] {
        hide();
        deleteLater();
    });
}

void CorvantaSnackBar::place() {
    QWidget* w = parentWidget();
    const int width = std::min(kMaxWidth, w->width() - 2 * kMargin);
    // The same font, padding and wrapping as in paintEvent; if they differ, the measured height no
    // longer fits the text drawn.
    const QFont f = corvantaBodyFont(14, QFont::DemiBold);
    const QRect textRect = QFontMetrics(f).boundingRect(QRect(0, 0, width - 2 * kPadH, 1000), Qt::TextWordWrap, text_);
    const int height = textRect.height() + 2 * kPadV;
    // Centred, with its lower edge 80 px above the window's. In a 1000 x 800 window, text 20 px
    // high gives a bar 560 x 48 at (220, 672); a window 400 wide gives a width of 368.
    setGeometry((w->width() - width) / 2, w->height() - height - kMargin - 64, width, height);
}

bool CorvantaSnackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void CorvantaSnackBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(background_);
    p.drawRoundedRect(rect(), 12, 12);
    p.setPen(Qt::white);
    p.setFont(corvantaBodyFont(14, QFont::DemiBold));
    p.drawText(rect().adjusted(kPadH, kPadV, -kPadH, -kPadV), Qt::TextWordWrap | Qt::AlignVCenter, text_);
}
