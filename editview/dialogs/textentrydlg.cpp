/*
 * Asks for one text and closes with OK only when the character table has a glyph for each of its
 * characters. The constructor turns the code-page bytes into a QString for the edit field, and
 * accept turns the entry back, because the glyph lookup goes by device character codes. A refusal
 * lists the missing characters and leaves the dialog open. m_strEntryText is set only on success,
 * so it stays empty after Cancel.
 */
#include "editview/dialogs/textentrydlg.h"

#include "editview/canvas/screenfit.h"
#include "editview/dialogs/cellvalidator.h"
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

#include <algorithm>
#include <cmath>

namespace {

void SetPicture(QPushButton* button, const QImage* picture, qreal ratio)
{
    // Without a usable picture the button keeps the look it has.
    if (button == nullptr || picture == nullptr || picture->isNull())
        return;
    // The factor is whole and at least 1: a ratio of 1.25 gives 2.
    const int scale = std::max(1, static_cast<int>(std::ceil(ratio)));
    button->setIcon(QIcon(QPixmap::fromImage(plat::PixelArtAt(*picture, scale))));
}

} // namespace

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
    // A negative limit counts as 0. The edit field is the validator's parent and deletes it;
    // setValidator alone would not take ownership.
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
    // QDialog's own handler may position a dialog that was not moved before, so the move has to
    // follow it.
    move(KeepOnScreen(*this, {m_nPosX, m_nPosY}));
}

std::vector<std::string> CTextEntryDlg::FindUndrawableChars(const CEVCharDefTable* table,
                                                            const std::string& text)
{
    std::vector<std::string> missing;
    // Only the result of the lookup matters here; whatever is drawn into this bitmap is dropped.
    plat::MonoBitmap glyph(1, 1);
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
    // QDialog::accept was not called, so the entry is still there to be corrected.
    m_pEdit->setFocus();
}
