#pragma once
// The small modeless window that shows how far the character definitions
// have been built: a status line, a bar and the product version.
#include <QDialog>

#include <string>

class QLabel;
class QProgressBar;

// The bar's position with the stepping rules the progress display relies on:
// the range starts as 0 to 100 and the step as 10, a position set outside the
// range is clamped, and a step that leaves the range starts over at its lower
// end. A QProgressBar attached shows every change.
class CProgressCtrl
{
  public:
    void Attach(QProgressBar* bar);
    void GetRange(int& lower, int& upper) const;
    int GetPos() const { return m_nPos; }
    int SetPos(int pos);   // the old position
    int SetStep(int step); // the old step
    int StepIt();          // the old position

  private:
    void Show() const;

    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    int m_nStep = 10;
    QProgressBar* m_pBar = nullptr;
};

class CProgressDlg : public QDialog
{
    Q_OBJECT

  public:
    enum { IDD = 1121 };
    static constexpr const char* kVersionText = "2.41.17 SP1";

    CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // Shows the window without a parent and without blocking.
    void Create();
    // Puts m_strStatus into the status line and repaints at once, since the
    // build that reports progress keeps the event loop from running.
    void UpdateData(bool saveAndValidate);
    void SetVersionText(const std::string& text);

    CProgressCtrl m_ctlProgress;
    std::string m_strStatus;

  private:
    QLabel* m_pStatus = nullptr;
    QLabel* m_pVersion = nullptr;
};
