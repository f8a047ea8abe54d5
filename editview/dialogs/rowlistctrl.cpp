#include "editview/dialogs/rowlistctrl.h"

#include <QHeaderView>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A name longer than this is cut with an ellipsis all the same.
constexpr int kMaxColumnWidth = 400;

} // namespace

CRowListCtrl::CRowListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void CRowListCtrl::AddRow(const QStringList& texts)
{
    auto* item = new QTreeWidgetItem(texts);
    for (int column = 0; column < texts.size(); ++column)
        item->setTextAlignment(column, Qt::AlignLeft);
    addTopLevelItem(item);
}

int CRowListCtrl::GetSelectedRow() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.front());
}

void CRowListCtrl::SelectRow(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr)
        return;
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

QRect CRowListCtrl::RowArea(int row) const
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr)
        return {};
    return RowArea(visualItemRect(item));
}

QRect CRowListCtrl::RowArea(const QRect& rowRect) const
{
    QRect area = rowRect;
    area.setLeft(header()->sectionViewportPosition(0));
    area.setRight(std::max(area.right(), viewport()->width() - 1));
    return area;
}

int CRowListCtrl::FramedRow() const
{
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid() ||
        !selectionModel()->isRowSelected(current.row(), current.parent()))
        return -1;
    return current.row();
}

QRect CRowListCtrl::TextRect(const QRect& cell, int column) const
{
    const int offset = 2 * fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // The first column's text sits half an offset in; the others are narrowed on both sides.
    return column == 0 ? cell.adjusted(offset / 2, 0, offset / 2 - offset, 0)
                       : cell.adjusted(offset, 0, -offset, 0);
}

void CRowListCtrl::FitColumns(const std::vector<int>& minimum)
{
    // The real width, not the rounded advance: a text a fraction wider than
    // its rounded advance would be elided.
    const QFontMetricsF metrics(font());
    for (int column = 0; column < columnCount(); ++column) {
        const QRect probe(0, 0, 0, 1);
        const int margin = -TextRect(probe, column).width();
        int width = std::max(
            header()->sectionSizeHint(column),
            column < static_cast<int>(minimum.size()) ? minimum[static_cast<std::size_t>(column)] : 0);
        for (int row = 0; row < topLevelItemCount(); ++row)
            width = std::max(width, static_cast<int>(std::ceil(
                                        metrics.horizontalAdvance(topLevelItem(row)->text(column)))) +
                                        margin);
        setColumnWidth(column, std::min(width, kMaxColumnWidth));
    }
}

QString CRowListCtrl::DrawnText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr)
        return {};
    const QRect cell(header()->sectionViewportPosition(column), 0, header()->sectionSize(column), 1);
    return fontMetrics().elidedText(item->text(column), Qt::ElideRight, TextRect(cell, column).width());
}

void CRowListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    painter->save();
    const QRect area = RowArea(option.rect);
    // Selected or not, the row stays on the window colour: only the focus rectangle marks it.
    painter->fillRect(area, palette().color(QPalette::Base));
    painter->setPen(palette().color(QPalette::Text));
    for (int column = 0; column < header()->count(); ++column) {
        const QString text = index.siblingAtColumn(column).data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QRect cell(header()->sectionViewportPosition(column), option.rect.top(),
                         header()->sectionSize(column), option.rect.height());
        const QRect textRect = TextRect(cell, column);
        if (textRect.width() <= 0)
            continue;
        const int alignment = index.siblingAtColumn(column).data(Qt::TextAlignmentRole).toInt();
        const Qt::Alignment horizontal = (alignment & Qt::AlignRight) != 0     ? Qt::AlignRight
                                         : (alignment & Qt::AlignHCenter) != 0 ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
        painter->setClipRect(cell.intersected(area));
        painter->drawText(textRect, static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine,
                          DrawnText(index.row(), column));
    }
    painter->setClipping(false);
    // A dotted frame of its own: styles draw theirs only after keyboard input, or not at all.
    if (index.row() == FramedRow()) {
        painter->setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

// The focus rectangle comes and goes with the focus.
void CRowListCtrl::focusInEvent(QFocusEvent* event)
{
    // The view makes the first row current as it takes the focus; without a
    // chosen row that would frame a row OK does not take, and Down would skip it.
    const bool hadCurrent = currentIndex().isValid();
    QTreeWidget::focusInEvent(event);
    if (!hadCurrent && GetSelectedRow() < 0)
        selectionModel()->clearCurrentIndex();
    viewport()->update();
}

void CRowListCtrl::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}
