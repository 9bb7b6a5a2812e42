#!/usr/bin/env node
'use strict';
// Runs the C++ `dragsim` and the reference model with the same options and compares
// their output byte for byte: the CSV rows first, then the key=value summary.
//
// Usage: node compare.js PATH/TO/dragsim [dragsim options]
// Exit: 0 same output, 1 different, 2 bad use or a tool failed,
//       77 (skip) when dragsim does not offer race mode yet.

const { spawnSync } = require('child_process');
const path = require('path');

const SKIP = 77;

function run(command, args) {
    const result = spawnSync(command, args, { encoding: 'utf8', maxBuffer: 1 << 30 });
    if (result.error) return { status: -1, stdout: '', stderr: String(result.error) };
    return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

// The CSV is every line up to the first key=value line.
function split(text) {
    const lines = text.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    const firstKey = lines.findIndex((l) => /^[a-z_0-9]+=/.test(l));
    const cut = firstKey < 0 ? lines.length : firstKey;
    return { csv: lines.slice(0, cut), keys: lines.slice(cut) };
}

function firstDifference(a, b) {
    const n = Math.max(a.length, b.length);
    for (let i = 0; i < n; i++) if (a[i] !== b[i]) return i;
    return -1;
}

function show(line) { return line === undefined ? '(no line)' : line; }

function main(argv) {
    if (argv.length < 1) {
        process.stderr.write('usage: compare.js PATH/TO/dragsim [options]\n');
        return 2;
    }
    const [dragsim, ...args] = argv;
    const cpp = run(dragsim, args);
    if (cpp.status !== 0) {
        process.stderr.write(`dragsim ${args.join(' ')}: exit ${cpp.status}\n${cpp.stderr}`);
        if (args.includes('--race') && cpp.status === 2) {
            console.log('SKIP: this dragsim does not run races yet');
            return SKIP;
        }
        return 2;
    }
    const js = run(process.execPath, [path.join(__dirname, 'dragmodel.js'), ...args]);
    if (js.status !== 0) {
        process.stderr.write(`reference model ${args.join(' ')}: exit ${js.status}\n${js.stderr}`);
        return 2;
    }
    const c = split(cpp.stdout);
    const r = split(js.stdout);
    let same = true;

    const row = firstDifference(c.csv, r.csv);
    if (row >= 0) {
        same = false;
        console.log(`CSV differs at line ${row + 1} (header is line 1); ` +
                    `dragsim has ${c.csv.length} lines, the model ${r.csv.length}`);
        console.log(`  header   ${show(c.csv[0])}`);
        if (row > 0) console.log(`  before   ${show(c.csv[row - 1])}`);
        console.log(`  dragsim  ${show(c.csv[row])}`);
        console.log(`  model    ${show(r.csv[row])}`);
    } else {
        console.log(`CSV identical: ${Math.max(c.csv.length - 1, 0)} rows`);
    }

    const key = firstDifference(c.keys, r.keys);
    if (key >= 0) {
        same = false;
        console.log('summary differs:');
        console.log(`  dragsim  ${c.keys.join(' ')}`);
        console.log(`  model    ${r.keys.join(' ')}`);
    } else {
        console.log(`summary identical: ${c.keys.join(' ')}`);
    }
    return same ? 0 : 1;
}

process.exitCode = main(process.argv.slice(2));
