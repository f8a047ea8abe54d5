#pragma once
// A copy of the sample device, the small one or the large variant (99 pages,
// or fewer for the scaling runs), in a private host folder, with a frame and
// an edit view that read it. Each kind is made once and kept for the whole
// run, so they sit side by side.
#include "app/mainframe.h"
#include "devicelink/hostcommandlink.h"
#include "devicelink/transfersteps.h"
#include "editview/view/viewedit.h"
#include "hostsim/sampledevice.h"
#include "platform/messageservice.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

enum class Sample { Small, Large };

class BenchDevice
{
  public:
    explicit BenchDevice(Sample sample, int largePages = hostsim::SampleOptions{}.largePages)
        : m_large(sample == Sample::Large), m_largePages(largePages)
    {
        OpenHostLink(m_link);
        std::string error;
        if (!hostsim::WriteSampleDevice(Host(), std::filesystem::path(DE_SOURCE_DIR) / "sample" / "host",
                                        {.large = m_large, .largePages = m_largePages}, error))
            throw std::runtime_error(error);
        m_frame.m_env.m_strExeDir = Host().string();
        m_frame.m_session.m_run.m_pause = nullptr;
        m_frame.m_session.m_run.m_pCommandLink = &m_link;
        if (!m_frame.ReadDeviceParameters())
            throw std::runtime_error("the sample's device environment was not read");
        m_view = std::make_unique<CViewEdit>(m_frame.m_doc, m_frame.m_env, m_frame.m_settings);
        m_frame.m_pEditView = m_view.get();
    }

    std::filesystem::path Host() const { return m_dir.path().toStdString() + "/host"; }
    std::filesystem::path ParFile() const { return Host() / hostsim::kSampleParFile; }
    std::string ParFileBytes() const
    {
        std::ifstream in(ParFile(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    CMainFrame& Frame() { return m_frame; }
    CViewEdit& View() { return *m_view; }
    // The level 1 display's pages: 3 in the small sample, 99 (or as asked) in the large one.
    int PageCount() const { return m_large ? m_largePages : 3; }

    // A new document with the level 1 display; false when it did not load whole.
    bool Load()
    {
        m_view->ResetPages();
        m_frame.LoadDisplay(1);
        return m_frame.m_env.m_bDisplayLoaded && m_view->GetPageCount() == PageCount();
    }

  private:
    // One private IPC folder for the run, and the device's own link in it, as
    // the transfer announces itself.
    static void OpenHostLink(CHostCommandLink& link)
    {
        static QTemporaryDir ipc;
        [[maybe_unused]] static const bool prepared = [] {
            ::setenv("DISPLAYEDITOR_IPC_DIR", ipc.path().toStdString().c_str(), 1);
            plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
            return true;
        }();
        std::string error;
        if (!link.Open(&error))
            throw std::runtime_error("the host link did not open: " + error);
    }

    bool m_large;
    int m_largePages;
    CHostCommandLink m_link;
    QTemporaryDir m_dir;
    CMainFrame m_frame;
    std::unique_ptr<CViewEdit> m_view;
};

inline BenchDevice& Device(Sample sample)
{
    static BenchDevice small(Sample::Small);
    static BenchDevice large(Sample::Large);
    return sample == Sample::Large ? large : small;
}

// The large sample cut to its first pages, made once for each count.
inline BenchDevice& DeviceWithPages(int pages)
{
    static std::map<int, std::unique_ptr<BenchDevice>> devices;
    std::unique_ptr<BenchDevice>& device = devices[pages];
    if (!device)
        device = std::make_unique<BenchDevice>(Sample::Large, pages);
    return *device;
}
