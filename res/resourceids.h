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
// After a load: the links that the level's routing removed, one line each
// (page, row, column, data-object address).
constexpr int IDS_LINKS_REMOVED = 3970;
constexpr int IDS_REMOVED_LINK_LINE = 3971;
constexpr int IDS_OBJECTS_NOT_MADE = 3110;
constexpr int IDS_OBJECTS_NOT_TRANSFERRED = 3111;
constexpr int IDS_SAVE_DISPLAY_QUERY = 3115;
constexpr int IDS_PROGRESS_STATUS = 3134;
constexpr int IDS_LEVEL3 = 3135;
constexpr int IDS_LEVEL1 = 3136;
// The reason below the message of a failed write.
constexpr int IDS_WRITE_NO_PERMISSION = 3150;
constexpr int IDS_WRITE_DISK_FULL = 3151;
constexpr int IDS_WRITE_NOT_REGULAR = 3152;
constexpr int IDS_WRITE_SYMBOLIC_LINK = 3153;
constexpr int IDS_WRITE_SYSTEM_REASON = 3154;
// Why state mode cannot apply its pictures to a template's file.
constexpr int IDS_TEMPLATE_UNREADABLE = 3260;
constexpr int IDS_TEMPLATE_OTHER_SIZE = 3261;
constexpr int IDS_WRITE_TOO_LARGE = 3270;
constexpr int IDS_WRITE_HELD = 3271;
constexpr int IDS_PRINT_FAILED = 3155;
constexpr int IDS_PRINT_FILE_FAILED = 3156;
constexpr int IDS_PRINT_FILE_REPLACE = 3210;
constexpr int IDS_PROGRAM_NAME = 57344;

// Resources of the language bundle and of the program itself.
constexpr int IDR_MAINFRAME =
    100; // main menu, accelerator table, program icon; string 100 is the program's own
constexpr int IDR_BAR_MENU = 101;
constexpr int IDR_MODE_LAYOUT = 102;
constexpr int IDR_MODE_SYMBOL = 103;
constexpr int IDR_MODE_STATE = 104;
constexpr int IDR_GALLERY_NONE = 105;
constexpr int IDR_GALLERY_STATIC = 106;
constexpr int IDR_GALLERY_FOURSTATE = 107;
constexpr int IDR_GALLERY_DYNAMIC = 108;
constexpr int IDR_LAYOUT_FREE = 109;
constexpr int IDR_LAYOUT_SELECTION = 110;
constexpr int IDR_LAYOUT_TEXT = 111;
constexpr int IDR_LAYOUT_OBJECT = 112;

constexpr int IDB_MAIN_TOOLBAR = 201;
constexpr int IDB_GAL_MAGNIFY = 202;
constexpr int IDB_LAYOUT_BAR = 203;
constexpr int IDB_SYMBOL_BAR = 204;
constexpr int IDB_APPLY_STATES = 205;
constexpr int IDB_KIND_ICON_FIRST = 206; // kinds 4 to 11: 206 to 213
constexpr int IDB_BUTTON_OK = 214;
constexpr int IDB_BUTTON_CANCEL = 215;

constexpr int IDC_LAYOUT_TOOL_BASE = 299;  // + layout tool 1 to 3: 300 to 302
constexpr int IDC_SYMBOL_TOOL_FIRST = 303; // + symbol tool 0 to 7: 303 to 310
constexpr int IDC_PASTE = 311;
constexpr int IDC_OBJECT_DRAG = 312;

constexpr int IDS_PAGE_PANE = 113;
constexpr int IDS_FREE_CODES_PANE = 114;
constexpr int IDS_NO_FREE_CODES = 115;
constexpr int IDS_CODE_ERROR = 116;
constexpr int IDS_GALLERY_ITEM_PANE = 117;
constexpr int IDS_SYMBOL_SIZE_PANE = 118;
constexpr int IDS_ZOOM_PANE = 119;
// The lock-key panes, shown where the window system tells the keys' states.
constexpr int IDS_CAPS_PANE = 59137;
constexpr int IDS_NUM_PANE = 59138;
constexpr int IDS_SCROLL_PANE = 59139;
constexpr int IDS_BAR_TITLE_FIRST = 3000; // main, gallery, layout, symbol, state bar: 3000 to 3004
constexpr int IDS_MODE_MENU = 3009;
constexpr int IDS_GALLERY_PROMPT = 3028;
constexpr int IDS_DEF_FONT_DEFAULT = 3045;
constexpr int IDS_SEL_GALLERY_DEFAULT = 3046;
constexpr int IDS_SPECIAL_GALLERY = 3047;
constexpr int IDS_SPECIAL_GALLERY2 = 3119;
constexpr int IDS_CONFIG_NOT_OPENED = 3073;
constexpr int IDS_CONFIG_NOT_READ = 3074;
constexpr int IDS_IDLE = 57345;

// The program's own messages, beyond the ones the bundle has always carried.
// The display reached the parameter file but the host could not be told.
constexpr int IDS_HOST_NOT_TOLD = 3990;
// A host file that is there but damaged: file name and what is wrong, with its line.
constexpr int IDS_HOST_FILE_DAMAGED = 3991;
// The host command link could not be opened: what went wrong.
constexpr int IDS_NO_HOST_LINK = 3992;
// The settings store's file could not be read (its path), or something other
// than a file stands in its place (its path).
constexpr int IDS_SETTINGS_DAMAGED = 3980;
constexpr int IDS_SETTINGS_NOT_A_FILE = 3981;
// The configuration file has lines it could not use: its name, the first line.
constexpr int IDS_CONFIG_LINES_SKIPPED = 3982;
// The data folder is not there: its path.
constexpr int IDS_DATA_FOLDER_MISSING = 3983;
// The help file is not there: its path.
constexpr int IDS_HELP_FILE_MISSING = 3984;
// A transfer found the device locked by the engineering tool; a transfer done.
constexpr int IDS_TRANSFER_DEVICE_BUSY = 3180;
constexpr int IDS_TRANSFER_DONE = 3181;
// No host keeps its editor parameters where the editor looks (the folder);
// the engineering tool holds the device at the start and at a level's load.
constexpr int IDS_NO_HOST_FOLDER = 3240;
constexpr int IDS_START_DEVICE_BUSY = 3241;
// A folder of the host that another account could write, so the device is
// not read: which folder and why.
constexpr int IDS_HOST_FOLDER_REFUSED = 3320;
constexpr int IDS_LOAD_DEVICE_BUSY = 3242;
// The device lock cannot be taken at all, at the start, a level's load or a
// transfer: which file or folder and the system's reason.
constexpr int IDS_START_DEVICE_UNLOCKABLE = 3321;
constexpr int IDS_LOAD_DEVICE_UNLOCKABLE = 3322;
constexpr int IDS_TRANSFER_DEVICE_UNLOCKABLE = 3323;
// Why a transfer left an object out: a four-state object of too many cells
// (page, row, column, its cells, the most the device takes); an object the
// device cannot take (page, row, column). A four-state object refused where
// it would be made or placed (its cells, the most the device takes).
constexpr int IDS_SYMBOL_TOO_LARGE_NOT_TRANSFERRED = 3243;
constexpr int IDS_OBJECT_NOT_TAKEN = 3244;
constexpr int IDS_SYMBOL_TOO_LARGE = 3245;
// Something other than a folder holds the settings store's place (its path);
// the store's lock could not be taken in time at the end of the run (its path).
constexpr int IDS_SETTINGS_FOLDER_NOT_A_FOLDER = 3182;
constexpr int IDS_SETTINGS_LOCKED = 3183;
// The settings store is not used, at the start or at the end of the run: a
// symbolic link or a read-only file at the store (its path), or a folder of
// the store that another user owns or can write (the folder's path and why).
constexpr int IDS_SETTINGS_LINK = 3220;
constexpr int IDS_SETTINGS_READ_ONLY = 3221;
constexpr int IDS_SETTINGS_FOLDER_OTHER_USER = 3222;
constexpr int IDS_SETTINGS_FOLDER_OPEN = 3223;
// The help window's title.
constexpr int IDS_HELP_TITLE = 3184;

// The toolbars dialog and its controls; each shows the bundle's string of its id.
constexpr int IDD_TOOLBARS = 1008;
constexpr int IDC_SHOW_MAIN_BAR = 1009;
constexpr int IDC_SHOW_GALLERY_BAR = 1010;
constexpr int IDC_SHOW_LAYOUT_BAR = 1011;
constexpr int IDC_SHOW_SYMBOL_BAR = 1012;
constexpr int IDC_SHOW_STATE_BAR = 1118;
constexpr int IDC_TOOLTIPS_ON = 1013;
constexpr int IDC_TOOLTIPS_OFF = 1014;

// Page files: the file dialogs' filter and extension, what went wrong with
// a file (its name; for another geometry also the file's four sizes), and
// the question before a changed display without a device display is closed.
constexpr int IDS_PAGE_FILE_FILTER = 3012;
constexpr int IDS_PAGE_FILE_EXTENSION = 3013;
constexpr int IDS_PAGE_FILE_NOT_WRITTEN = 3096;
constexpr int IDS_PAGE_FILE_NOT_READ = 3097;
constexpr int IDS_PAGE_FILE_UNKNOWN = 3098;
constexpr int IDS_PAGE_FILE_GEOMETRY = 3099;
constexpr int IDS_SAVE_UNLOADED_QUERY = 3997;

// Symbol mode: the pixel under the mouse, a symbol that could not be saved.
constexpr int IDS_PIXEL_PANE = 3011;
constexpr int IDS_SYMBOL_NOT_SAVED = 3085;

// Layout tools, their placement messages and the text entry dialog.
constexpr int IDS_ROW_COLUMN_PANE = 3010;
constexpr int IDS_PLACE_OFF_BAND = 3092;
constexpr int IDS_PLACE_OVERLAP = 3093;
constexpr int IDS_NO_FITTING_DO = 3112;
constexpr int IDS_UNDRAWABLE_CHARS = 61204;
// The caption of the text entry dialog.
constexpr int IDS_TEXT_ENTRY_CAPTION = 3993;
// The host could not be asked to show its data objects.
constexpr int IDS_POPUP_NOT_SENT = 3994;

// The about box and its controls; the labels and the fields left without a
// registered user show the bundle's string of their id.
constexpr int IDD_ABOUT = 1007;
constexpr int IDC_ABOUT_USER = 400;
constexpr int IDC_ABOUT_USER_LABEL = 401;
constexpr int IDC_ABOUT_VERSION_LABEL = 402;
constexpr int IDC_ABOUT_VERSION = 403;
constexpr int IDC_ABOUT_DATE = 404;
constexpr int IDC_ABOUT_COMPANY_LABEL = 405;
constexpr int IDC_ABOUT_COMPANY = 406;

// The settings dialog and its controls; each labels itself with the bundle's
// string of its id. A new display size is asked for with IDS_NEW_GEOMETRY.
constexpr int IDD_SETTINGS = 1015;
constexpr int IDC_FONT_GALLERY = 1016;
constexpr int IDC_LCD_WIDTH = 1017;
constexpr int IDC_LCD_HEIGHT = 1018;
constexpr int IDC_CHAR_WIDTH = 1019;
constexpr int IDC_CHAR_HEIGHT = 1020;
constexpr int IDC_SYM_MAG_MIN = 1021;
constexpr int IDC_SYM_MAG_MAX = 1022;
constexpr int IDC_SYM_MAG_TEXT = 1023;
constexpr int IDC_LINE_WIDTH = 1024;
constexpr int IDC_BRUSH_SIZE = 1025;
constexpr int IDS_NEW_GEOMETRY = 3095;
// A number outside its field's range: the lowest and the highest allowed.
constexpr int IDS_INT_RANGE = 61716;

// The property dialogs of the objects; each dialog's title and each control's
// label is the bundle's string of its id.
constexpr int IDD_ANIMATED_SYMBOL = 1044;
constexpr int IDC_ANIM_OPTION = 1048;
constexpr int IDC_ANIM_START = 1049;
constexpr int IDC_ANIM_STATE_FIRST = 1086;   // the state buttons, 1086 to 1089
constexpr int IDC_ANIM_CAPTION_FIRST = 1090; // their captions, 1090 to 1093
constexpr int IDD_DO_MDTEXT = 1051;
constexpr int IDD_DO_TSWERT = 1055;
constexpr int IDD_DO_WERT = 1059;
constexpr int IDD_DO_ZEIT = 1064;
constexpr int IDD_DO_BMWERT = 1070;
constexpr int IDD_DO_STATUS = 1076;
constexpr int IDD_DO_VERRIEGELUNG = 1080;
constexpr int IDC_WERT_FORMAT = 1061;
constexpr int IDC_WERT_FLAG = 1106;
constexpr int IDC_WERT_HINT = 1120;
constexpr int IDC_ZEIT_NUMBER1 = 1066;
constexpr int IDC_ZEIT_NUMBER2 = 1067;
constexpr int IDC_BMWERT_WIDTH_FIRST = 1072; // the two width choices, 1072 and 1073
constexpr int IDD_STATE_TEXT = 1108;
constexpr int IDC_STATE_TEXT_FIRST = 1109; // the four texts, 1109 to 1112
constexpr int IDC_STATE_FIELD_WIDTH = 1113;
constexpr int IDC_STATE_CHOICE_FIRST = 1114; // the four state choices, 1114 to 1117
// The value formats offered, their hint, and the note that a value's text was cut.
constexpr int IDS_FORMAT_SCALED = 3116;
constexpr int IDS_FORMAT_MEASURED = 3117;
constexpr int IDS_FORMAT_PERCENT = 3118;
constexpr int IDS_VALUE_NOT_LINKED = 3131;
constexpr int IDS_VALUE_TEXT_CUT = 3132;
constexpr int IDS_FORMAT_MEASURED_HINT = 3133;
// The link dialog's caption, its routing column and the note on OK of a row
// the operating level does not route.
constexpr int IDS_LINK_DIALOG_TITLE = 3170;
constexpr int IDS_COLUMN_ROUTING = 3171;
constexpr int IDS_NOT_ROUTED_HERE = 3172;
constexpr int IDS_LINK_NOT_ROUTED = 3173;
