#pragma once
// The ids of the gallery's dialogs: each dialog's title, its controls, and
// the strings they show. Texts come from the language bundle.

constexpr int IDD_SELECT_GALLERY = 1026;
constexpr int IDC_GALLERY_LIST = 1027;

constexpr int IDD_SYMBOL_NAME = 1030;
constexpr int IDC_OLD_NAME = 1031;
constexpr int IDC_NEW_NAME = 1032;
constexpr int IDC_TARGET_GALLERY = 1107;

constexpr int IDD_NEW_SYMBOL = 1033;
constexpr int IDC_NEW_SYMBOL_NAME = 1034;
constexpr int IDC_NEW_SYMBOL_CELLS_X = 1035;
constexpr int IDC_NEW_SYMBOL_CELLS_Y = 1036;

constexpr int IDD_NEW_DYN_SYMBOL = 1037;
constexpr int IDC_NEW_DYN_NAME = 1038;
constexpr int IDC_NEW_DYN_KIND = 1039;
constexpr int IDC_NEW_DYN_CELLS_X = 1040;
constexpr int IDC_NEW_DYN_CELLS_Y = 1041;

constexpr int IDS_RENAME_SYMBOL = 3005;
constexpr int IDS_COPY_SYMBOL = 3006;
constexpr int IDS_GAL_NAME_EMPTY = 3076;
constexpr int IDS_GAL_NO_KIND = 3077;
constexpr int IDS_GAL_NAME_USED = 3078;
