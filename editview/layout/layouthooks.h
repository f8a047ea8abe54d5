#pragma once
// What layout mode's tools and mouse need from outside the view: the frame's
// device services and menus, and the trackers that let the user place what
// is being inserted. The frame fills the hooks; one left empty does nothing.
#include "platform/geometry.h"

#include <functional>

class CDOCache;
class CQuObject;
class QDialog;
class QImage;
class QPoint;

struct LayoutHooks
{
    // Reads the device's data-object list again; false when it could not be read.
    std::function<bool()> readDOList;
    // The device's data objects as the frame holds them; null for none.
    CDOCache* doCache = nullptr;
    // Whether a data object of the device fits the object; empty: any fits.
    std::function<bool(const CQuObject&)> hasCompatibleDO;
    // Asks the host to show its data objects; false when it could not be
    // asked (the user has been told).
    std::function<bool()> popupMatrix;
    // Shows the context menu of the language bundle with that id at a screen point.
    std::function<void(int menuId, const QPoint& screen)> showContextMenu;
    // A picture of the language bundle by id; null when there is none.
    std::function<const QImage*(int id)> loadBitmap;
    // Runs the modal dialogs of object editing; empty: exec(). Tests answer them here.
    std::function<int(QDialog&)> runEditDialog;
};

// The trackers the tools place things with. Rectangles are in client
// coordinates; each gives false when the user cancelled.
struct LayoutTrackers
{
    // Drags a floating object from the point; clientRect is where it starts
    // and, on success, where it was dropped.
    std::function<bool(plat::Rect& clientRect, plat::Point from, int index)> floating;
    // The stamp stroke's straight rubber band from the point: its start in
    // the top-left corner and its end in the bottom-right one, so it is not
    // normalized when the drag went left or up.
    std::function<bool(plat::Rect& clientRect, plat::Point from)> stroke;
};
