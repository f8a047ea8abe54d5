// The records of symbol changes come from the data folder and may hold
// anything: a record read names two plain files and writes back as the same bytes.
#include "gallery/symbolrecord.h"
#include "platform/files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    const std::optional<SymbolRecord> record = DecodeSymbolRecord(file);
    if (!record)
        return 0;
    Check(size <= kMaxSymbolRecordBytes);
    Check(plat::IsPlainComponent(record->loose) && plat::IsPlainComponent(record->other));
    Check(record->loose != record->other);
    const std::vector<std::uint8_t> written = EncodeSymbolRecord(*record);
    Check(std::equal(written.begin(), written.end(), file.begin(), file.end()));
    return 0;
}
