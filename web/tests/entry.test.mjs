// planner.html in headless Chromium: entering a board fast, by the palette,
// by typing, by undo and redo keys and by pasting its numbers.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  FILES,
  asPasted,
  boardCells,
  consoleChain,
  gridText,
  linkOf,
  message,
  pickColour,
  refusal,
  reportPlan,
  shownPlan,
  unlabelled,
  useBrowser,
  withPage,
  worked,
  workedCells,
} from "./harness.mjs";

useBrowser();

const empty = new Array(64).fill(0);
const cell = (i) => `#board button[data-index="${i}"]`;
const focusedCell = (page) => page.evaluate(() => Number(document.activeElement.dataset.index));
const withChanges = (cells, changes) => cells.map((v, i) => (i in changes ? changes[i] : v));

// Drags the pointer from the middle of one cell to the middle of another.
async function drag(page, from, to) {
  const [a, b] = [await page.locator(cell(from)).boundingBox(), await page.locator(cell(to)).boundingBox()];
  await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2);
  await page.mouse.down();
  await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: 8 });
  await page.mouse.up();
}

// Counts the presses of a pointer anywhere on the page from now on.
const countPresses = (page) => page.evaluate(() => {
  window.presses = 0;
  document.addEventListener("pointerdown", () => ++window.presses, true);
});

async function expectWorkedPlan(page) {
  const expected = reportPlan(consoleChain(worked).files[FILES.report]);
  assert.deepEqual(await boardCells(page), workedCells);
  const shown = await shownPlan(page);
  assert.equal(shown.state, "plan");
  assert.equal(shown.startZone, expected.startZone);
  assert.deepEqual(shown.instructions, expected.instructions);
}

describe("the palette", () => {
  test("the worked example painted in at most 20 clicks from an empty board", async () => {
    await withPage({ hash: linkOf(empty) }, async (page) => {
      await countPresses(page);
      for (let colour = 1; colour <= 4; ++colour) {
        await pickColour(page, colour);
        for (let i = 0; i < 64; ++i) if (workedCells[i] === colour) await page.click(cell(i));
      }
      assert.ok((await page.evaluate(() => window.presses)) <= 20);
      await expectWorkedPlan(page);
    });
  });

  test("a drag paints every cell it crosses, as one change to undo", async () => {
    await withPage({ hash: linkOf(empty) }, async (page) => {
      await pickColour(page, 3);
      await drag(page, 26, 30);
      assert.deepEqual(await boardCells(page), withChanges(empty, { 26: 3, 27: 3, 28: 3, 29: 3, 30: 3 }));
      await page.click("#undo");
      assert.deepEqual(await boardCells(page), empty);
    });
  });

  test("empty paints cells empty, a key paints with the colour, and next colour cycles again", async () => {
    await withPage({ hash: linkOf(workedCells) }, async (page) => {
      await pickColour(page, 0);
      await page.click(cell(0));
      await drag(page, 3, 4);
      assert.deepEqual(await boardCells(page), withChanges(workedCells, { 0: 0, 3: 0, 4: 0 }));
      await pickColour(page, 2);
      await page.focus(cell(9));
      await page.keyboard.press("Enter");
      assert.equal((await boardCells(page))[9], 2);
      await pickColour(page, null);
      await page.click(cell(9));
      await page.click(cell(10));
      assert.deepEqual(await boardCells(page), withChanges(workedCells, { 0: 0, 3: 0, 4: 0, 9: 3, 10: 1 }));
    });
  });
});

describe("typing", () => {
  test("the worked example typed as its 64 digits", async () => {
    await withPage({ hash: linkOf(empty) }, async (page) => {
      await page.focus(cell(0));
      await page.keyboard.type(workedCells.join(""));
      await expectWorkedPlan(page);
      assert.equal(await focusedCell(page), 63);
    });
  });

  // From a focused cell of the worked example: the keys pressed, the cells they
  // change and the cell focused after them.
  const KEYS = [
    { name: "a digit sets the cell and moves to the next", from: 1, keys: ["4", "3"], changes: { 1: 4, 2: 3 }, focus: 3 },
    { name: "right at a row's end goes on to the next row", from: 7, keys: ["ArrowRight", "2"], changes: { 8: 2 }, focus: 9 },
    { name: "left at a row's start goes back to the row before", from: 16, keys: ["ArrowLeft", "3"], changes: { 15: 3 }, focus: 16 },
    { name: "left on the first cell stays", from: 0, keys: ["ArrowLeft", "2"], changes: { 0: 2 }, focus: 1 },
    { name: "right on the last cell stays; a digit there stays too", from: 63, keys: ["ArrowRight", "0"], changes: { 63: 0 }, focus: 63 },
    { name: "up on the top row and down on the bottom row stay", from: 2, keys: ["ArrowUp", "ArrowDown", "ArrowDown", "1"], changes: { 18: 1 }, focus: 19 },
    { name: "Delete clears the cell and stays", from: 3, keys: ["Delete"], changes: { 3: 0 }, focus: 3 },
    { name: "Backspace clears the cell and stays", from: 4, keys: ["Backspace"], changes: { 4: 0 }, focus: 4 },
  ];
  for (const c of KEYS) {
    test(`keys: ${c.name}`, async () => {
      await withPage({ hash: linkOf(workedCells) }, async (page) => {
        await page.focus(cell(c.from));
        for (const key of c.keys) await page.keyboard.press(key);
        assert.deepEqual(await boardCells(page), withChanges(workedCells, c.changes));
        assert.equal(await focusedCell(page), c.focus);
      });
    });
  }

  test("Ctrl+Z undoes and Ctrl+Y redoes, Cmd and Ctrl+Shift+Z too, and the focus goes back with them", async () => {
    await withPage({ hash: linkOf(empty) }, async (page) => {
      await page.focus(cell(0));
      await page.keyboard.type("1234");
      const typed = withChanges(empty, { 0: 1, 1: 2, 2: 3, 3: 4 });
      await page.keyboard.press("Control+Z");
      await page.keyboard.press("Meta+Z");
      assert.deepEqual(await boardCells(page), withChanges(empty, { 0: 1, 1: 2 }));
      assert.equal(await focusedCell(page), 2);
      await page.keyboard.press("Control+Y");
      assert.deepEqual(await boardCells(page), withChanges(empty, { 0: 1, 1: 2, 2: 3 }));
      await page.click("h1"); // away from the board: the keys still work
      await page.keyboard.press("Control+Shift+Z");
      assert.deepEqual(await boardCells(page), typed);
      assert.ok(await page.locator("#redo").isDisabled());
      await page.click("#undo");
      await page.click("#redo");
      assert.deepEqual(await boardCells(page), typed);
      // A change after an undo starts a new line: nothing is left to redo.
      await page.keyboard.press("Control+Z");
      await page.click(cell(40));
      assert.ok(await page.locator("#redo").isDisabled());
    });
  });

  test("Ctrl+Z in the box of numbers is the box's own", async () => {
    await withPage({ hash: linkOf(workedCells) }, async (page) => {
      await page.click(cell(0));
      await page.click("details summary");
      await page.focus("#board-text");
      await page.keyboard.press("Control+Z");
      assert.equal((await boardCells(page))[0], 2);
    });
  });
});

describe("pasting", () => {
  const uneven = Buffer.from(worked.toString().replace("\n", " ").replace(/(\n[^\n]*\n)/, "$1\n"));
  // The board in the page's own forms: the link's digits, and 8 lines of them.
  const digits = workedCells.join("");
  const rows = Array.from({ length: 8 }, (_, row) => digits.slice(row * 8, row * 8 + 8));
  const spaced = rows.map((row) => Array.from(row).join(" ")).join("\n") + "\n";
  // Texts pasted, each with how tavrin takes the same bytes as its file (or,
  // for a board in the page's own forms, the board spaced out: asFile).
  const TEXTS = [
    { name: "the worked example as grid text", text: worked.toString() },
    { name: "64 numbers on one line", text: workedCells.join(" ") },
    { name: "uneven rows", text: uneven.toString() },
    { name: "a letter among the numbers", text: "1 0 0 x" },
    { name: "fewer than 64 numbers", text: workedCells.slice(0, 40).join(" ") },
    { name: "no text", text: "" },
    { name: "the link's 64 digits", text: digits, asFile: spaced },
    { name: "the whole link", text: ` file:///home/me/planner.html#${digits}\n`, asFile: spaced },
    { name: "8 lines of 8 digits", text: rows.join("\r\n") + "\r\n", asFile: spaced },
    { name: "8 lines of 8 digits, indented", text: "\n  " + rows.join("\n  ") + "\n\n", asFile: spaced },
    { name: "63 digits", text: digits.slice(1) },
    { name: "65 digits", text: digits + "0" },
    { name: "7 lines of 8 digits", text: rows.slice(1).join("\n") },
    { name: "8 lines of digits, one of 9", text: rows.join("\n").replace("\n", "0\n") },
  ];
  // Where the paste lands: every text on a cell, good ones and a bad one on the page itself.
  const WAYS = [
    ["on a board cell", (page) => page.focus(cell(5)), TEXTS],
    ["on the page", (page) => page.click("h1"), [TEXTS[1], TEXTS[3], TEXTS[6], TEXTS[8]]],
  ];
  for (const [where, focus, texts] of WAYS) {
    for (const t of texts) {
      test(`${t.name}, pasted ${where}: read as tavrin reads the file`, async () => {
        const chain = consoleChain(Buffer.from(t.asFile ?? t.text));
        await withPage({ hash: linkOf(empty), permissions: ["clipboard-read", "clipboard-write"] }, async (page) => {
          await page.evaluate((text) => navigator.clipboard.writeText(text), t.text);
          await focus(page);
          await page.keyboard.press("Control+V");
          await page.waitForFunction(() => !document.getElementById("message").hidden);
          if (chain.runs.tavrin.status === 0) {
            assert.deepEqual(await boardCells(page), workedCells);
            const shown = [await message(page), ...(await shownPlan(page)).warnings].join("\n");
            for (const line of chain.warnings.map(unlabelled)) assert.equal(shown.split(line).length, 2, line);
            assert.match(await message(page), /pasted/);
          } else {
            assert.deepEqual(await boardCells(page), empty);
            assert.deepEqual(await refusal(page), { refused: true, line: asPasted(chain.runs.tavrin.stderr) });
          }
        });
      });
    }
  }

  test("the box of numbers: a paste over its text opens the board, and so does leaving it edited", async () => {
    await withPage({ hash: linkOf(empty), permissions: ["clipboard-read", "clipboard-write"] }, async (page) => {
      await page.evaluate((text) => navigator.clipboard.writeText(text), workedCells.join(" "));
      await page.click("details summary");
      await page.click("#board-text");
      await page.keyboard.press("Control+A");
      await page.keyboard.press("Control+V");
      assert.deepEqual(await boardCells(page), workedCells);
      assert.equal(await page.inputValue("#board-text"), gridText(workedCells).toString().replaceAll("\r", ""));
      // The first two values swapped, 1 0 made 0 1: the board follows once the box is left.
      await page.keyboard.press("Control+Home");
      for (const key of ["Delete", "0", "ArrowRight", "Delete", "1"]) await page.keyboard.press(key);
      assert.deepEqual(await boardCells(page), workedCells, "not read while it is being edited");
      await page.click("h1");
      const swapped = withChanges(workedCells, { 0: 0, 1: 1 });
      assert.deepEqual(await boardCells(page), swapped);
      // Text that tavrin refuses: the refusal, the board as it was and the text kept to mend.
      await page.click("#board-text");
      await page.keyboard.press("Control+Home");
      await page.keyboard.type("x");
      await page.click("h1");
      const text = await page.inputValue("#board-text");
      assert.ok(text.startsWith("x0 1 "));
      assert.deepEqual(await refusal(page), { refused: true, line: asPasted(consoleChain(Buffer.from(text)).runs.tavrin.stderr) });
      assert.deepEqual(await boardCells(page), swapped);
    });
  });
});
