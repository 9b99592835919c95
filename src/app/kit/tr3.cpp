/*
 * Keeps a text as unresolved parts and builds the string only in text(), so one value follows each
 * language change. The factories fill one kind of part, arg() adds values to a copy, and
 * comparison never translates. A file-wide switch steers the kit's own contexts to French.
 */
#include "app/kit/tr3.h"

#include <QCoreApplication>

#include <cstring>

Tr3 Tr3::untranslated(QStringView text) {
    Tr3 t;
    t.verbatim_ = text.toString();
    return t;
}

Tr3 Tr3::computed(std::function<QString()> text) {
    Tr3 t;
    t.computed_ = std::make_shared<const std::function<QString()>>(std::move(text));
    return t;
}

namespace {
bool kitTextsInFrench = false;

// The contexts of the kit's own texts.
bool isKitContext(const char* context) {
    static const char* const kit[] = {"ListScreen", "Filters", "FormSheet", "DetailPage", "RecordPage",
                                      "LoadState", "SettingsPanel", "TileGrid", "CorvantaBox"};
    if (!context) return false;
    for (const char* k : kit)
        if (std::strcmp(context, k) == 0) return true;
    return false;
}
} // namespace

void Tr3::setKitTextsInFrench(bool on) { kitTextsInFrench = on; }

QString Tr3::text() const {
    QString s = computed_ ? (*computed_)() : verbatim_;
    if (source_ && *source_) {
        // No catalogue holds the French context: the French source, "%n" filled in.
        s = kitTextsInFrench && isKitContext(context_) ? QCoreApplication::translate("KitFrench", source_, nullptr, n_)
                                                       : QCoreApplication::translate(context_, source_, disambiguation_, n_);
    }
    // Arguments fill the lowest place left, in the order they were added: "%1 / %2" with "3" then
    // "10" gives "3 / 10".
    for (const QString& a : args_) s = s.arg(a);
    return s;
}

Tr3 Tr3::arg(const QString& a) const {
    Tr3 t = *this;
    t.args_.append(a);
    return t;
}

namespace {
// Null and "" count as equal; contents are compared because equal literals may have different
// addresses.
bool sameText(const char* a, const char* b) {
    if (!a || !b) return (!a || !*a) && (!b || !*b);
    return std::strcmp(a, b) == 0;
}
} // namespace

// computed_ compares by pointer: copies of one computed text are equal, two built separately are
// not.
bool Tr3::operator==(const Tr3& o) const {
    return sameText(context_, o.context_) && sameText(source_, o.source_) &&
           sameText(disambiguation_, o.disambiguation_) && n_ == o.n_ && verbatim_ == o.verbatim_ &&
           computed_ == o.computed_ && args_ == o.args_;
}
