// How long a phone over Wi-Fi waits for a room's first view: from the
// address typed to the room's controls and its first equalizer's curve on
// the screen, on a throttled profile (Wi-Fi's latency and bandwidth, a
// phone's slower processor). Run by hand, not by ctest:
//   node tests/web/first_view.bench.mjs [RUNS]
import { startVenue } from './harness.mjs';

// A busy venue's Wi-Fi: 20 ms each way, 20 Mbit/s down, 10 up; a mid-range
// phone runs scripts about four times slower than a desktop.
const WIFI = { offline: false, latency: 40, downloadThroughput: 2.5e6, uploadThroughput: 1.25e6 };
const CPU_SLOWDOWN = 4;

const runs = Number(process.argv[2] || 7);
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
  times.sort((a, b) => a - b);
  const ms = (t) => `${Math.round(t)} ms`;
  console.log(`first view of a room, ${runs} runs: median ${ms(times[runs >> 1])}, ` +
    `fastest ${ms(times[0])}, slowest ${ms(times[runs - 1])}; ${Math.round(bytes / 1024)} KB over the wire`);
} finally {
  await venue.stop();
}
