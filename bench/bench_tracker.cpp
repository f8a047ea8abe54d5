// One step of a drag on the 240 x 128 display at zoom 4 with 50 selected
// objects: the mouse moves a cell, the tracker takes the old feedback away
// and shows the new (goal: under 1 ms); and the same step with the
// feedback inverted over the display's picture, as the next paint does.
#include "bench/benchmain.h"
#include "editview/trackers/objecttracker.h"

#include <QGuiApplication>
#include <QImage>

namespace {

constexpr int kZoom = 4;

TrackGeometry Display()
{
    TrackGeometry geo;
    geo.zoom = kZoom;
    geo.display = {240, 128};
    geo.band = {0, 16, 240, 120};
    return geo;
}

// 50 objects of one cell, ten to a row, each with its own picture.
std::vector<TrackedItem> Objects()
{
    std::vector<TrackedItem> items;
    for (int i = 0; i < 50; ++i) {
        const plat::Rect rc = plat::Rect::FromPointSize({(i % 10) * 16, 24 + (i / 10) * 16}, {8, 8});
        auto picture = std::make_shared<plat::MonoBitmap>(8, 8);
        for (int p = 0; p < 8; ++p)
            picture->SetPixel(p, (p + i) % 8, false);
        items.push_back({rc, std::move(picture)});
    }
    return items;
}

struct Drag
{
    explicit Drag(CFeedbackOverlay& overlay)
        : tracker(Display(), OBJ_TRACK_SELECTION, {0, 24, 8, 32}, Objects())
    {
        tracker.m_feedback = [&overlay](const FeedbackFigure& figure) { overlay.Toggle(figure); };
        const TrackGeometry geo = Display();
        from = geo.DisplayToClient({2, 26});
        to = geo.DisplayToClient({10, 26});
        tracker.Begin(from);
        tracker.MouseMove(to, false);
    }
    // Back and forth by one cell, so that every step changes the feedback.
    void Step()
    {
        std::swap(from, to);
        tracker.MouseMove(to, false);
    }
    CObjectTracker tracker;
    plat::Point from;
    plat::Point to;
};

void BM_DragStep(benchmark::State& state)
{
    CFeedbackOverlay overlay;
    Drag drag(overlay);
    for (auto _ : state)
        drag.Step();
    benchmark::DoNotOptimize(overlay.IsEmpty());
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_DragStepAndInvert(benchmark::State& state)
{
    CFeedbackOverlay overlay;
    Drag drag(overlay);
    const TrackGeometry geo = Display();
    QImage picture(geo.display.cx * kZoom, geo.display.cy * kZoom, QImage::Format_RGB32);
    picture.fill(qRgb(0xC0, 0xC0, 0xC0));
    for (auto _ : state) {
        drag.Step();
        overlay.Apply(picture, geo.origin);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DragStepAndInvert)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv, [] {}, {{"BM_DragStepAndInvert", "BM_DragStep"}});
}
