// Gallery folders as a hostile or half-written data folder holds them: the
// input lays out files, folders and links with any names and contents in the
// kind folder and in one gallery of each kind. Every gallery found loads
// without harm: its symbols are whole pairs of real files, within the
// gallery's bounds, and no writer's temporary or half symbol is left.
#include "fuzz/fuzzfiles.h"
#include "gallery/galleryfolder.h"
#include "gallery/symbollibrary.h"
#include "model/editorsettings.h"
#include "platform/files.h"
#include "platform/messageservice.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kMaxEntries = 24;
constexpr std::size_t kMaxName = 24;
constexpr std::size_t kMaxContent = 4096;

// Aborts in every build, where an assert would vanish under NDEBUG.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Lives across all inputs of the process. The outside folder lies beside data, not in it, so
// emptying data before each input leaves the target of the links in place.
struct Library
{
    Library()
    {
        plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
        root = fs::path(dir.path().toStdString());
        settings.m_strDataDir = (root / "data").string();
        fs::create_directories(root / "outside");
        WriteFuzzFile(root / "outside" / "secret", std::vector<std::uint8_t>{'B', 'M'});
    }

    QTemporaryDir dir;
    fs::path root;
    CEditorSettings settings;
};

// Reads the next entry of the input and makes it; false at the end.
bool MakeEntry(const std::uint8_t*& data, const std::uint8_t* end, const fs::path& root)
{
    // An entry opens with four bytes: place, kind, name length and content length. Fewer than four
    // left end the input.
    if (end - data < 4)
        return false;
    static const fs::path places[] = {"bmp", fs::path("bmp") / "g", fs::path("bml") / "g"};
    const fs::path folder = root / "data" / places[data[0] % 3];
    const int kind = data[1] % 3;
    // A length byte of 30 gives 1 + 30 % 24 = 7 characters, cut to the bytes left; the name is
    // empty when nothing follows the header.
    const std::size_t nameSize =
        std::min<std::size_t>(1 + data[2] % kMaxName, static_cast<std::size_t>(end - data - 4));
    // The byte counts in steps of 16, so 255 asks for 4080 bytes.
    const std::size_t contentSize = std::min<std::size_t>(data[3] * std::size_t{16}, kMaxContent);
    data += 4;
    const std::string name(reinterpret_cast<const char*>(data), nameSize);
    data += nameSize;
    const std::size_t taken = std::min(contentSize, static_cast<std::size_t>(end - data));
    const std::vector<std::uint8_t> content(data, data + taken);
    data += taken;
    // The entry's bytes are already consumed, so a refused name is skipped and the next entry is
    // still read.
    if (!plat::IsPlainComponent(name))
        return true;
    // Takes the failure when the name already exists; without it the filesystem calls would throw
    // and end the run.
    std::error_code ec;
    if (kind == 0)
        WriteFuzzFile(folder / name, content);
    else if (kind == 1)
        fs::create_directory(folder / name, ec);
    else
        fs::create_symlink(root / "outside" / "secret", folder / name, ec);
    return true;
}

// Matches names such as .a.bmp.0123456789abcdef.tmp, with exactly 16 lowercase hex digits.
bool IsWriterTemporary(const std::string& name)
{
    static const std::regex pattern(R"(\..+\.[0-9a-f]{16}\.tmp)");
    return std::regex_match(name, pattern);
}

void CheckGallery(const CSymbolLibrary& library, const fs::path& folder)
{
    Check(library.GetItemCount() <= CSymbolLibrary::kMaxItems);
    for (const CGalleryItem& item : library.m_arrItems) {
        Check(item.pBitmap != nullptr && !item.strText.empty());
        // symlink_status does not follow links, so a symbol taken through a link fails here even
        // though its target is a regular file.
        Check(fs::is_regular_file(fs::symlink_status(folder / item.strPictureFile)));
        Check(fs::is_regular_file(fs::symlink_status(folder / item.strTextFile)));
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The entry's is_regular_file follows links, hence the separate test; links and folders
        // with such a name may stay.
        Check(!(entry.is_regular_file() && !entry.is_symlink() && IsWriterTemporary(name)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Library library;
    const fs::path dataDir = library.settings.m_strDataDir;
    // Removes links without following them, and keeps one input's entries from reaching the next.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir / "bmp" / "g");
    fs::create_directories(dataDir / "bml" / "g");
    const std::uint8_t* end = data + size;
    for (int i = 0; i < kMaxEntries && MakeEntry(data, end, library.root); ++i) {
    }

    CSymbolLibrary gallery(library.settings, 'a');
    gallery.ScanGalleries();
    // Walks a copy, so the loop stays valid even if loading changes the list.
    for (const CGalleryEntry& entry : std::vector<CGalleryEntry>(gallery.m_arrGalleries)) {
        library.settings.m_strSelGallery = entry.strPath;
        gallery.LoadGallery();
        const std::optional<GalleryPath> path = ParseGalleryPath(entry.strPath);
        Check(path.has_value());
        CheckGallery(gallery, path->Folder(dataDir));
    }
    return 0;
}
