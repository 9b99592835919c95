/*
 * Builds a fixed page with a title, a line saying there are no notifications and a back button
 * that pops the page off the stack. It reads no data, so the text stays the same whatever has been
 * received.
 */
#include "superadmin/pages/platform_notifications_stand_in.h"

#include "app/kit/page_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "superadmin/widgets/platform_widgets.h"

#include <QPushButton>
#include <QVBoxLayout>

PlatformNotificationsStandIn::PlatformNotificationsStandIn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("platformNotifications"));
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 16, 24, 24);
    auto* back = new QPushButton(QStringLiteral("← Retour"), this);
    back->setObjectName(QStringLiteral("platformNotificationsBack"));
    back->setFlat(true);
    connect(back, &QPushButton::clicked, this, [this] { PageStack::pop(this); });
    col->addWidget(back, 0, Qt::AlignLeft);
    col->addWidget(platformLabel(QStringLiteral("Notifications"), corvantaTitleFont(26, QFont::ExtraBold), QColor(0xFF0F172A), this));
    col->addWidget(platformLabel(QStringLiteral("Aucune notification"), corvantaBodyFont(14), QColor(0xFF64748B), this));
    // Takes up the remaining height, keeping the content together at the top.
    col->addStretch(1);
}
