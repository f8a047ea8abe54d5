#pragma once
// The layout's internal clipboard: copies of the objects that cut or copy
// took and a copy of the background region with the place it came from.
// It lives as long as the view and is pasted any number of times; nothing
// goes to the system's clipboard.
#include "model/quobject.h"
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <memory>
#include <vector>

struct LayoutClipboard
{
    std::vector<std::unique_ptr<CQuObject>> objects;
    std::unique_ptr<plat::MonoBitmap> bitmap;
    plat::Point origin; // the region's top-left when it was taken

    bool IsFull() const { return !objects.empty() || bitmap != nullptr; }
    void Empty()
    {
        objects.clear();
        bitmap.reset();
    }
    // What a paste covers before it is moved: every object and the region.
    plat::Rect Union() const
    {
        plat::Rect all;
        for (const auto& object : objects)
            all = plat::UnionRect(all, object->GetRect());
        if (bitmap != nullptr)
            all = plat::UnionRect(all, plat::Rect::FromPointSize(origin, bitmap->GetSize()));
        return all;
    }
};
