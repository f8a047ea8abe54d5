#pragma once
// The picture that follows the pointer while a symbol is dragged from the
// gallery: a small window above all others that takes no input, showing
// the symbol's black pixels (white ones are see-through) with the pointer
// at the hot spot.
#include "platform/monobitmap.h"

#include <QPoint>

#include <memory>

class QWidget;

class CDragImage
{
  public:
    CDragImage();
    ~CDragImage();
    CDragImage(const CDragImage&) = delete;
    CDragImage& operator=(const CDragImage&) = delete;

    // Takes the picture; hotSpot is the pointer's place in it.
    void Begin(const plat::MonoBitmap& picture, QPoint hotSpot);
    // Shows the picture with its hot spot at a point of the screen.
    void Enter(QPoint global);
    void Move(QPoint global);
    // Hides it and lets the picture go.
    void End();

    bool IsActive() const { return m_window != nullptr; }
    // The window while a drag runs; null otherwise.
    const QWidget* Window() const { return m_window.get(); }

  private:
    std::unique_ptr<QWidget> m_window;
    QPoint m_hotSpot;
};
