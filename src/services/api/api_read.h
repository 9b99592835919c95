#pragma once

// The tolerant reader is pure JSON and lives in core, where the shared records
// read it too; the API layer keeps including it by this name.
#include "core/json/api_read.h"
