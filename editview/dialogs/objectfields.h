#pragma once
// What the property dialogs of the objects show and give back, without any
// widget: the fields loaded from an object, the checks an OK makes, and the
// object after a successful OK. Texts are device texts (code-page bytes), and
// field widths count cells: one byte each.
#include "platform/geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDisplayPage;
struct CDOEntry;
class CQuObject;

// text cut to width cells without splitting a double-byte character, and
// filled with blanks to exactly width cells.
std::string FitToCells(const std::string& text, int width);

// The fields of a data object's dialog (kinds 4 to 10).
struct DataObjectFields
{
    std::string text;
    bool option = false;
    bool start = false;
    long number1 = 0;    // time: the first number
    long number2 = 0;    // time: the second number
    int format = 0;      // value: the chosen format, 0 for none
    bool flag = false;   // value: parameter 2
    int widthChoice = 0; // BM value: 0 or 1
};

// Which controls of a data object's dialog are live.
struct DataDialogSetup
{
    bool textEditable = false;
    bool optionShown = false;
    bool startEnabled = false;
};
DataDialogSetup SetupDataDialog(int kind, bool fromView, int operatingLevel);

// The fields as an object holds them; a width choice the object holds out of
// 0 and 1 shows as 0, so an OK never gives the device another value.
DataObjectFields LoadDataFields(const CQuObject& object);

// A number outside its range keeps the dialog open: the control, and the
// range the message names.
struct FieldRangeError
{
    int control = 0;
    long low = 0;
    long high = 0;
};
std::optional<FieldRangeError> CheckDataFields(int kind, const DataObjectFields& fields);

// The value formats a data object offers: string id and the format it sets.
struct FormatItem
{
    int stringId = 0;
    int format = 0;
};
std::vector<FormatItem> FormatItems(std::uint32_t displayTypes);
// The hint that explains a format, 0 for none.
int FormatHint(int format);

// Writes checked fields into an object of a data kind; the start flag is
// left to ApplyStartFlag. Gives true when the value text entered was cut to
// fit its field.
bool StoreDataFields(CQuObject& object, const DataObjectFields& fields);

// The start flag of the object. On a page it is exclusive: setting it clears
// the flag of every other object from index 2 on. A template (no page) keeps
// it alone.
void ApplyStartFlag(CQuObject& object, bool start, CDisplayPage* page);

// The information kind of the data object the object is linked to: that of
// the first entry of the device's list with the link's address; 0 without a
// loaded display, a link, or an entry for it.
unsigned LinkedInfoKind(const CQuObject& object, const std::vector<CDOEntry>& entries, bool displayLoaded);

// The four-state dialog's state buttons: caption and whether it is shown.
struct StateButton
{
    std::string caption;
    bool shown = true;
};
std::array<StateButton, 4> StateButtons(unsigned infoKind);

// The size a state picture takes in a button's box: unchanged when it fits,
// else the side that overflows more is fitted, the other scaled with it.
plat::Size FitPictureSize(plat::Size picture, plat::Size box);

// The state text dialog.
struct StateTextFields
{
    std::array<std::string, 4> texts;
    std::array<bool, 4> enabled{true, true, true, true};
    int fieldWidth = 20;
    int choice = 1;
};

// The field width from a page: the cells right of the object up to the
// display's edge or the next object on its row; 0 when an object that
// starts at or left of it is in the way.
int StateFieldRoom(const CDisplayPage& page, const CQuObject& object, int displayWidth, plat::Size cell);

// The fields at opening, for a field width; the two-valued information
// kinds 2 and 3 leave states 0 and 3 blank and closed.
StateTextFields LoadStateTexts(const CQuObject& object, int fieldWidth, unsigned infoKind);

// The texts after OK: trailing blanks gone, an empty one a single blank,
// then all padded to the longest; the width is that length.
struct StateTextResult
{
    std::array<std::string, 4> texts;
    int width = 1;
};
StateTextResult FitStateTexts(const std::array<std::string, 4>& entered);

// Writes the texts, width, state and the current text into the object, and
// draws anew the picture of every state whose text changed.
void StoreStateTexts(CQuObject& object, const StateTextResult& result, int choice);
