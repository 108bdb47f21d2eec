// planner.html in headless Chromium, checked against the console programs.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  FILES,
  boardCells,
  consoleChain,
  dropFile,
  fixture,
  gridText,
  launch,
  message,
  openPage,
  pickFile,
  reportPlan,
  savedFiles,
  shownPlan,
} from "./harness.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// Runs body on a fresh page and fails on any error in the page's console.
async function withPage(options, body) {
  const opened = await openPage(browser, options);
  try {
    await body(opened.page);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.errors, [], "errors in the browser console");
}

// Waits until the address follows the board (it is written right after the plan).
const addressIs = (page, hash) => page.waitForFunction((hash) => location.hash === hash, hash, { timeout: 5000 });

const cellsOf = (bytes) => Array.from(bytes.toString().trim().split(/\s+/), Number);
const linkOf = (cells) => "#" + cells.join("");

const worked = fixture("stage3/worked_board.txt");
const workedCells = cellsOf(worked);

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
  { name: "without a cover", cells: cellsOf(fixture("stage2/no_cover_board.txt")), state: "none" },
  { name: "out of the usual form: six blocks of blue", cells: sixBlocks, state: "plan" },
  { name: "out of the usual form: a fifth red block", cells: workedCells.map((v, i) => (i === 9 ? 2 : v)), state: "none" },
  { name: "refused: three blue blocks", cells: workedCells.map((v, i) => (i === 0 ? 0 : v)), state: "refused" },
  { name: "refused: the empty board", cells: new Array(64).fill(0), state: "refused" },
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
        const saved = await savedFiles(page);
        assert.deepEqual(saved[FILES.initial], gridText(board.cells));
        delete saved[FILES.initial];
        assert.deepEqual(Object.keys(saved).sort(), Object.keys(chain.files).sort());
        for (const [name, bytes] of Object.entries(chain.files)) assert.ok(saved[name].equals(bytes), name);
        if (board.state === "refused") {
          assert.equal(await page.textContent("#state .program-message"), chain.runs.tavrin.stderr);
        }
        if (board.state === "none") assert.match(shown.stateText, /^No solution\./);
        if (board.state === "plan") {
          const expected = reportPlan(chain.files[FILES.report]);
          assert.deepEqual(shown.instructions, expected.instructions);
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
      const saved = await savedFiles(page);
      for (const [name, bytes] of Object.entries(chain.files)) assert.ok(saved[name].equals(bytes), name);
      await addressIs(page, ""); // a board with a negative value has no link
    });
  });
});

describe("board files", () => {
  const bom = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), worked]);
  const utf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(worked.toString(), "utf16le")]);
  const letter = Buffer.from(worked.toString().replace(/^((?:\S+\s+){9})\S+/, "$1x"));
  const png = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000", "hex");
  const huge = Buffer.alloc((1 << 20) + 1, "0 ");
  const binary = Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 97 + 13) % 256));
  const BAD = [
    { name: "a UTF-16 file", bytes: utf16 },
    { name: "a file with a letter", bytes: letter },
    { name: "an empty file", bytes: Buffer.alloc(0) },
    { name: "a file over 1 MiB", bytes: huge },
    { name: "a binary file", bytes: binary },
    { name: "an image", bytes: png, mimeType: "image/png", file: "picture.png" },
  ];

  test("a file with a byte-order mark opens as tavrin reads it", async () => {
    await withPage({ hash: linkOf(new Array(64).fill(0)) }, async (page) => {
      await pickFile(page, FILES.initial, bom);
      assert.deepEqual(await boardCells(page), workedCells);
      assert.match(await message(page), new RegExp(FILES.initial));
      assert.equal((await shownPlan(page)).state, "plan");
    });
  });

  for (const way of [
    ["the file picker", pickFile],
    ["drag and drop", dropFile],
  ]) {
    for (const bad of BAD) {
      test(`${bad.name} through ${way[0]}: tavrin's message, the board unchanged`, async () => {
        const chain = consoleChain(bad.bytes);
        assert.equal(chain.runs.tavrin.status, 1);
        const name = bad.file || FILES.initial;
        const expected = chain.runs.tavrin.stderr.replace(FILES.initial, name);
        await withPage({ hash: linkOf(workedCells) }, async (page) => {
          await way[1](page, name, bad.bytes, bad.mimeType);
          await page.waitForFunction(() => !document.getElementById("message").hidden);
          assert.ok((await message(page)).endsWith(expected), await message(page));
          assert.deepEqual(await boardCells(page), workedCells);
          assert.equal((await shownPlan(page)).state, "plan");
        });
      });
    }
  }
});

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
