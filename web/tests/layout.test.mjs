// The page's layout: screenshots with a plan, wide, on a laptop and on a
// phone, checked for the colour at a few cells of the board and of the
// picture and kept beside the page (screenshots/) for a person to look at;
// what stands above the fold, the size of the plan's text, and a board that
// no message moves.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { describe, test } from "node:test";
import {
  boardBox,
  linkOf,
  openPage,
  pagePath,
  pickFile,
  theBrowser,
  useBrowser,
  withPage,
  worked,
  workedCells,
} from "./harness.mjs";

useBrowser();

const hash = linkOf(workedCells);
const WIDE = { width: 1280, height: 800 };
const LAPTOP = { width: 1280, height: 720 };
const PHONE = { width: 390, height: 844 };

// Board cells (reading-order index) and their colour on the page.
const BOARD = [
  [0, "#2171b5", "blue block"],
  [50, "#cb181d", "red block"],
  [18, "#238b45", "green block"],
  [27, "#f2c200", "yellow block"],
  [9, "#ffffff", "empty cell"],
];
// Picture positions (row number, column number) and their colour, as
// planview draws the worked example.
const PICTURE = [
  [2, 6, "#c6dbef", "cover tint of 1"],
  [5, 6, "#74c476", "cover tint of 7"],
  [1, 2, "#08306b", "route of 5"],
  [9, 9, "#222222", "start-zone corner"],
];
const CELL = 40;
const MARGIN = 40;

// The colours at points (x, y) of a PNG, read back by the browser itself.
async function coloursAt(png, points) {
  const page = await theBrowser().newPage();
  try {
    return await page.evaluate(
      async ({ data, points }) => {
        const image = new Image();
        image.src = "data:image/png;base64," + data;
        await image.decode();
        const canvas = document.createElement("canvas");
        canvas.width = image.width;
        canvas.height = image.height;
        const g = canvas.getContext("2d");
        g.drawImage(image, 0, 0);
        return points.map(([x, y]) => {
          const [r, gr, b] = g.getImageData(Math.round(x), Math.round(y), 1, 1).data;
          return "#" + [r, gr, b].map((v) => v.toString(16).padStart(2, "0")).join("");
        });
      },
      { data: png.toString("base64"), points },
    );
  } finally {
    await page.close();
  }
}

// Saves a screenshot of the whole page for a person to look at.
async function keepScreenshot(page, name) {
  const png = await page.screenshot({ fullPage: true });
  const dir = join(dirname(pagePath), "screenshots");
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, `planner-${name}.png`), png);
  return png;
}

for (const [name, viewport] of [
  ["wide", WIDE],
  ["laptop", LAPTOP],
  ["phone", PHONE],
]) {
  test(`screenshot ${name} (${viewport.width}x${viewport.height}): the board and the picture in their colours`, async () => {
    const { page, context, errors } = await openPage(theBrowser(), { hash, viewport, locale: "zh-CN" });
    try {
      const png = await keepScreenshot(page, name);

      const points = [];
      const expected = [];
      for (const [i, colour, what] of BOARD) {
        const box = await page.locator(`#board button[data-index="${i}"]`).boundingBox();
        points.push([box.x + box.width / 4, box.y + box.height / 4]);
        expected.push(`${what}: ${colour}`);
      }
      const svg = await page.locator("#picture svg").boundingBox();
      const scale = svg.width / (await page.$eval("#picture svg", (s) => s.viewBox.baseVal.width));
      for (const [row, col, colour, what] of PICTURE) {
        const centre = (n) => (MARGIN + n * CELL + CELL / 2) * scale;
        points.push([svg.x + centre(col), svg.y + centre(row)]);
        expected.push(`${what}: ${colour}`);
      }
      const found = await coloursAt(png, points);
      assert.deepEqual(
        found.map((colour, k) => expected[k].replace(/#\w+$/, colour)),
        expected,
      );
      assert.ok(svg.x + svg.width <= viewport.width, "the picture fits the width");
    } finally {
      await context.close();
    }
    assert.deepEqual(errors, []);
  });
}

// The bottom of an element on the page, in CSS pixels.
const bottomOf = async (page, selector) => {
  const box = await page.locator(selector).boundingBox();
  return box.y + box.height;
};

describe("above the fold on a 1280x720 laptop", () => {
  test("the start zone and every save button", async () => {
    await withPage({ hash, viewport: LAPTOP }, async (page) => {
      assert.ok((await bottomOf(page, "#start-zone")) <= LAPTOP.height);
      for (const button of await page.locator("#saves button:visible").all()) {
        const box = await button.boundingBox();
        assert.ok(box.y + box.height <= LAPTOP.height, await button.textContent());
      }
    });
  });

  test('"No solution." with the warning that explains it beside it', async () => {
    const fifthRed = workedCells.map((v, i) => (i === 9 ? 2 : v));
    await withPage({ hash: linkOf(fifthRed), viewport: LAPTOP }, async (page) => {
      await keepScreenshot(page, "laptop-no-solution");
      const state = await page.locator("#state").boundingBox();
      const warnings = await page.locator("#warnings.cause").boundingBox();
      assert.ok(Math.abs(warnings.y - (state.y + state.height)) < 1, "the warning continues the box");
      assert.ok(warnings.y + warnings.height <= LAPTOP.height);
      assert.match(await page.textContent("#warnings"), /^Likely why:.*a fifth block of colour 2/);
    });
  });
});

describe("the plan readable on a 390 px phone without zooming", () => {
  test("the picture shows its board, its text at 9 px or more; the steps as text at 14 px or more", async () => {
    await withPage({ hash, viewport: PHONE }, async (page) => {
      const sizes = await page.$eval("#picture svg", (svg) => {
        const shown = svg.getBoundingClientRect();
        const scale = shown.width / svg.viewBox.baseVal.width;
        return Array.from(svg.querySelectorAll("text"))
          .filter((text) => text.getBoundingClientRect().left < shown.right)
          .map((text) => Number(text.getAttribute("font-size")) * scale);
      });
      assert.ok(sizes.length >= 40, "the row and column numbers and the blocks' numbers");
      assert.ok(Math.min(...sizes) >= 9, `the smallest text of the picture is ${Math.min(...sizes)} px`);
      const steps = await page.$$eval("#start-zone, #instructions li", (items) =>
        items.map((item) => parseFloat(getComputedStyle(item).fontSize)),
      );
      assert.equal(steps.length, 9);
      assert.ok(Math.min(...steps) >= 14);
      assert.ok(await page.isVisible("#plan-legend"));
      assert.ok((await page.evaluate(() => document.documentElement.scrollWidth)) <= PHONE.width, "nothing wider than the phone");
    });
  });

  test("a wide page shows the whole picture, its words beside its board", async () => {
    await withPage({ hash, viewport: WIDE }, async (page) => {
      assert.equal(await page.$eval("#picture svg", (svg) => svg.viewBox.baseVal.width), 830);
      assert.ok(!(await page.isVisible("#plan-legend")));
    });
  });
});

describe("no message moves the board", () => {
  const uneven = Buffer.from(worked.toString().replace("\n", " ").replace(/(\n[^\n]*\n)/, "$1\n"));
  const ACTIONS = [
    ["a file opened, with warnings on its layout", (page) => pickFile(page, "my-board.txt", uneven)],
    ["a file refused", (page) => pickFile(page, "my-board.txt", Buffer.from("1 2 x"))],
    ["the board copied", (page) => page.click("#copy")],
    ["the link copied", (page) => page.click("#copy-link")],
    [
      "a paste refused",
      async (page) => {
        await page.evaluate(() => navigator.clipboard.writeText("1, 2, 3"));
        await page.click("h1");
        await page.keyboard.press("Control+V");
      },
    ],
  ];
  for (const [name, viewport] of [["laptop", LAPTOP], ["phone", PHONE]]) {
    for (const [what, act] of ACTIONS) {
      test(`${what}, on a ${name}`, async () => {
        const permissions = ["clipboard-read", "clipboard-write"];
        await withPage({ hash, viewport, permissions }, async (page) => {
          const before = await boardBox(page);
          await act(page);
          await page.waitForFunction(() => !document.getElementById("message").hidden);
          assert.deepEqual(await boardBox(page), before);
          if (name !== "laptop") return;
          const [board, message] = [await page.locator("#board").boundingBox(), await page.locator("#message").boundingBox()];
          assert.ok(message.x >= board.x + board.width, "the message stands clear of the board");
        });
      });
    }
  }
});

// The row and column numbers along the board, each in line with its cells,
// and the instructions' end cells said to be (row, column).
describe("the board's row and column numbers", () => {
  for (const [name, viewport] of [["laptop", LAPTOP], ["phone", PHONE]]) {
    test(`1 to 8 above and left of the cells, in line with them, on a ${name}`, async () => {
      await withPage({ hash, viewport }, async (page) => {
        await keepScreenshot(page, `numbers-${name}`);
        const { columns, rows, cells } = await page.evaluate(() => {
          const centre = (e) => {
            const box = e.getBoundingClientRect();
            return { x: box.x + box.width / 2, y: box.y + box.height / 2, text: e.textContent };
          };
          const numbers = (id) => Array.from(document.getElementById(id).children, centre);
          const cell = (i) => centre(document.querySelector(`#board button[data-index="${i}"]`));
          return {
            columns: numbers("column-numbers"),
            rows: numbers("row-numbers"),
            cells: Array.from({ length: 8 }, (_, k) => ({ inRow1: cell(k), inColumn1: cell(k * 8) })),
          };
        });
        assert.deepEqual(columns.map((n) => n.text), ["1", "2", "3", "4", "5", "6", "7", "8"]);
        assert.deepEqual(rows.map((n) => n.text), ["1", "2", "3", "4", "5", "6", "7", "8"]);
        for (let k = 0; k < 8; ++k) {
          assert.ok(Math.abs(columns[k].x - cells[k].inRow1.x) < 1, `column ${k + 1} over its cells`);
          assert.ok(columns[k].y < cells[k].inRow1.y, `column ${k + 1} above the board`);
          assert.ok(Math.abs(rows[k].y - cells[k].inColumn1.y) < 1, `row ${k + 1} beside its cells`);
          assert.ok(rows[k].x < cells[k].inColumn1.x, `row ${k + 1} left of the board`);
        }
        assert.match(await page.textContent("#ends-head"), /\(row, column\)/);
        assert.ok((await page.evaluate(() => document.documentElement.scrollWidth)) <= viewport.width, "nothing wider than the window");
      });
    });
  }
});

test("every id on the page is used once, the picture's among them", async () => {
  await withPage({ hash }, async (page) => {
    const ids = await page.$$eval("[id]", (elements) => elements.map((e) => e.id));
    assert.ok(ids.includes("instructions") && ids.includes("picture-instructions"));
    assert.deepEqual(ids.filter((id, k) => ids.indexOf(id) !== k), []);
  });
});
