// The receipt HTML scanner over any text: every token and attribute it
// reports must lie inside the source, and every accessor must hold on it.
#include "fuzz_input.h"
#include "services/printing/receipt_html_scanner.h"

#include <cstdlib>

using detail::ReceiptHtmlScanner;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString html = fuzzText(data, size);
    const ReceiptHtmlScanner scanner(html);
    const qsizetype length = html.size();
    for (qsizetype i = -1; i <= scanner.size(); ++i) {
        (void)scanner.isText(i);
        (void)scanner.isBlankText(i);
        if (i < 0 || i >= scanner.size()) continue;
        const auto& t = scanner.at(i);
        if (t.start < 0 || t.end > length || t.start > t.end || t.nameStart < 0 || t.nameStart + t.nameLen > length)
            std::abort();
        (void)scanner.name(t);
        (void)scanner.isStart(i, u"div");
        (void)scanner.isEnd(i, u"td");
        (void)scanner.attrIndex(i, u"class");
        (void)scanner.attr(i, u"src");
        (void)scanner.classOf(i);
        (void)scanner.classContains(i, u"total");
        (void)scanner.classEquals(i, u"receipt");
        (void)scanner.textAfter(i);
        (void)scanner.textOf(i);
    }
    return 0;
}
