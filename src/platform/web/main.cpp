// The game in the browser: set up, then the page's animation frames run it. The app
// (WebApp) lives as long as the page; there is no tear-down.
#include <emscripten/html5.h>

#include "WebApp.h"

namespace {

EM_BOOL frame(double nowMs, void* app) {
    static_cast<web::WebApp*>(app)->frame(nowMs);
    return EM_TRUE;
}

} // namespace

int main() {
    auto* app = new web::WebApp();
    if (!app->setUp()) return 0; // the page shows why
    emscripten_request_animation_frame_loop(frame, app);
    return 0;
}
