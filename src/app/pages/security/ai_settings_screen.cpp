#include "app/pages/security/ai_settings_screen.h"

#include "app/kit/page_stack.h"
#include "app/pages/security/security_page_support.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/security_api.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QCoreApplication>

namespace {


bool aiTrueOrOne(const QJsonValue& v) { return ApiRead::flag(v); }

QPushButton* aiChoiceChip(const QString& name, const QString& label, QWidget* parent) {
    auto* chip = new QPushButton(label, parent);
    chip->setObjectName(name);
    chip->setCheckable(true);
    chip->setAutoExclusive(false);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QPushButton{border:1px solid @slate200;border-radius:14px;padding:@space.s @space.mdPlus;background:@white;color:@slate700;}"
                                       "QPushButton:checked{background:@sky100;border-color:@sky600;color:@sky600;font-weight:600;}")));
    return chip;
}

QCheckBox* aiSwitch(const QString& name, const QString& title, QWidget* parent) {
    auto* box = new QCheckBox(title, parent);
    box->setObjectName(name);
    box->setFont(corvantaBodyFont(CorvantaFontSize::body, QFont::DemiBold));
    return box;
}

QLineEdit* aiField(const QString& name, const QString& hint, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setMinimumHeight(44);
    return e;
}

} // namespace

QList<QPair<QString, QJsonValue>> aiSettingsPayload(const AiSettingsForm& f, bool clearKey) {
    QList<QPair<QString, QJsonValue>> out{{"enabled", f.enabled},          {"cron_enabled", f.cronEnabled}, {"endpoint", f.endpoint.trimmed()},
                                          {"mode", f.mode},                {"auth_header", f.authHeader},   {"model", f.model.trimmed()}};
    if (clearKey) out.append({"api_key", QStringLiteral("__CLEAR__")});
    else if (!f.typedKey.trimmed().isEmpty()) out.append({"api_key", f.typedKey.trimmed()});
    return out;
}

QJsonObject aiSettingsConfig(const AiSettingsForm& f, bool clearKey) {
    QJsonObject o;
    for (const auto& [k, v] : aiSettingsPayload(f, clearKey)) o.insert(k, v);
    return o;
}

QString aiSettingsSampleJson() {
    return QStringLiteral("{\"forecasts\":[{\"product_id\":1,\"forecast_date\":\"2026-07-22\",\"predicted_quantity\":3,"
                          "\"predicted_revenue\":30,\"confidence_score\":70}],\"suggestions\":[{\"product_id\":1,"
                          "\"suggested_quantity\":10,\"reason\":\"stock bas\",\"priority\":80}]}");
}

void AiSettingsScreen::open(QWidget* from, std::function<void()> closed) {
    PageStack::push(from, new AiSettingsScreen, std::move(closed));
}

AiSettingsScreen::AiSettingsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("aiSettings"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(CorvantaColors::pageBackground));
    setPalette(pal);

    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, QColor::fromRgba(CorvantaColors::ink), 40, Qt::transparent, 12, this);
    back->setObjectName(QStringLiteral("aiSettingsBack"));
    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });

    stack_ = new QStackedWidget(this);
    auto* spinner = layoutHost(columnLayout({layoutStretch(), layoutItem(new CorvantaProgressRing(32, 3, QColor::fromRgba(CorvantaColors::indigo)), 0, Qt::AlignHCenter), layoutStretch()}));
    // A failed load offers a retry and no form: defaults saved over the real settings would switch the service off.
    auto* failed = new QWidget;
    loadError_ = new CorvantaText({}, corvantaBodyFont(CorvantaFontSize::body), CorvantaPalette::color(CorvantaPalette::red600), failed);
    loadError_->setObjectName(QStringLiteral("aiSettingsLoadError"));
    loadError_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* retry = new CorvantaButton(QCoreApplication::translate("AiSettingsScreen", "Réessayer"), CorvantaButton::Look::outlined, CorvantaPalette::color(CorvantaPalette::sky600), failed);
    retry->setObjectName(QStringLiteral("aiSettingsRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
    attachLayout(failed, columnLayout({layoutStretch(), loadError_, layoutItem(retry, 0, Qt::AlignHCenter), layoutStretch()}, 12, {24, 24, 24, 24}));

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* formHost = new QWidget(scroll);
    auto* form = new QWidget(formHost);
    form->setMaximumWidth(640);
    scroll->setWidget(formHost);
    attachLayout(formHost, rowLayout({layoutStretch(), layoutItem(form, 100), layoutStretch()}, 0, {20, 8, 20, 32}));

    auto* hero = new CorvantaPremiumHero(QCoreApplication::translate("AiSettingsScreen", "API IA"),
                                         QCoreApplication::translate("AiSettingsScreen", "Vous fournissez l’URL et la clé de votre API IA — Corvanta n’impose aucun fournisseur"),
                                         CorvantaGradient::of({CorvantaPalette::sky600, CorvantaPalette::indigo600}), {}, 0, {}, form);
    enabled_ = aiSwitch(QStringLiteral("aiSettingsEnabled"), QCoreApplication::translate("AiSettingsScreen", "Activer l’API externe"), form);
    auto* enabledSub = new CorvantaText(QCoreApplication::translate("AiSettingsScreen", "Sinon, seules les prévisions locales (heuristique) sont utilisées"),
                                        corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaColors::slate), form);
    cron_ = aiSwitch(QStringLiteral("aiSettingsCron"), QCoreApplication::translate("AiSettingsScreen", "Recalcul automatique (cron)"), form);
    cron_->setChecked(true);
    auto* cronSub = new CorvantaText(QCoreApplication::translate("AiSettingsScreen", "Appelé par le cron serveur chaque nuit si activé"),
                                     corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaColors::slate), form);
    const auto heading = [form](const QString& t) { return new CorvantaText(t, corvantaTitleFont(CorvantaFontSize::headline), QColor::fromRgba(CorvantaColors::ink), form); };

    auto* modeRow = new QHBoxLayout;
    modeRow->setSpacing(CorvantaSpace::sm);
    for (const auto& [value, label] : QList<QPair<QString, QString>>{{"webhook", QCoreApplication::translate("AiSettingsScreen", "Webhook JSON")},
                                                                     {"openai_compatible", QCoreApplication::translate("AiSettingsScreen", "OpenAI-compatible")}}) {
        auto* chip = aiChoiceChip(QStringLiteral("aiSettingsMode_") + value, label, form);
        chip->setProperty("value", value);
        connect(chip, &QPushButton::clicked, this, [this, value = value] { setMode(value); });
        modeChips_ << chip;
        modeRow->addWidget(chip);
    }
    modeRow->addStretch(1);
    endpoint_ = aiField(QStringLiteral("aiSettingsEndpoint"), QStringLiteral("https://…"), form);
    endpoint_->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText);
    key_ = aiField(QStringLiteral("aiSettingsKey"), {}, form);
    key_->setEchoMode(QLineEdit::Password);
    clearKey_ = new QPushButton(form);
    clearKey_->setObjectName(QStringLiteral("aiSettingsClearKey"));
    clearKey_->setText(QCoreApplication::translate("AiSettingsScreen", "Effacer la clé"));
    clearKey_->setToolTip(clearKey_->text());
    clearKey_->setFlat(true);
    connect(clearKey_, &QPushButton::clicked, this, [this] { clearKey(); });
    auto* authRow = new QHBoxLayout;
    authRow->setSpacing(CorvantaSpace::sm);
    for (const auto& [value, label] : QList<QPair<QString, QString>>{{"Bearer", "Bearer"}, {"X-Api-Key", "X-Api-Key"}, {"none", QCoreApplication::translate("AiSettingsScreen", "Aucune")}}) {
        auto* chip = aiChoiceChip(QStringLiteral("aiSettingsAuth_") + value, label, form);
        chip->setProperty("value", value);
        connect(chip, &QPushButton::clicked, this, [this, value = value] { setAuth(value); });
        authChips_ << chip;
        authRow->addWidget(chip);
    }
    authRow->addStretch(1);
    model_ = aiField(QStringLiteral("aiSettingsModel"), QStringLiteral("gpt-4o-mini"), form);
    modelBox_ = layoutHost(columnLayout({heading(QCoreApplication::translate("AiSettingsScreen", "Modèle")), model_}, 6), form);

    auto* contract = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::sky50), 14).withBorder(CorvantaPalette::color(CorvantaPalette::sky200), 1), form);
    auto* copy = new CorvantaButton(QCoreApplication::translate("AiSettingsScreen", "Copier un exemple JSON"), CorvantaButton::Look::ghost,
                                    CorvantaPalette::color(CorvantaPalette::sky600), contract);
    copy->setObjectName(QStringLiteral("aiSettingsCopySample"));
    connect(copy, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(aiSettingsSampleJson());
        CorvantaSnackBar::show(this, QCoreApplication::translate("AiSettingsScreen", "Exemple copié"));
    });
    auto* contractText = new CorvantaText(QCoreApplication::translate("AiSettingsScreen", "POST JSON avec products[]. Votre API doit renvoyer forecasts[] et suggestions[]. En cas d’échec, Corvanta garde l’heuristique locale."),
                                          corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaColors::slate), contract);
    attachLayout(contract, columnLayout({new CorvantaText(QCoreApplication::translate("AiSettingsScreen", "Contrat de réponse (webhook)"),
                                                          corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), QColor::fromRgba(CorvantaColors::ink), contract),
                                         contractText, layoutItem(copy, 0, Qt::AlignLeft)},
                                        6, {14, 12, 14, 12}));
    error_ = new CorvantaText({}, corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold), CorvantaPalette::color(CorvantaPalette::red600), form);
    error_->setObjectName(QStringLiteral("aiSettingsError"));
    error_->hide();
    message_ = new CorvantaText({}, corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold), CorvantaPalette::color(CorvantaPalette::emerald600), form);
    message_->setObjectName(QStringLiteral("aiSettingsMessage"));
    message_->hide();
    test_ = new CorvantaButton(QCoreApplication::translate("AiSettingsScreen", "Tester"), CorvantaButton::Look::outlined, CorvantaPalette::color(CorvantaPalette::sky600), form);
    test_->setObjectName(QStringLiteral("aiSettingsTest"));
    test_->setMetrics(48, 14);
    save_ = new CorvantaButton(QCoreApplication::translate("AiSettingsScreen", "Enregistrer"), CorvantaButton::Look::filled, CorvantaPalette::color(CorvantaPalette::emerald500), form);
    save_->setObjectName(QStringLiteral("aiSettingsSave"));
    save_->setMetrics(48, 14);
    connect(test_, &QPushButton::clicked, this, [this] { test(); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });

    attachLayout(form, columnLayout({hero, enabled_, enabledSub, cron_, cronSub, heading(QCoreApplication::translate("AiSettingsScreen", "Mode d’appel")),
                                     modeRow, heading(QCoreApplication::translate("AiSettingsScreen", "URL de votre API")), endpoint_,
                                     heading(QCoreApplication::translate("AiSettingsScreen", "Clé API")), rowLayout({layoutItem(key_, 1), clearKey_}, 6),
                                     heading(QCoreApplication::translate("AiSettingsScreen", "Authentification")), authRow, modelBox_, contract,
                                     error_, message_, rowLayout({layoutItem(test_, 1), layoutItem(save_, 1)}, 10)},
                                    10));
    stack_->addWidget(spinner);
    stack_->addWidget(failed);
    stack_->addWidget(scroll);
    attachLayout(this, columnLayout({layoutItem(back, 0, Qt::AlignLeft), layoutItem(stack_, 1)}, 0, {8, 8, 8, 0}));
    setMode(mode_);
    setAuth(auth_);
    load();
}

AiSettingsForm AiSettingsScreen::form() const {
    AiSettingsForm f;
    f.enabled = enabled_->isChecked();
    f.cronEnabled = cron_->isChecked();
    f.endpoint = endpoint_->text();
    f.mode = mode_;
    f.authHeader = auth_;
    f.model = model_->text();
    f.typedKey = key_->text();
    return f;
}

void AiSettingsScreen::setMode(const QString& mode) {
    mode_ = mode;
    for (QPushButton* c : modeChips_) c->setChecked(c->property("value").toString() == mode);
    modelBox_->setVisible(mode == u"openai_compatible");
}

void AiSettingsScreen::setAuth(const QString& auth) {
    auth_ = auth;
    for (QPushButton* c : authChips_) c->setChecked(c->property("value").toString() == auth);
}

void AiSettingsScreen::showLine(CorvantaText* line, const QString& text) {
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

void AiSettingsScreen::setBusy(bool busy) {
    busy_ = busy;
    test_->setEnabled(!busy);
    save_->setEnabled(!busy);
    save_->setBusy(busy);
    clearKey_->setEnabled(!busy);
}

void AiSettingsScreen::load() {
    stack_->setCurrentIndex(0);
    const int g = latest_.start();
    SecurityApi::fetchAiSettingsWithError(this, [this, g](AiSettingsResult r) {
        if (!latest_.isCurrent(g)) return;
        if (r.error) {
            loadError_->setText(r.error->isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error);
            stack_->setCurrentIndex(1);
            return;
        }
        const QJsonObject& c = r.config;
        enabled_->setChecked(aiTrueOrOne(c.value(u"enabled")));
        const QJsonValue cron = c.value(u"cron_enabled");
        cron_->setChecked(!((cron.isBool() && !cron.toBool()) || (cron.isDouble() && cron.toDouble() == 0.0)));
        endpoint_->setText(ApiRead::text(c.value(u"endpoint")).value_or(QString()));
        model_->setText(ApiRead::text(c.value(u"model")).value_or(QString()));
        setMode(ApiRead::text(c.value(u"mode")).value_or(QStringLiteral("webhook")));
        setAuth(ApiRead::text(c.value(u"auth_header")).value_or(QStringLiteral("Bearer")));
        hasKey_ = aiTrueOrOne(c.value(u"has_api_key"));
        const QString masked = ApiRead::text(c.value(u"api_key_masked")).value_or(QString());
        key_->clear();
        key_->setPlaceholderText(hasKey_ ? masked
                                         : QCoreApplication::translate("AiSettingsScreen", "Laisser vide pour conserver la clé actuelle"));
        clearKey_->setVisible(hasKey_);
        showLine(error_, {});
        stack_->setCurrentIndex(2);
    });
}

void AiSettingsScreen::save() {
    if (busy_) return;
    setBusy(true);
    showLine(error_, {});
    showLine(message_, {});
    SecurityApi::aiSettingsAction(QStringLiteral("save"), aiSettingsConfig(form()), this, [this](ApiActionResult r) {
        setBusy(false);
        if (r.success) {
            showLine(message_, QCoreApplication::translate("AiSettingsScreen", "Configuration enregistrée"));
            load();
        } else {
            showLine(error_, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error);
        }
    });
}

void AiSettingsScreen::test() {
    if (busy_) return;
    setBusy(true);
    showLine(error_, {});
    showLine(message_, {});
    SecurityApi::aiSettingsAction(QStringLiteral("test"), aiSettingsConfig(form()), this, [this](ApiActionResult r) {
        setBusy(false);
        if (r.success) {
            const QJsonValue code = r.data ? r.data->value(u"http_code") : QJsonValue();
            showLine(message_, QCoreApplication::translate("AiSettingsScreen", "API joignable") + QStringLiteral(" (HTTP ") +
                                   ApiRead::text(code).value_or(QString()) + QStringLiteral(")"));
        } else {
            showLine(error_, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("AiSettingsScreen", "Test API échoué") : *r.error);
        }
    });
}

void AiSettingsScreen::clearKey() {
    if (busy_) return;
    setBusy(true);
    SecurityApi::aiSettingsAction(QStringLiteral("save"), aiSettingsConfig(form(), true), this, [this](ApiActionResult r) {
        setBusy(false);
        if (r.success) load();
        else showLine(error_, r.error.value_or(QString()).isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : *r.error);
    });
}
