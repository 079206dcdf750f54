// novelk [FILE]: the Novelk desktop program; a file on the command line is
// opened at start-up. The application object lives in main and owns the
// program's engine: it is destroyed, writing the settings and freeing the
// engine, before the statics go, whatever their order of destruction.
#include "novelk/app/NovelkApp.h"

int main(int argc, char** argv)
{
    novelk::CNovelkApp app;
    return AfxWinMain(argc, argv);
}
