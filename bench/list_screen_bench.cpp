// A framework list (ListScreen on the painting delegate) holding 100, 1,000
// and 10,000 rows: the time from the answer to a painted first screen, and
// the time to append one more page and paint it.
//   build-bench/bin/bench_list_screen [--benchmark_filter=...]
#include "app/kit/card_delegate.h"
#include "app/kit/list_screen.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_theme.h"
#include "app/theme/lucide_icons.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
struct BenchRow {
    qint64 id;
    QString name;
    QString sku;
    double price;
};

QList<BenchRow> benchRows(int from, int count) {
    QList<BenchRow> rows;
    rows.reserve(count);
    for (int i = from; i < from + count; ++i)
        rows << BenchRow{i + 1, QStringLiteral("Product %1 with a rather long name").arg(i + 1), QStringLiteral("SKU-%1").arg(i),
                         1.5 + i % 97};
    return rows;
}

// A list whose fetch answers at once with `total` rows on page 1 and a page of 20 after.
std::unique_ptr<ListScreen<BenchRow>> benchList(int total) {
    ListScreen<BenchRow>::Setup s;
    s.name = QStringLiteral("bench");
    s.title = Tr3::untranslated(u"Produits");
    s.search = Tr3::untranslated(u"Rechercher");
    s.pageSize = total;
    s.fetch = [total](const ListQuery& q, QObject*, PageDone<BenchRow> done) {
        PageResult<BenchRow> r;
        r.rows = q.page == 1 ? benchRows(0, total) : benchRows(total + (q.page - 2) * 20, 20);
        r.hasMore = true;
        done(std::move(r));
    };
    s.card = [](const BenchRow& r) {
        RowCard c{r.name, r.sku, QStringLiteral("%1 €").arg(r.price, 0, 'f', 2)};
        c.icon = LucideIcons::package;
        c.status = r.id % 7 == 0 ? Status::warning(QStringLiteral("Low")) : Status{};
        return c;
    };
    s.id = [](const BenchRow& r) { return r.id; };
    auto list = std::make_unique<ListScreen<BenchRow>>(std::move(s));
    list->resize(1000, 720);
    return list;
}

// Answer to painted first screen: the screen is built, page 1 arrives, the view paints.
void BM_ListFirstPaint(benchmark::State& state) {
    const int total = int(state.range(0));
    for (auto _ : state) {
        auto list = benchList(total);
        list->show();
        list->view()->viewport()->repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(list->rowCount());
        state.PauseTiming();
        list.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1 rows").arg(total).toStdString());
}

// One more page of 20 appended at the end of the list and painted.
void BM_ListAppendPage(benchmark::State& state) {
    const int total = int(state.range(0));
    auto list = benchList(total);
    list->show();
    list->view()->viewport()->repaint();
    QApplication::processEvents();
    int page = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Back at page 1 each round, outside the measure.
        if (page >= 6) {
            list->reload();
            page = 1;
        }
        list->view()->scrollToBottom();
        QApplication::processEvents();
        state.ResumeTiming();
        list->model()->append(benchRows(total + (page - 1) * 20, 20));
        list->view()->scrollToBottom();
        list->view()->viewport()->repaint();
        ++page;
    }
    state.SetLabel(QStringLiteral("%1 rows").arg(total).toStdString());
}
} // namespace

BENCHMARK(BM_ListFirstPaint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAppendPage)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Offscreen unless asked for another platform (scripts/bench runs xcb on a private Xvfb too).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerCorvantaFonts();
    applyCorvantaTheme(app, buildCorvantaTheme());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
