// Symbol mode on a 200 x 200 symbol: a fill of the whole picture (goal:
// within one frame at 60 Hz, 16.7 ms), the same on the largest picture the
// gallery admits, and a repaint of the whole view at zoom 10 with the grid and a selection beside one scaled
// blit of a picture of the same size (goal: at most twice as long, and within one frame).
#include "app/mainframe.h"
#include "bench/benchgallery.h"
#include "bench/benchmain.h"
#include "editview/symbol/symbolpainter.h"
#include "editview/view/editcommands.h"
#include "editview/view/viewedit.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

constexpr int kSide = 200;
constexpr int kZoom = 10;
constexpr int kShown = kSide * kZoom + 16;

// The large symbol: diagonal lines, so that a fill has edges to follow.
plat::MonoBitmap LargeSymbol()
{
    plat::MonoBitmap symbol(kSide, kSide);
    for (int i = 0; i < kSide; i += 7)
        symbol.Line({0, i}, {kSide, kSide - i}, 1, plat::DrawMode::Black);
    return symbol;
}

// The view in symbol mode, large enough to show all of the symbol at zoom 10.
class SymbolModeView
{
  public:
    SymbolModeView()
    {
        m_frame.m_settings.m_nSymbolZoom = kZoom;
        m_frame.m_settings.m_bSymbolGrid = true;
        m_view = std::make_unique<CViewEdit>(m_frame.m_doc, m_frame.m_env, m_frame.m_settings);
        m_view->AttachGallery(&m_gallery);
        m_view->LoadGalleryItem();
        m_view->SetEditMode(EDIT_MODE_SYMBOL);
        m_view->OnSelectAllSymbol();
        m_view->resize(kShown + 40, kShown + 40);
        m_view->show();
        QApplication::processEvents();
    }
    CViewEdit& View() { return *m_view; }
    QWidget& Viewport() { return *m_view->viewport(); }
    const plat::MonoBitmap& Symbol() const { return m_gallery.Symbol(); }

  private:
    CMainFrame m_frame;
    OneSymbolGallery m_gallery{LargeSymbol(), "00000000"};
    std::unique_ptr<CViewEdit> m_view;
};

// Made by main before the runs and gone before the application.
SymbolModeView* g_large = nullptr;

SymbolModeView& Large()
{
    return *g_large;
}

// Each run fills all of the blank picture, black and white in turn.
void BM_FillSymbol200(benchmark::State& state)
{
    CSymbolEditor editor;
    editor.Load(plat::MonoBitmap(kSide, kSide), {});
    bool white = false;
    for (auto _ : state) {
        white = !white;
        benchmark::DoNotOptimize(editor.Fill({kSide / 2, kSide / 2}, !white));
    }
}
BENCHMARK(BM_FillSymbol200)->Unit(benchmark::kMicrosecond);

// The largest picture the gallery admits (32767 x 16000) filled whole, in
// turn from blank and from black (goal: a frame or a few, well under the
// tenth of a second a user takes for a pause), and the same picture split
// into bands by diagonal lines that stop short of the bottom, so that the
// fill meets a run per row and band.
void BM_FillLargestSymbol(benchmark::State& state)
{
    constexpr int kWidth = 32767;
    constexpr int kHeight = 16000;
    plat::MonoBitmap picture(kWidth, kHeight);
    if (state.range(0) != 0) {
        for (int x = 0; x < kWidth; x += 4096)
            picture.Line({x, 0}, {x + kHeight - 200, kHeight - 200}, 1, plat::DrawMode::Black);
    }
    CSymbolEditor editor;
    editor.Load(picture, {});
    bool white = false;
    for (auto _ : state) {
        white = !white;
        benchmark::DoNotOptimize(editor.Fill({kWidth - 1, 0}, !white));
    }
}
BENCHMARK(BM_FillLargestSymbol)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole viewport painted anew, as after an invalidation of all of it.
void BM_SymbolRepaintZoom10(benchmark::State& state)
{
    QImage target(Large().Viewport().size(), QImage::Format_RGB32);
    for (auto _ : state) {
        Large().Viewport().render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_SymbolRepaintZoom10)->Unit(benchmark::kMicrosecond);

// The symbol's own share: frame, picture, grid and selection.
void BM_SymbolComposeZoom10(benchmark::State& state)
{
    SymbolScene scene;
    scene.picture = &Large().Symbol();
    scene.zoom = kZoom;
    scene.grid = true;
    scene.selection = true;
    scene.selected = {0, 0, kSide, kSide};
    QImage target(kShown, kShown, QImage::Format_RGB32);
    for (auto _ : state) {
        PaintSymbolArea(target, {0, 0}, scene);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_SymbolComposeZoom10)->Unit(benchmark::kMicrosecond);

// The baseline: a picture of the symbol's size blitted once, scaled to zoom 10.
void BM_ScaledBlitZoom10(benchmark::State& state)
{
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    picture.fill(qRgb(0xC0, 0xC0, 0xC0));
    QImage target(Large().Viewport().size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QRect(8, 8, kSide * kZoom, kSide * kZoom), picture);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_ScaledBlitZoom10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv,
                                       [] {
                                           auto view = std::make_unique<SymbolModeView>();
                                           g_large = view.get();
                                           return view;
                                       },
                                       {{"BM_SymbolRepaintZoom10", "BM_ScaledBlitZoom10"},
                                        {"BM_SymbolComposeZoom10", "BM_ScaledBlitZoom10"}});
}
