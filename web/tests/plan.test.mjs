// planner.html in headless Chromium: the plan shown and the files saved, against the console programs.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, test } from "node:test";
import {
  FILES,
  addressIs,
  boardCells,
  cellsOf,
  consoleChain,
  fixture,
  gridText,
  linkOf,
  message,
  pickFile,
  pickupJson,
  reportPlan,
  savedFiles,
  shownPlan,
  unlabelled,
  useBrowser,
  withPage,
  worked,
  workedCells,
} from "./harness.mjs";

useBrowser();

// Boards of every kind, as 64 cell codes.
const sixBlocks = [
  1, 0, 0, 0, 0, 0, 0, 1,
  1, 0, 0, 0, 0, 0, 0, 1,
  1, 0, 0, 0, 0, 0, 0, 1,
  2, 0, 0, 0, 0, 0, 0, 2,
  2, 0, 0, 0, 0, 0, 0, 2,
  3, 0, 0, 0, 0, 0, 0, 3,
  3, 0, 0, 0, 0, 0, 0, 3,
  4, 0, 0, 4, 4, 0, 0, 4,
];
const BOARDS = [
  { name: "with a cover (the worked example)", cells: workedCells, state: "plan" },
  { name: "with a cover (partner choice)", cells: cellsOf(fixture("stage1/worked_partner_choice.txt")), state: "plan" },
  { name: "without a cover", cells: cellsOf(fixture("stage2/no_cover_board.txt")), state: "no_cover" },
  { name: "out of the usual form: six blocks of blue", cells: sixBlocks, state: "plan" },
  { name: "out of the usual form: a fifth red block", cells: workedCells.map((v, i) => (i === 9 ? 2 : v)), state: "no_cover" },
  {
    name: "incomplete: three blue blocks",
    cells: workedCells.map((v, i) => (i === 0 ? 0 : v)),
    state: "incomplete",
    lacks: { en: "So far: blue 3 of 4.", zh: "现在：蓝 3/4。" },
  },
  {
    name: "incomplete: the empty board",
    cells: new Array(64).fill(0),
    state: "incomplete",
    lacks: { en: "So far: blue 0 of 4, red 0 of 4, green 0 of 4, yellow 0 of 4.", zh: "现在：蓝 0/4，红 0/4，绿 0/4，黄 0/4。" },
  },
];

describe("the plan", () => {
  test("the worked example clicked in cell by cell shows the report's plan", async () => {
    const expected = reportPlan(consoleChain(worked).files[FILES.report]);
    await withPage({}, async (page) => {
      await page.click("#clear");
      for (let i = 0; i < 64; ++i) {
        for (let n = 0; n < workedCells[i]; ++n) await page.click(`#board button[data-index="${i}"]`);
      }
      assert.deepEqual(await boardCells(page), workedCells);
      const shown = await shownPlan(page);
      assert.equal(shown.state, "plan");
      assert.equal(shown.startZone, expected.startZone);
      assert.deepEqual(shown.instructions, expected.instructions);
      assert.equal(await page.locator("#picture svg").count(), 1);
    });
  });

  for (const board of BOARDS) {
    test(`saved files are the console programs' bytes: ${board.name}`, async () => {
      const chain = consoleChain(gridText(board.cells));
      await withPage({ hash: linkOf(board.cells) }, async (page) => {
        assert.deepEqual(await boardCells(page), board.cells);
        const shown = await shownPlan(page);
        assert.equal(shown.state, board.state);
        assert.deepEqual(shown.warnings, chain.warnings.map(unlabelled));
        const saved = await savedFiles(page);
        assert.deepEqual(saved[FILES.initial], gridText(board.cells));
        delete saved[FILES.initial];
        assert.deepEqual(Object.keys(saved).sort(), Object.keys(chain.files).sort());
        for (const [name, bytes] of Object.entries(chain.files)) assert.ok(saved[name].equals(bytes), name);
        if (board.state === "incomplete") {
          assert.equal(chain.runs.tavrin.status, 1);
          assert.ok(shown.stateText.endsWith(board.lacks.en), shown.stateText);
        }
        if (board.state === "no_cover") {
          assert.equal(shown.stateText, "No solution. No way of pairing the blocks lets the connections fill all 64 cells.");
        }
        if (board.state === "plan") {
          const expected = reportPlan(chain.files[FILES.report]);
          assert.deepEqual(shown.instructions, expected.instructions);
        }
      });
    });
  }

  for (const board of BOARDS.filter((b) => b.state === "incomplete" || b.name.includes("fifth"))) {
    test(`the programs' messages and what a board lacks in the page's language, and after the switch: ${board.name}`, async () => {
      await withPage({ hash: linkOf(board.cells), locale: "zh-CN" }, async (page) => {
        for (const language of ["zh", "en"]) {
          const chain = consoleChain(gridText(board.cells), language);
          if (board.state !== "incomplete") assert.notEqual(chain.warnings.length, 0);
          const shown = await shownPlan(page);
          assert.deepEqual(shown.warnings, chain.warnings.map(unlabelled));
          if (board.state === "incomplete") assert.ok(shown.stateText.endsWith(board.lacks[language]), shown.stateText);
          await page.click("#language");
        }
      });
    });
  }

  test("a board with values outside 0 to 4, opened from a file, plans as tavrin does", async () => {
    const board = fixture("fuzz/stage1/negative_pair.txt");
    const chain = consoleChain(board);
    await withPage({}, async (page) => {
      await pickFile(page, FILES.initial, board);
      assert.deepEqual(await boardCells(page), cellsOf(board));
      assert.notEqual(chain.warnings.length, 0);
      assert.deepEqual((await shownPlan(page)).warnings, chain.warnings.map(unlabelled));
      const saved = await savedFiles(page);
      for (const [name, bytes] of Object.entries(chain.files)) assert.ok(saved[name].equals(bytes), name);
      await addressIs(page, ""); // a board with a negative value has no link
    });
  });
});


describe("the plan as JSON", () => {
  test("saved as pickup writes it, for a plan, a board without a cover and a refused board", async () => {
    const short = Buffer.from(worked.toString().replace("1", "0")); // three blue blocks
    for (const board of [worked, fixture("stage1/blocked_start.txt"), short]) {
      const expected = pickupJson(board);
      await withPage({ hash: linkOf(cellsOf(board)) }, async (page) => {
        const button = page.locator('#saves button[data-file="最后结果.json"]');
        const [download] = await Promise.all([page.waitForEvent("download"), button.click()]);
        const saved = readFileSync(await download.path());
        if (board !== short) return assert.deepEqual(saved, expected);
        // A refusal's message names the file pickup read, and may not where the board was
        // made on the page: the rest is the same.
        const [refusal, pickups] = [saved, expected].map((bytes) => JSON.parse(bytes));
        assert.ok(refusal.refusal.message && pickups.refusal.message);
        refusal.refusal.message = pickups.refusal.message = "";
        assert.deepEqual(refusal, pickups);
      });
    }
  });
});
