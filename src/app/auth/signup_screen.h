#pragma once

// The five-step company sign-up: company, head office, administrator, first
// shop, summary with the terms. The reference lists load first (error with
// Retry); each step is checked locally and against the backend (company name,
// phones and e-mail addresses, 400 ms after the last key) before it moves on;
// the last step posts the whole registration without a session. On success
// the page closes and its opener shows the confirmation.

#include "app/auth/signup_rules.h"
#include "app/kit/detail_page.h"
#include "services/api/inscription_api.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>

struct SignupReferences {
    QList<InscriptionCountry> countries;
    QList<InscriptionCurrency> currencies;
};

class SignupWizard;

class SignupScreen : public DetailPage<SignupReferences> {
public:
    SignupScreen();

    // Pushes the page over `context`; the confirmation after a registration
    // shows over `context`, which is what the page returns to.
    static SignupScreen* open(QWidget* context);

    SignupWizard* wizard() const { return wizard_; }

    // Seams: how a logo file is chosen (calls back with a path, or an empty
    // text when cancelled) and how a terms page is opened.
    using LogoPicker = std::function<void(QWidget* parent, std::function<void(const QString& path)> done)>;
    static LogoPicker& logoPicker();
    using UrlOpener = std::function<bool(const QUrl&)>;
    static UrlOpener& urlOpener();

private:
    static Setup setup(SignupScreen* self);
    SignupWizard* wizard_ = nullptr;
    QPointer<QWidget> opener_;
    friend class SignupWizard;
};

// The wizard's body; it owns every entered value.
class SignupWizard : public QWidget {
    Q_OBJECT
public:
    explicit SignupWizard(SignupScreen* page);
    ~SignupWizard() override;

    int step() const { return step_; }
    bool isValidating() const { return validating_; }
    bool isSubmitting() const { return submitting_; }
    SignupDraft draft() const;
    SignupFieldStatus fieldStatus(const QString& key) const { return status_.value(key, SignupFieldStatus::neutral); }
    std::optional<QString> fieldError(const QString& key) const;
    std::optional<bool> remoteOk(const QString& key) const { return remoteOk_.value(key); }
    std::optional<QString> alertMessage() const { return alert_; }
    bool hasPendingCheck(const QString& key) const;

    // The lists of a successful load; the defaults are chosen where none is yet.
    void setReferences(const SignupReferences& refs);
    void next();
    void prev();

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Text;
    void build();
    QWidget* buildStep1();
    QWidget* buildStep2();
    QWidget* buildStep3();
    QWidget* buildStep4();
    QWidget* buildStep5();
    QWidget* logoBlock();
    void connectFields();

    bool validateLocal(const QString& key);
    void validateStep(int step, std::function<void(bool)> done);
    void runRemoteChecks(const QStringList& keys, int index, std::function<void(bool)> done);
    void setFieldValidation(const QString& key, const std::optional<QString>& message, SignupFieldStatus status);
    void setField(const QString& key, SignupFieldStatus status, const std::optional<QString>& error = std::nullopt);
    void debounceCheck(const QString& key, std::function<void()> action);
    void checkUniqueField(const QString& key, const QString& type, std::function<void()> done = {});
    void checkEmailField(const QString& key, std::function<void()> done = {});
    void applyCheck(const QString& key, int generation, const InscriptionCheckResult& r, const QString& takenDefault);
    void submit();
    void pickLogo();
    void openUrl(const QString& path);
    void onEntNameChanged();

    void refresh();
    void refreshMarks();
    void refreshRecap();
    void retranslate();
    void arrange();

    SignupScreen* page_;
    int step_ = 1;
    bool validating_ = false;
    bool submitting_ = false;
    bool refsApplied_ = false;
    std::optional<QString> alert_;
    QList<InscriptionCountry> countries_;
    QList<InscriptionCurrency> currencies_;
    // Choices that are not text boxes.
    std::optional<QString> logo_;
    std::optional<QString> sector_;
    std::optional<qint64> currencyId_;
    QString timezone_ = QStringLiteral("Europe/Paris");
    QString locale_;
    std::optional<qint64> countryId_;
    bool sameAddress_ = true;
    std::optional<qint64> shopCountryId_;
    bool terms_ = false;
    QString suggestedShopName_; // the shop name last filled in from the company's
    bool showPassword_ = false;
    bool showConfirm_ = false;
    // Per field key.
    QMap<QString, QString> errors_;
    QMap<QString, SignupFieldStatus> status_;
    QMap<QString, class QTimer*> debouncers_;
    QMap<QString, std::optional<bool>> remoteOk_;
    QMap<QString, int> checkGeneration_;
    QMap<QString, bool> checkFailed_; // the last check got no readable answer

    QMap<QString, class SignupField*> fields_;
    QList<Text*> texts_;
    class QLabel* stepLine_ = nullptr;
    class QLabel* progressTitle_ = nullptr;
    class QLabel* progressPercent_ = nullptr;
    class QLabel* progressSubtitle_ = nullptr;
    class QProgressBar* progressBar_ = nullptr;
    class SignupStepPicture* picture_ = nullptr;
    class KitStepStack* steps_ = nullptr;
    class AuthErrorBox* alertBox_ = nullptr;
    class CorvantaButton* back_ = nullptr;
    class CorvantaButton* next_ = nullptr;
    class QBoxLayout* split_ = nullptr;
    class SignupDropdown* sector_dd_ = nullptr;
    class SignupDropdown* currency_dd_ = nullptr;
    class SignupDropdown* timezone_dd_ = nullptr;
    class SignupDropdown* locale_dd_ = nullptr;
    class SignupCountryPicker* hqCountry_ = nullptr;
    class SignupCountryPicker* shopCountry_ = nullptr;
    class SignupStrengthMeter* meter_ = nullptr;
    class QCheckBox* sameAddressBox_ = nullptr;
    QWidget* shopAddressBlock_ = nullptr;
    class QCheckBox* termsBox_ = nullptr;
    class QLabel* termsText_ = nullptr;
    class QLabel* termsError_ = nullptr;
    class QLabel* recap_ = nullptr;
    class QLabel* logoPreview_ = nullptr;
    class QPushButton* logoDelete_ = nullptr;
};
