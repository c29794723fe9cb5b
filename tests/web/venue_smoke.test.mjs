// The harness against kavel-venue as it is: a phone page logs in and reads
// the rooms, framesOf() sees what a set sends, and the pages get the
// viewport and touch input they were asked for.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { startVenue, touchDrag } from './harness.mjs';

const TOKEN = 'smoke-test-token-0123456789';

describe('a venue of two rooms with a token', () => {
  let venue;
  before(async () => { venue = await startVenue({ models: ['1', '3b'], token: TOKEN }); });
  after(() => venue?.stop());

  it('logs a phone page in with the token, after which the page reads the rooms', async () => {
    const { context, page } = await venue.phone();
    await page.goto('/');  // any answer will do: it makes the page same-origin
    const login = (token) => page.evaluate(async (t) =>
      (await fetch('/api/login', { method: 'POST', body: JSON.stringify({ token: t }) })).status, token);
    const rooms = () => page.evaluate(async () => {
      const response = await fetch('/api/rooms');
      return { status: response.status, body: response.ok ? await response.json() : null };
    });

    assert.equal(await login('wrong'), 401);
    assert.equal((await rooms()).status, 401);
    assert.deepEqual(await context.cookies(), []);

    assert.equal(await login(TOKEN), 200);
    const cookies = await context.cookies();
    assert.equal(cookies.length, 1);
    assert.equal(cookies[0].httpOnly, true);
    assert.equal(cookies[0].sameSite, 'Strict');

    const { status, body } = await rooms();
    assert.equal(status, 200);
    assert.deepEqual(body.rooms.map((r) => [r.name, r.state, r.model]), [['101', 'online', '1'], ['102', 'online', '3b']]);
  });

  it('answers a script 401 without the token', async () => {
    assert.equal((await venue.api('/api/rooms', { token: null })).status, 401);
    assert.equal((await venue.api('/api/rooms')).status, 200);
  });

  it('shows the frames a room took: the connect first, then one per set that changes a value', async () => {
    assert.equal(venue.framesOf('101')[0].note, 'connect');
    // The factory volume is 40, and a set of the value a room already has
    // sends nothing: 41 first, then back to 40.
    for (const volume of [41, 40]) {
      const seen = venue.framesOf('101').length;
      const set = await venue.api('/api/rooms/101/set', { method: 'POST', body: { settings: [`micVolume=${volume}`] } });
      assert.equal(set.status, 200, JSON.stringify(set.body));
      assert.ok(venue.framesOf('101').length > seen, `no frame after micVolume=${volume}`);
      const room = await venue.api('/api/rooms/101');
      assert.equal(room.body.values.parameters.micVolume.value, volume);
    }
    assert.deepEqual(venue.framesOf('102').filter((f) => f.note.includes('micVolume')), []);
  });

  describe('the pages a test gets', () => {
    const html = `<meta name="viewport" content="width=device-width">
      <script>
        window.touches = [];
        for (const type of ['touchstart', 'touchmove', 'touchend']) {
          addEventListener(type, (e) => touches.push([type, ...[...e.changedTouches].flatMap((t) => [t.clientX, t.clientY])]));
        }
      </script>`;
    const seen = (p) => p.evaluate(() => ({ size: [innerWidth, innerHeight], ratio: devicePixelRatio, touch: navigator.maxTouchPoints > 0 }));

    for (const [kind, expected] of [
      ['phone', { size: [390, 844], ratio: 2, touch: true }],
      ['desktop', { size: [1440, 900], ratio: 1, touch: false }],
    ]) {
      it(`${kind}: the viewport, pixel ratio and touch input asked for`, async () => {
        const { page: p } = await venue[kind]();
        await p.setContent(html);
        assert.deepEqual(await seen(p), expected);
      });
    }

    it('touchDrag moves one finger in steps from start to end', async () => {
      const { page: p } = await venue.phone();
      await p.setContent(html);
      await touchDrag(p, 50, 100, 250, 300, 4);
      assert.deepEqual(await p.evaluate(() => window.touches), [
        ['touchstart', 50, 100],
        ['touchmove', 100, 150],
        ['touchmove', 150, 200],
        ['touchmove', 200, 250],
        ['touchmove', 250, 300],
        ['touchend', 250, 300],
      ]);
    });
  });
});
