// Painting the edit view on the 99-page 240 x 128 display of the large
// sample: one full repaint at zoom 4 beside one scaled blit of a picture of
// the same size (goal: at most twice as long) and beside the composition
// alone, and a page change with its repaint (goal: within one frame at
// 60 Hz, 16.7 ms). And the same on a 1000 x 1000 display in a 1280 x 900
// window, which shows a part of it: the repaint beside one scaled blit of
// what the window shows, and page changes at zoom 1 to 4. With --scaling,
// the same at 240 x 128, 480 x 256 and 1000 x 1000. On that display, each
// zoom step across the range with its paint (goal: within one frame).
#include "app/mainframe.h"
#include "bench/benchmain.h"
#include "editview/view/viewedit.h"
#include "hostsim/sampledevice.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/doc.h"
#include "model/editorsettings.h"
#include "model/modelcontext.h"
#include "model/quobject.h"
#include "platform/messageservice.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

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

// Owned by the benchmarks' main, which ends it before the application.
LargeView* g_large = nullptr;

LargeView& Large()
{
    return *g_large;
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

// A display of ten pages, each with ink scattered over its background and
// 400 black pictures of 16 x 16 pixels, in a 1280 x 900 window: 1000 x 1000
// for the goals, and with --scaling 240 x 128 and 480 x 256 beside it.
class WideView
{
  public:
    static constexpr int kPages = 10;
    static constexpr QSize kWindow{1280, 900};

    explicit WideView(QSize display)
    {
        plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
        m_env.m_geometry.width = display.width();
        m_env.m_geometry.height = display.height();
        m_env.m_geometry.charWidth = 8;
        m_env.m_geometry.charHeight = 8;
        m_env.m_geometry.titleHeight = 16;
        m_env.m_geometry.footerHeight = 16;
        m_settings.m_nDisplayZoom = 4;
        m_doc.GetPages().SetContext({&m_env, &m_settings});
        m_view = std::make_unique<CViewEdit>(m_doc, m_env, m_settings);
        m_view->ResetPages();
        for (int p = 1; p < kPages; ++p)
            m_doc.GetPages().InsertPage(p);
        for (int p = 0; p < kPages; ++p)
            Fill(*m_doc.GetPages().GetPage(p), display, p);
        m_view->resize(kWindow);
        m_view->show();
        QApplication::processEvents();
    }
    CViewEdit& View() { return *m_view; }
    CEditorSettings& Settings() { return m_settings; }
    // What the window shows of the display at zoom 4.
    QSize Shown() const
    {
        const QSize display(m_env.m_geometry.width * 4, m_env.m_geometry.height * 4);
        return display.boundedTo(m_view->viewport()->size());
    }

  private:
    static void Fill(CDisplayPage& page, QSize display, int seed)
    {
        for (int i = 0; i < 400; ++i) {
            const int x = (i * 97 + seed * 31) % (display.width() - 16) / 8 * 8;
            const int y = 16 + (i * 53 + seed * 17) % (display.height() - 48) / 8 * 8;
            const plat::Rect rc{x, y, x + 16, y + 16};
            page.GetBackground()->Fill({x + 4, y + 20, x + 12, y + 22}, plat::RasterOp::Blackness);
            auto object = std::make_unique<CQuObject>(OBJ_KIND_BITMAP, rc);
            auto picture = std::make_unique<plat::MonoBitmap>(16, 16);
            picture->Fill({0, 0, 16, 16}, plat::RasterOp::Blackness);
            object->SetCurrentBitmap(std::move(picture));
            page.AddObject(std::move(object));
        }
    }

    CDeviceEnvironment m_env;
    CEditorSettings m_settings;
    CDoc m_doc{m_env, [] { return false; }};
    std::unique_ptr<CViewEdit> m_view;
};

constexpr QSize kWideDisplay{1000, 1000};

// Owned by the benchmarks' main, which ends them before the application.
std::map<std::pair<int, int>, std::unique_ptr<WideView>>* g_wide = nullptr;

WideView& Wide(QSize display = kWideDisplay)
{
    std::unique_ptr<WideView>& view = (*g_wide)[{display.width(), display.height()}];
    if (!view)
        view = std::make_unique<WideView>(display);
    return *view;
}

void WideRepaintZoom4(benchmark::State& state, QSize display)
{
    WideView& wide = Wide(display);
    wide.Settings().m_nDisplayZoom = 4;
    wide.View().GoToPage(0, true);
    QImage target(wide.View().viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        wide.View().viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// The baseline: what the window shows blitted once, scaled to zoom 4.
void WideScaledBlitZoom4(benchmark::State& state, QSize display)
{
    WideView& wide = Wide(display);
    const QSize shown = wide.Shown();
    QImage picture(shown / 4, QImage::Format_RGB32);
    picture.fill(qRgb(0xC0, 0xC0, 0xC0));
    QImage target(wide.View().viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QRect(QPoint(0, 0), picture.size() * 4), picture);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

void WidePageChangeAndRepaint(benchmark::State& state, QSize display)
{
    WideView& wide = Wide(display);
    wide.Settings().m_nDisplayZoom = static_cast<int>(state.range(0));
    QImage target(wide.View().viewport()->size(), QImage::Format_RGB32);
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % WideView::kPages;
        wide.View().GoToPage(page, true);
        wide.View().viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_WideRepaintZoom4(benchmark::State& state)
{
    WideRepaintZoom4(state, kWideDisplay);
}
BENCHMARK(BM_WideRepaintZoom4)->Unit(benchmark::kMicrosecond);

void BM_WideScaledBlitZoom4(benchmark::State& state)
{
    WideScaledBlitZoom4(state, kWideDisplay);
}
BENCHMARK(BM_WideScaledBlitZoom4)->Unit(benchmark::kMicrosecond);

void BM_WidePageChangeAndRepaint(benchmark::State& state)
{
    WidePageChangeAndRepaint(state, kWideDisplay);
}
BENCHMARK(BM_WidePageChangeAndRepaint)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// Counts the paints of the widget it watches.
class PaintCount : public QObject
{
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// One zoom step from range(0) to range(1) with the events it causes, the
// scroll bars' and every paint that follows (goal: within one frame at 60
// Hz); "paints" counts the paints of a step. Each step comes after the one
// that reached its start from the other side, so the steps away from the
// range's ends come right after reaching them.
void BM_WideZoomStep(benchmark::State& state)
{
    CViewEdit& view = Wide().View();
    const int from = static_cast<int>(state.range(0));
    const int to = static_cast<int>(state.range(1));
    PaintCount count;
    const auto step = [&view](int towards) {
        if (towards > view.GetDisplayZoom())
            view.OnZoomInLayout();
        else
            view.OnZoomOutLayout();
        // What a paint posts (a scroll bar shown or hidden, the resize it
        // gives) is taken too.
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    };
    view.GoToPage(0, true);
    view.viewport()->installEventFilter(&count);
    int paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (view.GetDisplayZoom() != to)
            step(to);
        step(from);
        count.paints = 0;
        state.ResumeTiming();
        step(to);
        paints += count.paints;
    }
    view.viewport()->removeEventFilter(&count);
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WideZoomStep)
    ->Args({1, 2})
    ->Args({2, 3})
    ->Args({3, 4})
    ->Args({4, 3})
    ->Args({3, 2})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond);

void RegisterScalingRuns()
{
    for (const QSize display : {QSize(240, 128), QSize(480, 256), kWideDisplay}) {
        Wide(display);
        const std::string suffix =
            "/" + std::to_string(display.width()) + "x" + std::to_string(display.height());
        benchmark::RegisterBenchmark(("BM_ScalingRepaintZoom4" + suffix).c_str(), WideRepaintZoom4, display)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ScalingScaledBlitZoom4" + suffix).c_str(), WideScaledBlitZoom4,
                                     display)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ScalingPageChangeAndRepaint" + suffix).c_str(),
                                     WidePageChangeAndRepaint, display)
            ->DenseRange(1, 4)
            ->Unit(benchmark::kMicrosecond);
        AddedRatios().push_back({"BM_ScalingRepaintZoom4" + suffix, "BM_ScalingScaledBlitZoom4" + suffix});
    }
}

} // namespace

int main(int argc, char** argv)
{
    struct Views
    {
        std::unique_ptr<LargeView> large;
        std::unique_ptr<std::map<std::pair<int, int>, std::unique_ptr<WideView>>> wide;
    };
    return RunBenchmarks<QApplication>(
        argc, argv,
        [] {
            Views views{std::make_unique<LargeView>(),
                        std::make_unique<std::map<std::pair<int, int>, std::unique_ptr<WideView>>>()};
            g_large = views.large.get();
            g_wide = views.wide.get();
            Wide();
            if (ScalingRuns())
                RegisterScalingRuns();
            return views;
        },
        {{"BM_RepaintZoom4", "BM_ScaledBlitZoom4"}, {"BM_WideRepaintZoom4", "BM_WideScaledBlitZoom4"}});
}
