// The page file harness's seeds are exports of real pages: a fresh page, a
// page with every kind of object, one with double-byte texts and one of a
// thousand objects, so that the harness's inputs may grow large. Run with
// DE_WRITE_VPL_CORPUS=fuzz/corpus/fuzz_vpl to make them again.
#include "tests/model/vplfixture.h"
#include "tests/support/scopedcodepage.h"

#include <cstdlib>
#include <functional>

namespace {

class VplCorpus : public vpltest::VplTest
{
};

} // namespace

TEST_F(VplCorpus, SeedsAreExportsOfTheirPages)
{
    const detest::ScopedCodePage codePage(932);
    const std::pair<const char*, std::function<void(CDisplayPage&)>> seeds[] = {
        {"fresh.vpl", [](CDisplayPage&) {}},
        {"everykind.vpl", [this](CDisplayPage& page) { AddEveryKind(page); }},
        {"doublebyte.vpl",
         [this](CDisplayPage& page) {
             AddEveryKind(page);
             AddDoubleByteTexts(page);
         }},
        {"manyobjects.vpl",
         [](CDisplayPage& page) {
             for (int i = 0; i < 1000; ++i) {
                 const int left = 8 * (i % 30);
                 const int top = 16 + 8 * (i / 30 % 4);
                 auto object =
                     std::make_unique<CQuObject>(OBJ_KIND_BITMAP, plat::Rect{left, top, left + 8, top + 8});
                 object->SetStateBitmap(0, std::make_unique<plat::MonoBitmap>(8, 8));
                 page.AddObject(std::move(object));
             }
         }},
    };
    const char* remake = std::getenv("DE_WRITE_VPL_CORPUS");
    const std::filesystem::path corpus = std::filesystem::path(DE_SOURCE_DIR) / "fuzz/corpus/fuzz_vpl";
    for (const auto& [name, fill] : seeds) {
        SCOPED_TRACE(name);
        Doc().OnNewDocument({});
        fill(Page());
        const vpltest::Bytes file = Encode();
        if (remake != nullptr)
            vpltest::WriteAll(std::filesystem::path(remake) / name, file);
        EXPECT_EQ(vpltest::ReadAll(corpus / name), file);
    }
}
