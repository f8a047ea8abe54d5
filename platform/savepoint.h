#pragma once
// Which version of an edited thing was saved last, so that "modified" means
// "not that version". Every change makes a new version; an undo step keeps
// the version it brings back, so undoing back to the saved one leaves nothing
// to save. A change no undo can take back makes the saved version unreachable.

namespace plat {

class SavePoint
{
  public:
    using Version = unsigned long long;

    Version Current() const { return m_current; }
    bool IsModified() const { return m_current != m_saved; }

    // The thing changed; an undo step taken before keeps Current() from before.
    void Changed() { m_current = ++m_last; }
    // A change without an undo step: only a save makes it unmodified again.
    void ChangedForGood()
    {
        Changed();
        MarkUnreachable();
    }
    // Counts as modified whatever the undo does, until the next save.
    void MarkUnreachable() { m_saved = kUnreachable; }
    // An undo step brought back this version.
    void Restore(Version version) { m_current = version; }
    void MarkSaved() { m_saved = m_current; }
    // Back to how earlier stood, saved version included; versions made since
    // are never handed out again.
    void RollBack(const SavePoint& earlier)
    {
        m_current = earlier.m_current;
        m_saved = earlier.m_saved;
    }

  private:
    static constexpr Version kUnreachable = 0;

    Version m_current = 1;
    Version m_saved = 1;
    Version m_last = 1;
};

} // namespace plat
