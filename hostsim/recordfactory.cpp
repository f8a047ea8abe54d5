/*
 * Makes records from a structure id and a class by searching one table of typed records. A pair
 * that the table lacks still gives a record, a plain CPSidStruc with the same two numbers, so a
 * reader can keep records that have no type here.
 */
#include "hostsim/recordfactory.h"

#include "hostapi/charsetrecords.h"
#include "hostapi/displayrecords.h"
#include "hostapi/dorecords.h"

namespace hostsim {

namespace {

// Strips the children and label that a typed constructor may have set, so that the fields a reader
// appends start at index 0 and not behind default ones.
template <class T> std::unique_ptr<CPSidStruc> Bare()
{
    auto record = std::make_unique<T>();
    record->RemoveAllChildren();
    record->SetLabel("");
    return record;
}

struct Entry
{
    int sid;
    int classId;
    std::unique_ptr<CPSidStruc> (*make)();
};

// Derives the class from the id, so the two columns of an object row cannot disagree.
constexpr int ObjClass(int sid)
{
    return parid::ClassOfSid(sid);
}

// A new typed record needs a row here. Without one it is made as a plain CPSidStruc, and a
// dynamic_cast to its type, such as the dump uses, gives null.
const Entry kRecords[] = {
    {parid::SidGeometry, parid::ClassGeometry, &Bare<CBP_DisplayGeometry>},
    {parid::SidDisplayHead, parid::ClassDisplayHead, &Bare<CBP_DisplayHead>},
    {parid::SidBackground, parid::ClassBackground, &Bare<CBP_Background>},
    {parid::SidPosition, parid::ClassPosition, &Bare<CBP_Position>},
    {parid::SidStaticText, ObjClass(parid::SidStaticText), &Bare<CBP_StaticText>},
    {parid::SidAnimatedSymbol, ObjClass(parid::SidAnimatedSymbol), &Bare<CBP_AnimatedSymbol>},
    {parid::SidSymbolState, ObjClass(parid::SidSymbolState), &Bare<CBP_SymbolState>},
    {parid::SidDOMdText, ObjClass(parid::SidDOMdText), &Bare<CBP_DOMdText>},
    {parid::SidDOTsWert, ObjClass(parid::SidDOTsWert), &Bare<CBP_DOTsWert>},
    {parid::SidDOWert, ObjClass(parid::SidDOWert), &Bare<CBP_DOWert>},
    {parid::SidDOZeit, ObjClass(parid::SidDOZeit), &Bare<CBP_DOZeit>},
    {parid::SidDOBmWert, ObjClass(parid::SidDOBmWert), &Bare<CBP_DOBmWert>},
    {parid::SidDOStatus, ObjClass(parid::SidDOStatus), &Bare<CBP_DOStatus>},
    {parid::SidDOVerriegelung, ObjClass(parid::SidDOVerriegelung), &Bare<CBP_DOVerriegelung>},
    {parid::SidUserSets, parid::ClassUserSets, &Bare<CBP_UserCharSets>},
    {parid::SidCharSet, parid::ClassCharSet, &Bare<CBP_CharSet>},
    {parid::SidCharacter, parid::ClassCharacter, &Bare<CCharacter2Pixel>},
    {parid::SidCharPixels, parid::ClassCharPixels, &Bare<CBP_CharPixels>},
};

} // namespace

std::unique_ptr<CPSidStruc> MakeRecord(int sid, int classId)
{
    // Both numbers must match: a known id with a different class gets the plain record.
    for (const Entry& e : kRecords)
        if (e.sid == sid && e.classId == classId)
            return e.make();
    return std::make_unique<CPSidStruc>(sid, classId);
}

} // namespace hostsim
