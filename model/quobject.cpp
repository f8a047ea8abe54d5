/*
 * Builds, copies and compares display objects and guards access to their state slots. Construction
 * starts from SetDefaults, and the kind constructor then adds what its kind needs.
 * CopyRecordFields is shared by the copy constructor and TakeRecord, which differ in how they
 * treat the bitmaps: one clones them, the other moves them out of the source. The slot methods
 * check the index against kStateCount before they touch an array.
 */
#include "model/quobject.h"

#include "platform/codepage.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"

namespace {

// The first n bytes of text; a double-byte character that the cut would
// split becomes a blank, so no lone lead byte is left behind.
std::string CutToBytes(const std::string& text, std::size_t n)
{
    if (text.size() <= n)
        return text;
    const plat::CodePage& codePage = plat::CodePage::Current();
    std::size_t end = 0;
    while (end < n) {
        const bool lead = codePage.IsLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size();
        const std::size_t next = end + (lead ? 2 : 1);
        // A step is at most two bytes, so a split can only happen at end == n - 1, and the blank
        // fills the result to exactly n bytes. With n 3 and two single bytes before a double-byte
        // character, end is 2 and next 4: the two bytes and a blank are returned.
        if (next > n)
            return text.substr(0, end) + ' ';
        end = next;
    }
    return text.substr(0, end);
}

} // namespace

CQuObject::CQuObject()
{
    SetDefaults();
}

CQuObject::CQuObject(std::uint16_t nKind, plat::Rect rect, const CModelContext& context)
{
    // The order counts: SetDefaults clears the context and the kind, and SetKindDefaults reads
    // both, so they are set in between.
    SetDefaults();
    m_context = context;
    m_nKind = nKind;
    m_rect = rect;
    SetKindDefaults();
}

CQuObject::CQuObject(const CQuObject& other)
{
    // Gives a value to the members that are not copied below: the archive flag and version, the
    // tentative rectangle and the state codes start afresh in the copy. It also clears the
    // context, so it has to run before that is assigned.
    SetDefaults();
    m_context = other.m_context;
    CopyRecordFields(other);
    m_strLinkText = other.m_strLinkText;
    for (int i = 0; i < kStateCount; ++i) {
        // Each copy owns its own bitmap, so changing or freeing one leaves the other alone. Empty
        // slots stay null from SetDefaults.
        if (other.m_arrStateBitmaps[i])
            m_arrStateBitmaps[i] = std::make_unique<plat::MonoBitmap>(*other.m_arrStateBitmaps[i]);
    }
}

CQuObject::~CQuObject() = default;

void CQuObject::CopyRecordFields(const CQuObject& other)
{
    m_nKind = other.m_nKind;
    m_wOption = other.m_wOption;
    m_wStartFlag = other.m_wStartFlag;
    m_dwLink = other.m_dwLink;
    m_nLength = other.m_nLength;
    m_dwParam1 = other.m_dwParam1;
    m_dwParam2 = other.m_dwParam2;
    m_dwParam3 = other.m_dwParam3;
    m_strText = other.m_strText;
    m_strStateText0 = other.m_strStateText0;
    m_strStateText1 = other.m_strStateText1;
    m_strStateText2 = other.m_strStateText2;
    m_strStateText3 = other.m_strStateText3;
    m_rect = other.m_rect;
    m_nState = other.m_nState;
}

bool CQuObject::HasSameContent(const CQuObject& other) const
{
    for (int i = 0; i < kStateCount; ++i) {
        if (!plat::SamePicture(m_arrStateBitmaps[i].get(), other.m_arrStateBitmaps[i].get()))
            return false;
    }
    // Context, archive status, tentative rectangle and state codes are left out, so objects that
    // differ only there count as the same. A field added to CopyRecordFields has to be added here
    // too.
    return m_nKind == other.m_nKind && m_wOption == other.m_wOption && m_wStartFlag == other.m_wStartFlag &&
           m_dwLink == other.m_dwLink && m_nLength == other.m_nLength && m_dwParam1 == other.m_dwParam1 &&
           m_dwParam2 == other.m_dwParam2 && m_dwParam3 == other.m_dwParam3 && m_strText == other.m_strText &&
           m_strStateText0 == other.m_strStateText0 && m_strStateText1 == other.m_strStateText1 &&
           m_strStateText2 == other.m_strStateText2 && m_strStateText3 == other.m_strStateText3 &&
           m_strLinkText == other.m_strLinkText && m_rect == other.m_rect && m_nState == other.m_nState;
}

void CQuObject::TakeRecord(CQuObject& source)
{
    CopyRecordFields(source);
    // The source's slots are null afterwards, while its other record fields remain. Link text,
    // context and state codes of this object are not touched.
    m_arrStateBitmaps = std::move(source.m_arrStateBitmaps);
}

void CQuObject::SetDefaults()
{
    m_context = {};
    m_bArchiveOK = false;
    m_nArchiveVersion = -1;
    m_nKind = OBJ_KIND_TEXT;
    m_wOption = 0;
    m_wStartFlag = 0;
    m_dwLink = 0;
    m_nLength = 0;
    m_dwParam1 = 0;
    m_dwParam2 = 0;
    m_dwParam3 = 0;
    m_strText = csZero;
    m_strStateText0 = csZero;
    m_strStateText1 = csZero;
    m_strStateText2 = csZero;
    m_strStateText3 = csZero;
    m_strLinkText = csNoLinkText;
    m_rect = {};
    m_rectNew = {};
    m_nState = 0;
    for (auto& bitmap : m_arrStateBitmaps)
        bitmap.reset();
    for (auto& codes : m_arrStateCodes)
        codes.clear();
}

void CQuObject::SetKindDefaults()
{
    if (m_nKind >= OBJ_KIND_MDTEXT && m_nKind <= OBJ_KIND_VERRIEGELUNG) {
        m_nLength = KindFieldWidth(m_nKind);
        // The text is cut to the field width just set in m_nLength, counted in bytes, so the
        // default never exceeds its field.
        m_strText = CutToBytes(plat::LoadResString(KindDefaultTextId(m_nKind)), m_nLength);
        if (m_nKind == OBJ_KIND_WERT)
            m_dwParam1 = 2;
    } else if (m_nKind == OBJ_KIND_ANWTEXT) {
        m_nLength = KindFieldWidth(m_nKind);
        m_strStateText0 = csState00;
        m_strStateText1 = csState01;
        m_strStateText2 = csState10;
        m_strStateText3 = csState11;
        // Text and state are set as a pair: state 1 is current, so m_strText shows the text of
        // state 1.
        m_strText = m_strStateText1;
        m_nState = 1;
        // Without an environment the state texts are still set, but the bitmap slots stay null.
        if (m_context.m_pEnv) {
            const std::string* texts[] = {&m_strStateText0, &m_strStateText1, &m_strStateText2,
                                          &m_strStateText3};
            for (int i = 0; i < kStateCount; ++i)
                m_arrStateBitmaps[i] = m_context.RenderText(*texts[i]);
        }
    }
}

void CQuObject::SetState(unsigned i)
{
    // A negative int passed in arrives as a huge unsigned value, so -1 is ignored like 4 and the
    // old state stays.
    if (i < kStateCount)
        m_nState = static_cast<int>(i);
}

plat::MonoBitmap* CQuObject::GetStateBitmap(unsigned i) const
{
    // The object keeps ownership; the pointer is good only until the slot is given another bitmap
    // or the object goes.
    return i < kStateCount ? m_arrStateBitmaps[i].get() : nullptr;
}

bool CQuObject::SetStateBitmap(unsigned i, std::unique_ptr<plat::MonoBitmap> p)
{
    if (i >= kStateCount)
        return false;
    m_arrStateBitmaps[i] = std::move(p);
    return true;
}

void CQuObject::SetCurrentBitmap(std::unique_ptr<plat::MonoBitmap> p)
{
    SetStateBitmap(static_cast<unsigned>(m_nState), std::move(p));
}

const std::vector<std::uint8_t>* CQuObject::GetStateCodes(unsigned i) const
{
    // An empty vector is how a slot says it has no codes, so callers get null and not a pointer to
    // an empty buffer.
    if (i >= kStateCount || m_arrStateCodes[i].empty())
        return nullptr;
    return &m_arrStateCodes[i];
}

bool CQuObject::SetStateCodes(unsigned i, std::vector<std::uint8_t> codes)
{
    if (i >= kStateCount)
        return false;
    m_arrStateCodes[i] = std::move(codes);
    return true;
}
