#pragma once

#include <QString>

// Local filters find a text whatever its case and accents ("demo" finds
// "Démo"), as the backend's searches do. Both sides are folded the same way.
inline QString searchFold(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        // The Turkish dotless i folds like i.
        out.append(c == QChar(0x0131) ? QChar(u'i') : c);
    }
    return out.toCaseFolded();
}

// Whether `haystack` holds the typed `query` (trimmed and folded); an empty
// query matches everything.
inline bool searchMatches(const QString& haystack, const QString& query) {
    const QString q = searchFold(query.trimmed());
    return q.isEmpty() || searchFold(haystack).contains(q);
}
