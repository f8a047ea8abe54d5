// The frame's side of the document: new documents, the question before a
// changed display is closed, and the page file commands with their file
// dialogs. The document does the work; the frame asks the user.
#include "app/mainframe.h"

#include "editview/dialogs/askquestion.h"
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "platform/codepage.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMetaObject>
#include <QSplitter>

namespace {

// On a platform without a screen nobody can answer the dialog: it counts as cancelled.
bool IsHeadless()
{
    // Both names are those of Qt's own platform plugins; every other name counts as a platform
    // with a screen.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// A headless run, a cancelled dialog and an empty selection all give nothing, so a caller has one
// case to handle for "no file".
std::optional<std::filesystem::path> ShowPageFileDialog(QWidget* parent, CMainFrame::PageFileDialog kind,
                                                        const std::filesystem::path& folder)
{
    if (IsHeadless())
        return std::nullopt;
    const bool open = kind == CMainFrame::PageFileDialog::Open;
    QFileDialog dialog(parent);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The filter resource holds all its name filters in one string, parted by double semicolons as
    // Qt writes them.
    dialog.setNameFilters(plat::Shown(plat::LoadResString(IDS_PAGE_FILE_FILTER)).split(QStringLiteral(";;")));
    // The dialog appends this suffix to a typed name that has none.
    dialog.setDefaultSuffix(plat::Shown(plat::LoadResString(IDS_PAGE_FILE_EXTENSION)));
    if (!folder.empty())
        dialog.setDirectory(QString::fromStdString(folder.string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

} // namespace

void CMainFrame::OnNewDocument()
{
    // The start-up flag passes as true only while it is still set and the device was read; after a
    // failed read the document sees an ordinary new document.
    const bool load = m_doc.OnNewDocument(
        {m_settings.m_bStartImport, m_bInitialized, m_bStartupDocument && !m_bDeviceUnread});
    // Cleared only after the call above has used it, so just the first new document can count as
    // the start-up one.
    m_bStartupDocument = false;
    CViewEdit* view = m_pEditView;
    if (view == nullptr)
        return;
    view->ShowNewDocument();
    // The load waits for the event loop, so it runs after this function has returned. The view is
    // the context object: if it is destroyed first, Qt drops the call.
    if (load)
        QMetaObject::invokeMethod(
            view, [view] { view->OnLoadDisplay(); }, Qt::QueuedConnection);
}

// True means the caller may go on, either because the document has no question to ask or because
// the question was answered that way. MayEndRun relies on this as well as OnFileNew.
bool CMainFrame::SaveModified()
{
    const auto question = m_doc.SaveModifiedQuestion();
    return !question || AskQuestion(*question);
}

bool CMainFrame::OnFileNew()
{
    if (!SaveModified())
        return false;
    OnNewDocument();
    return true;
}

// A set m_askPageFile replaces the dialog completely, including its headless check, and gets the
// same folder to start from.
std::optional<std::filesystem::path> CMainFrame::AskForPageFile(PageFileDialog kind)
{
    const std::filesystem::path folder = m_doc.GetPageFolder(m_settings.m_strTemplatesDir);
    std::optional<std::filesystem::path> chosen =
        m_askPageFile ? m_askPageFile(kind, folder) : ShowPageFileDialog(this, kind, folder);
    // The file is remembered before it is read or written, so it stays the last one even if the
    // import or export then fails. A cancelled choice keeps the earlier one.
    if (chosen)
        m_doc.SetLastPageFile(*chosen);
    return chosen;
}

void CMainFrame::OnImportPage()
{
    if (const auto path = AskForPageFile(PageFileDialog::Open)) {
        std::optional<GlyphList> glyphs = m_doc.ImportPage(*path, m_settings.m_nUndoLevels);
        // The library gets the glyphs before the view updates. Moving the list out leaves the
        // optional engaged, so the second test of glyphs below still tells whether the import gave
        // a list.
        if (glyphs)
            m_session.m_library.SetFontBitmaps(std::move(*glyphs));
        if (glyphs && m_pEditView != nullptr)
            m_pEditView->OnUpdate();
    }
    // Widget 0 of the splitter is the gallery pane. It gets the focus after a cancelled or failed
    // import too.
    if (m_wndSplitter != nullptr && m_wndSplitter->widget(0) != nullptr)
        m_wndSplitter->widget(0)->setFocus();
}

void CMainFrame::OnExportPage()
{
    ExportPageFile();
}

// False stands for a cancelled choice as well as a failed export; OnExportPage ignores the
// difference and the result.
bool CMainFrame::ExportPageFile()
{
    const auto path = AskForPageFile(PageFileDialog::Save);
    if (!path)
        return false;
    return m_doc.ExportPage(*path, m_session.FontGlyphs());
}
