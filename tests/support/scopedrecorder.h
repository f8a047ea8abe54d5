#pragma once
// Installs a message recorder for one test and puts the previous service back
// after, so no test ever waits on a box.
#include "platform/messageservice.h"

#include <memory>

namespace detest {

class ScopedMessageRecorder
{
  public:
    ScopedMessageRecorder()
    {
        auto recorder = std::make_unique<plat::MessageRecorder>();
        m_recorder = recorder.get();
        m_previous = plat::MessageService::Install(std::move(recorder));
    }
    ~ScopedMessageRecorder() { plat::MessageService::Install(std::move(m_previous)); }
    ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
    ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;

    plat::MessageRecorder& operator*() const { return *m_recorder; }
    plat::MessageRecorder* operator->() const { return m_recorder; }

  private:
    plat::MessageRecorder* m_recorder = nullptr;
    std::unique_ptr<plat::MessageService> m_previous;
};

} // namespace detest
