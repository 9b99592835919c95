/*
 * Adapts the search service to the runner signature the results screen calls. The function it
 * returns passes query, mode, limit and receiver on to the service, copies each hit field by field
 * into the screen's own view type, and completes with either an answer or an error.
 */
#include "app/pages/search/search_results_screen.h"

#include "services/api/search_api.h"

#include <limits>

namespace detail {
GlobalSearchRunner globalSearchRunner() {
    return [](const QString& query, bool scan, int limit, QObject* receiver,
              std::function<void(std::optional<SearchAnswerView>, std::optional<QString>)> done) {
        SearchApi::fetchGlobalSearchWithError(query, scan, limit, receiver, [done](FetchResult<GlobalSearchResult> r) {
            // No data means failure; the error is handed on unchanged, and the screen puts an
            // empty text where there is none.
            if (!r.data) return done(std::nullopt, r.error);
            SearchAnswerView a;
            a.scan = r.data->scan;
            a.currencySymbol = r.data->currencySymbol;
            for (const GlobalSearchHit& h : r.data->results) {
                SearchHitView v;
                v.type = h.type;
                v.title = h.title;
                v.subtitle = h.subtitle;
                v.entity = h.entity;
                // An id beyond what a page can open counts as none.
                v.id = h.id > 0 && h.id <= std::numeric_limits<int>::max() ? int(h.id) : 0;
                v.meta = h.meta;
                v.imageUrl = h.imageUrl;
                v.salePrice = h.salePrice;
                a.hits << v;
            }
            done(std::move(a), std::nullopt);
        });
    };
}
} // namespace detail
