// Starts the editor; everything else lives in the libraries.
#include "app/appmain.h"

int main(int argc, char** argv)
{
    return RunDisplayEditor(argc, argv);
}
