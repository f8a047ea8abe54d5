/* Beside a built bundle's data in one module: code that runs whenever the
   module is loaded, and leaves a file at the path DE_BUNDLE_CONSTRUCTOR_MARK
   names. */
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void LeaveMark(void)
{
    const char* path = getenv("DE_BUNDLE_CONSTRUCTOR_MARK");
    FILE* file = path != NULL ? fopen(path, "w") : NULL;
    if (file != NULL)
        fclose(file);
}
