#pragma once

#include <QString>

// The script a receipt preview runs once its page is ready: the thermal or
// A4 screen styles (unless the page already has them), a viewport when the
// page has none, and visible overflow on the root and the body.
QString receiptPreviewStyleScript(bool a4);
