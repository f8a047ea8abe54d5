#pragma once
// Numeric ids the symbol gallery uses besides those of resourceids.h: its
// strings and the commands it handles. Texts come from the language bundle.

constexpr int IDS_GAL_DYNAMIC_PREFIX = 3015;
constexpr int IDS_GAL_NEW_SYMBOL = 3019;
constexpr int IDS_GAL_NEW_TEMPLATE = 3020;
constexpr int IDS_GAL_FILES_UNREADABLE = 3075; // failed, failed + loaded
constexpr int IDS_GAL_NOT_RENAMED = 3079;      // old name, new name
constexpr int IDS_GAL_NOT_COPIED = 3080;       // old name, new name
constexpr int IDS_GAL_DELETE_SYMBOL = 3081;    // the symbol's name
constexpr int IDS_GAL_NOT_DELETED = 3083;      // the symbol's name
constexpr int IDS_GAL_TOO_MANY_SYMBOLS = 3084; // the limit
constexpr int IDS_GAL_NOT_SAVED = 3085;        // the symbol's name
constexpr int IDS_GAL_SAVE_SYMBOL = 3086;      // the symbol's name
constexpr int IDS_GAL_NO_PICTURE = 3087;       // the symbol's name
// A change refused because the symbol's files changed on disk: the symbol's name.
constexpr int IDS_GAL_CHANGED_ON_DISK = 3300;
// A save of edits refused so, asking what to do with them: the name the user
// knows, and for the first two the symbol's name now.
constexpr int IDS_GAL_SAVE_RENAMED = 3305;
constexpr int IDS_GAL_SAVE_CHANGED = 3306;
constexpr int IDS_GAL_SAVE_DELETED = 3307;
// Pictures past the bound: their count, the bound in MiB, their file names.
constexpr int IDS_GAL_PICTURES_LEFT_OUT = 3972;

constexpr int ID_OBJECT_DELETE = 2007;
constexpr int ID_OBJECT_PROPERTIES = 2008;
constexpr int ID_GAL_NEW_SYMBOL = 2017;
constexpr int ID_GAL_NEW_SYMBOL2 = 2018;
constexpr int ID_GAL_CHOOSE = 2019;
constexpr int ID_GAL_SPECIAL = 2020;
constexpr int ID_GAL_MAGNIFY = 2021;
constexpr int ID_GAL_SORT_NAME = 2022;
constexpr int ID_GAL_SORT_SIZE = 2023;
constexpr int ID_GAL_SORT_ASC = 2024;
constexpr int ID_GAL_SORT_DESC = 2025;
constexpr int ID_GAL_RENAME_SYMBOL = 2026;
constexpr int ID_GAL_COPY_SYMBOL = 2027;
constexpr int ID_CONTEXT_MENU = 2049;
constexpr int ID_GAL_EDIT_SYMBOL = 2059;
constexpr int ID_GAL_SELECT_FIRST = 2900;
constexpr int ID_GAL_SELECT_LAST = 2909;
