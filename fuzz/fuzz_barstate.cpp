// The bar layout is read back from the settings store, which can be edited
// or damaged outside the editor: whatever the stored layout and check, Qt's
// reader is given only a layout whose check matches, and a layout the
// window saved itself comes back.
#include "app/barstate.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QMainWindow& Window()
{
    static QMainWindow* window = [] {
        auto* w = new QMainWindow;
        for (const char* id : {"59392", "59396", "59397", "59398", "59399"}) {
            auto* bar = new QToolBar(w);
            bar->setObjectName(QString::fromLatin1(id));
            w->addToolBar(bar);
        }
        return w;
    }();
    return *window;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    return 0;
}

// The input: the stored check (up to the first NUL), then the stored layout.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype end = input.indexOf('\0');
    const QString check = QString::fromLatin1(input.left(end < 0 ? 0 : end));
    const QByteArray layout = end < 0 ? input : input.mid(end + 1);
    QMainWindow& window = Window();
    const QByteArray before = window.saveState(1);
    const bool restored = RestoreToolBarLayout(window, layout, check);
    if (restored && check != ToolBarLayoutCheck(layout))
        __builtin_trap();
    if (!restored && window.saveState(1) != before)
        __builtin_trap();
    if (!RestoreToolBarLayout(window, before, ToolBarLayoutCheck(before)))
        __builtin_trap();
    return 0;
}
