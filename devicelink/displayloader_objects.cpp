// One page's objects read from the display list: position and object
// record pairs, each turned into a display object by its reader.
#include "devicelink/displayloader.h"
#include "devicelink/pageobjectreader.h"
#include "hostapi/linklist.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/objectkind.h"
#include "model/quobject.h"

namespace {

// Turns one page's stretch of the display list into objects, reading pairs of a position and an
// object record from nChild on. The page ends at the first child that is no position; nChild and
// nObjectCounter belong to the caller and carry on from page to page. A pair that gives no object
// is counted in nFailed and skipped.
const CPStruc* AsRecord(const CPar* par)
{
    return dynamic_cast<const CPStruc*>(par);
}

} // namespace

bool CDisplayLoader::BuildPageObjects(const CPSet& set, const CPListWHead& list, int& nFailed, int nPage,
                                      int& nChild, int& nObjectCounter)
{
    CEVDeLinkList ownLinks;
    if (m_pLinks == nullptr)
        ownLinks.Read(m_env.m_strExeDir);
    const CEVDeLinkList& links = m_pLinks != nullptr ? *m_pLinks : ownLinks;
    nFailed = 0;
    CDisplayPage* page = m_pages.GetPage(nPage);
    if (page == nullptr)
        return true;
    const int firstObject = nObjectCounter;
    for (;;) {
        const CPStruc* position = AsRecord(list.GetChild(nChild++));
        if (position == nullptr || !position->IsClass(parid::ClassPosition)) {
            // Steps back so that the caller reads this child as the next page's background: with
            // pairs at 2-3 and a background at 4, nChild goes to 5 and returns to 4.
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
            // Both children of the pair are already consumed, so the loop goes on at the next
            // position.
            ++nFailed;
            continue;
        }
        const objreader::PairContext context{*this, set, links, nPage, nObjectCounter};
        const int column = position->GetIntField(0);
        const int row = position->GetIntField(1);
        // Static texts take no object number and never get the start flag.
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
        // The counter moves only when an object is made, so the flag goes to the page's first one
        // that succeeds, even after failed pairs or texts.
        if (nObjectCounter == firstObject)
            object->SetStartFlag(1);
        page->AddObject(std::move(object));
        ++nObjectCounter;
    }
    return nFailed == 0;
}
