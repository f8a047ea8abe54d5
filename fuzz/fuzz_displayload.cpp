// Feeds arbitrary parameter files to the display load's readers: the user
// sets 200 and 201, the page backgrounds and every page's object records, as
// the load takes them from the display list of level 1. Whatever the file
// holds, the sets keep their limits and every page keeps its two lines.
#include "devicelink/displayloader.h"
#include "devicelink/loadersteps.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "fuzz/fuzzeditor.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "platform/messageservice.h"

#include <cstddef>
#include <cstdint>

namespace {

FuzzModel& TheEditor()
{
    static FuzzModel editor;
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
    FuzzModel& editor = TheEditor();
    editor.codes.m_arrUserCharSets = ReadUserCharSets(set);
    CheckSets(editor.codes.m_arrUserCharSets);

    const CPListWHead* list = CDisplayLoader::FindDisplayList(set, 1);
    if (list == nullptr)
        return 0;
    editor.ResetPages();
    CDisplayLoader loader(editor.Parts());
    loader::LoadPages(loader, set, *list);
    const CPageList& pages = editor.doc.GetPages();
    for (int p = 0; p < pages.GetPageCount(); ++p) {
        if (pages.GetPage(p)->GetObjectCount() < 2 || p >= CPageList::kMaxPages)
            __builtin_trap();
    }
    // Messages pile up in the recorder otherwise.
    plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
    return 0;
}
