/*
 * Shows a full-page state in place of content: a loading page or an error with Retry, and, as a
 * separate widget, an empty block of icon, title and text. The loading and error pages share one
 * stack, and the owner moves between them with showLoading and showError; a Retry click is only
 * passed on as a signal. Error texts are kept apart from their labels and written by one routine,
 * which runs after each change of text and on a language change. The empty block keeps its
 * translatable texts for the same reason.
 */
#include "app/kit/load_state.h"
#include "app/kit/empty_state.h"
#include "app/kit/scroll_column.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"

#include <QEvent>
#include <QStackedWidget>

namespace {
using R = CorvantaRole;
// Held as a Tr3 rather than a finished string, so that each call of text() can follow the current
// language.
const Tr3& loadStateDefaultError() {
    static const Tr3 t = Tr3("LoadState", "Impossible de charger cet élément.");
    return t;
}
} // namespace

LoadStateView::LoadStateView(const QString& name, QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedWidget(this);
    spinner_ = layoutHost(columnLayout({layoutStretch(), layoutItem(new CorvantaProgressRing(36, 3, R::color(R::accent)), 0, Qt::AlignCenter),
                                        layoutStretch()}));
    spinner_->setObjectName(name + QStringLiteral("Loading"));
    // The two pointers are the same widget only until setLoadingView, after which loadingPage_ is
    // the scroll area around spinner_.
    loadingPage_ = spinner_;
    errorIcon_ = corvantaIcon(LucideIcons::circleAlert, 44, R::color(R::statusDangerFg));
    errorTitle_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary));
    errorTitle_->setObjectName(name + QStringLiteral("LoadErrorTitle"));
    errorTitle_->setAlignment(Qt::AlignHCenter);
    errorTitle_->hide();
    errorText_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), R::color(R::textMuted));
    errorText_->setObjectName(name + QStringLiteral("LoadErrorText"));
    errorText_->setAlignment(Qt::AlignHCenter);
    retry_ = new CorvantaButton({}, CorvantaButton::Look::filled, R::color(R::accent));
    retry_->setObjectName(name + QStringLiteral("LoadRetry"));
    retry_->setLeadingIcon(LucideIcons::refreshCw, 16);
    // Nothing here leaves the error page on a click: the receiver has to call showLoading when it
    // starts the new load.
    connect(retry_, &QPushButton::clicked, this, &LoadStateView::retryRequested);
    error_ = layoutHost(columnLayout({layoutStretch(),
                                      layoutItem(errorIcon_, 0, Qt::AlignHCenter), layoutSpace(CorvantaSpace::md), errorTitle_,
                                      layoutSpace(CorvantaSpace::xs), errorText_, layoutSpace(CorvantaSpace::lg),
                                      layoutItem(retry_, 0, Qt::AlignHCenter), layoutStretch()},
                                     0, {CorvantaSpace::xl, CorvantaSpace::xl, CorvantaSpace::xl, CorvantaSpace::xl}));
    error_->setObjectName(name + QStringLiteral("LoadError"));
    // A stack makes its first page current, so a new view starts on loading without a call to
    // showLoading.
    stack_->addWidget(loadingPage_);
    stack_->addWidget(error_);
    setLayout(columnLayout({layoutItem(stack_, 1)}));
    // Comes last because it writes to labels and a button that were created without text.
    retranslate();
}

void LoadStateView::showLoading() { stack_->setCurrentWidget(loadingPage_); }

// An empty text selects the default sentence. A given text is shown as it is and stays unchanged
// when the language changes.
void LoadStateView::showError(const QString& text) {
    errorDetail_ = text;
    retranslate();
    stack_->setCurrentWidget(error_);
}

bool LoadStateView::isShowingError() const { return stack_->currentWidget() == error_; }

// Reads the label, so after showError with an empty text it returns the default sentence, not an
// empty string.
QString LoadStateView::errorText() const { return errorText_->text(); }

void LoadStateView::setErrorTitle(const Tr3& title) {
    errorTitleText_ = title;
    retranslate();
}

void LoadStateView::setErrorIcon(char32_t icon, QColor colour) { setCorvantaIcon(errorIcon_, icon, 44, colour); }

void LoadStateView::setLoadingView(QWidget* view) {
    // Read before the removal below, which makes the stack switch to the error page if loading was
    // current.
    const bool showing = stack_->currentWidget() == loadingPage_;
    // The name comes from spinner_, not loadingPage_: on a second call the latter is the scroll
    // area, which was not given the name here.
    view->setObjectName(spinner_->objectName());
    stack_->removeWidget(loadingPage_);
    // The stack's removeWidget only takes the page out and does not delete it.
    loadingPage_->deleteLater();
    spinner_ = view;
    // A placeholder in the page's shape is as tall as the page may be: it
    // scrolls where the window is shorter, rather than making the page (and
    // the window around it) ask its whole height.
    // Made in the stack it shows in: an area made apart (it sets a sheet of
    // its own) is styled once alone and again, bars and all, when moved in.
    loadingPage_ = new KitScrollColumn(view, stack_);
    loadingPage_->setFocusPolicy(Qt::NoFocus); // nothing in a placeholder takes the keyboard
    // Inserting before the current page leaves that page current, so an error on show stays on
    // show; loading is selected again only if it was showing.
    stack_->insertWidget(0, loadingPage_);
    if (showing) stack_->setCurrentWidget(loadingPage_);
}

void LoadStateView::retranslate() {
    errorTitle_->setText(errorTitleText_.text());
    // An empty title is hidden, so setErrorTitle with an empty one removes the line again.
    errorTitle_->setVisible(!errorTitle_->text().isEmpty());
    errorText_->setText(errorDetail_.isEmpty() ? loadStateDefaultError().text() : errorDetail_);
    retry_->setText(Tr3("LoadState", "Réessayer").text());
}

void LoadStateView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

// ---------------------------------------------------------------- empty state (empty_state.h)

KitEmptyState::KitEmptyState(const QString& name, char32_t icon, const Tr3& title, const Tr3& text, QWidget* parent)
    : QWidget(parent), title_(title), text_(text) {
    setObjectName(name);
    titleLabel_ = new CorvantaText(title.text(), CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary));
    titleLabel_->setObjectName(name + QStringLiteral("Title"));
    titleLabel_->setAlignment(Qt::AlignHCenter);
    textLabel_ = new CorvantaText(text.text(), CorvantaType::font(TypeStyle::label), R::color(R::textMuted));
    textLabel_->setObjectName(name + QStringLiteral("Text"));
    textLabel_->setAlignment(Qt::AlignHCenter);
    setLayout(columnLayout({layoutStretch(), layoutItem(corvantaIcon(icon, 44, R::color(R::textSubtle)), 0, Qt::AlignHCenter),
                            titleLabel_, textLabel_, layoutStretch()},
                           CorvantaSpace::sm));
    // Only once it is inside the state: shown before, a label is a window of its own.
    if (text.isEmpty()) textLabel_->hide();
}

void KitEmptyState::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        // Only the words are renewed; whether the text line shows was settled in the constructor.
        titleLabel_->setText(title_.text());
        textLabel_->setText(text_.text());
    }
    QWidget::changeEvent(e);
}
