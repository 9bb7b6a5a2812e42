// Time to the first frame in headless Chromium, for two builds side by side: each run
// opens a fresh phone-sized page of one site, then of the other, alternating, so the
// shared machine's noise falls on both alike. Prints each site's median and spread.
//
//   node tests/e2e/first-frame.mjs [--runs N] [--json FILE] SITE_DIR [SITE_DIR ...]
//
// With --json the medians are also written to FILE ({ "SITE_DIR": ms, ... }).
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { createSiteServer } from '../../src/platform/web/serve.mjs';

const args = process.argv.slice(2);
let runs = 15;
let json = null;
const sites = [];
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--runs') runs = Number(args[++i]);
  else if (args[i] === '--json') json = args[++i];
  else sites.push(resolve(args[i]));
}
if (!sites.length || !(runs > 0)) {
  console.error('usage: node tests/e2e/first-frame.mjs [--runs N] [--json FILE] SITE_DIR [SITE_DIR ...]');
  process.exit(2);
}
const chromiumPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
const servers = await Promise.all(sites.map(async (site) => {
  const server = createSiteServer(site);
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { site, server, url: `http://127.0.0.1:${server.address().port}/`, times: [] };
}));
const browser = await chromium.launch({
  executablePath: chromiumPath, headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
    '--disable-background-networking', '--disable-component-update', '--no-first-run'],
});
for (let r = 0; r < runs + 1; ++r) {
  for (const s of servers) {
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(s.url);
    await page.waitForFunction(() => window.dragrace && window.dragrace.firstFrameMs !== null, null, { timeout: 30000 });
    const ms = await page.evaluate(() => window.dragrace.firstFrameMs);
    if (r > 0) s.times.push(ms); // the first round warms the browser's caches
    await context.close();
  }
}
await browser.close();
const medians = {};
for (const s of servers) {
  s.server.close();
  const t = [...s.times].sort((a, b) => a - b);
  const q = (p) => t[Math.min(t.length - 1, Math.floor(p * t.length))];
  medians[s.site] = q(0.5);
  console.log(`${s.site}: first frame median ${q(0.5).toFixed(1)} ms (p10 ${q(0.1).toFixed(1)}, p90 ${q(0.9).toFixed(1)}) over ${t.length} runs`);
}
if (json) writeFileSync(json, JSON.stringify(medians, null, 2) + '\n');
