/*
 * Builds, checks and sends the create and edit forms for four kinds of reference data: currencies,
 * countries, exchange rates and tax rates. A form starts from initialValues(), which turns
 * defaults or an existing row into a map of texts, and form() lays those texts out as fields. On
 * submit the entered values are turned back into the same kind of map, passed through check(),
 * converted to typed JSON by fields() and posted as a create or an update. A missing row is what
 * marks a creation throughout. Country forms also carry a card that runs a bulk import on its own
 * request, apart from the submit.
 */
#include "superadmin/pages/operations/referential_form_sheet.h"

#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"

#include "app/kit/form_sheet.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/services/platform_config_api.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// An absent key, or one that is not an array, gives an empty list, because toArray() then returns
// an empty array. The form still opens in that case, with nothing to choose from.
QList<QJsonObject> refOptionList(const QJsonObject& filters, const char* key) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : filters.value(QLatin1String(key)).toArray())
        if (v.isObject()) out << v.toObject();
    return out;
}

// Turns option rows into select choices: the value is the row's id passed through platformInt, and
// the caller's function decides how the row reads.
QList<SelectChoice> refChoices(const QList<QJsonObject>& options, std::function<QString(const QJsonObject&)> label) {
    QList<SelectChoice> out;
    for (const QJsonObject& o : options) out << SelectChoice{QJsonValue(platformInt(o.value(QLatin1String("id")))), Tr3::untranslated(label(o))};
    return out;
}

// Only a whole number above zero counts as an id: "12" gives 12, while "", "abc", "0" and "-3" all
// give JSON null. The form uses it to preselect a choice and fields() uses it to send one, so both
// treat a missing id alike.
QJsonValue refIdValue(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? QJsonValue(id) : QJsonValue(QJsonValue::Null);
}

// A code of two or three letters, typed in capitals.
// A rate from 0 to 100 (a comma reads as a point), said under the field when it is not.
FieldSpec refPercentField(const char* key, const Tr3& label, const Tr3& hint, const QJsonValue& initial, const Tr3& problem) {
    // The same message serves an empty field and a value out of range. The bounds repeat those of
    // the percent test in check(), which runs again on submit, so change both together.
    FieldSpec f = FieldSpec::decimal(QString::fromLatin1(key), label).from(initial).require(problem);
    f.hint = hint;
    f.validate = [problem](const QJsonValue& v) -> std::optional<Tr3> {
        // Parsed with the form's own decimal(), so "5,5" is read as 5.5 and accepted. Both 0 and
        // 100 are allowed.
        const auto d = ReferentialFormSheet::decimal(platformValueText(v));
        if (d && *d >= 0 && *d <= 100) return std::nullopt;
        return problem;
    };
    return f;
}

FieldSpec refCodeField(const QString& label, const QString& hint) {
    return FieldSpec::customField(QStringLiteral("code"), [label, hint](FormSheet* sheet) {
        // The box has no parent here and is handed over in the returned editor. The label and the
        // line edit are its children, so they are destroyed with it.
        auto* box = new QWidget;
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, CorvantaSpace::sm);
        auto* l = new QLabel(label, box);
        l->setStyleSheet(QStringLiteral("font-weight:700"));
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("referentialForm_code"));
        edit->setPlaceholderText(hint);
        edit->setMaxLength(3);
        // Lower case has to be allowed, since the capitals are applied only after the key has been
        // accepted. Digits, spaces and accented letters are refused as they are typed. The minimum
        // length is not enforced here but in check().
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,3}")), edit));
        // textEdited fires for the user's typing and not for setText(), so rewriting the text
        // inside this handler does not call it again.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, sheet](const QString& t) {
            // setText() moves the cursor to the end, which would break typing in the middle. With
            // "ER" and the cursor after the E, typing "u" gives "EuR" with the cursor at 2; the
            // text becomes "EUR" and the cursor goes back to 2, not 3.
            const int at = edit->cursorPosition();
            edit->setText(t.toUpper());
            edit->setCursorPosition(at);
            // The line edit is hidden inside a custom field, so the sheet is told of the change
            // explicitly, under the same key the field was created with.
            sheet->fieldChanged(QStringLiteral("code"));
        });
        col->addWidget(l);
        col->addWidget(edit);
        // The first function reads the value and the second writes it. The writer puts the text in
        // capitals itself, because setText() does not trigger the textEdited handler above.
        return FormFieldEditor{box, [edit] { return QJsonValue(edit->text()); },
                               [edit](const QJsonValue& v) { edit->setText(v.toString().toUpper()); }};
    });
}

// Walks up from the widget itself to the nearest modal route around it. Gives null when there is
// none, or when the widget is null, so callers must test the result.
CorvantaModalRoute* refRouteOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* r = qobject_cast<CorvantaModalRoute*>(p)) return r;
    return nullptr;
}

// The country form's bulk import: asks, then imports and closes the sheet.
FieldSpec refImportCard(QPointer<QWidget> opener) {
    return FieldSpec::customField(QStringLiteral("import_all"), [opener](FormSheet* sheet) {
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("referentialFormImport"));
        // The rule is tied to the card's object name, so the background and rounded corners do not
        // spread to the check box and the label inside it. Renaming the object would lose the
        // style.
        card->setStyleSheet(CorvantaStyle::themed(QStringLiteral("#referentialFormImport{background:@indigo50;border-radius:12px}")));
        auto* row = new QHBoxLayout(card);
        auto* box = new QCheckBox(QStringLiteral("Activer tous les pays"), card);
        box->setObjectName(QStringLiteral("referentialFormImportBox"));
        auto* sub = new QLabel(QStringLiteral("Coche pour importer tout le catalogue ISO en base"), card);
        sub->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color:@indigo700")));
        auto* col = new QVBoxLayout;
        col->addWidget(box);
        col->addWidget(sub);
        row->addLayout(col);
        // The sheet can be closed while the question is open or the import is running. Each later
        // step tests this pointer first, and touches the box and the label only after that test.
        QPointer<FormSheet> guard(sheet);
        QObject::connect(box, &QCheckBox::clicked, card, [guard, box, sub, opener] {
            // The check box serves as a button: its tick is cleared at once, so a refused question
            // leaves nothing to undo. clicked, unlike toggled, is not emitted by setChecked(), so
            // this does not start the handler again.
            box->setChecked(false);
            if (!guard) return;
            QString message = QStringLiteral("Importer le catalogue mondial (~198 pays ISO) en base et les activer pour "
                                             "l'inscription et les référentiels ?");
            // A successful import closes the sheet without submitting it, so the question warns
            // about typed values only when there are some to lose.
            if (guard->isDirty()) message += QStringLiteral("\n\nLes modifications saisies dans ce formulaire seront perdues.");
            askToConfirm(guard, KitQuestion{QStringLiteral("Activer tous les pays"), message, QStringLiteral("Confirmer"), QStringLiteral("Annuler"), false},
                            [guard, box, sub, opener] {
                                if (!guard) return;
                                // Disabled until the reply arrives, so a second click cannot start
                                // another import meanwhile.
                                box->setEnabled(false);
                                sub->setText(QStringLiteral("Import en cours…"));
                                PlatformReferentialsApi::instance().postAction(
                                    QStringLiteral("import_activate_all"), QStringLiteral("countries"), {}, guard,
                                    [guard, box, sub, opener](ApiActionResult r) {
                                        if (!guard) return;
                                        // The card is restored before the result is examined, so
                                        // that after a failure the sheet stays open and the import
                                        // can be tried again.
                                        box->setEnabled(true);
                                        sub->setText(QStringLiteral("Coche pour importer tout le catalogue ISO en base"));
                                        if (!r.success) return platformShowError(guard, r.error.value_or(QString()));
                                        // An empty message in the reply is treated like an absent
                                        // one, and the fixed text is shown instead.
                                        const QString text = r.message && !r.message->isEmpty() ? *r.message : QStringLiteral("Catalogue importé");
                                        // The sheet is closed first and the message is then shown
                                        // on the widget that opened it, since the sheet is going
                                        // away. That widget may itself be gone by now, so it is
                                        // tested separately.
                                        if (auto* route = refRouteOf(guard)) route->close(true);
                                        if (opener) CorvantaSnackBar::show(opener, text);
                                    });
                            });
        });
        // The card holds no value of its own: it reads as Undefined and has no writer. fields()
        // does not look at this key either, so the import leaves no trace in the country's own
        // request.
        return FormFieldEditor{card, [] { return QJsonValue(QJsonValue::Undefined); }, {}};
    });
}

QString refText(const QJsonObject& row, const char* key, const QString& fallback = {}) {
    return platformText(row, key, fallback);
}
// Flags travel as "1" or "0" in the map of texts, the same form that submit gives to toggles and
// that fields() compares against.
QString refFlag(const QJsonObject& row, const char* key) {
    return platformIsTrue(row.value(QLatin1String(key))) ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

// The kind is used directly as an index, so the rows must stay in the order of the enum's values
// and a new kind needs its row in the matching place. The title arrays in form() follow the same
// order.
const ReferentialKindInfo& referentialKindInfo(ReferentialKind kind) {
    // The table is static, so the returned reference stays valid for the rest of the program.
    static const ReferentialKindInfo table[] = {
        {QStringLiteral("Devises"), QStringLiteral("currencies"), QStringLiteral("Nouvelle devise"), QStringLiteral("currencies_count"), LucideIcons::coins},
        {QStringLiteral("Pays"), QStringLiteral("countries"), QStringLiteral("Nouveau pays"), QStringLiteral("countries_count"), LucideIcons::flag},
        {QStringLiteral("Taux FX"), QStringLiteral("exchange_rates"), QStringLiteral("Nouveau taux de change"), QStringLiteral("exchange_rates_count"), LucideIcons::arrowLeftRight},
        {QStringLiteral("Taxes"), QStringLiteral("tax_rates"), QStringLiteral("Nouveau taux de taxe"), QStringLiteral("tax_rates_count"), LucideIcons::percent}};
    return table[int(kind)];
}

// Every comma becomes a point before parsing: "655,957" gives 655.957. Commas are therefore not
// thousands separators: "1,234" gives 1.234, and "1,234.5" becomes "1.234.5" and gives no value.
// Empty text gives no value either.
std::optional<double> ReferentialFormSheet::decimal(const QString& text) {
    bool ok = false;
    const double d = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Gives the starting texts of a form. Without a row these are the defaults plus today's date; with
// one, the row's values replace the defaults for the keys of its kind.
ReferentialFormSheet::Values ReferentialFormSheet::initialValues(ReferentialKind kind, const std::optional<QJsonObject>& row,
                                                                 const QString& today) {
    // One set of defaults covers all the kinds, so a currency's map also holds a "tax_rate", for
    // instance. These extras do no harm, because form() picks only the keys of its own kind.
    Values v{{"decimal_places", "2"}, {"thousands_separator", ","}, {"decimal_separator", "."}, {"exchange_rate", "1"},
             {"tax_rate", "0"}, {"source", "manual"}, {"type", "vat"}, {"is_default", "0"}, {"is_active", "1"}};
    if (!row) {
        v["effective_date"] = today;
        return v;
    }
    const QJsonObject& r = *row;
    switch (kind) {
    case ReferentialKind::currency:
        v["code"] = refText(r, "code");
        v["name"] = refText(r, "name");
        v["symbol"] = refText(r, "symbol");
        // The default is given again as the fallback because this assignment replaces the value
        // already in the map; without it a missing field would come out empty. The other fields
        // with a default follow the same pattern.
        v["decimal_places"] = refText(r, "decimal_places", "2");
        v["thousands_separator"] = refText(r, "thousands_separator", ",");
        v["decimal_separator"] = refText(r, "decimal_separator", ".");
        v["exchange_rate"] = refText(r, "exchange_rate", "1");
        v["is_default"] = refFlag(r, "is_default");
        break;
    case ReferentialKind::country:
        v["code"] = refText(r, "code");
        v["name"] = refText(r, "name");
        v["currency_id"] = refText(r, "currency_id");
        v["phone_code"] = refText(r, "phone_code");
        v["tax_rate"] = refText(r, "tax_rate", "0");
        v["is_active"] = refFlag(r, "is_active");
        break;
    case ReferentialKind::exchangeRate:
        v["from_currency_id"] = refText(r, "from_currency_id");
        v["to_currency_id"] = refText(r, "to_currency_id");
        v["rate"] = refText(r, "rate");
        // Keeps the date part only: "2026-05-21T00:00:00" becomes "2026-05-21", the form the field
        // asks for.
        v["effective_date"] = refText(r, "effective_date").left(10);
        v["source"] = refText(r, "source", "manual");
        break;
    case ReferentialKind::taxRate:
        v["country_id"] = refText(r, "country_id");
        v["name"] = refText(r, "name");
        v["rate"] = refText(r, "rate", "0");
        v["type"] = refText(r, "type", "vat");
        v["is_default"] = refFlag(r, "is_default");
        break;
    }
    return v;
}

// Returns the first problem found, in the order of the tests, or nothing when the values can be
// sent. The code is tested only on creation, because the edit forms have no code field and the map
// then has no such key.
std::optional<QString> ReferentialFormSheet::check(ReferentialKind kind, bool creating, const Values& v) {
    const auto text = [&](const char* k) { return v.value(QString::fromLatin1(k)).trimmed(); };
    auto percent = [](const QString& t) {
        const auto d = decimal(t);
        return d && *d >= 0 && *d <= 100;
    };
    switch (kind) {
    case ReferentialKind::currency: {
        if (creating && text("code").size() < 2) return QStringLiteral("Code ISO requis (ex. EUR)");
        if (text("name").isEmpty()) return QStringLiteral("Nom requis");
        // toInt() refuses anything but a whole number, so "2.5" and an empty text are both
        // reported.
        bool whole = false;
        text("decimal_places").toInt(&whole);
        if (!whole) return QStringLiteral("Décimales invalides");
        const auto rate = decimal(text("exchange_rate"));
        // Zero is refused as well as negative rates, unlike the percentages, where 0 is a valid
        // value.
        if (!rate || *rate <= 0) return QStringLiteral("Taux de référence invalide");
        return std::nullopt;
    }
    case ReferentialKind::country:
        if (creating && text("code").size() < 2) return QStringLiteral("Code pays requis");
        if (text("name").isEmpty()) return QStringLiteral("Nom du pays requis");
        if (!percent(text("tax_rate"))) return QStringLiteral("TVA invalide (0 à 100)");
        return std::nullopt;
    case ReferentialKind::exchangeRate: {
        const QString from = text("from_currency_id"), to = text("to_currency_id");
        // The two ids are compared as texts. Only this test sees both selects together, so
        // choosing the same currency twice is caught here and not by either field alone.
        if (from.isEmpty() || to.isEmpty() || from == to) return QStringLiteral("Devises source et cible distinctes");
        const auto rate = decimal(text("rate"));
        if (!rate || *rate <= 0) return QStringLiteral("Taux invalide");
        if (text("effective_date").isEmpty()) return QStringLiteral("Date d'effet requise");
        return std::nullopt;
    }
    case ReferentialKind::taxRate:
        if (text("country_id").isEmpty()) return QStringLiteral("Pays requis");
        if (text("name").isEmpty()) return QStringLiteral("Libellé requis");
        if (!percent(text("rate"))) return QStringLiteral("Taux invalide (0 à 100)");
        return std::nullopt;
    }
    // Each case above returns, so this is reached only by a value outside the enum's four kinds.
    return std::nullopt;
}

// Turns checked texts into typed JSON for the request. It expects check() to have passed on the
// same map: the numbers have then been parsed once already, and the value_or() fallbacks do not
// come into play.
QJsonObject ReferentialFormSheet::fields(ReferentialKind kind, bool creating, const Values& v, const QJsonObject& row) {
    const auto text = [&](const char* k) { return v.value(QString::fromLatin1(k)).trimmed(); };
    const auto flag = [&](const char* k) { return v.value(QString::fromLatin1(k)) == u"1"; };
    QJsonObject f;
    switch (kind) {
    case ReferentialKind::currency: {
        // When editing, the code is taken from the row and not sent; it serves only as the
        // stand-by for an empty symbol.
        const QString code = creating ? text("code").toUpper() : refText(row, "code");
        if (creating) f.insert("code", code);
        f.insert("name", text("name"));
        // A currency without a symbol is given its code: an empty symbol for "eur" is sent as
        // "EUR".
        f.insert("symbol", text("symbol").isEmpty() ? code.toUpper() : text("symbol"));
        f.insert("decimal_places", text("decimal_places").toInt());
        f.insert("thousands_separator", text("thousands_separator").isEmpty() ? QStringLiteral(",") : text("thousands_separator"));
        f.insert("decimal_separator", text("decimal_separator").isEmpty() ? QStringLiteral(".") : text("decimal_separator"));
        f.insert("exchange_rate", decimal(text("exchange_rate")).value_or(1));
        f.insert("is_default", flag("is_default"));
        break;
    }
    case ReferentialKind::country:
        if (creating) f.insert("code", text("code").toUpper());
        f.insert("name", text("name"));
        // The associated currency is optional, so an unset one is sent as null rather than left
        // out of the request.
        f.insert("currency_id", refIdValue(text("currency_id")));
        f.insert("phone_code", text("phone_code"));
        f.insert("tax_rate", decimal(text("tax_rate")).value_or(0));
        f.insert("is_active", flag("is_active"));
        break;
    case ReferentialKind::exchangeRate:
        f.insert("from_currency_id", refIdValue(text("from_currency_id")));
        f.insert("to_currency_id", refIdValue(text("to_currency_id")));
        f.insert("rate", decimal(text("rate")).value_or(0));
        f.insert("effective_date", text("effective_date"));
        f.insert("source", text("source").isEmpty() ? QStringLiteral("manual") : text("source"));
        break;
    case ReferentialKind::taxRate:
        f.insert("country_id", refIdValue(text("country_id")));
        f.insert("name", text("name"));
        f.insert("rate", decimal(text("rate")).value_or(0));
        f.insert("type", v.value("type"));
        f.insert("is_default", flag("is_default"));
        break;
    }
    return f;
}

// Describes the whole sheet for one kind: titles, fields with their starting values, and the
// submit step. The filters supply the options of the selects; context is the widget on which the
// success messages appear.
FormSpec ReferentialFormSheet::form(QWidget* context, ReferentialKind kind, const QJsonObject& filters,
                                   const std::optional<QJsonObject>& row) {
    const bool creating = !row;
    const Values init = initialValues(kind, row, QDate::currentDate().toString(Qt::ISODate));
    const auto initial = [&](const char* k) { return QJsonValue(init.value(QString::fromLatin1(k))); };
    // The map keeps ids as texts, and in JSON "12" and 12 are different values, so a select has to
    // start from the number.
    const auto initialId = [&](const char* k) { return refIdValue(init.value(QString::fromLatin1(k))); };
    FormSpec f;
    f.name = QStringLiteral("referentialForm");
    // Indexed by the kind, so the order must match the enum. The creation titles repeat those of
    // referentialKindInfo(); a change of wording belongs in both places.
    static const char16_t* createTitles[] = {u"Nouvelle devise", u"Nouveau pays", u"Nouveau taux de change", u"Nouveau taux de taxe"};
    static const char16_t* editTitles[] = {u"Modifier la devise", u"Modifier le pays", u"Modifier le taux", u"Modifier la taxe"};
    f.title = Tr3::untranslated(QString::fromUtf16(creating ? createTitles[int(kind)] : editTitles[int(kind)]));
    f.subtitle = Tr3::untranslated(u"Référentiels globaux");
    f.icon = creating ? referentialKindInfo(kind).icon : LucideIcons::pencil;
    f.submitLabel = (creating ? Tr3::untranslated(u"Créer") : Tr3::untranslated(u"Enregistrer"));
    const auto text = [&](const char* key, const char16_t* label, const char16_t* hint) {
        return FieldSpec::text(QString::fromLatin1(key), Tr3::untranslated(QString::fromUtf16(label)), Tr3::untranslated(QString::fromUtf16(hint))).from(initial(key));
    };
    const QList<QJsonObject> currencies = refOptionList(filters, "currencies");
    const QList<QJsonObject> countries = refOptionList(filters, "countries");
    // Both the import and the submit use this widget after a network reply, by which time it may
    // have been destroyed; the guarded pointer then reads as null.
    QPointer<QWidget> opener(context);
    switch (kind) {
    case ReferentialKind::currency:
        // The code can be entered only on creation, so its heading and field are left out when
        // editing.
        if (creating) f.fields << FieldSpec::heading(QStringLiteral("identityHeading"), Tr3::untranslated(u"Identification")) << refCodeField(QStringLiteral("Code ISO (3 lettres)"), QStringLiteral("EUR")).require(Tr3::untranslated(u"Code ISO requis (ex. EUR)"));
        // The decimals and the reference rate are plain text fields without a validator, so a
        // wrong value in them is reported by check() on submit and not while typing.
        f.fields << text("name", u"Nom", u"Euro").require(Tr3::untranslated(u"Nom requis")) << text("symbol", u"Symbole", u"€")
                 << FieldSpec::heading(QStringLiteral("formatHeading"), Tr3::untranslated(u"Format & taux")) << text("decimal_places", u"Décimales", u"2") << text("thousands_separator", u"Sépar. milliers", u",")
                 << text("decimal_separator", u"Sépar. décimal", u".") << text("exchange_rate", u"Taux de référence", u"1")
                 << FieldSpec::toggle("is_default", Tr3::untranslated(u"Devise par défaut")).from(init.value("is_default") == u"1");
        break;
    case ReferentialKind::country:
        if (creating) f.fields << FieldSpec::heading(QStringLiteral("identityHeading"), Tr3::untranslated(u"Identification")) << refCodeField(QStringLiteral("Code pays (ISO)"), QStringLiteral("FR")).require(Tr3::untranslated(u"Code pays requis"));
        // The currency select has no require(), which matches the null that fields() sends when
        // nothing is chosen.
        f.fields << text("name", u"Nom", u"France").require(Tr3::untranslated(u"Nom du pays requis"))
                 << FieldSpec::select("currency_id", Tr3::untranslated(u"Devise associée"),
                                      refChoices(currencies, [](const QJsonObject& o) {
                                          return platformText(o, "code") + QStringLiteral(" — ") + platformText(o, "name");
                                      }),
                                      Tr3::untranslated(u"Choisir une devise…"))
                        .from(initialId("currency_id"))
                 << text("phone_code", u"Indicatif téléphone", u"+33") << text("tax_rate", u"TVA par défaut (%)", u"20")
                 << FieldSpec::toggle("is_active", Tr3::untranslated(u"Pays actif")).from(init.value("is_active") == u"1")
                 << refImportCard(opener);
        break;
    case ReferentialKind::exchangeRate: {
        const auto pair = [](const QJsonObject& o) {
            return platformText(o, "code") + QStringLiteral(" (") + platformText(o, "symbol") + u')';
        };
        // One message covers a missing source, a missing target and, through check(), two equal
        // currencies.
        const Tr3 distinct = Tr3::untranslated(u"Devises source et cible distinctes");
        FieldSpec rate = FieldSpec::decimal(QStringLiteral("rate"), Tr3::untranslated(u"Taux (1 source = X cible)"))
                             .from(initial("rate"))
                             .require(Tr3::untranslated(u"Taux invalide"));
        rate.hint = Tr3::untranslated(u"655.957");
        // Applies the same rule as check(): the rate must parse and be above zero. "655,957"
        // passes, "0" does not.
        rate.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
            const auto d = ReferentialFormSheet::decimal(platformValueText(v));
            if (d && *d > 0) return std::nullopt;
            return Tr3::untranslated(u"Taux invalide");
        };
        f.fields << FieldSpec::heading(QStringLiteral("pairHeading"), Tr3::untranslated(u"Paire de devises")) << FieldSpec::select("from_currency_id", Tr3::untranslated(u"Devise source"), refChoices(currencies, pair), Tr3::untranslated(u"Devise…"))
                        .from(initialId("from_currency_id"))
                        .require(distinct)
                 << FieldSpec::select("to_currency_id", Tr3::untranslated(u"Devise cible"), refChoices(currencies, pair), Tr3::untranslated(u"Devise…"))
                        .from(initialId("to_currency_id"))
                        .require(distinct)
                 << FieldSpec::heading(QStringLiteral("rateHeading"), Tr3::untranslated(u"Taux")) << rate
                 << text("effective_date", u"Date d'effet (AAAA-MM-JJ)", u"2026-05-21")
                 << text("source", u"Source", u"manual, ECB…");
        break;
    }
    case ReferentialKind::taxRate: {
        QList<SelectChoice> types;
        // A type that comes without a label is shown by its value.
        for (const QJsonObject& t : refOptionList(filters, "tax_types"))
            types << SelectChoice{QJsonValue(platformText(t, "value")), Tr3::untranslated(platformText(t, "label", platformText(t, "value")))};
        // Used only when the filters offer no types. "vat" must stay among them, because
        // initialValues() starts a new tax with that type.
        if (types.isEmpty())
            types = {{QJsonValue("vat"), Tr3::untranslated(u"TVA")}, {QJsonValue("sales"), Tr3::untranslated(u"Taxe ventes")},
                     {QJsonValue("other"), Tr3::untranslated(u"Autre")}};
        f.fields << FieldSpec::heading(QStringLiteral("taxHeading"), Tr3::untranslated(u"Taxe")) << FieldSpec::select("country_id", Tr3::untranslated(u"Pays"),
                                      refChoices(countries, [](const QJsonObject& o) {
                                          return platformText(o, "code") + QStringLiteral(" — ") + platformText(o, "name");
                                      }),
                                      Tr3::untranslated(u"Sélectionner un pays…"))
                        .from(initialId("country_id"))
                        .require(Tr3::untranslated(u"Pays requis"))
                 << text("name", u"Libellé", u"TVA standard").require(Tr3::untranslated(u"Libellé requis"))
                 << refPercentField("rate", Tr3::untranslated(u"Taux (%)"), Tr3::untranslated(u"20"), initial("rate"),
                                    Tr3::untranslated(u"Taux invalide (0 à 100)"))
                 << FieldSpec::select("type", Tr3::untranslated(u"Type"), types).from(initial("type"))
                 << FieldSpec::toggle("is_default", Tr3::untranslated(u"Taux par défaut pour ce pays")).from(init.value("is_default") == u"1");
        break;
    }
    }
    // The row is copied, since the submit function runs long after this call has returned. It is
    // empty on creation.
    const QJsonObject r = row.value_or(QJsonObject{});
    // Rebuilds the map of texts from the form's own values, so it holds only the keys the form has
    // and none of the unused defaults of initialValues().
    f.submit = [kind, creating, r, opener](const FormValues& fv, QObject* rx, FormSpec::Done sent) {
        Values v;
        const QJsonObject body = fv.body();
        // Toggles arrive as booleans and are written as "1" or "0", which is what fields() tests
        // for; everything else becomes text.
        for (auto it = body.begin(); it != body.end(); ++it)
            v.insert(it.key(), it.value().isBool() ? (it.value().toBool() ? QStringLiteral("1") : QStringLiteral("0"))
                                                   : platformValueText(it.value()));
        // A problem is handed back through the same callback as a reply would be, and no request
        // is made.
        if (const auto problem = check(kind, creating, v)) return sent(ApiActionResult::failure(*problem));
        PlatformActionArgs args;
        // Only an update names a record, and the id is passed on just as the row holds it.
        if (!creating) args.id = r.value(QLatin1String("id"));
        args.fields = fields(kind, creating, v, r);
        PlatformReferentialsApi::instance().postAction(
            creating ? QStringLiteral("create") : QStringLiteral("update"), referentialKindInfo(kind).resource, args, rx,
            [opener, creating, sent](ApiActionResult res) {
                // The outcome and the text are worked out before sent(res), so what follows it no
                // longer needs the reply.
                const bool ok = res.success;
                const QString text = res.message && !res.message->isEmpty() ? *res.message
                                                                            : creating ? QStringLiteral("Créé") : QStringLiteral("Mis à jour");
                sent(res);
                // Only a success is announced here, and only if the opening widget still exists. A
                // failure reaches the form through sent(res) alone.
                if (ok && opener) CorvantaSnackBar::show(opener, text);
            });
    };
    return f;
}

// The widget given here is both the sheet's context and the place for its success messages, so it
// should be the page behind the sheet. Pass no row to create a record.
void ReferentialFormSheet::open(QWidget* context, ReferentialKind kind, const QJsonObject& filters,
                                const std::optional<QJsonObject>& row, std::function<void(std::optional<bool>)> done) {
    FormSheet::open(context, form(context, kind, filters, row), std::move(done));
}
