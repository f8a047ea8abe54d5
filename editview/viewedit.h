#pragma once
// The edit view: the display being edited, its pages and the layout undo
// stack. It also draws every device text with the device's character set.
#include "platform/monobitmap.h"

#include <QAbstractScrollArea>

#include <memory>
#include <string>

class CViewEdit : public QAbstractScrollArea
{
    Q_OBJECT

  public:
    explicit CViewEdit(QWidget* parent = nullptr);
    ~CViewEdit() override;
    CViewEdit(const CViewEdit&) = delete;
    CViewEdit& operator=(const CViewEdit&) = delete;

    // A new bitmap of text.size() character cells by two cell rows, the
    // device glyph of each character drawn at the cell of its first byte;
    // null when no bitmap can be made.
    std::unique_ptr<plat::MonoBitmap> RenderText(std::string text);
};
