// How long a phone over Wi-Fi waits for a room's first view: from the
// address typed to the room's controls and its first equalizer's curve on
// the screen, on a throttled profile (Wi-Fi's latency and bandwidth, a
// phone's slower processor); and how soon a change made elsewhere shows on
// an open page. Run by hand, not by ctest:
//   node tests/web/first_view.bench.mjs [RUNS]
import { startVenue } from './harness.mjs';

// A busy venue's Wi-Fi: 20 ms each way, 20 Mbit/s down, 10 up; a mid-range
// phone runs scripts about four times slower than a desktop.
const WIFI = { offline: false, latency: 40, downloadThroughput: 2.5e6, uploadThroughput: 1.25e6 };
const CPU_SLOWDOWN = 4;

const runs = Number(process.argv[2] || 7);

// From a set's acknowledgement (another client's) to the open page showing
// it, unthrottled: what the server and the page add to the line's own time.
async function changesSeen(count) {
  const { page } = await venue.phone();
  await page.goto('/#/room/101/1');  // the music panel
  const text = page.locator('[data-test=param][data-name=musicToLr] [data-test=text]');
  await text.waitFor();
  const delays = [];
  for (let i = 0; i < count; i++) {
    const value = 10 + i;
    await venue.api('/api/rooms/101/set', { method: 'POST', body: { settings: [`musicToLr=${value}`] } });
    const acknowledged = performance.now();
    await page.waitForFunction(([v]) =>
      document.querySelector('[data-test=param][data-name=musicToLr] [data-test=text]')?.textContent === String(v), [value],
    { polling: 'raf' });
    delays.push(performance.now() - acknowledged);
  }
  return delays;
}
const venue = await startVenue({ models: ['1'] });
try {
  const times = [];
  let bytes = 0;
  for (let i = 0; i < runs; i++) {
    const { context, page } = await venue.phone();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', WIFI);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    let received = 0;
    cdp.on('Network.loadingFinished', (e) => { received += e.encodedDataLength; });
    const start = performance.now();
    await page.goto('/#/room/101');
    await page.locator('[data-test=param][data-name=micHighPass]').waitFor();
    await page.waitForFunction(() => document.querySelector('[data-test=curve]')?.getAttribute('d'));
    times.push(performance.now() - start);
    bytes = received;
    await context.close();
  }
  const ms = (t) => `${Math.round(t)} ms`;
  const spread = (list) => {
    list.sort((a, b) => a - b);
    return `median ${ms(list[list.length >> 1])}, fastest ${ms(list[0])}, slowest ${ms(list[list.length - 1])}`;
  };
  console.log(`first view of a room, ${runs} runs: ${spread(times)}; ${Math.round(bytes / 1024)} KB over the wire`);
  console.log(`a change made elsewhere on an open page, ${runs} changes: ${spread(await changesSeen(runs))} ` +
    'from the acknowledgement');
} finally {
  await venue.stop();
}
