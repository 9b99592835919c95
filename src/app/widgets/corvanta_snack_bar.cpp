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
        old->hide();
        old->deleteLater();
    }
    auto* bar = new CorvantaSnackBar(window, text, options);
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
    QTimer::singleShot(duration_, this, [this] {
        hide();
        deleteLater();
    });
}

void CorvantaSnackBar::place() {
    QWidget* w = parentWidget();
    const int width = std::min(kMaxWidth, w->width() - 2 * kMargin);
    const QFont f = corvantaBodyFont(14, QFont::DemiBold);
    const QRect textRect = QFontMetrics(f).boundingRect(QRect(0, 0, width - 2 * kPadH, 1000), Qt::TextWordWrap, text_);
    const int height = textRect.height() + 2 * kPadV;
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

#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {
class SnackBar : public CorvantaBox {
public:
    SnackBar(QWidget* window, const QString& text) : CorvantaBox({}, window), window_(window) {
        setObjectName(QStringLiteral("corvantaSnack"));
        setDecoration(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::ink), CorvantaKitRadii::pill)
                          .withShadow(corvantaAlpha(CorvantaColors::ink, 0.25), 18, 6));
        text_ = new CorvantaText(text, corvantaBodyFont(14, QFont::DemiBold), Qt::white);
        text_->setObjectName(QStringLiteral("snackText"));
        setLayout(rowLayout({text_}, 0, {18, 14, 18, 14}));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        window->installEventFilter(this);
        place();
    }
    QString text() const { return text_->text(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == window_ && e->type() == QEvent::Resize) place();
        return false;
    }

private:
    void place() {
        if (!window_) return;
        const int W = window_->width();
        const int w = std::min(W - 32, std::max(280, std::min(560, text_->sizeHint().width() + 36)));
        const int h = layoutHeightFor(layout(), w);
        setGeometry((W - w) / 2, window_->height() - h - 24, w, h);
        raise();
    }
    QPointer<QWidget> window_;
    CorvantaText* text_;
};
} // namespace

void showCorvantaSnack(QWidget* context, const QString& text, int durationMs) {
    if (!context) return;
    QWidget* window = context->window();
    for (QObject* o : window->children())
        if (o->objectName() == QStringLiteral("corvantaSnack")) o->deleteLater();
    auto* bar = new SnackBar(window, text);
    bar->show();
    bar->raise();
    QTimer::singleShot(durationMs, bar, [bar] { bar->deleteLater(); });
}

QString currentCorvantaSnack(const QWidget* context) {
    if (!context) return {};
    QString last;
    for (QObject* o : context->window()->children()) {
        if (o->objectName() != QStringLiteral("corvantaSnack")) continue;
        auto* t = o->findChild<CorvantaText*>(QStringLiteral("snackText"));
        if (t) last = t->text();
    }
    return last;
}
