#include "model/displaypage.h"

#include "model/deviceenvironment.h"
#include "model/modelcontext.h"
#include "model/pagelist.h"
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

CDisplayPage::CDisplayPage() : CDisplayPage(0, 0) {}

CDisplayPage::CDisplayPage(int n, int total)
{
    Build(n, total, plat::LoadResString(IDS_DEFAULT_TITLE), plat::LoadResString(IDS_DEFAULT_BOTTOM));
}

CDisplayPage::CDisplayPage(int n, int total, const std::string& title, const std::string& bottom)
{
    Build(n, total, title, bottom);
}

// A copy that cannot be completed throws std::bad_alloc, so that no partial
// snapshot ever stands in for a page.
CDisplayPage::CDisplayPage(const CDisplayPage& other)
{
    Init();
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
    m_pContext = &CModelContext::Run();
    m_pBackground.reset();
    m_pLabel.reset();
    m_pCodes.reset();
}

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
    if (m_pContext->m_pEnv == nullptr || m_pContext->m_pPages == nullptr)
        return;
    try {
        m_pBackground = std::make_unique<plat::MonoBitmap>(m_pContext->m_pPages->m_nDisplayWidth,
                                                           m_pContext->m_pPages->m_nDisplayHeight);
    } catch (const std::bad_alloc&) {
        return;
    }
    bool built = false;
    try {
        built = BuildLines(title, bottom);
    } catch (const std::bad_alloc&) {
        built = false;
    }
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
    const CDeviceEnvironment& env = *m_pContext->m_pEnv;
    const int cw = env.m_nCharWidth;
    const int width = m_pContext->m_pPages->m_nDisplayWidth;
    const int height = m_pContext->m_pPages->m_nDisplayHeight;
    const int bottomCells = cw > 0 ? width / cw : 0;

    const std::string titleText = FitLineText(title, kTitleCells);
    const std::string bottomText = FitLineText(bottom, bottomCells);
    auto titleBitmap = m_pContext->RenderText(titleText);
    if (titleBitmap == nullptr)
        return false;
    auto bottomBitmap = m_pContext->RenderText(bottomText);
    if (bottomBitmap == nullptr)
        return false;

    auto titleLine =
        std::make_unique<CQuObject>(OBJ_KIND_TEXT, plat::Rect{0, 0, kTitleCells * cw, env.m_nTitleHeight});
    auto bottomLine = std::make_unique<CQuObject>(
        OBJ_KIND_TEXT, plat::Rect{0, height - env.m_nFooterHeight / 2, bottomCells * cw, height});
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
    m_pLabel.reset();
    if (m_pContext->m_pEnv == nullptr)
        return;
    const std::string number = plat::Format(plat::LoadResString(IDS_PAGE_LABEL), n, total);
    m_pLabel = m_pContext->RenderText(CMbcsString(number).Right(kLabelChars));
}

plat::Rect CDisplayPage::GetLabelRect() const
{
    if (m_pLabel == nullptr || m_pContext->m_pEnv == nullptr || m_pContext->m_pPages == nullptr)
        return {};
    const int cw = m_pContext->m_pEnv->m_nCharWidth;
    const int width = m_pContext->m_pPages->m_nDisplayWidth;
    const int lastCell = cw > 0 ? width / cw : 0;
    const int left = std::max(0, (lastCell - kLabelOffsetCells) * cw);
    plat::Rect place{left, 0, left + m_pLabel->Width(), m_pLabel->Height()};
    plat::Rect shown;
    shown.IntersectRect(place, plat::Rect{0, 0, width, m_pContext->m_pPages->m_nDisplayHeight});
    return shown;
}
