// State mode reading its state gallery from a hostile data folder: the input
// chooses the template's size and the bytes of a few picture and text files
// (a picture file starts with a valid header of the input's size or is taken
// as it comes). Whatever the files hold, the state gallery keeps only pictures
// of the template's size with a name, paired, sorted, within the gallery's
// bound on pictures.
#include "editview/state/stateeditor.h"
#include "gallery/statelibraryfiles.h"
#include "gallery/symbollibrary.h"
#include "model/editorsettings.h"
#include "model/objectkind.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/mbcscompare.h"
#include "platform/messageservice.h"
#include "platform/picturebudget.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kMaxSide = 64;
constexpr int kMaxFiles = 8;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Folder
{
    Folder()
    {
        plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
        data = std::filesystem::path(dir.path().toStdString()) / "data";
        settings.m_strDataDir = data.string();
        settings.m_strSelDynGallery = "bmp\\States";
    }

    QTemporaryDir dir;
    std::filesystem::path data;
    CEditorSettings settings;
};

std::vector<std::uint8_t> Slice(const std::uint8_t* data, std::size_t from, std::size_t to)
{
    return {data + from, data + to};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    static Folder folder;
    const int width = 1 + data[0] % kMaxSide;
    const int height = 1 + data[1] % kMaxSide;
    const int files = 1 + data[2] % kMaxFiles;
    const std::filesystem::path gallery = folder.data / "bmp" / "States";
    std::filesystem::remove_all(folder.data);
    std::filesystem::create_directories(gallery);
    Check(plat::WriteFileAtomic(folder.data / "bmp" / "States.txt", {'S', '\r', '\n'}).Ok());

    // Each file's share of the input: a flag byte, then picture bytes and text bytes.
    const std::size_t share = (size - 3) / static_cast<std::size_t>(files);
    for (int i = 0; i < files; ++i) {
        const std::size_t from = 3 + share * static_cast<std::size_t>(i);
        const std::size_t to = from + share;
        if (share == 0)
            break;
        const std::uint8_t flags = data[from];
        const std::size_t middle = from + 1 + (share - 1) / 2;
        std::vector<std::uint8_t> picture = Slice(data, from + 1, middle);
        if ((flags & 1) != 0) {
            // A well-formed picture, of the template's size or not, drawn from the bytes.
            plat::MonoBitmap drawn((flags & 2) != 0 ? width : 1 + flags % kMaxSide, height);
            for (std::size_t b = 0; b < picture.size(); ++b)
                drawn.SetPixel(static_cast<int>(b % static_cast<std::size_t>(drawn.Width())),
                               static_cast<int>(picture[b] % drawn.Height()), false);
            picture = plat::WriteMonoBmp(drawn);
        }
        const std::string base = plat::Format("%08d", i);
        Check(plat::WriteFileAtomic(gallery / (base + ((flags & 4) != 0 ? ".BMP" : ".bmp")), picture).Ok());
        if ((flags & 8) == 0)
            Check(plat::WriteFileAtomic(gallery / (base + ".txt"), Slice(data, middle, to)).Ok());
    }

    CSymbolLibrary library(folder.settings, 'b');
    CStateLibraryFiles states(library, folder.settings, {});
    CStateEditor editor(folder.settings, &states);
    const CQuObject object(OBJ_KIND_SYMBOL, {0, 0, width, height});
    Check(editor.LoadObject(object, "bml\\Lamps", "00000000", "Lamp"));
    const bool sorted = editor.LoadStateGallery();

    std::size_t bytes = 0;
    for (int i = 0; i < editor.GetStateGalleryCount(); ++i) {
        const plat::MonoBitmap* picture = editor.GetStateGalleryBitmap(i);
        Check(picture != nullptr && picture->Width() == width && picture->Height() == height);
        Check(!editor.GetStateGalleryName(i).empty());
        bytes += plat::PictureBudget::Bytes(picture);
        if (sorted && i > 0)
            Check(plat::CompareNoCase(editor.GetStateGalleryName(i - 1), editor.GetStateGalleryName(i)) <= 0);
    }
    Check(bytes <= plat::PictureBudget::kMaxBytes);
    Check(editor.GetStateGalleryCount() <= files);
    return 0;
}
