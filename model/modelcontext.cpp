/*
 * Draws a device text with the context's environment, or returns null without one.
 */
#include "model/modelcontext.h"

#include "model/deviceenvironment.h"
#include "model/textrenderer.h"

std::unique_ptr<plat::MonoBitmap> CModelContext::RenderText(const std::string& text) const
{
    if (m_pEnv == nullptr)
        return nullptr;
    return RenderDeviceText(*m_pEnv, text);
}
