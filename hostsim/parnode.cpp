/*
 * Keeps the tree behind parameter sets: child lists, searches for records by structure id, and
 * typed access to fields by index. A container owns its children, while a child holds a plain
 * pointer back to its parent, which InsertChild sets and ReleaseChildren clears. Raw pointers
 * handed out here last until the node is erased or its owner goes. Searches and field access
 * choose a class by the node's kind, so kind and class must agree.
 */
#include "hostapi/parnode.h"
#include "hostapi/parleaf.h"

#include <algorithm>

bool CPar::IsValidLabel(std::string_view label)
{
    // An empty label passes, so SetLabel can also clear one. No blank, quote or brace is allowed,
    // which lets the parameter file write a label as one bare token.
    return std::all_of(label.begin(), label.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '-';
    });
}

bool CPar::SetLabel(std::string_view label)
{
    // A refused label leaves the old one in place.
    if (!IsValidLabel(label))
        return false;
    m_strLabel = label;
    return true;
}

CPar* CPObj::AppendChild(std::unique_ptr<CPar> child)
{
    return InsertChild(GetChildCount(), std::move(child));
}

CPar* CPObj::InsertChild(int index, std::unique_ptr<CPar> child)
{
    if (!child)
        return nullptr;
    // An index below 0 inserts at the front, one past the end appends.
    index = std::clamp(index, 0, GetChildCount());
    child->m_pParent = this;
    // Taken before the move below, which leaves child null.
    CPar* raw = child.get();
    m_children.insert(m_children.begin() + index, std::move(child));
    return raw;
}

bool CPObj::EraseChild(int index)
{
    if (index < 0 || index >= GetChildCount())
        return false;
    m_children.erase(m_children.begin() + index);
    return true;
}

void CPObj::RemoveAllChildren()
{
    m_children.clear();
}

std::vector<std::unique_ptr<CPar>> CPObj::ReleaseChildren(int first)
{
    first = std::clamp(first, 0, GetChildCount());
    std::vector<std::unique_ptr<CPar>> released(std::make_move_iterator(m_children.begin() + first),
                                                std::make_move_iterator(m_children.end()));
    // The move leaves null entries from first on. Erasing them keeps the rule that no stored child
    // is null, on which the searches rely.
    m_children.erase(m_children.begin() + first, m_children.end());
    for (const std::unique_ptr<CPar>& child : released)
        child->m_pParent = nullptr;
    return released;
}

// Leading unlabelled integer leaves are reused, so pointers to them stay good; from the first
// other child on, the rest is replaced. A list of 5, 6, 7 given 1, 2 keeps two leaves and drops
// the third. If the 6 had a label, only the first leaf would be kept and a new one appended for 2.
void CParList::SetIntValues(const std::vector<int>& values)
{
    const int count = static_cast<int>(values.size());
    int kept = 0;
    for (; kept < std::min(count, GetChildCount()); ++kept) {
        CPar* value = GetChild(kept);
        if (value->GetKind() != ParKind::Int || !value->GetLabel().empty())
            break;
        static_cast<CPInt*>(value)->Set(values[static_cast<std::size_t>(kept)]);
    }
    while (GetChildCount() > kept)
        EraseChild(GetChildCount() - 1);
    ReserveChildren(count);
    for (int i = kept; i < count; ++i)
        AppendNew<CPInt>(values[static_cast<std::size_t>(i)]);
}

void CPObj::ReserveChildren(int count)
{
    m_children.reserve(static_cast<std::size_t>(std::max(count, 0)));
}

namespace {

// Children that can hold records, told by kind: cheaper than a cast per node.
const CPObj* AsObj(const CPar* node)
{
    switch (node->GetKind()) {
    case ParKind::Set:
    case ParKind::List:
    case ParKind::ListWHead:
    case ParKind::Struc:
    case ParKind::Record:
        return static_cast<const CPObj*>(node);
    default:
        return nullptr;
    }
}

CPSidStruc* AsRecordOf(const CPar* node, int sid)
{
    if (node->GetKind() != ParKind::Record)
        return nullptr;
    // The searches are const yet hand out records that callers may change, hence the const_cast.
    auto* record = const_cast<CPSidStruc*>(static_cast<const CPSidStruc*>(node));
    return record->GetSid() == sid ? record : nullptr;
}

} // namespace

void CPObj::GetPSidStrucList(int sid, std::vector<CPSidStruc*>& out, bool deep) const
{
    // Adds to out without clearing it, a record before the records inside it. A deep search also
    // looks inside the matches.
    for (const auto& child : m_children) {
        if (CPSidStruc* record = AsRecordOf(child.get(), sid))
            out.push_back(record);
        if (deep)
            if (const CPObj* obj = AsObj(child.get()))
                obj->GetPSidStrucList(sid, out, true);
    }
}

CPSidStruc* CPObj::FindPSidStruc(int sid) const
{
    return FindPSidStruc(sid, [](const CPSidStruc&) { return true; });
}

CPSidStruc* CPObj::FindPSidStruc(int sid, const std::function<bool(const CPSidStruc&)>& accept) const
{
    // Visits nodes in the order of the deep list but stops at the first accepted record. One that
    // accept refuses is still searched inside, so the result may lie below it.
    for (const auto& child : m_children) {
        if (CPSidStruc* record = AsRecordOf(child.get(), sid); record != nullptr && accept(*record))
            return record;
        if (const CPObj* obj = AsObj(child.get()))
            if (CPSidStruc* found = obj->FindPSidStruc(sid, accept))
                return found;
    }
    return nullptr;
}

namespace {

// The child at index when it is a node of that kind. Each kind belongs to one
// class, so the kind stands for a cast, at a fraction of dynamic_cast's cost.
template <typename Node, ParKind kKind> Node* ChildOfKind(const CPObj& parent, int index)
{
    CPar* child = parent.GetChild(index);
    return child != nullptr && child->GetKind() == kKind ? static_cast<Node*>(child) : nullptr;
}

} // namespace

CPSidStruc* CPListWHead::GetHead() const
{
    // A first child of another kind gives null, so callers must test the result.
    return ChildOfKind<CPSidStruc, ParKind::Record>(*this, 0);
}

int CPStruc::GetIntField(int index) const
{
    // A null child or one of another kind reads as 0, and SetIntField then does nothing; neither
    // reports the mismatch. The other field accessors work alike, with false, a default reference
    // or null.
    auto* leaf = ChildOfKind<CPInt, ParKind::Int>(*this, index);
    return leaf ? leaf->Get() : 0;
}

void CPStruc::SetIntField(int index, int value)
{
    if (auto* leaf = ChildOfKind<CPInt, ParKind::Int>(*this, index))
        leaf->Set(value);
}

bool CPStruc::GetBoolField(int index) const
{
    auto* leaf = ChildOfKind<CPBool, ParKind::Bool>(*this, index);
    return leaf && leaf->Get();
}

void CPStruc::SetBoolField(int index, bool value)
{
    if (auto* leaf = ChildOfKind<CPBool, ParKind::Bool>(*this, index))
        leaf->Set(value);
}

tTextRef CPStruc::GetTextRefField(int index) const
{
    auto* leaf = ChildOfKind<CPTextRef, ParKind::TextRef>(*this, index);
    return leaf ? leaf->Get() : tTextRef{};
}

void CPStruc::SetTextRefField(int index, tTextRef value)
{
    if (auto* leaf = ChildOfKind<CPTextRef, ParKind::TextRef>(*this, index))
        leaf->Set(value);
}

CParList* CPStruc::GetListField(int index) const
{
    // Only a plain list matches: a list with a head has a kind of its own and gives null here.
    return ChildOfKind<CParList, ParKind::List>(*this, index);
}

CPSidStruc* CPStruc::GetRecordField(int index) const
{
    return ChildOfKind<CPSidStruc, ParKind::Record>(*this, index);
}

void CPStruc::AddInt(std::string_view label, int value)
{
    // A field's index is the number of children before it, so the order of the Add calls fixes
    // what the accessors by index reach. The leaf stays appended even if SetLabel refuses the
    // label.
    AppendNew<CPInt>(value)->SetLabel(label);
}

void CPStruc::AddBool(std::string_view label, bool value)
{
    AppendNew<CPBool>(value)->SetLabel(label);
}

void CPStruc::AddTextRef(std::string_view label, tTextRef value)
{
    AppendNew<CPTextRef>(value)->SetLabel(label);
}

CParList* CPStruc::AddList(std::string_view label)
{
    CParList* list = AppendNew<CParList>();
    list->SetLabel(label);
    return list;
}
