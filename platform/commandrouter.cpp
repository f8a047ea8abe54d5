/*
 * Looks a command id up in the targets' maps, first for its state and then, if that is enabled,
 * for the handler to run.
 */
#include "platform/commandrouter.h"

namespace plat {

void CommandMap::On(int id, Handler handler, UpdateHandler update)
{
    // Replaces the whole entry, so an update set earlier through OnUpdate is lost.
    m_entries[id] = {std::move(handler), std::move(update)};
}

void CommandMap::OnRange(int first, int last, Handler handler, UpdateHandler update)
{
    m_ranges.push_back({first, last, {std::move(handler), std::move(update)}});
}

void CommandMap::OnUpdate(int id, UpdateHandler update)
{
    m_entries[id].update = std::move(update);
}

const CommandMap::Entry* CommandMap::Find(int id) const
{
    // An entry for the single id hides any range around it, even when it holds only an update; of
    // overlapping ranges the one added first wins.
    if (const auto it = m_entries.find(id); it != m_entries.end())
        return &it->second;
    for (const Range& range : m_ranges) {
        if (id >= range.first && id <= range.last)
            return &range.entry;
    }
    return nullptr;
}

CmdUI CommandRouter::Update(int id) const
{
    CmdUI ui;
    ui.id = id;
    for (const CommandMap* target : m_targets()) {
        const CommandMap::Entry* entry = target != nullptr ? target->Find(id) : nullptr;
        if (entry == nullptr)
            continue;
        if (entry->update)
            entry->update(ui);
        else
            ui.enabled = static_cast<bool>(entry->handler);
        return ui;
    }
    ui.enabled = false;
    return ui;
}

bool CommandRouter::Route(int id) const
{
    if (!Update(id).enabled)
        return false;
    if (m_abort)
        m_abort();
    // The targets are fetched again after the abort, which may have changed them. One that has
    // only an update for id is passed over here, though it decided the state above.
    for (const CommandMap* target : m_targets()) {
        const CommandMap::Entry* entry = target != nullptr ? target->Find(id) : nullptr;
        if (entry == nullptr || !entry->handler)
            continue;
        entry->handler(id);
        return true;
    }
    return false;
}

} // namespace plat
