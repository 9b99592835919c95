/*
 * Shows help articles and support contacts in sheets, and lets a super admin edit, publish or
 * delete an article. The detail sheet opens on the copy it was given, fetches the full article and
 * redraws its whole column at each change of state. Editing goes through a separate form sheet;
 * after a save or an accepted action the caller's changed callback runs, then the article is read
 * again or, once deleted, the sheet closes. The contact sheet turns a contacts object into rows
 * and offers to open only those whose text passes as a mail, phone or web address.
 */
#include "superadmin/pages/operations/help_sheets.h"

#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"

#include "app/kit/form_sheet.h"
#include "app/kit/sheet.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "core/config/env_config.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/services/platform_support_api.h"
#include "superadmin/widgets/platform_status.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The built-in address is used only when the setting is absent from the configuration. It is in
// turn the fallback for a contacts object that names no support address.
QString helpDefaultEmail() { return EnvConfig::read(QStringLiteral("SUPPORT_EMAIL")).value_or(QStringLiteral("support@corvanta.com")); }
QString helpDefaultUrl() { return EnvConfig::read(QStringLiteral("SUPPORT_URL")).value_or(QStringLiteral("https://corvanta.com/support")); }

// Absence decides, not emptiness: a missing or null value gives the fallback, while an empty
// string is converted like other values. HelpContactSheet::rows relies on this to drop optional
// rows whose text is empty.
QString helpValue(const QJsonObject& o, const char* key, const QString& fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isUndefined() || v.isNull() ? fallback : platformValueText(v);
}

QLabel* helpChip(const QString& text, QRgb color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // One colour serves twice: at full strength for the text and at alpha 30 of 255, about 12 %,
    // for the background, so the chip stays readable whichever colour is passed.
    const QColor c(color);
    l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:%1;color:%2;border-radius:8px;padding:@space.xxs @space.sm;font-weight:700;font-size:@font.overline")
                         .arg(CorvantaRole::css(qRgba(c.red(), c.green(), c.blue(), 30)), c.name())));
    return l;
}

QPushButton* helpRowButton(const QString& name, char32_t, const QString& label, QWidget* parent, QRgb color = CorvantaPalette::slate700) {
    auto* b = new QPushButton(label, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(42);
    b->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{background:@white;color:%1;border:1px solid @slate200;border-radius:12px;"
                                    "text-align:left;padding:@space.sm @space.mdPlus;font-weight:600}").arg(QColor(color).name())));
    return b;
}

// The guard covers a null context as well as a widget destroyed while the system handles the
// address. The message appears only if the system refuses the address and the widget still exists.
void helpOpenUrl(QWidget* context, const QUrl& url) {
    QPointer<QWidget> guard(context);
    if (!QDesktopServices::openUrl(url) && guard) CorvantaSnackBar::show(guard, QStringLiteral("Impossible d'ouvrir le lien"));
}

// Lists the support contacts, each with a copy button and, where rows() found a usable link, an
// open button. The contents are fixed when the sheet is built; nothing is fetched here.
class HelpContactView : public QWidget {
public:
    HelpContactView(CorvantaModalRoute* route, const QJsonObject& contacts, const QJsonObject& tickets) {
        setObjectName(QStringLiteral("helpContactSheet"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        col->setSpacing(CorvantaSpace::smPlus);
        col->addWidget(platformSheetHeader(QStringLiteral("helpContact"), LucideIcons::lifeBuoy, QStringLiteral("Support & contacts"),
                                           QStringLiteral("Documentation & assistance"), [route] { route->closeWithoutValue(); }));
        // The counts appear only when the server says they are available, so a missing ticket
        // service is not shown as zero open tickets.
        if (platformIsTrue(tickets.value(QLatin1String("available")))) {
            auto* banner = new QLabel(QStringLiteral("<b>Tickets clients (plateforme)</b><br>%1 ouverts · %2 en cours")
                                          .arg(platformInt(tickets.value(QLatin1String("open"))))
                                          .arg(platformInt(tickets.value(QLatin1String("in_progress")))), this);
            // Rich text is needed for the bold title and the line break. The two inserted values
            // pass through platformInt, so only numbers enter the markup.
            banner->setTextFormat(Qt::RichText);
            banner->setObjectName(QStringLiteral("helpContactTickets"));
            banner->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@indigo50;border-radius:12px;padding:@space.smPlus;color:@indigo900")));
            col->addWidget(banner);
        }
        for (const HelpContactRow& row : HelpContactSheet::rows(contacts)) {
            auto* tile = new QWidget(this);
            tile->setObjectName(QStringLiteral("helpContact_") + row.key);
            auto* tl = new QHBoxLayout(tile);
            tl->setContentsMargins(0, CorvantaSpace::xs, 0, CorvantaSpace::xs);
            auto* texts = new QVBoxLayout;
            auto* t = new QLabel(row.title, tile);
            t->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500;font-size:@font.overline")));
            auto* v = new QLabel(row.value, tile);
            v->setObjectName(QStringLiteral("helpContactValue_") + row.key);
            v->setStyleSheet(QStringLiteral("font-weight:700"));
            v->setTextInteractionFlags(Qt::TextSelectableByMouse);
            texts->addWidget(t);
            texts->addWidget(v);
            tl->addLayout(texts, 1);
            auto* copy = new QToolButton(tile);
            copy->setObjectName(QStringLiteral("helpContactCopy_") + row.key);
            copy->setText(QStringLiteral("Copier"));
            // Value and label are copied into the lambda because row refers to a temporary list
            // that ends with the loop, long before a click. The confirmation joins them as in
            // "Email copié".
            connect(copy, &QToolButton::clicked, this, [this, value = row.value, label = row.copyLabel] {
                QApplication::clipboard()->setText(value);
                CorvantaSnackBar::show(this, label + QStringLiteral(" copié"));
            });
            tl->addWidget(copy);
            // A contact whose text is no valid link, or the opening hours, keeps its text and copy
            // button but gets nothing to open.
            if (row.open) {
                auto* open = new QToolButton(tile);
                open->setObjectName(QStringLiteral("helpContactOpen_") + row.key);
                open->setText(QStringLiteral("Ouvrir"));
                connect(open, &QToolButton::clicked, this, [this, url = *row.open] { helpOpenUrl(this, url); });
                tl->addWidget(open);
            }
            col->addWidget(tile);
        }
        col->addStretch(1);
    }
};

// Reads one article and runs the actions on it. article_, loading_, busy_ and error_ are the whole
// state, and render() draws the column from them, so a method changes the state first and then
// calls render().
class HelpDetailView : public QWidget {
public:
    // Everything the sheet receives from its caller. filters, contacts and tickets are only passed
    // on to the edit form and the contact sheet; changed may be empty and is tested before it is
    // called.
    struct Inputs {
        qint64 id;
        QJsonObject article, filters, contacts, tickets;
        QString role;
        std::function<void()> changed;
    };
    // article_ is filled from in_ and not from the parameter, which has already been moved from.
    // This needs in_ to stay declared before article_, since members are initialised in the order
    // of their declaration.
    HelpDetailView(CorvantaModalRoute* route, Inputs in) : route_(route), in_(std::move(in)), article_(in_.article) {
        setObjectName(QStringLiteral("helpArticleSheet"));
        col_ = new QVBoxLayout(this);
        col_->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        col_->setSpacing(CorvantaSpace::smPlus);
        load();
    }

private:
    // Decides which buttons are drawn. The edit form tests the role again in check() before it
    // sends.
    bool superAdmin() const { return in_.role == u"super_admin"; }

    // Used for the first read and again after an edit or a publication change. The old error is
    // dropped first, and the early render() shows the spinner under the title already known.
    void load() {
        loading_ = true;
        error_.reset();
        render();
        QPointer<HelpDetailView> self(this);
        // Three outcomes: a reply with an article replaces the copy; a reply without one keeps the
        // copy and reports nothing; no reply data keeps the copy and records the error. The reader
        // therefore still sees the earlier text after a failed read.
        PlatformHelpApi::instance().fetchDetail(in_.id, this, [self](PlatformRead<PlatformHelpArticle> r) {
            if (!self) return;
            self->loading_ = false;
            if (r.data && r.data->article) self->article_ = *r.data->article;
            else if (!r.data) self->error_ = r.error;
            self->render();
        });
    }

    void render() {
        // The layout items do not own their widgets, so each widget is deleted beside its item.
        // For the stretch at the end widget() is null and the delete does nothing.
        while (QLayoutItem* it = col_->takeAt(0)) {
            delete it->widget();
            delete it;
        }
        const bool published = platformIsTrue(article_.value(QLatin1String("is_published")));
        // The route is copied into the lambda, so the close button does not depend on this view's
        // members.
        auto* header = platformSheetHeader(QStringLiteral("helpArticle"), helpCategoryIcon(platformText(article_, "category", QStringLiteral("guide"))),
                                           platformText(article_, "title"), platformText(article_, "category_label"),
                                           [route = route_] { route->closeWithoutValue(); });
        col_->addWidget(header);
        auto* state = helpChip(published ? QStringLiteral("Publié") : QStringLiteral("Brouillon"), published ? CorvantaPalette::emerald600 : CorvantaPalette::slate500, this);
        state->setObjectName(QStringLiteral("helpArticleState"));
        col_->addWidget(state, 0, Qt::AlignLeft);
        // While the article is being read, only the title, the state and the spinner are drawn.
        // The early return keeps the actions away until the content to act on has arrived.
        if (loading_) {
            col_->addWidget(new CorvantaProgressRing(28, 3, QColor(CorvantaPalette::indigo600), this), 0, Qt::AlignCenter);
            col_->addStretch(1);
            return;
        }
        // The error is placed above the article and does not replace it. A failed read without an
        // error text adds no line.
        if (error_ && !error_->isEmpty()) {
            auto* e = new QLabel(*error_, this);
            e->setObjectName(QStringLiteral("helpArticleError"));
            e->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@red600")));
            e->setWordWrap(true);
            col_->addWidget(e);
        }
        const QString summary = platformText(article_, "summary");
        if (!summary.isEmpty()) {
            auto* s = new QLabel(summary, this);
            s->setObjectName(QStringLiteral("helpArticleSummary"));
            s->setWordWrap(true);
            s->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@indigo50;border-radius:12px;padding:@space.smPlus")));
            col_->addWidget(s);
        }
        auto* content = new QLabel(platformText(article_, "content"), this);
        content->setObjectName(QStringLiteral("helpArticleContent"));
        content->setWordWrap(true);
        // Plain text shows the content as written: a "<b>" in an article appears as those
        // characters and is not read as markup.
        content->setTextFormat(Qt::PlainText);
        content->setTextInteractionFlags(Qt::TextSelectableByMouse);
        col_->addWidget(content);
        // Both a missing and a null author hide the line, update date included. Name and date go
        // into one arg() call, so a "%2" inside the name is not taken for a place to fill.
        if (article_.contains(QLatin1String("author_name")) && !article_.value(QLatin1String("author_name")).isNull()) {
            auto* a = new QLabel(QStringLiteral("Auteur : %1 · MAJ %2")
                                     .arg(platformText(article_, "author_name"), platformDate(article_.value(QLatin1String("updated_at")))), this);
            a->setObjectName(QStringLiteral("helpArticleAuthor"));
            a->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500")));
            col_->addWidget(a);
        }
        // While an action runs, a small spinner takes the place of the buttons, so no second
        // action or edit can be started from the sheet.
        if (busy_) {
            col_->addWidget(new CorvantaProgressRing(24, 3, QColor(CorvantaPalette::indigo600), this), 0, Qt::AlignCenter);
        } else {
            auto* copy = helpRowButton(QStringLiteral("helpArticleCopy"), 0, QStringLiteral("Copier le contenu"), this);
            connect(copy, &QPushButton::clicked, this, [this] {
                // Reads article_ at the moment of the click, so the copy matches the article as
                // last read.
                QApplication::clipboard()->setText(platformText(article_, "content"));
                CorvantaSnackBar::show(this, QStringLiteral("Contenu copié"));
            });
            col_->addWidget(copy);
            auto* contact = helpRowButton(QStringLiteral("helpArticleContact"), 0, QStringLiteral("Contacter le support"), this);
            connect(contact, &QPushButton::clicked, this, [this] { HelpContactSheet::open(this, in_.contacts, in_.tickets); });
            col_->addWidget(contact);
            if (superAdmin()) {
                auto* edit = helpRowButton(QStringLiteral("helpArticleEdit"), 0, QStringLiteral("Modifier"), this);
                connect(edit, &QPushButton::clicked, this, [this] { editArticle(); });
                // The label names the opposite of the current state, but the action sent is the
                // same "toggle_published" either way: the client does not state which result it
                // wants.
                auto* toggle = helpRowButton(QStringLiteral("helpArticleToggle"), 0,
                                             published ? QStringLiteral("Mettre en brouillon") : QStringLiteral("Publier"), this);
                connect(toggle, &QPushButton::clicked, this, [this] { act(QStringLiteral("toggle_published")); });
                auto* del = helpRowButton(QStringLiteral("helpArticleDelete"), 0, QStringLiteral("Supprimer"), this, CorvantaPalette::red600);
                // Deletion is the only action that asks first; act() runs only from the
                // confirmation's callback. The article's title is part of the question so that the
                // operator can see what will go.
                connect(del, &QPushButton::clicked, this, [this] {
                    askToConfirm(this, KitQuestion{QStringLiteral("Supprimer cet article ?"), platformText(article_, "title"), QStringLiteral("Supprimer"), QStringLiteral("Annuler"), true}, [this] { act(QStringLiteral("delete")); });
                });
                col_->addWidget(edit);
                col_->addWidget(toggle);
                col_->addWidget(del);
            }
        }
        col_->addStretch(1);
    }

    // The form starts from article_, the latest version read, and not from the copy the caller
    // passed in. It runs in a sheet of its own, so this view may be gone when it ends. Closing
    // without a save gives no value and leaves everything as it was.
    void editArticle() {
        QPointer<HelpDetailView> self(this);
        HelpArticleFormSheet::open(this, in_.filters, article_, in_.role, [self](std::optional<bool> saved) {
            if (!self || !saved || !*saved) return;
            // The caller's list is told before the new read, so it can refresh even if that read
            // fails.
            if (self->in_.changed) self->in_.changed();
            self->load();
        });
    }

    // Sends one action on this article by its id. busy_ rejects a second call until the reply is
    // in and makes render() swap the buttons for a spinner.
    void act(const QString& action) {
        if (busy_) return;
        busy_ = true;
        render();
        PlatformActionArgs args;
        args.id = QJsonValue(in_.id);
        QPointer<HelpDetailView> self(this);
        PlatformHelpApi::instance().postAction(action, args, this, [self, action](ApiActionResult r) {
            if (!self) return;
            self->busy_ = false;
            if (!r.success) {
                // busy_ is already false here, so this redraw brings the buttons back and the
                // action can be tried again. The error is shown afterwards, over the restored
                // sheet.
                self->render();
                return platformShowError(self, r.error.value_or(QString()));
            }
            if (self->in_.changed) self->in_.changed();
            // A deleted article cannot be read again, so the sheet closes with true and does not
            // reload. The other actions stay open and load the new state.
            if (action == u"delete") return self->route_->close(true);
            const QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("OK");
            self->load();
            CorvantaSnackBar::show(self, text);
        });
    }

    CorvantaModalRoute* route_;
    Inputs in_;
    QJsonObject article_;
    QVBoxLayout* col_;
    bool loading_ = true;
    bool busy_ = false;
    std::optional<QString> error_;
};
} // namespace

// An unknown or new category gets the plain document icon, so the server can add categories
// without breaking this view.
char32_t helpCategoryIcon(const QString& category) {
    if (category == u"guide") return LucideIcons::bookOpen;
    if (category == u"procedure") return LucideIcons::listChecks;
    if (category == u"faq") return LucideIcons::circleHelp;
    if (category == u"resource") return LucideIcons::folderOpen;
    return LucideIcons::fileText;
}

// Gives a link only for one complete address; a text such as "name@host" is refused because the
// part after the last dot must have at least two letters. "?" is not allowed, so no subject or
// other mail field can come along with the address.
std::optional<QUrl> HelpContactSheet::mailTo(const QString& address) {
    static const QRegularExpression mail(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}$"));
    const QString a = address.trimmed();
    if (!mail.match(a).hasMatch()) return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // setPath() takes the text as decoded by default, so a "%" in the address, which the pattern
    // allows, is kept as a character and not read as the start of an escape.
    url.setPath(a);
    return url;
}

// Accepts an optional leading "+" and then 3 to 30 digits, spaces, dots, brackets or hyphens; the
// limits count the separators too. These are removed for dialling: "01 23.45" becomes
// "tel:012345". A text with letters gives no link.
std::optional<QUrl> HelpContactSheet::telTo(const QString& number) {
    static const QRegularExpression phone(QStringLiteral("^\\+?[0-9 .()\\-]{3,30}$"));
    const QString n = number.trimmed();
    if (!phone.match(n).hasMatch()) return std::nullopt;
    QString dial = n;
    dial.remove(QRegularExpression(QStringLiteral("[ .()\\-]")));
    return QUrl(QStringLiteral("tel:") + dial);
}

// Requires a host and one of two schemes. An address typed without a scheme is parsed as a path,
// has an empty host and is refused; an "ftp" address has a host but fails on the scheme. QUrl
// lower-cases the scheme, so "HTTPS" passes.
std::optional<QUrl> HelpContactSheet::webPage(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    if (url.scheme() != u"http" && url.scheme() != u"https") return std::nullopt;
    return url;
}

// Builds the rows in display order. Support address, site and documentation are always present,
// the other three only when they have text. An empty contacts object therefore gives three rows,
// and the last two show the same address.
QList<HelpContactRow> HelpContactSheet::rows(const QJsonObject& c) {
    const QString email = helpValue(c, "support_email", helpDefaultEmail());
    const QString phone = helpValue(c, "support_phone", QString());
    const QString url = helpValue(c, "support_url", helpDefaultUrl());
    const QString hours = helpValue(c, "support_hours", QString());
    const QString technical = helpValue(c, "technical_email", QString());
    // Falls back to the support site as already resolved, so this row follows a configured site as
    // well as the built-in one.
    const QString docs = helpValue(c, "docs_url", url);
    QList<HelpContactRow> rows;
    rows << HelpContactRow{QStringLiteral("support_email"), QStringLiteral("Email support"), email, mailTo(email), QStringLiteral("Email")};
    if (!phone.isEmpty()) rows << HelpContactRow{QStringLiteral("support_phone"), QStringLiteral("Téléphone"), phone, telTo(phone), QStringLiteral("Téléphone")};
    if (!hours.isEmpty()) rows << HelpContactRow{QStringLiteral("support_hours"), QStringLiteral("Horaires"), hours, std::nullopt, QStringLiteral("Horaires")};
    if (!technical.isEmpty())
        rows << HelpContactRow{QStringLiteral("technical_email"), QStringLiteral("Technique"), technical, mailTo(technical), QStringLiteral("Email technique")};
    rows << HelpContactRow{QStringLiteral("support_url"), QStringLiteral("Site Corvanta"), url, webPage(url), QStringLiteral("URL")};
    rows << HelpContactRow{QStringLiteral("docs_url"), QStringLiteral("Documentation"), docs, webPage(docs), QStringLiteral("Documentation")};
    return rows;
}

// The contacts and counts are copied into the builder, so the caller's objects need not outlive
// this call. No completion callback is passed, as the sheet has no result to report.
void HelpContactSheet::open(QWidget* context, const QJsonObject& contacts, const QJsonObject& tickets) {
    Sheet::open<bool>(context, Sheet::Kind::form, [contacts, tickets](CorvantaModalRoute* route) {
        return new HelpContactView(route, contacts, tickets);
    }, {});
}

// Accepts the number 1 and the text "1", also with spaces around it, beside what platformIsTrue
// takes. A published article must open with its switch on, or saving another field would turn it
// into a draft.
bool HelpArticleFormSheet::openedPublished(const QJsonValue& v) {
    return platformIsTrue(v) || (v.isDouble() && v.toDouble() == 1) || (v.isString() && v.toString().trimmed() == u"1");
}

// Gives the first problem, or no value when the article may be sent. The role is tested before the
// texts, so someone without the right is told that even if the title is empty too. Texts made only
// of spaces count as empty.
std::optional<QString> HelpArticleFormSheet::check(const QString& role, const QString& title, const QString& content) {
    if (role != u"super_admin") return QStringLiteral("Réservé aux Super Admin");
    if (title.trimmed().isEmpty() || content.trimmed().isEmpty()) return QStringLiteral("Titre et contenu requis");
    return std::nullopt;
}

QJsonObject HelpArticleFormSheet::fields(const QString& title, const QString& summary, const QString& content,
                                         const QString& category, const QString& sortOrder, bool published, const QString& slug) {
    bool whole = false;
    // The whole text must be an integer that fits 64 bits: " 12 " gives 12, while "1.5", "abc" and
    // an empty field give 0.
    const qint64 order = sortOrder.trimmed().toLongLong(&whole);
    QJsonObject f{{"title", title.trimmed()},  {"summary", summary.trimmed()}, {"content", content.trimmed()},
                  {"category", category.isEmpty() ? QStringLiteral("guide") : category},
                  {"sort_order", whole ? order : 0}, {"is_published", published}};
    // A blank slug is left out and not sent as an empty text, in line with the field's hint that
    // an empty one is generated.
    if (!slug.trimmed().isEmpty()) f.insert("slug", slug.trimmed());
    return f;
}

// Without an article the form creates one, starting in the category "guide", at order 0 and with
// the publication switch on. With one, it starts from the article's own values.
FormSpec HelpArticleFormSheet::form(QWidget* context, const QJsonObject& filters, const std::optional<QJsonObject>& article,
                                    const QString& role) {
    const QJsonObject a = article.value_or(QJsonObject{});
    const bool creating = !article;
    FormSpec f;
    f.name = QStringLiteral("helpArticleForm");
    f.title = (creating ? Tr3::untranslated(u"Nouvel article d'aide") : Tr3::untranslated(u"Modifier l'article"));
    f.icon = creating ? LucideIcons::filePlus : LucideIcons::pencil;
    f.submitLabel = Tr3::untranslated(u"Enregistrer");
    QList<SelectChoice> categories;
    const QString category = platformText(a, "category", QStringLiteral("guide"));
    // Set when the article's category is among the options, so that it is added below only if it
    // is missing and does not appear twice. An option without a value is skipped, as it could not
    // be told apart from no choice.
    bool known = false;
    for (const QJsonValue& v : filters.value(QLatin1String("categories")).toArray()) {
        const QString value = platformText(v.toObject(), "value");
        if (value.isEmpty()) continue;
        known = known || value == category;
        categories << SelectChoice{QJsonValue(value), Tr3::untranslated(platformText(v.toObject(), "label"))};
    }
    // A category the options lack is kept (and sent) until another is chosen.
    if (!known && !article) categories.prepend(SelectChoice{QJsonValue(category), Tr3::untranslated(u"guide")});
    else if (!known) categories.prepend(SelectChoice{QJsonValue(category), Tr3::untranslated(category)});
    f.fields << FieldSpec::text("title", Tr3::untranslated(u"Titre"), Tr3::untranslated(u"Procédure impersonation…"))
                    .require(Tr3::untranslated(u"Titre et contenu requis"))
                    .from(platformText(a, "title"))
             << FieldSpec::multiline("summary", Tr3::untranslated(u"Résumé (optionnel)"), Tr3::untranslated(u"Une ligne d'introduction")).from(platformText(a, "summary"))
             << FieldSpec::select("category", Tr3::untranslated(u"Catégorie"), categories).from(category)
             << FieldSpec::text("slug", Tr3::untranslated(u"Slug URL (optionnel)"), Tr3::untranslated(u"auto-généré si vide")).from(platformText(a, "slug"))
             << FieldSpec::text("sort_order", Tr3::untranslated(u"Ordre d'affichage"), Tr3::untranslated(u"0")).from(platformText(a, "sort_order", QStringLiteral("0"))).asNumber(true)
             << FieldSpec::multiline("content", Tr3::untranslated(u"Contenu"), Tr3::untranslated(u"Procédure détaillée…"))
                    .require(Tr3::untranslated(u"Titre et contenu requis"))
                    .from(platformText(a, "content"))
             << FieldSpec::toggle("is_published", Tr3::untranslated(u"Publié"))
                    .from(creating ? true : openedPublished(a.value(QLatin1String("is_published"))));
    // The form outlives this function, and the opener may vanish before the reply, so the submit
    // lambda holds a guarded pointer and copies of the role and id.
    QPointer<QWidget> opener(context);
    const QJsonValue id = a.value(QLatin1String("id"));
    f.submit = [role, creating, id, opener](const FormValues& v, QObject* rx, FormSpec::Done sent) {
        // Runs before the request is built. A problem is returned to the form as an ordinary
        // failed result, so nothing is sent to the server and the form handles it like a refusal.
        if (const auto problem = check(role, v.text("title"), v.text("content"))) return sent(ApiActionResult::failure(*problem));
        PlatformActionArgs args;
        // The id goes beside the fields and only for an update; platformInt turns it into a number
        // whatever form the article carried it in.
        if (!creating) args.id = QJsonValue(platformInt(id));
        args.fields = fields(v.text("title"), v.text("summary"), v.text("content"), v.text("category"), v.text("sort_order"),
                             v.flag("is_published"), v.text("slug"));
        PlatformHelpApi::instance().postAction(creating ? QStringLiteral("create") : QStringLiteral("update"), args, rx,
                                               [opener, sent](ApiActionResult r) {
                                                   // Read before sent(r), which may close the form. The
                                                   // success message then appears on the opener and not
                                                   // on the form that is going away.
                                                   const bool ok = r.success;
                                                   const QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Enregistré");
                                                   sent(r);
                                                   if (ok && opener) CorvantaSnackBar::show(opener, text);
                                               });
    };
    return f;
}

void HelpArticleFormSheet::open(QWidget* context, const QJsonObject& filters, const std::optional<QJsonObject>& article,
                                const QString& role, std::function<void(std::optional<bool>)> done) {
    FormSheet::open(context, form(context, filters, article, role), std::move(done));
}

// article is what the caller already holds; it fills the header until the full article has been
// read. The inputs are gathered in one struct that the builder copies, so the references passed
// here may end once this call returns. done receives true after a deletion and no value when the
// header closes the sheet.
void HelpArticleDetailSheet::open(QWidget* context, qint64 id, const QJsonObject& article, const QJsonObject& filters,
                                  const QJsonObject& contacts, const QJsonObject& tickets, const QString& role,
                                  std::function<void()> changed, std::function<void(std::optional<bool>)> done) {
    HelpDetailView::Inputs in{id, article, filters, contacts, tickets, role, std::move(changed)};
    Sheet::open<bool>(context, Sheet::Kind::form, [in](CorvantaModalRoute* route) { return new HelpDetailView(route, in); },
                      std::move(done));
}
