/*
 * Turns the old records of a list into reusable ones by overwriting their leaves with the values
 * of a freshly built record. ResetTo first compares the two trees node by node and only then
 * copies, so a mismatch is found before anything is written. The constructor takes the list's
 * children over, and TakeNext hands them out one at a time in list order.
 */
#include "devicelink/sparerecords.h"

#include "hostapi/parleaf.h"

#include <algorithm>

namespace {

bool IsRecord(ParKind kind)
{
    return kind == ParKind::Struc || kind == ParKind::Record;
}

bool SameNode(const CPar& node, const CPar& fresh)
{
    if (node.GetKind() != fresh.GetKind() || node.GetClassId() != fresh.GetClassId() ||
        node.GetLabel() != fresh.GetLabel())
        return false;
    // The sid is compared for a Record alone; the kinds are equal by now, so testing node's kind
    // covers both casts.
    return node.GetKind() != ParKind::Record ||
           static_cast<const CPSidStruc&>(node).GetSid() == static_cast<const CPSidStruc&>(fresh).GetSid();
}

bool SameShape(const CPObj& node, const CPObj& fresh)
{
    // Equal counts let the loop index both nodes with i.
    if (!SameNode(node, fresh) || node.GetChildCount() != fresh.GetChildCount())
        return false;
    for (int i = 0; i < fresh.GetChildCount(); ++i) {
        const CPar& field = *node.GetChild(i);
        const CPar& expected = *fresh.GetChild(i);
        if (!SameNode(field, expected))
            return false;
        if (IsRecord(expected.GetKind()) &&
            !SameShape(static_cast<const CPObj&>(field), static_cast<const CPObj&>(expected)))
            return false;
        // A list of a new record is empty; one that is not holds what the
        // writer cannot know to rewrite.
        if (expected.GetKind() == ParKind::List && static_cast<const CPObj&>(expected).GetChildCount() != 0)
            return false;
    }
    return true;
}

template <class Leaf> void CopyLeaf(CPar& node, const CPar& fresh)
{
    static_cast<Leaf&>(node).Set(static_cast<const Leaf&>(fresh).Get());
}

// Each kind of leaf belongs to one class (see parnode.h).
void CopyValues(CPObj& node, const CPObj& fresh)
{
    // Needs a node that passed SameShape: the children are paired by index and cast by the fresh
    // kind with no further test.
    for (int i = 0; i < fresh.GetChildCount(); ++i) {
        CPar& field = *node.GetChild(i);
        const CPar& value = *fresh.GetChild(i);
        switch (value.GetKind()) {
        case ParKind::Int:
            CopyLeaf<CPInt>(field, value);
            break;
        case ParKind::Bool:
            CopyLeaf<CPBool>(field, value);
            break;
        case ParKind::Bytes:
            CopyLeaf<CPChar>(field, value);
            break;
        case ParKind::TextRef:
            CopyLeaf<CPTextRef>(field, value);
            break;
        case ParKind::TextNr:
            CopyLeaf<CPTextNr>(field, value);
            break;
        case ParKind::Str:
            CopyLeaf<CPStr>(field, value);
            break;
        case ParKind::Struc:
        case ParKind::Record:
            CopyValues(static_cast<CPObj&>(field), static_cast<const CPObj&>(value));
            break;
        case ParKind::Set:
        case ParKind::List:
        case ParKind::ListWHead:
            break;
        }
    }
}

} // namespace

CSpareRecords::CSpareRecords(CPObj& list, int first) : m_spares(list.ReleaseChildren(first))
{
    // Children 2, 3, 4 are stored as 4, 3, 2, so pop_back hands out 2 first and no removal shifts
    // the rest.
    std::reverse(m_spares.begin(), m_spares.end());
}

bool CSpareRecords::ResetTo(CPObj& old, const CPObj& fresh)
{
    if (!SameShape(old, fresh))
        return false;
    CopyValues(old, fresh);
    return true;
}

std::unique_ptr<CPar> CSpareRecords::TakeNext()
{
    // Null makes RecordAt build a new record once the spares have run out.
    if (m_spares.empty())
        return nullptr;
    std::unique_ptr<CPar> next = std::move(m_spares.back());
    m_spares.pop_back();
    return next;
}
