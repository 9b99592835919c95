#pragma once

#include <functional>

class QWidget;

// How a scan or a search hit opens a record's page: through the registry's
// routes (Routes::saleDetail, Routes::productDetail), which check the role's
// section permission first. The sales history and the catalogue install
// those routes.
enum class RecordOpenOutcome { opened, notAllowed, unavailable };

// A sale's detail page, when the role may see sales; a refusal is told in a
// message and nothing opens.
RecordOpenOutcome openSaleRecord(QWidget* context, int saleId, std::function<void()> closed = {});
RecordOpenOutcome openProductRecord(QWidget* context, int productId, std::function<void()> closed = {});
