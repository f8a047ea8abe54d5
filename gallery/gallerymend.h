#pragma once
// A gallery folder as a change of a symbol's two files killed part way
// leaves it, mended as that change would have ended. New and Copy write the
// picture first and take it back when the text file fails; Delete removes the
// picture first. So a picture without its text file is removed (the write
// that made it is undone), and a text file without a picture of either kind
// is removed (the delete is finished). The writers' stale temporaries go too.
#include "gallery/galleryfolder.h"

// Mends the folder of listing and drops what went from its entries; true
// when anything was removed.
bool MendGalleryFolder(GalleryListing& listing);
