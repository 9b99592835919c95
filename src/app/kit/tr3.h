#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

// A visible text resolved through the translation catalogues when it is
// shown. Every kit API takes one, so a kit widget re-translates itself on a
// language change and screens write no changeEvent for their texts.
//
//   const Tr3 title = Tr3("BrandsScreen", "Marques"); // French source, translated on text()
//   Tr3 count = Tr3("BrandsScreen", "%n produit(s)", nullptr, products);
//   Tr3 name = Tr3::untranslated(brand.name);        // data shown as it is
//   label->setText(title.text());
//
// lupdate reads Tr3(context, source, disambiguation, n) like
// QCoreApplication::translate (see the -tr-function-alias of the catalogues),
// so the context and the source must be string literals there.
struct Tr3 {
    Tr3() = default;
    Tr3(const char* context, const char* source, const char* disambiguation = nullptr, int n = -1)
        : context_(context), source_(source), disambiguation_(disambiguation), n_(n) {}
    // A text shown as it is in every language: names from the backend, texts
    // already translated by their owner.
    static Tr3 untranslated(QStringView text);
    // A text computed each time it is shown (a label looked up by its code).
    static Tr3 computed(std::function<QString()> text);

    // The text in the current interface language, "%1"... replaced by arg().
    QString text() const;
    // While on, the kit's own texts (a list's tips and "Tous" chip, a form's
    // checks, a sheet's close tip, a detail line's colon) read in French
    // whatever the interface language: the operator console is French.
    static void setKitTextsInFrench(bool on);
    bool isEmpty() const { return (!source_ || !*source_) && verbatim_.isEmpty() && !computed_; }
    // The text with its next "%N" replaced by the argument, when shown.
    Tr3 arg(const QString& a) const;
    Tr3 arg(qint64 a) const { return arg(QString::number(a)); }
    bool operator==(const Tr3& o) const;

    const char* context() const { return context_; }
    const char* source() const { return source_; }

private:
    const char* context_ = nullptr;
    const char* source_ = nullptr;
    const char* disambiguation_ = nullptr;
    int n_ = -1;
    QString verbatim_;
    std::shared_ptr<const std::function<QString()>> computed_;
    QStringList args_;
};
