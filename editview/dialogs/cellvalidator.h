#pragma once
// A line edit's own limit counts UTF-16 units; the device counts cells, and a
// character that the run's code page cannot hold would come back as '?'.
// What was inserted past the limit is cut at it, as the platform's edit
// control cuts a paste; a keystroke at the limit is refused.
#include <QString>
#include <QValidator>

class CellValidator : public QValidator
{
  public:
    CellValidator(int maxCells, QObject* parent) : QValidator(parent), m_maxCells(maxCells) {}

    State validate(QString& input, int& pos) const override;

    static int Cells(const QString& text);

  private:
    int m_maxCells;
    // The last text taken.
    mutable QString m_last;
};
