#pragma once
// The toolbars dialog: which of the five bars are shown and whether the
// bars and the gallery show tool tips. It only exchanges its values; the
// frame fills them in and applies them after OK.
#include <QDialog>

#include <array>

class QAbstractButton;
class QCheckBox;

class CToolbarsDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CToolbarsDlg(QWidget* parent = nullptr);

    // Main toolbar, gallery bar, layout bar, symbol bar, state bar.
    std::array<bool, 5> m_bShowBar{};
    // 0: tool tips on, 1: off, -1: neither chosen.
    int m_nToolTipsOff = -1;

    int exec() override;
    void accept() override;

  private:
    // The controls take the values (save false) or give them (save true).
    void UpdateData(bool save);

    std::array<QCheckBox*, 5> m_checks{};
    std::array<QAbstractButton*, 2> m_toolTips{};
};
