// The app's files as the server carries them: every module is asked for at
// once by the page (a phone on Wi-Fi would otherwise wait one round trip
// per import level), and the whole app stays within its 200 KB.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { it } from 'node:test';

const app = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../src/server/resources/app');

function filesUnder(dir) {
  return fs.readdirSync(dir, { withFileTypes: true })
    .flatMap((e) => (e.isDirectory() ? filesUnder(path.join(dir, e.name)) : [path.join(dir, e.name)]));
}

it('preloads every module the page has, and nothing else', () => {
  const html = fs.readFileSync(path.join(app, 'index.html'), 'utf8');
  const preloaded = [...html.matchAll(/<link rel="modulepreload" href="([^"]+)">/g)].map((m) => m[1]).sort();
  const modules = fs.readdirSync(path.join(app, 'js')).filter((f) => f.endsWith('.js') && f !== 'main.js')
    .map((f) => `js/${f}`).sort();
  assert.deepEqual(preloaded, modules);
});

it('stays within 200 KB before compression', () => {
  const bytes = filesUnder(app).reduce((sum, f) => sum + fs.statSync(f).size, 0);
  assert.ok(bytes <= 200 * 1024, `${bytes} bytes`);
});
