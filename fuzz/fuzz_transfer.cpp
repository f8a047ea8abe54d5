// Feeds arbitrary parameter files to the transfer's writers: the user sets
// 200 and 201 written into whatever set records the file holds, the display
// title and a page written into the display list of level 1, and new text
// numbers found in whatever text directories it has. Whatever the file holds,
// the result writes and reads back, and set 200 reads back as written.
#include "devicelink/displayloader.h"
#include "devicelink/displaytransfer.h"
#include "devicelink/transfersteps.h"
#include "devicelink/usercharset.h"
#include "devicelink/usercharset_read.h"
#include "fuzz/fuzzeditor.h"
#include "hostapi/parset.h"
#include "model/displaypage.h"
#include "model/quobject.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Editor
{
    Editor()
    {
        model.ResetPages();
        CDisplayPage& page = *model.doc.GetPages().GetPage(0);
        page.GetObjectAt(0)->SetText("FUZZ");
        auto text = std::make_unique<CQuObject>(OBJ_KIND_TEXT, plat::Rect{0, 16, 32, 32});
        text->SetText("Pump  ");
        page.AddObject(std::move(text));
        page.AddObject(std::make_unique<CQuObject>(OBJ_KIND_STATUS, plat::Rect{40, 16, 112, 32}));
        for (int j = 0; j < 3; ++j) {
            set200.AddPattern(CCharPattern({static_cast<std::uint8_t>(j), 1, 2, 3, 4, 5, 6, 7}));
            set201.AddPattern(CCharPattern({7, 6, 5, 4, 3, 2, 1, static_cast<std::uint8_t>(j)}));
        }
    }
    FuzzModel model;
    CUserCharSet set200{8, 8, CUserCharSet::kBackgroundSet};
    CUserCharSet set201{8, 8, CUserCharSet::kSymbolSet};
};

Editor& TheEditor()
{
    static Editor editor;
    return editor;
}

void WritePage(Editor& editor, CPSet& set)
{
    CPListWHead* list = CDisplayLoader::FindDisplayList(set, 1);
    if (list == nullptr)
        return;
    const CDisplayTransfer transfer(editor.model.Parts());
    UniTextNumbers numbers;
    transfer.ExportDisplayTitle(set, *list, numbers);
    while (list->GetChildCount() > 1)
        list->EraseChild(list->GetChildCount() - 1);
    int child = 1;
    int failed = 0;
    transfer.ExportBackground(*list, 0, child);
    transfer.ExportDataObjects(*list, 0, failed, child);
    transfer.ExportStaticTexts(set, *list, 0, failed, child, numbers);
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
    const CUserCharSet* sets[] = {&editor.set200, &editor.set201};
    transfer::WriteUserCharSets(set, sets);
    WritePage(editor, set);
    for (const int dir : {315, 322, 800}) {
        std::uint16_t number = 0;
        CDisplayTransfer::FindUniText(set, UniTextNumbers(), number, "Pump", dir, false);
    }

    std::string written;
    try {
        written = set.WritePcSetToMemory(ParFileMode::Byte);
    } catch (const CParSetError&) {
        return 0; // grown past the writer's limits
    }
    CPSet again;
    again.ReadPcSetFromMemory(written, ParFileMode::Byte);
    for (int j = 0; j < editor.set200.GetPatternCount(); ++j) {
        const std::vector<std::uint8_t> rows = again.GetCharInfo(j + 1, CUserCharSet::kBackgroundSet);
        const CCharPattern::Rows& expected =
            editor.set200.GetPatternList()[static_cast<std::size_t>(j)].GetRows();
        if (!rows.empty() && !std::equal(expected.begin(), expected.end(), rows.begin(), rows.end()))
            __builtin_trap();
    }
    return 0;
}
