// Headless demo: loads a screen, steps it and prints what happens.
#include <cstdio>

#include "host/Host.h"

int main() {
    host::Host h;
    // Set before the screen is registered and loaded, so that lines logged during those steps are
    // printed too.
    h.log().sink = [](const std::string& line) { std::printf("log: %s\n", line.c_str()); };
    h.registerScreen("Demo", [](host::Host& hh) { hh.createObject("Ground"); });
    h.loadScreen("Demo");
    // Sixty ticks of 1/60 s feed the host one second in all, without waiting for real time.
    for (int i = 0; i < 60; ++i) h.tick(1.0 / 60.0);
    std::printf("screen=%s frames=%lld steps=%lld clock=%g\n", h.activeScreen().c_str(),
                static_cast<long long>(h.frameCount()), static_cast<long long>(h.time().fixedStepCount()),
                double(h.time().time()));
    return 0;
}
