// Reading one page's objects from the display list during a display load.
#include "devicelink/pageobjectreader.h"

#include "app/mainframe.h"
#include "editview/viewedit.h"
#include "hostapi/linklist.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/objectkind.h"
#include "model/quobject.h"

#include <array>

namespace {

constexpr int kDataObjectHeight = 2;

const std::array<ObjectRecordKind, 9>& RecordKinds()
{
    static const std::array<ObjectRecordKind, 9> kinds{{
        {parid::SidStaticText, OBJ_KIND_TEXT, 0, 2, 0, -1, false},
        {parid::SidAnimatedSymbol, OBJ_KIND_SYMBOL, 0, 0, 0, 1, false},
        {parid::SidDOMdText, OBJ_KIND_MDTEXT, 4, kDataObjectHeight, 0, 1, true},
        {parid::SidDOTsWert, OBJ_KIND_TSWERT, 5, kDataObjectHeight, 0, 1, true},
        {parid::SidDOWert, OBJ_KIND_WERT, 5, kDataObjectHeight, 4, 1, true},
        {parid::SidDOZeit, OBJ_KIND_ZEIT, 8, kDataObjectHeight, 0, 1, true},
        {parid::SidDOBmWert, OBJ_KIND_BMWERT, 0, kDataObjectHeight, 0, 2, true},
        {parid::SidDOStatus, OBJ_KIND_STATUS, 9, kDataObjectHeight, 0, 1, true},
        {parid::SidDOVerriegelung, OBJ_KIND_VERRIEGELUNG, 7, kDataObjectHeight, 0, 0, false},
    }};
    return kinds;
}

const CPStruc* AsRecord(const CPar* node)
{
    return dynamic_cast<const CPStruc*>(node);
}

} // namespace

const ObjectRecordKind* FindObjectRecordKind(int sid)
{
    for (const ObjectRecordKind& kind : RecordKinds()) {
        if (kind.sid == sid)
            return &kind;
    }
    return nullptr;
}

const ObjectRecordKind* FindObjectRecordKindOf(unsigned kind)
{
    if (kind == OBJ_KIND_SYMBOL2 || kind == OBJ_KIND_ANWTEXT)
        kind = OBJ_KIND_SYMBOL;
    for (const ObjectRecordKind& row : RecordKinds()) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

std::optional<plat::Rect> objreader::FreeCellRect(const PairContext& context, long long column, long long row,
                                                  long long widthCells, long long heightCells)
{
    const CMainFrame& frame = context.frame;
    const long long left = column * frame.m_nCharWidth;
    const long long top = row * frame.m_nCharHeight;
    const long long right = left + widthCells * frame.m_nCharWidth;
    const long long bottom = top + heightCells * frame.m_nCharHeight;
    if (left < 0 || top < 0 || right > frame.m_nLcdWidth || bottom > frame.m_nLcdHeight)
        return std::nullopt;
    const plat::Rect rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                          static_cast<int>(bottom)};
    if (!frame.IsRectFreeOnPage(rect, context.page, nullptr))
        return std::nullopt;
    return rect;
}

bool CMainFrame::BuildPageObjects(const CPSet& set, const CPListWHead& list, int& nFailed, int nPage,
                                  int& nChild, int& nObjectCounter)
{
    CEVDeLinkList links;
    links.Read(m_strExeDir);
    nFailed = 0;
    CDisplayPage* page = m_pEditView != nullptr ? m_pEditView->GetPage(nPage) : nullptr;
    if (page == nullptr)
        return true;
    const int firstObject = nObjectCounter;
    for (;;) {
        const CPStruc* position = AsRecord(list.GetChild(nChild++));
        if (position == nullptr || !position->IsClass(parid::ClassPosition)) {
            --nChild;
            break;
        }
        const CPar* next = list.GetChild(nChild++);
        // The next page's background ends the page even after a lone position.
        if (next == nullptr || next->IsClass(parid::ClassBackground)) {
            --nChild;
            nFailed += next != nullptr ? 1 : 0;
            break;
        }
        const auto* record = dynamic_cast<const CPSidStruc*>(next);
        const ObjectRecordKind* kind = record != nullptr ? FindObjectRecordKind(record->GetSid()) : nullptr;
        if (kind == nullptr) {
            ++nFailed;
            continue;
        }
        const objreader::PairContext context{*this, set, links, nPage, nObjectCounter};
        const int column = position->GetIntField(0);
        const int row = position->GetIntField(1);
        if (kind->kind == OBJ_KIND_TEXT) {
            page->AddObject(objreader::ReadStaticText(context, *record, column, row));
            continue;
        }
        std::unique_ptr<CQuObject> object =
            kind->kind == OBJ_KIND_SYMBOL ? objreader::ReadSymbol(context, *record, column, row)
                                          : objreader::ReadDataObject(context, *kind, *record, column, row);
        if (object == nullptr) {
            ++nFailed;
            continue;
        }
        if (nObjectCounter == firstObject)
            object->SetStartFlag(1, false);
        page->AddObject(std::move(object));
        ++nObjectCounter;
    }
    return nFailed == 0;
}
