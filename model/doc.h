#pragma once
// The document: the pages of the display being edited, and the save query
// asked before the display is replaced or the editor closes.
#include "model/pagelist.h"

#include <functional>

class CDeviceEnvironment;

class CDoc
{
  public:
    // The transfer that a Yes to the save query runs: true when the device
    // took the display.
    using ExportToDevice = std::function<bool()>;

    CDoc(const CDeviceEnvironment& env, ExportToDevice exportToDevice);

    // True when the caller may go on: nothing to save, the user said No, or
    // Yes and the display reached the device. False keeps the document.
    bool SaveModified();

    CPageList& GetPages() { return m_pages; }
    const CPageList& GetPages() const { return m_pages; }

  private:
    const CDeviceEnvironment& m_env;
    ExportToDevice m_exportToDevice;
    CPageList m_pages;
};
