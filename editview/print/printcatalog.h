#pragma once
// One display object's row in a printed catalogue (the object list and a
// dynamic gallery): name, page, size or text, options, link, and the
// pictures or extras of its kind.
#include "platform/geometry.h"

class CQuObject;
class QPainter;
class QString;
struct CEditorSettings;

// Prints the row of object at y in the painter's small font and moves y to
// where the next row starts. page is the page (from 1) the object lies on,
// below 1 for a gallery template.
void PrintCatalogEntry(QPainter& painter, const CQuObject& object, int& y, const QString& name, int page,
                       const CEditorSettings& settings, plat::Size cell);
