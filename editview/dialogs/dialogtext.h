#pragma once
// What the application's dialogs share: the bundle's texts as the widgets
// show them, and controls named by their ids, by which tests find them.
// OK and Cancel are named 1 and 2, the ids tests press them by.
#include "platform/codepage.h"
#include "platform/stringtable.h"

#include <QString>

#include <string>

class QDialog;
class QVBoxLayout;

inline QString ResText(int id)
{
    return plat::Shown(plat::LoadResString(id));
}

template <typename Control> Control* Named(Control* control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}

// The dialog's caption from the bundle, the dialog named by its id.
void SetTitle(QDialog* dialog, int id);
// The same for a dialog whose caption has a string id of its own.
void SetTitle(QDialog* dialog, int id, int captionId);
// OK and Cancel at the foot of the dialog, taking accept and reject.
void AddButtons(QDialog* dialog, QVBoxLayout* layout);
