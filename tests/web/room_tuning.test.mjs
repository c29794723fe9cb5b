// A technician tunes a room from a phone: logs in (a wrong token refused),
// opens the room from its tile, moves a slider, presses a button, picks a
// list entry, drags an EQ band with a finger, stores and recalls a mode.
// Each change is checked three ways: the frame the simulated processor
// took, the value the server holds, and a second browser that sees it.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { startVenue, touchDrag, until } from './harness.mjs';

const TOKEN = 'room-tuning-token-0123456789';

const param = (page, name) => page.locator(`[data-test=param][data-name="${name}"]`);
const textOf = (page, name) => param(page, name).locator('[data-test=text]').innerText();

async function logIn(page, token) {
  await page.locator('[data-test=token]').fill(token);
  await page.locator('[data-test=login]').click();
}

describe('a room tuned from a phone', () => {
  let venue, phone, other;
  const values = async () => (await venue.api('/api/rooms/101')).body.values;
  const parameter = async (name) => (await values()).parameters[name].value;
  // A new frame whose note the simulated processor wrote starts with `note`.
  const frameAfter = (seen, note) => until(`a frame "${note}"`, () =>
    venue.framesOf('101').slice(seen).some((f) => f.note.startsWith(note)));

  before(async () => {
    venue = await startVenue({ models: ['1', '3b'], token: TOKEN });
    ({ page: phone } = await venue.phone());
    ({ page: other } = await venue.desktop());
  });
  after(() => venue?.stop());

  it('refuses a wrong token, then shows every room', async () => {
    await phone.goto('/');
    await logIn(phone, 'not-the-token-at-all');
    await until('the refusal', async () => (await phone.locator('[data-test=login-error]').innerText()).includes('令牌错误'));
    await logIn(phone, TOKEN);
    const tiles = phone.locator('[data-test=tile]');
    await until('two tiles', async () => (await tiles.count()) === 2);
    assert.equal(await tiles.first().getAttribute('data-state'), 'online');

    await other.goto('/');
    await logIn(other, TOKEN);
    await other.locator('[data-test=tile][data-room="101"]').click();
    await param(other, 'micVolume').waitFor();
  });

  it('opens a room from its tile, with what its model shows', async () => {
    await phone.locator('[data-test=tile][data-room="101"]').tap();
    await param(phone, 'micVolume').waitFor();
    assert.match(phone.url(), /#\/room\/101/);
    assert.equal(await param(phone, 'micFeedbackSuppress').count(), 1, 'model 1 shows the feedback switch');
  });

  it('sends a slider as it moves, and the other browser follows', async () => {
    const seen = venue.framesOf('101').length;
    await param(phone, 'micVolume').locator('input[type=range]').evaluate((input) => {
      for (const v of [50, 52, 55]) {
        input.value = String(v);
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }
      input.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await until('micVolume 55 on the server', async () => (await parameter('micVolume')) === 55);
    await frameAfter(seen, 'micVolume = 55');
    await until('the other browser', async () => (await textOf(other, 'micVolume')) === '55');
  });

  it('turns a toggle over with a tap', async () => {
    const seen = venue.framesOf('101').length;
    assert.equal(await textOf(phone, 'micPhase'), '0');
    await param(phone, 'micPhase').locator('button').tap();
    await until('micPhase 180 on the server', async () => (await parameter('micPhase')) === 0x7F);
    await frameAfter(seen, 'micPhase = 127');
    await until('the other browser', async () => (await textOf(other, 'micPhase')) === '180');
  });

  it('picks a list entry, which enables or disables the sliders it governs', async () => {
    await phone.locator('[data-test=tab][data-tab="2"]').tap();
    await other.locator('[data-test=tab][data-tab="2"]').click();
    const echoMode = param(phone, 'echoMode').locator('select');
    const echoDelay = param(phone, 'echoDelay').locator('input[type=range]');
    for (const [entry, index] of [['关', 0], ['立体声回声', 2]]) {
      const seen = venue.framesOf('101').length;
      await echoMode.selectOption(entry);
      await until(`echoMode ${entry} on the server`, async () => (await parameter('echoMode')) === index);
      await frameAfter(seen, 'echoMode');
      await until('the other browser', async () => (await textOf(other, 'echoMode')) === entry &&
        (await param(other, 'echoDelay').locator('input').isDisabled()) === (index === 0));
      assert.equal(await echoDelay.isDisabled(), index === 0, `echo delay while 回声 is ${entry}`);
    }
  });

  it('drags an EQ band with a finger: the marker follows, the band and the curve change', async () => {
    await phone.locator('[data-test=tab][data-tab="0"]').tap();
    await other.locator('[data-test=tab][data-tab="0"]').click();
    const graph = phone.locator('[data-test=eq][data-name=micEqBand]');
    const marker = graph.locator('[data-test=marker][data-band="5"]');
    await marker.scrollIntoViewIfNeeded();
    const curveBefore = await graph.locator('[data-test=curve]').getAttribute('d');
    const otherCurveBefore = await other.locator('[data-test=eq][data-name=micEqBand] [data-test=curve]').getAttribute('d');
    const box = await marker.boundingBox();
    const x = box.x + box.width / 2, y = box.y + box.height / 2;
    const seen = venue.framesOf('101').length;
    await touchDrag(phone, x, y, x + 12, y - 40, 8);

    const moved = await marker.boundingBox();
    assert.ok(moved.y < box.y - 20, 'the marker went up with the finger');
    const band = await until('a gain on band 5', async () => {
      const b = (await values()).equalizers.micEqBand[5];
      return b.gain > 0 ? b : null;
    });
    assert.ok(band.gain <= 12);
    await frameAfter(seen, 'micEqBand 5');
    await until('the curve on the phone', async () => (await graph.locator('[data-test=curve]').getAttribute('d')) !== curveBefore);
    await until('the curve in the other browser', async () =>
      (await other.locator('[data-test=eq][data-name=micEqBand] [data-test=curve]').getAttribute('d')) !== otherCurveBefore);
  });

  it('stores a mode and recalls it', async () => {
    await phone.locator('[data-test=tab][data-tab="mem"]').tap();
    await phone.locator('[data-test=mode]').selectOption('3');
    let seen = venue.framesOf('101').length;
    await phone.locator('[data-test=store]').tap();
    await frameAfter(seen, 'current parameters stored to mode 3');
    await until('the store message', async () =>
      (await phone.locator('body').innerText()).includes('当前数据已保存到模式3'));

    // Changed after the store, then put back by the recall.
    await venue.api('/api/rooms/101/set', { method: 'POST', body: { settings: ['micPhase=0'] } });
    await until('the other browser sees 0', async () => (await textOf(other, 'micPhase')) === '0');
    seen = venue.framesOf('101').length;
    await phone.locator('[data-test=recall]').tap();
    await phone.locator('[data-test=confirm-ok]').tap();
    await frameAfter(seen, 'read block 0x01, mode 3 recalled');
    await until('micPhase 180 again on the server', async () => (await parameter('micPhase')) === 0x7F, 20000);
    await until('the other browser sees 180', async () => (await textOf(other, 'micPhase')) === '180');
  });
});
