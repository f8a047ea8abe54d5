#pragma once
// The records of a page's objects: every object is a position record followed
// by an object record whose structure id tells its kind. This header holds the
// position, the static text and the animated symbol with its states; the data
// object records are in dorecords.h.
#include "hostapi/parnode.h"

#include <vector>

// Class 102: column and row of the object's top-left cell.
class CBP_Position : public CPSidStruc
{
  public:
    CBP_Position();
    int GetColumn() const { return GetIntField(0); }
    void SetColumn(int column) { SetIntField(0, column); }
    int GetRow() const { return GetIntField(1); }
    void SetRow(int row) { SetIntField(1, row); }
};

// Structure 539: a text reference into directory 800.
class CBP_StaticText : public CPSidStruc
{
  public:
    CBP_StaticText();
    tTextRef GetTextRef() const { return GetTextRefField(0); }
    void SetTextRef(tTextRef ref) { SetTextRefField(0, ref); }
};

// A record that links its object to a device data object by object address
// (0 = none).
class CBP_LinkedRecord : public CPSidStruc
{
  public:
    int GetLink() const { return GetIntField(m_nLinkField); }
    void SetLink(int link) { SetIntField(m_nLinkField, link); }

  protected:
    CBP_LinkedRecord(int sid, int linkField)
        : CPSidStruc(sid, parid::ClassOfSid(sid)), m_nLinkField(linkField)
    {
    }

  private:
    int m_nLinkField;
};

// One state of an animated symbol: its index, the code count and the code
// list (code + 1 per cell, row by row).
class CBP_SymbolState : public CPSidStruc
{
  public:
    CBP_SymbolState();
    int GetIndex() const { return GetIntField(0); }
    void SetIndex(int index) { SetIntField(0, index); }
    int GetCodeCount() const { return GetIntField(1); }
    void SetCodeCount(int count) { SetIntField(1, count); }
    CParList* GetCodeList() const { return GetListField(2); }
    std::vector<int> GetCodes() const;            // a child that is not an integer reads as 0
    void SetCodes(const std::vector<int>& codes); // also sets the code count
};

// Structure 540: option, link, character set (201), width and height in
// cells, state count and the state list.
class CBP_AnimatedSymbol : public CBP_LinkedRecord
{
  public:
    CBP_AnimatedSymbol();
    bool GetOption() const { return GetBoolField(0); }
    void SetOption(bool option) { SetBoolField(0, option); }
    int GetCharSet() const { return GetIntField(2); }
    void SetCharSet(int set) { SetIntField(2, set); }
    int GetWidth() const { return GetIntField(3); }
    void SetWidth(int cells) { SetIntField(3, cells); }
    int GetHeight() const { return GetIntField(4); }
    void SetHeight(int cells) { SetIntField(4, cells); }
    int GetStateCount() const { return GetIntField(5); }
    // Sets the count and makes the state list hold exactly count states:
    // missing ones are added with their index and no codes, extra ones erased.
    void SetStateCount(int count);
    CParList* GetStateList() const { return GetListField(6); }
    CBP_SymbolState* GetState(int index) const; // nullptr when missing
};
