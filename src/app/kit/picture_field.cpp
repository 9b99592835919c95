/*
 * Builds a form field around a picture box, a remove button and a small state shared by their
 * handlers. Picking or removing changes that state, redraws the box and tells the sheet that the
 * field changed. The form later reads the value from the same state, not from the widgets, so the
 * stored picture is never sent back as if it were new.
 */
#include "app/kit/picture_field.h"

#include "app/kit/picture.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QVBoxLayout>
#include <memory>

namespace {
// What the user did since the field was built. With neither member set the stored picture stands;
// a pick clears `removed`, and a removal clears `picked`.
struct PictureFieldState {
    std::optional<QString> picked;
    bool removed = false;
};
} // namespace

FieldSpec pictureField(const QString& key, const PictureFieldTexts& texts, const QString& storedUrl, bool hasStored,
                       bool editing) {
    return FieldSpec::customField(key, [=](FormSheet* sheet) -> FormFieldEditor {
        // Held by shared pointer because the click handlers and the value function outlive this
        // call and must see the same changes.
        auto state = std::make_shared<PictureFieldState>();
        auto* host = new QWidget;
        auto* col = new QVBoxLayout(host);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(CorvantaSpace::sm);
        col->addWidget(new CorvantaText(texts.label.text(), CorvantaType::font(TypeStyle::label),
                                        CorvantaRole::color(CorvantaRole::textBody)));
        auto* box = new PictureBox(texts.icon ? texts.icon : LucideIcons::imagePlus, 36);
        box->setObjectName(sheet->form().name + u'_' + key + QStringLiteral("Box"));
        box->setFixedHeight(140);
        box->setCursor(Qt::PointingHandCursor);
        box->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1.5px solid %2; border-radius: 16px; }")
                               .arg(CorvantaRole::css(CorvantaRole::surfacePage), CorvantaRole::css(CorvantaRole::borderSubtle)));
        auto* remove = new CorvantaButton(texts.remove.text(), CorvantaButton::Look::ghost, QColor::fromRgba(texts.removeColor));
        remove->setObjectName(sheet->form().name + u'_' + key + QStringLiteral("Remove"));
        remove->setLeadingIcon(LucideIcons::trash2, 16);
        col->addWidget(box);
        col->addWidget(remove, 0, Qt::AlignLeft);
        // The shown picture: the picked one, else the stored one unless removed.
        auto refresh = [=] {
            // Depends on `hasStored`, not on the address: a stored picture with an empty address
            // shows the placeholder, yet can still be removed.
            const bool storedShown = hasStored && !state->removed && !state->picked;
            const QString shown = state->picked ? *state->picked : storedShown ? storedUrl : QString();
            box->setSource(shown);
            box->setPrompt(texts.prompt.text());
            remove->setVisible(state->picked || storedShown);
        };
        refresh();
        QPointer<FormSheet> guard(sheet);
        QObject::connect(box, &PictureBox::clicked, box, [=] {
            KitImagePicker::pick(box, [=](KitImagePicker::Outcome outcome, PickedImage image) {
                // The picker answers later, when the sheet may be gone, so this test comes before
                // any widget is touched.
                if (!guard) return;
                if (outcome == KitImagePicker::Outcome::cancelled) return;
                if (outcome == KitImagePicker::Outcome::failed) return guard->setError(texts.pickerFailed.text());
                // Counts the file's raw bytes, and exactly 2097152 still passes; as Base64 that is
                // 2796204 characters. A refused file leaves the earlier pick in place.
                if (image.bytes.size() > kPictureMaxBytes) return guard->setError(texts.tooHeavy.text());
                state->picked = KitImagePicker::dataUrl(image);
                state->removed = false;
                guard->setError({});
                refresh();
                guard->fieldChanged(key);
            });
        });
        QObject::connect(remove, &QPushButton::clicked, remove, [=] {
            // Drops the pick and hides the stored picture in one click: removing a fresh pick does
            // not bring the stored one back.
            state->picked.reset();
            state->removed = true;
            refresh();
            if (guard) guard->fieldChanged(key);
        });
        FormFieldEditor ed;
        ed.widget = host;
        ed.value = [state, editing]() -> QJsonValue {
            // A pick wins over a removal. Undefined, unlike the empty text, means no change; a new
            // record whose pick was removed gives it too.
            if (state->picked) return *state->picked;
            if (editing && state->removed) return QString();
            return QJsonValue(QJsonValue::Undefined);
        };
        return ed;
    });
}
