/*
 * Paints a monochrome picture, its white made see-through, in a frameless window that lets mouse
 * events through. Begin builds the window hidden, Enter places and shows it, Move shifts it and
 * End destroys it; Enter and Move do nothing while no window exists.
 */
#include "gallery/dragimage.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

class DragWindow : public QWidget
{
  public:
    explicit DragWindow(QPixmap pixmap)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus),
          m_pixmap(std::move(pixmap))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFixedSize(m_pixmap.size());
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Source mode copies the picture's alpha as it stands instead of blending it over the
        // window's old pixels.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(0, 0, m_pixmap);
    }

  private:
    QPixmap m_pixmap;
};

// Black pixels opaque, white ones transparent.
QPixmap MaskedPicture(const plat::MonoBitmap& picture)
{
    QImage image = picture.ToImage();
    image.setColorTable({qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 0)});
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace

CDragImage::CDragImage() = default;

// Defined here because unique_ptr needs the complete QWidget to delete the window, and the header
// only declares it.
CDragImage::~CDragImage() = default;

void CDragImage::Begin(const plat::MonoBitmap& picture, QPoint hotSpot)
{
    m_window = std::make_unique<DragWindow>(MaskedPicture(picture));
    m_hotSpot = hotSpot;
}

void CDragImage::Enter(QPoint global)
{
    if (!m_window)
        return;
    Move(global);
    m_window->show();
}

void CDragImage::Move(QPoint global)
{
    // With the hot spot at (10, 5) and the pointer at (300, 200), the window's corner goes to
    // (290, 195).
    if (m_window)
        m_window->move(global - m_hotSpot);
}

void CDragImage::End()
{
    m_window.reset();
}
