// The editor's parameters as the host hands them out.
#include "hostapi/hostparams.h"

#include "hostsim/editorparamsfile.h"
#include "hostsim/hostfolder.h"
#include "hostsim/hosttext.h"

#include <utility>

bool VIZUrizezeZodaveRez::Read(const std::string& folder)
{
    // editor.par names the folders of the device, so it is taken only from a
    // folder nobody else can write, and the folders it names must pass the
    // same rule before anything is read from or written into them.
    const std::filesystem::path host = hostsim::HostFolder(folder);
    m_strRefusal = hostsim::RefusedHostFolder(host, "the host folder");
    if (!m_strRefusal.empty())
        return false;
    hostsim::EditorParams params;
    std::string error;
    bool ok = false;
    if (auto data = hostsim::ReadHostFile(host / hostsim::kEditorParamsFile, hostsim::kMaxEditorParamsBytes))
        ok = hostsim::ParseEditorParams(*data, params, error);

    const std::filesystem::path workDir = hostsim::ResolveInHostFolder(host, params.workDir);
    const std::filesystem::path catalogDir = hostsim::ResolveInHostFolder(host, params.catalogDir);
    for (const auto& [named, what] :
         {std::pair{workDir, "the work folder"}, std::pair{catalogDir, "the catalog folder"}}) {
        if (named != host)
            m_strRefusal = hostsim::RefusedHostFolder(named, what);
        if (!m_strRefusal.empty())
            return false;
    }
    m_strWorkDir = workDir.string();
    m_strParFileName = params.parFileName;
    m_nParFileFormat = params.parFileFormat;
    m_nOperatingLevel = params.operatingLevel;
    m_strCatalogDir = catalogDir.string();
    m_strImageName = hostsim::Utf8ToCodePage(params.imageName);
    for (int i = 0; i < 6; ++i)
        m_arrPageFields[i] = params.pageFields[i];
    return ok;
}

std::string VIZUrizezeZodaveRez::GetPageFieldText(int position, int /*one*/, int sheet,
                                                  int /*minusOne*/) const
{
    if (position < 1 || position > 6)
        return {};
    std::string text = m_arrPageFields[position - 1];
    const std::string mark = "{page}";
    const std::string number = std::to_string(sheet);
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + number.size()))
        text.replace(at, mark.size(), number);
    return hostsim::Utf8ToCodePage(text);
}
