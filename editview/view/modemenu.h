#pragma once
// The mode popup of the main menu: the edit view puts in the menu of its
// mode and takes out only the popup it put in, whatever happened to the
// other menus of the bar or to an earlier mode menu that failed to load.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class CModeMenu
{
  public:
    // The menu of a mode's menu id, or null when the language bundle has none.
    using Loader = std::function<std::unique_ptr<QMenu>(int menuId)>;

    // The first mode menu goes in at position of the bar (at its end when
    // the bar is shorter); later ones take the place of the one they replace.
    CModeMenu(QMenuBar& bar, int position, Loader load);
    ~CModeMenu();
    CModeMenu(const CModeMenu&) = delete;
    CModeMenu& operator=(const CModeMenu&) = delete;

    // Menu 102, 103 or 104 for mode 0, 1 or 2 under the caption text. When
    // it cannot be loaded, the old popup is gone and none takes its place.
    void Show(int mode, const std::string& caption);
    QMenu* Current() const { return m_menu; }

  private:
    QPointer<QMenuBar> m_bar;
    int m_position;
    Loader m_load;
    QPointer<QMenu> m_menu;
    // The bar's entry that followed the popup taken out, so the next one
    // goes back to the same place.
    QPointer<QAction> m_before;
};
