#pragma once
// Writes the files of a symbol library through the editor's own writers:
// pictures as monochrome ".bmp", templates as ".bml", names as symbol text
// files with one line per language in code page 1252. The first failure
// is kept; later writes do nothing.
#include "platform/monobitmap.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CQuObject;

namespace samplelib {

class LibraryWriter
{
  public:
    explicit LibraryWriter(std::filesystem::path dataDir) : m_dataDir(std::move(dataDir)) {}

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    // A gallery folder ("bml" or "bmp", then its name) with its title file
    // (none for an empty title) and its button picture beside it.
    void Gallery(const std::string& kind, const std::string& folder, const std::vector<std::string>& title,
                 const plat::MonoBitmap& button);
    void Symbol(const std::filesystem::path& gallery, int number, const std::vector<std::string>& names,
                const plat::MonoBitmap& picture);
    void Template(const std::filesystem::path& gallery, int number, const std::vector<std::string>& names,
                  CQuObject& object);

    // A file below the data folder.
    void Bytes(const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes);
    // A symbol text file of the given texts (UTF-8): a single text for every
    // language, or the English text and then the German one; the file holds
    // them by language letter.
    void Text(const std::filesystem::path& relative, const std::vector<std::string>& lines);

  private:
    std::filesystem::path m_dataDir;
    std::string m_error;
};

// "%08d": the names the editor gives new symbols.
std::string SymbolBase(int number);

} // namespace samplelib
