// The memory a large point-of-sale catalogue holds while alive and what is
// left of it once the last copy goes, when it was decoded on a worker thread
// that then goes on with other work (one small block that outlives the
// catalogue): a worker's allocator arena that keeps the freed catalogue
// would put the next catalogue on top of it.
//
//   build-bench/bin/bench_pos_catalogue_memory [products] [rounds]
//
// Figures, resident MiB of the process: before the answer arrives, with the
// catalogue alive (the answer gone), after the catalogue is dropped, and the share of the catalogue's
// memory still held afterwards (the goal: under 25 %).
#include "bench_support.h"

#include "services/pos/pos_catalogue.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

namespace {
QByteArray largeAnswer(int products) {
    QByteArray answer = R"({"success":true,"data":{"products":[)";
    for (int i = 0; i < products; ++i) {
        if (i) answer += ',';
        answer += QStringLiteral(R"({"id":%1,"name":"Product number %1 of the large shop","barcode":"40%2",)"
                                 R"("sku":"SKU-%1","sale_price":1.5,"unit_symbol":"kg","image_url":"/img/products/%1.png"})")
                      .arg(i)
                      .arg(i, 11, 10, QChar('0'))
                      .toUtf8();
    }
    answer += "]}}";
    return answer;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int products = argc > 1 ? std::max(1, atoi(argv[1])) : 40000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    std::printf("catalogue of %d products, decoded on a worker, %d rounds\n", products, rounds);
    std::vector<double> kept;
    std::vector<std::unique_ptr<char[]>> laterWork;
    for (int round = 0; round < rounds; ++round) {
        const double before = benchMemoryMiB("VmRSS:");
        QByteArray answer = largeAnswer(products);
        std::optional<PosProductList> list;
        std::thread worker([&] {
            auto parts = posDecodeAnswer(answer, 0, {});
            if (parts && parts->products) list = std::move(parts->products);
            laterWork.push_back(std::make_unique<char[]>(64));
        });
        worker.join();
        answer = QByteArray();
        if (!list || list->size() != products) {
            std::fprintf(stderr, "the catalogue was not decoded\n");
            return 1;
        }
        const double alive = benchMemoryMiB("VmRSS:");
        list.reset();
        const double after = benchMemoryMiB("VmRSS:");
        const double share = alive > before ? 100.0 * (after - before) / (alive - before) : 0;
        kept.push_back(share);
        std::printf("round %d: before %.1f MiB, alive %.1f MiB, after %.1f MiB, still held %.0f %%\n", round + 1, before,
                    alive, after, share);
    }
    std::printf("catalogue memory still held once dropped: median %.0f %%, worst %.0f %% (goal < 25 %%)\n",
                benchMedian(kept), benchWorst(kept));
    return 0;
}
