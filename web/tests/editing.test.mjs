// planner.html in headless Chromium: editing, the link and the words.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  FILES,
  addressIs,
  boardCells,
  consoleChain,
  gridText,
  linkOf,
  message,
  reportPlan,
  savedFiles,
  shownPlan,
  useBrowser,
  withPage,
  worked,
  workedCells,
} from "./harness.mjs";

useBrowser();

describe("editing", () => {
  test("keyboard: arrows move, digits set, and undo steps back", async () => {
    await withPage({ hash: linkOf(workedCells) }, async (page) => {
      await page.click('#board button[data-index="0"]'); // 1 → 2
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("4");
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("3");
      await page.keyboard.press("ArrowLeft");
      await page.keyboard.press("ArrowLeft"); // the edge: stays
      await page.keyboard.press("1");
      await page.keyboard.press("ArrowUp");
      await page.keyboard.press("0");
      const expected = workedCells.slice();
      Object.assign(expected, { 0: 0, 1: 4, 9: 3, 8: 1 });
      assert.deepEqual(await boardCells(page), expected);
      await addressIs(page, linkOf(expected));
      for (let n = 0; n < 5; ++n) await page.click("#undo");
      assert.deepEqual(await boardCells(page), workedCells);
      assert.ok(await page.locator("#undo").isDisabled());
    });
  });

  test("the counts mark the colours without four blocks", async () => {
    await withPage({ hash: linkOf(workedCells) }, async (page) => {
      assert.equal(await page.locator("#counts li.short").count(), 0);
      await page.click('#board button[data-index="0"]');
      assert.deepEqual(await page.$$eval("#counts li.short", (l) => l.map((i) => i.textContent)), ["blue 3", "red 5"]);
    });
  });

  test("clear, example board and undo", async () => {
    await withPage({}, async (page) => {
      assert.deepEqual(await boardCells(page), workedCells);
      await page.click("#clear");
      assert.deepEqual(await boardCells(page), new Array(64).fill(0));
      assert.equal((await shownPlan(page)).state, "refused");
      await page.click("#example");
      assert.deepEqual(await boardCells(page), workedCells);
      await page.click("#undo");
      await page.click("#undo");
      assert.deepEqual(await boardCells(page), workedCells);
    });
  });

  test("copy the board: its 64 numbers as grid text", async () => {
    await withPage({ hash: linkOf(workedCells), permissions: ["clipboard-read", "clipboard-write"] }, async (page) => {
      await page.click("#copy");
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), gridText(workedCells).toString());
      assert.match(await message(page), /copied/);
    });
  });

  test("a random board has a cover and the console programs' plan", async () => {
    await withPage({}, async (page) => {
      for (let n = 0; n < 3; ++n) {
        await page.click("#random");
        const cells = await boardCells(page);
        for (let c = 1; c <= 4; ++c) assert.equal(cells.filter((v) => v === c).length, 4);
        const chain = consoleChain(gridText(cells));
        assert.ok(!chain.files[FILES.connections].toString().startsWith("No solution."));
        const shown = await shownPlan(page);
        assert.equal(shown.state, "plan");
        assert.deepEqual(shown.instructions, reportPlan(chain.files[FILES.report]).instructions);
        // Chromium asks before a page's eleventh download or so: the files of one board.
        if (n > 0) continue;
        const saved = await savedFiles(page);
        for (const [name, bytes] of Object.entries(chain.files)) assert.ok(saved[name].equals(bytes), name);
      }
    });
  });
});

describe("many actions", () => {
  test("100 random clicks, keys and buttons: no error, and the plan of the board they leave", async () => {
    let seed = 12345;
    const next = (n) => ((seed = (seed * 1103515245 + 12345) % 2147483648) % n);
    await withPage({ hash: linkOf(workedCells) }, async (page) => {
      const keys = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "0", "1", "2", "3", "4"];
      for (let n = 0; n < 100; ++n) {
        const what = next(10);
        if (what < 6) await page.click(`#board button[data-index="${next(64)}"]`);
        else if (what < 8) await page.keyboard.press(keys[next(keys.length)]);
        else await page.click(["#undo", "#random", "#example", "#clear", "#language"][next(5)], { force: true });
      }
      const cells = await boardCells(page);
      const chain = consoleChain(gridText(cells), await page.getAttribute("html", "lang"));
      const shown = await shownPlan(page);
      if (chain.files[FILES.report]) assert.deepEqual(shown.instructions, reportPlan(chain.files[FILES.report]).instructions);
      else if (chain.runs.tavrin.status !== 0) assert.equal(await page.textContent("#state .program-message"), chain.runs.tavrin.stderr);
      else assert.equal(shown.state, "none");
    });
  });
});

describe("the link", () => {
  test("the address of a board shows that board and its plan, and follows every change", async () => {
    const expected = reportPlan(consoleChain(worked).files[FILES.report]);
    await withPage({ hash: linkOf(workedCells) }, async (page) => {
      assert.deepEqual((await shownPlan(page)).instructions, expected.instructions);
      await page.click('#board button[data-index="63"]'); // 2 → 3
      const changed = workedCells.map((v, i) => (i === 63 ? 3 : v));
      await addressIs(page, linkOf(changed));
      await page.reload();
      await page.waitForSelector("body[data-ready]");
      assert.deepEqual(await boardCells(page), changed);
      await page.evaluate((hash) => (location.hash = hash), linkOf(workedCells));
      await page.waitForFunction((hash) => document.querySelector('#board button[data-index="63"]').textContent === "2");
      assert.deepEqual((await shownPlan(page)).instructions, expected.instructions);
    });
  });

  for (const hash of ["#12", "#" + "5".repeat(64), "#" + "0".repeat(63) + "x", "#%E4%B8%AD"]) {
    test(`an address that holds no board opens an empty board with a message: ${hash.slice(0, 12)}`, async () => {
      await withPage({ hash }, async (page) => {
        assert.deepEqual(await boardCells(page), new Array(64).fill(0));
        assert.match(await message(page), /64 digits/);
        assert.equal((await shownPlan(page)).state, "refused");
      });
    });
  }
});

describe("languages", () => {
  test("Chinese first for a Chinese browser, English after the switch", async () => {
    await withPage({ locale: "zh-CN" }, async (page) => {
      assert.equal(await page.textContent("h1"), "方块拾取规划");
      assert.equal(await page.getAttribute("html", "lang"), "zh");
      await page.click("#language");
      assert.equal(await page.textContent("h1"), "Block pick-up planner");
      assert.equal(await page.textContent("#clear"), "Clear");
    });
  });

  test("English for any other browser", async () => {
    await withPage({ locale: "de-DE" }, async (page) => {
      assert.equal(await page.textContent("h1"), "Block pick-up planner");
      await page.click("#language");
      assert.equal(await page.textContent("#clear"), "清空");
    });
  });
});
