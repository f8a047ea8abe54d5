#pragma once
// Set-up shared by the harnesses that drive the editor on a parameter set:
// offscreen widgets, no host files, messages recorded instead of shown.
#include "hostapi/parset.h"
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
