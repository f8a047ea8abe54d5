// The bundle module is read by its full path in the program folder only,
// so no file planted in the current folder or the library path can stand in
// for it. It is read as a file, never loaded: nothing in it runs, not even
// its constructors. Its two data symbols are looked up in the file, checked
// to lie inside it, copied and parsed.
#include "platform/codepage.h"
#include "platform/elfsymbol.h"
#include "platform/files.h"
#include "platform/langbundle.h"
#include "platform/langbundle_format.h"
#include "platform/stringtable.h"

#include <cstdint>

namespace plat {
namespace {

constexpr char kDataSymbol[] = "DeLanguageBundleData";
constexpr char kSizeSymbol[] = "DeLanguageBundleSize";
// The bundle's bytes and what a shared object puts around them.
constexpr std::uint64_t kMaxModuleBytes = bundle::kMaxBundleBytes + (4u << 20);

BundleLoad Failed(BundleStatus status, std::string detail)
{
    BundleLoad result;
    result.status = status;
    result.detail = std::move(detail);
    return result;
}

// The bundle's bytes, copied out of the module's file; empty when the file
// has none that can be trusted to be there.
std::vector<std::uint8_t> CopyBundleBytes(std::span<const std::uint8_t> module)
{
    const auto data = ElfDataSymbol(module, kDataSymbol);
    const auto size = ElfDataSymbol(module, kSizeSymbol);
    if (!data || !size || size->size() != 4)
        return {};
    // An unsigned int of a little-endian module.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bytes |= static_cast<std::size_t>((*size)[i]) << (8 * i);
    if (bytes > bundle::kMaxBundleBytes || bytes > data->size())
        return {};
    const std::span<const std::uint8_t> carried = data->first(bytes);
    return std::vector<std::uint8_t>(carried.begin(), carried.end());
}

} // namespace

BundleLoad LoadLanguageBundle(const std::filesystem::path& programFolder, std::string_view fileName)
{
    if (!programFolder.is_absolute() || !IsPlainComponent(fileName))
        return Failed(BundleStatus::NotFound, "no absolute folder or no plain file name");
    const std::filesystem::path path = programFolder / std::string(fileName);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return Failed(BundleStatus::NotFound, "no file " + path.string());

    const auto module = ReadFileBounded(path, kMaxModuleBytes);
    if (!module)
        return Failed(BundleStatus::NotUsable, "cannot read " + path.string() + " or it is too large");
    const std::vector<std::uint8_t> bytes = CopyBundleBytes(*module);
    if (bytes.empty())
        return Failed(BundleStatus::NotUsable, "the module carries no bundle");

    std::string why;
    std::unique_ptr<LanguageBundle> bundle = ParseLanguageBundle(bytes, &why);
    if (bundle == nullptr)
        return Failed(BundleStatus::NotUsable, why);
    BundleLoad result;
    result.status = BundleStatus::Loaded;
    result.bundle = std::move(bundle);
    return result;
}

void InstallLanguageBundle(const LanguageBundle& bundle, StringTable& table)
{
    CodePage::SetCurrent(bundle.CodePage());
    for (const auto& [id, text] : bundle.Strings())
        table.Set(id, text);
}

} // namespace plat
