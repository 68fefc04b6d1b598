// Figures of the page in Debian's headless chromium (software WebGL) on a phone viewport:
// the download gzipped, the time from navigation to the first frame drawn, frames per second
// over a few seconds of a scene, and the wasm heap at the end (it only grows, so it is the
// peak). Not a test: it prints one JSON line.
//   node tests/browser/bench.mjs PAGE_FOLDER [SCENE] [SECONDS]
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const [pageDir, scene = 'Sandbox', seconds = '5'] = process.argv.slice(2);

function files(dir) {
  return readdirSync(dir).flatMap((f) => {
    const p = join(dir, f);
    return statSync(p).isDirectory() ? files(p) : [p];
  });
}
const download = {};
for (const file of files(pageDir)) {
  const kind = file.endsWith('.wasm') ? 'wasm' : file.endsWith('.data') ? 'data'
    : file.endsWith('.ogg') ? 'sounds' : file.endsWith('stonelight.js') ? 'script' : 'page';
  download[kind] = (download[kind] || 0) + gzipSync(readFileSync(file), { level: 9 }).length;
}
download.total = Object.values(download).reduce((a, b) => a + b, 0);

const server = await serve(pageDir);
const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic'],
});
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
});
const page = await context.newPage();
if (process.env.SL_RATIO) await page.addInitScript((r) => Object.defineProperty(window, 'devicePixelRatio', { get: () => r }), Number(process.env.SL_RATIO));
await page.goto(`${server.url}?scene=${scene}`);
await page.waitForFunction(() => window.stonelight && window.stonelight.ready(), null,
  { timeout: 120000 });
const firstFrameMs = await page.evaluate(() => window.stonelight.firstFrameMs());
const fps = await page.evaluate((seconds) => new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  const count = (now) => {
    ++frames;
    if (now - start < seconds * 1000) requestAnimationFrame(count);
    else resolve(frames / ((now - start) / 1000));
  };
  requestAnimationFrame(count);
}), Number(seconds));
const heapBytes = await page.evaluate(() => window.stonelight.heapBytes());
console.log(JSON.stringify({ scene, download, firstFrameMs: Math.round(firstFrameMs),
  fps: Math.round(fps * 10) / 10, heapMB: Math.round(heapBytes / 1048576 * 10) / 10 }));
await browser.close();
server.close();
