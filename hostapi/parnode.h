#pragma once
// The nodes of the device parameter tree. A node's class id says what it is;
// a list owns its children; a record is a list with a structure id whose
// children are its fields. Records read from a file whose structure id and
// class match a typed record (displayrecords.h, charsetrecords.h) come back as
// that type; cast with dynamic_cast, never with static_cast.
#include "hostapi/partypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CPObj;
class CPSidStruc;

// What a node is, for code that walks the tree.
enum class ParKind {
    Set,
    List,
    ListWHead,
    Struc,  // a record without structure id
    Record, // a record with structure id
    Int,
    Bool,
    Bytes,
    TextRef,
    TextNr,
    Str
};

class CPar
{
  public:
    virtual ~CPar() = default;
    CPar(const CPar&) = delete;
    CPar& operator=(const CPar&) = delete;

    virtual ParKind GetKind() const = 0;
    int GetClassId() const { return m_nClassId; }
    bool IsClass(int classId) const { return m_nClassId == classId; }
    CPObj* GetParent() const { return m_pParent; }

    // A label names a node in the file for readers; it has no meaning. Labels
    // are letters, digits, '_', '.' and '-'; anything else is refused.
    const std::string& GetLabel() const { return m_strLabel; }
    bool SetLabel(std::string_view label);
    static bool IsValidLabel(std::string_view label);

    // Stamps the next WritePcSet of any set with the tool, its version, the
    // time the callback gives and the error file name.
    static void SetToolInfo(const char* tool, const char* version, void (*stamp)(tParTime&),
                            const char* errorFile);
    // Lets PC-only data change. Recorded only: the stand-in never refuses a change.
    static void SetPcOnlyDataChangeable(bool changeable, bool reserved);

  protected:
    explicit CPar(int classId) : m_nClassId(classId) {}

  private:
    friend class CPObj;
    // The class last: a leaf's value then fills the padding after it, and an
    // integer leaf, the bulk of a large file, takes one malloc size class less.
    CPObj* m_pParent = nullptr;
    std::string m_strLabel;
    int m_nClassId;
};

// A node with children, which it owns.
class CPObj : public CPar
{
  public:
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // nullptr when out of range. Inline: every walk of the tree asks for each child.
    CPar* GetChild(int index) const
    {
        return index < 0 || index >= GetChildCount() ? nullptr
                                                     : m_children[static_cast<std::size_t>(index)].get();
    }

    CPar* AppendChild(std::unique_ptr<CPar> child);
    // index is clamped to 0..GetChildCount(). Returns the child, now owned here.
    CPar* InsertChild(int index, std::unique_ptr<CPar> child);
    // A new default T (a typed record or a leaf) joins this node at index.
    template <class T, class... Args> T* InsertNew(int index, Args&&... args)
    {
        return static_cast<T*>(InsertChild(index, std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T, class... Args> T* AppendNew(Args&&... args)
    {
        return InsertNew<T>(GetChildCount(), std::forward<Args>(args)...);
    }
    bool EraseChild(int index); // false when out of range
    void RemoveAllChildren();
    // The children from index first on, in order, no longer held here.
    std::vector<std::unique_ptr<CPar>> ReleaseChildren(int first);
    // Room for count children, so that appending them moves none.
    void ReserveChildren(int count);

    // Appends the records of structure sid below this node to out, in tree
    // order: the children only, or with deep the whole subtree.
    void GetPSidStrucList(int sid, std::vector<CPSidStruc*>& out, bool deep) const;
    // The first record of structure sid in the subtree, or nullptr.
    CPSidStruc* FindPSidStruc(int sid) const;
    // The first record of structure sid in the subtree that accept takes, in
    // tree order, or nullptr; the search ends there.
    CPSidStruc* FindPSidStruc(int sid, const std::function<bool(const CPSidStruc&)>& accept) const;

  protected:
    explicit CPObj(int classId) : CPar(classId) {}

  private:
    std::vector<std::unique_ptr<CPar>> m_children;
};

class CParList : public CPObj
{
  public:
    explicit CParList(int classId = parid::ClassList) : CPObj(classId) {}
    ParKind GetKind() const override { return ParKind::List; }
    // Makes the list hold exactly values, as unlabelled integers. Plain
    // integers already there take their new values in place: a transfer
    // rewrites tens of thousands of them, and building them anew cost more
    // than the rest of their records.
    void SetIntValues(const std::vector<int>& values);
};

// A list whose first child is its head record.
class CPListWHead : public CParList
{
  public:
    explicit CPListWHead(int classId = parid::ClassDisplayList) : CParList(classId) {}
    ParKind GetKind() const override { return ParKind::ListWHead; }
    CPSidStruc* GetHead() const; // nullptr when the first child is not a record
};

// A record: its fields are its children. The field accessors never fail: a
// field that is missing or of another kind reads as 0 (empty) and is not
// written.
class CPStruc : public CParList
{
  public:
    explicit CPStruc(int classId) : CParList(classId) {}
    ParKind GetKind() const override { return ParKind::Struc; }

    int GetIntField(int index) const;
    void SetIntField(int index, int value);
    bool GetBoolField(int index) const;
    void SetBoolField(int index, bool value);
    tTextRef GetTextRefField(int index) const;
    void SetTextRefField(int index, tTextRef value);
    CParList* GetListField(int index) const; // a plain list (not a record)
    CPSidStruc* GetRecordField(int index) const;

  protected:
    // For the typed records' constructors: append a labelled field.
    void AddInt(std::string_view label, int value);
    void AddBool(std::string_view label, bool value);
    void AddTextRef(std::string_view label, tTextRef value);
    CParList* AddList(std::string_view label);
};

// A record with a structure id, by which the set finds it.
class CPSidStruc : public CPStruc
{
  public:
    CPSidStruc(int sid, int classId) : CPStruc(classId), m_nSid(sid) {}
    ParKind GetKind() const override { return ParKind::Record; }
    int GetSid() const { return m_nSid; }

  private:
    int m_nSid;
};
