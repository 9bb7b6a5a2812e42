#include "content/EngineSoundModel.h"

#include <algorithm>
#include <cmath>

EngineEvents EngineSoundModel::step(const EngineReading& r, double dt, sound::EngineInput& out) {
    EngineEvents events;
    dt = std::clamp(dt, 0.0, 0.25);
    const double idle = std::max(r.minRpm, 1.0), top = std::max(r.maxRpm, idle + 100.0);
    const double throttle = std::clamp(r.throttle, 0.0, 1.0);
    const bool first = lastGear < 0;
    const bool inGear = r.gear > 0;

    // The launch: first gear bites with the car standing (from neutral, or standing on
    // the gas in gear) and the throttle open. The clutch slips at its bite until the
    // wheels' revs catch up, or the driver lifts.
    if (!first && inGear && throttle > 0.5 && r.speedKmh < 25.0 && (lastGear == 0 || r.rpm < idle * 1.2) &&
        !slipping && r.gear == 1)
        slipping = r.rpm < idle + 0.5 * (top - idle);
    if (slipping && (throttle < 0.5 || !inGear || r.gear > 1)) slipping = false;
    double target = r.rpm;
    if (slipping) {
        const double bite = idle + biteShare * (top - idle);
        // From where the revs were (high from revving, low from idle) towards the bite.
        double from = voiceRpm > 0.0 ? voiceRpm : r.rpm;
        double k = 1.0 - std::exp(-dt / std::max(clutchSeconds / 3.0, 1e-3));
        target = std::max(r.rpm, from + (bite - from) * k);
        if (r.rpm >= bite) slipping = false;
    }
    voiceRpm = first ? r.rpm : target;

    // Shifts: the ignition cuts briefly and the gearbox clunks.
    if (!first && r.gear != lastGear && r.gear > 0) {
        events.shift = lastGear > 0;
        if (lastGear > 0 && r.gear > lastGear) cutLeft = shiftCutSeconds;
    }
    const bool aspirated = out.voice.aspiration == sound::Aspiration::Atmospheric;
    if (!aspirated && !first) {
        // Boost builds with throttle and revs, faster with two small turbos, and is
        // vented on a lift or at an upshift.
        const bool turbo = out.voice.aspiration != sound::Aspiration::Supercharged;
        const double revs = std::clamp((voiceRpm - idle) / (0.55 * (top - idle)), 0.0, 1.0);
        const double want = throttle * revs * (inGear ? 1.0 : 0.55);
        const double spool = out.voice.aspiration == sound::Aspiration::TwinTurbo ? 0.35 : 0.6;
        const double tau = !turbo ? 0.03 : want > boost ? spool : 0.12;
        const bool lift = lastThrottle > 0.5 && throttle < 0.5;
        const bool upshift = events.shift && r.gear > lastGear;
        if (turbo && (lift || upshift) && boost > 0.35f) {
            events.blowOff = boost;
            boost *= upshift ? 0.45f : 0.2f;
        }
        boost += float((want - boost) * (1.0 - std::exp(-dt / tau)));
    }
    cutLeft = std::max(0.0, cutLeft - dt);

    out.rpm = voiceRpm;
    out.idleRpm = idle;
    out.maxRpm = top;
    out.throttle = float(throttle);
    // Pulling in gear is full load; revving free in neutral is half; off the throttle none.
    out.load = float(throttle * (inGear && !slipping ? 1.0 : slipping ? 0.85 : 0.5));
    out.limiter = throttle > 0.5 && r.rpm >= top * (1.0 - limiterShare);
    out.boost = boost;
    out.cut = cutLeft > 0.0 ? 1.0f : 0.0f;
    lastGear = r.gear;
    lastThrottle = throttle;
    return events;
}
