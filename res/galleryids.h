#pragma once
// Numeric ids the symbol gallery uses besides those of resourceids.h: its
// strings and the commands it handles. Texts come from the language bundle.

constexpr int IDS_GAL_DYNAMIC_PREFIX = 3015;
constexpr int IDS_GAL_NEW_SYMBOL = 3019;
constexpr int IDS_GAL_NEW_TEMPLATE = 3020;
constexpr int IDS_GAL_FILES_UNREADABLE = 3075; // failed, failed + loaded
constexpr int IDS_GAL_TOO_MANY_SYMBOLS = 3084; // the limit
constexpr int IDS_GAL_SAVE_SYMBOL = 3086;      // the symbol's name
// Pictures past the bound: their count, the bound in MiB, their file names.
constexpr int IDS_GAL_PICTURES_LEFT_OUT = 3972;

constexpr int ID_OBJECT_PROPERTIES = 2008;
constexpr int ID_GAL_NEW_SYMBOL = 2017;
constexpr int ID_CONTEXT_MENU = 2049;
constexpr int ID_GAL_EDIT_SYMBOL = 2059;
constexpr int ID_GAL_SELECT_FIRST = 2900;
constexpr int ID_GAL_SELECT_LAST = 2909;
