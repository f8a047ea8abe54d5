#pragma once
// The frame's tool bars: a tool bar that can take the flat look, with the
// button and picture sizes of the editor's bars, separators between groups
// and checked buttons shown pressed. Its tool tips and the prompts it puts
// into the status bar can be switched off together.
#include <QToolBar>

class QAction;

// How far the system's tool bars go: 0 none, 1 plain, 2 flat, 3 flat with
// full-width separators. Every Qt style offers the flat look.
int GetComCtlVersion();

class CFlatToolBar : public QToolBar
{
    Q_OBJECT

  public:
    static constexpr QSize kPictureSize{16, 15};
    static constexpr QSize kButtonSize{23, 22};

    // id: the bar's control id, which is also its object name.
    CFlatToolBar(int id, const QString& title, QWidget* parent = nullptr);

    int Id() const { return m_id; }
    bool IsFlat() const { return m_bFlat; }

    // The flat look: buttons show their frame only under the mouse.
    void EnableFlatStyle();
    // A button for the action (its picture, tool tip and check state).
    void AddButton(QAction* action);
    // Tool tips and the status bar prompts of the buttons.
    void SetToolTips(bool on);
    bool HasToolTips() const { return m_bToolTips; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int m_id;
    bool m_bFlat = false;
    bool m_bToolTips = true;
};
