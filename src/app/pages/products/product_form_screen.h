#pragma once

// The page on which a product is created or edited, in five steps
// (Informations, Prices, Stock, Images, Codes). It closes with true only
// after a successful save; leaving it gives no value.

#include "app/pages/products/product_form_state.h"

#include <QJsonObject>
#include <QPointer>
#include <array>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ProductFormStepper;
class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class CorvantaProgressRing;
class ProductCodesDisplay;

class ProductFormScreen : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<ProductsFilterMeta> meta;
        std::optional<QJsonObject> initial;
        std::optional<qint64> productId;
        QString scannedCode; // a new product prefilled from this code
    };
    ProductFormScreen(Options options, QWidget* parent = nullptr);
    ~ProductFormScreen() override;

    static ProductFormScreen* open(QWidget* from, Options options, std::function<void(std::optional<bool>)> done);

    const ProductFormState& state() const { return state_; }
    int step() const { return step_; }
    std::optional<QString> error() const { return error_; }
    bool isSaving() const { return saving_; }
    bool isScanning() const { return scanning_; }
    // An edit's refresh of its product has not answered yet.
    bool isLoadingProduct() const { return loadingProduct_; }

    // Test seams.
    static void setClockForTesting(std::function<qint64()> nowMs);
    // Picks image files instead of the open-file dialog; an empty function restores the dialog.
    using FilesPicker = std::function<void(QWidget*, std::function<void(std::optional<QStringList>)>)>;
    static void setFilesPickerForTesting(FilesPicker picker);
    // Where prefill photos are downloaded (defaults to http and https only).
    static bool isFetchablePhotoUrl(const QUrl& url);

    // The scan road with a code already read (camera, wedge scanner or typed).
    void lookupScannedCode(const QString& code);

protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    // ---- frame
    void buildFrame();
    void retranslateFrame();
    // now: a step not shown too, at once.
    void rebuildStep(int index, bool now = false);
    void buildStaleStepsLater();
    void rebuildAll();
    void refreshLive(); // margin, preview, recap: what follows the typing
    void setError(std::optional<QString> text);
    void setSaving(bool saving);
    void showStepWithError(int index, std::optional<QString> message);
    void setStepShown(int index);
    QStringList stepTitles() const;

    // ---- start-up
    void bootstrap();
    void loadMetaIfNeeded(std::function<void()> then);
    void loadProductDetailForEdit();
    void refreshLoadGate();
    void focusFirstField();
    void orderTabs();
    void genSku(std::function<void()> then = {});

    // ---- moving and saving
    void next();
    void back();
    void goStep(int index);
    bool validateAllSteps();
    void save();
    void finish(std::optional<bool> result);

    // ---- steps
    QWidget* stepInfo();
    QWidget* stepPrices();
    QWidget* stepStock();
    QWidget* stepImages();
    QWidget* stepCodes();
    QWidget* variantsEditor(QWidget* parent);
    QWidget* bundleEditor(QWidget* parent);
    QWidget* tiersEditor(QWidget* parent);
    QWidget* warehouseSection(const QString& shopName, const QList<QJsonObject>& warehouses, bool enabled,
                              QWidget* parent);
    QWidget* lotCard(QWidget* parent);
    QWidget* recapCard(QWidget* parent);

    // ---- images, codes, scan
    void pickImages();
    void addPickedFiles(const QStringList& files);
    void ensureProductCodes(bool onlyMissing, std::function<void()> then);
    void generateCodesAuto();
    void scanAndPrefillProduct();
    void continueWithPrefill(const QJsonObject& answer, const QString& scanned);
    void downloadProductImage(const QString& url, std::function<void()> then);
    void pickBundleProduct(int index);

    Options options_;
    ProductFormState state_;
    int step_ = 0;
    bool saving_ = false;
    bool loadingProduct_ = false;
    bool scanning_ = false;
    std::optional<QString> error_;
    std::shared_ptr<std::optional<bool>> result_ = std::make_shared<std::optional<bool>>();
    bool advancedOpen_ = false;
    bool qtyPricesOpen_ = false;
    bool variantsOpen_ = true;
    bool bundleOpen_ = true;

    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    CorvantaProgressRing* loadingRing_ = nullptr;
    // An edited product is shown and saved only once it was read.
    class LoadStateView* loadState_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    bool recordRead_ = true;
    bool focusedOnce_ = false; // the name took the focus once
    // Only the step shown is built at once; the others (stale) follow on a
    // turn of their own after the form's first frame, or as one is shown.
    bool firstPainted_ = false;
    bool staleStepsQueued_ = false;
    std::array<bool, 5> staleSteps_{};
    QPushButton* backArrow_ = nullptr;
    QPushButton* scanButton_ = nullptr;
    ProductFormStepper* stepper_ = nullptr;
    QWidget* errorBanner_ = nullptr;
    QLabel* errorText_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QList<QScrollArea*> scrolls_;
    QPushButton* backButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    // Live parts, rebuilt with their step.
    QPointer<QLabel> marginLine_;
    QPointer<QLabel> marginBadge_;
    QPointer<ProductCodesDisplay> preview_;
    QPointer<QWidget> recap_;
    QPointer<QPushButton> generateButton_;
    QNetworkAccessManager* photoClient_ = nullptr;
};

void registerProductEditorScreens();
