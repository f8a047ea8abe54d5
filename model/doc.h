#pragma once
// The document: it holds no display data of its own; the edit view keeps the
// pages. This is its save query, asked before the display is replaced or the
// editor closes.
class CDoc
{
  public:
    // True when the caller may go on: nothing to save, the user said No, or
    // Yes and the display reached the device. False keeps the document.
    bool SaveModified();
};
