// The bundle module is opened by its full path in the program folder only,
// so no file planted in the current folder or the library path can stand in
// for it. Nothing in it is called: its two data symbols are read, checked to
// lie inside the module, copied and parsed, and the module is closed again.
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/langbundle.h"
#include "platform/langbundle_format.h"
#include "platform/stringtable.h"

#include <QFile>
#include <QLibrary>

#include <dlfcn.h>
#include <link.h>

#include <cstdint>

namespace plat {
namespace {

constexpr char kDataSymbol[] = "DeLanguageBundleData";
constexpr char kSizeSymbol[] = "DeLanguageBundleSize";

struct Range
{
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool inside = false;
};

int CheckSegments(dl_phdr_info* info, std::size_t, void* data)
{
    auto* range = static_cast<Range*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (range->begin >= start && range->end <= start + segment.p_memsz && range->begin <= range->end) {
            range->inside = true;
            return 1;
        }
    }
    return 0;
}

// A size symbol that lies about its array must not make us read unmapped
// memory: the whole range has to lie in one loaded segment of the module
// that holds the array.
bool LiesInItsModule(const void* data, std::size_t size)
{
    Dl_info info{};
    if (::dladdr(data, &info) == 0)
        return false;
    Range range{reinterpret_cast<std::uintptr_t>(data), reinterpret_cast<std::uintptr_t>(data) + size};
    ::dl_iterate_phdr(CheckSegments, &range);
    return range.inside;
}

BundleLoad Failed(BundleStatus status, std::string detail)
{
    BundleLoad result;
    result.status = status;
    result.detail = std::move(detail);
    return result;
}

// The bundle's bytes, copied out of the open module; empty when the module
// has none that can be trusted to be there.
std::vector<std::uint8_t> CopyBundleBytes(QLibrary& module)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(module.resolve(kDataSymbol));
    const auto* size = reinterpret_cast<const unsigned int*>(module.resolve(kSizeSymbol));
    if (data == nullptr || size == nullptr || !LiesInItsModule(size, sizeof *size))
        return {};
    const std::size_t bytes = *size;
    if (bytes > bundle::kMaxBundleBytes || !LiesInItsModule(data, bytes))
        return {};
    return std::vector<std::uint8_t>(data, data + bytes);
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

    QLibrary module(QFile::decodeName(path.c_str()));
    if (!module.load())
        return Failed(BundleStatus::NotUsable, module.errorString().toStdString());
    const std::vector<std::uint8_t> bytes = CopyBundleBytes(module);
    module.unload();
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
