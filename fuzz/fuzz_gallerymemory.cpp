// A gallery of one picture under many names, as hard links in a hostile data
// folder give it: the input chooses the picture's size, its pixels and the
// number of names. However large the picture, the gallery's decoded pictures
// stay within their bound, and what was left out is said once.
#include "fuzz/fuzzfiles.h"
#include "gallery/symbollibrary.h"
#include "gallery/symboltext.h"
#include "model/editorsettings.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/messageservice.h"
#include "res/galleryids.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

// A bound of 1 MiB with pictures of up to 128 KiB is reached as the
// program's is, at a small part of the cost of each input.
constexpr std::size_t kBound = std::size_t{1} << 20;
constexpr int kMaxSide = 1024;
constexpr int kMaxNames = 32;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::size_t Bytes(const plat::MonoBitmap* picture)
{
    return picture == nullptr ? 0
                              : static_cast<std::size_t>(picture->BytesPerRow()) *
                                    static_cast<std::size_t>(picture->Height());
}

struct Library
{
    Library()
    {
        auto messages = std::make_unique<plat::MessageRecorder>();
        recorder = messages.get();
        plat::MessageService::Install(std::move(messages));
        data = std::filesystem::path(dir.path().toStdString()) / "data";
        std::filesystem::create_directories(data / "bml");
        settings.m_strDataDir = data.string();
        settings.m_strSelGallery = "bmp\\huge";
    }

    QTemporaryDir dir;
    std::filesystem::path data;
    CEditorSettings settings;
    plat::MessageRecorder* recorder = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    static Library library;
    const int width = 1 + (data[0] | data[1] << 8) % kMaxSide;
    const int height = 1 + (data[2] | data[3] << 8) % kMaxSide;
    const int names = 1 + data[4] % kMaxNames;
    plat::MonoBitmap picture(width, height);
    for (std::size_t i = 5; i < size; ++i)
        picture.SetPixel(static_cast<int>(i * 31 % static_cast<std::size_t>(width)),
                         static_cast<int>(data[i] % height), false);

    const std::filesystem::path folder = library.data / "bmp" / "huge";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path original = library.data / "picture.bmp";
    WriteFuzzFile(original, plat::WriteMonoBmp(picture));
    for (int i = 0; i < names; ++i) {
        const std::string base = plat::Format("%08d", i);
        std::filesystem::create_hard_link(original, folder / (base + ".bmp"));
        WriteFuzzFile(folder / (base + ".txt"), EncodeSymbolText(base));
    }

    library.recorder->shown.clear();
    CSymbolLibrary gallery(library.settings, 'b');
    gallery.m_nMaxPictureBytes = kBound;
    gallery.LoadGallery();
    std::size_t total = 0;
    for (const CGalleryItem& item : gallery.m_arrItems)
        total += Bytes(item.pBitmap.get());
    Check(total <= kBound);
    int leftOutMessages = 0;
    for (const plat::MessageRequest& request : library.recorder->shown)
        leftOutMessages += request.stringId == IDS_GAL_PICTURES_LEFT_OUT ? 1 : 0;
    Check(leftOutMessages == (gallery.GetItemCount() < names ? 1 : 0));
    return 0;
}
