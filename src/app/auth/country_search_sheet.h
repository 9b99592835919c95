#pragma once

#include "services/api/inscription_api.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class CorvantaModalRoute;

// The flag of a two-letter country code as its two regional indicator
// symbols; "🌍" for no code or a code that is not two characters.
QString countryFlagEmoji(const std::optional<QString>& code);

// The countries a search text keeps, in list order: the name or the code
// containing it (case aside, accents as typed), or the phone code as stored
// containing it. A blank text keeps them all.
QList<InscriptionCountry> filterCountries(const QList<InscriptionCountry>& countries, const QString& query);

// The tall sheet that picks one of the sign-up's countries. Its texts are
// French in every language. The result is the tapped country's id; a
// dismissal gives none.
class CountrySearchSheet {
public:
    CountrySearchSheet() = delete;
    static CorvantaModalRoute* open(QWidget* context, const QList<InscriptionCountry>& countries,
                                    std::optional<qint64> selectedId,
                                    std::function<void(std::optional<qint64>)> onResult);
};
