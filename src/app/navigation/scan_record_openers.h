#pragma once

#include <QString>
#include <functional>

class QWidget;

// How a scan or a search hit opens a record's page. The sales history and the
// catalogue install their detail pages here; the opening itself checks the
// role's section permission first.
struct ScanRecordOpeners {
    // Opens the page from `context` and calls closed when it has been closed.
    using Opener = std::function<void(QWidget* context, int id, std::function<void()> closed)>;
    Opener openSaleDetail;
    Opener openProductDetail;
    static ScanRecordOpeners& instance();
};

enum class RecordOpenOutcome { opened, notAllowed, unavailable };

// A sale's detail page, when the role may see sales; a refusal is told in a
// message and nothing opens.
RecordOpenOutcome openSaleRecord(QWidget* context, int saleId, std::function<void()> closed = {});
RecordOpenOutcome openProductRecord(QWidget* context, int productId, std::function<void()> closed = {});
