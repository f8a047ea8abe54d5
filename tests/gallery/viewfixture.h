#pragma once
// A gallery view on a test library, shown offscreen, with links that record
// what the view asks of the edit view and the frame.
#include "gallery/viewgallery.h"
#include "tests/gallery/libraryfixture.h"

#include <QTest>

#include <map>
#include <string>
#include <vector>

namespace detest {

struct ShownMenu
{
    int menuId = 0;
    QPoint global;
    std::map<int, std::string> relabel;
};

class ViewFixture : public LibraryFixture
{
  public:
    ViewFixture()
    {
        plat::StringTable::Run().Set(3019, "New symbol...");
        plat::StringTable::Run().Set(3020, "New template...");
        plat::StringTable::Run().Set(57345, "Ready");
        m_settings.m_nSymMagMin = 40;
        m_settings.m_nSymMagMax = 80;
        view.SetLinks(Links());
        view.resize(200, 300);
        view.show();
        static_cast<void>(QTest::qWaitForWindowExposed(&view));
        // Each test gives the focus itself.
        view.clearFocus();
        view.ReleaseActivePaneMark();
    }

    CGalleryLinks Links()
    {
        CGalleryLinks links;
        links.loadGalleryItem = [this] { taken.push_back(view.Library().m_nSel); };
        links.showsPages = [this] { return editMode == 0; };
        links.showSymbolMode = [this] { editMode = 1; };
        links.showStateMode = [this] { editMode = 2; };
        links.isSymbolModified = [this] { return symbolModified; };
        links.areStatesModified = [this] { return statesModified; };
        links.saveSymbolBitmap = [this] {
            ++saved;
            return savesWork;
        };
        links.applyStates = [this] {
            ++applied;
            return savesWork;
        };
        links.getDisplayScreenRect = [this] { return dropArea; };
        links.deselectForStamp = [this] { ++deselected; };
        links.takeDrag = [this] { ++tookDrag; };
        links.showContextMenu = [this](int id, QPoint global, const std::map<int, std::string>& relabel) {
            menus.push_back({id, global, relabel});
        };
        links.setMenuText = [this](int id, const std::string& text) { menuTexts[id] = text; };
        links.setStatusText = [this](const std::string& text) { status = text; };
        links.routeCommand = [this](int id) {
            routed.push_back(id);
            return true;
        };
        return links;
    }

    // A static gallery "bmp\s" of n symbols of 16 x 8 named s0, s1, ...,
    // scanned and loaded.
    void LoadStatic(int n)
    {
        AddGallery("bmp\\s", "S");
        for (int i = 0; i < n; ++i)
            AddBmp("bmp\\s", plat::Format("%08d", i), Picture(16, 8, i), "s" + std::to_string(i));
        Load("bmp\\s");
    }

    void Load(const std::string& galleryPath)
    {
        view.ScanGalleries();
        m_settings.m_strSelGallery = galleryPath;
        view.LoadGallery();
        taken.clear();
    }

    QPoint CellCentre(int i) const { return view.GetItemRect(i).center(); }

    CViewGallery view{m_env, m_settings, 'a'};
    std::vector<int> taken;
    int editMode = 0;
    bool symbolModified = false;
    bool statesModified = false;
    int saved = 0;
    int applied = 0;
    // What the save and the apply end with: false as when the file could not be written.
    bool savesWork = true;
    QRect dropArea{-100, -100, 1, 1};
    int deselected = 0;
    int tookDrag = 0;
    std::vector<ShownMenu> menus;
    std::map<int, std::string> menuTexts;
    std::string status;
    std::vector<int> routed;
};

} // namespace detest
