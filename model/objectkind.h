#pragma once
// The kinds of display object and what each kind brings with it.
#include <cstdint>
#include <string>

// Values of CQuObject::m_nKind as stored in files.
enum ObjectKind : std::uint16_t {
    OBJ_KIND_TEXT = 0,
    OBJ_KIND_BITMAP = 1,
    OBJ_KIND_SYMBOL = 2,
    OBJ_KIND_SYMBOL2 = 3, // behaves exactly as OBJ_KIND_SYMBOL; only files hold it
    OBJ_KIND_MDTEXT = 4,
    OBJ_KIND_TSWERT = 5,
    OBJ_KIND_WERT = 6,
    OBJ_KIND_ZEIT = 7,
    OBJ_KIND_BMWERT = 8,
    OBJ_KIND_STATUS = 9,
    OBJ_KIND_VERRIEGELUNG = 10,
    OBJ_KIND_ANWTEXT = 11,
};

constexpr std::uint16_t kLastObjectKind = OBJ_KIND_ANWTEXT;

// Kinds 4 to 11: placeholders of the device's data objects.
constexpr bool IsDataObjectKind(unsigned kind)
{
    return kind >= OBJ_KIND_MDTEXT && kind <= OBJ_KIND_ANWTEXT;
}

// Field width in characters of a new data object; 0 for the other kinds.
std::uint16_t KindFieldWidth(unsigned kind);

// Resource string with the default text of kinds 4 to 10; 0 for the others.
int KindDefaultTextId(unsigned kind);

// File name of the placeholder icon in the data folder; empty outside 4 to 11.
std::string KindIconFileName(unsigned kind);

// The language bundle's picture of the placeholder icon; 0 outside 4 to 11.
int KindIconBitmapId(unsigned kind);
