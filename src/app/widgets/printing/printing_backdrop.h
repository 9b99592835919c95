#pragma once

#include <QColor>
#include <QWidget>

// The ground behind a receipt or report page: a plain fill, or dark slate
// ruled every 24 px with white lines at 4 % (the thermal-paper look).
class PrintingBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit PrintingBackdrop(QWidget* parent = nullptr);
    void setLook(QColor fill, bool ruled);
    QColor fill() const { return fill_; }
    bool isRuled() const { return ruled_; }

    static constexpr QRgb kDarkPage = 0xFF334155;
    static constexpr int kRuleStep = 24;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor fill_{0xFF334155};
    bool ruled_ = true;
};
