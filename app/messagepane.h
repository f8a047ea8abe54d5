#pragma once
// The status bar's message pane. The views put their idle texts there as the
// mouse moves ("Ready", the cell under the mouse); a report of what a command
// did stays readable for a while before they come back, and meanwhile the
// tips of bars and menus do not cover it.
#include <QLabel>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

class QStatusBar;

class CMessagePane : public QLabel
{
  public:
    // How long a report stays before the idle texts come back.
    static constexpr std::chrono::milliseconds kReportTime{5000};

    // In the bar, which is in its window already.
    CMessagePane(const QString& text, QStatusBar& bar, std::chrono::milliseconds reportTime = kReportTime);

    // Shown now, or once a report shown has had its time.
    void SetIdleText(const QString& text);
    // Shown at once, in place of any tip the bar shows.
    void ShowReport(const QString& text);
    bool IsHoldingReport() const { return m_hold.isActive(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void EndReport();

    QStatusBar& m_bar;
    QTimer m_hold;
    // The idle text asked for while a report is held; none keeps the report.
    std::optional<QString> m_pendingIdle;
};
