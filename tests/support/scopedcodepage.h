#pragma once
// Runs a test under one code page and gives the run's code page back after.
#include "platform/codepage.h"

namespace detest {

class ScopedCodePage
{
  public:
    explicit ScopedCodePage(int number) : m_previous(plat::CodePage::Current().Number())
    {
        plat::CodePage::SetCurrent(number);
    }
    ~ScopedCodePage() { plat::CodePage::SetCurrent(m_previous); }
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;

  private:
    int m_previous;
};

} // namespace detest
