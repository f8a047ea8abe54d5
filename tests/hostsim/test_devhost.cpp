// devhost on a host folder: the sample, the strict check, the dump and the
// commands that change the host's files.
#include "hostapi/dolist.h"
#include "hostapi/hostparams.h"
#include "hostapi/linklist.h"
#include "hostsim/parsetdump.h"
#include "tests/hostsim/hostfolderfixture.h"

#include <QProcess>

#include <unistd.h>

namespace {

// An exit code of -1 means that the program did not start, did not end in time or crashed, so it
// matches none of the codes the tests expect.
struct DevhostResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

const QString kDevhost = QStringLiteral(DE_BINARY_DIR "/bin/devhost");

// Runs devhost to its end and collects both streams. A failed start and a run over 60 seconds both
// give the default result; in the second case the QProcess destructor kills the child.
DevhostResult RunDevhost(const QStringList& args)
{
    QProcess process;
    process.start(kDevhost, args);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

class Devhost : public hosttest::HostFolderTest
{
  protected:
    // Each test starts from a fresh sample that devhost writes itself. A skip or a failed
    // assertion here keeps the test's body from running, so no test works on a half-made folder.
    void SetUp() override
    {
        if (!QFile::exists(kDevhost))
            GTEST_SKIP() << "devhost is not built";
        ASSERT_EQ(RunDevhost({"sample", QString::fromStdString(Host().string())}).exitCode, 0);
    }
    // Binary mode gives the bytes as they are on disk, which the comparisons before and after a
    // command need. A file that cannot be opened reads as empty.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Host() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(Devhost, ChecksStrictlyAndSaysWhere)
{
    DevhostResult ok = RunDevhost({"check"});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_NE(ok.out.find("ok, byte mode"), std::string::npos);

    // Exit code 1 is for a command that was understood and failed; 2, in the tests below, is for a
    // wrong call.
    EXPECT_EQ(RunDevhost({"check", "--mode", "text"}).exitCode, 1) << "a byte-mode file opened in text mode";
    const std::string file = Read("device.dps");
    // Cuts after the last line end at or before the middle, so each remaining line is whole and
    // only the tree is unfinished. With 100 bytes and a line end at 47, the first 48 are kept.
    WriteHostFile("device.dps", file.substr(0, file.rfind('\n', file.size() / 2) + 1));
    DevhostResult truncated = RunDevhost({"check"});
    EXPECT_EQ(truncated.exitCode, 1);
    EXPECT_NE(truncated.err.find("the file ends inside the tree"), std::string::npos) << truncated.err;
    // The tree is complete this time and something follows it; the message has to say where.
    WriteHostFile("device.dps", file + "  int 1\n");
    EXPECT_NE(RunDevhost({"check"}).err.find("line"), std::string::npos);
}

// The tests' device differs from the sample only in one link of each level.
TEST_F(Devhost, SampleWithUnroutedLinksLinksOneObjectOfEachLevelElsewhere)
{
    // Taken before the next command overwrites the sample in the same folder.
    const std::string sample = RunDevhost({"dump"}).out;
    ASSERT_EQ(RunDevhost({"sample", "--unrouted-links", QString::fromStdString(Host().string())}).exitCode,
              0);
    std::string test = RunDevhost({"dump"}).out;
    // Only the first match of each link is put back. If the dumps are equal after that, exactly
    // these two places differed.
    for (const auto& [from, to] : {std::pair{"message text link 0x0601", "message text link 0x0101"},
                                   std::pair{"status link 0x0A04", "status link 0x0A03"}}) {
        // Has to stop the test: replace() throws when it is given npos as the position.
        ASSERT_NE(test.find(from), std::string::npos) << from;
        test.replace(test.find(from), std::string(from).size(), to);
    }
    EXPECT_EQ(test, sample);
}

TEST_F(Devhost, DumpsTheParameterFileStably)
{
    CPSet set;
    set.ReadPcSet(Host() / "device.dps", ParFileMode::Byte);
    DevhostResult dump = RunDevhost({"dump"});
    EXPECT_EQ(dump.exitCode, 0);
    // The program's output must be the text the library makes from the same file in this process,
    // with nothing added around it.
    EXPECT_EQ(dump.out, hostsim::DumpParSet(set));
    EXPECT_EQ(RunDevhost({"dump"}).out, dump.out);
    DevhostResult level3 = RunDevhost({"dump", "--level", "3"});
    EXPECT_EQ(level3.out.find("display level 1"), std::string::npos);
    EXPECT_NE(level3.out.find("display level 3"), std::string::npos);
    // 2 is no display level, so this counts as a wrong call and not as an empty dump.
    EXPECT_EQ(RunDevhost({"dump", "--level", "2"}).exitCode, 2);
}

TEST_F(Devhost, ChangesTheEditorsParametersButNotToAPathAsFileName)
{
    EXPECT_EQ(RunDevhost({"params", "set", "OperatingLevel=3", "ImageName=Second feeder", "ParFileFormat=2"})
                  .exitCode,
              0);
    VIZUrizezeZodaveRez params;
    ASSERT_TRUE(params.Read(kExeDir));
    EXPECT_EQ(params.GetBedienEbeneNr(), 3);
    EXPECT_EQ(params.GetImageName(), "Second feeder");
    EXPECT_EQ(params.GetParFileFormat(), 2);

    // Kept to show that none of the four refusals below touches the file: a path as file name, a
    // level that does not exist, an unknown name and an argument without an equals sign.
    const std::string before = Read("editor.par");
    for (const char* bad : {"ParFileName=../device.dps", "OperatingLevel=2", "Colour=red", "noequals"})
        EXPECT_EQ(RunDevhost({"params", "set", bad}).exitCode, 1) << bad;
    EXPECT_EQ(Read("editor.par"), before);
    EXPECT_NE(RunDevhost({"params"}).out.find("ImageName=Second feeder"), std::string::npos);
}

TEST_F(Devhost, RoutesAndRemovesDataObjectsAndRelinks)
{
    CDeDOList list;
    ASSERT_TRUE(list.Read(kExeDir, 1));
    // The starting point must hold, or the check after the route command would prove nothing.
    ASSERT_NE(list.IsRangierbarToBedienEbene(0x0102, 1), 0);
    // Address, level, then 0 to take the routing away.
    EXPECT_EQ(RunDevhost({"dolist", "route", "0x0102", "1", "0"}).exitCode, 0);
    // The list is a copy in memory, so it must be read again before devhost's change shows.
    ASSERT_TRUE(list.Read(kExeDir, 1));
    EXPECT_EQ(list.IsRangierbarToBedienEbene(0x0102, 1), 0);

    CEVDeLinkList links;
    ASSERT_TRUE(links.Read(kExeDir));
    ASSERT_NE(links.GetHOBJ(0), 0u) << "object 0 of level 1 is linked to 0x0102";
    EXPECT_EQ(RunDevhost({"dolist", "remove", "0x0102", "--level", "1"}).exitCode, 0);
    ASSERT_TRUE(list.Read(kExeDir, 1));
    // Removing an address takes out all its entries of the level.
    for (int i = 0; i < list.GetSize(); ++i)
        EXPECT_NE(list.GetAt(i)->GetObjAdr(), 0x0102);
    // The link to the removed object goes only when the links are made anew, so relink comes after
    // remove. Object 1 keeps its link, which shows that the list was not just emptied.
    EXPECT_EQ(RunDevhost({"relink"}).exitCode, 0);
    ASSERT_TRUE(links.Read(kExeDir));
    EXPECT_EQ(links.GetHOBJ(0), 0u);
    EXPECT_NE(links.GetHOBJ(1), 0u);

    // An address that no entry has fails with 1, while level 3 as a routing target in the next
    // call is a wrong call and gives 2.
    EXPECT_EQ(RunDevhost({"dolist", "remove", "0x7777"}).exitCode, 1);
    EXPECT_EQ(RunDevhost({"dolist", "route", "0x0101", "3", "1"}).exitCode, 2);
    EXPECT_NE(RunDevhost({"dolist", "--level", "3"}).out.find("0x0A01"), std::string::npos);
}

TEST_F(Devhost, HoldsTheDeviceLock)
{
    QProcess holder;
    holder.start(kDevhost, {"lock", "--hold", "2"});
    // The child prints its line once it has the lock. Without this wait the test could take the
    // lock first and the child would be the one to fail.
    ASSERT_TRUE(holder.waitForReadyRead(20000));
    EXPECT_EQ(holder.readLine().trimmed().toStdString(), "locked");
    VIZUrizezeZodaveRez editor;
    EXPECT_EQ(editor.Lock(kExeDir), 0);
    // The child's end frees the lock, so the same editor object succeeds right after being turned
    // away.
    ASSERT_TRUE(holder.waitForFinished(20000));
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_NE(editor.Lock(kExeDir), 0);
    EXPECT_EQ(RunDevhost({"lock", "--hold", "0"}).exitCode, 1) << "this process holds it now";
    editor.UnLock(kExeDir);
}

// A host folder the user cannot write is no busy device: devhost says so,
// with the folder and the system's reason. Run as an account that is not
// root, to which a folder's mode means nothing.
TEST_F(Devhost, ALockInAFolderTheUserCannotWriteSaysWhy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run devhost as another account";
    namespace fs = std::filesystem;
    // Without the file devhost would have to create it, and that needs write permission on the
    // folder.
    fs::remove(Host() / "device.lock");
    // The folder above is opened for passing through only, so that the other account reaches the
    // host folder; its old mode is put back after the run.
    const fs::perms above = fs::status(Host().parent_path()).permissions();
    fs::permissions(Host().parent_path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(Host(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    QProcess process;
    // Runs in the child between fork and exec. The group is changed first, since after setuid the
    // process may no longer change it. A failure leaves with 127, which the check for 1 below
    // catches.
    process.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(127);
    });
    process.start(kDevhost, {"lock", "--hold", "0"});
    ASSERT_TRUE(process.waitForFinished(60000));
    fs::permissions(Host().parent_path(), above);
    fs::permissions(Host(), fs::perms::owner_all);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              "devhost: cannot take the device lock: the host folder \"" + Host().string() +
                  "\" cannot be written: Permission denied\n");
}

TEST_F(Devhost, RefusesUnknownCommandsAndArguments)
{
    EXPECT_EQ(RunDevhost({"frobnicate"}).exitCode, 2);
    EXPECT_EQ(RunDevhost({"check", "--colour", "red"}).exitCode, 2);
    EXPECT_EQ(RunDevhost({"lock"}).exitCode, 2);
    DevhostResult help = RunDevhost({"help"});
    EXPECT_EQ(help.exitCode, 0);
    // The two spaces before and the one after make the name match as an entry of the command list
    // and not as part of another word.
    for (const char* command : {"sample", "check", "dump", "params", "dolist", "relink", "lock"})
        EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
}

} // namespace
