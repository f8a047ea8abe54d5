#pragma once
// Records of the display as a whole: geometry, the head of a display list and
// a page's background. A default-made record carries its fields with default
// values; add it with CPObj::InsertNew.
#include "hostapi/parnode.h"

#include <vector>

// Structure 547: six integers in pixels.
class CBP_DisplayGeometry : public CPSidStruc
{
  public:
    CBP_DisplayGeometry();
    int GetDisplayWidth() const { return GetIntField(0); }
    int GetDisplayHeight() const { return GetIntField(1); }
    int GetCharWidth() const { return GetIntField(2); }
    int GetCharHeight() const { return GetIntField(3); }
    int GetTitleHeight() const { return GetIntField(4); }
    int GetFooterHeight() const { return GetIntField(5); }
    void SetDisplayWidth(int v) { SetIntField(0, v); }
    void SetDisplayHeight(int v) { SetIntField(1, v); }
    void SetCharWidth(int v) { SetIntField(2, v); }
    void SetCharHeight(int v) { SetIntField(3, v); }
    void SetTitleHeight(int v) { SetIntField(4, v); }
    void SetFooterHeight(int v) { SetIntField(5, v); }
};

// Class 41, the first child of a display list: operating level, title
// (directory 315) and second title (directory 322).
class CBP_DisplayHead : public CPSidStruc
{
  public:
    CBP_DisplayHead();
    int GetLevel() const { return GetIntField(0); }
    void SetLevel(int level) { SetIntField(0, level); }
    tTextRef GetTitle() const { return GetTextRefField(1); }
    void SetTitle(tTextRef ref) { SetTextRefField(1, ref); }
    tTextRef GetSubtitle() const { return GetTextRefField(2); }
    void SetSubtitle(tTextRef ref) { SetTextRefField(2, ref); }
};

// Structure 542, class 36: the character set (200), the count and the run
// list of integers. Per grid row from row 0: a single 0 for an empty row, or
// the row's codes from column 0, each code + 1, ended by a 0.
class CBP_Background : public CPSidStruc
{
  public:
    CBP_Background();
    int GetCharSet() const { return GetIntField(0); }
    void SetCharSet(int set) { SetIntField(0, set); }
    int GetCount() const { return GetIntField(1); }
    void SetCount(int count) { SetIntField(1, count); }
    CParList* GetRunList() const { return GetListField(2); }
    // The run list's values; a child that is not an integer reads as 0.
    std::vector<int> GetRuns() const;
    // Sets the run list to runs and the count to its length.
    void SetRuns(const std::vector<int>& runs);
};
