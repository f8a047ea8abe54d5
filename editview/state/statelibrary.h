#pragma once
// What state mode needs of the symbol library on disk: the pictures of a
// static gallery that may become states, and the dynamic gallery's template
// file that applying writes. The gallery side implements it by the library's
// rules for gallery paths and file names.
#include "platform/files.h"
#include "platform/monobitmap.h"

#include <optional>
#include <string>
#include <vector>

class CQuObject;

// A ".bmp" file of a state gallery and the symbol text file beside it.
struct StatePictureFile
{
    std::string fileName;
    std::string textFile; // empty when the picture has none
};

// How reading a template's file went: read, or why not as the user reads it.
struct TemplateRead
{
    bool read = false;
    std::string reason;
    // Nothing stands at the file's name: another editor deleted it.
    bool gone = false;
};

class CStateLibrary
{
  public:
    virtual ~CStateLibrary() = default;

    // The ".bmp" files of the static gallery galleryPath ("bmp\NAME"), in the
    // library's order; null when it names no static gallery or cannot be listed.
    virtual std::optional<std::vector<StatePictureFile>>
    ListPictures(const std::string& galleryPath) const = 0;
    // A 1-bit picture of that gallery; null when it cannot be read.
    virtual std::optional<plat::MonoBitmap> ReadPicture(const std::string& galleryPath,
                                                        const std::string& fileName) const = 0;
    // True when a picture the listing named is no longer there: removed by
    // another editor since, it is not one that failed.
    virtual bool IsGone(const std::string& /*galleryPath*/, const std::string& /*fileName*/) const
    {
        return false;
    }
    // A symbol text of that gallery in the run's language; empty when there is none.
    virtual std::string ReadName(const std::string& galleryPath, const std::string& textFile) const = 0;
    // The side of the gallery's cells; the state gallery's tiles are as large.
    virtual int ItemSize() const = 0;
    // The path of static gallery n ("bmp\NAME"); empty when there is none.
    virtual std::string StaticGalleryPath(int n) const = 0;

    // Reads template name of the dynamic gallery galleryPath ("bml\NAME")
    // as its file holds it now into object; when it cannot be read, object
    // stays as it was and the result says why.
    virtual TemplateRead ReadTemplate(const std::string& galleryPath, const std::string& name,
                                      CQuObject& object) const = 0;
    // Writes template name of the dynamic gallery galleryPath ("bml\NAME")
    // whole, or leaves the file as it was and says why. When its files
    // changed on disk since the gallery read them, the user chooses as for a
    // symbol's picture (CGalleryLink::SaveSymbolPicture); a refusal of ESTALE
    // is the choice to go on editing.
    virtual plat::WriteResult SaveTemplate(const std::string& galleryPath, const std::string& name,
                                           CQuObject& object) = 0;
    // The template was written: the gallery shows it, when it still lists it.
    virtual void TemplateSaved(const std::string& galleryPath, const std::string& name,
                               const CQuObject& object) = 0;
};
