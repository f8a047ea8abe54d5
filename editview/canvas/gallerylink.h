#pragma once
// What the edit view needs of the symbol gallery beside it. The gallery
// implements it and the frame hands it to the view once both panes exist.
#include "platform/files.h"

#include <string>

class CQuObject;
class QPoint;
namespace plat {
class MonoBitmap;
}

class CGalleryLink
{
  public:
    // The gallery's selected symbol.
    struct Item
    {
        int index = -1; // -1: nothing selected
        // A dynamic gallery's template object, else null.
        const CQuObject* object = nullptr;
        // A static gallery's picture, else null.
        const plat::MonoBitmap* picture = nullptr;
        std::string fileName; // the symbol file's name without extension
        std::string text;     // the symbol's name as the user sees it
    };

    virtual ~CGalleryLink() = default;

    virtual Item GetSelectedItem() const = 0;
    // Every item of the gallery shown, in its order, for printing it.
    virtual int GetItemCount() const { return 0; }
    virtual Item GetItem(int /*i*/) const { return {}; }
    // True while a dynamic gallery (templates of display objects) is shown.
    virtual bool IsDynamicGallery() const = 0;
    // Offers to save a symbol or four-state object edited in the view; false
    // when a save the user asked for failed, so what was to follow stops and
    // the edits stay.
    virtual bool QuerySaveEditedSymbol() = 0;
    // Writes picture as the file of static symbol index, which the gallery
    // shows under that file name, and shows it from then on. Refused when the
    // gallery no longer shows that symbol. When its files changed on disk
    // since the gallery read them, the user chooses whether it goes over them
    // as they now stand or becomes a new symbol, which the gallery selects;
    // a refusal of ESTALE is the user's choice to go on editing.
    virtual plat::WriteResult SaveSymbolPicture(int index, const std::string& fileName,
                                                const plat::MonoBitmap& picture) = 0;

    // The active-pane mark: the view takes it from the gallery when it gets
    // the focus, and the gallery takes it back the same way.
    virtual bool IsActivePane() const = 0;
    virtual void ReleaseActivePane() = 0;

    // A symbol dragged out of the gallery: ended (disarmed, or stopped with
    // its picture gone) when the view finds the left button up, which does
    // nothing when no drag is armed or running; its picture follows the
    // mouse while it runs.
    virtual void EndSymbolDrag() = 0;
    virtual bool IsSymbolDragging() const = 0;
    virtual void MoveSymbolDrag(const QPoint& screenPos) = 0;
};
