#pragma once

#include <QString>

struct BackendContext;

// Pictures sent as base64 (a data URI or bare base64), stored under the data
// folder as "storage/uploads/e<enterprise>/<kind>-<random>.<ext>". The file
// name is always ours. Returns the media path, or an empty text with *error set.
QString storeUploadedPicture(BackendContext& ctx, qint64 enterpriseId, const QString& kind, const QString& base64,
                             QString* error);
