#pragma once

// A select field whose options are searched on the backend as the user types
// (customers among thousands): the sheet asks `search` for the typed text,
// shows the latest answer only, and the field keeps the chosen option's label
// whatever the later searches return.
//
//   auto* f = new CorvantaSearchSelectField(look, {{0, "All"}}, current, search, [](const CorvantaFoundOption& o) { ... });

#include "app/widgets/corvanta_select_field.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;

struct CorvantaFoundOption {
    qint64 id = 0;
    QString label;
    QString subtitle;
    bool operator==(const CorvantaFoundOption&) const = default;
};

// Answers the options matching `query`, or none when the search failed; bound to `receiver`.
using CorvantaOptionSearch = std::function<void(const QString& query, QObject* receiver,
                                                std::function<void(std::optional<QList<CorvantaFoundOption>>)> done)>;

// How long the sheet waits after the last key before it searches.
inline constexpr int corvantaSearchSelectDelayMs = 250;

// The sheet: `fixed` options first (an "All" entry), then the search's answer.
// Completes with the tapped option, no value when closed.
CorvantaModalRoute* showCorvantaSearchSelectSheet(QWidget* context, QColor accent, const QString& title,
                                                  const QList<CorvantaFoundOption>& fixed, std::optional<qint64> current,
                                                  CorvantaOptionSearch search,
                                                  std::function<void(std::optional<CorvantaFoundOption>)> onResult);

// The customers of the enterprise, searched through `endpoint` ("sales",
// "invoices"): the name as label, the phone (else the e-mail) below it.
CorvantaOptionSearch corvantaCustomerSearch(const QString& endpoint);
// A customer record's option: "First Last", "#id" when it has no name.
CorvantaFoundOption corvantaCustomerOption(const QJsonObject& customer);

class CorvantaSearchSelectField : public CorvantaSelectFieldBase {
public:
    CorvantaSearchSelectField(const Look& look, QList<CorvantaFoundOption> fixed, std::optional<CorvantaFoundOption> chosen,
                              CorvantaOptionSearch search, std::function<void(const CorvantaFoundOption&)> onChanged,
                              QWidget* parent = nullptr);
    const std::optional<CorvantaFoundOption>& chosen() const { return chosen_; }
    void setChosen(std::optional<CorvantaFoundOption> chosen);

protected:
    void open() override;

private:
    QList<CorvantaFoundOption> fixed_;
    std::optional<CorvantaFoundOption> chosen_;
    CorvantaOptionSearch search_;
    std::function<void(const CorvantaFoundOption&)> onChanged_;
};
