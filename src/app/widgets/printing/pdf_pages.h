#pragma once

// A PDF's pages on screen, from the documents module (loaded on first use).

#include "plugins/pdf_documents.h"

#include <QString>

// A new view, not yet parented; null when the documents module is missing.
PdfPagesView* createPdfPages(const PdfPagesLook& look);
// What a viewer says in place of the pages when there is no view.
QString pdfPagesUnavailableText();
