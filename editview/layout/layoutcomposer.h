#pragma once
// The layout picture of one page: its background, objects, page label,
// selection, grid and link colouring, enlarged by the zoom, inside the
// bevel frame or, when the device picture surrounds it, without one. Only
// the part that is asked for is made, so a paint costs what the window
// shows, not what the display holds at the zoom; the part's pixels are kept
// between paints so that a paint does not map fresh memory.
#include "model/editorsettings.h"
#include "platform/geometry.h"
#include "platform/monobitmap.h"

#include <QImage>

#include <optional>

class CDisplayPage;

// What the layout picture shows; the edit view fills it from its state and
// the settings.
struct LayoutScene
{
    const CDisplayPage* page = nullptr; // null: empty paper
    plat::Size display;                 // the display in pixels
    plat::Size cell;                    // a character cell in pixels
    int zoom = 1;                       // 1 to 4
    bool inDevicePicture = false;       // no frame: the device picture surrounds the display
    bool grid = false;
    bool showObjects = false;
    bool activePane = true;
    // A drag of the selection has moved: the selection is drawn by the
    // drag's feedback, its old place is empty paper.
    bool dragMoved = false;
    std::optional<plat::Rect> region;
    COLORREF displayColor = 0xC0C0C0;
    COLORREF backgroundColor = 0x808000;
};

class CLayoutComposer
{
  public:
    // Frame width on each side of the display when there is a frame.
    static constexpr int kFrame = 4;

    // The display at the zoom, with the frame around it unless the device
    // picture surrounds it.
    static plat::Size PictureSize(const LayoutScene& scene);
    // Where display pixel (0, 0) lies in the picture.
    static int Margin(const LayoutScene& scene) { return scene.inDevicePicture ? 0 : kFrame; }

    // The part area of the picture (within the picture), made anew; Origin()
    // tells where its top-left lies in the whole picture. Valid until the
    // next composition.
    const QImage& Compose(const LayoutScene& scene, const QRect& area);
    // The whole picture.
    const QImage& Compose(const LayoutScene& scene);
    QPoint Origin() const { return m_origin; }

  private:
    void DrawObjects(const LayoutScene& scene, bool selected, const QRect& clip);

    QImage m_store;
    QImage m_picture;
    QPoint m_origin;
};
