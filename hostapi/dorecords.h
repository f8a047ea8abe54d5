#pragma once
// The records of the data objects on a page. Each follows a position record.
// The inverted option is 1 when the object's option word is 0.
#include "hostapi/objectrecords.h"

// Records that start with the inverted option.
class CBP_DORecord : public CBP_LinkedRecord
{
  public:
    bool GetInvOption() const { return GetBoolField(0); }
    void SetInvOption(bool inverted) { SetBoolField(0, inverted); }

  protected:
    CBP_DORecord(int sid, int linkField) : CBP_LinkedRecord(sid, linkField) {}
    void AddInvOptionAndLink(); // fields 0 and 1, for the records that start so
};

// Structure 65: message text.
class CBP_DOMdText : public CBP_DORecord
{
  public:
    CBP_DOMdText();
};

// Structure 67: TS value.
class CBP_DOTsWert : public CBP_DORecord
{
  public:
    CBP_DOTsWert();
};

// Structure 76: status.
class CBP_DOStatus : public CBP_DORecord
{
  public:
    CBP_DOStatus();
};

// Structure 70: value, with its display format and flag.
class CBP_DOWert : public CBP_DORecord
{
  public:
    CBP_DOWert();
    int GetFormat() const { return GetIntField(2); }
    void SetFormat(int format) { SetIntField(2, format); }
    bool GetFlag() const { return GetBoolField(3); }
    void SetFlag(bool flag) { SetBoolField(3, flag); }
};

// Structure 73: time, with a text reference and an integer written as 1.
class CBP_DOZeit : public CBP_DORecord
{
  public:
    CBP_DOZeit();
    tTextRef GetTextRef() const { return GetTextRefField(2); }
    void SetTextRef(tTextRef ref) { SetTextRefField(2, ref); }
    int GetExtra() const { return GetIntField(3); }
    void SetExtra(int value) { SetIntField(3, value); }
};

// Structure 74: BM value: inverted option, width flag (0 or 1), then the link.
class CBP_DOBmWert : public CBP_DORecord
{
  public:
    CBP_DOBmWert();
    int GetWidthFlag() const { return GetIntField(1); }
    void SetWidthFlag(int flag) { SetIntField(1, flag); }
};

// Structure 100: interlocking; only the link.
class CBP_DOVerriegelung : public CBP_LinkedRecord
{
  public:
    CBP_DOVerriegelung();
};
