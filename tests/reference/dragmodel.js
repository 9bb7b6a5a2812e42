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
    }
    Step() {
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
    RaceStart() {
        this.raceStarted = true;
        this.raceEnded = false;
        this.SHIFT_UP = 1;
        this.SHIFT_DOWN = 0;
        this.ApplyControlsToCar(this.playerCar);
        this.SHIFT_UP = 0;
    }
}

class OpponentControls extends BasicControls {
    constructor(opponentCar, raceDistance, rpmTolerance, dt) {
        super(dt);
        this.opponentCar = opponentCar;
        this.raceDistance = raceDistance;
        this.rpmTolerance = rpmTolerance;
    }
    Step() {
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
    RaceStart() {
        this.raceStarted = true;
        this.raceEnded = false;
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
    }
    Prepare() {
        this.player = new PlayerControls(this.playerCar, this.raceDistance, this.dt);
        this.opponent = new OpponentControls(this.opponentCar, this.raceDistance, this.opponentRpmTolerance, this.dt);
    }
    RaceStart() {
        this.player.RaceStart();
        this.opponent.RaceStart();
        this.perfectShifts = 0;
    }
    PlayerPressGas() { this.player.GAS = 1; }
    PlayerReleaseGas() { this.player.GAS = 0; }
    PlayerPressShiftUp() {
        this.player.SHIFT_UP = 1;
        if (this.shiftGreen) this.perfectShifts += 1;
    }
    PlayerReleaseShiftUp() { this.player.SHIFT_UP = 0; }
    Step() {
        this.player.Step();
        this.opponent.Step();
        this.playerTimeCurrent = f32(this.player.raceTime);
        if (this.playerCar.GetCurrentSpeedKMH() === 100) this.time100 = f32(this.player.raceTime);
        if (this.opponentCar.GetCurrentSpeedKMH() === 100) this.opponentTime100 = f32(this.opponent.raceTime);
        if (this.player.raceEnded) {
            this.opponentWon = this.opponent.raceEnded && this.opponent.raceTime < this.player.raceTime;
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
            this.race.PlayerPressGas();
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
        if (car.GetCurrentDistance() >= opts.distance) break;
    }
    const keys = [
        `time=${formatG(time, 9)}`,
        `trap_kmh=${car.GetCurrentSpeedKMH()}`,
        `time100=${time100 === null ? '' : formatG(time100, 9)}`,
        `top_gear=${topGear}`,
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
    race.Prepare();
    countdown.Begin();
    const rows = [];
    let finishStep = 0;
    while (!race.finished && k < MAX_STEPS) {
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
    ];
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
        noShift: false, distance: 402, dt: 0.02, csv: null, opponentTolerance: 10,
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
        else {
            const m = /^--(opponent-)?(engine|transmission|differential|body|grip|gearbox|final-drive)$/.exec(a);
            if (!m) throw new UsageError(`unknown option '${a}'`);
            const value = parseNumber(a, next(), { integer: true, min: 0, max: LEVEL_FLAGS[m[2]] });
            (m[1] ? opts.opponentLevels : opts.levels)[camel(m[2])] = value;
        }
    }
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
