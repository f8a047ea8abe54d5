#pragma once
// The application object: the three long-lived objects of a run and the
// language letter. Each of the three stores itself here from its constructor.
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
};

extern CDisplayEditorApp theApp;
