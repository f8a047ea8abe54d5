// Feeds arbitrary parameter files to the display load's readers: the user
// sets 200 and 201, the page backgrounds and every page's object records, as
// the load takes them from the display list of level 1. Whatever the file
// holds, the sets keep their limits and every page keeps its two lines.
#include "app/mainframe.h"
#include "devicelink/mainframe_loader.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "editview/viewedit.h"
#include "fuzz/fuzzeditor.h"
#include "hostapi/evchardeftable.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "platform/messageservice.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Editor
{
    Editor()
    {
        frame.m_nLcdWidth = 240;
        frame.m_nLcdHeight = 64;
        frame.m_nTitleHeight = 16;
        frame.m_nFooterHeight = 16;
        frame.m_pCharDefTable = std::make_unique<CEVCharDefTable>();
        frame.m_pEditView = &view;
    }
    CMainFrame frame;
    CViewEdit view;
};

Editor& TheEditor()
{
    static Editor editor;
    return editor;
}

void CheckSets(const std::vector<std::unique_ptr<CUserCharSet>>& sets)
{
    if (sets.size() != 2 || sets[0]->GetSetNumber() != 200 || sets[1]->GetSetNumber() != 201)
        __builtin_trap();
    for (const auto& set : sets) {
        if (set->GetPatternCount() > CUserCharSet::kMaxPatterns)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    InitEditorFuzzing(argc, argv);
    TheEditor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CPSet set;
    if (!ReadFuzzSet(data, size, set))
        return 0;
    Editor& editor = TheEditor();
    editor.frame.m_arrUserCharSets = ReadUserCharSets(set);
    CheckSets(editor.frame.m_arrUserCharSets);

    const CPListWHead* list = CMainFrame::FindDisplayList(set, 1);
    if (list == nullptr)
        return 0;
    editor.view.ResetPages();
    loader::LoadPages(editor.frame, set, *list);
    for (int p = 0; p < editor.view.GetPageCount(); ++p) {
        if (editor.view.GetPage(p)->GetObjectCount() < 2 || p >= CViewEdit::kMaxPages)
            __builtin_trap();
    }
    // Messages pile up in the recorder otherwise.
    plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
    return 0;
}
