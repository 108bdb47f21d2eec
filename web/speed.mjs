// Measures, in headless Chromium, the time from a click on a cell to the
// updated plan on the page (the plan computed, drawn and laid out), over the
// generated boards of each kind: with a cover, uniform random, and outside
// the usual form (the boards of tools/make_corpus, as the console benchmark).
// For each board the page first opens the board with one more yellow block on
// an empty cell; the click then empties that cell, which makes the board.
// Beside it: the engine's share (the console chain on the board, inside the
// page), and the floor, a click on the page's heading, which does nothing.
//   node web/speed.mjs [BOARDS_PER_KIND]   (needs make build and make web)
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { FILES, gridText, launch, openPage } from "./tests/harness.mjs";

const perKind = Number(process.argv[2] || 200);
const binDir = resolve(process.env.PLANNER_BIN_DIR || "build/bin");
const corpus = mkdtempSync(join(tmpdir(), "planner-speed-"));
execFileSync(join(binDir, "make_corpus"), [corpus, String(perKind)]);

const browser = await launch();
const { page, context, errors } = await openPage(browser);
await page.evaluate(() => {
  window.clickTimes = [];
  window.engineTimes = [];
  let start = 0;
  window.addEventListener("click", (e) => (start = e.timeStamp), true);
  window.addEventListener("click", () => {
    void document.getElementById("plan").offsetHeight; // lay the page out
    window.clickTimes.push(performance.now() - start);
  });
  const engine = page.engine;
  page.engine = Object.assign(Object.create(engine), {
    planBoard(...args) {
      const t0 = performance.now();
      const result = engine.planBoard(...args);
      window.engineTimes.push(performance.now() - t0);
      return result;
    },
  });
});

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const figures = (times) => {
  times.sort((a, b) => a - b);
  return `median ${quantile(times, 0.5).toFixed(2)} ms, p99 ${quantile(times, 0.99).toFixed(2)} ms, worst ${times[times.length - 1].toFixed(2)} ms`;
};
const all = [];
const engineAll = [];
for (const kind of ["covered", "uniform", "outside"]) {
  const times = [];
  const states = {};
  for (let n = 0; n < perKind; ++n) {
    const cells = readFileSync(join(corpus, `${kind}-${n}.txt`), "utf8").trim().split(/\s+/).map(Number);
    const i = cells.indexOf(0);
    const before = cells.slice();
    before[i] = 4;
    await page.setInputFiles("#open", { name: FILES.initial, mimeType: "text/plain", buffer: gridText(before) });
    await page.waitForFunction((i) => document.querySelector(`#board button[data-index="${i}"]`).textContent === "4", i);
    await page.evaluate(() => window.engineTimes.splice(0));
    await page.click(`#board button[data-index="${i}"]`);
    engineAll.push(...(await page.evaluate(() => window.engineTimes.splice(0))));
    const state = await page.$eval("#state", (s) => (s.hidden ? "plan" : s.className));
    states[state] = (states[state] || 0) + 1;
  }
  times.push(...(await page.evaluate(() => window.clickTimes.splice(0))));
  all.push(...times);
  console.log(`click to plan, ${kind}: ${times.length} boards ${JSON.stringify(states)}: ${figures(times)}`);
}
console.log(`click to plan, all ${all.length} boards: ${figures(all)}`);
console.log(`of which the engine (the chain on the board): ${figures(engineAll)}`);
for (let n = 0; n < all.length; ++n) await page.click("h1");
console.log(`the floor, a click that changes nothing: ${figures(await page.evaluate(() => window.clickTimes.splice(0)))}`);
await context.close();
await browser.close();
rmSync(corpus, { recursive: true, force: true });
if (errors.length) {
  console.error(errors.join("\n"));
  process.exit(1);
}
