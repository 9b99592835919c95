#pragma once

// The help centre's sheets: one article (copied, sent to support; for super
// administrators edited, published or drafted, deleted), the article form,
// and the support contacts, whose "mailto:", "tel:" and web links are built
// only from a checked address, number or http(s) page.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;
struct FormSpec;

// The icon of a help category ("guide", "procedure", "faq", "resource"; any other: a generic one).
char32_t helpCategoryIcon(const QString& category);

struct HelpContactRow {
    QString key;       // the contacts' key
    QString title;
    QString value;
    std::optional<QUrl> open; // none: copied only
    QString copyLabel;
};

class HelpContactSheet {
public:
    HelpContactSheet() = delete;
    static void open(QWidget* context, const QJsonObject& contacts, const QJsonObject& tickets);
    static QList<HelpContactRow> rows(const QJsonObject& contacts);
    // "mailto:" for a well-formed address (encoded), "tel:" for a phone number, a web page only over http(s).
    static std::optional<QUrl> mailTo(const QString& address);
    static std::optional<QUrl> telTo(const QString& number);
    static std::optional<QUrl> webPage(const QString& address);
};

class HelpArticleFormSheet {
public:
    HelpArticleFormSheet() = delete;
    static void open(QWidget* context, const QJsonObject& filters, const std::optional<QJsonObject>& article,
                     const QString& role, std::function<void(std::optional<bool>)> done);
    // The form the sheet shows; `context` (may be null) gets the saved text.
    static FormSpec form(QWidget* context, const QJsonObject& filters, const std::optional<QJsonObject>& article,
                         const QString& role);
    // The first refusal ("Réservé aux Super Admin", "Titre et contenu requis"), else none.
    static std::optional<QString> check(const QString& role, const QString& title, const QString& content);
    static QJsonObject fields(const QString& title, const QString& summary, const QString& content, const QString& category,
                              const QString& sortOrder, bool published, const QString& slug);
    // A stored flag opens published whether it came as true, 1 or "1".
    static bool openedPublished(const QJsonValue& v);
};

class HelpArticleDetailSheet {
public:
    HelpArticleDetailSheet() = delete;
    // Completes with true after a deletion; `changed` runs after every accepted change.
    static void open(QWidget* context, qint64 id, const QJsonObject& article, const QJsonObject& filters,
                     const QJsonObject& contacts, const QJsonObject& tickets, const QString& role,
                     std::function<void()> changed, std::function<void(std::optional<bool>)> done);
};
