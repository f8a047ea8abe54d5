#pragma once
// The sample's dynamic galleries and its galleries of faulty files.
namespace samplelib {

class LibraryWriter;

// "bml\indicators": four-state templates; "bml\fields": a template of every
// data-object kind.
void WriteTemplateGalleries(LibraryWriter& out);

// "bmp\faulty" and "bml\faulty": one good symbol beside one faulty file of
// each kind; "bmp\untitled": a folder without a title, which is no gallery.
void WriteFaultyGalleries(LibraryWriter& out);

} // namespace samplelib
