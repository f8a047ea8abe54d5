#pragma once
// A view of 240 x 64 of 8 x 8 cells at zoom 2 with the select tool's
// objects: A, B and C black pictures in rows 3 and 4, and ink on the
// background at column 5; with real mouse presses, drags and rubber bands.
#include "editview/view/editcommands.h"
#include "model/displaypage.h"
#include "model/quobject.h"
#include "tests/editview/viewfixture.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace detest {

inline constexpr QRgb kPaper = 0xFFC0C0C0;
inline constexpr QRgb kInverted = 0xFF3F3F3F; // black ink inverted over paper
inline constexpr QRgb kSelectedInk = 0xFF008080;

// The four objects: A, B and C black pictures in row 3 and 4, and ink on
// the background at column 5.
inline constexpr plat::Rect kA{16, 24, 32, 40};
inline constexpr plat::Rect kB{48, 24, 64, 40};
inline constexpr plat::Rect kC{96, 24, 112, 40};
inline constexpr plat::Point kInk{40, 32};

inline std::unique_ptr<CQuObject> Black(std::uint16_t kind, const plat::Rect& rc)
{
    auto object = std::make_unique<CQuObject>(kind, rc);
    auto picture = std::make_unique<plat::MonoBitmap>(rc.Width(), rc.Height());
    picture->Fill({0, 0, rc.Width(), rc.Height()}, plat::RasterOp::Blackness);
    object->SetCurrentBitmap(std::move(picture));
    return object;
}

class SelectView : public detest::ViewOnScreen
{
  protected:
    SelectView()
    {
        window.resize(760, 260);
        fixture.m_settings.m_nDisplayZoom = 2;
        view().ResetPages();
        QApplication::processEvents();
        view().m_bActivePane = true;
        CDisplayPage& page = Page();
        page.AddObject(Black(OBJ_KIND_BITMAP, kA));
        page.AddObject(Black(OBJ_KIND_BITMAP, kB));
        page.AddObject(Black(OBJ_KIND_BITMAP, kC));
        page.GetBackground()->Fill({kInk.x, kInk.y, kInk.x + 4, kInk.y + 4}, plat::RasterOp::Blackness);
        QApplication::processEvents();
    }

    plat::Rect RectOf(int i) { return Page().GetObjectAt(i)->GetRect(); }
    bool Ink(plat::Point d) { return !Page().GetBackground()->GetPixel(d.x, d.y); }

    // The view point in the middle of display pixel d.
    QPoint At(plat::Point d) const { return {8 + d.x * 2 + 1, 8 + d.y * 2 + 1}; }
    QRgb ShownAt(plat::Point d) { return Shown().pixel(At(d)); }

    // A press at `at`; once the drag's loop runs (or after the press when
    // none does) the mouse goes along path, `during` looks at the view,
    // and the button goes up at the end, or Esc ends the drag first.
    void Press(QPoint at, std::vector<QPoint> path, Qt::KeyboardModifiers keys = {}, bool esc = false,
               std::function<void()> during = {})
    {
        const QPoint end = path.empty() ? at : path.back();
        QTimer::singleShot(0, [this, path = std::move(path), keys, esc, during = std::move(during), end] {
            for (const QPoint& p : path)
                QTest::mouseMove(viewport(), p);
            if (during)
                during();
            if (esc)
                QTest::keyClick(viewport(), Qt::Key_Escape);
            QTest::mouseRelease(viewport(), Qt::LeftButton, keys, end);
        });
        QTest::mousePress(viewport(), Qt::LeftButton, keys, at);
        QApplication::processEvents();
    }

    // A rubber band from free space: it starts at the third move, from there.
    void Band(QPoint from, QPoint to) { Band(from, std::vector<QPoint>{to}); }
    void Band(QPoint from, std::vector<QPoint> path)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport(), from + QPoint(1, 0));
        QTest::mouseMove(viewport(), from + QPoint(1, 1));
        QTimer::singleShot(0, [this, path = std::move(path)] {
            for (const QPoint& p : path)
                QTest::mouseMove(viewport(), p);
            QTest::mouseRelease(viewport(), Qt::LeftButton, {}, path.back());
        });
        QTest::mouseMove(viewport(), from + QPoint(0, 1));
        QApplication::processEvents();
    }

    bool CanUndo() { return router.Update(ID_EDIT_UNDO).enabled; }
};

} // namespace detest
