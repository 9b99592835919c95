/*
 * Builds two plain pages from labels in a column: one titled after an app section with a short
 * notice, the other with a title given by its caller and a back button. Both follow the same
 * order: widgets are created first, then retranslate() fills in their text, and changeEvent() runs
 * it again on a language change. Neither page loads any data.
 */
#include "app/pages/stand_in_pages.h"

#include "app/kit/page_stack.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
// The colour goes through the palette rather than a style sheet, and word wrap lets a long
// translation break onto further lines.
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
    // mid(11) drops the first eleven characters of the section's text, so the object name ends
    // with whatever follows them.
    setObjectName(QStringLiteral("sectionPage_") + toString(section).mid(11));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpacing::xl, CorvantaSpacing::xl, CorvantaSpacing::xl, CorvantaSpacing::xl);
    title_ = label({}, corvantaTitleFont(CorvantaFontSize::title1, QFont::ExtraBold), CorvantaColors::ink, this);
    title_->setObjectName(QStringLiteral("sectionTitle"));
    note_ = label({}, corvantaBodyFont(CorvantaFontSize::body), CorvantaColors::slate, this);
    col->addWidget(title_);
    col->addSpacing(CorvantaSpacing::sm);
    col->addWidget(note_);
    col->addStretch(1);
    // Has to come last: retranslate() writes to title_ and note_, which must exist by then.
    retranslate();
}

void StandInSectionPage::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

void StandInSectionPage::retranslate() {
    title_->setText(sectionLabel(AppLocalizations::current(), section_));
    note_->setText(QCoreApplication::translate("StandInPages", "Cette section arrive bientôt."));
}

StandInPushedPage::StandInPushedPage(const QString& objectName, Tr3 title, QWidget* parent)
    : QWidget(parent), titleText_(std::move(title)) {
    setObjectName(objectName);
    // Without a filled background, whatever lies behind the page would show through.
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpacing::xl, CorvantaSpacing::lg, CorvantaSpacing::xl, CorvantaSpacing::xl);
    back_ = new QPushButton(this);
    back_->setObjectName(QStringLiteral("standInBack"));
    back_->setFlat(true);
    back_->setCursor(Qt::PointingHandCursor);
    title_ = label({}, corvantaTitleFont(CorvantaFontSize::title1, QFont::ExtraBold), CorvantaColors::ink, this);
    col->addWidget(back_, 0, Qt::AlignLeft);
    col->addSpacing(CorvantaSpacing::md);
    col->addWidget(title_);
    col->addStretch(1);
    // With the page as context, the connection ends when the page does.
    connect(back_, &QPushButton::clicked, this, [this] { PageStack::pop(this); });
    retranslate();
}

void StandInPushedPage::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

void StandInPushedPage::retranslate() {
    // titleText_ is kept as a Tr3 rather than a finished string, so its text can be asked for
    // again after a language change.
    title_->setText(titleText_.text());
    back_->setText(QStringLiteral("← ") + QCoreApplication::translate("StandInPages", "Retour"));
}

// The help page has its own screen now; nothing of the shell is left to stand in for.
void installStandInShellActions() {}
