#pragma once

// What a framework list asks its fetch for, and the adapter from a family's
// list answer to what the list shows.
//
//   s.fetch = [](const ListQuery& q, QObject* rx, PageDone<BrandRow> done) {
//       BrandsApi::fetchBrandsPage(BrandsListRequest{q.text, q.page, q.pageSize, q.withFilterOptions}, rx,
//           [done](BrandsListResult r) { done(pageFrom(r, BrandRow::from)); });
//   };

#include "app/kit/tr3.h"
#include "app/theme/corvanta_roles.h"
#include "services/api/api_page.h"
#include "services/api/api_request.h"
#include "services/api/fetch_result.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QRgb>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

// The chosen filter values by key. "all" and the empty text are no filter:
// setting them removes the key, so they never reach the query.
class FilterValues {
public:
    void set(const QString& key, const QString& value) {
        if (value.isEmpty() || value == u"all") values_.remove(key);
        else values_.insert(key, value);
    }
    void clear(const QString& key) { values_.remove(key); }
    void clearAll() { values_.clear(); }
    QString value(const QString& key) const { return values_.value(key); }
    bool has(const QString& key) const { return values_.contains(key); }
    bool isEmpty() const { return values_.isEmpty(); }
    const QMap<QString, QString>& all() const { return values_; }
    // Every value under its key, in key order.
    ApiQuery toApiQuery() const {
        ApiQuery q;
        for (auto it = values_.cbegin(); it != values_.cend(); ++it) q.addText(it.key(), it.value());
        return q;
    }
    bool operator==(const FilterValues& o) const { return values_ == o.values_; }

private:
    QMap<QString, QString> values_;
};

// One page request of a list screen.
struct ListQuery {
    int page = 1;
    int pageSize = 20;
    bool withFilterOptions = false; // asked with page 1
    QString text;                   // the search text, trimmed
    FilterValues filters;

    QString value(const QString& key) const { return filters.value(key); }
    std::optional<qint64> id(const QString& key) const {
        bool ok = false;
        const qint64 v = filters.value(key).toLongLong(&ok);
        return ok && v > 0 ? std::optional<qint64>(v) : std::nullopt;
    }
    // page, per_page, meta (page 1), q when searching, then the filters.
    ApiQuery toApiQuery(const QString& searchKey = QStringLiteral("q")) const {
        ApiQuery q;
        q.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), pageSize);
        q.addOption(QStringLiteral("meta"), withFilterOptions);
        if (!text.isEmpty()) q.add(searchKey, text);
        q.append(filters.toApiQuery());
        return q;
    }
};

// One figure of a list's KPI strip.
struct ListKpi {
    Tr3 label;
    QString value;
    char32_t icon = 0;
    QRgb color = CorvantaRole::accent;
};

// One answered page: the rows or the error, whether more follow (none: a
// full page means there may be more), and the answer's filter options and
// KPI figures when it carried them (none keeps the strip as it is, an empty
// list hides it).
template <class Row>
struct PageResult {
    QList<Row> rows;
    std::optional<QString> error;
    std::optional<bool> hasMore;
    std::optional<QJsonObject> options;
    std::optional<QList<ListKpi>> kpis;

    static PageResult failure(const QString& text) {
        PageResult r;
        r.error = text;
        return r;
    }
};
template <class Row>
using PageDone = std::function<void(PageResult<Row>)>;

namespace detail {
template <class T>
concept HasApiPage = requires(const T& t) {
    { t.pagination } -> std::convertible_to<ApiPage>;
};
template <class T>
concept HasOptionalApiPage = requires(const T& t) {
    { t.pagination } -> std::convertible_to<std::optional<ApiPage>>;
};
template <class T>
concept HasJsonMeta = requires(const T& t) {
    { t.meta } -> std::convertible_to<std::optional<QJsonObject>>;
};

template <class Row, class R>
void pageExtras(PageResult<Row>& out, const R& r) {
    if constexpr (HasApiPage<R>) out.hasMore = ApiPage(r.pagination).hasMore();
    else if constexpr (HasOptionalApiPage<R>) {
        // An answer without pagination held the whole list.
        out.hasMore = r.pagination ? r.pagination->hasMore() : false;
    }
    if constexpr (HasJsonMeta<R>) out.options = r.meta;
}
} // namespace detail

// From FetchResult<T>: the rows of T's list member through `from`, the error,
// and T's pagination and meta where T has them.
template <class T, class From>
auto pageFrom(const FetchResult<T>& r, QList<QJsonObject> T::*list, From from)
    -> PageResult<std::invoke_result_t<From, const QJsonObject&>> {
    using Row = std::invoke_result_t<From, const QJsonObject&>;
    if (!r.data) return PageResult<Row>::failure(r.error.value_or(QString()));
    PageResult<Row> out;
    for (const QJsonObject& o : (*r.data).*list) out.rows << from(o);
    detail::pageExtras(out, *r.data);
    return out;
}

// From a list record with `std::optional<QList<QJsonObject>> data` and
// `std::optional<QString> error` (no data is a failure, even without a text);
// `fallbackError` is the text when the answer named none.
template <class R, class From>
auto pageFrom(const R& r, From from, const QString& fallbackError = {})
    -> PageResult<std::invoke_result_t<From, const QJsonObject&>> {
    using Row = std::invoke_result_t<From, const QJsonObject&>;
    if (!r.data) {
        const QString e = r.error.value_or(QString());
        return PageResult<Row>::failure(e.isEmpty() ? fallbackError : e);
    }
    PageResult<Row> out;
    for (const QJsonObject& o : *r.data) out.rows << from(o);
    detail::pageExtras(out, r);
    if constexpr (!detail::HasApiPage<R> && !detail::HasOptionalApiPage<R>) out.hasMore = false;
    return out;
}
