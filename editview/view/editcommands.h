#pragma once
// Ids of the commands that the edit view handles or disables, as the menus,
// tool bars and keys of the language bundle send them.
#include "editview/layout/layouttoolnumbers.h"

constexpr int ID_MOVE_UP = 2000;
constexpr int ID_MOVE_DOWN = 2001;
constexpr int ID_MOVE_LEFT = 2002;
constexpr int ID_MOVE_RIGHT = 2003;
constexpr int ID_CANCEL_PASTE = 2004;
constexpr int ID_OBJECT_DELETE = 2007;
constexpr int ID_OBJECT_PROPERTIES = 2008;
constexpr int ID_SWITCH_EDIT_MODE = 2009;
constexpr int ID_ZOOM_IN = 2011;
constexpr int ID_ZOOM_OUT = 2012;
constexpr int ID_ZOOM_NORMAL = 2013;
constexpr int ID_GRID = 2014;
constexpr int ID_SHOW_OBJECTS = 2015;
// The layout tools, in their numbers' order.
constexpr int ID_LAYOUT_TOOL_FIRST = 2028;
constexpr int ID_LAYOUT_TOOL_LAST = ID_LAYOUT_TOOL_FIRST + layouttool::kCount - 1;
constexpr int ID_OBJECT_LINK = 2033;
constexpr int ID_COMBINE_OBJECTS = 2034;
// The symbol tools, select to fill, and saving the symbol.
constexpr int ID_SYMBOL_TOOL_FIRST = 2036;
constexpr int ID_SYMBOL_TOOL_LAST = 2043;
constexpr int ID_SAVE_SYMBOL = 2044;
constexpr int ID_CONTEXT_MENU = 2049;
constexpr int ID_PAGE_PREV = 2050;
constexpr int ID_PAGE_NEXT = 2051;
constexpr int ID_PAGE_INSERT_BEFORE = 2052;
constexpr int ID_PAGE_INSERT_AFTER = 2053;
constexpr int ID_PAGE_DELETE = 2054;
constexpr int ID_PAGE_PREV2 = 2055;
constexpr int ID_PAGE_NEXT2 = 2056;
constexpr int ID_SELECT_ALL = 2060;

constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
