#pragma once
// A symbol library of one test in a private folder: galleries with their
// title files, symbols written through the real writers (".bmp", ".bml",
// text files) and raw files for the malformed cases, over a model fixture
// that records messages and gives templates their icons.
#include "gallery/symbollibrary.h"
#include "gallery/symboltext.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/stringtable.h"
#include "tests/support/modelfixture.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace detest {

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// An ink pattern of the given size that differs with seed.
inline plat::MonoBitmap Picture(int width, int height, int seed = 0)
{
    plat::MonoBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, (x * 7 + y * 3 + seed) % 5 != 0);
    return bitmap;
}

class LibraryFixture : public ModelFixture
{
  public:
    LibraryFixture()
    {
        m_settings.m_strDataDir = DataDir().string();
        std::filesystem::create_directories(DataDir() / "bml");
        std::filesystem::create_directories(DataDir() / "bmp");
        plat::StringTable& strings = plat::StringTable::Run();
        strings.Set(3015, "Templates: ");
        strings.Set(3075, "%d of %d symbol files could not be read.");
        strings.Set(3084, "A gallery shows at most %d symbols.");
        strings.Set(3086, "Save the changes of \"%s\"?");
    }

    std::filesystem::path DataDir() const
    {
        return std::filesystem::path(m_dir.path().toStdString()) / "data";
    }
    std::filesystem::path Outside() const
    {
        return std::filesystem::path(m_dir.path().toStdString()) / "outside";
    }
    // The folder of a gallery path such as "bmp\arrows".
    std::filesystem::path Folder(const std::string& galleryPath) const
    {
        const std::size_t slash = galleryPath.find('\\');
        return DataDir() / galleryPath.substr(0, slash) / galleryPath.substr(slash + 1);
    }

    // A gallery folder with a title file beside it (none when title is empty).
    void AddGallery(const std::string& galleryPath, const std::string& title)
    {
        std::filesystem::create_directories(Folder(galleryPath));
        if (!title.empty())
            WriteText(Folder(galleryPath).string() + ".txt", title + "\r\n");
    }

    void AddBmp(const std::string& galleryPath, const std::string& base, const plat::MonoBitmap& picture,
                const std::string& name)
    {
        WriteBytes(Folder(galleryPath) / (base + ".bmp"), plat::WriteMonoBmp(picture));
        WriteBytes(Folder(galleryPath) / (base + ".txt"), EncodeSymbolText(name));
    }

    void AddBml(const std::string& galleryPath, const std::string& base, CQuObject& object,
                const std::string& name)
    {
        std::filesystem::create_directories(Folder(galleryPath));
        object.SaveToBml((Folder(galleryPath) / (base + ".bml")).string());
        WriteBytes(Folder(galleryPath) / (base + ".txt"), EncodeSymbolText(name));
    }

    std::vector<std::string> ItemTexts(const CSymbolLibrary& library) const
    {
        std::vector<std::string> texts;
        for (const CGalleryItem& item : library.m_arrItems)
            texts.push_back(item.strText);
        return texts;
    }

    std::vector<int> MessageIds() const
    {
        std::vector<int> ids;
        for (const plat::MessageRequest& request : messages->shown)
            ids.push_back(request.stringId);
        return ids;
    }

  private:
    QTemporaryDir m_dir;
};

} // namespace detest
