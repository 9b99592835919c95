#pragma once

#include <QString>
#include <optional>
#include <utility>

// The common read result: the parsed value, or an error text. On success
// error is none; on failure data is none. Reads that return several values
// use their own record with named parts (each with an empty default) and an
// `error` member; the request patterns fill either kind.
template <class T>
struct FetchResult {
    std::optional<T> data;
    std::optional<QString> error;

    FetchResult() = default;
    FetchResult(T value) : data(std::move(value)) {} // NOLINT: a parse function returns T
    static FetchResult failure(const QString& text) {
        FetchResult r;
        r.error = text;
        return r;
    }
    bool ok() const { return !error.has_value(); }
};
