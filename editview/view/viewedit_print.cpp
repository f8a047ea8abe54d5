// The edit view's side of printing, for both panes: what a job prints; the
// print object runs the dialogs and the job.
#include "editview/canvas/gallerylink.h"
#include "editview/view/viewedit.h"
#include "hostapi/hostparams.h"
#include "model/deviceenvironment.h"
#include "model/editorsettings.h"

#include <memory>

namespace {

constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;

} // namespace

void CViewEdit::BuildPrintCommands(plat::CommandMap& map)
{
    map.On(ID_FILE_PRINT, [this](int) { OnFilePrint(); });
    map.On(ID_FILE_PRINT_PREVIEW, [this](int) { OnFilePrintPreview(); });
}

PrintSource CViewEdit::MakePrintSource() const
{
    PrintSource source;
    source.choices = m_print->Choices();
    for (int i = 0; i < GetPageCount(); ++i)
        source.pages.push_back(GetPage(i));
    if (m_pGallery != nullptr) {
        for (int i = 0; i < m_pGallery->GetItemCount(); ++i)
            source.galleryItems.push_back(m_pGallery->GetItem(i));
        source.dynamicGallery = m_pGallery->IsDynamicGallery();
    }
    source.settings = &m_settings;
    source.cell = {m_env.m_geometry.charWidth, m_env.m_geometry.charHeight};
    source.devicePicture = &m_layoutMode->DevicePicture();
    // The host's texts are read once for the job; unreadable, they are empty.
    auto par = std::make_shared<VIZUrizezeZodaveRez>();
    par->Read(m_env.m_strExeDir);
    source.pageField = [par](int position, int sheet) {
        return par->GetPageFieldText(position, 1, sheet, -1);
    };
    return source;
}

bool CViewEdit::OnPreparePrinting()
{
    return m_print->OnPreparePrinting();
}

int CViewEdit::PrintTo(QPrinter& printer)
{
    return m_print->PrintTo(printer);
}

void CViewEdit::OnFilePrint()
{
    m_print->OnFilePrint();
}

void CViewEdit::OnFilePrintPreview()
{
    m_print->OnFilePrintPreview();
}
