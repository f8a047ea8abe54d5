// The mode popup of the main menu: only the popup the view put in ever
// leaves the bar, also after a mode menu could not be loaded.
#include "editview/view/modemenu.h"

#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <set>

namespace {

class ModeMenu : public ::testing::Test
{
  protected:
    ModeMenu()
    {
        for (const char* title : {"File", "Edit", "View", "Display", "Gallery", "Window", "Help"})
            bar.addMenu(title);
    }

    std::string Titles() const
    {
        std::string titles;
        for (const QAction* action : bar.actions())
            titles += (titles.empty() ? "" : " ") + action->text().toStdString();
        return titles;
    }

    CModeMenu::Loader Loader()
    {
        return [this](int id) -> std::unique_ptr<QMenu> {
            if (missing.count(id))
                return nullptr;
            auto menu = std::make_unique<QMenu>();
            menu->addAction(QString::number(id));
            return menu;
        };
    }

    QMenuBar bar;
    std::set<int> missing;
};

TEST_F(ModeMenu, ReplacesOnlyItsOwnPopup)
{
    CModeMenu modes(bar, 5, Loader());
    modes.Show(0, "Mode");
    EXPECT_EQ(Titles(), "File Edit View Display Gallery Mode Window Help");
    ASSERT_NE(modes.Current(), nullptr);
    EXPECT_EQ(modes.Current()->actions().front()->text(), "102");

    missing = {103};
    modes.Show(1, "Mode");
    EXPECT_EQ(Titles(), "File Edit View Display Gallery Window Help");
    EXPECT_EQ(modes.Current(), nullptr);
    // With no mode popup in the bar, nothing else is taken out.
    modes.Show(1, "Mode");
    EXPECT_EQ(Titles(), "File Edit View Display Gallery Window Help");

    modes.Show(2, "Mode");
    EXPECT_EQ(Titles(), "File Edit View Display Gallery Mode Window Help");
    EXPECT_EQ(modes.Current()->actions().front()->text(), "104");
}

TEST_F(ModeMenu, FirstMenuMissingTakesNothingOut)
{
    missing = {102};
    CModeMenu modes(bar, 5, Loader());
    modes.Show(0, "Mode");
    modes.Show(0, "Mode");
    EXPECT_EQ(Titles(), "File Edit View Display Gallery Window Help");
    modes.Show(1, "Mode");
    EXPECT_EQ(Titles(), "File Edit View Display Gallery Mode Window Help");
}

} // namespace
