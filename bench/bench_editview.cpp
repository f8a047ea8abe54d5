// Painting the edit view on the 99-page 240 x 128 display of the large
// sample: one full repaint at zoom 4 beside one scaled blit of a picture of
// the same size (goal: at most twice as long) and beside the composition
// alone, and a page change with its repaint (goal: within one frame at
// 60 Hz, 16.7 ms).
#include "app/mainframe.h"
#include "bench/benchmain.h"
#include "editview/viewedit.h"
#include "hostsim/sampledevice.h"
#include "platform/messageservice.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The large sample in a private host folder, loaded into a frame and a view
// on the screen, big enough to show the whole display at zoom 4.
class LargeView
{
  public:
    LargeView()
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
        m_view->ResetPages();
        m_frame.LoadDisplay(1);
        if (!m_frame.m_env.m_bDisplayLoaded || m_view->GetPageCount() != 99)
            throw std::runtime_error("the large display did not load");
        m_view->resize(240 * 4 + 40, 128 * 4 + 40);
        m_view->show();
        QApplication::processEvents();
    }
    std::filesystem::path Host() const { return m_dir.path().toStdString() + "/host"; }
    CMainFrame& Frame() { return m_frame; }
    CViewEdit& View() { return *m_view; }
    QWidget& Viewport() { return *m_view->viewport(); }

  private:
    QTemporaryDir m_dir;
    CMainFrame m_frame;
    std::unique_ptr<CViewEdit> m_view;
};

LargeView& Large()
{
    static LargeView view;
    return view;
}

// The whole viewport painted anew, as after an invalidation of all of it.
void Repaint(QImage& target)
{
    Large().Viewport().render(&target);
}

void BM_RepaintZoom4(benchmark::State& state)
{
    Large().Frame().m_settings.m_nDisplayZoom = 4;
    Large().View().GoToPage(0, true);
    QImage target(Large().Viewport().size(), QImage::Format_RGB32);
    for (auto _ : state) {
        Repaint(target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RepaintZoom4)->Unit(benchmark::kMicrosecond);

// The baseline: the display's picture blitted once, scaled to zoom 4.
void BM_ScaledBlitZoom4(benchmark::State& state)
{
    QImage picture(240, 128, QImage::Format_RGB32);
    picture.fill(qRgb(0xC0, 0xC0, 0xC0));
    QImage target(Large().Viewport().size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QRect(8, 8, 240 * 4, 128 * 4), picture);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_ScaledBlitZoom4)->Unit(benchmark::kMicrosecond);

// The composition alone, the repaint's own share of the work.
void BM_ComposeZoom4(benchmark::State& state)
{
    Large().Frame().m_settings.m_nDisplayZoom = 4;
    Large().View().GoToPage(0, true);
    const LayoutScene scene = Large().View().GetLayoutScene();
    CLayoutComposer composer;
    for (auto _ : state)
        benchmark::DoNotOptimize(composer.Compose(scene).constBits());
}
BENCHMARK(BM_ComposeZoom4)->Unit(benchmark::kMicrosecond);

// The next page, wrapping round, and the view painted with it.
void BM_PageChangeAndRepaint(benchmark::State& state)
{
    Large().Frame().m_settings.m_nDisplayZoom = static_cast<int>(state.range(0));
    QImage target(Large().Viewport().size(), QImage::Format_RGB32);
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % Large().View().GetPageCount();
        Large().View().GoToPage(page, true);
        Repaint(target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PageChangeAndRepaint)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] { Large(); });
}
