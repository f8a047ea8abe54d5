#pragma once
// Asks what to print before the print dialog opens: the gallery, the
// display pages (fitted to the page, inside the device picture) or the
// object list. The two page options apply to display pages only: they are
// always there, and disabled while another mode is chosen.
#include <QDialog>

class QButtonGroup;
class QCheckBox;

class CPrintOptionsDlg : public QDialog
{
    Q_OBJECT

  public:
    enum {
        IDD = 1100,
        IDC_PRINT_GALLERY = 1101,
        IDC_PRINT_PAGES = 1102,
        IDC_PRINT_OBJECTS = 1103,
        IDC_FIT_TO_PAGE = 1104,
        IDC_DEVICE_PICTURE = 1105,
    };

    // devicePictureShown: the device picture can be printed around the display.
    explicit CPrintOptionsDlg(bool devicePictureShown, QWidget* parent = nullptr);

    void SetPrintMode(int mode);
    int GetPrintMode() const { return m_nPrintMode; }
    void SetFitToPage(bool on);
    bool GetFitToPage() const { return m_bFitToPage; }
    void SetDevicePicture(bool on);
    bool GetDevicePicture() const { return m_bDevicePicture; }

  public slots:
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void EnablePageOptions(bool on);
    void OnModeChosen(int id);

    int m_nPrintMode = -1;
    bool m_bFitToPage = false;
    bool m_bDevicePicture = false;
    bool m_bDevicePictureShown = false;
    QButtonGroup* m_pModes = nullptr;
    QCheckBox* m_pFit = nullptr;
    QCheckBox* m_pDevice = nullptr;
};
