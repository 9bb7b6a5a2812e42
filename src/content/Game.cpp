#include "content/Game.h"

#include "content/CarTemplates.h"
#include "host/Host.h"

void registerGame(host::Host& h) {
    content::registerCarTemplates(h);
}

const char* firstScreen() {
    return "Map";
}
