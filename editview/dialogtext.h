#pragma once
// What the application's dialogs share: the bundle's texts as the widgets
// show them, and controls named by their ids, by which tests find them.
#include "platform/codepage.h"
#include "platform/stringtable.h"

#include <QString>

inline QString ResText(int id)
{
    return plat::CodePage::Current().ToQString(plat::LoadResString(id));
}

template <typename Control> Control* Named(Control* control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}
