#pragma once
// The started frame on a copy of the sample library, for scenarios that
// write into the library: the shown frame, its gallery and edit view, and
// commands triggered as the user would, only when they are enabled.
#include "app/mainframe.h"
#include "editview/view/viewedit.h"
#include "gallery/viewgallery.h"
#include "tests/app/framefixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <filesystem>
#include <memory>

namespace frametest {

class SampleLibraryFrame : public FrameTest
{
  protected:
    SampleLibraryFrame()
    {
        namespace fs = std::filesystem;
        fs::copy(fs::path(DE_SOURCE_DIR) / "sample" / "data", Data(), fs::copy_options::recursive);
        WriteConfig("DataDir " + Data().string() + "\nStartImport 0\n");
        frame = MakeFrame();
        EXPECT_TRUE(frame->LoadFrame());
        frame->ActivateFrame(1);
        static_cast<void>(QTest::qWaitForWindowExposed(frame.get()));
        frame->m_pEditView->ResetPages();
    }

    std::filesystem::path Data() const { return Host().parent_path() / "data"; }
    CViewGallery& Gallery() const { return *frame->m_pGallery; }
    CViewEdit& View() const { return *frame->m_pEditView; }
    void Trigger(int id) const
    {
        frame->UpdateCommandUI();
        QAction* action = frame->CommandAction(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    std::unique_ptr<CMainFrame> frame;
};

} // namespace frametest
