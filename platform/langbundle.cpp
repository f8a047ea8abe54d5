/*
 * Looks up resources by id, with one map for each kind, so a string and a menu may share an id.
 */
#include "platform/langbundle.h"

namespace plat {
namespace {

// The pointer leads into the map itself, so it must not be used after the bundle is gone.
template <typename T> const T* FindIn(const std::map<int, T>& map, int id)
{
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

const std::string* LanguageBundle::String(int id) const
{
    return FindIn(m_strings, id);
}

const std::vector<MenuEntry>* LanguageBundle::Menu(int id) const
{
    return FindIn(m_menus, id);
}

const std::vector<Accelerator>* LanguageBundle::Accelerators(int id) const
{
    return FindIn(m_accelerators, id);
}

const QImage* LanguageBundle::Bitmap(int id) const
{
    return FindIn(m_bitmaps, id);
}

const QImage* LanguageBundle::Icon(int id) const
{
    return FindIn(m_icons, id);
}

const BundleCursor* LanguageBundle::Cursor(int id) const
{
    return FindIn(m_cursors, id);
}

} // namespace plat
