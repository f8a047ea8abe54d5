// The editor's parameters as the host hands them out.
#include "hostapi/hostparams.h"

#include "hostsim/editorparamsfile.h"
#include "hostsim/hostfolder.h"
#include "hostsim/hosttext.h"

bool VIZUrizezeZodaveRez::Read(const std::string& folder)
{
    const std::filesystem::path host = hostsim::HostFolder(folder);
    hostsim::EditorParams params;
    std::string error;
    bool ok = false;
    if (auto data = hostsim::ReadHostFile(host / hostsim::kEditorParamsFile, hostsim::kMaxEditorParamsBytes))
        ok = hostsim::ParseEditorParams(*data, params, error);

    m_strWorkDir = hostsim::ResolveInHostFolder(host, params.workDir).string();
    m_strParFileName = params.parFileName;
    m_nParFileFormat = params.parFileFormat;
    m_nOperatingLevel = params.operatingLevel;
    m_strCatalogDir = hostsim::ResolveInHostFolder(host, params.catalogDir).string();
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
