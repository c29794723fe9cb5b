// Screenshots of the web app on a phone and on a desktop, to look at.
//
//   node tests/web/shots.mjs OUTDIR [URLPATH...]
//
// Starts a venue of three simulated rooms (models 1, 2 and 3b; no token) and
// saves a full-page PNG of each page at 390x844 and at 1440x900, named
// NAME-WIDTHxHEIGHT.png. Without URLPATHs it takes the pages below.
import fs from 'node:fs';
import path from 'node:path';
import { startVenue } from './harness.mjs';

// One line a page: `action(page)`, when there, runs after the page loaded
// and before the shot (a tap, a drag, a dialog opened).
const PAGES = [
  { name: 'home', path: '/' },
];

const SIZES = [
  { kind: 'phone', width: 390, height: 844 },
  { kind: 'desktop', width: 1440, height: 900 },
];

const [outDir, ...paths] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node tests/web/shots.mjs OUTDIR [URLPATH...]');
  process.exit(2);
}
const pages = paths.length
  ? paths.map((p) => ({ name: p.replace(/^\/+|\/+$/g, '').replace(/[^\w.-]+/g, '_') || 'home', path: p }))
  : PAGES;

fs.mkdirSync(outDir, { recursive: true });
const venue = await startVenue({ models: ['1', '2', '3b'] });
try {
  for (const { kind, width, height } of SIZES) {
    for (const shot of pages) {
      const { context, page } = await venue[kind]();
      await page.goto(shot.path, { waitUntil: 'networkidle' });
      if (shot.action) await shot.action(page);
      const file = path.join(outDir, `${shot.name}-${width}x${height}.png`);
      await page.screenshot({ path: file, fullPage: true });
      await context.close();
      console.log(file);
    }
  }
} finally {
  await venue.stop();
}
