#pragma once
// Answers the text entry dialogs that a test's action opens: each one takes
// the next scripted text and OK, or Cancel when the script says so or has
// nothing left, so that no test ever waits on a dialog.
#include "editview/dialogs/textentrydlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <optional>

namespace detest {

// Types text as keys that carry it, whatever the characters are.
inline void TypeText(QWidget* edit, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

class TextEntryScript
{
  public:
    TextEntryScript()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start();
    }

    // A text typed and accepted; nullopt cancels.
    std::deque<std::optional<QString>> answers;
    int opened = 0;
    QPoint lastPos;

  private:
    void Answer()
    {
        auto* dlg = qobject_cast<CTextEntryDlg*>(QApplication::activeModalWidget());
        if (dlg == nullptr || !dlg->isVisible())
            return;
        ++opened;
        lastPos = dlg->pos();
        std::optional<QString> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (!answer) {
            dlg->reject();
            return;
        }
        TypeText(dlg->findChild<QLineEdit*>("1043"), *answer);
        QTest::mouseClick(dlg->findChild<QPushButton*>("1"), Qt::LeftButton);
        // A refused text leaves it open: give up on it.
        if (dlg->isVisible())
            dlg->reject();
    }

    QTimer m_timer;
};

} // namespace detest
