#include "app/appmain.h"

#include "app/displayeditorapp.h"
#include "app/mainframe.h"

#include <QApplication>

int RunDisplayEditor(int argc, char** argv)
{
    QApplication app(argc, argv);
    CMainFrame frame;
    frame.show();
    return QApplication::exec();
}
