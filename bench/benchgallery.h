/*
 * Answers the edit view's gallery calls from one bitmap and file name fixed at construction, with
 * constant replies and empty bodies for the rest, so no call changes its state.
 */
#pragma once
// A static gallery of one symbol, selected: what the edit view's benchmarks
// stamp or edit, without a gallery view.
#include "editview/canvas/gallerylink.h"
#include "platform/monobitmap.h"

#include <string>
#include <utility>

class OneSymbolGallery : public CGalleryLink
{
  public:
    explicit OneSymbolGallery(plat::MonoBitmap symbol, std::string fileName = {})
        : m_symbol(std::move(symbol)), m_fileName(std::move(fileName))
    {
    }
    Item GetSelectedItem() const override
    {
        Item item;
        item.index = 0;
        // Points into this object, so the gallery must outlive any use of the item.
        item.picture = &m_symbol;
        item.fileName = m_fileName;
        return item;
    }
    bool IsDynamicGallery() const override { return false; }
    bool QuerySaveEditedSymbol() override { return true; }
    // Ignores its arguments and writes nothing; the caller is told that the save was given up.
    plat::WriteResult SaveSymbolPicture(int, const std::string&, const plat::MonoBitmap&) override
    {
        return plat::WriteResult::GivenUp();
    }
    bool IsActivePane() const override { return false; }
    void ReleaseActivePane() override {}
    void EndSymbolDrag() override {}
    bool IsSymbolDragging() const override { return false; }
    void MoveSymbolDrag(const QPoint&) override {}

    const plat::MonoBitmap& Symbol() const { return m_symbol; }

  private:
    plat::MonoBitmap m_symbol;
    std::string m_fileName;
};
