// planner.html in headless Chromium: the printable sheet that "print the plan"
// (or, for a board without a plan, "print why") opens, against the one pickup
// writes, on a laptop, on a phone and on paper; and the end cells and English
// beside the instructions.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { describe, test } from "node:test";
import {
  FILES,
  binDir,
  cellsOf,
  fixtures,
  gridText,
  linkOf,
  pagePath,
  useBrowser,
  withPage,
  worked,
  workedCells,
} from "./harness.mjs";

useBrowser();

// What pickup writes for the board with its messages in language: the sheet and the plan data.
function pickup(board, language, status = 0) {
  const env = { ...process.env, LC_ALL: language === "zh" ? "zh_CN.UTF-8" : "C.UTF-8" };
  const dir = mkdtempSync(join(tmpdir(), "planner-sheet-test-"));
  try {
    writeFileSync(join(dir, FILES.initial), board);
    const run = spawnSync(join(binDir, "pickup"), [], { cwd: dir, env });
    assert.equal(run.status, status, String(run.stderr));
    return {
      sheet: readFileSync(join(dir, "最后结果.html")),
      plan: status === 0 ? JSON.parse(readFileSync(join(dir, "最后结果.json"), "utf8")) : null,
    };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Clicks "print the plan" (or the button given) and returns the tab it opens,
// loaded, with the bytes it shows (read by the page, whose address that is).
async function openSheet(page, button = "#print-plan") {
  const [tab] = await Promise.all([page.waitForEvent("popup"), page.click(button)]);
  await tab.waitForLoadState();
  const read = async (url) => Array.from(new Uint8Array(await (await fetch(url)).arrayBuffer()));
  return { tab, bytes: Buffer.from(await page.evaluate(read, tab.url())) };
}

describe("the printable sheet", () => {
  for (const [language, locale] of [
    ["en", "en-GB"],
    ["zh", "zh-CN"],
  ]) {
    test(`print the plan opens the sheet pickup writes, in ${language}, the other language a click away`, async () => {
      const expected = pickup(worked, language);
      await withPage({ hash: linkOf(workedCells), locale }, async (page) => {
        const { tab, bytes } = await openSheet(page);
        assert.ok(bytes.equals(expected.sheet), "the sheet's bytes are pickup's");
        // The English shows on both sheets: on the Chinese one beside the Chinese.
        const english = tab.locator("td.instruction div").first();
        const chineseLegend = tab.locator(".legend li .zh").first();
        const shows = async () => [await tab.locator("h1").innerText(), await english.isVisible(), await chineseLegend.isVisible()];
        const sheets = { en: ["Pick-up plan", true, false], zh: ["拾取方案Pick-up plan", true, true] };
        assert.deepEqual(await shows(), sheets[language]);
        await tab.click("#language");
        assert.deepEqual(await shows(), sheets[language === "en" ? "zh" : "en"]);
      });
    });

    test(`the instructions shown with their end cells, in ${language}`, async () => {
      const { plan } = pickup(worked, language);
      await withPage({ hash: linkOf(workedCells), locale }, async (page) => {
        const shown = await page.$$eval("#instructions li", (items) => items.map((i) => i.textContent));
        const expected = plan.instructions.map((step) => {
          const to = plan.connections[step.value - 1];
          const ends = `${step.text} (${to.first}) → (${to.last})`;
          return language === "en" ? `${ends} · ${step.english}` : ends;
        });
        assert.deepEqual(shown, expected);
        assert.equal(shown[0], language === "en" ? "抓取颜色为红的0个去红2 (8,7) → (8,8) · pick up 0 red blocks, go to red 2" : "抓取颜色为红的0个去红2 (8,7) → (8,8)");
      });
    });
  }

  // A board without a plan has a sheet too: why, and the board as read.
  const noCover = cellsOf(readFileSync(join(fixtures, "stage1", "blocked_start.txt")));
  const blueShort = workedCells.map((v, i) => (i === 0 ? 0 : v));
  for (const [what, cells, status, says] of [
    ["without a cover", noCover, 2, "no way of pairing the blocks lets the connections fill all 64 cells."],
    ["refused, a colour short", blueShort, 1, "Blocks of each colour (four needed):"],
  ]) {
    test(`a board ${what}: its print opens the sheet pickup writes, that says why`, async () => {
      const expected = pickup(gridText(cells), "en", status);
      await withPage({ hash: linkOf(cells) }, async (page) => {
        assert.ok(await page.isHidden("#print-plan"));
        const { tab, bytes } = await openSheet(page, "#print-why");
        assert.ok(bytes.equals(expected.sheet), "the sheet's bytes are pickup's");
        assert.equal(await tab.locator("h1").innerText(), "No plan");
        assert.match(await tab.locator("body").innerText(), new RegExp(says.replace(/[().]/g, "\\$&")));
        assert.ok(await tab.locator("figure.board svg").isVisible());
      });
    });
  }
});

// The sheets of all three outcomes on a laptop and on a phone: the picture's
// numbered steps and its named axes shown, nothing wider than the screen; and
// each printed on one A4 page.
describe("the sheet on a screen and on paper", () => {
  const noCover = cellsOf(readFileSync(join(fixtures, "stage1", "blocked_start.txt")));
  const blueShort = workedCells.map((v, i) => (i === 0 ? 0 : v));
  const shots = join(dirname(pagePath), "screenshots");
  for (const [outcome, cells, button, steps] of [
    ["plan", workedCells, "#print-plan", 8],
    ["no-cover", noCover, "#print-why", 0],
    ["refused", blueShort, "#print-why", 0],
  ]) {
    for (const [size, viewport] of [
      ["laptop", { width: 1280, height: 720 }],
      ["phone", { width: 390, height: 844 }],
    ]) {
      test(`the ${outcome} sheet on a ${size} (${viewport.width}x${viewport.height})`, async () => {
        await withPage({ hash: linkOf(cells), viewport, locale: "zh-CN" }, async (page) => {
          const { tab } = await openSheet(page, button);
          await tab.setViewportSize(viewport);
          mkdirSync(shots, { recursive: true });
          writeFileSync(join(shots, `sheet-${outcome}-${size}.png`), await tab.screenshot({ fullPage: true }));
          const shown = async (selector) => {
            const all = await tab.locator(selector).all();
            const boxes = await Promise.all(all.map((e) => e.boundingBox()));
            return boxes.filter((box) => box && box.x >= 0 && box.x + box.width <= viewport.width);
          };
          assert.equal((await shown("svg #ranks circle")).length, steps, "every step's circle in sight");
          for (const axis of ["行 row", "列 column"])
            assert.equal((await shown(`svg text:text-is("${axis}")`)).length, 1, axis);
          if (steps > 0) {
            // A step's number is drawn at least as large as a block's.
            const height = async (selector) => (await tab.locator(selector).first().boundingBox()).height;
            const [rank, block] = [await height("svg #ranks text"), await height("svg #blocks text")];
            // (to half a pixel: a scaled picture rounds the two apart)
            assert.ok(rank + 0.5 >= block, `a step number ${rank} px high, a block number ${block} px`);
          }
          assert.ok((await tab.evaluate(() => document.documentElement.scrollWidth)) <= viewport.width, "nothing scrolls sideways");
        });
      });
    }
    test(`the ${outcome} sheet prints on one A4 page`, async () => {
      await withPage({ hash: linkOf(cells), locale: "zh-CN" }, async (page) => {
        const { tab } = await openSheet(page, button);
        const pdf = await tab.pdf({ preferCSSPageSize: true, printBackground: true });
        writeFileSync(join(shots, `sheet-${outcome}.pdf`), pdf);
        const pages = pdf.toString("latin1").match(/\/Type\s*\/Page[^s]/g) || [];
        assert.equal(pages.length, 1);
        const size = pdf.toString("latin1").match(/\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)/);
        assert.ok(size && Math.abs(size[1] - 595) < 2 && Math.abs(size[2] - 842) < 2, "A4 portrait");
      });
    });
  }
});
