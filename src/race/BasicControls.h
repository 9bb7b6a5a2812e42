// The three control inputs of one car (throttle, shift-up, shift-down) and that
// driver's race clock. The race owns one per driver and steps it once per fixed step.
#pragma once

class Car;

class BasicControls {
public:
    virtual ~BasicControls() = default;

    /// Throttle request, 0 or 1 (1 is full throttle).
    int GAS = 0;
    /// Up-shift request, 0 or 1.
    int SHIFT_UP = 0;
    /// Down-shift request, 0 or 1.
    int SHIFT_DOWN = 0;
    /// The race has started for this driver.
    bool raceStarted = false;
    /// This driver's car has covered the race distance.
    bool raceEnded = false;
    /// This driver's race clock in seconds; gains one fixed step per racing step.
    double raceTime = 0.0;
    /// When this driver's run began (the step the race started, or the launch under pro
    /// start), seconds of the game clock.
    double startTime = 0.0;

    /// Hands GAS, SHIFT_UP and SHIFT_DOWN to the car as 0.0 or 1.0, in that order.
    void ApplyControlsToCar(Car& car) const;
    /// Adds the host's fixed step length to raceTime.
    void UpdateRaceTime();
    /// The game clock of the fixed step in progress, seconds: steps so far (this one
    /// included) times the step length, in double so the slip's times do not drift.
    /// `stepsBack` 1 is the clock of the step before, when the cars last moved.
    static double StepClock(int stepsBack = 0);

    void PressGas() { GAS = 1; }
    void ReleaseGas() { GAS = 0; }
    void PressShiftUp() { Press(SHIFT_UP, shiftUpLatch); }
    void ReleaseShiftUp() { Release(SHIFT_UP, shiftUpLatch); }
    void PressShiftDown() { Press(SHIFT_DOWN, shiftDownLatch); }
    void ReleaseShiftDown() { Release(SHIFT_DOWN, shiftDownLatch); }

    /// A shift press that no step has handed to the car yet. A release before that step
    /// keeps the request up until the step has applied it (`releaseDue`), so a tap that
    /// falls between two steps still shifts, once; a hold behaves as before.
    struct ShiftLatch {
        bool unapplied = false;
        bool releaseDue = false;
    };
    ShiftLatch shiftUpLatch, shiftDownLatch;
    /// After a step handed the requests to the car: the presses have reached it, and a
    /// tap's release takes effect (the car sees it at the next application).
    void ControlsApplied();
    /// Forgets presses not yet applied (a step that overwrote the requests).
    void ClearShiftLatches() { shiftUpLatch = shiftDownLatch = ShiftLatch{}; }

    virtual void RaceStart() { raceStarted = true; }

private:
    static void Press(int& request, ShiftLatch& latch) {
        request = 1;
        latch = {true, false};
    }
    static void Release(int& request, ShiftLatch& latch) {
        if (latch.unapplied)
            latch.releaseDue = true;
        else
            request = 0;
    }
};
