// The whole venue from a phone: a room that drifts from the standard is
// marked at once, the drift report names what differs, the standard goes
// back to every room, every room is backed up, rooms are found by name and
// a lost connection to the server is shown and made again.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { startVenue, until } from './harness.mjs';

describe('a venue with a standard preset, seen from a phone', () => {
  let venue, page;
  const tile = (room) => page.locator(`[data-test=tile][data-room="${room}"]`);
  const marked = async (room) => (await tile(room).locator('[data-test=drift-mark]').count()) === 1;
  const musicToLr = async (room) => (await venue.api(`/api/rooms/${room}`)).body.values.parameters.musicToLr.value;
  // The last action's result per room, as the page lists them (none yet: {}).
  const results = async () => Object.fromEntries(await page.locator('[data-test=results]:visible [data-test=result]')
    .evaluateAll((els) => els.map((e) => [e.dataset.room, e.innerText])));

  before(async () => {
    venue = await startVenue({ models: ['1', '2'], standard: true });
    ({ page } = await venue.phone());
    await page.goto('/');
    await tile('102').waitFor();
  });
  after(() => venue?.stop());

  it('marks a room the moment it differs from the standard, and reports what differs', async () => {
    const factory = await musicToLr('101');
    assert.equal(await marked('101'), false);
    await venue.api('/api/rooms/101/set', { method: 'POST', body: { settings: [`musicToLr=${factory + 5}`] } });
    await until('the mark on 101', () => marked('101'));
    assert.equal(await marked('102'), false);

    await page.locator('[data-test=drift]').tap();
    const report = await until('the report', async () => { const r = await results(); return r['102'] && r; });
    assert.match(report['101'], /musicToLr/);
    assert.doesNotMatch(report['102'], /musicToLr/);
  });

  it('pushes the standard to every room', async () => {
    const seen = venue.framesOf('101').length;
    await page.locator('[data-test=push-standard]').tap();
    await page.locator('[data-test=confirm-ok]').tap();
    await until('both rooms done', async () => {
      const r = await results();
      return /成功/.test(r['101'] ?? '') && /成功/.test(r['102'] ?? '');
    }, 20000);
    assert.ok(venue.framesOf('101').slice(seen).some((f) => /import/i.test(f.note)), 'a bulk import reached 101');
    assert.equal(await musicToLr('101'), await musicToLr('102'));
    await until('the mark gone', async () => !(await marked('101')));
  });

  it('backs up every room', async () => {
    await page.locator('[data-test=backup-all]').tap();
    await until('both backed up', async () => {
      const r = await results();
      return /备份/.test(r['101'] ?? '') && /备份/.test(r['102'] ?? '');
    }, 120000);
    for (const room of ['101', '102'])
      assert.equal((await venue.api(`/api/rooms/${room}/backups`)).body.backups.length, 1, room);
  });

  it('finds a room by its name', async () => {
    await page.locator('[data-test=filter]').fill('102');
    await until('one tile', async () => (await page.locator('[data-test=tile]:visible').count()) === 1);
    assert.equal(await tile('102').isVisible(), true);
    await page.locator('[data-test=filter]').fill('');
    await until('both tiles', async () => (await page.locator('[data-test=tile]:visible').count()) === 2);
  });

  it('shows a lost connection and makes it again on its own', async () => {
    const link = page.locator('[data-test=link]');
    const restarted = venue.restart();
    await until('shown as lost', async () => (await link.getAttribute('data-state')) === 'down');
    await restarted;
    await until('made again', async () => (await link.getAttribute('data-state')) === 'up', 10000);
    // What changes from now on arrives as before.
    await venue.api('/api/rooms/101/set', { method: 'POST', body: { settings: ['musicToLr=3'] } });
    await until('the mark on 101 again', () => marked('101'));
  });
});
