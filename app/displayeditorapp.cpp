#include "app/displayeditorapp.h"

CDisplayEditorApp theApp;
