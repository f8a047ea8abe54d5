#pragma once
// The bar layout of the main window, kept in the settings store under
// "General": where the tool bars stand and whether each one and the status
// bar show.
#include <QVariant>

class QMainWindow;
class QSettings;

// A stored layout larger than this is none the editor wrote.
inline constexpr qsizetype kMaxBarStateBytes = 64 * 1024;

void SaveBarState(QSettings& store, const QMainWindow& window);
// Applies what SaveBarState stored; what is missing or damaged changes nothing.
void LoadBarState(QSettings& store, QMainWindow& window);
// The tool bars' part of it; false, with nothing changed, for a value that
// is no layout of this window.
bool RestoreToolBarLayout(QMainWindow& window, const QVariant& stored);
