// A fresh host with the car templates, away from the screen the player sees: for
// re-running a recorded race (ReplayRun) or one car over the strip (Prediction). It
// lives only for the length of one call; while it does it is the current host, and
// when it goes the cross-screen results a race in it wrote are put back as they were,
// so the screen the player sees never notices it ran.
#pragma once

#include <memory>

#include "host/Host.h"
#include "state/CrossScreen.h"

class HeadlessHost {
public:
    /// Registers the car templates in a host: set once by the game (content) and by
    /// the tools before anything re-runs a race. Without it no template exists.
    static inline void (*registerTemplates)(host::Host&) = nullptr;

    /// A host stepping `fixedStep` seconds, with the templates, on an empty screen.
    explicit HeadlessHost(float fixedStep);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    host::Host& get() { return *host_; }

private:
    CrossScreen::RaceResults savedRace_;
    CrossScreen::ClusterFlags savedCluster_;
    std::unique_ptr<host::Host> host_;
};
