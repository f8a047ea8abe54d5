// Loading the 99-page display of the large sample device, beside the time
// to read and to parse the same parameter file, so the load's own share shows.
#include "app/mainframe.h"
#include "bench/benchmain.h"
#include "editview/viewedit.h"
#include "hostapi/parset.h"
#include "hostsim/sampledevice.h"
#include "platform/messageservice.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The large sample in a private host folder, and a frame and view that read it.
class LargeDevice
{
  public:
    LargeDevice()
    {
        std::string error;
        if (!hostsim::WriteSampleDevice(Host(), std::filesystem::path(DE_SOURCE_DIR) / "sample" / "host",
                                        {.large = true}, error))
            throw std::runtime_error(error);
        ::setenv("DISPLAYEDITOR_HOST_DIR", Host().c_str(), 1);
        ::setenv("DISPLAYEDITOR_IPC_DIR", (m_dir.path().toStdString() + "/ipc").c_str(), 1);
        plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
        m_frame.m_env.m_strExeDir = Host().string();
        if (!m_frame.ReadDeviceParameters())
            throw std::runtime_error("the large sample's device environment was not read");
        m_view = std::make_unique<CViewEdit>(m_frame.m_doc, m_frame.m_env, m_frame.m_settings);
        m_frame.m_pEditView = m_view.get();
    }
    std::filesystem::path Host() const { return m_dir.path().toStdString() + "/host"; }
    std::filesystem::path ParFile() const { return Host() / hostsim::kSampleParFile; }
    CMainFrame& Frame() { return m_frame; }
    CViewEdit& View() { return *m_view; }

  private:
    QTemporaryDir m_dir;
    CMainFrame m_frame;
    std::unique_ptr<CViewEdit> m_view;
};

LargeDevice& Device()
{
    static LargeDevice device;
    return device;
}

void BM_ReadParFileBytes(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ifstream in(Device().ParFile(), std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadParFileBytes)->Unit(benchmark::kMillisecond);

void BM_ParseParFile(benchmark::State& state)
{
    for (auto _ : state) {
        CPSet set;
        set.ReadPcSet(Device().ParFile(), ParFileMode::Byte);
        benchmark::DoNotOptimize(set.GetChildCount());
    }
}
BENCHMARK(BM_ParseParFile)->Unit(benchmark::kMillisecond);

// What the user waits for: a new document and the load of its display.
void BM_LoadLargeDisplay(benchmark::State& state)
{
    CMainFrame& frame = Device().Frame();
    frame.m_env.m_nLevelOverride = 1;
    for (auto _ : state) {
        Device().View().ResetPages();
        frame.LoadDisplay();
        if (!frame.m_env.m_bDisplayLoaded || Device().View().GetPageCount() != 99)
            state.SkipWithError("the large display did not load");
    }
    state.SetItemsProcessed(state.iterations() * 99);
}
BENCHMARK(BM_LoadLargeDisplay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The edit view is a widget.
    return RunBenchmarks<QApplication>(argc, argv, [] { Device(); });
}
