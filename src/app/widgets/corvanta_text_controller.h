#pragma once

#include <QObject>
#include <QString>

// The text of one form field, owned by the screen or form that created it, so
// the value outlives the field widgets (collapsed sections, closed sheets).
class CorvantaTextController : public QObject {
    Q_OBJECT
public:
    explicit CorvantaTextController(const QString& text = {}, QObject* parent = nullptr) : QObject(parent), text_(text) {}
    QString text() const { return text_; }
    void setText(const QString& text) {
        if (text == text_) return;
        text_ = text;
        emit textChanged(text_);
    }

signals:
    void textChanged(const QString& text);

private:
    QString text_;
};
