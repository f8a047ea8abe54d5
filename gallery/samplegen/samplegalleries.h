#pragma once
// The sample's dynamic galleries and its galleries of faulty files.
namespace samplelib {

class LibraryWriter;

// "bml\Indicators": four-state templates; "bml\Fields": a template of every
// data-object kind.
void WriteTemplateGalleries(LibraryWriter& out);

// "bmp\Faulty" and "bml\Faulty": one good symbol beside one faulty file of
// each kind; "bmp\Untitled": a folder without a title, which is no gallery.
void WriteFaultyGalleries(LibraryWriter& out);

} // namespace samplelib
