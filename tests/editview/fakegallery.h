#pragma once
// A gallery pane for the edit view's tests: its selection is what the test
// sets, and it takes the active-pane mark from the view when it gets the
// focus, as the real gallery does.
#include "editview/canvas/gallerylink.h"
#include "editview/view/viewedit.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/monobitmap.h"

#include <QWidget>

#include <vector>

namespace detest {

class FakeGallery : public QWidget, public CGalleryLink
{
  public:
    FakeGallery() { setFocusPolicy(Qt::StrongFocus); }

    Item GetSelectedItem() const override { return item; }
    int GetItemCount() const override { return static_cast<int>(items.size()); }
    Item GetItem(int i) const override { return items.at(static_cast<std::size_t>(i)); }
    bool IsDynamicGallery() const override { return dynamic; }
    bool QuerySaveEditedSymbol() override
    {
        ++saveQueries;
        return saveWorks;
    }
    // Writes as the gallery does, to symbolFile, while it shows that symbol.
    plat::WriteResult SaveSymbolPicture(int index, const std::string& fileName,
                                        const plat::MonoBitmap& picture) override
    {
        if (index != item.index || fileName != item.fileName || symbolFile.empty())
            return plat::WriteResult::GivenUp();
        const plat::WriteResult written =
            plat::WriteFileAtomic(symbolFile, plat::WriteMonoBmp(picture), plat::Links::Refuse);
        if (written) {
            shownIndex = index;
            shown = picture;
        }
        return written;
    }
    bool IsActivePane() const override { return active; }
    void ReleaseActivePane() override { active = false; }
    void EndSymbolDrag() override
    {
        ++dragEnds;
        dragging = false;
    }
    bool IsSymbolDragging() const override { return dragging; }
    void MoveSymbolDrag(const QPoint&) override {}

    Item item;
    // Every item of the gallery, for printing it.
    std::vector<Item> items;
    bool dynamic = false;
    bool active = false;
    // A symbol dragged out of the gallery is on its way.
    bool dragging = false;
    int saveQueries = 0;
    // What the save question ends with: false as when the user's save failed.
    bool saveWorks = true;
    // Where the selected symbol's file lies; none when empty.
    std::filesystem::path symbolFile;
    // What the last picture given for a symbol was.
    int shownIndex = -1;
    plat::MonoBitmap shown{1, 1};
    int dragEnds = 0;
    CViewEdit* view = nullptr;

  protected:
    void focusInEvent(QFocusEvent* event) override
    {
        if (view != nullptr)
            view->ReleaseActivePane();
        active = true;
        QWidget::focusInEvent(event);
    }
};

} // namespace detest
