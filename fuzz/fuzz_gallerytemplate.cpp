// A template file as the gallery and state mode take it over: the gallery's
// picture of it stays within the gallery's bound however large a rectangle
// it claims, and state mode copies its states and lets them be clicked and
// dragged from tile to tile.
#include "editview/state/stateeditor.h"
#include "gallery/symbollibrary.h"
#include "model/bmlfile.h"
#include "model/editorsettings.h"
#include "model/placement.h"
#include "model/quobject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

plat::Point Centre(const plat::Rect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void TakeIntoStateMode(const CQuObject& object)
{
    static const CEditorSettings settings;
    CStateEditor editor(settings, nullptr);
    if (!editor.LoadObject(object, "bml\\g", "00000000.bml", "T"))
        return;
    Check(editor.m_nStateObjectWidth >= 0 && editor.m_nStateObjectHeight >= 0);
    for (int state = 0; state < CStateEditor::kStateCount; ++state) {
        const plat::MonoBitmap* mine = editor.GetStateBitmap(state);
        const plat::MonoBitmap* its = object.GetStateBitmap(static_cast<unsigned>(state));
        Check((mine == nullptr) == (its == nullptr) && (mine == nullptr || *mine == *its));
    }
    const StateTileGrid grid{640, 40, 40};
    for (int state = 0; state < CStateEditor::kStateCount; ++state) {
        editor.OnLButtonDown(Centre(CStateEditor::StateTileRect(state)), grid);
        for (int move = 0; move <= CStateEditor::kDragMoves; ++move)
            editor.OnMouseMove(true);
        editor.OnLButtonUp(Centre(CStateEditor::StateTileRect((state + 1) % CStateEditor::kStateCount)),
                           grid);
        Check(editor.m_nCurState >= -1 && editor.m_nCurState < CStateEditor::kStateCount);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQuObject object;
    if (!DecodeBml(std::span<const std::uint8_t>(data, size), object))
        return 0;
    if (const std::unique_ptr<plat::MonoBitmap> picture = MakeTemplatePicture(object))
        Check(static_cast<std::size_t>(picture->BytesPerRow()) *
                  static_cast<std::size_t>(picture->Height()) <=
              CSymbolLibrary::kMaxPictureBytes);
    if (IsSymbolObject(&object, false))
        TakeIntoStateMode(object);
    return 0;
}
