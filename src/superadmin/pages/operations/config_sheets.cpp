/*
 * Builds two sheets for platform settings: one creates or edits a single key, the other edits a
 * whole group at once. The key sheet is a FormSpec whose submit posts "create" or "update"; an
 * entry overridden by .env gets a read-only view instead. The group sheet fetches its items,
 * builds an editor per key, keeps the typed texts in a list beside the items as read, and filters
 * both through ConfigGroupSheet::values into one "bulk_update". Replies come back through
 * callbacks, so a view or opener that may be gone by then is held in a QPointer.
 */
#include "superadmin/pages/operations/config_sheets.h"

#include "app/theme/corvanta_roles.h"

#include "app/kit/form_sheet.h"
#include "app/kit/sheet.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/services/platform_role.h"
#include "superadmin/services/platform_config_api.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Compared as an exact text in two places: when the key form fills its value field and when the
// group save picks what to send. A text that differs from it by one character counts as a new
// value.
const QString kConfigMask = QStringLiteral("********");

// An entry's key shown as it is: an update never sends it.
FieldSpec configKeyLabel(const QString& key) {
    // The key is captured by value because the builder may run after the caller's string is gone.
    // The getter returns Undefined, so the label adds no text to the form's values.
    return FieldSpec::customField(QStringLiteral("config_key_shown"), [key](FormSheet*) {
        auto* l = new QLabel(QStringLiteral("🔑  ") + key);
        l->setObjectName(QStringLiteral("configFormKey"));
        l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-family:monospace;font-weight:800;font-size:@font.headline;color:@slate900")));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return FormFieldEditor{l, [] { return QJsonValue(QJsonValue::Undefined); }, {}};
    });
}

// The read-only view of a key that the server's .env sets.
QWidget* configLockedView(CorvantaModalRoute* route, const QJsonObject& e) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("configFormLocked"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
    col->setSpacing(CorvantaSpace::smPlus);
    col->addWidget(platformSheetHeader(QStringLiteral("configForm"), LucideIcons::pencil,
                                       QStringLiteral("Modifier le paramètre"), QStringLiteral("platform_config"),
                                       [route] { route->closeWithoutValue(); }));
    // Without a preview the bracket reads "(prioritaire)", so the sentence stays whole and still
    // tells that .env wins over the stored value.
    auto* banner = new QLabel(QStringLiteral("Valeur définie dans .env (") +
                              platformText(e, "env_value_preview", QStringLiteral("prioritaire")) +
                              QStringLiteral("). Modifiez le fichier .env sur le serveur."));
    banner->setObjectName(QStringLiteral("configFormEnvBanner"));
    banner->setWordWrap(true);
    banner->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@amber50;color:@amber800;border:1px solid @amber200;border-radius:12px;padding:@space.smPlus")));
    col->addWidget(banner);
    // Adds a caption and its text as two rows. An empty text becomes a dash, so a missing
    // description does not look like a layout gap. Capturing by reference works because the lambda
    // is called only inside this function.
    auto add = [&](const QString& label, const QString& text, bool mono) {
        auto* l = new QLabel(label);
        l->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@slate500;font-weight:600")));
        auto* v = new QLabel(text.isEmpty() ? QStringLiteral("—") : text);
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (mono) v->setStyleSheet(QStringLiteral("font-family:monospace;font-weight:800"));
        col->addWidget(l);
        col->addWidget(v);
    };
    add(QStringLiteral("Clé"), platformText(e, "config_key"), true);
    // The readable group label is preferred; the raw group code stands in when the entry carries
    // no label.
    add(QStringLiteral("Groupe"), platformText(e, "config_group_label", platformText(e, "config_group")), false);
    // Reads the display text and not config_value, so this view shows what the server prepared for
    // the screen and never the raw field.
    add(QStringLiteral("Valeur"), platformText(e, "config_value_display"), false);
    add(QStringLiteral("Description"), platformText(e, "description"), false);
    return w;
}

// Edits the keys of one group. load() fetches, build() turns the items into fields, setField()
// records what is typed and save() posts the result. items_ keeps the flags as the server gave
// them and fields_ the current texts; save() needs both to decide what may be sent.
class ConfigGroupView : public QWidget {
public:
    ConfigGroupView(CorvantaModalRoute* route, QWidget* opener, QString group, const QString& label)
        : route_(route), opener_(opener), group_(std::move(group)) {
        setObjectName(QStringLiteral("configGroupSheet"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        col->setSpacing(CorvantaSpace::smPlus);
        col->addWidget(platformSheetHeader(QStringLiteral("configGroup"), LucideIcons::slidersHorizontal, label,
                                           QStringLiteral("Édition groupée"), [route] { route->closeWithoutValue(); }));
        // The order in which pages are added is their index, and load() and build() switch by
        // number: 0 is the spinner, 1 the error with its retry button, 2 the form. A page inserted
        // between them would shift those numbers.
        stack_ = new QStackedWidget(this);
        auto* spinner = new QWidget;
        auto* sl = new QVBoxLayout(spinner);
        sl->addWidget(new CorvantaProgressRing(28, 3, QColor(CorvantaPalette::indigo600), spinner), 0, Qt::AlignCenter);
        stack_->addWidget(spinner);
        auto* err = new QWidget;
        auto* el = new QVBoxLayout(err);
        errorText_ = new QLabel(err);
        errorText_->setObjectName(QStringLiteral("configGroupError"));
        errorText_->setWordWrap(true);
        errorText_->setAlignment(Qt::AlignCenter);
        auto* retry = platformButton(QStringLiteral("Réessayer"), true, err);
        retry->setObjectName(QStringLiteral("configGroupRetry"));
        connect(retry, &QPushButton::clicked, this, [this] { load(); });
        el->addWidget(errorText_);
        el->addWidget(retry, 0, Qt::AlignCenter);
        stack_->addWidget(err);
        form_ = new QWidget;
        formCol_ = new QVBoxLayout(form_);
        formCol_->setContentsMargins(0, 0, 0, 0);
        formCol_->setSpacing(CorvantaSpace::smPlus);
        // The fields scroll when the window is shorter than the sheet; Save stays pinned under them.
        auto* body = new KeyboardAdaptiveScrollBody({form_}, {}, 0);
        body->setObjectName(QStringLiteral("configGroupBody"));
        body->setAccessibleName(QStringLiteral("Paramètres du groupe"));
        stack_->addWidget(body);
        col->addWidget(stack_, 1);
        save_ = platformButton(QStringLiteral("Enregistrer le groupe"), true);
        save_->setObjectName(QStringLiteral("configGroupSubmit"));
        connect(save_, &QPushButton::clicked, this, [this] { save(); });
        col->addWidget(save_);
        // Must stay last: load() switches stack_ and hides save_ at once, and save_ is null until
        // the button above has been created.
        load();
    }

private:
    void load() {
        stack_->setCurrentIndex(0);
        save_->hide(); // nothing is saved over a group that was not read
        // The reply can arrive after the sheet was closed. The QPointer then reads null and the
        // callback leaves before it touches a member.
        QPointer<ConfigGroupView> self(this);
        PlatformConfigApi::instance().fetchGroup(group_, this, [self](PlatformRead<PlatformConfigGroup> r) {
            if (!self) return;
            if (!r.data) {
                // The fallback covers both a missing error and an empty one. *r.error is reached
                // only when the text is not empty, so the optional is known to hold a value there.
                self->errorText_->setText(r.error.value_or(QString()).isEmpty() ? QStringLiteral("Erreur") : *r.error);
                self->stack_->setCurrentIndex(1);
                return;
            }
            self->build(r.data->items);
        });
    }

    void build(const QList<QJsonObject>& items) {
        // The items are kept for save(): their env_overridden and is_sensitive flags decide there
        // which texts are left out.
        items_ = items;
        fields_.clear();
        // takeAt() hands over the layout item, which does not own its widget, so the two are
        // deleted separately. A stretch has no widget, and deleting the null pointer does nothing.
        while (QLayoutItem* it = formCol_->takeAt(0)) {
            delete it->widget();
            delete it;
        }
        if (group_ == u"mail") {
            auto* note = new QLabel(QStringLiteral("Le mot de passe SMTP (MAIL_PASSWORD) se configure uniquement dans le "
                                                   "fichier .env. Les variables .env priment sur la base."));
            note->setObjectName(QStringLiteral("configGroupMailNote"));
            note->setWordWrap(true);
            note->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background:@blue50;color:@blue900;border-radius:12px;padding:@space.smPlus")));
            formCol_->addWidget(note);
        }
        for (const QJsonObject& item : items) {
            const QString key = platformText(item, "config_key");
            // An item without a key gets no field, since the save sends texts by key and would
            // have no name for it.
            if (key.isEmpty()) continue;
            // For a key set by .env the field shows the .env preview when there is one. With a
            // stored "a" and a preview "b", the disabled field reads "b". That text also enters
            // fields_, but values() skips overridden keys, so the preview is not written to the
            // stored setting.
            const bool env = platformIsTrue(item.value(QLatin1String("env_overridden")));
            QString initial = platformText(item, "config_value_display");
            if (env && item.contains(QLatin1String("env_value_preview"))) initial = platformText(item, "env_value_preview");
            // A later item with the same key replaces the earlier one's field.
            for (int i = 0; i < fields_.size(); ++i)
                if (fields_[i].first == key) {
                    fields_.removeAt(i);
                    break;
                }
            const QString description = platformText(item, "description", key);
            if (group_ == u"mail" && key == u"mail_encryption") {
                // The kit's choice field: it changes only on a choice made, never under the wheel.
                CorvantaSelectFieldBase::Look look;
                look.label = description;
                look.enabled = !env;
                // The box knows two choices, and whatever is not "ssl" in any letter case appears
                // as TLS. "SSL" selects SSL; an empty text selects TLS.
                auto* box = new CorvantaSelectField<QString>(
                    look, {{QStringLiteral("tls"), QStringLiteral("TLS (587)")}, {QStringLiteral("ssl"), QStringLiteral("SSL (465)")}},
                    initial.toLower() == u"ssl" ? QStringLiteral("ssl") : QStringLiteral("tls"),
                    [this, key](QString value) { setField(key, value.isEmpty() ? QStringLiteral("tls") : value); });
                box->setObjectName(QStringLiteral("configGroup_") + key);
                // The list starts with the text as read and not with the choice shown, so the
                // stored spelling goes back unchanged until the operator makes a choice.
                fields_ << qMakePair(key, initial);
                formCol_->addWidget(box);
                continue;
            }
            auto* label = new QLabel(description);
            label->setStyleSheet(CorvantaStyle::themed(QStringLiteral("font-weight:700;color:@slate900")));
            formCol_->addWidget(label);
            auto* edit = new QLineEdit(initial);
            edit->setObjectName(QStringLiteral("configGroup_") + key);
            // The technical key stays visible as the placeholder of an empty field, since the
            // caption above may show the description instead.
            edit->setPlaceholderText(key);
            // Hides what is typed, and the mask when the server sent one. The field still holds
            // the mask as ordinary text, which is how values() recognises a secret nobody changed.
            if (platformIsTrue(item.value(QLatin1String("is_sensitive")))) edit->setEchoMode(QLineEdit::Password);
            if (env) {
                edit->setEnabled(false);
                edit->setStyleSheet(CorvantaStyle::themed(QStringLiteral("QLineEdit{border:1px solid @amber500;background:@slate50;border-radius:8px;padding:@space.s}")));
            }
            fields_ << qMakePair(key, initial);
            // textEdited fires for the user's typing and not for setText(), so fields_ follows
            // real edits only. The key is captured by value because the loop variable ends with
            // each turn.
            connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& t) { setField(key, t); });
            formCol_->addWidget(edit);
        }
        if (group_ == u"mail") {
            // Created here and not in the constructor because it belongs to the form column, which
            // build() empties and fills again. test_ therefore stays null in groups other than
            // mail.
            test_ = platformButton(QStringLiteral("Envoyer un email de test"), false);
            test_->setObjectName(QStringLiteral("configGroupTestMail"));
            connect(test_, &QPushButton::clicked, this, [this] { testMail(); });
            formCol_->addWidget(test_);
        }
        formCol_->addStretch(1);
        // Shown only once the fields stand, together with the save button that load() had hidden.
        stack_->setCurrentIndex(2);
        save_->show();
    }

    // Changes the text of a known key and adds nothing: a key without an entry in fields_ is
    // ignored.
    void setField(const QString& key, const QString& text) {
        for (auto& f : fields_)
            if (f.first == key) f.second = text;
    }

    // Sends the group in one request. saving_ stops a second call while the first is out, and the
    // route is locked so that the sheet cannot be closed before the outcome is known.
    void save() {
        if (saving_) return;
        saving_ = true;
        save_->setEnabled(false);
        route_->setCloseLocked(true);
        PlatformActionArgs args;
        args.fields = {{QStringLiteral("group"), group_},
                       {QStringLiteral("values"), ConfigGroupSheet::values(items_, fields_)}};
        QPointer<ConfigGroupView> self(this);
        PlatformConfigApi::instance().postAction(QStringLiteral("bulk_update"), args, this, [self](ApiActionResult r) {
            if (!self) return;
            // The button and the lock are restored before the outcome is looked at. After a
            // failure the sheet stays open with the typed texts, ready for another try, and after
            // a success the route is no longer locked when close(true) is called.
            self->saving_ = false;
            self->save_->setEnabled(true);
            self->route_->setCloseLocked(false);
            if (!r.success) return platformShowError(self, r.error.value_or(QString()));
            // Both the opener and the text are copied out first, because closing the route may
            // destroy this view. Nothing after close(true) reads self, and the message goes to the
            // opener, which is still on screen.
            QPointer<QWidget> opener = self->opener_;
            const QString text = ConfigGroupSheet::savedText(r);
            self->route_->close(true);
            if (opener) CorvantaSnackBar::show(opener, text);
        });
    }

    // Asks for a test e-mail with empty arguments, so texts typed in the form but not yet saved
    // play no part in it. The route is not locked here: the sheet may be closed during the wait,
    // and the callback then does nothing.
    void testMail() {
        if (testing_) return;
        testing_ = true;
        test_->setEnabled(false);
        QPointer<ConfigGroupView> self(this);
        PlatformConfigApi::instance().postAction(QStringLiteral("test_mail"), {}, this, [self](ApiActionResult r) {
            if (!self) return;
            self->testing_ = false;
            self->test_->setEnabled(true);
            if (r.success) CorvantaSnackBar::show(self, r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Email envoyé"));
            else platformShowError(self, r.error && !r.error->isEmpty() ? *r.error : QStringLiteral("Échec envoi"));
        });
    }

    CorvantaModalRoute* route_;
    // The opener belongs to another part of the window and can disappear while the sheet is open,
    // so it is tested before each use.
    QPointer<QWidget> opener_;
    QString group_;
    QStackedWidget* stack_;
    QLabel* errorText_;
    QWidget* form_;
    QVBoxLayout* formCol_;
    QPushButton* save_ = nullptr;
    QPushButton* test_ = nullptr;
    QList<QJsonObject> items_;
    // Key and current text, in the order of the items. build() removes an earlier pair with the
    // same key, so a key occurs at most once.
    QList<QPair<QString, QString>> fields_;
    bool saving_ = false;
    bool testing_ = false;
};
} // namespace

// Example: " Ma Clé-1 " is trimmed and lower-cased to "ma clé-1", then the space, the "é" and the
// hyphen each become "_", giving "ma_cl__1". Runs of "_" are not merged, and an empty input stays
// empty.
QString ConfigFormSheet::normalizedKey(const QString& typed) {
    QString key = typed.trimmed().toLower();
    for (QChar& c : key)
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_')) c = u'_';
    return key;
}

// The key is normalized here, at the last step before sending, so the form may hold it as typed.
// The description is trimmed but the value is passed on untouched, because spaces at its ends can
// be part of the setting.
QJsonObject ConfigFormSheet::fields(bool creating, const QString& key, const QString& value, const QString& description,
                                    const QString& group) {
    QJsonObject f;
    if (creating) f.insert(QStringLiteral("config_key"), normalizedKey(key));
    f.insert(QStringLiteral("config_value"), value);
    f.insert(QStringLiteral("description"), description.trimmed());
    f.insert(QStringLiteral("config_group"), group);
    return f;
}

// An absent entry means creation. The form then starts from an empty object, so the fallbacks
// below supply its first values, such as the group "general".
FormSpec ConfigFormSheet::form(QWidget* context, const QJsonObject& filters, const std::optional<QJsonObject>& entry) {
    const bool creating = !entry;
    const QJsonObject e = entry.value_or(QJsonObject{});
    FormSpec f;
    f.name = QStringLiteral("configForm");
    f.title = (creating ? Tr3::untranslated(u"Nouveau paramètre") : Tr3::untranslated(u"Modifier le paramètre"));
    f.subtitle = Tr3::untranslated(u"platform_config");
    f.icon = creating ? LucideIcons::settings2 : LucideIcons::pencil;
    f.submitLabel = Tr3::untranslated(u"Enregistrer");
    if (creating) {
        FieldSpec key = FieldSpec::text(QStringLiteral("config_key"), Tr3::untranslated(u"Clé (snake_case)"), Tr3::untranslated(u"ma_cle_config"))
                            .require(Tr3::untranslated(u"Clé requise"));
        // A key named like a credential is a secret setting.
        key.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
            if (platformMay(PlatformReserved::secretSettings) || !platformConfigKeyIsSecret(v.toString())) return std::nullopt;
            return Tr3::untranslated(u"Clé secrète : réservée aux Super Admin");
        };
        f.fields << key;
    }
    else f.fields << configKeyLabel(platformText(e, "config_key"));

    QList<SelectChoice> groups;
    // The entry's own group is always offered, even when this operator may not write to it, so
    // that saving another field does not move the key. Example: an entry in "mail", opened by
    // someone limited to general and branding, lists those two and "mail".
    const QString group = platformText(e, "config_group", QStringLiteral("general"));
    bool known = false;
    for (const QJsonValue& g : filters.value(QLatin1String("groups")).toArray()) {
        const QJsonObject o = g.toObject();
        const QString value = platformText(o, "value");
        known = known || value == group;
        // Support is offered only the groups it may write (general, branding).
        if (value != group && !platformMayWriteConfigGroup(value)) continue;
        groups << SelectChoice{QJsonValue(value), Tr3::untranslated(platformText(o, "label"))};
    }
    // A group the options lack is kept as it is, unless the operator picks another.
    if (!known) groups << SelectChoice{QJsonValue(group), Tr3::untranslated(group)};
    f.fields << FieldSpec::select(QStringLiteral("config_group"), Tr3::untranslated(u"Groupe"), groups).from(group);

    const bool sensitive = platformIsTrue(e.value(QLatin1String("is_sensitive")));
    // The display text wins as soon as the entry carries that field, even when it is empty; the
    // raw value is read only when the field is absent.
    QString value = e.contains(QLatin1String("config_value_display")) ? platformText(e, "config_value_display")
                                                                      : platformText(e, "config_value");
    // A masked secret opens as an empty field, matching the hint "Laisser vide pour conserver".
    // Otherwise the eight asterisks would be sent as the new value.
    if (value == kConfigMask) value.clear();
    FieldSpec valueField = sensitive ? FieldSpec::password(QStringLiteral("config_value"), Tr3::untranslated(u"Valeur"))
                                     : FieldSpec::multiline(QStringLiteral("config_value"), Tr3::untranslated(u"Valeur"),
                                                            Tr3::untranslated(u"Contenu…"));
    if (sensitive) valueField.hint = Tr3::untranslated(u"Laisser vide pour conserver");
    // Keeps spaces and line breaks at the ends of the value, which the form would otherwise be
    // free to cut.
    valueField.trim = false;
    f.fields << valueField.from(value);
    f.fields << FieldSpec::multiline(QStringLiteral("description"), Tr3::untranslated(u"Description"),
                                     Tr3::untranslated(u"Usage de ce paramètre…"))
                    .from(platformText(e, "description"));
    QPointer<QWidget> opener(context);
    // When creating, this is Undefined; submit uses it only for an update.
    const QJsonValue id = e.value(QLatin1String("id"));
    f.submit = [creating, id, opener](const FormValues& v, QObject* rx, FormSpec::Done sent) {
        PlatformActionArgs args;
        if (!creating) args.id = id;
        args.fields = ConfigFormSheet::fields(creating, v.text(QStringLiteral("config_key")), v.text(QStringLiteral("config_value")),
                                              v.text(QStringLiteral("description")), v.text(QStringLiteral("config_group")));
        PlatformConfigApi::instance().postAction(creating ? QStringLiteral("create") : QStringLiteral("update"), args, rx,
                                                 [opener, sent](ApiActionResult r) {
                                                     // Outcome and text are worked out before sent(r),
                                                     // which hands the result to the form and may close
                                                     // it. The message is then shown on the opener, if it
                                                     // still exists.
                                                     const bool ok = r.success;
                                                     const QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Enregistré");
                                                     sent(r);
                                                     if (ok && opener) CorvantaSnackBar::show(opener, text);
                                                 });
    };
    return f;
}

void ConfigFormSheet::open(QWidget* context, const QJsonObject& filters, const std::optional<QJsonObject>& entry,
                           std::function<void(std::optional<bool>)> done) {
    // An overridden key never reaches the editable form. The locked view has no submit and its
    // header closes the route without a value, so done is not told of a save.
    if (entry && platformIsTrue(entry->value(QLatin1String("env_overridden")))) {
        const QJsonObject e = *entry;
        Sheet::open<bool>(context, Sheet::Kind::form, [e](CorvantaModalRoute* route) { return configLockedView(route, e); },
                          std::move(done));
        return;
    }
    FormSheet::open(context, form(context, filters, entry), std::move(done));
}

// Example: with a plain "mail_host" changed to "h", a sensitive key still showing the mask and a
// third key set by .env, the result is {"mail_host": "h"}. Unchanged plain texts are sent too. A
// sensitive field emptied by hand no longer equals the mask, so it goes out as an empty text.
QJsonObject ConfigGroupSheet::values(const QList<QJsonObject>& items, const QList<QPair<QString, QString>>& fields) {
    QJsonObject out;
    for (const auto& [key, text] : fields) {
        QJsonObject item;
        // Takes the first item with this key; its flags decide for the field.
        for (const QJsonObject& i : items)
            if (platformText(i, "config_key") == key) {
                item = i;
                break;
            }
        if (platformIsTrue(item.value(QLatin1String("env_overridden")))) continue;
        // The mask is what the server shows in place of a stored secret: sending
        // it back would overwrite the secret with the mask.
        if (platformIsTrue(item.value(QLatin1String("is_sensitive"))) && text == kConfigMask) continue;
        out.insert(key, text);
    }
    return out;
}

QString ConfigGroupSheet::savedText(const ApiActionResult& r) {
    QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Enregistré");
    // A reply without data, or without the list, counts as nothing skipped. With two skipped keys
    // and no message the text is "Enregistré (2 ignoré(s) via .env)". The number is put into the
    // suffix alone, so a "%1" inside the server's message is left as it is.
    const QJsonArray skipped = r.data ? r.data->value(QLatin1String("skipped_env")).toArray() : QJsonArray{};
    if (!skipped.isEmpty()) text += QStringLiteral(" (%1 ignoré(s) via .env)").arg(skipped.size());
    return text;
}

void ConfigGroupSheet::open(QWidget* context, const QString& group, const QString& label,
                            std::function<void(std::optional<bool>)> done) {
    // The sheet's builder holds a QPointer, so an opener destroyed before the view is made arrives
    // as null and not as a dangling pointer.
    QPointer<QWidget> opener(context);
    Sheet::open<bool>(context, Sheet::Kind::form, [opener, group, label](CorvantaModalRoute* route) {
        return new ConfigGroupView(route, opener, group, label);
    }, std::move(done));
}
