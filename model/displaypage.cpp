/*
 * Makes a page, copies it for undo and places its number label. Build works in a fixed order:
 * background, the two text lines, then the label; a page whose context has no environment gets
 * none of them. BuildLines renders both texts before it adds an object, so a text that cannot be
 * rendered leaves no single line behind. The copy constructor goes round Build and duplicates
 * bitmaps, objects and flags instead.
 */
#include "model/displaypage.h"

#include "model/quobject.h"
#include "platform/format.h"
#include "platform/mbcsstring.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <algorithm>
#include <new>

namespace {

// The label starts this many cells before the display's last whole cell.
constexpr int kLabelOffsetCells = 8;

} // namespace

CDisplayPage::CDisplayPage()
{
    Init();
}

CDisplayPage::CDisplayPage(const CModelContext& context, const plat::DisplayGeometry& geometry, int n,
                           int total)
    : CDisplayPage(context, geometry, n, total, plat::LoadResString(IDS_DEFAULT_TITLE),
                   plat::LoadResString(IDS_DEFAULT_BOTTOM))
{
}

CDisplayPage::CDisplayPage(const CModelContext& context, const plat::DisplayGeometry& geometry, int n,
                           int total, const std::string& title, const std::string& bottom)
    : m_context(context), m_geometry(geometry)
{
    Build(n, total, title, bottom);
}

// A copy that cannot be completed throws std::bad_alloc, so that no partial
// snapshot ever stands in for a page.
CDisplayPage::CDisplayPage(const CDisplayPage& other)
    : m_context(other.m_context), m_geometry(other.m_geometry)
{
    Init();
    // A null source stays null, since a page may lack a background or a label.
    auto duplicate = [](const plat::MonoBitmap* source) -> std::unique_ptr<plat::MonoBitmap> {
        return source != nullptr ? std::make_unique<plat::MonoBitmap>(*source) : nullptr;
    };
    m_pBackground = duplicate(other.m_pBackground.get());
    m_pLabel = duplicate(other.m_pLabel.get());
    m_arrObjects.reserve(other.m_arrObjects.size());
    for (const auto& object : other.m_arrObjects)
        m_arrObjects.push_back(std::make_unique<CQuObject>(*object));
    m_arrSelected = other.m_arrSelected;
}

CDisplayPage::~CDisplayPage() = default;

void CDisplayPage::Init()
{
    m_pBackground.reset();
    m_pLabel.reset();
    m_pCodes.reset();
}

// With 14 cells, a 5-byte text gets 9 blanks. If a double-byte character occupies bytes 13 and 14,
// counted from 0, the cut falls back to 13 bytes and the last resize fills the freed cell with a
// blank.
std::string CDisplayPage::FitLineText(const std::string& text, int cells)
{
    if (cells <= 0)
        return {};
    const auto size = static_cast<std::size_t>(cells);
    std::string fitted = text;
    if (fitted.size() > size) {
        // Never keep half of a double-byte character.
        const bool split = CMbcsString(fitted).IsInsideChar(cells);
        fitted.resize(split ? size - 1 : size);
    }
    fitted.resize(size, ' ');
    return fitted;
}

void CDisplayPage::Build(int n, int total, const std::string& title, const std::string& bottom)
{
    Init();
    if (m_context.m_pEnv == nullptr)
        return;
    try {
        m_pBackground = std::make_unique<plat::MonoBitmap>(m_geometry.width, m_geometry.height);
    } catch (const std::bad_alloc&) {
        // The page then stays without lines and label and no message is shown; Render returns null
        // for it.
        return;
    }
    bool built = false;
    try {
        built = BuildLines(title, bottom);
    } catch (const std::bad_alloc&) {
        built = false;
    }
    // An allocation can fail between the two AddObject calls, so one line may already be in the
    // list. Clearing both arrays restores the empty state; the background stays and no label is
    // made.
    if (!built) {
        m_arrObjects.clear();
        m_arrSelected.clear();
        plat::MessageBoxId(IDS_CANNOT_MAKE_OBJECT);
        return;
    }
    SetLabel(n, total);
}

bool CDisplayPage::BuildLines(const std::string& title, const std::string& bottom)
{
    const plat::DisplayGeometry& g = m_geometry;
    const int cw = g.charWidth;
    const int width = g.width;
    const int height = g.height;
    // Whole cells only: a width of 244 with 8-pixel cells gives 30, and the last 4 pixels stay
    // outside the bottom line. A zero cell width gives 0 instead of a division by zero.
    const int bottomCells = cw > 0 ? width / cw : 0;

    const std::string titleText = FitLineText(title, kTitleCells);
    const std::string bottomText = FitLineText(bottom, bottomCells);
    auto titleBitmap = m_context.RenderText(titleText);
    if (titleBitmap == nullptr)
        return false;
    auto bottomBitmap = m_context.RenderText(bottomText);
    if (bottomBitmap == nullptr)
        return false;

    auto titleLine = std::make_unique<CQuObject>(
        OBJ_KIND_TEXT, plat::Rect{0, 0, kTitleCells * cw, g.titleHeight}, m_context);
    // The line starts half the footer height above the lower edge: height 64 with a footer of 16
    // gives rows 56 to 64.
    auto bottomLine = std::make_unique<CQuObject>(
        OBJ_KIND_TEXT, plat::Rect{0, height - g.footerHeight / 2, bottomCells * cw, height}, m_context);
    titleLine->SetText(titleText);
    titleLine->SetCurrentBitmap(std::move(titleBitmap));
    bottomLine->SetText(bottomText);
    bottomLine->SetCurrentBitmap(std::move(bottomBitmap));
    AddObject(std::move(titleLine));
    AddObject(std::move(bottomLine));
    return true;
}

void CDisplayPage::SetLabel(int n, int total)
{
    // Dropped first, so that a label which cannot be made again leaves none rather than an
    // outdated number.
    m_pLabel.reset();
    if (m_context.m_pEnv == nullptr)
        return;
    const std::string number = plat::Format(plat::LoadResString(IDS_PAGE_LABEL), n, total);
    // The end of the text is kept, not its start: "Page 3/12" would show as "e 3/12".
    m_pLabel = m_context.RenderText(CMbcsString(number).Right(kLabelChars));
}

plat::Rect CDisplayPage::GetLabelRect() const
{
    if (m_pLabel == nullptr || m_context.m_pEnv == nullptr)
        return {};
    const int cw = m_geometry.charWidth;
    const int width = m_geometry.width;
    const int lastCell = cw > 0 ? width / cw : 0;
    // A width of 240 with 8-pixel cells has 30 cells, so the label starts at 22 * 8 = 176. On a
    // display narrower than eight cells the difference is negative and the label starts at 0.
    const int left = std::max(0, (lastCell - kLabelOffsetCells) * cw);
    plat::Rect place{left, 0, left + m_pLabel->Width(), m_pLabel->Height()};
    plat::Rect shown;
    shown.IntersectRect(place, plat::Rect{0, 0, width, m_geometry.height});
    return shown;
}
