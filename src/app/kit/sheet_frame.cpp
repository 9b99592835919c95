#include "app/kit/sheet_frame.h"

#include "app/kit/load_state.h"
#include "app/kit/sheet_idle_gate.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_sheet_header.h"
#include "app/widgets/layout_builders.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QVBoxLayout>
#include <memory>

SheetFrame::SheetFrame(Options options, CorvantaModalRoute* route, QWidget* parent)
    : QWidget(parent ? parent : route ? route->contentParent() : nullptr), options_(std::move(options)), route_(route),
      idleGate_(options_.idleGate) {
    using R = CorvantaRole;
    setObjectName(options_.name);
    const QColor accent = QColor::fromRgba(options_.accent);
    // Every part is made inside the widget it shows in, never apart and moved
    // in: a move works out the part's style, font and palette once more, and
    // that, for each part of each sheet, held the frame a sheet opens on.
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    if (options_.header) {
        QWidget* header = corvantaSheetHeader(options_.title.text(), options_.subtitle.text(), options_.icon ? options_.icon : LucideIcons::pencil,
                                              [this] { closeWithoutValue(); }, accent, this);
        close_ = header->findChild<QWidget*>(QStringLiteral("sheetClose"));
        if (close_) close_->setObjectName(options_.name + QStringLiteral("Close"));
        title_ = header->findChild<CorvantaText*>(QStringLiteral("sheetTitle"));
        subtitle_ = header->findChild<CorvantaText*>(QStringLiteral("sheetSubtitle"));
        column_->addWidget(header);
        column_->addSpacing(CorvantaSpace::sm);
    }

    body_ = new KeyboardAdaptiveScrollBody({}, {20, 8, 20, 8}, 0, this);
    body_->setObjectName(options_.name + QStringLiteral("Body"));
    body_->column()->setSpacing(CorvantaSpace::md);
    // The sheet opens with the focus in its first field, whatever its kind.
    if (route_) route_->setProperty("initialFocusArea", QVariant::fromValue<QObject*>(body_));
    column_->addWidget(body_, 1);

    footer_ = new QWidget(this);
    footer_->setObjectName(options_.name + QStringLiteral("Footer"));
    footerColumn_ = new QVBoxLayout(footer_);
    footerColumn_->setContentsMargins(20, CorvantaSpace::sm, 20, CorvantaSpace::md);
    footerColumn_->setSpacing(CorvantaSpace::sm);
    error_ = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::statusDangerFg), footer_);
    error_->setObjectName(options_.name + QStringLiteral("Error"));
    error_->hide();
    footerColumn_->addWidget(error_);
    if (!options_.submitLabel.isEmpty()) {
        // Beside a cancel, both sit in a row of their own (the cancel first, as the tab order goes).
        QWidget* buttons = footer_;
        QHBoxLayout* row = nullptr;
        if (!options_.cancelLabel.isEmpty()) {
            buttons = new QWidget(footer_);
            row = new QHBoxLayout(buttons);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(CorvantaSpace::md);
            cancel_ = new CorvantaButton(options_.cancelLabel.text(), CorvantaButton::Look::outlined, R::color(R::textBody), buttons);
            cancel_->setObjectName(options_.name + QStringLiteral("Cancel"));
            cancel_->setMetrics(52, 16, 15, QFont::Bold);
            connect(cancel_, &QPushButton::clicked, this, [this] {
                if (!options_.onCancel) return closeWithoutValue();
                if (!busy_) options_.onCancel();
            });
        }
        submit_ = new CorvantaButton(options_.submitLabel.text(), CorvantaButton::Look::filled, accent, buttons);
        submit_->setObjectName(options_.name + QStringLiteral("Submit"));
        submit_->setMetrics(52, 16, 15, QFont::ExtraBold);
        connect(submit_, &QPushButton::clicked, this, [this] {
            if (!busy_ && !(route_ && route_->isFinished())) emit submitRequested();
        });
        if (row) {
            row->addWidget(cancel_, 1);
            row->addWidget(submit_, options_.wideSubmit ? 2 : 1);
            footerColumn_->addWidget(buttons);
        } else {
            footerColumn_->addWidget(submit_);
        }
    }
    column_->addWidget(footer_);
    refreshFooter();
}

QVBoxLayout* SheetFrame::bodyColumn() const { return body_->column(); }
QWidget* SheetFrame::bodyParent() const { return body_->column()->parentWidget(); }

void SheetFrame::addToBody(QWidget* widget) {
    if (!widget) return;
    // Before the body's closing stretch, so spare room stays under the content.
    QVBoxLayout* c = body_->column();
    const int n = c->count();
    if (n > 0 && c->itemAt(n - 1)->spacerItem())
        c->insertWidget(n - 1, widget);
    else
        c->addWidget(widget);
}

void SheetFrame::addToBody(const QList<QWidget*>& widgets) {
    for (QWidget* w : widgets) addToBody(w);
}

void SheetFrame::clearBody() {
    QVBoxLayout* c = body_->column();
    while (QLayoutItem* item = c->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    c->addStretch(0);
}

void SheetFrame::addToFooter(QWidget* widget) {
    footerColumn_->insertWidget(footerColumn_->indexOf(error_) + 1, widget);
    refreshFooter();
}

void SheetFrame::addBelowSubmit(QWidget* widget) {
    if (!widget) return;
    footerColumn_->addWidget(widget);
    refreshFooter();
}

void SheetFrame::setHeading(const Tr3& title, const Tr3& subtitle) {
    options_.title = title;
    options_.subtitle = subtitle;
    if (title_) title_->setText(title.text());
    if (subtitle_) subtitle_->setText(subtitle.text());
}

void SheetFrame::setError(const QString& text) {
    error_->setText(text);
    error_->setVisible(!text.isEmpty());
    refreshFooter();
}

void SheetFrame::refreshFooter() {
    // A frame without buttons shows its footer only for an error or a line of its own.
    footer_->setVisible(!replaced_ && (submit_ || footerColumn_->count() > 1 || !error_->isHidden()));
}

QString SheetFrame::errorText() const { return error_->isVisible() ? error_->text() : QString(); }

void SheetFrame::setBusy(bool busy) {
    busy_ = busy;
    if (submit_) submit_->setBusy(busy);
    if (cancel_) cancel_->setEnabled(!busy);
    // With an idle gate the user may walk away from the run; the gate reports the close after it.
    const bool lock = busy && !idleGate_;
    if (close_) close_->setEnabled(!lock);
    if (route_) route_->setCloseLocked(lock);
}

bool SheetFrame::runBusy(const std::function<void(Finished finished)>& work) {
    if (busy_ || !work || (route_ && route_->isFinished())) return false;
    setBusy(true);
    // One generation per run: a finished() called twice, or late, lifts nothing it does not own.
    const int generation = ++busyGeneration_;
    QPointer<SheetFrame> self(this);
    // The gate outlives a frame closed during the run and hears of its end once.
    QPointer<SheetIdleGate> gate(idleGate_);
    auto ended = std::make_shared<bool>(false);
    if (gate) gate->runStarted();
    work([self, generation, gate, ended] {
        if (gate && !*ended) gate->runEnded();
        *ended = true;
        if (self && self->busy_ && self->busyGeneration_ == generation) self->setBusy(false);
    });
    return true;
}

void SheetFrame::closeWithoutValue() {
    if ((busy_ && !idleGate_) || !route_) return;
    route_->closeWithoutValue();
}

void SheetFrame::setContentReplaced(QWidget* replacement, bool replaced) {
    if (replacement && column_->indexOf(replacement) < 0) column_->insertWidget(column_->indexOf(body_), replacement, 1);
    if (replacement) replacement->setVisible(replaced);
    replaced_ = replaced;
    body_->setVisible(!replaced);
    refreshFooter();
}

// ---------------------------------------------------------------- loading sheet

LoadingSheet::LoadingSheet(Setup setup, CorvantaModalRoute* route, QWidget* parent)
    : SheetFrame(setup, route, parent), setup_(std::move(setup)) {
    loadState_ = new LoadStateView(setup_.name, this);
    connect(loadState_, &LoadStateView::retryRequested, this, &LoadingSheet::reload);
    reload();
}

void LoadingSheet::reload() {
    const int generation = ++generation_;
    // Nothing of an earlier record stays offered while this one is read.
    setContentReplaced(loadState_, true);
    loadState_->showLoading();
    if (!setup_.load) {
        loadState_->showError({});
        return;
    }
    QPointer<LoadingSheet> self(this);
    setup_.load(this, [self, generation](std::optional<QJsonObject> record, QString error) {
        if (!self || generation != self->generation_) return;
        if (!record) {
            self->record_.reset();
            self->loadState_->showError(error);
            return;
        }
        self->record_ = std::move(record);
        self->clearBody();
        self->setError({});
        if (self->setup_.build) self->setup_.build(self, *self->record_);
        self->setContentReplaced(self->loadState_, false);
        emit self->recordShown();
    });
}
