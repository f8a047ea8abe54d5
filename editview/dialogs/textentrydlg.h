#pragma once
// Asks for the text of a text object: opened at a screen point with a limit
// in cells (code-page bytes, a double-byte character counting two), and
// refusing a text with a character that the device's character table cannot
// draw.
#include <QDialog>

#include <string>
#include <vector>

class CEVCharDefTable;
class QLineEdit;

class CTextEntryDlg : public QDialog
{
    Q_OBJECT

  public:
    enum { IDD = 1042, IDC_ENTRY_TEXT = 1043 };

    // The pictures of the OK and Cancel buttons; either may be null.
    struct ButtonPictures
    {
        const QImage* ok = nullptr;
        const QImage* cancel = nullptr;
    };

    CTextEntryDlg(int x, int y, const std::string& text, int nMaxChars, const CEVCharDefTable* table,
                  ButtonPictures pictures, QWidget* parent = nullptr);

    // The characters of text that the table has no glyph for, in text order
    // and once for each place they occur; a double-byte character as its two
    // bytes. A null table draws nothing.
    static std::vector<std::string> FindUndrawableChars(const CEVCharDefTable* table,
                                                        const std::string& text);

    // The accepted text after exec() gave Accepted.
    std::string m_strEntryText;

  public slots:
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    int m_nPosX;
    int m_nPosY;
    const CEVCharDefTable* m_pCharDefTable;
    QLineEdit* m_pEdit = nullptr;
};
