#pragma once
// The settings dialog: the display geometry, the gallery's cell sizes and
// names, the symbol tools' line width and brush size, and the gallery used
// as the text font. OK applies them to the frame and its views; it stays
// open while a number is out of range or the user cancels a new geometry.
#include "app/settingsapply.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class CMainFrame;
class CViewEdit;
class CViewGallery;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QSpinBox;

class CSettingsDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CSettingsDlg(CMainFrame& frame);

    void accept() override;

  private:
    void AddField(QFormLayout& layout, std::size_t i);
    void FillBrushSizes();
    // The controls' values; false (with the range message shown) when a
    // number is out of its range.
    bool UpdateData(SettingsValues& values);

    CMainFrame* m_pMainFrame;
    CViewGallery* m_pGallery;
    CViewEdit* m_pEditView;
    // The frame's values when the dialog was made.
    SettingsValues m_values;
    std::vector<std::string> m_fontGalleries;

    std::array<QSpinBox*, 7> m_fields{};
    QCheckBox* m_chkSymMagText = nullptr;
    QComboBox* m_cbFontGallery = nullptr;
    QComboBox* m_cbBrushSize = nullptr;
};
