// The editor program's own run, started from this test program so that the
// tests can see what each host action did: devhost starts it through a small
// script, and it says its state on its output, which devhost writes to the
// editor's log.
#include "app/appmain.h"
#include "app/idledriver.h"
#include "app/mainframe.h"
#include "devicelink/transfersteps.h"
#include "editview/view/viewedit.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "platform/messageservice.h"
#include "tests/support/peer.h"

#include <QMetaObject>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string ActionName(HostAction action)
{
    switch (action) {
    case HOST_ACTION_SELECT_LEVEL1:
        return "select-level1";
    case HOST_ACTION_SELECT_LEVEL3:
        return "select-level3";
    case HOST_ACTION_UPDATE_LINKS:
        return "update-links";
    case HOST_ACTION_CLOSE:
        return "close";
    case HOST_ACTION_NONE:
        break;
    }
    return "none";
}

// The operating level, whether a display is loaded, its pages and the link
// of every object on them.
std::string Describe(const CMainFrame& frame)
{
    std::string text = "level=" + std::to_string(frame.m_env.m_nOperatingLevel) +
                       " loaded=" + std::to_string(frame.m_env.m_bDisplayLoaded ? 1 : 0);
    const CViewEdit* view = frame.m_pEditView;
    text += " pages=" + std::to_string(view ? view->GetPageCount() : 0) + " links=";
    for (int p = 0; view && p < view->GetPageCount(); ++p) {
        const CDisplayPage* page = view->GetPage(p);
        for (int i = 0; i < page->GetObjectCount(); ++i)
            text += std::to_string(page->GetObjectAt(i)->GetLink()) + ",";
    }
    return text;
}

} // namespace

DETEST_PEER(WatchedEditor)
{
    std::vector<std::string> words = {"displayeditor"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Nobody is there to close a message box: each is taken as answered OK,
    // as a load that removes links shows one.
    plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
    EditorRun run;
    run.programFile = DE_BINARY_DIR "/bin/displayeditor";
    run.started = [](CMainFrame& frame, IdleDriver& idle) {
        frame.m_session.m_run.m_pause = {};
        // Said once the start-up's own first load, queued before, has run.
        QMetaObject::invokeMethod(
            &frame, [&frame] { detest::PeerSay("started " + Describe(frame)); }, Qt::QueuedConnection);
        idle.SetActionObserver([&frame](HostAction action) {
            detest::PeerSay(ActionName(action) + " " + Describe(frame));
            // The user's transfer command, once the links are up to date.
            if (action == HOST_ACTION_UPDATE_LINKS)
                QMetaObject::invokeMethod(
                    &frame, [&frame] { frame.OnExportToDevice(); }, Qt::QueuedConnection);
        });
    };
    return RunDisplayEditor(static_cast<int>(words.size()), argv.data(), run);
}
