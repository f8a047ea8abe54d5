#pragma once
// A document of the sample geometry (240 x 64 pixels, 8 x 8 cells, lines 16
// pixels high) with one fresh page, the text font's 128 glyphs, a private
// folder for page files, and pages with every kind of object on them.
#include "model/displaypage.h"
#include "model/quobject.h"
#include "model/vplfile.h"
#include "platform/stringtable.h"
#include "tests/model/bytebuilder.h"
#include "tests/support/modelfixture.h"
#include "tests/support/pattern.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vpltest {

using detest::Bytes;
using detest::Pattern;

inline Bytes ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Code page 932: two kanji, a half-width katakana and ASCII.
inline const std::string kKanji = "\x93\xfa\x96\x7b\xb1"
                                  "AB";

class VplTest : public ::testing::Test
{
  protected:
    VplTest()
    {
        CDeviceEnvironment& env = model.m_env;
        env.m_docGeometry.width = env.m_geometry.width;
        env.m_docGeometry.height = env.m_geometry.height;
        env.m_docGeometry.charWidth = env.m_geometry.charWidth;
        env.m_docGeometry.charHeight = env.m_geometry.charHeight;
        plat::StringTable& strings = plat::StringTable::Run();
        strings.Set(3096, "not written %s");
        strings.Set(3097, "not read %s");
        strings.Set(3098, "unknown %s");
        strings.Set(3099, "geometry %s %d %d %d %d");
        // The placeholder texts of kinds 4 to 10, so that pages are the same in every run.
        const char* placeholders[] = {"Text", "TS.00", "000.0", "00:00:00", "BM value", "Status", "Interl."};
        for (int i = 0; i < 7; ++i)
            strings.Set(3120 + i, placeholders[i]);
        Doc().OnNewDocument({});
        for (int i = 0; i < 128; ++i)
            glyphs.push_back(i % 9 == 4 ? nullptr : Pattern(8, 8, i));
    }

    CDoc& Doc() { return model.m_doc; }
    CPageList& Pages() { return model.Pages(); }
    CDisplayPage& Page() { return *Pages().GetCurrentPage(); }
    plat::DisplayGeometry Geometry() const { return {240, 64, 8, 8}; }
    std::filesystem::path File(const std::string& name) const
    {
        return std::filesystem::path(dir.path().toStdString()) / name;
    }
    Bytes Encode() const { return EncodeVpl(Geometry(), *model.Pages().GetCurrentPage(), glyphs).value(); }

    // An object of every kind after the lines, each with its own settings
    // and state bitmaps whose widths reach every padding case.
    void AddEveryKind(CDisplayPage& page)
    {
        for (std::uint16_t kind = 0; kind <= kLastObjectKind; ++kind) {
            const int left = 8 * (kind % 6) * 5;
            const int top = 16 + 16 * (kind / 6);
            auto object = std::make_unique<CQuObject>(kind, plat::Rect{left, top, left + 16, top + 16},
                                                      page.GetContext());
            object->SetOption(kind % 2);
            object->SetStartFlag(kind == 6 ? 1 : 0);
            object->SetParam2(0x10000u + kind);
            object->m_dwParam3 = 0xA5A50000u + kind;
            if (kind == OBJ_KIND_SYMBOL || kind == OBJ_KIND_SYMBOL2) {
                const int widths[] = {1, 15, 17, 33};
                for (unsigned s = 0; s < 4; ++s)
                    object->SetStateBitmap(
                        s, Pattern(widths[s], 5 + static_cast<int>(s), kind + static_cast<int>(s)));
                object->SetState(3);
            } else if (kind != OBJ_KIND_ANWTEXT) {
                object->SetCurrentBitmap(Pattern(16, 16, kind));
            }
            page.AddObject(std::move(object));
        }
    }

    // Double-byte texts (code page 932) on a page that AddEveryKind filled;
    // a text of 300 bytes takes the long length prefix.
    static void AddDoubleByteTexts(CDisplayPage& page)
    {
        page.GetObjectAt(0)->SetText(CDisplayPage::FitLineText(kKanji, CDisplayPage::kTitleCells));
        page.GetObjectAt(2)->SetText(kKanji);
        page.GetObjectAt(4)->SetText(std::string(150, '\x82') + std::string(150, '\xa0'));
        CQuObject& states = *page.GetObjectAt(2 + OBJ_KIND_ANWTEXT);
        states.SetStateText0("\x83\x41");
        states.SetStateText3("\x83\x41\x83\x43");
    }

    detest::ModelFixture model;
    GlyphList glyphs;
    QTemporaryDir dir;
};

} // namespace vpltest
