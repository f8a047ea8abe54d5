// The buttons of the gallery folders: one per gallery on the gallery bar,
// the special galleries last, and one per static gallery on the state bar,
// each with the picture beside its folder.
#include "app/flattoolbar.h"
#include "app/mainframe.h"
#include "gallery/viewgallery.h"
#include "platform/codepage.h"
#include "platform/mbcsstring.h"
#include "platform/stringtable.h"
#include "res/galleryids.h"
#include "res/resourceids.h"
#include "res/toolbars.h"

#include <QAction>

namespace {

constexpr int kStateFolderFirst = 2950;
constexpr int kStateFolderLast = 2959;
// A tool tip shows at most this many characters of a gallery's title.
constexpr int kTipChars = 80;

} // namespace

bool CMainFrame::AddGalleryButtons()
{
    if (m_pGallery == nullptr || !m_pGallery->ScanGalleries())
        return false;
    const CSymbolLibrary& library = m_pGallery->Library();
    const int dynamic = library.m_nDynGalleries;
    const int count = library.GetGalleryCount();

    m_wndGalleryBar->addSeparator();
    int special = -1;
    int special2 = -1;
    for (int i = 0; i < count && ID_GAL_SELECT_FIRST + i <= ID_GAL_SELECT_LAST; ++i) {
        if (i == dynamic && dynamic != 0)
            m_wndGalleryBar->addSeparator();
        const std::string& path = library.m_arrGalleries[static_cast<std::size_t>(i)].strPath;
        if (path == m_settings.m_strSpecialGallery)
            special = i;
        else if (path == m_settings.m_strSpecialGallery2)
            special2 = i;
        else
            AddGalleryButton(*m_wndGalleryBar, ID_GAL_SELECT_FIRST + i, i);
    }
    // Either special gallery alone still gets its button.
    if (special >= 0 || special2 >= 0)
        m_wndGalleryBar->addSeparator();
    for (const int i : {special, special2})
        if (i >= 0)
            AddGalleryButton(*m_wndGalleryBar, ID_GAL_SELECT_FIRST + i, i);

    for (int i = dynamic; i < count && kStateFolderFirst + (i - dynamic) <= kStateFolderLast; ++i)
        AddGalleryButton(*m_wndStateBar, kStateFolderFirst + (i - dynamic), i);
    m_wndStateBar->addSeparator();

    m_pGallery->LoadFontBitmapsOnUse(m_settings.m_strDefFont);
    m_pGallery->LoadGallery();
    return true;
}

// The button of a gallery: its title as the tool tip, the gallery bar's
// prompt in the status bar, and the picture beside its folder, or a blank
// one when that cannot be read.
void CMainFrame::AddGalleryButton(CFlatToolBar& bar, int command, int gallery)
{
    QAction* action = CommandAction(command);
    if (action == nullptr)
        return;
    const CSymbolLibrary& library = m_pGallery->Library();
    const std::string& title = library.m_arrGalleries[static_cast<std::size_t>(gallery)].strTitle;
    const QString tip = plat::CodePage::Current().ToQString(CMbcsString(title).Left(kTipChars));
    action->setText(tip);
    action->setToolTip(tip);
    action->setStatusTip(plat::CodePage::Current().ToQString(plat::LoadResString(IDS_GALLERY_PROMPT)));

    const auto path = library.GetGalleryButtonPath(gallery);
    std::unique_ptr<ColourPicture> picture = path ? LoadBmpFile(path->string(), true) : nullptr;
    QImage image;
    if (picture != nullptr) {
        image = std::move(picture->image);
    } else {
        image = QImage(res::kBarPictureWidth, res::kBarPictureHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    m_arrBarBitmaps.push_back(image);
    SetButtonPicture(*action, image);
    bar.AddButton(action);
}
