// Screenshots of the web app on a phone and on a desktop, to look at.
//
//   node tests/web/shots.mjs OUTDIR [NAME...]
//
// Starts a venue of four simulated rooms with a token (101 model 1, 102
// model 3b, 103 model 2, busy now and then with a backup, 104 model 3, whose
// processor is then stopped so that it goes offline) and saves a PNG of the
// whole of every page below at 390x844, 360x780 and 1440x900, named
// NAME-WIDTHxHEIGHT.png; NAMEs pick some of the pages. It also prints what a
// user would trip over: a page wider than the screen, a control under 40 px.
import fs from 'node:fs';
import path from 'node:path';
import { startVenue } from './harness.mjs';

const TOKEN = 'shots-token-0123456789abcdef';
const AWAY = '104';
let preset = null;  // room 101's preset file, pushed to rooms

const tab = (room, id) => `/#/room/${room}/${id}`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A file the server refuses as a preset: its refusal is shown as a toast.
async function uploadBadPreset(page) {
  await page.locator('[data-test=upload]').setInputFiles({
    name: 'broken.ktv', mimeType: 'application/octet-stream', buffer: Buffer.from('not a preset\r\n'),
  });
  await page.locator('[data-test=confirm-ok]').click();
  await page.locator('[data-test=toast][data-kind=error]').waitFor();
}

async function liftBand(page) {
  const eq = page.locator('[data-test=eq][data-name=micEqBand]');
  await eq.locator('[data-test=marker][data-band="5"]').click();
  await eq.locator('[data-test=band-gain]').fill('7.5');
  await eq.locator('[data-test=band-gain]').press('Enter');
  await page.waitForFunction(() => document.querySelector('[data-test=marker][data-band="5"].on'));
}

// Keeps room 103 busy with a backup (some seconds) while a page shows it.
async function busy(venue) {
  const state = async () => (await venue.api('/api/rooms/103')).body.state;
  if (await state() !== 'busy') venue.api('/api/rooms/103/backup', { method: 'POST' }).catch(() => {});
  while (await state() !== 'busy') await sleep(50);
}

// One line a page: `wait` is a selector shown once it is drawn; `before`
// readies the venue; `action`, when there, runs before the shot (a tap, a
// drag, a dialog opened); `guest` pages are seen without logging in.
const PAGES = [
  { name: 'venue', path: '/', before: busy, wait: '[data-test=tile][data-state=busy]' },
  {
    name: 'venue-select', path: '/', wait: '[data-test=tile]',
    action: async (page) => {
      await page.locator('[data-test=select-mode]').click();
      await page.locator('[data-test=tile][data-room="101"] [data-test=pick]').check();
      await page.locator('[data-test=tile][data-room="102"] [data-test=pick]').check();
    },
  },
  {
    name: 'venue-push', path: '/', wait: '[data-test=tile]',
    action: async (page) => {
      await page.locator('[data-test=select-mode]').click();
      for (const room of ['101', AWAY]) await page.locator(`[data-test=tile][data-room="${room}"] [data-test=pick]`).check();
      await page.locator('[data-test=push-file]').setInputFiles({ name: '101.ktv', mimeType: 'application/octet-stream', buffer: preset });
      await page.locator('[data-test=confirm-ok]').click();
      await page.locator('[data-test=result]').first().waitFor();
    },
  },
  { name: 'login', path: '/', guest: true, wait: '[data-test=token]' },
  ...['0', '1', '2', '3', '4', 'mem'].map((id) => ({ name: `m1-tab${id}`, path: tab('101', id), wait: '[data-test=tab]' })),
  ...['0', '1', '2', '4'].map((id) => ({ name: `m3b-tab${id}`, path: tab('102', id), wait: '[data-test=tab]' })),
  { name: 'eq-lifted', path: tab('101', '0'), wait: '[data-test=marker]', action: liftBand },
  {
    name: 'confirm', path: tab('101', 'mem'), wait: '[data-test=backup-row]',
    action: (page) => page.locator('[data-test=recall]').click(),
  },
  { name: 'toast-error', path: tab('101', 'mem'), wait: '[data-test=backup-row]', action: uploadBadPreset },
  { name: 'offline', path: tab(AWAY, '0'), wait: '.room-note' },
  { name: 'busy', path: tab('103', '0'), before: busy, wait: '.room-note.state-busy' },
];

const SIZES = [
  { kind: 'phone', width: 390, height: 844 },
  { kind: 'phone', width: 360, height: 780 },
  { kind: 'desktop', width: 1440, height: 900 },
];

// Stops the simulated processor of a room (a child of this script, found by
// its --link argument), so that the server finds the room offline.
async function silence(venue, name) {
  const link = `--link=${venue.rooms.find((r) => r.name === name).link}`;
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    let args;
    try {
      args = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
    } catch {
      continue;
    }
    if (args.includes(link)) process.kill(Number(pid), 'SIGTERM');
  }
  for (let i = 0; i < 200; i++) {
    const { body } = await venue.api('/api/rooms');
    if (body.rooms.find((r) => r.name === name).state === 'offline') return;
    await sleep(100);
  }
  throw new Error(`room ${name} did not go offline`);
}

// What a finger may find too small to hit: controls under 40 px either way
// (a tile's tick box is one: the whole tile ticks it).
function smallTargets() {
  const controls = document.querySelectorAll('button, a[href], select, label.button, input:not(.file-input):not(.visually-hidden)');
  return [...controls].filter((el) => !el.closest('.tile')).flatMap((el) => {
    const { width, height } = el.getBoundingClientRect();
    if (!width || (width >= 40 && height >= 40)) return [];
    return [`${el.tagName.toLowerCase()} "${(el.textContent || el.getAttribute('aria-label') || '').trim().slice(0, 20)}" ${Math.round(width)}x${Math.round(height)}`];
  });
}

const [outDir, ...names] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node tests/web/shots.mjs OUTDIR [NAME...]');
  process.exit(2);
}
const pages = names.length ? PAGES.filter((p) => names.includes(p.name)) : PAGES;

fs.mkdirSync(outDir, { recursive: true });
const venue = await startVenue({ models: ['1', '3b', '2', '3'], token: TOKEN });
try {
  await venue.api('/api/rooms/101/backup', { method: 'POST' });
  const download = await fetch(`${venue.url}/api/rooms/101/preset`, { headers: { Authorization: `Bearer ${TOKEN}` } });
  preset = Buffer.from(await download.arrayBuffer());
  await silence(venue, AWAY);
  for (const { kind, width, height } of SIZES) {
    for (const shot of pages) {
      const { context, page } = await venue[kind]();
      await page.setViewportSize({ width, height });
      if (!shot.guest) await context.request.post('/api/login', { data: { token: TOKEN } });
      await shot.before?.(venue);
      await page.goto(shot.path, { waitUntil: 'networkidle' });
      await page.locator(shot.wait).first().waitFor();
      if (shot.action) await shot.action(page);
      // The whole page in one view rather than a full-page shot, which would
      // leave the bars stuck to the screen's edge in the page's middle.
      const [wide, whole] = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
      if (wide > width) console.log(`${shot.name} at ${width}: ${wide - width} px wider than the screen`);
      for (const small of await page.evaluate(smallTargets)) console.log(`${shot.name} at ${width}: ${small}`);
      if (whole > height) await page.setViewportSize({ width, height: whole });
      await sleep(300);  // the redraw after the last event, and the smooth scroll
      const file = path.join(outDir, `${shot.name}-${width}x${height}.png`);
      await page.screenshot({ path: file });
      await context.close();
      console.log(file);
    }
  }
} finally {
  await venue.stop();
}
