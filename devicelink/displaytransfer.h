#pragma once
// Transferring the edited display into the device parameter set and telling
// the host: user sets, title, backgrounds, objects and texts of every page.
#include "devicelink/deviceparts.h"
#include "devicelink/sparerecords.h"

#include <cstdint>
#include <string>
#include <vector>

class CPListWHead;
class CPSet;
class UniTextNumbers;

class CDisplayTransfer : public CDeviceService
{
  public:
    explicit CDisplayTransfer(const CDeviceParts& parts) : CDeviceService(parts) {}

    // True when the device holds what the document shows: written now, or
    // unchanged since the last load or transfer.
    bool ExportToDevice();
    // The user's command: an unchanged display is announced to the host
    // again. True when the device holds the display and nothing failed.
    bool OnExportToDevice();
    bool OnUpdateExportToDevice() const { return m_env.m_bDisplayLoaded; }

    void ExportDisplayTitle(CPSet& set, CPListWHead& list, UniTextNumbers& numbers) const;
    void ExportBackground(CPListWHead& list, int nPage, int& nChild) const;
    // True when directory nDir holds strText, with its number in nNumber;
    // otherwise nNumber is a number free for it, 0 when there is none.
    static bool FindUniText(CPSet& set, const UniTextNumbers& numbers, std::uint16_t& nNumber,
                            const std::string& strText, int nDir, bool bCreate);
    // The highest number from 0xFFFF down to 0x8000 not in arrUsed; 0 when none.
    static std::uint16_t FindFreeTextNumber(const std::vector<std::uint16_t>& arrUsed);
    bool ExportDataObjects(CPListWHead& list, int nPage, int& nFailed, int& nChild) const;
    bool ExportStaticTexts(CPSet& set, CPListWHead& list, int nPage, int& nFailed, int& nChild,
                           UniTextNumbers& numbers) const;

    // The old records of the list being written, which the new ones take
    // over where they can; the exports above draw on them, none outside a
    // transfer.
    mutable CSpareRecords m_spareRecords;
};
