#pragma once
// Set-up shared by the harnesses that drive the editor on a parameter set:
// offscreen widgets, no host files, messages recorded instead of shown.
#include "devicelink/deviceparts.h"
#include "hostapi/evchardeftable.h"
#include "hostapi/parset.h"
#include "model/editorsettings.h"
#include "platform/messageservice.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

inline void InitEditorFuzzing(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No host files: the link list and data objects stay empty and nothing is written back.
    ::setenv("DISPLAYEDITOR_HOST_DIR", "/nonexistent/displayeditor-fuzz", 1);
    static QApplication app(*argc, *argv);
    plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
}

// The input as a byte-mode parameter set; false when the reader refuses it.
inline bool ReadFuzzSet(const std::uint8_t* data, std::size_t size, CPSet& set)
{
    try {
        set.ReadPcSetFromMemory(std::string_view(reinterpret_cast<const char*>(data), size),
                                ParFileMode::Byte);
    } catch (const CParSetError&) {
        return false;
    }
    return true;
}

// The model of a 240 x 64 display with a glyph table that draws nothing,
// and the device parts over it.
struct FuzzModel
{
    FuzzModel()
    {
        env.m_geometry.width = 240;
        env.m_geometry.height = 64;
        env.m_geometry.titleHeight = 16;
        env.m_geometry.footerHeight = 16;
        env.m_pCharDefTable = std::make_unique<CEVCharDefTable>();
        doc.GetPages().SetContext({&env, &settings});
    }
    void ResetPages() { doc.GetPages().ResetPages(env.m_geometry); }
    CDeviceParts Parts() { return {env, doCache, codes, doc, run}; }

    CDeviceEnvironment env;
    CEditorSettings settings;
    CDOCache doCache;
    CDeviceCodes codes;
    CDoc doc{env, [] { return false; }};
    CDeviceRun run;
};
