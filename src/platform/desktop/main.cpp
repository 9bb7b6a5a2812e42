// dragrace: the desktop game. Players start it without arguments; developers' options
// are in Options.h (and the README). Set up, run the frame loop, tear down.
#include "DesktopApp.h"
#include "Options.h"

int main(int argc, char** argv) {
    desktop::Options options;
    if (!desktop::parseOptions(argc, argv, options)) {
        desktop::printUsage(stderr);
        return 2;
    }
    if (options.help) {
        desktop::printUsage(stdout);
        return 0;
    }
    desktop::DesktopApp app(options);
    int status = app.setUp();
    if (status == 0) status = app.run();
    app.tearDown();
    return status;
}
