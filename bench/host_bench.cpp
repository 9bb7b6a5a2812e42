// Cost of the host's own passes over a screen of plain components.
#include <benchmark/benchmark.h>

#include "host/Host.h"

namespace {
class Spinner : public host::ComponentOf<Spinner> {
public:
    void onFixedStep() override { gameObject().transform().rotate({0, 1, 0}); }
};
} // namespace

static void BM_HostTick100Components(benchmark::State& state) {
    host::Host h;
    h.registerScreen("S", [](host::Host& hh) {
        for (int i = 0; i < 100; ++i) hh.createObject("o" + std::to_string(i)).addComponent<Spinner>();
    });
    h.loadScreen("S");
    for (auto _ : state) h.stepOnce();
}
BENCHMARK(BM_HostTick100Components);
