#pragma once

// Composing one e-mail campaign: language, template by category, the
// rendered preview and its full HTML, subject, system contacts and typed
// addresses, an optional note, then one confirmed send. What the
// confirmation counted is exactly what is sent: the distinct lower-cased
// addresses, a piece without "@" refused. Previews load 350 ms after the last
// change, only the latest answer counts, and the subject follows the template
// only while the operator has not written one.

#include "app/kit/latest_request.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class SheetFrame;
class EmailMarketingRecipientsPicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QVBoxLayout;

class EmailMarketingComposeSheet : public QWidget {
    Q_OBJECT
public:
    // The sheet's content inside `frame` (its submit sends).
    EmailMarketingComposeSheet(SheetFrame* frame, QJsonObject filters, QWidget* parent = nullptr);
    // Opens the sheet on the page's options; none: it reads them first, behind the loading state.
    static CorvantaModalRoute* open(QWidget* from, const std::optional<QJsonObject>& filters, std::function<void(std::optional<bool>)> done);

    static constexpr int previewDelayMs = 350;
    void loadPreview();
    void confirmSend();
    void chooseTemplate(const QJsonObject& tpl);
    void onLocaleChanged(const QString& locale);
    void pickerChanged(const QStringList& selection, const QMap<QString, QString>& languages);
    int countRecipients() const;
    int maxRecipients() const;
    QString templateKey() const { return key_; }
    QString locale() const { return locale_; }
    bool autoLocale() const;
    const QStringList& picked() const { return picked_; }

private:
    void rebuildTemplates();
    void refresh();
    void schedulePreview();
    void recipientsEdited();
    void setRecipientsText(const QString& text);

    SheetFrame* frame_;
    QJsonObject filters_;
    QList<QJsonObject> templates_;
    QString key_ = QStringLiteral("presentation_commerce");
    QString locale_ = QStringLiteral("fr_FR");
    QString category_;
    std::optional<QJsonObject> preview_;
    QStringList picked_;
    QMap<QString, QString> languages_;
    QSet<QString> placedByPicker_;
    bool previewLoading_ = false;
    bool confirming_ = false;
    bool settingRecipients_ = false;
    LatestRequest previewRequest_;
    LatestRequest templatesRequest_;
    QTimer* previewTimer_;
    QComboBox* localeBox_ = nullptr;
    QCheckBox* autoLocale_ = nullptr;
    QWidget* templatesHost_;
    QWidget* previewCard_;
    QLabel* previewText_;
    QPushButton* htmlButton_;
    QLineEdit* subject_;
    EmailMarketingRecipientsPicker* picker_;
    QTextEdit* recipients_;
    QLabel* count_;
    QTextEdit* note_;
    QPushButton* refresh_;
};
