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

    // A static gallery has a button on both bars, from one reading of its picture.
    std::vector<QImage> pictures(static_cast<std::size_t>(count));
    auto addButton = [&](CFlatToolBar& bar, int command, int i) {
        QImage& picture = pictures[static_cast<std::size_t>(i)];
        if (picture.isNull())
            picture = GalleryButtonPicture(i);
        AddGalleryButton(bar, command, i, picture);
    };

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
            addButton(*m_wndGalleryBar, ID_GAL_SELECT_FIRST + i, i);
    }
    // Either special gallery alone still gets its button.
    if (special >= 0 || special2 >= 0)
        m_wndGalleryBar->addSeparator();
    for (const int i : {special, special2})
        if (i >= 0)
            addButton(*m_wndGalleryBar, ID_GAL_SELECT_FIRST + i, i);

    for (int i = dynamic; i < count && kStateFolderFirst + (i - dynamic) <= kStateFolderLast; ++i)
        addButton(*m_wndStateBar, kStateFolderFirst + (i - dynamic), i);
    m_wndStateBar->addSeparator();

    m_pGallery->LoadFontBitmapsOnUse(m_settings.m_strDefFont);
    m_pGallery->LoadGallery();
    return true;
}

// The button of a gallery: its title as the tool tip, the gallery bar's
// prompt in the status bar, and the picture beside its folder.
void CMainFrame::AddGalleryButton(CFlatToolBar& bar, int command, int gallery, const QImage& picture)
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
    m_arrBarBitmaps.push_back(picture);
    SetButtonPicture(*action, picture);
    bar.AddButton(action);
}

QImage CMainFrame::GalleryButtonPicture(int gallery) const
{
    const auto path = m_pGallery->Library().GetGalleryButtonPath(gallery);
    std::unique_ptr<ColourPicture> picture = path ? LoadBmpFile(path->string(), true) : nullptr;
    if (picture != nullptr)
        return std::move(picture->image);
    QImage blank(res::kBarPictureWidth, res::kBarPictureHeight, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}
