/*
 * Asks the documents module for a PDF view, and supplies the sentence to show when that module
 * cannot be had.
 */
#include "app/widgets/printing/pdf_pages.h"

#include "app/kit/tr3.h"
#include "core/platform/optional_module.h"

PdfPagesView* createPdfPages(const PdfPagesLook& look) {
    auto* documents = OptionalModule::as<PdfDocuments>(OptionalModule::documents);
    return documents ? documents->createView(look) : nullptr;
}

QString pdfPagesUnavailableText() {
    return Tr3("PdfPages", "L'aperçu PDF n'est pas disponible sur cet appareil.").text();
}
