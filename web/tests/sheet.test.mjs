// planner.html in headless Chromium: the printable sheet that "print the plan"
// opens, against the one pickup writes, and the end cells and English beside
// the instructions.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";
import { FILES, binDir, linkOf, useBrowser, withPage, worked, workedCells } from "./harness.mjs";

useBrowser();

// What pickup writes for the board with its messages in language: the sheet and the plan data.
function pickup(board, language) {
  const env = { ...process.env, LC_ALL: language === "zh" ? "zh_CN.UTF-8" : "C.UTF-8" };
  const dir = mkdtempSync(join(tmpdir(), "planner-sheet-test-"));
  try {
    writeFileSync(join(dir, FILES.initial), board);
    const run = spawnSync(join(binDir, "pickup"), [], { cwd: dir, env });
    assert.equal(run.status, 0, String(run.stderr));
    return {
      sheet: readFileSync(join(dir, "最后结果.html")),
      plan: JSON.parse(readFileSync(join(dir, "最后结果.json"), "utf8")),
    };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Clicks "print the plan" and returns the tab it opens, loaded, with the bytes
// it shows (read by the page, whose address that is).
async function openSheet(page) {
  const [tab] = await Promise.all([page.waitForEvent("popup"), page.click("#print-plan")]);
  await tab.waitForLoadState();
  const read = async (url) => Array.from(new Uint8Array(await (await fetch(url)).arrayBuffer()));
  return { tab, bytes: Buffer.from(await page.evaluate(read, tab.url())) };
}

describe("the printable sheet", () => {
  for (const [language, locale, heading, other] of [
    ["en", "en-GB", "Pick-up plan", "拾取方案"],
    ["zh", "zh-CN", "拾取方案", "Pick-up plan"],
  ]) {
    test(`print the plan opens the sheet pickup writes, in ${language}, the other language a click away`, async () => {
      const expected = pickup(worked, language);
      await withPage({ hash: linkOf(workedCells), locale }, async (page) => {
        const { tab, bytes } = await openSheet(page);
        assert.ok(bytes.equals(expected.sheet), "the sheet's bytes are pickup's");
        const english = tab.locator("td.instruction div").first();
        assert.equal(await tab.locator("h1").innerText(), heading);
        assert.equal(await english.isVisible(), language === "en");
        await tab.click("#language");
        assert.equal(await tab.locator("h1").innerText(), other);
        assert.equal(await english.isVisible(), language !== "en");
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
});
