// The page's objects with their selection flags, its flattened picture and
// its character code buffer. The two arrays always have the same length.
#include "model/displaypage.h"

#include "model/quobject.h"

#include <algorithm>
#include <new>

// Takes ownership and appends the object unselected, on top of the others. Null is dropped here
// and in ReplaceObject, which lets the loops of this class dereference every entry without a
// check.
void CDisplayPage::AddObject(std::unique_ptr<CQuObject> object)
{
    if (object == nullptr)
        return;
    // Both arrays grow geometrically; the flag goes first so that a failed
    // add leaves the two the same length.
    m_arrSelected.push_back(0);
    try {
        m_arrObjects.push_back(std::move(object));
    } catch (...) {
        m_arrSelected.pop_back();
        throw;
    }
}

// The object is moved from only when it is accepted. The selection flag at i stays as it was,
// while the old object is destroyed, so pointers to it from GetObjectAt become invalid.
void CDisplayPage::ReplaceObject(int i, std::unique_ptr<CQuObject>&& object)
{
    if (object != nullptr && IsIndex(i))
        m_arrObjects[static_cast<std::size_t>(i)] = std::move(object);
}

// Later objects move down by one: after removing 2, the former 3 is found at 2. A caller removing
// several by index should go from the highest to the lowest.
void CDisplayPage::RemoveObject(int i)
{
    if (!IsIndex(i))
        return;
    m_arrObjects.erase(m_arrObjects.begin() + i);
    m_arrSelected.erase(m_arrSelected.begin() + i);
}

void CDisplayPage::RemoveAllObjects()
{
    m_arrObjects.clear();
    m_arrSelected.clear();
}

// The page keeps ownership. The pointer outlives additions, because the array holds pointers, but
// not the removal or replacement of its object.
CQuObject* CDisplayPage::GetObjectAt(int i) const
{
    return IsIndex(i) ? m_arrObjects[static_cast<std::size_t>(i)].get() : nullptr;
}

// Adds to the selection; for a single selected object, call DeselectAll first.
void CDisplayPage::Select(int i)
{
    if (IsIndex(i))
        m_arrSelected[static_cast<std::size_t>(i)] = 1;
}

void CDisplayPage::Deselect(int i)
{
    if (IsIndex(i))
        m_arrSelected[static_cast<std::size_t>(i)] = 0;
}

void CDisplayPage::DeselectAll()
{
    std::fill(m_arrSelected.begin(), m_arrSelected.end(), 0u);
}

// The title and the bottom line never carry the flag.
void CDisplayPage::SetStartFlag(int i, std::uint16_t wFlag, bool bExclusive)
{
    if (!IsIndex(i))
        return;
    // The loop clears object i as well, so its own flag has to be set afterwards. With a zero flag
    // the other objects keep theirs.
    if (bExclusive && wFlag != 0) {
        for (int j = 2; j < GetObjectCount(); ++j)
            m_arrObjects[static_cast<std::size_t>(j)]->SetStartFlag(0);
    }
    m_arrObjects[static_cast<std::size_t>(i)]->SetStartFlag(wFlag);
}

bool CDisplayPage::HasSameContent(const CDisplayPage& other) const
{
    // Given both ends, std::equal also reports pages with different object counts as unequal. The
    // label is not compared, so a changed page number alone is no change of content.
    return plat::SamePicture(m_pBackground.get(), other.m_pBackground.get()) &&
           std::equal(m_arrObjects.begin(), m_arrObjects.end(), other.m_arrObjects.begin(),
                      other.m_arrObjects.end(),
                      [](const auto& x, const auto& y) { return x->HasSameContent(*y); });
}

bool CDisplayPage::IsSelected(int i) const
{
    return IsIndex(i) && m_arrSelected[static_cast<std::size_t>(i)] == 1;
}

int CDisplayPage::GetSelectedCount() const
{
    return static_cast<int>(std::count(m_arrSelected.begin(), m_arrSelected.end(), 1u));
}

int CDisplayPage::GetFirstSelectedIndex() const
{
    const auto found = std::find(m_arrSelected.begin(), m_arrSelected.end(), 1u);
    // The lowest index wins, which is drawing order and not the order of selecting.
    return found == m_arrSelected.end() ? -1 : static_cast<int>(found - m_arrSelected.begin());
}

CQuObject* CDisplayPage::GetFirstSelectedObject() const
{
    // With nothing selected the index is -1, which GetObjectAt turns into null.
    return GetObjectAt(GetFirstSelectedIndex());
}

std::uint8_t* CDisplayPage::AllocCodes(int nBytes)
{
    // The old buffer goes first, even if no new one follows, so earlier GetCodes pointers become
    // invalid. The new bytes are not initialized; a count of zero or less, or a lack of memory,
    // gives null.
    m_pCodes.reset();
    if (nBytes > 0)
        m_pCodes.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(nBytes)]);
    return m_pCodes.get();
}

// Later objects lie on top of earlier ones. Each object shows at most its
// rectangle's worth of its bitmap, clipped to the page.
std::unique_ptr<plat::MonoBitmap> CDisplayPage::Render(bool bStaticOnly) const
{
    if (m_pBackground == nullptr)
        return nullptr;
    std::unique_ptr<plat::MonoBitmap> flat;
    try {
        flat = std::make_unique<plat::MonoBitmap>(*m_pBackground);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    for (const auto& object : m_arrObjects) {
        const unsigned kind = object->GetKind();
        if (bStaticOnly && kind != OBJ_KIND_TEXT && kind != OBJ_KIND_BITMAP)
            continue;
        const plat::MonoBitmap* bitmap = object->GetCurrentBitmap();
        const plat::Rect rect = object->GetRect();
        if (bitmap != nullptr && !rect.IsRectEmpty())
            flat->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), bitmap, 0, 0,
                         plat::RasterOp::SrcCopy);
    }
    // Drawn last, so the label covers the objects beneath it. A page without a label yields an
    // empty rectangle, which keeps the null m_pLabel out of BitBlt. Clipping cuts only right and
    // bottom, as the left edge is at least 0, so copying from the label's origin stays correct.
    const plat::Rect label = GetLabelRect();
    if (!bStaticOnly && !label.IsRectEmpty())
        flat->BitBlt(label.left, label.top, label.Width(), label.Height(), m_pLabel.get(), 0, 0,
                     plat::RasterOp::SrcCopy);
    return flat;
}
