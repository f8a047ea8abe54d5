// The records of symbol changes come from the data folder and may hold
// anything: a record read names two plain files and writes back as the same bytes.
#include "gallery/symbolrecord.h"
#include "platform/files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    const std::optional<SymbolRecord> record = DecodeSymbolRecord(file);
    if (!record)
        return 0;
    const std::vector<std::uint8_t> written = EncodeSymbolRecord(*record);
    const bool sound = size <= kMaxSymbolRecordBytes && plat::IsPlainComponent(record->loose) &&
                       plat::IsPlainComponent(record->other) && record->loose != record->other &&
                       std::equal(written.begin(), written.end(), file.begin(), file.end());
    if (!sound)
        std::abort();
    return 0;
}
