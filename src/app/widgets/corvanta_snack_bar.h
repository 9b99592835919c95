#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A floating message bar at the bottom of the window (corners of radius 12).
// A new message replaces the one shown.
class CorvantaSnackBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int standardDurationMs = 4000;
    struct Options {
        int durationMs = standardDurationMs;
        QColor background; // invalid: the standard dark bar
    };
    static CorvantaSnackBar* show(QWidget* context, const QString& text, const Options& options);
    static CorvantaSnackBar* show(QWidget* context, const QString& text) { return show(context, text, Options{}); }
    // The bar shown in the window of `context`, if any.
    static CorvantaSnackBar* current(const QWidget* context);

    QString text() const { return text_; }
    QColor background() const { return background_; }
    int durationMs() const { return duration_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CorvantaSnackBar(QWidget* window, const QString& text, const Options& options);
    void place();
    QString text_;
    QColor background_;
    int duration_;
};
