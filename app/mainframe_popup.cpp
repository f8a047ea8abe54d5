// What layout mode's tools ask of the frame: the data-object list and its
// fit, the host's matrix of data objects, the context menus and the
// language bundle's pictures.
#include "app/mainframe.h"

#include "devicelink/hostcommandlink.h"
#include "editview/view/viewedit.h"
#include "hostapi/hostparams.h"
#include "platform/langbundle.h"
#include "platform/stringconstants.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QMenu>

namespace {

// The editor's channel to the host.
constexpr int kEditorChannel = 1;

} // namespace

void CMainFrame::ConnectLayoutTools()
{
    LayoutHooks& hooks = m_pEditView->LayoutMode().Hooks();
    hooks.readDOList = [this] { return ReadDOList(); };
    hooks.doCache = &m_doCache;
    hooks.hasCompatibleDO = [this](const CQuObject& object) { return HasCompatibleDO(&object); };
    hooks.popupMatrix = [this] { return PopupDOMatrix(); };
    hooks.showContextMenu = [this](int menuId, const QPoint& screen) {
        std::unique_ptr<QMenu> menu = LoadPopup(menuId);
        if (menu == nullptr)
            return;
        QMenu* shown = menu.release();
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->popup(screen);
    };
    hooks.loadBitmap = [this](int id) {
        return m_hResourceDll != nullptr ? m_hResourceDll->Bitmap(id) : nullptr;
    };
}

// The command and the event that announces it change together under the
// channel's mutex, and the event is set only for a command that was written.
bool CMainFrame::PopupDOMatrix()
{
    bool sent = false;
    CHostCommandLink* link = m_session.m_run.m_pCommandLink;
    if (const std::optional<plat::NamedMutexLock> channel = link ? link->m_mtxCommand.Lock() : std::nullopt) {
        VIZUrizezeZodaveRez host;
        sent = host.WriteCommand(m_env.m_strExeDir, csCmdPopupMatrix, kEditorChannel) &&
               link->m_evtResponse.Set();
    }
    if (!sent)
        plat::MessageBoxId(IDS_POPUP_NOT_SENT, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
    return sent;
}
