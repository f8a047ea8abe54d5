/*
 * Builds a dialog around a single row list control and keeps the object pointer and context it was
 * given. Dialog and list carry their resource numbers as Qt object names, so they can be found by
 * number.
 */
#include "editview/linkdlg.h"

#include "editview/rowlistctrl.h"

#include <QVBoxLayout>

CDataObjectLinkDlg::CDataObjectLinkDlg(CQuObject* pObject, const LinkDialogContext& context, QWidget* pParent)
    : QDialog(pParent), m_pObject(pObject), m_context(context)
{
    setObjectName(QString::number(IDD));
    auto* layout = new QVBoxLayout(this);
    m_pList = new CRowListCtrl(this);
    m_pList->setObjectName(QString::number(IDC_ROW_LIST));
    layout->addWidget(m_pList);
}

CDataObjectLinkDlg::~CDataObjectLinkDlg() = default;

void CDataObjectLinkDlg::accept()
{
    QDialog::accept();
}

void CDataObjectLinkDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}

void CDataObjectLinkDlg::FillRows() {}

void CDataObjectLinkDlg::PlaceBesideObject() {}
