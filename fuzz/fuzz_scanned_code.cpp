// What a scanner or camera reads, any text: the document-code parser and the
// search query built from it.
#include "fuzz_input.h"
#include "app/navigation/scan_query_helper.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzzText(data, size);
    if (const auto doc = ScanQueryHelper::parseCorvantaDocument(text)) {
        if (doc->kind != u"sale" && doc->kind != u"invoice") std::abort();
        if (doc->id < 0) std::abort();
    }
    const QString query = ScanQueryHelper::fromScannedValue(text);
    // Empty only for a blank text.
    if (query.isEmpty() && !text.trimmed().isEmpty()) std::abort();
    return 0;
}
