#pragma once

// Pieces the communication desk's pages and sheets share: the chip rows of
// the lists, a sheet's frame (title, close, scrolling body, bottom button),
// headings, fields, and the red and green snackbars.

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A horizontally scrolling row of filter chips; a tap reports the chip's value.
class CommChipRow : public QWidget {
    Q_OBJECT
public:
    CommChipRow(const QString& name, QWidget* parent = nullptr);
    struct Chip {
        QString value, label;
        bool selected = false;
        bool outlined = false;
    };
    void setChips(const QList<Chip>& chips);
    int chipCount() const { return int(buttons_.size()); }

signals:
    void tapped(const QString& value);

private:
    QString name_;
    QHBoxLayout* row_;
    QList<QPushButton*> buttons_;
};

// The frame of a communication sheet: a header with the title and a close
// button, the scrolling body (bodyLayout()) and an optional bottom area.
class CommSheetFrame : public QWidget {
    Q_OBJECT
public:
    CommSheetFrame(CorvantaModalRoute* route, const QString& name, const QString& title, const QString& subtitle,
                   QWidget* parent = nullptr);
    QVBoxLayout* bodyLayout() const { return body_; }
    QVBoxLayout* bottomLayout() const { return bottom_; }
    CorvantaModalRoute* route() const { return route_; }
    void setTitle(const QString& title);
    QWidget* header() const { return header_; }

private:
    CorvantaModalRoute* route_;
    QWidget* header_;
    QLabel* title_;
    QVBoxLayout* body_;
    QVBoxLayout* bottom_;
};

// Empties a layout: its widgets leave the tree at once (a search by name no
// longer finds them) and are deleted later (one of them may be running a slot).
void commClearLayout(class QLayout* layout);
QLabel* commHeading(const QString& text, QWidget* parent);
QLabel* commMuted(const QString& text, QWidget* parent);
// A filled button of the sheet's accent (empty: the theme's); `name` is its object name.
QPushButton* commButton(const QString& text, const QString& name, QWidget* parent, const QString& color = {}, bool outlined = false);
void commSnackError(QWidget* context, const QString& text);
void commSnackSuccess(QWidget* context, const QString& text);
void commSnack(QWidget* context, const QString& text);
// Yes/no question: `onYes` runs only on the confirming button.
void commConfirm(QWidget* context, const QString& title, const QString& text, const QString& confirmLabel, bool destructive,
                 std::function<void(bool)> done);

// Opens a sheet built from the desk's options at once: with the options held
// it is built straight away; else the kit's loading state stands in its place
// until they are read (a failed read builds it on its own defaults), so a
// second press meets the sheet already open. `name` names the loading state.
CorvantaModalRoute* commOpenWithOptions(QWidget* from, const QString& name, const std::optional<QJsonObject>& held,
                                        std::function<void(QObject* receiver, std::function<void(QJsonObject)> got)> fetch,
                                        std::function<QWidget*(CorvantaModalRoute* route, const QJsonObject& options)> build,
                                        std::function<void(std::optional<bool>)> done);
