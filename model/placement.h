#pragma once
// Where objects may go: a rectangle is free when it lies on the display and
// meets none of the page objects it is tested against.
#include "platform/geometry.h"

#include <cstdint>
#include <vector>

class CDisplayPage;
class CPageList;
class CQuObject;

// Symbols, with bIncludeStateTexts also four-state texts: the objects whose
// pictures go into the symbol character set.
bool IsSymbolObject(const CQuObject* object, bool includeStateTexts);

// Against the objects of page that indexes names (all when null); indexes
// that name no object (a stale list) are skipped. False for a page index
// outside the list.
bool IsRectFreeOnPage(const CPageList& pages, plat::Size display, plat::Rect rect, int page,
                      const std::vector<std::uint32_t>* indexes);
