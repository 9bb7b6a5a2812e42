#include "content/Game.h"

#include "content/CarTemplates.h"
#include "content/Logos.h"
#include "host/Host.h"

void registerGame(host::Host& h) {
    content::registerCarTemplates(h);
    content::registerLogoPictures(h);
}

const char* firstScreen() {
    return "Map";
}
