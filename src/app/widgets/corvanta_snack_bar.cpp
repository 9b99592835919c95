#include "app/widgets/corvanta_snack_bar.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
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
