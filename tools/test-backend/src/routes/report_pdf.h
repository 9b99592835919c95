#pragma once

#include <QByteArray>
#include <QStringList>

// A plain A4 PDF of text lines in the standard Helvetica font (Latin-1),
// shared by the printable reports and the journal's export.
QByteArray reportTextPdf(const QStringList& lines);
