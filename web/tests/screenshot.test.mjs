// Screenshots of the page with a plan, wide and phone-sized, checked for the
// colour at a few cells of the board and of the picture. They are kept beside
// the page (screenshots/) for a person to look at.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { linkOf, openPage, pagePath, theBrowser, useBrowser, workedCells } from "./harness.mjs";

useBrowser();

const hash = linkOf(workedCells);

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
const MARGIN = 20;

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

for (const [name, viewport] of [
  ["wide", { width: 1280, height: 800 }],
  ["phone", { width: 390, height: 844 }],
]) {
  test(`screenshot ${name} (${viewport.width}x${viewport.height}): the board and the picture in their colours`, async () => {
    const { page, context, errors } = await openPage(theBrowser(), { hash, viewport, locale: "zh-CN" });
    try {
      const png = await page.screenshot({ fullPage: true });
      const dir = join(dirname(pagePath), "screenshots");
      mkdirSync(dir, { recursive: true });
      writeFileSync(join(dir, `planner-${name}.png`), png);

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
