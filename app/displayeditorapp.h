#pragma once
// The application object: the run's language letter and help file. The
// windows belong to the frame, which hands itself in where one is needed.
#include <string>

class QWidget;

class CDisplayEditorApp
{
  public:
    char m_chLanguage = 'b';
    // The help file's full path.
    std::string m_strHelpFile;

    // Shows the about box over owner.
    static void OnAppAbout(QWidget* owner);
};

extern CDisplayEditorApp theApp;
