/*
 * Builds a separate host around saved copies of the cross-screen results.
 */
#include "replay/HeadlessHost.h"

HeadlessHost::HeadlessHost(float fixedStep)
    : savedRace_(CrossScreen::race), savedCluster_(CrossScreen::cluster),
      host_(std::make_unique<host::Host>()) {
    host_->time().setFixedDeltaTime(fixedStep);
    if (registerTemplates) registerTemplates(*host_);
    host_->registerScreen("Headless", [](host::Host&) {});
    host_->loadScreen("Headless");
}

HeadlessHost::~HeadlessHost() {
    // The host goes first, so whatever its teardown writes is overwritten by the saved results.
    host_.reset();
    CrossScreen::race = savedRace_;
    CrossScreen::cluster = savedCluster_;
}
