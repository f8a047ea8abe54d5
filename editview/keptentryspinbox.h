#pragma once
// A number field that keeps an entry out of its range when the focus leaves
// it, as a click on OK makes it do: the range check on OK then names the
// range, and the user still sees what was refused.
#include <QLineEdit>
#include <QSpinBox>

class KeptEntrySpinBox : public QSpinBox
{
  public:
    using QSpinBox::QSpinBox;

  protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        const QString typed = lineEdit()->text();
        const bool refused = !hasAcceptableInput();
        QSpinBox::focusOutEvent(event);
        if (refused && lineEdit()->text() != typed)
            lineEdit()->setText(typed);
    }
};
