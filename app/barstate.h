#pragma once
// The bar layout of the main window, kept in the settings store under
// "General": where the tool bars stand and whether each one and the status
// bar show.
#include <QString>
#include <QVariant>

class QMainWindow;
class QSettings;

// A stored layout larger than this is none the editor wrote.
inline constexpr qsizetype kMaxBarStateBytes = 64 * 1024;

void SaveBarState(QSettings& store, const QMainWindow& window);
// Applies what SaveBarState stored; what is missing or damaged changes nothing.
void LoadBarState(QSettings& store, QMainWindow& window);

// Qt's reader of a tool bar layout trusts the counts in it: a damaged one
// can keep it busy for minutes. A layout is therefore stored with a check
// of its bytes, and only one whose check matches, one the editor wrote
// itself, is given to it.
QString ToolBarLayoutCheck(const QByteArray& layout);
// False, with nothing changed, for a layout that is not such a one or that
// the window refuses.
bool RestoreToolBarLayout(QMainWindow& window, const QVariant& layout, const QVariant& check);
