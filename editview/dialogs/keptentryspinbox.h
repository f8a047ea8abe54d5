#pragma once
// A number field that keeps an entry out of its range, for the dialog's
// range check to name the range while the user still sees what was refused.
// Any whole number can be typed; the entry stays when the focus leaves the
// field (as a click on OK makes it do) and when Return goes on to OK.
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>

class KeptEntrySpinBox : public QSpinBox
{
  public:
    using QSpinBox::QSpinBox;

  protected:
    QValidator::State validate(QString& input, int& pos) const override
    {
        // Longer than any count the dialogs ask for, short of what an int holds.
        constexpr int kMaxDigits = 9;
        static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]{1,%1}$").arg(kMaxDigits));
        const QValidator::State state = QSpinBox::validate(input, pos);
        return state == QValidator::Invalid && number.match(input).hasMatch() ? QValidator::Intermediate
                                                                              : state;
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        KeepRefused([this, event] { QSpinBox::focusOutEvent(event); });
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter)
            KeepRefused([this, event] { QSpinBox::keyPressEvent(event); });
        else
            QSpinBox::keyPressEvent(event);
    }

  private:
    // Runs what would put the last good value back over a refused entry, and
    // gives the entry back.
    template <typename Step> void KeepRefused(Step step)
    {
        const QString typed = lineEdit()->text();
        const bool refused = !hasAcceptableInput();
        step();
        if (refused && lineEdit()->text() != typed)
            lineEdit()->setText(typed);
    }
};
