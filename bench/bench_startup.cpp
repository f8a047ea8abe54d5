// The editor's start as the user waits for it: from starting the program
// until its main window shows with the device read, with the sample and with
// the 99-page device, beside a bare Qt main window started the same way and
// beside the bare window with a menu and a status text, which shows what
// loading the fonts takes from any window with words on it (goal: at most
// 1.4 times that window; the progress window's closing pause of 100 ms is
// reported apart). The runs are interleaved and their medians compared. And the
// editor's peak memory with the 99-page display of the large sample loaded
// (goal: at most 64 MB), alone and with the deepest undo stack on top.
//
// Each run is a process of its own: this program started again as the
// editor (the program's own run, on the configuration beside the built
// program) or as the bare window, saying on its output once its window has
// painted itself for the first time.
#include "app/appmain.h"
#include "app/mainframe.h"
#include "bench/benchmain.h"
#include "editview/view/viewedit.h"
#include "hostsim/sampledevice.h"
#include "model/pagelist.h"
#include "model/pagetransaction.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kEditorChild[] = "--child-editor";
constexpr char kLoadedEditorChild[] = "--child-editor-loaded";
constexpr char kUndoEditorChild[] = "--child-editor-undo";
constexpr char kBareChild[] = "--child-bare";
constexpr char kTextChild[] = "--child-bare-text";
constexpr double kProgressPauseMs = 100.0;

std::filesystem::path Self()
{
    return std::filesystem::read_symlink("/proc/self/exe");
}

// The process's peak resident memory in kB.
long PeakMemoryKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return -1;
}

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Calls then once the window has painted itself on the screen for the first time.
class FirstPaint : public QObject
{
  public:
    FirstPaint(QWidget& window, std::function<void()> then) : QObject(&window), m_then(std::move(then))
    {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_then) {
            // Said after the whole window's painting, which this event begins.
            QTimer::singleShot(0, std::exchange(m_then, {}));
            watched->removeEventFilter(this);
        }
        return false;
    }

  private:
    std::function<void()> m_then;
};

// What the program's own run does once its window has painted.
struct EditorChild
{
    bool waitForLoad = false;
    int undoSnapshots = 0; // taken after the load
};

// Snapshots of the current page, as edits on it take them (a page change
// empties the stack).
void TakeUndoSnapshots(CMainFrame& frame, int count)
{
    CPageList& pages = frame.m_doc.GetPages();
    for (int i = 0; i < count; ++i)
        CPageTransaction(pages, CPageList::kMaxUndoLevels).Commit();
}

// The program's own run. It says "shown" once its window has painted, and
// when asked, "loaded PAGES PEAK_KB SNAPSHOTS" once the start-up's display
// load ended and the undo snapshots asked for were taken.
int RunEditorChild(int argc, char** argv, EditorChild what)
{
    EditorRun run;
    run.programFile = Self().parent_path().parent_path() / "bin" / "displayeditor";
    run.started = [what](CMainFrame& frame, IdleDriver&) {
        new FirstPaint(frame, [&frame, what] {
            Say(frame.m_env.m_geometry.width > 0 ? "shown" : "shown without the device");
            if (!what.waitForLoad) {
                QCoreApplication::exit(0);
                return;
            }
            auto* poll = new QTimer(&frame);
            QObject::connect(poll, &QTimer::timeout, [&frame, what] {
                if (frame.m_env.m_bDisplayLoaded) {
                    TakeUndoSnapshots(frame, what.undoSnapshots);
                    Say("loaded " + std::to_string(frame.m_pEditView->GetPageCount()) + " " +
                        std::to_string(PeakMemoryKb()) + " " +
                        std::to_string(frame.m_doc.GetPages().GetUndoCount()));
                    QCoreApplication::exit(0);
                }
            });
            poll->start(5);
        });
    };
    return RunDisplayEditor(argc, argv, run);
}

// The bare window; with text, one menu and a status text, so that it loads
// the fonts as every window with words on it does.
int RunBareChild(int argc, char** argv, bool withText)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    if (withText) {
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    }
    new FirstPaint(window, [] {
        Say("shown");
        QCoreApplication::exit(0);
    });
    window.show();
    return QApplication::exec();
}

// A private copy of a sample device, IPC folder and settings store.
class Place
{
  public:
    explicit Place(bool large)
    {
        std::string error;
        const std::filesystem::path sample = std::filesystem::path(DE_SOURCE_DIR) / "sample" / "host";
        if (!hostsim::WriteSampleDevice(Host(), sample, {.large = large}, error))
            throw std::runtime_error(error);
        std::filesystem::create_directory(Root() / "ipc");
        std::filesystem::permissions(Root() / "ipc", std::filesystem::perms::owner_all);
    }
    std::filesystem::path Root() const { return m_dir.path().toStdString(); }
    std::filesystem::path Host() const { return Root() / "host"; }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("DISPLAYEDITOR_HOST_DIR", QString::fromStdString(Host().string()));
        env.insert("DISPLAYEDITOR_IPC_DIR", QString::fromStdString((Root() / "ipc").string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((Root() / "config").string()));
        return env;
    }

  private:
    QTemporaryDir m_dir;
};

struct ChildRun
{
    double msToShown = -1;
    std::string lastLine;
};

// Starts this program as a child and times it until it says it shows.
ChildRun RunChild(const char* mode, const QProcessEnvironment& env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = std::chrono::steady_clock::now();
    child.start(QString::fromStdString(Self().string()), {mode, "b"});
    ChildRun run;
    while (child.waitForReadyRead(60000)) {
        while (child.canReadLine()) {
            run.lastLine = child.readLine().trimmed().toStdString();
            if (run.lastLine.starts_with("shown") && run.msToShown < 0)
                run.msToShown =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
        }
        if (child.state() == QProcess::NotRunning)
            break;
    }
    child.waitForFinished(60000);
    return run;
}

// What one start-up run starts and on which device.
struct StartKind
{
    const char* counter;
    const char* mode;
    bool large;
    bool editor;
};

constexpr StartKind kStarts[] = {
    {"bare_ms", kBareChild, false, false},
    {"text_ms", kTextChild, false, false},
    {"editor_ms", kEditorChild, false, true},
    {"editor_99_pages_ms", kEditorChild, true, true},
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Each repetition starts the bare window, the bare window with text and the
// editor on the sample and on the 99-page device once each, in turn, so that
// a busy minute on the machine falls on all of them alike; the ratios are
// of the medians. The editor's time is its start without the progress
// window's closing pause, which is reported apart. The iteration time is the
// editor's on the sample.
void BM_StartInterleaved(benchmark::State& state)
{
    const Place small(false);
    const Place large(true);
    std::map<std::string, std::vector<double>> times;
    for (auto _ : state) {
        for (const StartKind& kind : kStarts) {
            const ChildRun run = RunChild(kind.mode, (kind.large ? large : small).Environment());
            if (run.msToShown < 0 || (kind.editor && run.lastLine != "shown")) {
                state.SkipWithError((std::string(kind.counter) + " did not show: " + run.lastLine).c_str());
                return;
            }
            times[kind.counter].push_back(kind.editor ? run.msToShown - kProgressPauseMs : run.msToShown);
        }
        state.SetIterationTime(times["editor_ms"].back() / 1000.0);
    }
    std::map<std::string, double> median;
    for (const auto& [counter, values] : times) {
        median[counter] = Median(values);
        state.counters[counter] = median[counter];
    }
    state.counters["progress_pause_ms"] = kProgressPauseMs;
    state.counters["x_bare"] = median["editor_ms"] / median["bare_ms"];
    state.counters["x_text"] = median["editor_ms"] / median["text_ms"];
    state.counters["x_text_99_pages"] = median["editor_99_pages_ms"] / median["text_ms"];
    state.counters["text_x_bare"] = median["text_ms"] / median["bare_ms"];
}
BENCHMARK(BM_StartInterleaved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void PeakMemoryWith99Pages(benchmark::State& state, const char* mode, std::size_t snapshots)
{
    const Place place(true);
    for (auto _ : state) {
        const ChildRun run = RunChild(mode, place.Environment());
        int pages = 0;
        long peakKb = -1;
        std::size_t taken = 0;
        if (std::sscanf(run.lastLine.c_str(), "loaded %d %ld %zu", &pages, &peakKb, &taken) != 3 ||
            pages != 99 || taken != snapshots)
            state.SkipWithError(("the 99-page display did not load: " + run.lastLine).c_str());
        state.SetIterationTime(run.msToShown / 1000.0);
        state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    }
}

void BM_PeakMemoryWith99Pages(benchmark::State& state)
{
    PeakMemoryWith99Pages(state, kLoadedEditorChild, 0);
}
BENCHMARK(BM_PeakMemoryWith99Pages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeakMemoryWith99PagesAnd50UndoSnapshots(benchmark::State& state)
{
    PeakMemoryWith99Pages(state, kUndoEditorChild, CPageList::kMaxUndoLevels);
}
BENCHMARK(BM_PeakMemoryWith99PagesAnd50UndoSnapshots)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], kEditorChild) == 0)
        return RunEditorChild(argc - 1, argv + 1, {});
    if (argc >= 2 && std::strcmp(argv[1], kLoadedEditorChild) == 0)
        return RunEditorChild(argc - 1, argv + 1, {.waitForLoad = true});
    if (argc >= 2 && std::strcmp(argv[1], kUndoEditorChild) == 0)
        return RunEditorChild(argc - 1, argv + 1,
                              {.waitForLoad = true, .undoSnapshots = CPageList::kMaxUndoLevels});
    if (argc >= 2 && std::strcmp(argv[1], kBareChild) == 0)
        return RunBareChild(argc - 1, argv + 1, false);
    if (argc >= 2 && std::strcmp(argv[1], kTextChild) == 0)
        return RunBareChild(argc - 1, argv + 1, true);
    return RunBenchmarks<QCoreApplication>(argc, argv, [] {});
}
