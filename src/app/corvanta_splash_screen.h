#pragma once

#include <QWidget>

// Shown while the stored session is checked: the logo (or a storefront glyph
// when the logo cannot be loaded) above a progress ring. No text, no control.
class CorvantaSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit CorvantaSplashScreen(QWidget* parent = nullptr);
    // The image shown; a different path lets tests check the fallback.
    static QString logoPath();
    static void setLogoPathForTesting(const QString& path); // empty: the bundled logo
    bool showsFallbackGlyph() const { return fallback_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool fallback_ = false;
};
