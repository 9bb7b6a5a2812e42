#!/usr/bin/env node
'use strict';
// Recomputes dragsim's time slip from the run's own CSV trajectory and checks that the
// printed slip lines match: every split is the crossing of its distance, interpolated
// linearly within the step that crossed it, measured from the launch, and every trap is
// 66 ft over the time between its two crossings. The times come from the step column
// (step x the single-precision step), so the check is to the last few bits.
//
// Usage: node slip_from_csv.js PATH/TO/dragsim [--two-in-one-step] [dragsim options]
//   --two-in-one-step  also require a step in which one car crossed two timing points
// Exit: 0 the slip matches, 1 it does not, 2 bad use or dragsim failed.

const { spawnSync } = require('child_process');

const POINTS = [
    ['t60ft', 18.288], ['t330ft', 100.584], ['t660ft', 201.168], ['t1000ft', 304.8],
];
const TRAP = 20.117;

function fail(msg) {
    console.log(`FAIL: ${msg}`);
    return 1;
}

function main(argv) {
    const [dragsim, ...rest] = argv;
    if (!dragsim) {
        process.stderr.write('usage: slip_from_csv.js PATH/TO/dragsim [--two-in-one-step] [options]\n');
        return 2;
    }
    const wantTwo = rest.includes('--two-in-one-step');
    const args = rest.filter((a) => a !== '--two-in-one-step');
    const r = spawnSync(dragsim, [...args, '--csv', '-'], { encoding: 'utf8', maxBuffer: 1 << 30 });
    if (r.status !== 0) {
        process.stderr.write(`dragsim exited ${r.status}\n${r.stderr}`);
        return 2;
    }
    const lines = r.stdout.trim().split('\n');
    const firstKey = lines.findIndex((l) => /^[a-z_0-9]+=/.test(l));
    const header = lines[0].split(',');
    const rows = lines.slice(1, firstKey).map((l) => l.split(',').map(Number));
    const keys = Object.fromEntries(lines.slice(firstKey).map((l) => l.split('=')));
    const opt = (name, dflt) => (args.includes(name) ? args[args.indexOf(name) + 1] : dflt);
    const dt = Math.fround(Number(opt('--dt', '0.02')));
    const distance = Number(opt('--distance', '402'));
    const race = args.includes('--race');

    // Each car's trajectory: [time, metres] from its launch on.
    const runs = [];
    if (!race) {
        let t = 0;
        const traj = [[0, 0]];
        for (const row of rows) {
            t += dt; // summed as the physics run sums it
            traj.push([t, row[header.indexOf('distance_m')]]);
        }
        runs.push({ prefix: '', traj, trapKey: 'slip_trap_kmh' });
    } else {
        // Green: the first step whose single-precision clock is past 4.25 s, the end of
        // "GO!" (0.25 s gaps, 0.6 s windows, summed in single precision).
        let end = 0;
        for (let i = 0; i < 5; i++) end = Math.fround(Math.fround(end + Math.fround(0.25)) + Math.fround(0.6));
        let green = 1;
        while (Math.fround(green * dt) <= end) green += 1;
        // The race looks at each step's state one step later, so it never sees the last row.
        const seen = rows.slice(0, -1);
        for (const [prefix, col] of [['', 'player_m'], ['opponent_', 'opponent_m']]) {
            const rt = keys[`${prefix}rt`] === '' ? 0 : Number(keys[`${prefix}rt`]);
            const launch = green * dt + rt;
            const traj = [[launch, 0]];
            for (const row of seen) {
                const t = row[0] * dt;
                if (t > launch) traj.push([t, row[header.indexOf(col)]]);
            }
            runs.push({ prefix, traj, trapKey: 'trap_kmh' });
        }
    }

    let twoInOne = false;
    let checked = 0;
    for (const run of runs) {
        const cross = (m) => {
            for (let i = 1; i < run.traj.length; i++) {
                const [t0, d0] = run.traj[i - 1];
                const [t1, d1] = run.traj[i];
                if (d0 < m && m <= d1) return { t: t0 + ((m - d0) / (d1 - d0)) * (t1 - t0), step: i };
            }
            return null;
        };
        const launch = run.traj[0][0];
        const marks = [...POINTS.filter(([, m]) => m < distance), ['et', distance]];
        const steps = [];
        for (const [key, m] of marks) {
            const c = cross(m);
            const printed = keys[run.prefix + key];
            if (c === null) {
                if (printed !== '') return fail(`${run.prefix}${key}=${printed}, but the CSV never crosses ${m} m`);
                continue;
            }
            steps.push(c.step);
            const expected = c.t - launch;
            if (!(Math.abs(Number(printed) - expected) <= 1e-7 * Math.max(1, expected)))
                return fail(`${run.prefix}${key}=${printed}, the CSV gives ${expected}`);
            checked += 1;
        }
        for (const [key, m] of [['trap660_kmh', 201.168], [run.trapKey, distance]]) {
            const a = cross(m);
            const b = cross(m - TRAP);
            const printed = keys[run.prefix + key];
            if (a === null || b === null || m - TRAP <= 0) continue;
            if (a.step === b.step || steps.filter((s) => s === a.step).length > 1) twoInOne = true;
            const kmh = (TRAP / (a.t - b.t)) * 3.6;
            if (!(Math.abs(Number(printed) - kmh) <= 1e-6 * kmh))
                return fail(`${run.prefix}${key}=${printed}, the CSV gives ${kmh}`);
            checked += 1;
        }
        if (new Set(steps).size < steps.length) twoInOne = true;
    }
    if (wantTwo && !twoInOne) return fail('no step crossed two timing points: pick a longer step');
    console.log(`slip matches its CSV: ${checked} values${twoInOne ? ', two points crossed in one step' : ''}`);
    return 0;
}

process.exitCode = main(process.argv.slice(2));
