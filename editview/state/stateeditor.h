#pragma once
// State mode without its window: the four-state template taken over from a
// dynamic gallery, its four state pictures and current state as the user
// assigns them, the state gallery of same-size pictures they come from, where
// the tiles lie, what the mouse does to them, and applying the result to the
// template's file. Places are in the view's document space, before scrolling.
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CQuObject;
class CStateLibrary;
struct CEditorSettings;

// What the tiles of the state gallery depend on.
struct StateTileGrid
{
    int clientWidth = 0;
    int itemWidth = 40;
    int itemHeight = 40;

    // Tiles per row, at least one.
    int Columns() const;
};

// What a mouse message asks of the window.
struct StateMouseResult
{
    std::vector<plat::Rect> repaint; // document space
    bool updateNow = false;          // repaint before anything else happens
    bool capture = false;
    bool release = false;
    bool dragStarted = false;
    bool dragEnded = false;
};

class CStateEditor
{
  public:
    static constexpr int kStateCount = 4;
    // Hit indexes: state-gallery tiles count from 0; the state tiles are these.
    static constexpr int kFirstStateTile = 1000;
    static constexpr int kNoTile = -1;
    // Mouse moves with the button held before a pressed picture is dragged.
    static constexpr int kDragMoves = 3;
    static constexpr int kGalleryLeft = 4;
    static constexpr int kGalleryTop = 196;
    static constexpr int kGalleryHitTop = 194;
    static constexpr int kTileGap = 4;
    static constexpr int kNameChars = 80;

    CStateEditor(const CEditorSettings& settings, CStateLibrary* library);
    ~CStateEditor();
    CStateEditor(const CStateEditor&) = delete;
    CStateEditor& operator=(const CStateEditor&) = delete;

    void SetLibrary(CStateLibrary* library) { m_pLibrary = library; }
    CStateLibrary* Library() const { return m_pLibrary; }

    // Takes a copy of a four-state template of gallery galleryPath, file name
    // name, shown as text; false (and nothing loaded) when it cannot be copied.
    bool LoadObject(const CQuObject& object, const std::string& galleryPath, const std::string& name,
                    const std::string& text);
    // Nothing loaded, nothing modified.
    void Unload();
    // The four state pictures are dropped; the object stays loaded.
    void ClearStatePictures();

    // The state gallery: the pictures of the gallery SelDynGallery names
    // that are exactly as large as the object, as many as the gallery's
    // bound on pictures admits (the rest named in a message). False when
    // none could be listed or taken, or a file could not be read (then,
    // after message 3075, the list stays as read, unsorted).
    bool LoadStateGallery();
    void ClearStateGallery();
    bool SortStateGallery();
    // The state gallery was loaded for another object than the one loaded.
    bool IsStateGalleryStale() const { return m_strStateGalleryOwner != m_strStateObjectPath; }
    // Static gallery n becomes the state gallery; true when it changed.
    bool SelectStateFolder(int n, std::string& selDynGallery);

    // Geometry. Indexes as HitTestStates gives them.
    int HitTestStates(plat::Point document, const StateTileGrid& grid) const;
    plat::Rect GetStateItemRect(int index, const StateTileGrid& grid) const;
    static plat::Rect StateTileRect(int state);
    // The document's size with the state gallery laid out in the grid.
    plat::Size DocumentSize(const StateTileGrid& grid) const;

    // The mouse, in document space. leftHeld: the left button is down after the message.
    StateMouseResult OnLButtonDown(plat::Point document, const StateTileGrid& grid);
    StateMouseResult OnMouseMove(bool leftHeld);
    StateMouseResult OnLButtonUp(plat::Point document, const StateTileGrid& grid);
    // Any drag is stopped and its picture dropped, with nothing changed.
    StateMouseResult CancelDrag();

    // Writes the object with the assigned states into its template file;
    // false, after message 3085, when the file could not be written.
    bool OnApplyStates();
    bool CanApply() const { return m_bStateObjectLoaded && m_bStatesModified; }

    int GetStateGalleryCount() const { return static_cast<int>(m_arrStateGalleryNames.size()); }
    const std::string& GetStateGalleryName(int i) const;
    const plat::MonoBitmap* GetStateGalleryBitmap(int i) const;
    const plat::MonoBitmap* GetStateBitmap(int state) const;
    const CQuObject* GetObject() const { return m_pObject.get(); }
    // The picture being dragged; null while none is.
    const plat::MonoBitmap* GetDragBitmap() const { return m_pStateDragBitmap.get(); }

    bool m_bStateObjectLoaded = false;
    bool m_bStatesModified = false;
    int m_nCurState = -1;
    int m_nStateGallerySel = kNoTile;
    int m_nStateDragArm = 0;
    bool m_bStateDragging = false;
    // The gallery path and file name of the object, joined by a backslash.
    std::string m_strStateObjectPath;
    std::string m_strStateGalleryOwner;
    std::string m_strStateObjectText;
    int m_nStateObjectWidth = 0;
    int m_nStateObjectHeight = 0;

  private:
    void EndDrag(StateMouseResult& result);
    // Null, and why on why, when the template cannot take the pictures.
    std::unique_ptr<CQuObject> MakeAppliedObject(std::string& why) const;

    const CEditorSettings& m_settings;
    CStateLibrary* m_pLibrary;
    // The template as it was taken over or last applied (applying writes its
    // file as it is then), and where its file is.
    std::unique_ptr<CQuObject> m_pObject;
    std::string m_strObjectGallery;
    std::string m_strObjectName;
    std::array<std::unique_ptr<plat::MonoBitmap>, kStateCount> m_pStateBitmaps;
    std::vector<std::string> m_arrStateGalleryNames;
    std::vector<std::unique_ptr<plat::MonoBitmap>> m_arrStateGalleryBitmaps;
    std::unique_ptr<plat::MonoBitmap> m_pStateDragBitmap;
};
