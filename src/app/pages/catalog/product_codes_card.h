#pragma once

#include <QString>

class QWidget;

// The codes of a product on its detail page: its barcode and QR code.
QWidget* productCodesCard(const QString& barcode, const QString& qrCode, const QString& name, const QString& sku);
