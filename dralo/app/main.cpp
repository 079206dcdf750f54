// dralo [FILE]: the Dralo desktop program; a file on the command line is
// opened at start-up. The application object lives in main and owns the
// program's engine: it is destroyed, writing the settings and freeing the
// model, before the statics go, whatever their order of destruction.
#include "dralo/app/DraloApp.h"

int main(int argc, char** argv)
{
    dralo::CDraloApp app;
    return AfxWinMain(argc, argv);
}
