/*
 * Holds a private copy of a four-state template and lets the user swap its pictures by dragging
 * from a gallery of pictures of the same size. LoadObject has to come before LoadStateGallery,
 * which filters a folder by the width and height taken from the object. The mouse methods change
 * only memory and return a StateMouseResult that tells the window what to repaint, capture or
 * release. Hit indexes link geometry and mouse: gallery tiles count from 0, state tiles from 1000.
 * The template's file is written only through OnApplyStates, which reads it again first and puts
 * the assigned pictures into what it finds.
 */
#include "editview/state/stateeditor.h"

#include "editview/state/statelibrary.h"
#include "model/editorsettings.h"
#include "model/placement.h"
#include "model/quobject.h"
#include "platform/mbcscompare.h"
#include "platform/mbcsstring.h"
#include "platform/picturebudget.h"
#include "platform/stringtable.h"
#include "platform/writefailure.h"
#include "res/galleryids.h"
#include "res/resourceids.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <numeric>

namespace {

// "The symbol <%s> could not be saved."
constexpr int kIdsNotSaved = 3085;

// State tile i is drawn here and hit a little beyond.
constexpr int kTileStep = 100;
constexpr int kTileLeft = 4;
constexpr int kTileTop = 46;
constexpr int kTileSize = 80;
// The margin widens the hit area sideways only; above, kHitTop replaces it. State tile 1 is drawn
// at x 104 to 184 and y 46 to 126, but is hit from x 102 to 186 and y 42 to 126.
constexpr int kHitMargin = 2;
constexpr int kHitTop = 42;
// The document is this wide and at least this high.
constexpr int kDocumentWidth = 388;
constexpr int kEmptyDocumentHeight = 200;

// Null stays null, so a state without a picture survives copying. The allocation may throw
// bad_alloc, which the mouse and load methods catch themselves and MakeAppliedObject leaves to
// OnApplyStates.
std::unique_ptr<plat::MonoBitmap> CopyOf(const plat::MonoBitmap* picture)
{
    return picture != nullptr ? std::make_unique<plat::MonoBitmap>(*picture) : nullptr;
}

} // namespace

int StateTileGrid::Columns() const
{
    // A client width of 388 with 40-pixel items gives 384 / 44 = 8. The lower bound of 1 matters
    // because DocumentSize and GetStateItemRect divide by this number.
    return std::max(1, (clientWidth - CStateEditor::kGalleryLeft) / (itemWidth + CStateEditor::kTileGap));
}

// The settings are held by reference and the library by plain pointer, neither owned: both must
// outlive their use here. The library may be null; loading the gallery and applying then return
// false.
CStateEditor::CStateEditor(const CEditorSettings& settings, CStateLibrary* library)
    : m_settings(settings), m_pLibrary(library)
{
}

// Defined here because the header only forward-declares CQuObject, and unique_ptr needs the
// complete type to delete it.
CStateEditor::~CStateEditor() = default;

bool CStateEditor::LoadObject(const CQuObject& object, const std::string& galleryPath,
                              const std::string& name, const std::string& text)
{
    // Object and pictures are copied into locals, so members are never half replaced when memory
    // runs out. The former template is not kept in that case: Unload empties the editor.
    std::unique_ptr<CQuObject> copy;
    std::array<std::unique_ptr<plat::MonoBitmap>, kStateCount> pictures;
    try {
        copy = std::make_unique<CQuObject>(object);
        for (unsigned i = 0; i < pictures.size(); ++i)
            pictures[i] = CopyOf(object.GetStateBitmap(i));
    } catch (const std::bad_alloc&) {
        Unload();
        return false;
    }
    CancelDrag();
    m_pObject = std::move(copy);
    m_strObjectGallery = galleryPath;
    m_strObjectName = name;
    m_bStateObjectLoaded = true;
    // This path also serves as the object's identity. IsStateGalleryStale compares it with the
    // owner noted by LoadStateGallery, so loading another template makes the gallery stale until
    // it is read again.
    m_strStateObjectPath = galleryPath + "\\" + name;
    m_bStatesModified = false;
    m_strStateObjectText = text;
    m_nStateObjectWidth = object.GetRect().Width();
    m_nStateObjectHeight = object.GetRect().Height();
    m_nCurState = object.GetState();
    m_pStateBitmaps = std::move(pictures);
    return true;
}

void CStateEditor::Unload()
{
    CancelDrag();
    ClearStatePictures();
    m_pObject.reset();
    m_strObjectGallery.clear();
    m_strObjectName.clear();
    m_bStateObjectLoaded = false;
    m_bStatesModified = false;
    m_strStateObjectPath.clear();
    m_strStateObjectText.clear();
    // Owner and object path are now both empty, so the gallery does not count as stale, although
    // its lists stay filled. The next LoadObject sets a path and makes it stale again.
    m_strStateGalleryOwner.clear();
}

void CStateEditor::ClearStatePictures()
{
    for (auto& picture : m_pStateBitmaps)
        picture.reset();
}

bool CStateEditor::LoadStateGallery()
{
    ClearStateGallery();
    // Noted before any early return, so that a gallery that failed to load still counts as tried
    // for this object and is not reported stale.
    m_strStateGalleryOwner = m_strStateObjectPath;
    if (m_pLibrary == nullptr)
        return false;
    const std::string& folder = m_settings.m_strSelDynGallery;
    const auto files = m_pLibrary->ListPictures(folder);
    if (!files)
        return false;
    int failures = 0;
    plat::PictureBudget pictures;
    try {
        for (const StatePictureFile& file : *files) {
            std::optional<plat::MonoBitmap> picture = m_pLibrary->ReadPicture(folder, file.fileName);
            if (!picture) {
                // A file deleted since the listing is skipped silently; only one that is still
                // there and unreadable counts as a failure.
                if (!m_pLibrary->IsGone(folder, file.fileName))
                    ++failures;
                continue;
            }
            if (picture->Width() != m_nStateObjectWidth || picture->Height() != m_nStateObjectHeight)
                continue;
            // Names without a dot, or with their only dot in front such as ".bmp", have no usable
            // stem and are skipped, as are pictures without a text file.
            const std::size_t dot = file.fileName.rfind('.');
            if (dot == 0 || dot == std::string::npos || file.textFile.empty())
                continue;
            std::string name = m_pLibrary->ReadName(folder, file.textFile);
            // The name is tested first, so a picture without one never takes up part of the
            // picture budget.
            if (name.empty() || !pictures.Admit(plat::PictureBudget::Bytes(&*picture), file.fileName))
                continue;
            // If the second push throws, there is one picture more than names; the handler below
            // cuts both lists to the shorter length.
            m_arrStateGalleryBitmaps.push_back(std::make_unique<plat::MonoBitmap>(std::move(*picture)));
            m_arrStateGalleryNames.push_back(std::move(name));
        }
    } catch (const std::bad_alloc&) {
        // What was taken so far stays; the names and pictures stay paired.
        m_arrStateGalleryBitmaps.resize(
            std::min(m_arrStateGalleryBitmaps.size(), m_arrStateGalleryNames.size()));
        m_arrStateGalleryNames.resize(m_arrStateGalleryBitmaps.size());
        ++failures;
    }
    pictures.ReportLeftOut();
    if (failures > 0) {
        // The second number is the failures plus the pictures taken: 2 unreadable and 10 taken
        // gives 2 and 12. Pictures skipped for their size or missing name are in neither number.
        plat::MessageBoxFormat(IDS_GAL_FILES_UNREADABLE, failures, failures + GetStateGalleryCount());
        return false;
    }
    if (m_arrStateGalleryNames.empty())
        return false;
    return SortStateGallery();
}

void CStateEditor::ClearStateGallery()
{
    // A drop copies the selected gallery picture, so a drag must end before the list and the
    // selection go.
    CancelDrag();
    m_arrStateGalleryNames.clear();
    m_arrStateGalleryBitmaps.clear();
    m_nStateGallerySel = kNoTile;
}

bool CStateEditor::SortStateGallery()
{
    const std::size_t count = m_arrStateGalleryNames.size();
    if (count == 0)
        return true;
    // Everything that needs memory happens before the first picture is moved. Once both vectors
    // are reserved, the loop only moves, so running out of memory leaves the old lists whole and
    // merely unsorted.
    try {
        std::vector<std::string> keys;
        keys.reserve(count);
        for (const std::string& name : m_arrStateGalleryNames)
            keys.push_back(CMbcsString(name).Left(kNameChars));
        std::vector<std::size_t> order(count);
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Sorts indexes rather than the lists, so names and pictures can follow the same order.
        // Being stable, it keeps names that differ only in case in the library's order.
        std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
            return plat::CompareNoCase(keys[a], keys[b]) < 0;
        });
        std::vector<std::string> names;
        std::vector<std::unique_ptr<plat::MonoBitmap>> pictures;
        names.reserve(count);
        pictures.reserve(count);
        int selection = kNoTile;
        for (const std::size_t i : order) {
            // The selection follows its picture: if "b", "A", "a" become "A", "a", "b", a
            // selection of 0 turns into 2.
            if (static_cast<int>(i) == m_nStateGallerySel)
                selection = static_cast<int>(names.size());
            // The keys, cut to kNameChars, replace the full names from here on.
            names.push_back(std::move(keys[i]));
            pictures.push_back(std::move(m_arrStateGalleryBitmaps[i]));
        }
        m_arrStateGalleryNames = std::move(names);
        m_arrStateGalleryBitmaps = std::move(pictures);
        m_nStateGallerySel = selection;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CStateEditor::SelectStateFolder(int n, std::string& selDynGallery)
{
    if (m_pLibrary == nullptr)
        return false;
    const std::string path = m_pLibrary->StaticGalleryPath(n);
    if (path.empty() || path == selDynGallery)
        return false;
    // LoadStateGallery reads the folder from m_settings, so selDynGallery has to be that same
    // settings string for the new folder to be loaded. The result reports the change of folder,
    // even when loading it fails.
    selDynGallery = path;
    LoadStateGallery();
    return true;
}

plat::Rect CStateEditor::StateTileRect(int state)
{
    const int left = kTileLeft + kTileStep * state;
    return {left, kTileTop, left + kTileSize, kTileTop + kTileSize};
}

int CStateEditor::HitTestStates(plat::Point document, const StateTileGrid& grid) const
{
    if (document.y >= kGalleryHitTop) {
        const int columns = grid.Columns();
        // Half a gap is added so that each gap is shared by its two neighbours. With 40-pixel
        // items, x 45 still gives 43 / 44 = 0, while x 46 gives column 1, which is drawn from 48.
        const int x = document.x - kGalleryLeft + kTileGap / 2;
        // Division rounds towards zero, so without this test a point left of the gallery would
        // land in column 0.
        if (x < 0)
            return kNoTile;
        const int column = x / (grid.itemWidth + kTileGap);
        // A point right of the last column would otherwise hit the first tiles of the next row.
        if (column >= columns)
            return kNoTile;
        // With 8 columns and 40-pixel items, y 240 in column 2 gives 46 / 44 = 1 row, so index 1 *
        // 8 + 2 = 10.
        const int index = (document.y - kGalleryHitTop) / (grid.itemHeight + kTileGap) * columns + column;
        return index < GetStateGalleryCount() ? index : kNoTile;
    }
    for (int i = 0; i < kStateCount; ++i) {
        plat::Rect hit = StateTileRect(i);
        hit.InflateRect(kHitMargin, kHitMargin);
        hit.top = kHitTop;
        hit.bottom = StateTileRect(i).bottom;
        if (hit.PtInRect(document))
            return kFirstStateTile + i;
    }
    return kNoTile;
}

plat::Rect CStateEditor::GetStateItemRect(int index, const StateTileGrid& grid) const
{
    if (index >= kFirstStateTile && index < kFirstStateTile + kStateCount)
        return StateTileRect(index - kFirstStateTile);
    // kNoTile ends here too, so OnLButtonDown may ask for the old selection's place when nothing
    // was selected.
    if (index < 0 || index >= GetStateGalleryCount())
        return {};
    const int columns = grid.Columns();
    const int left = index % columns * (grid.itemWidth + kTileGap) + kGalleryLeft;
    const int top = index / columns * (grid.itemHeight + kTileGap) + kGalleryTop;
    return {left, top, left + grid.itemWidth, top + grid.itemHeight};
}

plat::Size CStateEditor::DocumentSize(const StateTileGrid& grid) const
{
    const int count = GetStateGalleryCount();
    if (count == 0)
        return {kDocumentWidth, kEmptyDocumentHeight};
    // Rounds up to whole rows: 9 pictures in 8 columns need 2 rows, so with 40-pixel items the
    // height is 196 + 2 * 44 = 284.
    const int rows = (count + grid.Columns() - 1) / grid.Columns();
    return {kDocumentWidth, kGalleryTop + rows * (grid.itemHeight + kTileGap)};
}

StateMouseResult CStateEditor::OnLButtonDown(plat::Point document, const StateTileGrid& grid)
{
    StateMouseResult result;
    const int index = HitTestStates(document, grid);
    if (index >= kFirstStateTile) {
        const int state = index - kFirstStateTile;
        if (state != m_nCurState) {
            // A negative current state has no tile to repaint.
            if (m_nCurState >= 0)
                result.repaint.push_back(StateTileRect(m_nCurState));
            result.repaint.push_back(StateTileRect(state));
            m_nCurState = state;
            m_bStatesModified = true;
        }
    } else if (index >= 0) {
        if (index != m_nStateGallerySel) {
            result.repaint.push_back(GetStateItemRect(m_nStateGallerySel, grid));
            result.repaint.push_back(GetStateItemRect(index, grid));
            m_nStateGallerySel = index;
        }
        result.updateNow = true;
        result.capture = true;
        // Pressing a tile only arms the drag, also when it was already selected, so a plain click
        // does not start one.
        m_nStateDragArm = kDragMoves;
    }
    return result;
}

StateMouseResult CStateEditor::OnMouseMove(bool leftHeld)
{
    // The button came up without OnLButtonUp having seen it; whatever is armed or dragged ends
    // here.
    if (!leftHeld)
        return CancelDrag();
    StateMouseResult result;
    // The count goes 3, 2, 1, 0, so the third move starts the drag. Later moves find 0 and change
    // nothing.
    if (m_nStateDragArm > 0 && --m_nStateDragArm == 0) {
        const plat::MonoBitmap* picture = GetStateGalleryBitmap(m_nStateGallerySel);
        try {
            m_pStateDragBitmap = CopyOf(picture);
        } catch (const std::bad_alloc&) {
            m_pStateDragBitmap.reset();
        }
        // Without a picture to show there is no drag: the count is already 0, so only the capture
        // has to be given back.
        if (m_pStateDragBitmap == nullptr) {
            result.release = true;
            return result;
        }
        m_bStateDragging = true;
        result.dragStarted = true;
    }
    return result;
}

StateMouseResult CStateEditor::OnLButtonUp(plat::Point document, const StateTileGrid& grid)
{
    StateMouseResult result;
    // Released before the drag began: the press was just a selection.
    if (m_nStateDragArm > 0) {
        m_nStateDragArm = 0;
        result.release = true;
    }
    if (!m_bStateDragging)
        return result;
    const int index = HitTestStates(document, grid);
    if (index >= kFirstStateTile) {
        const int state = index - kFirstStateTile;
        // A copy that cannot be made leaves the state without a picture.
        std::unique_ptr<plat::MonoBitmap> copy;
        try {
            // The state gets its own copy from the gallery, independent of the drag picture that
            // EndDrag drops and of later gallery reloads.
            copy = CopyOf(GetStateGalleryBitmap(m_nStateGallerySel));
        } catch (const std::bad_alloc&) {
        }
        m_pStateBitmaps[static_cast<std::size_t>(state)] = std::move(copy);
        result.repaint.push_back(StateTileRect(state));
        m_bStatesModified = true;
    }
    EndDrag(result);
    return result;
}

StateMouseResult CStateEditor::CancelDrag()
{
    StateMouseResult result;
    if (m_nStateDragArm > 0) {
        m_nStateDragArm = 0;
        result.release = true;
    }
    if (m_bStateDragging)
        EndDrag(result);
    return result;
}

// Adds to the caller's result instead of making a new one, so that the repaint of a drop is kept.
void CStateEditor::EndDrag(StateMouseResult& result)
{
    m_bStateDragging = false;
    m_pStateDragBitmap.reset();
    result.release = true;
    result.dragEnded = true;
}

std::unique_ptr<CQuObject> CStateEditor::MakeAppliedObject(std::string& why) const
{
    // The template as its file holds it now, so that what its properties
    // dialog changed since it was taken over stays; only a four-state
    // template of the size the pictures have takes them.
    auto object = std::make_unique<CQuObject>();
    object->m_context = m_pObject->m_context;
    const TemplateRead read = m_pLibrary->ReadTemplate(m_strObjectGallery, m_strObjectName, *object);
    // A template deleted meanwhile takes the states as it was taken over;
    // the save then offers to keep them as a new one.
    if (read.gone) {
        object = std::make_unique<CQuObject>(*m_pObject);
    } else if (!read.read) {
        why = read.reason;
        return nullptr;
    }
    if (!IsSymbolObject(object.get(), false) || object->GetRect().Width() != m_nStateObjectWidth ||
        object->GetRect().Height() != m_nStateObjectHeight) {
        why = plat::LoadResString(IDS_TEMPLATE_OTHER_SIZE);
        return nullptr;
    }
    // A current state of -1 is written as state 0.
    const unsigned state = static_cast<unsigned>(std::clamp(m_nCurState, 0, kStateCount - 1));
    object->SetState(state);
    // The object's text carries the state number as well, so state 2 also gets the text "2".
    object->SetText(std::to_string(state));
    // Copies are handed over, so the editor still has its pictures when the save fails.
    for (unsigned i = 0; i < m_pStateBitmaps.size(); ++i)
        object->SetStateBitmap(i, CopyOf(m_pStateBitmaps[i].get()));
    return object;
}

bool CStateEditor::OnApplyStates()
{
    if (!m_bStateObjectLoaded || m_pObject == nullptr || m_pLibrary == nullptr)
        return false;
    // Only the template taken over is written, under the name it had then:
    // whatever the gallery shows now, no other template is touched.
    std::unique_ptr<CQuObject> applied;
    std::string why;
    try {
        applied = MakeAppliedObject(why);
    } catch (const std::bad_alloc&) {
        applied.reset();
    }
    // When memory ran out there may be no reason in why; the message is shown all the same.
    if (applied == nullptr) {
        plat::MessageBoxFailed(why, kIdsNotSaved, m_strStateObjectText);
        return false;
    }
    const plat::WriteResult saved = m_pLibrary->SaveTemplate(m_strObjectGallery, m_strObjectName, *applied);
    if (!saved) {
        // Changed on disk since the gallery read it, and the user chose to go on editing.
        if (saved.error != ESTALE)
            plat::MessageBoxWriteFailed(saved, kIdsNotSaved, m_strStateObjectText);
        return false;
    }
    // Reached only after a successful write. On failure the flag stays set, CanApply stays true
    // and the user can apply again.
    m_bStatesModified = false;
    m_pObject = std::move(applied);
    m_pLibrary->TemplateSaved(m_strObjectGallery, m_strObjectName, *m_pObject);
    return true;
}

const std::string& CStateEditor::GetStateGalleryName(int i) const
{
    static const std::string none;
    return i >= 0 && i < GetStateGalleryCount() ? m_arrStateGalleryNames[static_cast<std::size_t>(i)] : none;
}

const plat::MonoBitmap* CStateEditor::GetStateGalleryBitmap(int i) const
{
    return i >= 0 && i < GetStateGalleryCount() ? m_arrStateGalleryBitmaps[static_cast<std::size_t>(i)].get()
                                                : nullptr;
}

// Null means either a state outside 0 to 3 or one that has no picture. The pointer is valid only
// until that state's picture is replaced or cleared.
const plat::MonoBitmap* CStateEditor::GetStateBitmap(int state) const
{
    return state >= 0 && state < kStateCount ? m_pStateBitmaps[static_cast<std::size_t>(state)].get()
                                             : nullptr;
}
