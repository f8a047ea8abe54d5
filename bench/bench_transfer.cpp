// Transferring the 99-page display of the large sample device back into its
// parameter file, beside the time to write the same file's bytes and to write
// its parameter set, so that the transfer's own share shows.
#include "app/mainframe.h"
#include "bench/benchmain.h"
#include "devicelink/hostevents.h"
#include "devicelink/transfersteps.h"
#include "editview/viewedit.h"
#include "hostapi/parset.h"
#include "hostsim/sampledevice.h"
#include "platform/files.h"
#include "platform/messageservice.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// The large sample in a private host folder, loaded into a frame and view.
class LargeDisplay
{
  public:
    LargeDisplay()
    {
        std::string error;
        if (!hostsim::WriteSampleDevice(Host(), std::filesystem::path(DE_SOURCE_DIR) / "sample" / "host",
                                        {.large = true}, error))
            throw std::runtime_error(error);
        ::setenv("DISPLAYEDITOR_HOST_DIR", Host().c_str(), 1);
        ::setenv("DISPLAYEDITOR_IPC_DIR", (m_dir.path().toStdString() + "/ipc").c_str(), 1);
        plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
        if (!OpenHostEvents())
            throw std::runtime_error("the host link did not open");
        transfer::SetPause(nullptr);
        m_frame.m_env.m_strExeDir = Host().string();
        if (!m_frame.ReadDeviceParameters())
            throw std::runtime_error("the large sample's device environment was not read");
        m_view = std::make_unique<CViewEdit>(m_frame.m_doc, m_frame.m_env, m_frame.m_settings);
        m_frame.m_pEditView = m_view.get();
        m_frame.m_env.m_nLevelOverride = 1;
        m_view->ResetPages();
        m_frame.LoadDisplay();
        if (!m_frame.m_env.m_bDisplayLoaded || m_view->GetPageCount() != 99)
            throw std::runtime_error("the large display did not load");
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

LargeDisplay& LargeSample()
{
    static LargeDisplay display;
    return display;
}

std::string ParFileBytes()
{
    std::ifstream in(LargeSample().ParFile(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What the user waits for, without the pause that lets the host react.
void BM_TransferLargeDisplay(benchmark::State& state)
{
    for (auto _ : state) {
        LargeSample().View().GetPages().m_bDocModified = true;
        if (!LargeSample().Frame().ExportToDevice())
            state.SkipWithError("the transfer failed");
    }
    state.SetItemsProcessed(state.iterations() * 99);
    state.counters["file bytes"] = static_cast<double>(ParFileBytes().size());
}
BENCHMARK(BM_TransferLargeDisplay)->Unit(benchmark::kMillisecond);

// The floor under any transfer: the same bytes written whole to the same folder.
void BM_WriteParFileBytes(benchmark::State& state)
{
    const std::string data = ParFileBytes();
    const std::filesystem::path copy = LargeSample().Host() / "copy.dps";
    for (auto _ : state) {
        if (!plat::WriteFileAtomic(copy, data.data(), data.size()))
            state.SkipWithError("the file was not written");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_WriteParFileBytes)->Unit(benchmark::kMillisecond);

// The host library's share: writing the read parameter set as a file.
void BM_WriteParSet(benchmark::State& state)
{
    CPSet set;
    set.ReadPcSet(LargeSample().ParFile(), ParFileMode::Byte);
    const std::filesystem::path copy = LargeSample().Host() / "copy.dps";
    for (auto _ : state)
        set.WritePcSet(copy, ParFileMode::Byte);
}
BENCHMARK(BM_WriteParSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The edit view is a widget.
    return RunBenchmarks<QApplication>(argc, argv, [] { LargeSample(); });
}
