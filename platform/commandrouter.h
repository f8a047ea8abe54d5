#pragma once
// Commands of menus, tool bars and keys, by id. A target (the frame, a view,
// the document) keeps a map of what it handles; the router asks the targets
// in routing order, the first one that names a command handles it. A
// command whose update handler disables it is never run, and before any
// command runs the router ends the user's current interaction.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// What an update handler says of a command: the state of its menu entries,
// buttons and panes.
struct CmdUI
{
    int id = 0;
    bool enabled = true;
    bool checked = false;
    bool radio = false;
    // An on/off entry, whether on or off now: it shows its mark from the start.
    bool checkable = false;
    // A new text for the entry or pane; nothing keeps the one it has.
    std::optional<std::string> text;

    void Enable(bool on = true) { enabled = on; }
    void SetCheck(bool on = true)
    {
        checked = on;
        checkable = true;
    }
    void SetRadio(bool on = true)
    {
        checked = on;
        radio = true;
        checkable = true;
    }
    void SetText(std::string value) { text = std::move(value); }
};

class CommandMap
{
  public:
    using Handler = std::function<void(int id)>;
    using UpdateHandler = std::function<void(CmdUI&)>;

    // A handler for one id or the ids first to last; either part may be empty.
    void On(int id, Handler handler, UpdateHandler update = {});
    void OnRange(int first, int last, Handler handler, UpdateHandler update = {});
    void OnUpdate(int id, UpdateHandler update);

    struct Entry
    {
        Handler handler;
        UpdateHandler update;
    };
    // Null when this map names neither a handler nor an update for id.
    const Entry* Find(int id) const;

  private:
    struct Range
    {
        int first;
        int last;
        Entry entry;
    };
    std::map<int, Entry> m_entries;
    std::vector<Range> m_ranges;
};

class CommandRouter
{
  public:
    using Targets = std::function<std::vector<const CommandMap*>()>;

    // The targets in routing order, asked anew for each command, since the
    // active view changes.
    explicit CommandRouter(Targets targets) : m_targets(std::move(targets)) {}

    // Runs before any routed command: ends a drag, an armed paste.
    void SetAbort(std::function<void()> abort) { m_abort = std::move(abort); }

    // The state of id: the first target's update handler that names it
    // decides; a command no target handles is disabled.
    CmdUI Update(int id) const;
    // Runs the command when it is enabled; false when it was not run.
    bool Route(int id) const;

  private:
    Targets m_targets;
    std::function<void()> m_abort;
};

} // namespace plat
