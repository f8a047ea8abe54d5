#pragma once
// Layout mode's tools as objects. Layout mode hands the current tool each press,
// each move inside the display, each release and a cancel; what a press
// begins (its page edit, its button, the cell it last acted on) is the tool's
// own. The stamp tool hands its Ctrl presses, and its presses while a dynamic
// gallery is shown, to the bitmap and the linked insertion. The tools see
// layout mode only as their context; the stamping, erasing and inserting
// are their own.
#include "editview/canvas/mouseinput.h"
#include "editview/layout/layouttoolcontext.h"
#include "model/pagetransaction.h"
#include "platform/geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

class CQuObject;

class CLayoutTool
{
  public:
    explicit CLayoutTool(CLayoutToolContext& context) : m_ctx(context) {}
    virtual ~CLayoutTool() = default;
    CLayoutTool(const CLayoutTool&) = delete;
    CLayoutTool& operator=(const CLayoutTool&) = delete;

    // A press begins: no cell acted on yet.
    virtual void Arm();
    // A press of button inside the display; false when the tool leaves it
    // to layout mode (the right button's menus).
    virtual bool Press(const MouseInput& input, Qt::MouseButton button);
    // The mouse moved inside the display.
    virtual void Move(const MouseInput& input);
    virtual void Release(Qt::MouseButton button);
    // What the tool was doing ends where it stands.
    virtual void Cancel();

    // The tool's action at the input's point; true when the page changed.
    bool Click(const MouseInput& input, bool bDrop);
    plat::Point GetLastCell() const { return m_ptLastCell; }
    // Erases the background's cell at a client point, or the object that
    // meets it; true when the page changed.
    bool ClearCell(const plat::Point& point);

  protected:
    virtual bool Apply(const MouseInput& input, bool bDrop);
    // The press's page edit: begun by the press, committed by each change it
    // or its moves make, ended with the press.
    void BeginEdit(Qt::MouseButton button);
    bool CommitEdit(bool changed);
    // The press's own action, committed to its edit.
    void ActOnce(const MouseInput& input, bool bDrop);
    // A move with the press's button still down continues it.
    bool Continues(const MouseInput& input) const;
    bool IsNewCell(const plat::Point& point) const;
    // Erases the cell or object at the point once per cell.
    bool EraseAt(const plat::Point& point);
    // Lets the user drag the new object from the point; false when cancelled.
    bool TrackNewObject(CQuObject& object, const plat::Point& from);
    // Checks the new object's place and adds it as the only selection.
    bool PlaceNewObject(std::unique_ptr<CQuObject> object);

    CLayoutToolContext& m_ctx;
    std::optional<CPageTransaction> m_edit;
    Qt::MouseButton m_button = Qt::NoButton;
    plat::Point m_ptLastCell{-1, -1};
    bool m_bPressing = false;
};

// Selects by click and Ctrl-click, drags the selection or the region, or
// arms the rubber band that starts on the third move.
class CSelectTool : public CLayoutTool
{
  public:
    using CLayoutTool::CLayoutTool;
    bool Press(const MouseInput& input, Qt::MouseButton button) override;
    void Move(const MouseInput& input) override;
    void Cancel() override;
    int GetDragArm() const { return m_nDragArm; }

  private:
    int m_nDragArm = 0;
};

// The gallery's symbol as a bitmap object.
class CBitmapInsertion : public CLayoutTool
{
  public:
    using CLayoutTool::CLayoutTool;
    // The insertions take what a pending paste gives, else the gallery's symbol.
    bool InsertBitmap(const plat::Point& point, const CQuObject* pasted = nullptr);

  protected:
    bool Apply(const MouseInput& input, bool bDrop) override;
};

// A text typed at the clicked cell.
class CTextTool : public CLayoutTool
{
  public:
    using CLayoutTool::CLayoutTool;
    bool Press(const MouseInput& input, Qt::MouseButton button) override;
    bool InsertText(const plat::Point& point, const CQuObject* pasted = nullptr);

  protected:
    bool Apply(const MouseInput& input, bool bDrop) override;

  private:
    std::unique_ptr<CQuObject> MakeTextObject(const std::string& text, const plat::Rect& rect);
    bool AskText(const plat::Point& cell, int room, std::string& text);
};

// A copy of the dynamic gallery's object, its link dialog, and a label
// under it when the settings ask for one.
class CLinkedInsertion : public CLayoutTool
{
  public:
    CLinkedInsertion(CLayoutToolContext& context, CTextTool& label) : CLayoutTool(context), m_label(label) {}
    bool InsertLinked(const plat::Point& point, const CQuObject* pasted = nullptr);
    // The insertion as part of the page edit of the press that reached it;
    // true when the page changed.
    bool Insert(const MouseInput& input, std::optional<CPageTransaction>& edit);

  protected:
    bool Apply(const MouseInput& input, bool bDrop) override;

  private:
    CTextTool& m_label;
};

// Stamps the static gallery's symbol into the background: a click and its
// stroke, with Shift each cell entered, or a symbol dropped from the
// gallery. The right button erases.
class CStampTool : public CLayoutTool
{
  public:
    CStampTool(CLayoutToolContext& context, CBitmapInsertion& bitmap, CLinkedInsertion& linked)
        : CLayoutTool(context), m_bitmap(bitmap), m_linked(linked)
    {
    }
    void Arm() override;
    void Move(const MouseInput& input) override;
    void Cancel() override;
    // The press that began the stamping is over.
    void EndFirstClick() { m_bFirstClick = false; }
    // The gallery's symbol stamped into the background at the point's cell;
    // a drop lets the user drag it into place first.
    bool StampAt(const plat::Point& point, bool bDrop);

  protected:
    bool Apply(const MouseInput& input, bool bDrop) override;

  private:
    bool StampStroke(const plat::Point& from);
    bool TrackDroppedSymbol(const plat::MonoBitmap& symbol, plat::Rect& box, const plat::Point& from);

    CBitmapInsertion& m_bitmap;
    CLinkedInsertion& m_linked;
    bool m_bFirstClick = false;
};

// Erases a cell of the background or an object, and each new cell the
// mouse enters with the button down.
class CEraseTool : public CLayoutTool
{
  public:
    using CLayoutTool::CLayoutTool;
    bool Press(const MouseInput& input, Qt::MouseButton button) override;
    void Move(const MouseInput& input) override;

  protected:
    bool Apply(const MouseInput& input, bool bDrop) override;
};

// Layout mode's tools, one of each, and the context they work in; the saved
// setting names the current one.
struct CLayoutTools
{
    explicit CLayoutTools(std::unique_ptr<CLayoutToolContext> context)
        : m_context(std::move(context)), select(*m_context), text(*m_context), bitmap(*m_context),
          linked(*m_context, text), stamp(*m_context, bitmap, linked), erase(*m_context)
    {
    }
    CLayoutTool& Current(int tool);
    void CancelAll();

  private:
    std::unique_ptr<CLayoutToolContext> m_context;

  public:
    CSelectTool select;
    CTextTool text;
    CBitmapInsertion bitmap;
    CLinkedInsertion linked;
    CStampTool stamp;
    CEraseTool erase;
};
