#pragma once

// The one frame of every sheet: a header (icon, title, subtitle, close), a
// body that scrolls when the window is shorter than the sheet, and an
// optional footer (an error line, a cancel and a submit button) that always
// stays in view under the body.
//
// The one busy guard: runBusy() runs a piece of work (a save, an action) only
// when none runs; while it runs the submit shows its spinner, cancel and
// close are disabled and the route cannot be closed (close button, barrier,
// Escape); only closeWith(value) ends it then. A sheet built on the frame
// therefore never sends twice and never closes under a write in flight.
//
//   auto* frame = new SheetFrame({"mySheet", title, subtitle, LucideIcons::pencil, accent, submitLabel}, route);
//   frame->addToBody(fields);
//   QObject::connect(frame, &SheetFrame::submitRequested, frame, [frame] {
//       frame->runBusy([frame](SheetFrame::Finished finished) {
//           Api::save(..., frame, [frame, finished](ApiActionResult r) {
//               finished();
//               if (r.success) frame->closeWith(true); else frame->setError(*r.error);
//           });
//       });
//   });
//
// LoadingSheet (below) is the frame of a sheet that shows one record: it reads
// the record behind the loading state (spinner, the error with Retry) and
// builds its body only from a record that was read.
//
// Options::idleGate (see sheet_idle_gate.h) lets the user close the sheet
// while its run is busy (close button, barrier, Escape; cancel stays off):
// the route closes at once and the gate holds the opener's result until the
// run is over. Without it the busy sheet cannot be closed.
//
// Options::header false leaves the header out (no title, no close button);
// Sheet::Presentation makes a sheet that only its own actions close.
//
// Object names: <name> (the frame), <name>Close, <name>Body, <name>Footer,
// <name>Error, <name>Submit, <name>Cancel (the header's "sheetTitle" and "sheetSubtitle"); a loading sheet adds those of
// LoadStateView (<name>Loading, <name>LoadError, <name>LoadErrorText, <name>LoadRetry).

#include "app/kit/sheet.h"
#include "app/kit/tr3.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaText;
class KeyboardAdaptiveScrollBody;
class LoadStateView;
class QVBoxLayout;
class SheetIdleGate;

class SheetFrame : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString name;
        Tr3 title;
        Tr3 subtitle;
        char32_t icon = 0;          // none: a pencil
        QRgb accent = CorvantaRole::accent;
        Tr3 submitLabel;            // empty: no submit button
        Tr3 cancelLabel;            // shown beside the submit when given; it closes the sheet
        std::function<void()> onCancel; // the cancel button's own action instead (a reset), never while busy
        bool wideSubmit = false;    // beside a cancel, the submit takes two thirds of the row (an Apply beside its Reset)
        bool header = true;         // false: no header row (a sheet whose top is its own, a confirmation of a done deed)
        SheetIdleGate* idleGate = nullptr; // closable while busy; the gate holds the result until the run is over
    };
    using Finished = std::function<void()>;

    SheetFrame(Options options, CorvantaModalRoute* route, QWidget* parent = nullptr);

    const Options& frameOptions() const { return options_; }
    // Sets the header's title and subtitle after the frame was built (a sheet
    // that names the record it read, "Facture FA-0012" once the invoice is in).
    void setHeading(const Tr3& title, const Tr3& subtitle);
    CorvantaModalRoute* route() const { return route_; }
    // The column inside the scrolling body.
    QVBoxLayout* bodyColumn() const;
    // The widgets the body's and the footer's columns lay out: a sheet makes
    // its parts inside them (then adds them), so that none is moved in later.
    QWidget* bodyParent() const;
    QWidget* footerParent() const { return footer_; }
    void addToBody(QWidget* widget);
    void addToBody(const QList<QWidget*>& widgets);
    // Removes and deletes every widget of the body (a body built again).
    void clearBody();
    // A widget at the end of the footer, above the buttons (a summary line).
    void addToFooter(QWidget* widget);
    // A widget under the submit, at the foot of the footer (a second way to confirm).
    void addBelowSubmit(QWidget* widget);
    CorvantaButton* submitButton() const { return submit_; }
    CorvantaButton* cancelButton() const { return cancel_; }

    void setError(const QString& text); // empty clears
    QString errorText() const;

    // Runs `work` under the busy guard, unless a piece of work already runs or
    // the route is over; `work` calls finished when it is over. Returns whether it ran.
    bool runBusy(const std::function<void(Finished finished)>& work);
    bool isBusy() const { return busy_; }
    // Closes the sheet with a value for the opener (allowed while busy: the write answered).
    template <typename T>
    void closeWith(T value) {
        if (route_ && !route_->isFinished()) route_->close(std::move(value));
    }
    // As the close button: nothing while busy (unless the frame has an idle gate).
    void closeWithoutValue();

signals:
    // The submit button was pressed (never while busy).
    void submitRequested();

protected:
    // For the loading sheet: the body and footer hide while `replacement` stands in their place.
    void setContentReplaced(QWidget* replacement, bool replaced);

private:
    void setBusy(bool busy);
    void refreshFooter();
    Options options_;
    QPointer<CorvantaModalRoute> route_;
    QVBoxLayout* column_;
    KeyboardAdaptiveScrollBody* body_;
    QWidget* footer_;
    QVBoxLayout* footerColumn_;
    CorvantaText* error_;
    CorvantaButton* submit_ = nullptr;
    CorvantaButton* cancel_ = nullptr;
    QWidget* close_ = nullptr;
    CorvantaText* title_ = nullptr;
    CorvantaText* subtitle_ = nullptr;
    QPointer<SheetIdleGate> idleGate_;
    bool busy_ = false;
    bool replaced_ = false;
    int busyGeneration_ = 0;
};

// A sheet that shows one record: `load` reads it while the loading state
// shows; a failed read shows its error with Retry and no body or submit; a
// record read builds the body through `build`. reload() reads it again (after
// a write from the sheet) and builds the body anew; only the latest read is applied.
class LoadingSheet : public SheetFrame {
    Q_OBJECT
public:
    // The read's answer: the record, or none with the error to show (empty: the generic text).
    using Loaded = std::function<void(std::optional<QJsonObject> record, QString error)>;
    struct Setup : SheetFrame::Options {
        std::function<void(QObject* receiver, Loaded done)> load;
        std::function<void(LoadingSheet* sheet, const QJsonObject& record)> build;
    };

    LoadingSheet(Setup setup, CorvantaModalRoute* route, QWidget* parent = nullptr);

    // Opens the sheet through Sheet::open; onResult gets what closeWith gave, none when dismissed.
    template <typename T>
    static CorvantaModalRoute* open(QWidget* context, Setup setup, std::function<void(std::optional<T>)> onResult);

    void reload();
    bool recordRead() const { return record_.has_value(); }
    const std::optional<QJsonObject>& record() const { return record_; }
    LoadStateView* loadState() const { return loadState_; }

signals:
    // A record was read and the body built from it.
    void recordShown();

private:
    Setup setup_;
    LoadStateView* loadState_;
    std::optional<QJsonObject> record_;
    int generation_ = 0;
};

template <typename T>
CorvantaModalRoute* LoadingSheet::open(QWidget* context, Setup setup, std::function<void(std::optional<T>)> onResult) {
    auto shared = std::make_shared<Setup>(std::move(setup));
    return Sheet::open<T>(
        context, Sheet::Kind::form, [shared](CorvantaModalRoute* route) -> QWidget* { return new LoadingSheet(*shared, route); },
        std::move(onResult));
}
