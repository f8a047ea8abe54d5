#pragma once
// A gallery folder mended where a change of a symbol's two files was killed
// part way, and nowhere else. Only what this program's writers left and can
// prove theirs goes: their stale temporaries, and the half of a pair that a
// record left by a killed change names (gallery/symbolrecord.h), while it is
// still as the record names it and its other half is missing. Everything
// else (a text without a picture, a picture without a text, another user's
// file, a file another running editor is writing) is passed over and stays.
// All removal happens inside the folder as it was opened, never by a path,
// so a folder swapped for a link meanwhile cannot aim it elsewhere.
#include "gallery/galleryfolder.h"
#include "platform/ipcfd.h"

#include <filesystem>
#include <vector>

// The gallery folder at folder, opened without following a link at it or at
// its kind folder; not valid when it cannot be opened so.
plat::UniqueFd OpenGalleryFolder(const std::filesystem::path& folder);

// Mends the opened folder and drops what went from entries; true when
// anything was removed.
bool MendGalleryFolder(int folder, std::vector<FolderEntry>& entries);

// The same for the folder of listing.
bool MendGalleryFolder(GalleryListing& listing);
