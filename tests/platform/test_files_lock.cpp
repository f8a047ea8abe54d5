// A writer's temporary stays locked until it has its final name: another
// editor cleaning the same folder at the moment the temporary is renamed or
// linked into place takes nothing. That moment is pinned by standing in for
// the system's rename and link in this test program; every other call
// passes straight through.
#include "platform/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Run with the folder's descriptor just before a temporary is put in place.
std::function<void(int)> g_beforePlacing;

template <typename Real> Real RealCall(const char* name)
{
    return reinterpret_cast<Real>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept
{
    static const auto real = RealCall<int (*)(int, const char*, int, const char*)>("renameat");
    if (g_beforePlacing)
        g_beforePlacing(fromDir);
    return real(fromDir, from, toDir, to);
}

extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept
{
    static const auto real = RealCall<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (g_beforePlacing)
        g_beforePlacing(fromDir);
    return real(fromDir, from, toDir, to, flags);
}

namespace {

namespace fs = std::filesystem;

std::string Get(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FilesLock, AnotherEditorsCleanUpAtTheMomentOfPlacingTakesNothing)
{
    const QTemporaryDir temp;
    const fs::path dir(temp.path().toStdString());
    std::ofstream(dir / "old.txt") << "old";
    int placings = 0;
    int removed = 0;
    g_beforePlacing = [&](int folder) {
        ++placings;
        removed += plat::RemoveStaleTemporaries(folder);
    };
    const plat::WriteResult replaced = plat::WriteFileAtomic(dir / "old.txt", "new", 3);
    const plat::WriteResult created = plat::CreateFileExclusive(dir / "made.txt", "made", 4);
    g_beforePlacing = nullptr;

    EXPECT_EQ(placings, 2);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(replaced.Ok()) << replaced.error;
    EXPECT_TRUE(created.Ok()) << created.error;
    EXPECT_EQ(Get(dir / "old.txt"), "new");
    EXPECT_EQ(Get(dir / "made.txt"), "made");
}

} // namespace
