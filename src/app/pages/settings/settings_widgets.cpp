#include "app/pages/settings/settings_widgets.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

QLabel* settingsText(const QString& text, int size, QFont::Weight weight, QRgb color) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    l->setFont(corvantaBodyFont(size, weight));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(color).name()));
    return l;
}

QWidget* settingsCard(char32_t icon, const QString& title, const QString& name, QVBoxLayout** content, int spacing,
                      int titleGap) {
    using R = CorvantaRole;
    auto* card = new CorvantaBox(CorvantaDecoration::filled(QColor(R::surfaceCard), 18).withBorder(QColor(R::borderSubtle), 1));
    card->setObjectName(name);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    col->setSpacing(spacing);
    auto* head = new QHBoxLayout;
    head->setSpacing(CorvantaSpace::smPlus);
    head->addWidget(corvantaIcon(icon, 20, QColor(settingsAccentColor)));
    head->addWidget(settingsText(title, 16, QFont::ExtraBold, R::textPrimary), 1);
    col->addLayout(head);
    col->addSpacing(titleGap);
    *content = col;
    return card;
}

QWidget* settingsChoice(const QString& name, const QString& label, const QList<QPair<QString, QJsonValue>>& items,
                        const QJsonValue& value, QObject* context, std::function<void(QJsonValue)> onChanged, bool enabled,
                        int bottomMargin) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, bottomMargin);
    col->setSpacing(CorvantaSpace::s);
    QLabel* caption = settingsText(label, 12, QFont::Bold, CorvantaRole::textPrimary);
    col->addWidget(caption);
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    caption->setBuddy(combo);
    combo->setMinimumHeight(40);
    int current = -1;
    for (int i = 0; i < items.size(); ++i) {
        combo->addItem(items[i].first);
        if (items[i].second == value) current = i;
    }
    combo->setCurrentIndex(current);
    combo->setEnabled(enabled);
    QObject::connect(combo, &QComboBox::activated, context, [items, context, onChanged = std::move(onChanged)](int i) {
        if (i < 0 || i >= items.size()) return;
        QTimer::singleShot(0, context, [onChanged, v = items[i].second] { onChanged(v); });
    });
    col->addWidget(combo);
    return w;
}
