// The toolbars dialog of the frame: the five bars shown or hidden, and the
// tool tips of the bars and the gallery on or off.
#include "app/flattoolbar.h"
#include "app/mainframe.h"
#include "app/toolbarsdlg.h"

void CMainFrame::OnToolbarsDialog()
{
    const std::array<CFlatToolBar*, 5> bars = {m_wndToolBar, m_wndGalleryBar, m_wndLayoutBar, m_wndSymbolBar,
                                               m_wndStateBar};
    CToolbarsDlg dialog(this);
    for (std::size_t i = 0; i < bars.size(); ++i)
        dialog.m_bShowBar[i] = bars[i] != nullptr && bars[i]->isVisibleTo(this);
    dialog.m_nToolTipsOff = m_settings.m_bToolTips ? 0 : 1;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The gallery reads the setting whenever it would show a tip.
    m_settings.m_bToolTips = dialog.m_nToolTipsOff == 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i] == nullptr)
            continue;
        bars[i]->setVisible(dialog.m_bShowBar[i]);
        bars[i]->SetToolTips(m_settings.m_bToolTips);
        bars[i]->update();
    }
}
