/*
 * Gives each data-object record its label and its fields in a fixed order. Five of the records
 * start with the pair from AddInvOptionAndLink; the other two add their link themselves because
 * their layout differs.
 */
#include "hostapi/dorecords.h"

void CBP_DORecord::AddInvOptionAndLink()
{
    AddBool("invopt", false);
    AddInt("link", 0);
}

CBP_DOMdText::CBP_DOMdText() : CBP_DORecord(parid::SidDOMdText, 1)
{
    SetLabel("mdtext");
    AddInvOptionAndLink();
}

CBP_DOTsWert::CBP_DOTsWert() : CBP_DORecord(parid::SidDOTsWert, 1)
{
    SetLabel("tswert");
    AddInvOptionAndLink();
}

CBP_DOStatus::CBP_DOStatus() : CBP_DORecord(parid::SidDOStatus, 1)
{
    SetLabel("status");
    AddInvOptionAndLink();
}

CBP_DOWert::CBP_DOWert() : CBP_DORecord(parid::SidDOWert, 1)
{
    SetLabel("wert");
    AddInvOptionAndLink();
    AddInt("format", 0);
    AddBool("flag", false);
}

CBP_DOZeit::CBP_DOZeit() : CBP_DORecord(parid::SidDOZeit, 1)
{
    SetLabel("zeit");
    AddInvOptionAndLink();
    AddTextRef("text", {});
    AddInt("extra", 1);
}

CBP_DOBmWert::CBP_DOBmWert() : CBP_DORecord(parid::SidDOBmWert, 2)
{
    SetLabel("bmwert");
    AddBool("invopt", false);
    // This field stands between invopt and link, so AddInvOptionAndLink would give the wrong order
    // here.
    AddInt("widthflag", 0);
    AddInt("link", 0);
}

// Has a link but no invopt, and derives from CBP_LinkedRecord directly, the type LinkedObjects
// looks for.
CBP_DOVerriegelung::CBP_DOVerriegelung() : CBP_LinkedRecord(parid::SidDOVerriegelung, 0)
{
    SetLabel("verriegelung");
    AddInt("link", 0);
}
