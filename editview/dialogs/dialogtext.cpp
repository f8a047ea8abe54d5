/*
 * Gives dialogs their object name, their caption from the string resources and their OK and Cancel
 * buttons.
 */
#include "editview/dialogs/dialogtext.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

void SetTitle(QDialog* dialog, int id)
{
    // One id serves as both object name and caption here.
    SetTitle(dialog, id, id);
}

void SetTitle(QDialog* dialog, int id, int captionId)
{
    dialog->setObjectName(QString::number(id));
    dialog->setWindowTitle(ResText(captionId));
}

void AddButtons(QDialog* dialog, QVBoxLayout* layout)
{
    // The dialog is the parent and so deletes the button box with itself.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}
