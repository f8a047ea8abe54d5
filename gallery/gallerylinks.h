#pragma once
// What the gallery view asks of the edit view and the frame. The frame
// fills these when it has made both panes; a link left empty does nothing
// (and answers "layout mode", "nothing modified", "no drop area").
#include "platform/monobitmap.h"

#include <QPoint>
#include <QRect>

#include <functional>
#include <map>
#include <memory>
#include <string>

struct CGalleryLinks
{
    // The edit view.

    // The gallery's selection changed: take it (CViewEdit::LoadGalleryItem).
    std::function<void()> loadGalleryItem;
    // Whether the mode in force shows the display's pages (layout mode: it
    // takes a dropped symbol and hands the selection over for editing).
    std::function<bool()> showsPages;
    // Symbol or state mode brought into force unless it is.
    std::function<void()> showSymbolMode;
    std::function<void()> showStateMode;
    // A bitmap symbol is loaded and modified.
    std::function<bool()> isSymbolModified;
    // A four-state object is loaded and its states modified (m_bStateObjectLoaded and m_bStatesModified).
    std::function<bool()> areStatesModified;
    // False when the file could not be written (the edits stay).
    std::function<bool()> saveSymbolBitmap;
    std::function<bool()> applyStates;
    // The gallery's cells changed size: a mode that shows them (state
    // mode's gallery) draws anew.
    std::function<void()> galleryCellsChanged;
    // The visible display area on the screen (CViewEdit::GetDisplayScreenRect).
    std::function<QRect()> getDisplayScreenRect;
    // A symbol was clicked while the select tool was on: no object and no
    // region stay selected (SelectDisplayObject(-1, 0), the layout mode's
    // region cleared), and the view is repainted.
    std::function<void()> deselectForStamp;
    // The dragged symbol entered the display area: the edit view takes the
    // mouse, moves the drag image and ends the drag (MoveDragImage, EndDrag).
    std::function<void()> takeDrag;
    // The edit view's own drag arm goes to 0 (its rubber band's arm).
    std::function<void()> clearEditDragArm;
    // The gallery took the focus: when the frame has finished its creation
    // and the edit view holds the active-pane mark, it gives it up.
    std::function<void()> releaseEditViewMark;

    // The frame.

    // Shows context menu menuId of the language bundle (its first popup) at
    // a point of the screen, with the entries named in relabel given new
    // texts; the chosen command takes the frame's routing.
    std::function<void(int menuId, QPoint global, const std::map<int, std::string>& relabel)> showContextMenu;
    // The main menu entry of a command gets a new text.
    std::function<void(int commandId, const std::string& text)> setMenuText;
    // Pane 0 of the status bar.
    std::function<void(const std::string& text)> setStatusText;
    // Runs a command through the frame's routing; false when it did not run.
    std::function<bool(int commandId)> routeCommand;
};
