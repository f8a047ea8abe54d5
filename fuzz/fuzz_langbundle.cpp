// The language bundle is read from a file anyone with write access to the
// program folder could replace: whatever its bytes, the reader must refuse
// them or give a bundle whose every part keeps to the format's limits.
#include "platform/langbundle.h"
#include "platform/langbundle_format.h"

#include <cstddef>
#include <cstdint>

namespace {

void CheckEntries(const std::vector<plat::MenuEntry>& entries, int depth)
{
    if (depth > plat::bundle::kMaxMenuDepth)
        __builtin_trap();
    for (const plat::MenuEntry& entry : entries) {
        if (entry.text.size() > plat::bundle::kMaxMenuText)
            __builtin_trap();
        CheckEntries(entry.entries, depth + 1);
    }
}

void CheckImage(const QImage& image)
{
    if (image.isNull() || image.width() > plat::bundle::kMaxImageSide ||
        image.height() > plat::bundle::kMaxImageSide)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<plat::LanguageBundle> bundle = plat::ParseLanguageBundle({data, size});
    if (bundle == nullptr)
        return 0;
    for (const auto& [id, text] : bundle->Strings())
        if (text.size() > plat::bundle::kMaxStringBytes || text.find('\0') != std::string::npos)
            __builtin_trap();
    // The program's resources all have ids below this.
    for (int id = 1; id <= 1024; ++id) {
        if (const auto* menu = bundle->Menu(id))
            CheckEntries(*menu, 0);
        if (const QImage* image = bundle->Bitmap(id))
            CheckImage(*image);
        if (const QImage* image = bundle->Icon(id))
            CheckImage(*image);
        if (const plat::BundleCursor* cursor = bundle->Cursor(id)) {
            CheckImage(cursor->image);
            if (!cursor->image.rect().contains(cursor->hotSpot.x, cursor->hotSpot.y))
                __builtin_trap();
        }
    }
    return 0;
}
