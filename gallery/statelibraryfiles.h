#pragma once
// State mode's view of the symbol library on disk: the pictures of a static
// gallery, and the template files of the dynamic ones, written whole. Only
// gallery paths of the library's own form ("bmp\NAME", "bml\NAME") are
// followed, so no setting leads a read or a write out of the data folder.
#include "editview/state/statelibrary.h"

#include <filesystem>
#include <functional>
#include <optional>

class CSymbolLibrary;
struct CEditorSettings;

class CStateLibraryFiles : public CStateLibrary
{
  public:
    // galleryChanged: a template the gallery shows was replaced.
    CStateLibraryFiles(CSymbolLibrary& library, const CEditorSettings& settings,
                       std::function<void()> galleryChanged);

    std::optional<std::vector<StatePictureFile>> ListPictures(const std::string& galleryPath) const override;
    std::optional<plat::MonoBitmap> ReadPicture(const std::string& galleryPath,
                                                const std::string& fileName) const override;
    bool IsGone(const std::string& galleryPath, const std::string& fileName) const override;
    std::string ReadName(const std::string& galleryPath, const std::string& textFile) const override;
    int ItemSize() const override;
    std::string StaticGalleryPath(int n) const override;
    TemplateRead ReadTemplate(const std::string& galleryPath, const std::string& name,
                              CQuObject& object) const override;
    plat::WriteResult SaveTemplate(const std::string& galleryPath, const std::string& name,
                                   CQuObject& object) override;
    void TemplateSaved(const std::string& galleryPath, const std::string& name,
                       const CQuObject& object) override;

  private:
    // The file of template name as the gallery's folder spells it (a new
    // one as ".bml"); null for a name or path of another form.
    std::optional<std::filesystem::path> TemplateFile(const std::string& galleryPath,
                                                      const std::string& name) const;

    CSymbolLibrary& m_library;
    const CEditorSettings& m_settings;
    std::function<void()> m_galleryChanged;
};
