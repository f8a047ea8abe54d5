#include "app/commandactions.h"

#include "platform/codepage.h"
#include "platform/stringtable.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace {

constexpr char kCommandProperty[] = "commandId";

// A command's string: the status prompt, then after a line break the tool tip.
struct Prompt
{
    QString status;
    QString tip;
};

Prompt PromptOf(int id)
{
    const QString text = plat::Shown(plat::LoadResString(id));
    const qsizetype lineBreak = text.indexOf(u'\n');
    if (lineBreak < 0)
        return {text, text};
    return {text.left(lineBreak), text.mid(lineBreak + 1)};
}

// A menu text without its mnemonic mark and the text of its key.
QString PlainText(const QString& menuText)
{
    QString text = menuText.left(menuText.indexOf(u'\t'));
    return text.remove(u'&');
}

void MarkCommand(QAction& action, int id)
{
    action.setObjectName(QString::number(id));
    action.setProperty(kCommandProperty, id);
}

std::vector<plat::MenuEntry> Relabelled(std::vector<plat::MenuEntry> entries,
                                        const std::map<int, std::string>& relabel)
{
    for (plat::MenuEntry& entry : entries) {
        if (entry.kind == plat::MenuEntry::Kind::Popup) {
            entry.entries = Relabelled(std::move(entry.entries), relabel);
        } else if (entry.kind == plat::MenuEntry::Kind::Command) {
            if (const auto it = relabel.find(entry.command); it != relabel.end())
                entry.text = it->second;
        }
    }
    return entries;
}

} // namespace

CCommandActions::CCommandActions(const plat::CommandRouter& router, const plat::LanguageBundle& bundle,
                                 QWidget& window)
    : QObject(&window), m_router(router), m_bundle(bundle), m_window(window)
{
}

QAction* CCommandActions::Action(int id)
{
    if (const auto it = m_actions.find(id); it != m_actions.end())
        return it->second;
    auto* action = new QAction(&m_window);
    MarkCommand(*action, id);
    const Prompt prompt = PromptOf(id);
    action->setStatusTip(prompt.status);
    if (!prompt.tip.isEmpty())
        action->setToolTip(prompt.tip);
    connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
    m_window.addAction(action);
    m_actions.emplace(id, action);
    return action;
}

int CCommandActions::CommandOf(const QAction* action)
{
    return action != nullptr ? action->property(kCommandProperty).toInt() : 0;
}

std::unique_ptr<QMenu> CCommandActions::LoadMenu(int menuId)
{
    const std::vector<plat::MenuEntry>* entries = m_bundle.Menu(menuId);
    return entries != nullptr ? MakeMenu({}, *entries) : nullptr;
}

std::unique_ptr<QMenu> CCommandActions::LoadPopup(int menuId, const std::map<int, std::string>& relabel)
{
    const std::vector<plat::MenuEntry>* entries = m_bundle.Menu(menuId);
    if (entries == nullptr)
        return nullptr;
    for (const plat::MenuEntry& entry : *entries) {
        if (entry.kind == plat::MenuEntry::Kind::Popup)
            return MakeMenu(plat::Shown(entry.text), Relabelled(entry.entries, relabel));
    }
    return nullptr;
}

bool CCommandActions::FillMenuBar(QMenuBar& bar, int menuId)
{
    const std::vector<plat::MenuEntry>* entries = m_bundle.Menu(menuId);
    if (entries == nullptr)
        return false;
    for (const plat::MenuEntry& entry : *entries) {
        switch (entry.kind) {
        case plat::MenuEntry::Kind::Popup: {
            std::unique_ptr<QMenu> popup = MakeMenu(plat::Shown(entry.text), entry.entries);
            popup->setParent(&bar, popup->windowFlags());
            bar.addMenu(popup.release());
            break;
        }
        case plat::MenuEntry::Kind::Command:
            bar.addAction(Action(entry.command));
            break;
        case plat::MenuEntry::Kind::Separator:
            bar.addSeparator();
            break;
        }
    }
    return true;
}

void CCommandActions::LoadAccelerators(int tableId)
{
    const std::vector<plat::Accelerator>* table = m_bundle.Accelerators(tableId);
    if (table == nullptr)
        return;
    std::map<int, QList<QKeySequence>> keys;
    for (const plat::Accelerator& accelerator : *table)
        keys[accelerator.command].append(QKeySequence(accelerator.key));
    for (const auto& [id, sequences] : keys)
        Action(id)->setShortcuts(sequences);
}

void CCommandActions::GroupChoice(std::initializer_list<int> ids)
{
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const int id : ids)
        group->addAction(Action(id));
}

void CCommandActions::UpdateActions()
{
    for (const auto& [id, action] : m_actions)
        Apply(*action, m_router.Update(id));
}

void CCommandActions::UpdateMenu(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (const int id = CommandOf(action); id != 0)
            Apply(*action, m_router.Update(id));
    }
}

std::unique_ptr<QMenu> CCommandActions::MakeMenu(const QString& title,
                                                 const std::vector<plat::MenuEntry>& entries)
{
    auto menu = std::make_unique<QMenu>(title);
    QMenu* shown = menu.get();
    connect(shown, &QMenu::aboutToShow, this, [this, shown] { UpdateMenu(*shown); });
    Fill(*menu, entries);
    return menu;
}

void CCommandActions::Fill(QMenu& menu, const std::vector<plat::MenuEntry>& entries)
{
    for (const plat::MenuEntry& entry : entries) {
        switch (entry.kind) {
        case plat::MenuEntry::Kind::Command:
            menu.addAction(EntryAction(menu, entry));
            break;
        case plat::MenuEntry::Kind::Separator:
            menu.addSeparator();
            break;
        case plat::MenuEntry::Kind::Popup: {
            std::unique_ptr<QMenu> popup = MakeMenu(plat::Shown(entry.text), entry.entries);
            popup->setParent(&menu, popup->windowFlags());
            menu.addMenu(popup.release());
            break;
        }
        }
    }
}

// The command's own action, unless this menu names it with other words:
// then an entry of its own that triggers the same command.
QAction* CCommandActions::EntryAction(QMenu& menu, const plat::MenuEntry& entry)
{
    const QString text = plat::Shown(entry.text);
    QAction* action = Action(entry.command);
    if (action->text().isEmpty()) {
        action->setText(text);
        if (PromptOf(entry.command).tip.isEmpty())
            action->setToolTip(PlainText(text));
    }
    if (action->text() == text)
        return action;
    auto* own = new QAction(text, &menu);
    MarkCommand(*own, entry.command);
    own->setStatusTip(action->statusTip());
    const int id = entry.command;
    connect(own, &QAction::triggered, this, [this, id] { Trigger(id); });
    return own;
}

void CCommandActions::Apply(QAction& action, const plat::CmdUI& ui) const
{
    action.setEnabled(ui.enabled);
    if (ui.checkable)
        action.setCheckable(true);
    if (action.isCheckable())
        action.setChecked(ui.checked);
    if (ui.text)
        action.setText(plat::Shown(*ui.text));
}

void CCommandActions::Trigger(int id)
{
    const QPointer<CCommandActions> alive(this);
    m_router.Route(id);
    if (alive == nullptr)
        return;
    const auto it = m_actions.find(id);
    if (it == m_actions.end())
        return;
    // The state after the command; a checked action's own toggle is undone
    // unless the command kept it, and so is the mark its choice's group took
    // from the others.
    const QActionGroup* group = it->second->actionGroup();
    for (QAction* action : group != nullptr ? group->actions() : QList<QAction*>{it->second})
        Apply(*action, m_router.Update(CommandOf(action)));
}
