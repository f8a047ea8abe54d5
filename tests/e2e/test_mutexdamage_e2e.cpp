// The running editor and devhost while the files of the named mutexes are
// damaged again and again: both live on, every command is taken, the host
// sees the editor running throughout, and no second editor starts.
// DE_MUTEX_DAMAGE_SECONDS sets how long the damage goes on (default 3).
#include "platform/ipclink.h"
#include "tests/e2e/e2efixture.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Unset gives 3 seconds. A set value is held to 1 to 3600: "0" or text that is no number makes
// atoi return 0 and so 1 second, and "99999" becomes 3600.
std::chrono::seconds DamageTime()
{
    const char* seconds = std::getenv("DE_MUTEX_DAMAGE_SECONDS");
    return std::chrono::seconds(seconds ? std::clamp(std::atoi(seconds), 1, 3600) : 3);
}

// Writes over both mutex files in place, each kind of damage in turn, until stopped.
class Damager
{
  public:
    explicit Damager(const std::filesystem::path& ipc)
        : m_thread([this, ipc] {
              const std::string kinds[] = {"", std::string(16, '\0'), std::string(16, '\xff'),
                                           std::string(4096, '\x5a')};
              for (std::size_t i = 0; !m_done; ++i) {
                  // Opening the stream truncates the file that stands at the name, so the file
                  // itself stays and only its content changes. The modulo starts the kinds over:
                  // pass 4 writes the empty one again.
                  for (const char* file : {"DisplayEditorRunning.mutex", "PLOTAN_MAINFR_CMD.mutex"})
                      std::ofstream(ipc / file, std::ios::binary) << kinds[i % std::size(kinds)];
                  ++m_count;
                  std::this_thread::sleep_for(2ms);
              }
          })
    {
    }
    ~Damager()
    {
        // Set before the join, or the loop would never end and the join would wait for ever.
        m_done = true;
        m_thread.join();
    }
    Damager(const Damager&) = delete;
    Damager& operator=(const Damager&) = delete;

    long Count() const { return m_count; }

  private:
    std::atomic<bool> m_done{false};
    std::atomic<long> m_count{0};
    // Declared last, as members are initialised in this order: the thread starts at once and reads
    // m_done and m_count, which must exist by then.
    std::thread m_thread;
};

class MutexDamage : public e2etest::EditorTest
{
};

TEST_F(MutexDamage, NeitherTheEditorNorTheHostNoticesIt)
{
    QProcess editor;
    std::optional<plat::CommandLink> link = StartHere(editor);
    ASSERT_TRUE(link);
    const QString secondLog = QString::fromStdString((Host().parent_path() / "second.log").string());

    int rounds = 0;
    {
        const Damager damager(Ipc());
        const auto end = std::chrono::steady_clock::now() + DamageTime();
        while (std::chrono::steady_clock::now() < end && !testing::Test::HasFailure()) {
            ++rounds;
            const e2etest::DevhostRun sent = e2etest::Devhost({"send", "CMD_POPUP"});
            EXPECT_EQ(sent.exitCode, 0) << "round " << rounds << ": " << sent.err;
            // The reset is the editor's sign that it took the command; waiting for it also keeps
            // one round's command apart from the next.
            EXPECT_EQ(link->Command().WaitForReset(plat::DeadlineAfter(10s)), plat::WaitResult::Signalled)
                << "round " << rounds << ": the command was not taken";
            const e2etest::DevhostRun status = e2etest::Devhost({"status"});
            EXPECT_EQ(status.out, "running\n") << "round " << rounds << ": " << status.err;
            // Should the start wrongly go through, /bin/true just ends and no real second editor
            // meddles. The text is checked beside the exit code, so that another failure with code
            // 1 does not pass for the refusal.
            const e2etest::DevhostRun second =
                e2etest::Devhost({"start", "--editor", "/bin/true", "--log", secondLog});
            EXPECT_EQ(second.exitCode, 1) << "round " << rounds << ": a second editor was started";
            EXPECT_NE(second.err.find("an editor runs already"), std::string::npos) << second.err;
        }
        // Guards against a run that proves nothing: 5 rounds need at least 6 full passes over both
        // files.
        EXPECT_GT(damager.Count(), rounds) << "the files were damaged between the commands";
    }
    EXPECT_GT(rounds, 1);

    // The damager is joined by now, so the files keep whatever its last pass wrote while the
    // editor closes.
    ASSERT_EQ(e2etest::Devhost({"send", "CMD_CLOSE"}).exitCode, 0);
    ASSERT_TRUE(editor.waitForFinished(30000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit) << editor.readAll().toStdString();
    EXPECT_EQ(editor.exitCode(), 0) << editor.readAll().toStdString();
    EXPECT_EQ(e2etest::Devhost({"status"}).out, "not running\n");
}

} // namespace
