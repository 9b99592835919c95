#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <future>

class CorvantaModalRoute;
class QVariantAnimation;

// The flag of a two-letter country code in a small white box.
class FlagBadge : public QWidget {
    Q_OBJECT
public:
    FlagBadge(const QString& countryCode, int size, QWidget* parent = nullptr);
    void setCountryCode(const QString& code);
    QString glyph() const { return glyph_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int size_;
    QString glyph_;
};

// The language sheet. `onSelect` receives the chosen code, normalised;
// `onClosed` runs once the sheet has gone, however it was closed.
CorvantaModalRoute* showLocalePickerSheet(QWidget* context, const QString& currentCode,
                                          std::function<void(const QString&)> onSelect,
                                          std::function<void()> onClosed = {});

// The compact language button of the sign-in screen's header.
class LocaleDropdown : public QWidget {
    Q_OBJECT
public:
    explicit LocaleDropdown(QWidget* parent = nullptr);
    ~LocaleDropdown() override;
    bool isOpen() const { return open_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void openSheet();
    void setOpen(bool open);
    // The current language's flag, drawn on a worker thread from the moment
    // the button is built: the colour emoji font then loads there, not in the
    // first paint of the sign-in card. drawFlagAhead() starts the drawing
    // without waiting for it (the button is built on the way to the sign-in
    // card); flagPicture() waits for it when it is not drawn yet.
    void drawFlagAhead();
    const QImage& flagPicture();
    struct Flag {
        QString glyph;
        qreal ratio = 0;
        QFont font;
        std::shared_future<QImage> picture;
    } flag_;
    bool open_ = false;
    double look_ = 0; // 0 closed, 1 open
    QVariantAnimation* anim_;
};

// A labelled field that shows a language and opens the sheet; it keeps no
// state: the owner passes the code and receives the change.
class LocalePickerField : public QWidget {
    Q_OBJECT
public:
    LocalePickerField(const QString& label, const QString& code, std::function<void(const QString&)> onChanged,
                      QWidget* parent = nullptr);
    void setCode(const QString& code);
    QString shownCode() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString label_;
    QString code_;
    std::function<void(const QString&)> onChanged_;
};
