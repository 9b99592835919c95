#include "app/pages/security/security_page_support.h"

#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"

#include <QDateTime>
#include <QPushButton>

void pushSecurityListPage(QWidget* from, ListScreenBase* page, std::function<void()> closed) {
    page->setAutoFillBackground(true);
    auto* back = new QPushButton(QStringLiteral("← ") + AppLocalizations::text(u"Back", u"Retour", u"Geri"), page);
    back->setObjectName(page->name() + QStringLiteral("Back"));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    QObject::connect(back, &QPushButton::clicked, page, [page] { PageStack::pop(page); });
    page->addTopWidget(back);
    PageStack::push(from, page, std::move(closed));
}

void securitySnack(QWidget* context, const QString& text, bool success) {
    CorvantaSnackBar::Options o;
    o.background = QColor::fromRgba(success ? 0xFF10B981 : 0xFFEF4444);
    CorvantaSnackBar::show(context, text, o);
}

bool securityIsActive(const QJsonValue& value) {
    return value.isBool() ? value.toBool() : (value.isDouble() && value.toDouble() == 1.0);
}

QString securityFormatDate(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return QStringLiteral("—");
    const QString text = ApiRead::text(value).value_or(QString());
    if (text.isEmpty()) return QStringLiteral("—");
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid()) return text;
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}
