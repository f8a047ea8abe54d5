/*
 * Sets up a flat list in which whole rows are selected, one at most, and translates between that
 * selection and a row index.
 */
#include "editview/rowlistctrl.h"

CRowListCtrl::CRowListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

int CRowListCtrl::GetSelectedRow() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.front());
}

void CRowListCtrl::SelectRow(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    // A row out of range has no item, and the selection then stays as it was.
    if (item == nullptr)
        return;
    setCurrentItem(item);
    item->setSelected(true);
}
