#pragma once
// The application object: the three long-lived objects of a run, the
// language letter and the help file. Each of the three stores itself here
// when it is made.
#include <string>

class CMainFrame;
class CViewEdit;
class CViewGallery;

class CDisplayEditorApp
{
  public:
    CMainFrame* m_pMainFrame = nullptr;
    CViewGallery* m_pGallery = nullptr;
    CViewEdit* m_pEditView = nullptr;
    char m_chLanguage = 'b';
    // The help file's full path.
    std::string m_strHelpFile;

    // Shows the about box over the main window.
    void OnAppAbout();
};

extern CDisplayEditorApp theApp;
