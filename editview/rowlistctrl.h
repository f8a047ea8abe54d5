#pragma once
// A report list that marks whole rows: a row is drawn on the window colour
// whether it is selected or not, and the focused row gets a focus rectangle
// across the whole width while the list has the focus. Cell texts that do not
// fit end in an ellipsis.
#include <QTreeWidget>

class CRowListCtrl : public QTreeWidget
{
    Q_OBJECT

  public:
    explicit CRowListCtrl(QWidget* parent = nullptr);

    // The first selected row; -1 for none.
    int GetSelectedRow() const;
    void SelectRow(int row);
};
