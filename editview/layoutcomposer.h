#pragma once
// The layout picture of one page: its background, objects, page label,
// selection, grid and link colouring, enlarged by the zoom, inside the
// bevel frame or, when the device picture surrounds it, without one. The
// frame and the grid are kept between paints and made anew only when the
// display's size, the cell size, the zoom or the surround change.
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

    // Draws the part area of the picture anew and returns the whole picture.
    const QImage& Compose(const LayoutScene& scene, const QRect& area);
    const QImage& Compose(const LayoutScene& scene);
    // The next composition makes the frame and the grid anew.
    void Invalidate() { m_key.reset(); }

  private:
    struct Key
    {
        plat::Size display;
        plat::Size cell;
        int zoom = 0;
        bool framed = false;
        friend bool operator==(const Key&, const Key&) = default;
    };
    void Rebuild(const LayoutScene& scene);
    void DrawObjects(const LayoutScene& scene, bool selected, const QRect& clip);

    std::optional<Key> m_key;
    QImage m_picture;
    plat::MonoBitmap m_grid{1, 1};
};
