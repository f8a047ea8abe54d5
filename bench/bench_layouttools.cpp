// A stamp stroke of 101 symbols across the 240 x 128 display at zoom 2: the
// whole stroke as one press makes it, and with the repaint that follows it
// (goal: under 1 ms per stamp, so a stroke keeps up with the mouse).
#include "bench/benchgallery.h"
#include "bench/benchmain.h"
#include "editview/layout/layouttool.h"
#include "editview/view/viewedit.h"
#include "model/deviceenvironment.h"
#include "model/displaypage.h"
#include "model/doc.h"
#include "model/editorsettings.h"
#include "platform/messageservice.h"

#include <QApplication>
#include <QPoint>

#include <memory>

namespace {

// A two-pixel symbol stamped every two pixels from column 0 to the cell at
// pixel 200.
constexpr int kStamps = 101;

class StrokeView
{
  public:
    StrokeView()
    {
        plat::MessageService::Install(std::make_unique<plat::MessageRecorder>());
        m_env.m_geometry.width = 240;
        m_env.m_geometry.height = 128;
        m_env.m_geometry.titleHeight = 16;
        m_env.m_geometry.footerHeight = 16;
        m_settings.m_nDisplayZoom = 2;
        m_settings.m_nLayoutTool = layouttool::kStamp;
        m_doc.GetPages().SetContext({&m_env, &m_settings});
        m_view = std::make_unique<CViewEdit>(m_doc, m_env, m_settings);
        m_view->AttachGallery(&m_gallery);
        m_view->ResetPages();
        // The band runs along row 8 from pixel 1 to pixel 200.
        m_view->LayoutMode().Trackers().stroke = [](plat::Rect& rc, plat::Point from) {
            rc = {from.x, from.y, 8 + 200 * 2, from.y};
            return true;
        };
        m_view->resize(240 * 2 + 40, 128 * 2 + 40);
        m_view->show();
        QApplication::processEvents();
    }

    // One press of the stamp tool: its stamp, then the stroke.
    void Stroke()
    {
        m_view->LayoutMode().CurrentTool().Arm();
        m_view->ToolClick({Qt::LeftButton, {}, {8 + 2, 8 + 64 * 2 + 2}}, false);
    }

  private:
    CDeviceEnvironment m_env;
    CEditorSettings m_settings;
    CDoc m_doc{m_env, [] { return false; }};
    OneSymbolGallery m_gallery{plat::MonoBitmap(2, 8)};
    std::unique_ptr<CViewEdit> m_view;
};

// Owned by the benchmarks' main, which ends it before the application.
StrokeView* g_view = nullptr;

StrokeView& View()
{
    return *g_view;
}

void PerStamp(benchmark::State& state)
{
    state.counters["per_stamp"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kStamps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StampStroke(benchmark::State& state)
{
    for (auto _ : state)
        View().Stroke();
    PerStamp(state);
}
BENCHMARK(BM_StampStroke)->Unit(benchmark::kMicrosecond);

void BM_StampStrokeAndRepaint(benchmark::State& state)
{
    for (auto _ : state) {
        View().Stroke();
        QApplication::processEvents();
    }
    PerStamp(state);
}
BENCHMARK(BM_StampStrokeAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] {
        auto view = std::make_unique<StrokeView>();
        g_view = view.get();
        return view;
    });
}
