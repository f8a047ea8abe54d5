/*
 * Asks for one line of text, limited in device cells, and hands it back only when the character
 * table can draw all of it. While the user edits, the validator refuses or shortens input against
 * the last text it took. On OK, accept() encodes the text in the current code page and looks up
 * each character's glyph; it then either stores the text and closes, or names the missing
 * characters and stays open.
 */
#include "editview/textentrydlg.h"

#include "hostapi/evchardeftable.h"
#include "model/textrenderer.h"
#include "platform/codepage.h"
#include "platform/messageservice.h"
#include "platform/pixelart.h"
#include "platform/stringtable.h"
#include "res/resourceids.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

// A line edit's own limit counts UTF-16 units; the device counts cells, and a
// character that the run's code page cannot hold would come back as '?'.
// What was inserted past the limit is cut at it, as the platform's edit
// control cuts a paste; a keystroke at the limit is refused.
class CellValidator : public QValidator
{
  public:
    CellValidator(int maxCells, QObject* parent) : QValidator(parent), m_maxCells(maxCells) {}

    State validate(QString& input, int& pos) const override
    {
        const plat::CodePage& cp = plat::CodePage::Current();
        // The round trip shows up characters the code page lacks, since they come back changed. A
        // '?' the user typed survives it and is accepted.
        if (cp.ToQString(cp.FromQString(input)) != input)
            return Invalid;
        if (Cells(input) <= m_maxCells) {
            m_last = input;
            return Acceptable;
        }
        // The inserted part lies between what the last text and the input
        // share at their start and at their end.
        const qsizetype size = input.size();
        qsizetype head = 0;
        // With a limit of 5, going from "ABCD" to "ABxyzCD" gives head 2, tail 2 and the insertion
        // "xyz", which is cut to "x"; the edit then holds "ABxCD" with the cursor at 3.
        while (head < m_last.size() && head < size && m_last[head] == input[head])
            ++head;
        qsizetype tail = 0;
        // The tail may use only what the head left over, so the two cannot overlap: "AA" grown to
        // "AAA" gives head 2, tail 0 and one inserted character.
        while (tail < m_last.size() - head && tail < size - head &&
               m_last[m_last.size() - 1 - tail] == input[size - 1 - tail])
            ++tail;
        // Every character takes a cell at least.
        QString inserted = input.mid(head, std::min<qsizetype>(size - head - tail, std::max(0, m_maxCells)));
        const QString before = input.left(head);
        const QString after = input.right(tail);
        // Each round encodes the whole text again, so the first cut above also bounds the work for
        // a huge paste. A surrogate pair goes as one, so that no half of it stays behind.
        while (!inserted.isEmpty() && Cells(before + inserted + after) > m_maxCells)
            inserted.chop(inserted.size() >= 2 && inserted.back().isLowSurrogate() ? 2 : 1);
        // Nothing of the insertion fits. Invalid makes the line edit go back to its previous text.
        if (inserted.isEmpty() || Cells(before + inserted + after) > m_maxCells)
            return Invalid;
        // Both are references into the line edit's state: writing them replaces the shown text and
        // puts the cursor behind what was kept.
        input = before + inserted + after;
        pos = static_cast<int>(head + inserted.size());
        m_last = input;
        return Acceptable;
    }

  private:
    static int Cells(const QString& text)
    {
        // One encoded byte is one cell, so a double-byte character counts as two.
        return static_cast<int>(plat::CodePage::Current().FromQString(text).size());
    }

    int m_maxCells;
    // The last text taken.
    mutable QString m_last;
};

void SetPicture(QPushButton* button, const QImage* picture, qreal ratio)
{
    if (button == nullptr || picture == nullptr || picture->isNull())
        return;
    // Rounded up to a whole factor, so a ratio of 1.25 gives pictures at scale 2. Without a
    // picture the button keeps its standard look.
    const int scale = std::max(1, static_cast<int>(std::ceil(ratio)));
    button->setIcon(QIcon(QPixmap::fromImage(plat::PixelArtAt(*picture, scale))));
}

} // namespace

// The table is kept as a pointer until accept() reads it, so it must outlive the dialog. The
// button pictures are used only during construction.
CTextEntryDlg::CTextEntryDlg(int x, int y, const std::string& text, int nMaxChars,
                             const CEVCharDefTable* table, ButtonPictures pictures, QWidget* parent)
    : QDialog(parent), m_nPosX(x), m_nPosY(y), m_pCharDefTable(table)
{
    setObjectName(QString::number(IDD));
    const plat::CodePage& cp = plat::CodePage::Current();
    setWindowTitle(cp.ToQString(plat::LoadResString(IDS_TEXT_ENTRY_CAPTION)));
    auto* layout = new QVBoxLayout(this);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QString::number(IDC_ENTRY_TEXT));
    // Installed before the text is set, so the starting text passes through it too and becomes the
    // base for comparing the first edit. A negative limit counts as 0.
    m_pEdit->setValidator(new CellValidator(std::max(0, nMaxChars), m_pEdit));
    m_pEdit->setText(cp.ToQString(text));
    layout->addWidget(m_pEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setObjectName("1");
    cancel->setObjectName("2");
    SetPicture(ok, pictures.ok, devicePixelRatioF());
    SetPicture(cancel, pictures.cancel, devicePixelRatioF());
    connect(buttons, &QDialogButtonBox::accepted, this, &CTextEntryDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTextEntryDlg::reject);
    layout->addWidget(buttons);
}

void CTextEntryDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Comes after the base handler, which may place the dialog itself and would override an
    // earlier move.
    move(m_nPosX, m_nPosY);
}

std::vector<std::string> CTextEntryDlg::FindUndrawableChars(const CEVCharDefTable* table,
                                                            const std::string& text)
{
    std::vector<std::string> missing;
    plat::MonoBitmap glyph(1, 1);
    // Offsets and cell counts index the encoded bytes, so a two-cell character is copied whole.
    // Repeated characters are listed each time they occur, and a null table makes all of them
    // missing.
    for (const DeviceChar& c : SplitDeviceText(text)) {
        if (table == nullptr || !table->GetBitmap(glyph, c.code))
            missing.push_back(
                text.substr(static_cast<std::size_t>(c.offset), static_cast<std::size_t>(c.cells)));
    }
    return missing;
}

void CTextEntryDlg::accept()
{
    const std::string text = plat::CodePage::Current().FromQString(m_pEdit->text());
    const std::vector<std::string> missing = FindUndrawableChars(m_pCharDefTable, text);
    if (missing.empty()) {
        // The result is written only on this path; after a failed check it keeps its earlier value
        // and the dialog stays open for correction.
        m_strEntryText = text;
        QDialog::accept();
        return;
    }
    // The characters go in as they are, never as part of a format.
    std::string message = plat::LoadResString(IDS_UNDRAWABLE_CHARS);
    for (const std::string& c : missing)
        message += " [" + c + "]";
    message += "  ";
    plat::MessageService::Instance().Show({IDS_UNDRAWABLE_CHARS, message, plat::MsgButtons::Ok});
    m_pEdit->setFocus();
}
