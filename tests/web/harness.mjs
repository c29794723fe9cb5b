// A venue for browser tests: kavel-sim processors on pseudo-terminals, a
// kavel-venue serving them on a free loopback port, and Debian's chromium.
//
//   const venue = await startVenue({ models: ['1', '2'], token: 'a-token-of-16-chars+' });
//   const { page } = await venue.phone();
//   await page.goto('/');
//   ...
//   await venue.stop();
//
// Rooms are named 101, 102, ... in the order of `models`.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const binDir = path.resolve(repo, process.env.KAVEL_BIN || 'build/bin');
const CHROMIUM = '/usr/bin/chromium';

const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const DESKTOP = { viewport: { width: 1440, height: 900 } };

// Children and folders still to be cleaned up when this process ends. The
// children also get SIGKILL from the kernel when it dies outright
// (setpriv --pdeathsig), which no exit handler would see.
const live = new Set();
const tmpDirs = new Set();
process.on('exit', () => {
  for (const child of live) child.kill('SIGKILL');
  for (const dir of tmpDirs) fs.rmSync(dir, { recursive: true, force: true });
});

function launch(program, args, env = {}) {
  const child = spawn('setpriv', ['--pdeathsig', 'KILL', path.join(binDir, program), ...args], {
    env: { ...process.env, ...env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  live.add(child);
  child.exited = new Promise((resolve) => child.on('exit', (code, signal) => {
    live.delete(child);
    resolve({ code, signal });
  }));
  child.errors = '';
  child.stderr.setEncoding('utf8').on('data', (s) => { child.errors += s; });
  // Every line is read, or a full pipe would stall the program.
  child.lines = [];
  child.lineEvents = readline.createInterface({ input: child.stdout });
  child.lineEvents.on('line', (line) => child.lines.push(line));
  return child;
}

// The first line of the child's output that `test` accepts; null when the
// child exits first.
async function lineOf(child, test, ms, what) {
  const found = child.lines.find(test);
  if (found) return found;
  let onLine, timer;
  try {
    return await Promise.race([
      new Promise((resolve) => {
        onLine = (line) => { if (test(line)) resolve(line); };
        child.lineEvents.on('line', onLine);
      }),
      child.exited.then(() => null),
      new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what}: nothing after ${ms} ms\n${child.errors}`)), ms);
      }),
    ]);
  } finally {
    clearTimeout(timer);
    child.lineEvents.off('line', onLine);
  }
}

// Stops a child with SIGTERM, which it must answer by exiting with status 0
// (a sanitized build's report of a leak or an error makes that fail too).
async function stopChild(child, what) {
  if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
  const killer = setTimeout(() => child.kill('SIGKILL'), 10000);
  const { code, signal } = await child.exited;
  clearTimeout(killer);
  if (code !== 0) throw new Error(`${what} ended with ${code ?? signal}, not 0 on SIGTERM\n${child.errors}`);
}

async function freePort() {
  const server = net.createServer().listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  await once(server, 'close');
  return port;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` until it returns something truthy, and returns that; fails
// naming `what` after `ms`.
export async function until(what, probe, ms = 5000) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await probe();
    if (got) return got;
    if (Date.now() > end) throw new Error(`${what}: not within ${ms} ms`);
    await sleep(50);
  }
}

// The requests a simulated processor took as frames, from its traffic log:
//   "    1561.785 ms <- A5 67 35 31 31 30 02 01 7F  connect"
// Single-byte probes ("probe 0xAC") and bytes it skipped are left out; a
// line still being written (no newline yet) is not read.
export function framesInLog(text) {
  const frames = [];
  for (const line of text.split('\n').slice(0, -1)) {
    const m = /^\s*([\d.]+) ms <- ([0-9A-F]{2}(?: [0-9A-F]{2})*)(?: {2}(.*))?$/.exec(line);
    if (!m) continue;
    const note = m[3] ?? '';
    if (note.startsWith('probe ') || note === 'skipped') continue;
    frames.push({ ms: Number(m[1]), hex: m[2], note });
  }
  return frames;
}

// A touch drag as a finger makes it: touchStart, `steps` touchMoves along
// the straight line, touchEnd. Playwright's touchscreen only taps.
export async function touchDrag(page, fromX, fromY, toX, toY, steps = 10) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: fromX, y: fromY }]);
    for (let i = 1; i <= steps; i++) {
      await touch('touchMove', [{ x: fromX + ((toX - fromX) * i) / steps, y: fromY + ((toY - fromY) * i) / steps }]);
    }
    await touch('touchEnd', []);
  } finally {
    await cdp.detach();
  }
}

// The preset a model-1 processor holds from the factory, as kavel saves it.
async function factoryPreset(file) {
  const kavel = launch('kavel', ['--simulate=1', 'dump', file]);
  const { code } = await kavel.exited;
  if (code !== 0) throw new Error(`kavel dump ${file} ended with ${code}: ${kavel.errors}`);
}

// `standard`: the venue gets the factory preset as its standard preset.
export async function startVenue({ models = ['1'], token = null, standard = false } = {}) {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'kavel-web-'));
  tmpDirs.add(tmp);
  const rooms = models.map((model, i) => {
    const name = String(101 + i);
    return { name, model, link: path.join(tmp, `room${name}`), log: path.join(tmp, `room${name}.log`) };
  });
  const sims = [];
  let server = null;

  let browser = null;  // a promise, so that two pages at once launch one browser
  const launchBrowser = () => (browser ??= chromium.launch({ executablePath: CHROMIUM }));

  // Everything is stopped and removed even when a part fails; the first
  // failure is thrown after.
  const stop = async () => {
    const failures = [];
    const attempt = (promise) => promise.catch((error) => failures.push(error));
    if (browser) await attempt(browser.then((b) => b.close()));
    browser = null;
    if (server) await attempt(stopChild(server, 'kavel-venue'));
    await Promise.all(sims.map((sim, i) => attempt(stopChild(sim, `kavel-sim for room ${rooms[i].name}`))));
    fs.rmSync(tmp, { recursive: true, force: true });
    tmpDirs.delete(tmp);
    if (failures.length) throw failures[0];
  };

  try {
    const standardFile = path.join(tmp, 'standard.ktv');
    if (standard) await factoryPreset(standardFile);
    for (const room of rooms) {
      sims.push(launch('kavel-sim', [`--model=${room.model}`, `--link=${room.link}`, `--log=${room.log}`]));
    }
    // Its first line is the device it serves (and --link points to).
    await Promise.all(sims.map(async (sim, i) => {
      const what = `kavel-sim for room ${rooms[i].name}`;
      if (!(await lineOf(sim, (line) => line.startsWith('/dev/'), 10000, what))) throw new Error(`${what} exited: ${sim.errors}`);
    }));

    // The port is free when asked, and may be taken before the server binds
    // it: a server that cannot listen (exit status 1) is started again.
    let url = null;
    const venueFile = path.join(tmp, 'venue.json');
    const startServer = () => launch('kavel-venue', [venueFile], { XDG_STATE_HOME: path.join(tmp, 'state') });
    for (let attempt = 0; !url && attempt < 5; attempt++) {
      const port = await freePort();
      const venue = { rooms: rooms.map((r) => ({ name: r.name, port: r.link })), listen: `127.0.0.1:${port}` };
      if (token) venue.token = token;
      if (standard) venue.standard = standardFile;
      fs.writeFileSync(venueFile, JSON.stringify(venue, null, 2));
      server = startServer();
      const listening = await lineOf(server, (line) => line.startsWith('kavel-venue: http://'), 10000, 'kavel-venue');
      if (listening) {
        url = `http://127.0.0.1:${port}`;
      } else if ((await server.exited).code !== 1) {
        throw new Error(`kavel-venue exited: ${server.errors}`);
      }
    }
    if (!url) throw new Error(`kavel-venue found no port to listen on: ${server.errors}`);

    // A call as a script makes it: `body` an object is sent as JSON, a string
    // or bytes as they are; the venue's token unless `token` names another
    // (null: none). The answer's body is parsed when it is JSON.
    const api = async (urlPath, { method = 'GET', body, token: auth = token } = {}) => {
      const headers = {};
      if (auth) headers.Authorization = `Bearer ${auth}`;
      if (body !== undefined && typeof body !== 'string' && !(body instanceof Uint8Array)) {
        body = JSON.stringify(body);
        headers['Content-Type'] = 'application/json';
      }
      const response = await fetch(url + urlPath, { method, body, headers });
      const text = await response.text();
      const json = (response.headers.get('content-type') || '').includes('json');
      return { status: response.status, headers: response.headers, body: json && text ? JSON.parse(text) : text };
    };

    // Every room read back and online; a room shown offline is tried again
    // by the server, so only the deadline ends the wait.
    const allOnline = async () => {
      const deadline = Date.now() + 30000;
      for (;;) {
        const { status, body } = await api('/api/rooms');
        if (status === 200 && body.rooms.every((room) => room.state === 'online')) return;
        if (Date.now() > deadline) throw new Error(`rooms not online after 30 s: ${JSON.stringify(body)}`);
        await sleep(100);
      }
    };
    await allOnline();

    // The server stopped as systemd stops it and started again on its port,
    // as an update does: every browser loses its connection meanwhile.
    const restart = async () => {
      await stopChild(server, 'kavel-venue');
      server = startServer();
      if (!(await lineOf(server, (line) => line.startsWith('kavel-venue: http://'), 10000, 'kavel-venue')))
        throw new Error(`kavel-venue did not start again: ${server.errors}`);
      await allOnline();
    };

    const newPage = async (options) => {
      const context = await (await launchBrowser()).newContext({ ...options, baseURL: url });
      return { context, page: await context.newPage() };
    };

    // framesOf(room): the frames that room's processor took so far (framesInLog).
    return {
      url,
      token,
      rooms,
      api,
      framesOf: (name) => framesInLog(fs.readFileSync(rooms.find((r) => r.name === name).log, 'utf8')),
      browser: launchBrowser,
      phone: () => newPage(PHONE),
      desktop: () => newPage(DESKTOP),
      // A room's processor stops answering (SIGSTOP) as a dead line would, and
      // goes on (SIGCONT).
      pauseRoom: (name) => sims[rooms.findIndex((r) => r.name === name)].kill('SIGSTOP'),
      resumeRoom: (name) => sims[rooms.findIndex((r) => r.name === name)].kill('SIGCONT'),
      restart,
      stop,
    };
  } catch (error) {
    await stop().catch(() => {});
    throw error;
  }
}
