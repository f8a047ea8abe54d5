/*
 * Swaps the mode popup in the menu bar: the old one is removed and deleted, the entry after it is
 * remembered, and the newly loaded one goes in before that entry.
 */
#include "editview/view/modemenu.h"

#include <QMenu>
#include <QMenuBar>

namespace {

constexpr int kFirstModeMenu = 102;

} // namespace

CModeMenu::CModeMenu(QMenuBar& bar, int position, Loader load)
    : m_bar(&bar), m_position(position), m_load(std::move(load))
{
}

CModeMenu::~CModeMenu() = default;

void CModeMenu::Show(int mode, const std::string& caption)
{
    if (m_bar == nullptr)
        return;
    const QList<QAction*> entries = m_bar->actions();
    if (m_menu != nullptr) {
        const qsizetype at = entries.indexOf(m_menu->menuAction());
        m_before = at >= 0 && at + 1 < entries.size() ? entries[at + 1] : nullptr;
        m_bar->removeAction(m_menu->menuAction());
        delete m_menu;
    } else if (m_before == nullptr && m_position < entries.size()) {
        m_before = entries[m_position];
    }
    std::unique_ptr<QMenu> menu = m_load ? m_load(kFirstModeMenu + mode) : nullptr;
    if (menu == nullptr)
        return;
    menu->setTitle(QString::fromStdString(caption));
    // The flags are passed along because setParent without them clears the window type, and the
    // menu would no longer be a popup.
    menu->setParent(m_bar, menu->windowFlags());
    m_menu = menu.release();
    m_bar->insertMenu(m_before, m_menu);
}
