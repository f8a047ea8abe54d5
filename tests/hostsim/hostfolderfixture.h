#pragma once
// A private host folder and IPC folder for one test, set in the environment
// as the stand-in reads them, and the previous values given back after.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace hosttest {

class ScopedEnv
{
  public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class HostFolderTest : public testing::Test
{
  protected:
    std::filesystem::path Host() const { return m_temp.path().toStdString() + "/host"; }
    std::filesystem::path Ipc() const { return m_temp.path().toStdString() + "/ipc"; }

    void WriteHostFile(const std::string& name, const std::string& data) const
    {
        std::ofstream(Host() / name, std::ios::binary) << data;
    }

    // The folder argument the editor passes; the environment overrides it.
    const std::string kExeDir = "/nonexistent/program";

  private:
    QTemporaryDir m_temp;
    [[maybe_unused]] bool m_made = std::filesystem::create_directory(Host());
    ScopedEnv m_host{"DISPLAYEDITOR_HOST_DIR", Host().string()};
    ScopedEnv m_ipc{"DISPLAYEDITOR_IPC_DIR", Ipc().string()};
};

} // namespace hosttest
