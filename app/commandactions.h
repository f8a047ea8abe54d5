#pragma once
// The Qt side of the command router: every command id is one action, which
// menus, tool bar buttons and keys trigger, and the router decides whether
// the command runs and who handles it. The actions take their state from the
// update handlers: the frame asks for that when the program is idle, and a
// menu's entries get theirs just before the menu opens.
#include "platform/commandrouter.h"
#include "platform/langbundle.h"

#include <QObject>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class CCommandActions : public QObject
{
    Q_OBJECT

  public:
    // The window takes the actions, so that their keys work wherever its
    // focus is.
    CCommandActions(const plat::CommandRouter& router, const plat::LanguageBundle& bundle, QWidget& window);

    // The action of a command, made on first use with its status prompt and
    // tool tip (string id: "prompt\ntip").
    QAction* Action(int id);
    // The command an action or menu entry stands for; 0 for none.
    static int CommandOf(const QAction* action);

    // The entries of a bundle menu as a menu; null when the bundle has none.
    std::unique_ptr<QMenu> LoadMenu(int menuId);
    // The first popup of a bundle menu, the form of the context menus; the
    // entries of the commands in relabel show the texts given there.
    std::unique_ptr<QMenu> LoadPopup(int menuId, const std::map<int, std::string>& relabel = {});
    // The popups of a bundle menu put into the bar; false when it has none.
    bool FillMenuBar(QMenuBar& bar, int menuId);
    // The keys of a bundle accelerator table.
    void LoadAccelerators(int tableId);
    // Commands that are one choice of several: their entries show as
    // radio entries, and choosing one takes the mark from the others.
    void GroupChoice(std::initializer_list<int> ids);

    // Every action made so far takes the state its update handler gives.
    void UpdateActions();
    // The entries of a menu, just before it opens.
    void UpdateMenu(QMenu& menu);

  private:
    std::unique_ptr<QMenu> MakeMenu(const QString& title, const std::vector<plat::MenuEntry>& entries);
    void Fill(QMenu& menu, const std::vector<plat::MenuEntry>& entries);
    QAction* EntryAction(QMenu& menu, const plat::MenuEntry& entry);
    void Apply(QAction& action, const plat::CmdUI& ui) const;
    void Trigger(int id);

    const plat::CommandRouter& m_router;
    const plat::LanguageBundle& m_bundle;
    QWidget& m_window;
    std::map<int, QAction*> m_actions;
};
