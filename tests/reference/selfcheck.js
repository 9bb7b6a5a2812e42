#!/usr/bin/env node
'use strict';
// Checks the reference model against the worked figures of the car and race design
// and its printf "%g" formatter against outputs of glibc's printf, before the model
// is trusted to judge the C++ tool.

const m = require('./dragmodel');
const { f32, formatG } = m;

let failures = 0;
let checks = 0;
function check(name, ok, detail = '') {
    checks += 1;
    if (!ok) {
        failures += 1;
        console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`);
    }
}
function near(name, got, want, tol) {
    check(name, Math.abs(got - want) <= tol, `got ${got}, want ${want} ± ${tol}`);
}
function equal(name, got, want) {
    check(name, Object.is(got, want) || got === want, `got ${JSON.stringify(got)}, want ${JSON.stringify(want)}`);
}

const DT = f32(0.02);

// ------------------------------------------------ printf %g (outputs of glibc printf)
const G_CASES = [
    [0.019999999552965164, 9, '0.0199999996'],
    [0.019999999552965164, 17, '0.019999999552965164'],
    [0.125, 2, '0.12'], // exact tie: to even
    [0.125, 1, '0.1'],
    [2.5, 1, '2'],
    [3.5, 1, '4'],
    [0.1, 17, '0.10000000000000001'],
    [1e-5, 9, '1e-05'],
    [1e-5, 17, '1.0000000000000001e-05'],
    [1.234e-5, 9, '1.234e-05'],
    [0.0001, 9, '0.0001'],
    [0.0001, 17, '0.0001'],
    [100, 9, '100'],
    [1e9, 9, '1e+09'],
    [123456789, 9, '123456789'],
    [1234567890, 9, '1.23456789e+09'],
    [123456789012, 17, '123456789012'],
    [402.5, 17, '402.5'],
    [0, 9, '0'],
    [-0, 9, '-0'],
    [-1.5, 9, '-1.5'],
    [1e300, 9, '1e+300'],
    [5e-324, 17, '4.9406564584124654e-324'],
    [1 / 3, 17, '0.33333333333333331'],
    [6.02e23, 3, '6.02e+23'],
    [8.05, 2, '8.1'], // 8.05 is stored a little above the tie
    [8.05, 3, '8.05'],
    [1e16, 17, '10000000000000000'],
    [9.9999999999, 9, '10'],
    [99999999950, 9, '1e+11'],
    [0.000123456789, 3, '0.000123'],
    [Infinity, 9, 'inf'],
];
for (const [x, p, want] of G_CASES) equal(`formatG(${x}, ${p})`, formatG(x, p), want);

// ------------------------------------------------ tuning tables
{
    equal('transmission level 0', new m.TransmissionTuning(0).GetPercentageIncrease(), -0.13);
    equal('transmission level 7', new m.TransmissionTuning(7).GetPercentageIncrease(), -0.13);
    equal('transmission level -1', new m.TransmissionTuning(-1).GetPercentageIncrease(), -0.13);
    equal('differential level 5', new m.DifferentialTuning(5).GetPercentageIncrease(), 0.0);
    equal('differential level 6', new m.DifferentialTuning(6).GetPercentageIncrease(), 0.02);
    equal('tires level 9', new m.TiresTuning(9).GetRollingFrictionCoefficient(), 0.02);
    equal('gearbox preset 3', new m.TransmissionGearsTuning(3).GetPercentageIncrease(), 0.0);
    equal('final drive preset 3', new m.DifferentialGearsTuning(3).GetPercentageIncrease(), 0.0);
}

// ------------------------------------------------ torque curve and engine
{
    const curve = () => new m.TorqueCurve([1000, 3000, 4250, 5500], [200, 373, 300, 200]);
    const c = curve();
    near('torque at 2000', c.GetTorque(2000), 286.5, 1e-9);
    near('torque at 999 keeps the last', c.GetTorque(999), 286.5, 1e-9);
    near('torque at 4800', curve().GetTorque(4800), 256, 1e-9);
    equal('torque at 3000', curve().GetTorque(3000), 373);
    equal('torque at 5500', curve().GetTorque(5500), 200);
    equal('fresh curve at 999', curve().GetTorque(999), 0);

    const e = new m.Engine(curve(), new m.EngineTuning(0), DT);
    e.SetInputFeedbackRPM(0, 1);
    equal('standstill in gear gives idle', e.currentRPM, 1000);
    const seen = [];
    for (let i = 0; i < 50; i++) {
        e.SetInputFeedbackRPM(-1, 1);
        seen.push(e.currentRPM);
    }
    equal('neutral rev +100 per step', seen[0], 1100);
    equal('neutral rev after 10 steps', seen[9], 2000);
    equal('neutral rev stops at 5500', seen[49], 5500);
    e.SetInputFeedbackRPM(-1, 0);
    equal('neutral fall -60 per step', e.currentRPM, 5440);
    for (let i = 0; i < 100; i++) e.SetInputFeedbackRPM(-1, 0);
    equal('neutral fall stops at 1000', e.currentRPM, 1000);
    e.SetInputFeedbackRPM(9000, 1);
    equal('feedback above the curve gives max', e.currentRPM, 5500);
    e.ComputeOutputTorque(0);
    equal('throttle 0 gives no torque', e.outputTorque, 0);

    const magic = new m.Engine(curve(), new m.EngineTuning(6), DT);
    magic.SetInputFeedbackRPM(3000, 1);
    magic.ComputeOutputTorque(1);
    near('level 6 at 3000 RPM', magic.outputTorque, 428.95, 1e-9);
}

// ------------------------------------------------ transmission and differential
{
    const t = new m.Transmission([2.84, 1.55, 1.0, 0.7], new m.TransmissionTuning(0), new m.TransmissionGearsTuning(2), DT);
    const want = [3.55, 1.9375, 1.25, 0.875];
    want.forEach((w, i) => near(`short-drag ratio ${i + 1}`, t.gearRatios[i], w, 1e-12));
    near('final drive sports', new m.Differential(2.73, new m.DifferentialTuning(0), new m.DifferentialGearsTuning(1)).gearRatioFinalDrive, 2.8665, 1e-12);
    near('final drive drag', new m.Differential(2.73, new m.DifferentialTuning(0), new m.DifferentialGearsTuning(2)).gearRatioFinalDrive, 3.003, 1e-12);

    const stock = new m.Transmission([2.84, 1.55, 1.0, 0.7], new m.TransmissionTuning(0), new m.TransmissionGearsTuning(0), DT);
    stock.inputTorque = 100;
    stock.ComputeOutputTorque();
    near('stock first gear 100 N·m', stock.outputTorque, 247.08, 1e-9);

    // Shift-up held from the moment of a shift: the next one comes on the 17th step.
    stock.timePassedSinceLastShift = 0;
    let shiftedAt = 0;
    for (let step = 1; step <= 40 && !shiftedAt; step++) {
        const gear = stock.currentGear;
        stock.ComputeShifting(1, 0);
        if (stock.currentGear !== gear) shiftedAt = step;
        if (step === 15) check('timer below 0.3 after 15 steps', stock.timePassedSinceLastShift < 0.3);
        if (step === 16) near('timer after 16 steps', stock.timePassedSinceLastShift, 0.32, 1e-6);
    }
    equal('held shift-up shifts on step', shiftedAt, 17);

    // Top gear refuses the shift and leaves the timer alone.
    stock.currentGear = 4;
    stock.timePassedSinceLastShift = 0.5;
    stock.ComputeShifting(1, 0);
    equal('no shift above top gear', stock.currentGear, 4);
    equal('timer untouched by a refused shift', stock.timePassedSinceLastShift, 0.5);
    // Both pressed in neutral: shift-down refused, shift-up not tried.
    stock.currentGear = 0;
    stock.ComputeShifting(1, 1);
    equal('both pressed in neutral stays neutral', stock.currentGear, 0);
    stock.inputTorque = 300;
    stock.inputFeedbackRpm = 1234;
    stock.ComputeOutputTorque();
    stock.ComputeOutputFeedbackRpm();
    equal('neutral torque', stock.outputTorque, 0);
    equal('neutral feedback', stock.outputFeedbackRpm, -1);
}

// ------------------------------------------------ drivetrain and resistance
{
    const setup = m.defaultCarSetup();
    const d = new m.Drivetrain(setup, DT);
    const force = d.ComputeVehicleMovingForce(0, setup.wheelRadius, 1, 0, 0);
    near('launch wheel torque', d.differential.outputTorque, 1214.15, 0.005);
    near('launch force', force, 4047.2, 0.05);
    const limits = [22.29, 40.83, 63.29, 90.42];
    limits.forEach((w, i) => {
        d.transmission.currentGear = i + 1;
        near(`gear ${i + 1} speed limit`, d.GetMaxVelocityAtCurrentGear(setup.wheelRadius), w, 0.005);
    });
    d.transmission.currentGear = 0;
    equal('neutral speed limit', d.GetMaxVelocityAtCurrentGear(setup.wheelRadius), Infinity);
    equal('neutral force', d.ComputeVehicleMovingForce(10, setup.wheelRadius, 1, 0, 0), 0);

    const r = new m.Resistance(0.5, 1.5, 1.0, 1500, new m.BodyTuning(0), new m.TiresTuning(0));
    near('drag at 30 m/s', r.ComputeDragForce(30), -351.42, 0.005);
    near('rolling friction stock', r.ComputeRollingFrictionForce(12), -294, 1e-9);
    equal('drag at threshold', r.ComputeDragForce(0.0001), 0);
    equal('rolling at threshold', r.ComputeRollingFrictionForce(0.0001), 0);
    const light = new m.Resistance(0.5, 1.5, 1.0, 1500, new m.BodyTuning(6), new m.TiresTuning(6));
    near('body 6 friction mass', light.vehicleMass, 1230, 1e-9);
    near('rolling friction level 6', light.ComputeRollingFrictionForce(1), -96.43, 0.005);
}

// ------------------------------------------------ car
{
    for (const [x, want] of [[99.5, 100], [100.5, 100], [101.5, 102], [100.49, 100], [0.5, 0], [1.5, 2]]) {
        equal(`ties to even ${x}`, m.roundHalfEven(x), want);
    }
    const car = new m.Car(m.defaultCarSetup(), DT);
    car.v = 27.78;
    car.drivetrain.transmission.currentGear = 2;
    car.SetControlsThrottle(0);
    car.FixedStep();
    equal('27.78 m/s reads 100 km/h', car.GetCurrentSpeedKMH(), 100);

    const idle = new m.Car(m.defaultCarSetup(), DT);
    for (let i = 0; i < 100; i++) idle.FixedStep();
    check('car without controls stands still',
          idle.v === 0 && idle.GetCurrentSpeedKMH() === 0 && idle.GetCurrentGearActual() === 1 &&
          idle.GetCurrentRPM() === 1000 && idle.GetCurrentDistance() === 0);

    // Flat out in first gear the speed settles exactly on the gear's limit.
    const flat = new m.Car(m.defaultCarSetup(), DT);
    flat.SetControlsThrottle(1);
    for (let i = 0; i < 2000; i++) flat.FixedStep();
    equal('first gear top speed', flat.v, f32(flat.drivetrain.GetMaxVelocityAtCurrentGear(flat.vehicleWheelRadius)));
    check('engine near max at the limit', flat.GetCurrentRPM() >= 5499, `rpm ${flat.GetCurrentRPM()}`);

    // Shift down from fourth at speed: the speed drops to third's limit in that step.
    const fast = new m.Car(m.defaultCarSetup(), DT);
    fast.drivetrain.transmission.currentGear = 4;
    fast.drivetrain.transmission.timePassedSinceLastShift = 1;
    fast.v = 80;
    fast.SetControlsShiftDown(1);
    fast.FixedStep();
    equal('shift down clamps to third gear limit', fast.v, f32(fast.drivetrain.GetMaxVelocityAtCurrentGear(fast.vehicleWheelRadius)));
    equal('shift down engaged third', fast.GetCurrentGearActual(), 3);
}

// ------------------------------------------------ physics run
{
    const run = m.runPhysics({ dt: 0.02, distance: 402, shiftRpm: 5400, noShift: false, levels: {} });
    const first = run.rows[0].split(',');
    equal('first step gear', first[2], '1');
    equal('first step rpm', first[3], '1000');
    equal('first step time', first[1], '0.0199999996');
    const last = run.rows[run.rows.length - 1].split(',');
    check('last step reaches the distance', Number(last[5]) >= 402);
    check('step before stays short', Number(run.rows[run.rows.length - 2].split(',')[5]) < 402);
    check('shift to second happens', run.rows.some((r) => r.split(',')[2] === '2'));
}

// ------------------------------------------------ countdown and race
{
    let k = 0;
    const clock = () => f32(k * DT);
    const setup = m.defaultCarSetup();
    const player = new m.Car(setup, DT);
    const opponent = new m.Car(m.defaultCarSetup(), DT);
    const race = new m.Race(402, player, opponent, 10, clock, DT);
    const countdown = new m.Countdown(race, clock);
    race.Prepare();
    countdown.Begin();
    const bounds = countdown.windows.flatMap((w) => [w.start, w.end]);
    [0.25, 0.85, 1.1, 1.7, 1.95, 2.55, 2.8, 3.4, 3.65, 4.25].forEach((w, i) => near(`countdown bound ${i}`, bounds[i], w, 1e-6));
    equal('countdown labels', countdown.windows.map((w) => w.label).join('|'), 'GET READY!|3|2|1|GO!');

    const texts = [];
    let startedAt = 0;
    let playerGearAtStart = -1;
    while (!countdown.finished) {
        k += 1;
        race.Step();
        countdown.Step();
        player.FixedStep();
        opponent.FixedStep();
        if (texts[texts.length - 1] !== countdown.text) texts.push(countdown.text);
        if (countdown.finished) {
            startedAt = k;
            playerGearAtStart = player.GetCurrentGearActual();
        }
    }
    equal('countdown text sequence', texts.join('|'), '|GET READY!||3||2||1||GO!|');
    equal('countdown ends at the first step after 4.25 s', startedAt, 213);
    equal('player car leaves neutral in the start step', playerGearAtStart, 1);
    equal('player gas pressed at the start', race.player.GAS, 1);
    equal('player shift-up reset after the start', race.player.SHIFT_UP, 0);
    equal('opponent waited in first gear', opponent.GetCurrentGearActual(), 1);
    equal('clocks still at 0', race.player.raceTime + race.opponent.raceTime, 0);

    // Opponent shift rule: with bestRPM 5800 and tolerance 10 a shift from 6491 on.
    const fake = { bestRPM: 5800, rpm: 0, GetCurrentRPM() { return this.rpm; }, GetCurrentDistance() { return 0; },
                   SetControlsThrottle() {}, SetControlsShiftUp(x) { this.up = x; }, SetControlsShiftDown() {} };
    const o = new m.OpponentControls(fake, 402, 10, DT);
    o.RaceStart();
    for (const [rpm, up] of [[6490, 0], [6491, 1]]) {
        fake.rpm = rpm;
        o.Step();
        equal(`opponent shift-up at ${rpm}`, fake.up, up);
    }

    const full = m.runRace({ dt: 0.02, distance: 402, playerShiftRpm: 5300, opponentTolerance: 10, levels: {}, opponentLevels: {} });
    equal('shifting player beats the opponent stuck in first', full.race.playerWon, true);
    // The controls see the line one step after the car crossed it; the results come on the
    // first step whose clock is past that step's clock + 1.5 s.
    const crossed = full.rows.findIndex((r) => Number(r.split(',')[5]) >= 402) + 1;
    equal('player finish noticed the step after crossing', full.finishStep, crossed + 1);
    const endTime = f32(f32(full.finishStep * DT) + f32(1.5));
    const lastStep = full.rows.length;
    check('results on the first step past the pause',
          f32(lastStep * DT) > endTime && !(f32((lastStep - 1) * DT) > endTime), `last step ${lastStep}`);
    // The clock runs from the step after the start (213) through the finish step.
    near('player time counts the finish step', full.race.playerTime, (full.finishStep - 213) * DT, 1e-5);
}

console.log(`${checks - failures}/${checks} checks passed`);
process.exitCode = failures === 0 ? 0 : 1;
