// The room page's details, against kavel-venue and simulated processors: the
// equalizers' REST button, the processor's own texts beside the panel's, a
// Chinese lead before the server's English refusals, and a change the
// processor never acknowledged.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { startVenue, until } from './harness.mjs';

describe('a room page', () => {
  let venue, page;
  const open = async (room, tab) => {
    await page.goto(`/#/room/${room}/${tab}`);
    await page.locator('[data-test=param]').first().waitFor();
  };
  const eq = (name) => page.locator(`[data-test=eq][data-name=${name}]`);
  const bands = async (room, name) => (await venue.api(`/api/rooms/${room}`)).body.values.equalizers[name];

  before(async () => {
    venue = await startVenue({ models: ['1', '3b'] });
    ({ page } = await venue.phone());
  });
  after(() => venue?.stop());

  it('has REST on the microphone and music equalizers of every model, and on no other', async () => {
    for (const room of ['101', '102']) {
      for (const [tab, name, has] of [
        ['0', 'micEqBand', 1], ['1', 'musicEqBand', 1], ['2', 'effectEqBand', 0],
        ['3', 'centerEqBand', 0], ['3', 'surroundEqBand', 0], ['4', 'subEqBand', 0],
      ]) {
        await open(room, tab);
        await eq(name).waitFor();
        assert.equal(await eq(name).locator('[data-test=eq-reset]').count(), has, `${name} of room ${room}`);
      }
    }
  });

  it('REST flattens every band with one command, unasked; the bands and the curve follow the room', async () => {
    await open('102', '0');
    const curve = eq('micEqBand').locator('[data-test=curve]');
    const flat = await curve.getAttribute('d');
    await venue.api('/api/rooms/102/set', { method: 'POST', body: { settings: ['micEqBand.2=,6,', 'micEqBand.7=,-4.5,'] } });
    await until('two lifted markers', async () => (await eq('micEqBand').locator('[data-test=marker].on').count()) === 2);
    assert.notEqual(await curve.getAttribute('d'), flat);

    const seen = venue.framesOf('102').length;
    await eq('micEqBand').locator('[data-test=eq-reset]').tap();
    await until('every band flat on the server', async () => (await bands('102', 'micEqBand')).every((b) => b.gain === 0));
    await until('no lifted marker', async () => (await eq('micEqBand').locator('[data-test=marker].on').count()) === 0);
    await until('the flat curve', async () => (await curve.getAttribute('d')) === flat);
    assert.equal(await page.locator('[data-test=confirm]').count(), 0, 'REST asks nothing');
    const sent = venue.framesOf('102').slice(seen).map((f) => f.note);
    assert.deepEqual(sent.filter((note) => /micEqBand|mic EQ/i.test(note)).length, 1, sent.join('\n'));
    assert.ok(sent.some((note) => note.includes('reset to flat')), sent.join('\n'));
  });

  it("shows the processor's text for the room's value; a held slider the panel's for where the finger is", async () => {
    await open('101', '4');
    const crossover = page.locator('[data-test=param][data-name=subCrossover]');
    const text = () => crossover.locator('[data-test=text]').innerText();
    const roomValue = () => page.evaluate(async () =>
      (await import('/js/store.js')).store.room('101').values.parameters.subCrossover.value);
    // As the processor reads it back; the catalogue's text is "120Hz".
    await until('the room\'s 120HZ', async () => (await text()) === '120HZ');

    // Pressed, moved to 121 Hz and held while another client sets 130 Hz.
    await crossover.locator('input[type=range]').evaluate((input) => {
      input.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, button: 0 }));
      input.value = '101';
      input.dispatchEvent(new Event('input', { bubbles: true }));
    });
    assert.equal(await text(), '121Hz');
    await until('121 Hz in the room', async () => (await roomValue()) === 101);
    await venue.api('/api/rooms/101/set', { method: 'POST', body: { settings: ['subCrossover=130'] } });
    await until('130 Hz in the room', async () => (await roomValue()) === 110);
    assert.equal(await text(), '121Hz', 'the finger\'s place while it holds');

    await page.evaluate(() => window.dispatchEvent(new PointerEvent('pointerup')));
    await until('the room\'s 130Hz once lifted', async () => (await text()) === '130Hz');
  });

  describe('a refusal', () => {
    it("of a broken preset file: the server's words behind 无法执行", async () => {
      await open('101', 'mem');
      await page.locator('[data-test=upload]').setInputFiles({
        name: 'broken.ktv', mimeType: 'application/octet-stream', buffer: Buffer.from('not a preset\r\n'),
      });
      await page.locator('[data-test=confirm-ok]').tap();
      const toast = page.locator('[data-test=toast][data-kind=error]');
      await toast.waitFor();
      assert.match(await toast.innerText(), /^无法执行：line 1: expected a preset marker/);
    });

    it('gets its lead by status; a message already in Chinese gets none', async () => {
      const cases = [
        [409, 'the room is offline', '房间忙或离线：the room is offline'],
        [404, 'no room is named "包房1"', '找不到：no room is named "包房1"'],
        [502, '串口设备 /dev/ttyUSB0 已断开', '串口设备 /dev/ttyUSB0 已断开'],
        [418, 'refused', '服务器拒绝：refused'],
      ];
      const shown = await page.evaluate(async (list) => {
        const { refusal } = await import('/js/refusal.js');
        return list.map(([status, text]) => refusal(status, text));
      }, cases);
      assert.deepEqual(shown, cases.map((c) => c[2]));
    });
  });

  it('shows the system\'s message for a change the processor did not take, then the processor\'s value', async () => {
    await open('101', '0');
    const phase = page.locator('[data-test=param][data-name=micPhase]');
    const before = await phase.locator('[data-test=text]').innerText();
    venue.pauseRoom('101');
    try {
      await phase.locator('button').tap();
      const toast = page.locator('[data-test=toast][data-kind=error]');
      await until('the message', async () => /操\s*作\s*失\s*败/.test((await toast.allInnerTexts()).join(' ')), 20000);
    } finally {
      venue.resumeRoom('101');
    }
    // The room is read back once the line answers again: the page shows what the processor holds.
    await until('the control back', async () =>
      (await phase.count()) === 1 && (await phase.locator('[data-test=text]').innerText()) === before, 60000);
    assert.equal((await venue.api('/api/rooms/101')).body.values.parameters.micPhase.text, before);
  });
});
