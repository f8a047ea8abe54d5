#pragma once
// A report list that marks whole rows: a row is drawn on the window colour
// whether it is selected or not, and the focused row gets a focus rectangle
// from its left edge to the list's right edge while the list has the focus.
// Cell texts that do not fit end in an ellipsis. Without a row chosen there
// is no current row either, so that the first Down chooses the first row.
#include <QStringList>
#include <QTreeWidget>

#include <vector>

class CRowListCtrl : public QTreeWidget
{
    Q_OBJECT

  public:
    explicit CRowListCtrl(QWidget* parent = nullptr);

    void AddRow(const QStringList& texts);
    // The first selected row; -1 for none.
    int GetSelectedRow() const;
    // Selects the row and makes it the focused one.
    void SelectRow(int row);

    // The area a row is marked in: from its left edge to the viewport's right edge.
    QRect RowArea(int row) const;
    // The row the focus rectangle marks: the current row while the list has
    // the focus and the row is selected, the one OK would take; -1 for none.
    int FramedRow() const;
    // Each column as wide as its title and its widest text, minimum[c] at
    // least, and no wider than the limit.
    void FitColumns(const std::vector<int>& minimum);
    // A cell's text as drawn: elided when its column is too narrow.
    QString DrawnText(int row, int column) const;

  protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QRect RowArea(const QRect& rowRect) const;
    // A column's cell less what drawRow leaves free around its text.
    QRect TextRect(const QRect& cell, int column) const;
};
