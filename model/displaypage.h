#pragma once
// One page of the display being edited: a background picture of the whole
// display, a page-number label and the page's objects in drawing order with
// a selection flag each. Object 0 is the title line, object 1 the bottom
// line; the objects the user places follow from index 2.
#include "model/modelcontext.h"
#include "platform/displaygeometry.h"
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CQuObject;

class CDisplayPage
{
  public:
    // Title cells of every page; the bottom line spans the display's whole cells.
    static constexpr int kTitleCells = 14;
    // Characters of the formatted page number that the label shows.
    static constexpr int kLabelChars = 6;

    // A bare page of no run: no background, no lines, no label.
    CDisplayPage();
    // Page n of total of a display of this geometry, with the default line
    // texts or the given ones. The page list makes its pages so.
    CDisplayPage(const CModelContext& context, const plat::DisplayGeometry& geometry, int n, int total);
    CDisplayPage(const CModelContext& context, const plat::DisplayGeometry& geometry, int n, int total,
                 const std::string& title, const std::string& bottom);
    // The undo snapshot: own copies of background, label, objects and flags,
    // no character codes.
    CDisplayPage(const CDisplayPage& other);
    CDisplayPage& operator=(const CDisplayPage&) = delete;
    virtual ~CDisplayPage();

    // The text of a page line fitted to exactly cells cells (bytes): cut at a
    // character boundary and padded with blanks, so that its bitmap is as wide
    // as its rectangle.
    static std::string FitLineText(const std::string& text, int cells);

    plat::MonoBitmap* GetBackground() const { return m_pBackground.get(); }
    // A page file's background in place of the page's; null is refused.
    void SetBackground(std::unique_ptr<plat::MonoBitmap> background)
    {
        if (background != nullptr)
            m_pBackground = std::move(background);
    }
    plat::MonoBitmap* GetLabel() const { return m_pLabel.get(); }
    void SetLabel(int n, int total);
    // Where the label lies on the display: eight cells left of the last whole
    // cell, as large as the label, clipped to the display.
    plat::Rect GetLabelRect() const;
    // The page flattened into one new picture; with bStaticOnly only the
    // background, texts and static bitmaps. Null when it cannot be made.
    std::unique_ptr<plat::MonoBitmap> Render(bool bStaticOnly) const;

    // Objects and selection; an index outside the list is refused. An object
    // that ReplaceObject refuses stays with the caller.
    void AddObject(std::unique_ptr<CQuObject> object);
    void ReplaceObject(int i, std::unique_ptr<CQuObject>&& object);
    void RemoveObject(int i);
    void RemoveAllObjects();
    int GetObjectCount() const { return static_cast<int>(m_arrObjects.size()); }
    CQuObject* GetObjectAt(int i) const;
    void Select(int i);
    void Deselect(int i);
    void DeselectAll();
    // One object of a page starts it: exclusive with a non-zero flag, every
    // other object from index 2 on loses its flag.
    void SetStartFlag(int i, std::uint16_t wFlag, bool bExclusive);
    bool IsSelected(int i) const;
    int GetSelectedCount() const;
    int GetFirstSelectedIndex() const;
    CQuObject* GetFirstSelectedObject() const;

    // The same objects in the same order over the same background; the
    // selection and the transfer's codes are no part of what is saved.
    bool HasSameContent(const CDisplayPage& other) const;

    // The background character codes made by the transfer to the device.
    std::uint8_t* AllocCodes(int nBytes);
    void FreeCodes() { m_pCodes.reset(); }
    std::uint8_t* GetCodes() const { return m_pCodes.get(); }

    // The run the page belongs to and its display.
    const CModelContext& GetContext() const { return m_context; }
    const plat::DisplayGeometry& GetGeometry() const { return m_geometry; }

  private:
    void Init();
    void Build(int n, int total, const std::string& title, const std::string& bottom);
    bool BuildLines(const std::string& title, const std::string& bottom);
    bool IsIndex(int i) const { return i >= 0 && i < GetObjectCount(); }

    CModelContext m_context;
    plat::DisplayGeometry m_geometry;
    std::unique_ptr<plat::MonoBitmap> m_pBackground;
    std::unique_ptr<plat::MonoBitmap> m_pLabel;
    std::vector<std::unique_ptr<CQuObject>> m_arrObjects;
    std::vector<std::uint32_t> m_arrSelected;
    std::unique_ptr<std::uint8_t[]> m_pCodes;
};
