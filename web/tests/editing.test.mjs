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
  openPage,
  pageUrl,
  reportPlan,
  savedFiles,
  shownPlan,
  theBrowser,
  useBrowser,
  withPage,
  worked,
  workedCells,
} from "./harness.mjs";

useBrowser();

describe("editing", () => {
  test("keyboard: arrows move, digits set and move on, and undo steps back", async () => {
    await withPage({ hash: linkOf(workedCells) }, async (page) => {
      await page.click('#board button[data-index="0"]'); // 1 → 2
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("4"); // cell 1, on to 2
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("3"); // cell 10, on to 11
      await page.keyboard.press("ArrowLeft");
      await page.keyboard.press("ArrowLeft");
      await page.keyboard.press("1"); // cell 9, on to 10
      await page.keyboard.press("ArrowUp");
      await page.keyboard.press("0"); // cell 2, empty already
      const expected = workedCells.slice();
      Object.assign(expected, { 0: 2, 1: 4, 10: 3, 9: 1 });
      assert.deepEqual(await boardCells(page), expected);
      await addressIs(page, linkOf(expected));
      for (let n = 0; n < 4; ++n) await page.click("#undo");
      assert.deepEqual(await boardCells(page), workedCells);
      assert.ok(await page.locator("#undo").isDisabled());
    });
  });

  test("the counts set apart the colours without four blocks, short and over", async () => {
    await withPage({ hash: linkOf(workedCells) }, async (page) => {
      assert.equal(await page.locator("#counts li.short, #counts li.over").count(), 0);
      await page.click('#board button[data-index="0"]');
      const marked = await page.$$eval("#counts li.short, #counts li.over", (l) => l.map((i) => `${i.className} ${i.textContent}`));
      assert.deepEqual(marked, ["code1 short blue 3", "code2 over red 5"]);
    });
  });

  test("clear, example board and undo", async () => {
    await withPage({}, async (page) => {
      assert.deepEqual(await boardCells(page), workedCells);
      await page.click("#clear");
      assert.deepEqual(await boardCells(page), new Array(64).fill(0));
      assert.equal((await shownPlan(page)).state, "incomplete");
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

  test("copy the link: the page's address with the board, which opens the same board", async () => {
    await withPage({ hash: linkOf(new Array(64).fill(0)), permissions: ["clipboard-read", "clipboard-write"] }, async (page) => {
      await page.click('#board button[data-index="9"]');
      await page.click("#copy-link");
      const link = await page.evaluate(() => navigator.clipboard.readText());
      assert.equal(new URL(link).hash, linkOf(new Array(64).fill(0).map((v, i) => (i === 9 ? 1 : v))));
      assert.equal(link.replace(/#.*/, ""), page.url().replace(/#.*/, ""));
      assert.match(await message(page), /link is copied/);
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
        else await page.click(["#undo", "#redo", "#random", "#example", "#clear", "#language"][next(6)], { force: true });
      }
      const cells = await boardCells(page);
      const chain = consoleChain(gridText(cells), await page.getAttribute("html", "lang"));
      const shown = await shownPlan(page);
      if (chain.files[FILES.report]) assert.deepEqual(shown.instructions, reportPlan(chain.files[FILES.report]).instructions);
      else assert.equal(shown.state, chain.runs.tavrin.status === 0 ? "no_cover" : "incomplete");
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
    test(`an address that holds no board opens an empty board with a message, kept as typed until an edit: ${hash.slice(0, 12)}`, async () => {
      await withPage({ hash }, async (page) => {
        assert.deepEqual(await boardCells(page), new Array(64).fill(0));
        assert.match(await message(page), /64 digits/);
        assert.equal((await shownPlan(page)).state, "incomplete");
        await page.evaluate(() => new Promise((done) => setTimeout(done, 50))); // past the address's write
        assert.equal(await page.evaluate(() => location.hash), hash);
        await page.click('#board button[data-index="0"]');
        await addressIs(page, linkOf([1, ...new Array(63).fill(0)]));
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

  test("the page remembers the language last chosen", async () => {
    const { page, context, errors } = await openPage(theBrowser(), { locale: "en-GB" });
    try {
      await page.click("#language");
      const again = await context.newPage();
      await again.goto(pageUrl);
      await again.waitForSelector("body[data-ready]");
      assert.equal(await again.textContent("h1"), "方块拾取规划");
      await again.click("#language");
      await again.reload();
      await again.waitForSelector("body[data-ready]");
      assert.equal(await again.textContent("h1"), "Block pick-up planner");
    } finally {
      await context.close();
    }
    assert.deepEqual(errors, []);
  });

  test("English for any other browser", async () => {
    await withPage({ locale: "de-DE" }, async (page) => {
      assert.equal(await page.textContent("h1"), "Block pick-up planner");
      await page.click("#language");
      assert.equal(await page.textContent("#clear"), "清空");
    });
  });
});
