#pragma once

#include <QString>

class QPrinter;

// Prints every page of a PDF file on the printer. False, with the reason in
// *error, when the file is not a readable PDF or the printer refuses.
bool printPdfFile(const QString& path, QPrinter& printer, QString* error);
