#pragma once

// Pictures of records, shown from the one image cache: a box that shows an
// address (downloaded with the session, backend host only), a data URL
// (decoded locally) or a placeholder icon; and the platform's image picker.

#include "app/kit/tr3.h"

#include <QByteArray>
#include <QLabel>
#include <QString>
#include <functional>
#include <optional>

class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(char32_t placeholderIcon, int iconSize, QWidget* parent = nullptr);
    // An "http…" address, a "data:…;base64,…" URL, or anything else for the placeholder.
    void setSource(const QString& source);
    void setPrompt(const QString& prompt); // a text under the placeholder icon
    bool showsPicture() const { return showing_; }
    // A frame behind the picture: the sunken surface inside a subtle border
    // with the fields' corners (a logo beside a form's fields).
    void setFramed(bool framed);
    // The side of a logo shown square beside a form.
    static constexpr int logoSide = 100;
    // A framed logo square of logoSide, its placeholder glyph two fifths of it.
    static PictureBox* framedLogo(char32_t placeholderIcon, QWidget* parent = nullptr);
    QString source() const { return source_; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void refresh();
    char32_t icon_;
    int iconSize_;
    QString source_;
    QString prompt_;
    QPixmap decoded_;
    bool showing_ = false;
};

// One picked image file: its bytes and, when known, its MIME type.
struct PickedImage {
    QByteArray bytes;
    QString mimeType;
};

class KitImagePicker {
public:
    KitImagePicker() = delete;
    enum class Outcome { picked, cancelled, failed };
    using Done = std::function<void(Outcome, PickedImage)>;
    // The system's open-file dialog for image files (without a nested event loop).
    static void pick(QWidget* context, Done done);
    // Test seam: answers instead of the dialog; reset with an empty function.
    static void setForTesting(std::function<void(QWidget*, Done)> picker);
    // "data:<mime>;base64,<text>"; the MIME type "image/jpeg" when none is known.
    static QString dataUrl(const PickedImage& image);
};
