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
        const auto add = [&all](const plat::Rect& rc) {
            if (all.IsRectEmpty())
                all = rc;
            else if (!rc.IsRectEmpty())
                all = {std::min(all.left, rc.left), std::min(all.top, rc.top), std::max(all.right, rc.right),
                       std::max(all.bottom, rc.bottom)};
        };
        for (const auto& object : objects)
            add(object->GetRect());
        if (bitmap != nullptr)
            add(plat::Rect::FromPointSize(origin, bitmap->GetSize()));
        return all;
    }
};
