#include "app/pages/stand_in_pages.h"

#include "app/app_routes.h"
#include "app/navigation/app_shell.h"
#include "app/navigation/navigator.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* label(const QString& text, const QFont& font, QRgb color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, CorvantaColors::color(color));
    l->setPalette(p);
    l->setWordWrap(true);
    return l;
}
} // namespace

StandInSectionPage::StandInSectionPage(AppSection section, QWidget* parent) : QWidget(parent), section_(section) {
    setObjectName(QStringLiteral("sectionPage_") + toString(section).mid(11));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpacing::xl, CorvantaSpacing::xl, CorvantaSpacing::xl, CorvantaSpacing::xl);
    title_ = label({}, corvantaTitleFont(26, QFont::ExtraBold), CorvantaColors::ink, this);
    title_->setObjectName(QStringLiteral("sectionTitle"));
    note_ = label({}, corvantaBodyFont(14), CorvantaColors::slate, this);
    col->addWidget(title_);
    col->addSpacing(CorvantaSpacing::sm);
    col->addWidget(note_);
    col->addStretch(1);
    retranslate();
}

void StandInSectionPage::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

void StandInSectionPage::retranslate() {
    title_->setText(sectionLabel(AppLocalizations::current(), section_));
    note_->setText(AppLocalizations::text(u"This section is coming soon.", u"Cette section arrive bientôt.",
                                          u"Bu bölüm yakında geliyor."));
}

StandInWelcomeScreen::StandInWelcomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("welcomeScreen"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    auto* card = new QWidget(this);
    card->setMaximumWidth(420);
    auto* col = new QVBoxLayout(card);
    col->setSpacing(CorvantaSpacing::md);
    col->addWidget(label(QStringLiteral("Corvanta"), corvantaTitleFont(32, QFont::ExtraBold), CorvantaColors::indigo,
                         card));
    email_ = new QLineEdit(card);
    email_->setObjectName(QStringLiteral("loginEmail"));
    email_->setPlaceholderText(QStringLiteral("E-mail"));
    password_ = new QLineEdit(card);
    password_->setObjectName(QStringLiteral("loginPassword"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setPlaceholderText(AppLocalizations::text(u"Password", u"Mot de passe", u"Şifre"));
    code_ = new QLineEdit(card);
    code_->setObjectName(QStringLiteral("loginCode"));
    code_->setPlaceholderText(AppLocalizations::text(u"Code", u"Code", u"Kod"));
    code_->hide();
    submit_ = new QPushButton(AppLocalizations::text(u"Sign in", u"Se connecter", u"Giriş yap"), card);
    submit_->setObjectName(QStringLiteral("loginSubmit"));
    submit_->setDefault(true);
    error_ = label({}, corvantaBodyFont(13), CorvantaColors::danger, card);
    error_->setObjectName(QStringLiteral("loginError"));
    col->addWidget(email_);
    col->addWidget(password_);
    col->addWidget(code_);
    col->addWidget(submit_);
    col->addWidget(error_);
    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    connect(submit_, &QPushButton::clicked, this, &StandInWelcomeScreen::signIn);
    connect(password_, &QLineEdit::returnPressed, this, &StandInWelcomeScreen::signIn);
    connect(code_, &QLineEdit::returnPressed, this, &StandInWelcomeScreen::signIn);
}

void StandInWelcomeScreen::signIn() {
    if (busy_) return;
    busy_ = true;
    submit_->setEnabled(false);
    error_->clear();
    ApiService::LoginCodes codes;
    if (code_->isVisible()) codes.code = code_->text().trimmed();
    ApiService::instance().login(email_->text().trimmed(), password_->text(), codes, this, [this](ApiLoginResult r) {
        busy_ = false;
        submit_->setEnabled(true);
        if (r.success) {
            AppRoutes::replaceStack(this, AppRoutes::signedInHome());
            return;
        }
        if (r.requiresOtp || r.requiresTotp) {
            code_->show();
            code_->setFocus();
        }
        error_->setText(r.error.value_or(r.message.value_or(QString())));
    });
}

StandInConsoleHome::StandInConsoleHome(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("consoleHome"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpacing::xl, CorvantaSpacing::xl, CorvantaSpacing::xl, CorvantaSpacing::xl);
    col->addWidget(label(QStringLiteral("Console Corvanta"), corvantaTitleFont(26, QFont::ExtraBold),
                         CorvantaColors::ink, this));
    auto* out = new QPushButton(QStringLiteral("Déconnexion"), this);
    out->setObjectName(QStringLiteral("consoleLogout"));
    col->addWidget(out, 0, Qt::AlignLeft);
    col->addStretch(1);
    connect(out, &QPushButton::clicked, this, [this] {
        ApiService::instance().logout(this, [this] { AppRoutes::replaceStack(this, AppRoutes::welcomeScreen()); });
    });
}

StandInPushedPage::StandInPushedPage(const QString& objectName, QString en, QString fr, QString tr, QWidget* parent)
    : QWidget(parent), en_(std::move(en)), fr_(std::move(fr)), tr_(std::move(tr)) {
    setObjectName(objectName);
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpacing::xl, CorvantaSpacing::lg, CorvantaSpacing::xl, CorvantaSpacing::xl);
    back_ = new QPushButton(this);
    back_->setObjectName(QStringLiteral("standInBack"));
    back_->setFlat(true);
    back_->setCursor(Qt::PointingHandCursor);
    title_ = label({}, corvantaTitleFont(26, QFont::ExtraBold), CorvantaColors::ink, this);
    col->addWidget(back_, 0, Qt::AlignLeft);
    col->addSpacing(CorvantaSpacing::md);
    col->addWidget(title_);
    col->addStretch(1);
    connect(back_, &QPushButton::clicked, this, [this] { popPage(this); });
    retranslate();
}

void StandInPushedPage::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

void StandInPushedPage::retranslate() {
    title_->setText(AppLocalizations::current().pick(en_, fr_, tr_));
    back_->setText(QStringLiteral("← ") + AppLocalizations::text(u"Back", u"Retour", u"Geri"));
}

void installStandInShellActions() {
    if (!AppShell::notificationsAction()) {
        AppShell::notificationsAction() = [](QWidget* context, std::function<void()> done) {
            pushPage(context,
                     new StandInPushedPage(QStringLiteral("notificationsPage"), QStringLiteral("Notifications"),
                                           QStringLiteral("Notifications"), QStringLiteral("Bildirimler")),
                     std::move(done));
        };
    }
    if (!AppShell::helpAction()) {
        AppShell::helpAction() = [](QWidget* context, std::function<void()> done) {
            pushPage(context,
                     new StandInPushedPage(QStringLiteral("helpPage"), QStringLiteral("Help"), QStringLiteral("Aide"),
                                           QStringLiteral("Yardım")),
                     std::move(done));
        };
    }
}
