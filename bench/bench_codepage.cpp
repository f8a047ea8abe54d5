// Every device text is converted and walked by characters each time it is
// rendered, so these run per text on every repaint.
#include "platform/codepage.h"
#include "platform/mbcsstring.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A page title's worth of text: 14 characters.
std::string TitleText(int number)
{
    return number == 1252 ? std::string("Pr\xFC"
                                        "fdruck 12 bar")
                          : std::string("\x88\xB3\x97\xCD"
                                        "12bar\x88\xB3\x97\xCD\x8C\x76");
}

void ToUtf16(benchmark::State& state)
{
    const plat::CodePage cp(static_cast<int>(state.range(0)));
    const std::string text = TitleText(cp.Number());
    for (auto _ : state)
        benchmark::DoNotOptimize(cp.ToUtf16(text));
}
BENCHMARK(ToUtf16)->Arg(1252)->Arg(932);

void FromUtf16(benchmark::State& state)
{
    const plat::CodePage cp(static_cast<int>(state.range(0)));
    const std::u16string wide = cp.ToUtf16(TitleText(cp.Number()));
    for (auto _ : state)
        benchmark::DoNotOptimize(cp.FromUtf16(wide));
}
BENCHMARK(FromUtf16)->Arg(1252)->Arg(932);

// Rendering asks IsLeadByte at every byte of the text.
void WalkByLeadBytes(benchmark::State& state)
{
    const int number = static_cast<int>(state.range(0));
    plat::CodePage::SetCurrent(number);
    const CMbcsString s(TitleText(number));
    for (auto _ : state) {
        int leads = 0;
        for (int i = 0; i < s.GetLength(); ++i)
            leads += s.IsLeadByte(i) ? 1 : 0;
        benchmark::DoNotOptimize(leads);
    }
    plat::CodePage::SetCurrent(1252);
}
BENCHMARK(WalkByLeadBytes)->Arg(1252)->Arg(932);

} // namespace

BENCHMARK_MAIN();
