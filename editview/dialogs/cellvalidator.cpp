/*
 * Accepts text that survives the code page and fits the cell limit, cutting newly inserted text
 * where it does not fit. Each accepted text is kept in m_last, with which the next input is
 * compared to find the insertion. A refusal leaves m_last as it was.
 */
#include "editview/dialogs/cellvalidator.h"

#include "platform/codepage.h"

#include <algorithm>

QValidator::State CellValidator::validate(QString& input, int& pos) const
{
    const plat::CodePage& cp = plat::CodePage::Current();
    if (cp.ToQString(cp.FromQString(input)) != input)
        return Invalid;
    if (Cells(input) <= m_maxCells) {
        m_last = input;
        return Acceptable;
    }
    // The inserted part lies between what the last text and the input
    // share at their start and at their end.
    const qsizetype size = input.size();
    // With a limit of 5 and one cell per character, "abcd" turned into "abXYZcd" has head 2 and
    // tail 2, and "XYZ" is cut to "X".
    qsizetype head = 0;
    while (head < m_last.size() && head < size && m_last[head] == input[head])
        ++head;
    // The tail may not reach into the head, or characters would count twice: "aa" grown to "aaa"
    // has head 2 and tail 0.
    qsizetype tail = 0;
    while (tail < m_last.size() - head && tail < size - head &&
           m_last[m_last.size() - 1 - tail] == input[size - 1 - tail])
        ++tail;
    // Every character takes a cell at least.
    QString inserted = input.mid(head, std::min<qsizetype>(size - head - tail, std::max(0, m_maxCells)));
    const QString before = input.left(head);
    const QString after = input.right(tail);
    // A surrogate pair is dropped whole, so that no half character is left.
    while (!inserted.isEmpty() && Cells(before + inserted + after) > m_maxCells)
        inserted.chop(inserted.size() >= 2 && inserted.back().isLowSurrogate() ? 2 : 1);
    if (inserted.isEmpty() || Cells(before + inserted + after) > m_maxCells)
        return Invalid;
    input = before + inserted + after;
    pos = static_cast<int>(head + inserted.size());
    m_last = input;
    return Acceptable;
}

int CellValidator::Cells(const QString& text)
{
    return static_cast<int>(plat::CodePage::Current().FromQString(text).size());
}
