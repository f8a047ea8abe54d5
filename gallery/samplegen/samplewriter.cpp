/*
 * Turns pictures, templates and names into files below one data folder. Gallery, Symbol and
 * Template encode their content and pass it to Bytes, directly or through Text, so files are
 * written and failed writes recorded in one place. The shared state is m_error: once it is set,
 * Bytes returns at once, and a caller can make a whole run of calls and ask Ok at the end.
 */
#include "gallery/samplegen/samplewriter.h"

#include "model/bmlfile.h"
#include "model/quobject.h"
#include "platform/bmpfile.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/stringconstants.h"

#include <QString>

#include <utility>

namespace samplelib {

namespace {

// The sample is written in the code page of the bundles a and b.
const plat::CodePage& SampleCodePage()
{
    // Built on the first call and shared by the later ones.
    static const plat::CodePage codePage(1252);
    return codePage;
}

} // namespace

std::string SymbolBase(int number)
{
    // Symbol 3 gives "00000003", without an extension.
    return plat::Format(csFmtNumber8, number);
}

void LibraryWriter::Bytes(const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes)
{
    if (!Ok())
        return;
    const std::filesystem::path path = m_dataDir / relative;
    // A folder that cannot be made needs no report of its own: the write below then fails and its
    // message names the file.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!plat::WriteFileAtomic(path, bytes))
        m_error = "cannot write " + path.string();
}

void LibraryWriter::Text(const std::filesystem::path& relative, const std::vector<std::string>& texts)
{
    // Letter a is German, b the default bundle's English; a letter without a
    // line of its own shows the first.
    std::vector<std::string> lines = texts;
    // {"Lamp", "Lampe"} is written as Lampe, then Lamp. A single text stays one line, and lists of
    // another length keep their order.
    if (lines.size() == 2)
        std::swap(lines[0], lines[1]);
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : lines) {
        const std::string encoded = SampleCodePage().FromQString(QString::fromUtf8(line));
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        // The last line ends in CR LF too; an empty list gives an empty file.
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    Bytes(relative, bytes);
}

void LibraryWriter::Gallery(const std::string& kind, const std::string& folder,
                            const std::vector<std::string>& title, const plat::MonoBitmap& button)
{
    const std::filesystem::path kindFolder(kind);
    std::error_code ignored;
    // Made here as well as in Bytes, because the title and the button lie beside this folder and
    // would not create it for a gallery without symbols.
    std::filesystem::create_directories(m_dataDir / kindFolder / folder, ignored);
    if (!title.empty())
        Text(kindFolder / (folder + csExtTxt), title);
    Bytes(kindFolder / (folder + "." + csBmp), plat::WriteMonoBmp(button));
}

void LibraryWriter::Symbol(const std::filesystem::path& gallery, int number,
                           const std::vector<std::string>& names, const plat::MonoBitmap& picture)
{
    // Picture and text share the number as base name, which is how a listing pairs them again.
    Bytes(gallery / (SymbolBase(number) + "." + csBmp), plat::WriteMonoBmp(picture));
    Text(gallery / (SymbolBase(number) + csExtTxt), names);
}

void LibraryWriter::Template(const std::filesystem::path& gallery, int number,
                             const std::vector<std::string>& names, CQuObject& object)
{
    // The encoder's result is read back from this flag, so it must be true before the call.
    object.m_bArchiveOK = true;
    const std::vector<std::uint8_t> bytes = EncodeBml(object);
    // An earlier error is kept. With either error set, the two writes below do nothing. The names
    // must not be empty, because front is taken here.
    if (!object.m_bArchiveOK && Ok())
        m_error = "cannot encode the template " + names.front();
    Bytes(gallery / (SymbolBase(number) + "." + csBml), bytes);
    Text(gallery / (SymbolBase(number) + csExtTxt), names);
}

} // namespace samplelib
