#!/usr/bin/env node
'use strict';
// Second, independent implementation of the car physics and the race core, written
// from the game's design notes only, so that the C++ `dragsim` can be cross-checked
// step for step. Plain numbers are doubles; every place where the game narrows to
// 32-bit float goes through `f32` (Math.fround) after each single-precision operation.
//
// Usage: node dragmodel.js [dragsim options]   (prints what `dragsim` prints)

const { formatG } = require('./formatG');

const f32 = Math.fround;
// The single-precision pi, as the game's float code sees it.
const PI_F = f32(Math.PI); // 3.1415927410125732

// ---------------------------------------------------------------- tuning levels

const ENGINE = [0.025, 0.05, 0.075, 0.1, 0.125];
const TRANSMISSION = [-0.12, -0.11, -0.1, -0.09, -0.08];
const DIFFERENTIAL = [-0.08, -0.06, -0.04, -0.02, 0.0];
const BODY = [0.03, 0.06, 0.09, 0.12, 0.15];
const TIRES = [0.018, 0.016, 0.014, 0.012, 0.01];

// Levels 1..5 from the table, 6 its own value, anything else the stock value.
function levelValue(table, stock, magic, level) {
    if (level >= 1 && level <= 5) return table[level - 1];
    if (level === 6) return magic;
    return stock;
}
function presetValue(short1, short2, preset) {
    if (preset === 1) return short1;
    if (preset === 2) return short2;
    return 0.0;
}

class EngineTuning {
    constructor(type) { this.type = type; }
    GetPercentageIncrease() { return levelValue(ENGINE, 0.0, 0.15, this.type); }
}
class TransmissionTuning {
    constructor(type) { this.type = type; }
    GetPercentageIncrease() { return levelValue(TRANSMISSION, -0.13, -0.07, this.type); }
}
class TransmissionGearsTuning {
    constructor(type) { this.type = type; }
    GetPercentageIncrease() { return presetValue(0.125, 0.25, this.type); }
}
class DifferentialTuning {
    constructor(type) { this.type = type; }
    GetPercentageIncrease() { return levelValue(DIFFERENTIAL, -0.1, 0.02, this.type); }
}
class DifferentialGearsTuning {
    constructor(type) { this.type = type; }
    GetPercentageIncrease() { return presetValue(0.05, 0.1, this.type); }
}
class BodyTuning {
    constructor(type) { this.type = type; }
    GetPercentageDecrease() { return levelValue(BODY, 0.0, 0.18, this.type); }
}
class TiresTuning {
    constructor(type) { this.type = type; }
    GetRollingFrictionCoefficient() { return levelValue(TIRES, 0.02, 0.008, this.type); }
}

// ---------------------------------------------------------------- engine

class TorqueCurve {
    constructor(rpm, torque) {
        this.RPM = rpm;
        this.torque = torque;
        this.currentRPM = 0;
        this.currentTorque = 0;
    }
    GetTorque(rpm) {
        if (rpm === undefined) return this.currentTorque;
        this.currentRPM = rpm;
        const x = this.RPM;
        const y = this.torque;
        const r = rpm;
        for (let i = 0; i + 1 < x.length; i++) {
            if (x[i] < r && r < x[i + 1]) {
                this.currentTorque = y[i] + ((y[i + 1] - y[i]) / (x[i + 1] - x[i])) * (r - x[i]);
                break;
            } else if (r === x[i]) {
                this.currentTorque = y[i];
                break;
            } else if (r === x[i + 1]) {
                this.currentTorque = y[i + 1];
                break;
            }
        }
        return this.currentTorque;
    }
    GetMinRPM() { return this.RPM[0]; }
    GetMaxRPM() { return this.RPM[this.RPM.length - 1]; }
}

// Narrow value and bounds to float, clamp there, widen back.
function clampF(value, lo, hi) {
    const v = f32(value);
    const a = f32(lo);
    const b = f32(hi);
    if (v < a) return a;
    if (v > b) return b;
    return v;
}

class Engine {
    constructor(torqueCurve, tuning, dt) {
        this.rpmIncreaseRate = 5000;
        this.rpmDecreaseRate = 3000;
        this.torqueCurve = torqueCurve;
        this.minRPM = torqueCurve.GetMinRPM();
        this.maxRPM = torqueCurve.GetMaxRPM();
        this.currentRPM = 0;
        this.outputTorque = 0;
        this.tuning = tuning;
        this.dt = dt;
    }
    SetInputFeedbackRPM(rpm, throttlePosition) {
        let next;
        if (rpm < 0) {
            next = throttlePosition > 0 ? this.currentRPM + this.rpmIncreaseRate * this.dt
                                        : this.currentRPM - this.rpmDecreaseRate * this.dt;
        } else {
            next = rpm;
        }
        this.currentRPM = clampF(next, this.minRPM, this.maxRPM);
    }
    ComputeOutputTorque(throttlePosition) {
        const t = this.torqueCurve.GetTorque(this.currentRPM) * throttlePosition;
        this.outputTorque = t + t * this.tuning.GetPercentageIncrease();
    }
}

// ---------------------------------------------------------------- gearbox and final drive

class Transmission {
    constructor(gearRatios, transmissionTuning, gearboxTuning, dt) {
        this.currentGear = 1;
        this.shiftDelayTime = 0.3;
        this.timePassedSinceLastShift = 0;
        this.numberOfGears = gearRatios.length;
        this.torqueIncreaseRatioTuning = transmissionTuning.GetPercentageIncrease();
        const p = gearboxTuning.GetPercentageIncrease();
        this.gearRatios = gearRatios.map((r) => r + r * p);
        this.inputTorque = 0;
        this.outputTorque = 0;
        this.inputFeedbackRpm = 0;
        this.outputFeedbackRpm = 0;
        this.dt = dt;
    }
    GetCurrentGearRation() {
        return this.currentGear === 0 ? 0 : this.gearRatios[this.currentGear - 1];
    }
    ComputeOutputFeedbackRpm() {
        this.outputFeedbackRpm =
            this.currentGear === 0 ? -1 : this.inputFeedbackRpm * this.gearRatios[this.currentGear - 1];
    }
    ComputeOutputTorque() {
        if (this.currentGear === 0) {
            this.outputTorque = 0;
            return;
        }
        const x = this.inputTorque * this.gearRatios[this.currentGear - 1];
        this.outputTorque = x + x * this.torqueIncreaseRatioTuning;
    }
    ComputeShifting(shiftUp, shiftDown) {
        const delayPassed = this.timePassedSinceLastShift > this.shiftDelayTime;
        if (shiftDown > 0 && delayPassed) {
            if (this.currentGear >= 1 && this.currentGear <= this.numberOfGears) {
                this.currentGear -= 1;
                this.timePassedSinceLastShift = 0;
            }
            return;
        }
        if (shiftUp > 0 && delayPassed) {
            if (this.currentGear >= 0 && this.currentGear < this.numberOfGears) {
                this.currentGear += 1;
                this.timePassedSinceLastShift = 0;
            }
            return;
        }
        this.timePassedSinceLastShift += this.dt;
    }
}

class Differential {
    constructor(gearRatioFinalDrive, differentialTuning, differentialGearsTuning) {
        const p = differentialGearsTuning.GetPercentageIncrease();
        this.gearRatioFinalDrive = gearRatioFinalDrive + gearRatioFinalDrive * p;
        this.torqueIncreaseRatioTuning = differentialTuning.GetPercentageIncrease();
        this.inputTorque = 0;
        this.outputTorque = 0;
        this.inputFeedbackRpm = 0;
        this.outputFeedbackRpm = 0;
    }
    ComputeOutputFeedbackRPM() { this.outputFeedbackRpm = this.inputFeedbackRpm * this.gearRatioFinalDrive; }
    ComputeOutputTorque() {
        const x = this.inputTorque * this.gearRatioFinalDrive;
        this.outputTorque = x + x * this.torqueIncreaseRatioTuning;
    }
}

// ---------------------------------------------------------------- drivetrain and resistance

// Wheel speed in RPM from a float speed and radius, every operation in float.
function wheelRpmF(velocityF, radiusF) {
    const num = f32(velocityF * 60);
    const diameter = f32(radiusF + radiusF);
    const circumference = f32(diameter * PI_F);
    return f32(num / circumference);
}

class Drivetrain {
    constructor(t, dt) {
        this.engine = new Engine(t.torqueCurve, t.engineTuning, dt);
        this.transmission = new Transmission(t.gearRatios, t.transmissionTuning, t.transmissionGearsTuning, dt);
        this.differential = new Differential(t.finalDrive, t.differentialTuning, t.differentialGearsTuning);
        this.vehicleMovingForce = 0;
    }
    ComputeVehicleMovingForce(velocityF, radiusF, throttle, shiftUp, shiftDown) {
        const d = this.differential;
        const tr = this.transmission;
        const e = this.engine;
        d.inputFeedbackRpm = wheelRpmF(velocityF, radiusF);
        d.ComputeOutputFeedbackRPM();
        tr.inputFeedbackRpm = d.outputFeedbackRpm;
        tr.ComputeOutputFeedbackRpm();
        const feedback = tr.outputFeedbackRpm; // with the gear engaged before this step's shift
        tr.ComputeShifting(shiftUp, shiftDown);
        e.SetInputFeedbackRPM(feedback, throttle);
        e.ComputeOutputTorque(throttle);
        tr.inputTorque = e.outputTorque;
        tr.ComputeOutputTorque();
        d.inputTorque = tr.outputTorque;
        d.ComputeOutputTorque();
        this.vehicleMovingForce = d.outputTorque / radiusF;
        return this.vehicleMovingForce;
    }
    GetMaxVelocityAtCurrentGear(radius) {
        const ratio = this.transmission.GetCurrentGearRation();
        return ((((this.engine.maxRPM / ratio / this.differential.gearRatioFinalDrive) * 2) * PI_F) * radius) / 60;
    }
}

const AIR_DENSITY = 1.225;
const FRONTAL_AREA_COEFFICIENT = 0.85;
const THRESHOLD_VELOCITY = 0.0001;

class Resistance {
    constructor(dragCoefficient, width, height, mass, bodyTuning, tiresTuning) {
        this.dragCoefficient = dragCoefficient;
        this.vehicleWidth = width;
        this.vehicleHeight = height;
        this.vehicleMass = mass - bodyTuning.GetPercentageDecrease() * mass;
        this.rollingFrictionCoefficient = tiresTuning.GetRollingFrictionCoefficient();
        this.dragForce = 0;
        this.rollingFrictionForce = 0;
    }
    ComputeDragForce(v) {
        this.dragForce =
            v > THRESHOLD_VELOCITY
                ? -0.5 * this.dragCoefficient * AIR_DENSITY * v * v *
                      (FRONTAL_AREA_COEFFICIENT * this.vehicleWidth * this.vehicleHeight)
                : 0;
        return this.dragForce;
    }
    ComputeRollingFrictionForce(v) {
        this.rollingFrictionForce =
            v > THRESHOLD_VELOCITY ? this.rollingFrictionCoefficient * this.vehicleMass * -9.8 : 0;
        return this.rollingFrictionForce;
    }
}

// ---------------------------------------------------------------- car

// Float to nearest integer, ties to even.
function roundHalfEven(x) {
    const lower = Math.floor(x);
    const frac = x - lower;
    if (frac < 0.5) return lower;
    if (frac > 0.5) return lower + 1;
    return lower % 2 === 0 ? lower : lower + 1;
}

function defaultCarSetup(levels = {}) {
    const L = { engine: 0, transmission: 0, differential: 0, body: 0, grip: 0, gearbox: 0, finalDrive: 0, ...levels };
    return {
        torqueCurve: new TorqueCurve([1000, 3000, 4250, 5500], [200, 373, 300, 200]),
        gearRatios: [2.84, 1.55, 1.0, 0.7],
        finalDrive: 2.73,
        dragCoefficient: f32(0.5),
        mass: f32(1500),
        wheelRadius: f32(0.3),
        bestRPM: 5800,
        engineTuning: new EngineTuning(L.engine),
        transmissionTuning: new TransmissionTuning(L.transmission),
        transmissionGearsTuning: new TransmissionGearsTuning(L.gearbox),
        differentialTuning: new DifferentialTuning(L.differential),
        differentialGearsTuning: new DifferentialGearsTuning(L.finalDrive),
        bodyTuning: new BodyTuning(L.body),
        tiresTuning: new TiresTuning(L.grip),
    };
}

class Car {
    constructor(setup, dt) {
        this.dt = dt;
        this.bestRPM = setup.bestRPM;
        this.vehicleMass = setup.mass;
        this.vehicleWheelRadius = setup.wheelRadius;
        this.drivetrain = new Drivetrain(setup, dt);
        this.resistance = new Resistance(setup.dragCoefficient, f32(1.5), f32(1.0), setup.mass,
                                         setup.bodyTuning, setup.tiresTuning);
        this.a = 0;
        this.dv = 0;
        this.v = 0;
        this.ds = 0;
        this.z = 0;
        this.controlsThrottle = 0;
        this.controlsShiftUp = 0;
        this.controlsShiftDown = 0;
        this.currentRPM = 0;
        this.currentSpeedKMH = 0;
        this.currentGearActual = 0;
        this.currentDistance = 0;
    }
    SetControlsThrottle(x) { this.controlsThrottle = x; }
    SetControlsShiftUp(x) { this.controlsShiftUp = x; }
    SetControlsShiftDown(x) { this.controlsShiftDown = x; }
    GetCurrentRPM() { return this.currentRPM; }
    GetCurrentSpeedKMH() { return this.currentSpeedKMH; }
    GetCurrentGearActual() { return this.currentGearActual; }
    GetCurrentDistance() { return this.currentDistance; }

    FixedStep() {
        const R = this.vehicleWheelRadius;
        const force = this.drivetrain.ComputeVehicleMovingForce(f32(this.v), R, this.controlsThrottle,
                                                                this.controlsShiftUp, this.controlsShiftDown);
        const drag = this.resistance.ComputeDragForce(this.v);
        const rolling = this.resistance.ComputeRollingFrictionForce(this.v);
        this.a = (force + drag + rolling) / this.vehicleMass;
        this.dv = this.a * this.dt;
        this.v = this.v + this.dv;
        const vmax = this.drivetrain.GetMaxVelocityAtCurrentGear(R);
        this.v = clampF(this.v, 0, vmax);
        this.ds = this.v * this.dt;
        this.z = f32(this.z - this.ds);
        this.currentRPM = Math.trunc(this.drivetrain.engine.currentRPM);
        this.currentSpeedKMH = roundHalfEven(f32(this.v * 3.6));
        this.currentGearActual = this.drivetrain.transmission.currentGear;
        this.currentDistance = this.currentDistance + this.ds;
    }
}

// ---------------------------------------------------------------- the time slip

// Timing points in metres from the line; the finish stands at the race's own distance.
// A trap is the 66 ft (20.117 m) before its point.
const SLIP_POINTS = [
    { name: 'sixty', metres: 18.288, trap: false },
    { name: 'threeThirty', metres: 100.584, trap: false },
    { name: 'eighth', metres: 201.168, trap: true },
    { name: 'thousand', metres: 304.8, trap: false },
    { name: 'quarter', metres: 402.336, trap: true },
    { name: 'finish', metres: null, trap: true },
];
const TRAP_LENGTH = 20.117;

class Slip {
    constructor(distance) {
        this.distance = distance;
        this.launched = false;
        this.start = 0;
        this.t = 0;
        this.d = 0;
        this.tPrev = 0;
        this.dPrev = 0;
        this.at = {};
        this.trapAt = {};
    }
    metres(p) { return p.metres === null ? this.distance : p.metres; }
    onStrip(p) { return p.metres === null || p.metres < this.distance; }
    launch(t, d) {
        if (this.launched) return;
        this.launched = true;
        this.start = t;
        this.startDistance = d;
        this.tPrev = this.t = t;
        this.dPrev = this.d = d;
    }
    record(t, d) {
        if (this.launched && !(t > this.t)) return;
        this.tPrev = this.t;
        this.dPrev = this.d;
        this.t = t;
        this.d = d;
        if (!this.launched || this.at.finish !== undefined) return;
        const cross = (m) => (this.dPrev < m && m <= d
            ? this.tPrev + (t - this.tPrev) * ((m - this.dPrev) / (d - this.dPrev)) : undefined);
        for (const p of SLIP_POINTS) {
            if (!this.onStrip(p)) continue;
            const m = this.metres(p);
            if (this.at[p.name] === undefined) this.at[p.name] = cross(m);
            if (p.trap && this.trapAt[p.name] === undefined) this.trapAt[p.name] = cross(m - TRAP_LENGTH);
        }
    }
    elapsed(name) { return this.at[name] === undefined ? null : this.at[name] - this.start; }
    trapKmh(name) {
        const a = this.at[name];
        const b = this.trapAt[name];
        if (a === undefined || b === undefined || !(a - b > 0)) return null;
        return (TRAP_LENGTH / (a - b)) * 3.6;
    }
    distanceAt(time) {
        if (!this.launched || time <= this.start) return this.launched ? this.startDistance : this.d;
        if (time >= this.t || !(this.t > this.tPrev)) return this.d;
        if (time <= this.tPrev) return this.dPrev;
        return this.dPrev + (this.d - this.dPrev) * ((time - this.tPrev) / (this.t - this.tPrev));
    }
}

function slipKeys(prefix, slip, rt, trapKey) {
    const g = (x) => (x === null ? '' : formatG(x, 9));
    return [
        `${prefix}rt=${g(rt)}`,
        `${prefix}t60ft=${g(slip.elapsed('sixty'))}`,
        `${prefix}t330ft=${g(slip.elapsed('threeThirty'))}`,
        `${prefix}t660ft=${g(slip.elapsed('eighth'))}`,
        `${prefix}trap660_kmh=${g(slip.trapKmh('eighth'))}`,
        `${prefix}t1000ft=${g(slip.elapsed('thousand'))}`,
        `${prefix}et=${g(slip.elapsed('finish'))}`,
        `${prefix}${trapKey}=${g(slip.trapKmh('finish'))}`,
    ];
}

// ---------------------------------------------------------------- drivers, race, countdown

class BasicControls {
    constructor(dt) {
        this.GAS = 0;
        this.SHIFT_UP = 0;
        this.SHIFT_DOWN = 0;
        this.raceStarted = false;
        this.raceEnded = false;
        this.raceTime = 0;
        this.dt = dt;
    }
    ApplyControlsToCar(car) {
        car.SetControlsThrottle(this.GAS);
        car.SetControlsShiftUp(this.SHIFT_UP);
        car.SetControlsShiftDown(this.SHIFT_DOWN);
    }
    UpdateRaceTime() { this.raceTime += this.dt; }
}

class PlayerControls extends BasicControls {
    constructor(playerCar, raceDistance, dt) {
        super(dt);
        this.playerCar = playerCar;
        this.raceDistance = raceDistance;
        this.proStart = false;
        this.treeStart = 0;
        this.green = null;
        this.pending = null;
        this.redLight = false;
        this.startTime = 0;
    }
    // Pro start: a press (not a hold) from the first amber on launches; before green it
    // is a red light. Earlier presses only rev the engine.
    PressGasAt(at) {
        if (this.proStart && this.GAS === 0 && !this.raceStarted && this.pending === null) this.pending = at;
        this.GAS = 1;
    }
    Step(now) {
        if (!this.raceStarted && this.proStart && this.pending !== null) {
            const p = this.pending;
            if (p < this.treeStart) {
                this.pending = null;
            } else if (this.green !== null ? p <= now : p < now) {
                this.pending = null;
                this.leave(p, this.green === null || p < this.green);
                return;
            }
        }
        if (!this.raceStarted) {
            this.SHIFT_UP = 0;
            this.SHIFT_DOWN = 1;
            this.ApplyControlsToCar(this.playerCar);
            return;
        }
        if (this.raceEnded) return;
        if (this.playerCar.GetCurrentDistance() >= this.raceDistance) this.raceEnded = true;
        this.ApplyControlsToCar(this.playerCar);
        this.UpdateRaceTime();
    }
    RaceStart(now) {
        if (!this.proStart) {
            this.leave(now, false);
            return;
        }
        this.green = now;
        const p = this.pending;
        if (!this.raceStarted && p !== null && p >= this.treeStart && p <= now) {
            this.pending = null;
            this.leave(p, p < now);
        }
    }
    leave(at, red) {
        this.raceStarted = true;
        this.raceEnded = false;
        this.startTime = at;
        this.redLight = red;
        this.SHIFT_UP = 1;
        this.SHIFT_DOWN = 0;
        const gas = this.GAS;
        if (this.proStart) this.GAS = 0; // the launching press opens the throttle from the next step
        this.ApplyControlsToCar(this.playerCar);
        this.GAS = gas;
        this.SHIFT_UP = 0;
    }
}

class OpponentControls extends BasicControls {
    constructor(opponentCar, raceDistance, rpmTolerance, dt) {
        super(dt);
        this.opponentCar = opponentCar;
        this.raceDistance = raceDistance;
        this.rpmTolerance = rpmTolerance;
        this.leaveAt = null; // pro start: green + its reaction time
        this.waiting = false;
        this.startTime = 0;
    }
    Step(now) {
        if (this.waiting && now >= this.leaveAt) {
            this.waiting = false;
            this.leave(this.leaveAt);
            return;
        }
        if (!this.raceStarted || this.raceEnded) return;
        if (this.opponentCar.GetCurrentDistance() >= this.raceDistance) this.raceEnded = true;
        this.GAS = 1;
        this.SHIFT_DOWN = 0;
        this.SHIFT_UP = 0;
        if (this.opponentCar.GetCurrentRPM() > ((this.opponentCar.bestRPM + 700 - this.rpmTolerance) | 0)) {
            this.SHIFT_UP = 1;
        }
        this.ApplyControlsToCar(this.opponentCar);
        this.UpdateRaceTime();
    }
    RaceStart(now) {
        if (this.leaveAt !== null && this.leaveAt > now) {
            this.waiting = true;
            return;
        }
        this.leave(this.leaveAt !== null ? this.leaveAt : now);
    }
    leave(at) {
        this.raceStarted = true;
        this.raceEnded = false;
        this.startTime = at;
    }
}

class Race {
    constructor(raceDistance, playerCar, opponentCar, rpmTolerance, clock, dt) {
        this.raceDistance = raceDistance;
        this.playerCar = playerCar;
        this.opponentCar = opponentCar;
        this.opponentRpmTolerance = rpmTolerance;
        this.timeCooldown = f32(1.5);
        this.initialized = false;
        this.endTime = 0;
        this.startCountdown = false;
        this.finished = false;
        this.clock = clock; // () => host clock, float seconds
        this.dt = dt;
        // The game keeps these as process-wide statics; one race per run here.
        this.playerWon = false;
        this.opponentWon = false;
        this.playerTime = 0;
        this.opponentTime = 0;
        this.playerTimeCurrent = 0;
        this.time100 = 0;
        this.opponentTime100 = 0;
        this.perfectShifts = 0;
        this.shiftGreen = false; // no instrument cluster in the tool
        this.proStart = false;
        this.opponentReaction = 0;
        // The game clock of the step in progress (back 0) or of an earlier one, double
        // seconds; runRace counts steps itself, others recover the count from the clock.
        this.stepClock = (back) => (Math.round(this.clock() / dt) - back) * dt;
    }
    Prepare() {
        this.player = new PlayerControls(this.playerCar, this.raceDistance, this.dt);
        this.opponent = new OpponentControls(this.opponentCar, this.raceDistance, this.opponentRpmTolerance, this.dt);
        this.player.proStart = this.proStart;
        this.slipPlayer = new Slip(this.raceDistance);
        this.slipOpponent = new Slip(this.raceDistance);
        this.green = null;
        this.redLight = false;
        this.lastSlip = null;
    }
    RaceStart() {
        const now = this.stepClock(0);
        this.green = now;
        if (this.proStart) this.opponent.leaveAt = now + this.opponentReaction;
        const early = this.player.raceStarted;
        this.player.RaceStart(now);
        this.opponent.RaceStart(now);
        if (!early) this.perfectShifts = 0;
        this.noteLaunches();
    }
    noteLaunches() {
        if (this.player.raceStarted && !this.slipPlayer.launched) {
            this.slipPlayer.launch(this.player.startTime, this.playerCar.GetCurrentDistance());
            this.redLight = this.player.redLight;
            if (this.proStart) {
                this.perfectShifts = 0;
                this.player.GAS = 1;
            }
        }
        if (this.opponent.raceStarted && !this.slipOpponent.launched) {
            this.slipOpponent.launch(this.opponent.startTime, this.opponentCar.GetCurrentDistance());
        }
    }
    reaction(slip) {
        return this.proStart && this.green !== null && slip.launched ? slip.start - this.green : null;
    }
    PlayerPressGas() { this.player.GAS = 1; }
    PlayerPressGasAt(at) { this.player.PressGasAt(at); }
    PlayerReleaseGas() { this.player.GAS = 0; }
    PlayerPressShiftUp() {
        this.player.SHIFT_UP = 1;
        if (this.shiftGreen) this.perfectShifts += 1;
    }
    PlayerReleaseShiftUp() { this.player.SHIFT_UP = 0; }
    Step() {
        const before = this.stepClock(1);
        const playerWasIn = this.slipPlayer.at.finish !== undefined;
        const opponentWasIn = this.slipOpponent.at.finish !== undefined;
        this.slipPlayer.record(before, this.playerCar.GetCurrentDistance());
        this.slipOpponent.record(before, this.opponentCar.GetCurrentDistance());
        if (!playerWasIn && this.slipPlayer.at.finish !== undefined) {
            this.opponentAtPlayerFinish = this.slipOpponent.distanceAt(this.slipPlayer.at.finish);
        }
        if (!opponentWasIn && this.slipOpponent.at.finish !== undefined) {
            this.playerAtOpponentFinish = this.slipPlayer.distanceAt(this.slipOpponent.at.finish);
        }
        const now = this.stepClock(0);
        this.player.Step(now);
        this.opponent.Step(now);
        this.noteLaunches();
        this.playerTimeCurrent = f32(this.player.raceTime);
        if (this.playerCar.GetCurrentSpeedKMH() === 100) this.time100 = f32(this.player.raceTime);
        if (this.opponentCar.GetCurrentSpeedKMH() === 100) this.opponentTime100 = f32(this.opponent.raceTime);
        if (this.player.raceEnded) {
            const pIn = this.slipPlayer.at.finish;
            const oIn = this.slipOpponent.at.finish;
            this.opponentWon = this.proStart
                ? this.redLight || (oIn !== undefined && (pIn === undefined || oIn < pIn))
                : this.opponent.raceEnded && this.opponent.raceTime < this.player.raceTime;
            this.playerWon = !this.opponentWon;
            this.playerTime = f32(this.player.raceTime);
            this.opponentTime = f32(this.opponent.raceTime);
            if (!this.initialized) {
                this.initialized = true;
                this.endTime = f32(this.clock() + this.timeCooldown);
            }
            this.startCountdown = true;
        }
        if (!this.finished && this.startCountdown && this.clock() > this.endTime) {
            this.startCountdown = false;
            this.finished = true; // the game loads "RaceResults" here
        }
    }
}

class Countdown {
    constructor(race, clock) {
        this.race = race;
        this.clock = clock;
        this.finished = false;
        this.timeDisplayDigits = f32(0.6);
        this.timeBetweenDigits = f32(0.25);
        this.text = '';
    }
    Begin() {
        const t0 = this.clock();
        const b = this.timeBetweenDigits;
        const d = this.timeDisplayDigits;
        this.startTime = t0;
        this.windows = [];
        let end = t0;
        for (const label of ['GET READY!', '3', '2', '1', 'GO!']) {
            const start = f32(end + b);
            end = f32(start + d);
            this.windows.push({ label, start, end });
        }
        this.showReadyStartTime = this.windows[0].start;
        this.showGoEndTime = this.windows[4].end;
        this.race.player.treeStart = this.windows[1].start; // the first amber
    }
    Step() {
        if (this.finished) return;
        const t = this.clock();
        if (t < this.showReadyStartTime) {
            this.text = '';
            return;
        }
        const w = this.windows;
        for (let i = 0; i < w.length; i++) {
            if (w[i].start < t && t < w[i].end) {
                this.text = w[i].label;
                return;
            }
            if (i + 1 < w.length && w[i].end < t && t < w[i + 1].start) {
                this.text = '';
                return;
            }
        }
        if (t > this.showGoEndTime) {
            this.text = '';
            this.finished = true;
            this.race.RaceStart();
            if (!this.race.proStart) this.race.PlayerPressGas(); // with pro start the player launches
        }
    }
}

// ---------------------------------------------------------------- runs as dragsim does them

const MAX_STEPS = 10000000;

function runPhysics(opts) {
    const dt = f32(opts.dt);
    const car = new Car(defaultCarSetup(opts.levels), dt);
    const rows = [];
    let time = 0;
    let time100 = null;
    let topGear = 0;
    let step = 0;
    const slip = new Slip(opts.distance);
    slip.launch(0, car.GetCurrentDistance());
    while (step < MAX_STEPS) {
        step += 1;
        car.SetControlsThrottle(1);
        car.SetControlsShiftUp(!opts.noShift && car.GetCurrentRPM() > opts.shiftRpm ? 1 : 0);
        car.SetControlsShiftDown(0);
        car.FixedStep();
        time += dt;
        if (car.GetCurrentSpeedKMH() === 100) time100 = time;
        topGear = Math.max(topGear, car.GetCurrentGearActual());
        rows.push([step, formatG(time, 9), car.GetCurrentGearActual(), car.GetCurrentRPM(),
                   car.GetCurrentSpeedKMH(), formatG(car.GetCurrentDistance(), 17)].join(','));
        slip.record(time, car.GetCurrentDistance());
        if (car.GetCurrentDistance() >= opts.distance) break;
    }
    const keys = [
        `time=${formatG(time, 9)}`,
        `trap_kmh=${car.GetCurrentSpeedKMH()}`,
        `time100=${time100 === null ? '' : formatG(time100, 9)}`,
        `top_gear=${topGear}`,
        ...slipKeys('', slip, null, 'slip_trap_kmh'),
    ];
    return { header: 'step,time_s,gear,rpm,speed_kmh,distance_m', rows, keys, car };
}

function runRace(opts) {
    const dt = f32(opts.dt);
    let k = 0;
    const clock = () => f32(k * dt);
    const player = new Car(defaultCarSetup(opts.levels), dt);
    const opponent = new Car(defaultCarSetup(opts.opponentLevels), dt);
    const race = new Race(opts.distance, player, opponent, opts.opponentTolerance, clock, dt);
    const countdown = new Countdown(race, clock);
    race.stepClock = (back) => (k - back) * dt;
    race.proStart = typeof opts.proStart === 'number';
    race.opponentReaction = typeof opts.opponentRt === 'number' ? opts.opponentRt : 0;
    race.Prepare();
    countdown.Begin();
    // Pro start: the player presses at green + RT, green being the first step past "GO!".
    let press = null;
    if (race.proStart) {
        let green = 1;
        while (f32(green * dt) <= countdown.showGoEndTime) green += 1;
        press = green * dt + opts.proStart;
    }
    const rows = [];
    let finishStep = 0;
    while (!race.finished && k < MAX_STEPS) {
        if (press !== null && press <= (k + 1) * dt) {
            race.PlayerPressGasAt(press);
            press = null;
        }
        k += 1;
        if (!opts.noShift && player.GetCurrentRPM() > opts.playerShiftRpm) race.PlayerPressShiftUp();
        else race.PlayerReleaseShiftUp();
        race.Step();
        if (!finishStep && race.player.raceEnded) finishStep = k;
        countdown.Step();
        player.FixedStep();
        opponent.FixedStep();
        rows.push([k, formatG(clock(), 9),
                   player.GetCurrentGearActual(), player.GetCurrentRPM(), player.GetCurrentSpeedKMH(),
                   formatG(player.GetCurrentDistance(), 17),
                   opponent.GetCurrentGearActual(), opponent.GetCurrentRPM(), opponent.GetCurrentSpeedKMH(),
                   formatG(opponent.GetCurrentDistance(), 17)].join(','));
    }
    const keys = [
        `player_time=${formatG(race.playerTime, 9)}`,
        `opponent_time=${formatG(race.opponentTime, 9)}`,
        `winner=${race.playerWon ? 'player' : 'opponent'}`,
        `time100=${formatG(race.time100, 9)}`,
        `opponent_time100=${formatG(race.opponentTime100, 9)}`,
        ...slipKeys('', race.slipPlayer, race.reaction(race.slipPlayer), 'trap_kmh'),
        ...slipKeys('opponent_', race.slipOpponent, race.reaction(race.slipOpponent), 'trap_kmh'),
    ];
    const win = race.playerWon ? race.slipPlayer : race.slipOpponent;
    const lose = race.playerWon ? race.slipOpponent : race.slipPlayer;
    const margin = win.at.finish !== undefined && lose.at.finish !== undefined ? lose.at.finish - win.at.finish : null;
    keys.push(`margin_s=${margin === null ? '' : formatG(margin, 9)}`);
    return {
        header: 'step,clock_s,player_gear,player_rpm,player_kmh,player_m,' +
                'opponent_gear,opponent_rpm,opponent_kmh,opponent_m',
        rows, keys, race, countdown, finishStep,
    };
}

// ---------------------------------------------------------------- command line

const LEVEL_FLAGS = { engine: 6, transmission: 6, differential: 6, body: 6, grip: 6, gearbox: 2, 'final-drive': 2 };
const camel = (s) => s.replace(/-(\w)/g, (_, c) => c.toUpperCase());

class UsageError extends Error {}

function parseNumber(flag, text, { integer = false, min = -Infinity, max = Infinity, positive = false } = {}) {
    if (text === undefined) throw new UsageError(`${flag} needs a value`);
    const re = integer ? /^[+-]?\d+$/ : /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
    if (!re.test(text)) throw new UsageError(`${flag}: '${text}' is not a ${integer ? 'whole number' : 'number'}`);
    const x = Number(text);
    if (!Number.isFinite(x) || x < min || x > max || (positive && !(x > 0))) {
        throw new UsageError(`${flag}: ${text} is out of range`);
    }
    return x;
}

function parseArgs(argv) {
    const opts = {
        race: false, car: 'default', opponent: 'default', shiftRpm: 5400, playerShiftRpm: 5400,
        noShift: false, distance: 402, dt: 0.02, csv: null, opponentTolerance: 10, proStart: null, opponentRt: null,
        levels: {}, opponentLevels: {},
    };
    for (let i = 0; i < argv.length; i++) {
        const a = argv[i];
        const next = () => argv[++i];
        if (a === '--race') opts.race = true;
        else if (a === '--no-shift') opts.noShift = true;
        else if (a === '--car' || a === '--player') opts.car = next();
        else if (a === '--opponent') opts.opponent = next();
        else if (a === '--shift-rpm') opts.shiftRpm = parseNumber(a, next(), { integer: true });
        else if (a === '--player-shift-rpm') opts.playerShiftRpm = parseNumber(a, next(), { integer: true });
        else if (a === '--opponent-tolerance') opts.opponentTolerance = parseNumber(a, next(), { integer: true, min: -100000, max: 100000 });
        else if (a === '--distance') opts.distance = parseNumber(a, next(), { positive: true });
        else if (a === '--dt') opts.dt = parseNumber(a, next(), { positive: true, max: 1 });
        else if (a === '--csv') opts.csv = next();
        else if (a === '--pro-start') opts.proStart = parseNumber(a, next(), { min: -3.15, max: 60 });
        else if (a === '--opponent-rt') opts.opponentRt = parseNumber(a, next(), { min: 0, max: 60 });
        else {
            const m = /^--(opponent-)?(engine|transmission|differential|body|grip|gearbox|final-drive)$/.exec(a);
            if (!m) throw new UsageError(`unknown option '${a}'`);
            const value = parseNumber(a, next(), { integer: true, min: 0, max: LEVEL_FLAGS[m[2]] });
            (m[1] ? opts.opponentLevels : opts.levels)[camel(m[2])] = value;
        }
    }
    if (opts.opponentRt !== null && opts.proStart === null) throw new UsageError('--opponent-rt needs --pro-start');
    for (const name of [opts.car, opts.opponent]) {
        if (name !== 'default') throw new UsageError(`car '${name}' is not known to the reference model`);
    }
    return opts;
}

function main(argv) {
    let opts;
    try {
        opts = parseArgs(argv);
    } catch (err) {
        if (!(err instanceof UsageError)) throw err;
        process.stderr.write(`dragmodel: ${err.message}\n`);
        return 2;
    }
    const result = opts.race ? runRace(opts) : runPhysics(opts);
    const csv = [result.header, ...result.rows].join('\n') + '\n';
    const keys = result.keys.join('\n') + '\n';
    if (opts.csv === '-') {
        process.stdout.write(csv + keys);
    } else {
        if (opts.csv !== null) require('fs').writeFileSync(opts.csv, csv);
        process.stdout.write(keys);
    }
    return 0;
}

module.exports = {
    f32, PI_F, formatG, roundHalfEven, wheelRpmF,
    EngineTuning, TransmissionTuning, TransmissionGearsTuning, DifferentialTuning, DifferentialGearsTuning,
    BodyTuning, TiresTuning, TorqueCurve, Engine, Transmission, Differential, Drivetrain, Resistance, Car,
    PlayerControls, OpponentControls, Race, Countdown, defaultCarSetup, runPhysics, runRace, parseArgs, main,
};

if (require.main === module) process.exitCode = main(process.argv.slice(2));
