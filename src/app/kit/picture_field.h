#pragma once

// A form field holding one picture sent inline as a data URL: a box that
// picks an image when clicked, the stored picture until another is picked
// or it is removed, and a remove button while a picture shows. Its value is
// the picked data URL; an empty text when editing and the stored picture was
// removed; left out otherwise (the picture stays as it is).

#include "app/kit/form_sheet.h"

struct PictureFieldTexts {
    Tr3 label;        // "Logo"
    Tr3 prompt;       // "Ajouter un logo (max 2 Mo)"
    Tr3 remove;       // "Supprimer le logo"
    Tr3 tooHeavy;     // "Logo trop lourd (max 2 Mo)"
    Tr3 pickerFailed; // "Impossible d'accéder à la galerie"
    char32_t icon = 0;
    QRgb removeColor = 0xFFDC2626;
};

// Pictures above this many bytes are refused.
inline constexpr qint64 kPictureMaxBytes = 2097152;

// storedUrl: the stored picture, already made loadable (empty when none or refused);
// editing: whether the form edits a record (only then a removal is sent).
FieldSpec pictureField(const QString& key, const PictureFieldTexts& texts, const QString& storedUrl, bool hasStored,
                       bool editing);
