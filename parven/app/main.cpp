// parven [FILE]: the Parven desktop program; a file on the command line is
// opened at start-up, otherwise a new model. The application object lives in
// main and owns the program's engine: it is destroyed, writing the settings
// and freeing the model, before the statics go, whatever their order of
// destruction.
#include "parven/app/ParvenApp.h"

int main(int argc, char** argv)
{
    parven::CParvenApp app;
    return AfxWinMain(argc, argv);
}
