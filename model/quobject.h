#pragma once
// One element of a display page or one template of a dynamic gallery: its
// kind, kind settings, texts, place in display pixels and up to four state
// bitmaps, of which the current state's is shown. The object owns its bitmaps.
#include "model/modelcontext.h"
#include "model/objectkind.h"
#include "platform/files.h"
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class Archive;
}

class CQuObject
{
  public:
    static constexpr const char* kClassName = "CQuObject";
    static constexpr std::uint16_t kSchema = 1;
    static constexpr int kStateCount = 4;

    CQuObject();
    // A state-text object draws its state texts with the context's renderer.
    CQuObject(std::uint16_t nKind, plat::Rect rect, const CModelContext& context = {});
    CQuObject(const CQuObject& other);
    CQuObject& operator=(const CQuObject&) = delete;
    ~CQuObject();

    std::uint16_t GetKind() const { return m_nKind; }
    void SetKind(std::uint16_t nKind) { m_nKind = nKind; }
    std::uint16_t GetOption() const { return m_wOption; }
    void SetOption(std::uint16_t wOption) { m_wOption = wOption; }
    std::uint16_t GetStartFlag() const { return m_wStartFlag; }
    // The page keeps the flag to one object (CDisplayPage::SetStartFlag).
    void SetStartFlag(std::uint16_t wFlag) { m_wStartFlag = wFlag; }
    std::uint32_t GetLink() const { return m_dwLink; }
    void SetLink(std::uint32_t dwLink) { m_dwLink = dwLink; }
    std::uint16_t GetLength() const { return m_nLength; }
    void SetLength(std::uint16_t nLength) { m_nLength = nLength; }
    std::uint32_t GetParam1() const { return m_dwParam1; }
    void SetParam1(std::uint32_t dwParam) { m_dwParam1 = dwParam; }
    std::uint32_t GetParam2() const { return m_dwParam2; }
    void SetParam2(std::uint32_t dwParam) { m_dwParam2 = dwParam; }

    std::string GetText() const { return m_strText; }
    void SetText(std::string strText) { m_strText = std::move(strText); }
    std::string GetStateText0() const { return m_strStateText0; }
    std::string GetStateText1() const { return m_strStateText1; }
    std::string GetStateText2() const { return m_strStateText2; }
    std::string GetStateText3() const { return m_strStateText3; }
    void SetStateText0(std::string str) { m_strStateText0 = std::move(str); }
    void SetStateText1(std::string str) { m_strStateText1 = std::move(str); }
    void SetStateText2(std::string str) { m_strStateText2 = std::move(str); }
    void SetStateText3(std::string str) { m_strStateText3 = std::move(str); }
    std::string GetLinkText() const { return m_strLinkText; }
    void SetLinkText(std::string str) { m_strLinkText = std::move(str); }

    plat::Rect GetRect() const { return m_rect; }
    void SetRect(int left, int top, int right, int bottom) { m_rect = {left, top, right, bottom}; }
    plat::Rect GetTentativeRect() const { return m_rectNew; }
    void SetTentativeRect(int left, int top, int right, int bottom)
    {
        m_rectNew = {left, top, right, bottom};
    }

    int GetState() const { return m_nState; }
    void SetState(unsigned i); // ignored unless i is below 4

    // Null when i is above 3 or the slot is empty.
    plat::MonoBitmap* GetStateBitmap(unsigned i) const;
    // False (and p dropped) when i is above 3; otherwise slot i takes p, which may be null.
    bool SetStateBitmap(unsigned i, std::unique_ptr<plat::MonoBitmap> p);
    plat::MonoBitmap* GetCurrentBitmap() const { return GetStateBitmap(static_cast<unsigned>(m_nState)); }
    void SetCurrentBitmap(std::unique_ptr<plat::MonoBitmap> p);

    // User character codes of a state, filled by the transfer to the device;
    // null when i is above 3 or the slot is empty. Never copied, never stored.
    const std::vector<std::uint8_t>* GetStateCodes(unsigned i) const;
    // False when i is above 3; an empty buffer empties the slot.
    bool SetStateCodes(unsigned i, std::vector<std::uint8_t> codes);

    // A new placeholder icon for kinds 4 to 11 in screen colours
    // (Format_RGB32): the data folder's icon file in its own colours, else a
    // built-in picture; nothing for the other kinds.
    std::optional<QImage> CreateKindIcon() const;

    // The archive record: written when the archive stores, read (and checked)
    // when it loads. A failure clears m_bArchiveOK and fails the archive.
    void Serialize(plat::Archive& ar);
    // The ".bml" template file; true when all of it was written or read.
    // A file that is refused leaves the object as it was. A template is a
    // file of the data folder: a symbolic link in its place is not written.
    plat::WriteResult SaveToBml(const std::string& strPath);
    bool LoadFromBml(const std::string& strPath);
    // What source's record holds, its state bitmaps taken; the rest stays.
    void TakeRecord(CQuObject& source);
    // The same record, link text and state pictures: the file would not tell
    // the two apart.
    bool HasSameContent(const CQuObject& other) const;

    // The run the object belongs to; see CModelContext.
    CModelContext m_context;
    bool m_bArchiveOK;
    int m_nArchiveVersion;
    std::uint16_t m_nKind;
    std::uint16_t m_wOption;
    std::uint16_t m_wStartFlag;
    std::uint32_t m_dwLink;
    std::uint16_t m_nLength;
    std::uint32_t m_dwParam1;
    std::uint32_t m_dwParam2;
    std::uint32_t m_dwParam3;
    std::string m_strText;
    std::string m_strStateText0;
    std::string m_strStateText1;
    std::string m_strStateText2;
    std::string m_strStateText3;
    std::string m_strLinkText;
    plat::Rect m_rect;
    plat::Rect m_rectNew;
    int m_nState;
    std::array<std::unique_ptr<plat::MonoBitmap>, kStateCount> m_arrStateBitmaps;
    std::array<std::vector<std::uint8_t>, kStateCount> m_arrStateCodes;

  private:
    void SetDefaults();
    // The one place the fields a record stores are copied.
    void CopyRecordFields(const CQuObject& other);
    void SetKindDefaults();
    void StoreRecord(plat::Archive& ar);
    bool LoadRecord(plat::Archive& ar);
    int ReadVersion() const;
};
