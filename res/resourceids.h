#pragma once
// Numeric ids of the strings the program shows; their texts come from the
// language bundle.

constexpr int IDS_BM_PLACEHOLDER = 3014;
constexpr int IDS_PAGE_LABEL = 3016;
constexpr int IDS_DEFAULT_TITLE = 3023;
constexpr int IDS_DEFAULT_BOTTOM = 3024;
constexpr int IDS_DELETE_PAGE = 3082;
constexpr int IDS_CANNOT_MAKE_OBJECT = 3094;
constexpr int IDS_CELLS_NOT_8X8 = 3100;
constexpr int IDS_CONVERSION_NO_MEMORY = 3101;
constexpr int IDS_CONVERSION_FAILED = 3102;
constexpr int IDS_TRANSFER_PARFILE_NOT_READ = 3103;
constexpr int IDS_PARFILE_UNREADABLE = 3104;
constexpr int IDS_PARFILE_NOT_WRITTEN = 3105;
constexpr int IDS_TRANSFER_NO_DISPLAY_LIST = 3106;
constexpr int IDS_LOAD_NO_DISPLAY_LIST = 3107;
constexpr int IDS_TOO_MANY_PAGES = 3108;
constexpr int IDS_BACKGROUND_NOT_MADE = 3109;
constexpr int IDS_OBJECTS_NOT_MADE = 3110;
constexpr int IDS_OBJECTS_NOT_TRANSFERRED = 3111;
constexpr int IDS_SAVE_DISPLAY_QUERY = 3115;
constexpr int IDS_PROGRESS_STATUS = 3134;
constexpr int IDS_LEVEL3 = 3135;
constexpr int IDS_LEVEL1 = 3136;
constexpr int IDS_PROGRAM_NAME = 57344;

// The program's own messages, beyond the ones the bundle has always carried.
// The display reached the parameter file but the host could not be told.
constexpr int IDS_HOST_NOT_TOLD = 3990;
// A host file that is there but damaged: file name and what is wrong, with its line.
constexpr int IDS_HOST_FILE_DAMAGED = 3991;
// The host command link could not be opened: what went wrong.
constexpr int IDS_NO_HOST_LINK = 3992;
