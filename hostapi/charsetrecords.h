#pragma once
// The records of the user character sets. Structure 535 (class 369) holds a
// list of set records (class 255); a set record holds its number, pattern
// size, character count, the list of character records (class 171) and the
// pixel record with the byte block. Pattern j of a set with bpr = (width + 7)
// / 8 bytes per row takes bpr x height bytes from j x bpr x height on; the
// byte of byte column r and row c lies at r x height + c of the pattern.
#include "hostapi/parnode.h"

#include <cstdint>
#include <vector>

// Structure 535: the list of the set records.
class CBP_UserCharSets : public CPSidStruc
{
  public:
    CBP_UserCharSets();
    CParList* GetSetList() const { return GetListField(0); }
};

// Class 171: one character: its number (from 1) and its byte offset in the
// set's pixel block.
class CCharacter2Pixel : public CPSidStruc
{
  public:
    CCharacter2Pixel();
    int GetCharNumber() const { return GetIntField(0); }
    void SetCharNumber(int number) { SetIntField(0, number); }
    int GetByteOffset() const { return GetIntField(1); }
    void SetByteOffset(int offset) { SetIntField(1, offset); }
};

// The pixel record of a set: a count (1), the byte total and the byte block.
class CBP_CharPixels : public CPSidStruc
{
  public:
    CBP_CharPixels();
    int GetCount() const { return GetIntField(0); }
    void SetCount(int count) { SetIntField(0, count); }
    int GetByteTotal() const { return GetIntField(1); }
    void SetByteTotal(int total) { SetIntField(1, total); }
    const std::vector<std::uint8_t>* GetBlock() const; // nullptr when missing
    void SetBlock(std::vector<std::uint8_t> bytes);
};

// Class 255: one user character set.
class CBP_CharSet : public CPSidStruc
{
  public:
    CBP_CharSet();
    int GetNumber() const { return GetIntField(0); }
    void SetNumber(int number) { SetIntField(0, number); }
    int GetHeight() const { return GetIntField(1); }
    void SetHeight(int pixels) { SetIntField(1, pixels); }
    int GetWidth() const { return GetIntField(2); }
    void SetWidth(int pixels) { SetIntField(2, pixels); }
    int GetCount() const { return GetIntField(3); }
    void SetCount(int count) { SetIntField(3, count); }
    CParList* GetCharList() const { return GetListField(4); }
    CBP_CharPixels* GetPixels() const;
};
