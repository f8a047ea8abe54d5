// The main frame's bitmap and ".bmp" file services. None shows a message:
// failure comes back as a null result or false, and the caller decides.
#include "app/mainframe.h"
#include "platform/bmpfile.h"
#include "platform/files.h"

#include <exception>
#include <filesystem>

namespace {

std::optional<std::vector<std::uint8_t>> ReadBmpBytes(const std::string& path)
{
    return plat::ReadFileBounded(std::filesystem::path(path), plat::kBmpMaxFileBytes);
}

} // namespace

// Callers test for null; a bitmap that cannot be made must not throw past them.
std::unique_ptr<plat::MonoBitmap> CMainFrame::CreateBlankBitmap(int width, int height) const
{
    try {
        return std::make_unique<plat::MonoBitmap>(width, height);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<plat::MonoBitmap> CMainFrame::CopyMonoBitmap(const plat::MonoBitmap* source) const
{
    if (!source)
        return nullptr;
    try {
        return std::make_unique<plat::MonoBitmap>(*source);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<plat::MonoBitmap> CMainFrame::LoadBmpFile(const std::string& path) const
{
    const auto bytes = ReadBmpBytes(path);
    if (!bytes)
        return nullptr;
    std::optional<plat::MonoBitmap> bitmap = plat::ReadMonoBmp(*bytes);
    if (!bitmap)
        return nullptr;
    return std::make_unique<plat::MonoBitmap>(std::move(*bitmap));
}

std::unique_ptr<ColourPicture> CMainFrame::LoadBmpFile(const std::string& path, bool withPalette) const
{
    if (!withPalette) { // monochrome pictures only, as the form without a palette
        std::unique_ptr<plat::MonoBitmap> mono = LoadBmpFile(path);
        if (!mono)
            return nullptr;
        auto picture = std::make_unique<ColourPicture>();
        picture->image = mono->ToImage().convertToFormat(QImage::Format_RGB32);
        return picture;
    }
    const auto bytes = ReadBmpBytes(path);
    if (!bytes)
        return nullptr;
    std::optional<plat::ColourBmp> bmp = plat::ReadColourBmp(*bytes);
    if (!bmp)
        return nullptr;
    auto picture = std::make_unique<ColourPicture>();
    picture->image = std::move(bmp->image);
    picture->palette = std::move(bmp->colours);
    const std::vector<QRgb> fixed = FixedPalette();
    picture->palette.insert(picture->palette.end(), fixed.begin(), fixed.end());
    return picture;
}

bool CMainFrame::IsValidDibHeader(const std::uint8_t* header, std::uint64_t bytesAfterFileHeader)
{
    return plat::IsValidDibHeader(header, bytesAfterFileHeader);
}

bool CMainFrame::SaveMonoBmpFile(const std::string& path, const plat::MonoBitmap* bitmap) const
{
    if (!bitmap)
        return false;
    return plat::WriteFileAtomic(std::filesystem::path(path), plat::WriteMonoBmp(*bitmap)).Ok();
}
