#include "model/modelcontext.h"

#include "model/deviceenvironment.h"
#include "model/textrenderer.h"

CModelContext& CModelContext::Run()
{
    static CModelContext context;
    return context;
}

std::unique_ptr<plat::MonoBitmap> CModelContext::RenderText(const std::string& text) const
{
    if (m_pEnv == nullptr)
        return nullptr;
    return RenderDeviceText(m_pEnv->m_pCharDefTable.get(), m_pEnv->m_nCharWidth, m_pEnv->m_nCharHeight, text);
}
