// planner.html in headless Chromium: what the page says about a pasted text
// and a board edited on it, in English and Chinese. No file was read, so no
// program or file is named; the cause is named as the programs name it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, test } from "node:test";
import {
  boardCells,
  gridText,
  linkOf,
  message,
  pickColour,
  pickupJson,
  refusal,
  useBrowser,
  withPage,
  worked,
  workedCells,
} from "./harness.mjs";

useBrowser();

const LOCALES = { en: "en-GB", zh: "zh-CN" };
const lines = worked.toString().trimEnd().split("\n");
// The worked example with the first old on line n (from 1) made new; an empty old appends new.
const edited = (n, old, add) =>
  lines.map((line, i) => (i !== n - 1 ? line : old === "" ? line + add : line.replace(old, add))).join("\n") + "\n";

async function paste(page, text) {
  await page.evaluate((text) => navigator.clipboard.writeText(text), text);
  await page.focus('#board button[data-index="5"]');
  await page.keyboard.press("Control+V");
  await page.waitForFunction(() => !document.getElementById("message").hidden);
}

describe("a paste that is refused names its cause and no file", () => {
  const CASES = [
    {
      name: "a row of nine values",
      text: edited(2, "", " 0"),
      en:
        "colour 2 (red) has 3 blocks (at row 7, column 4; row 8, column 1; row 8, column 8); every colour 1 to 4 " +
        "needs four; likely cause: line 2 holds 9 values, not 8; what follows the 64th value is not read: 1 block " +
        "of colour 2 (red) from line 8",
      zh:
        "颜色 2（红）只有 3 块（第 7 行第 4 列、第 8 行第 1 列、第 8 行第 8 列），颜色 1 到 4 每种都要 4 块。" +
        "可能的原因：粘贴的内容第 2 行有 9 个数，不是 8 个；第 64 个数之后不会读取：颜色 2（红）1 块（粘贴的内容第 8 行起）",
    },
    {
      name: "a 5 typed for a 4, and a blue left out",
      text: edited(4, "4", "5").replace("1", "0"),
      en:
        "colour 1 (blue) has 3 blocks (at row 1, column 4; row 1, column 5; row 3, column 2), colour 4 (yellow) has " +
        "3 blocks (at row 7, column 2; row 8, column 1; row 8, column 6); every colour 1 to 4 needs four; likely " +
        "cause: row 4, column 4 holds 5, no colour code",
      zh:
        "颜色 1（蓝）只有 3 块（第 1 行第 4 列、第 1 行第 5 列、第 3 行第 2 列），颜色 4（黄）只有 3 块（第 7 行第 2 列、" +
        "第 8 行第 1 列、第 8 行第 6 列），颜色 1 到 4 每种都要 4 块。可能的原因：第 4 行第 4 列是 5，不是颜色代码",
    },
    {
      name: "a text that ends early",
      text: "1 1 1 1 2 2 2 3 3 3 3 4 4 4 4",
      en:
        "the paste ends after 15 of the 64 values of a board, and colour 2 (red) has 3 blocks (at row 1, column 5; " +
        "row 1, column 6; row 1, column 7); every colour 1 to 4 needs four",
      zh:
        "粘贴的内容在第 15 个数后就结束了，棋盘应有 64 个数；颜色 2（红）只有 3 块（第 1 行第 5 列、第 1 行第 6 列、" +
        "第 1 行第 7 列），颜色 1 到 4 每种都要 4 块",
    },
    {
      name: "a letter after a long row",
      text: edited(1, "", " 0").replace("1 3", "1 x"),
      en: 'row 3, column 4: expected a number, found "x"; the cell is counted in reading order, and line 1 holds 9 values, not 8',
      zh: '第 3 行第 4 列：应为数字，却是 "x"；格子按读取顺序计数，而粘贴的内容第 1 行有 9 个数，不是 8 个',
    },
    {
      name: "a text larger than the limit",
      text: " ".repeat(1 << 20) + "1",
      en: "the paste is larger than 1048576 bytes, far more than a grid file holds",
      zh: "粘贴的内容超过 1048576 字节，不是格子文件",
    },
  ];
  for (const c of CASES) {
    for (const language of ["en", "zh"]) {
      test(`${c.name} (${language})`, async () => {
        const options = { hash: linkOf(workedCells), locale: LOCALES[language], permissions: ["clipboard-read", "clipboard-write"] };
        await withPage(options, async (page) => {
          await paste(page, c.text);
          assert.deepEqual(await refusal(page), { refused: true, line: c[language] });
          assert.equal(await page.locator("#message .source").count(), 0);
        });
      });
    }
  }
});

test("a paste's uneven rows are warned of as the paste's lines", async () => {
  const text = edited(3, "0 1 3 0", "0 1 3");
  for (const [language, line] of [
    ["en", "warning: line 3: 7 values on this line; a row of the board holds 8"],
    ["zh", "警告：粘贴的内容第 3 行：这一行有 7 个数，每行应为 8 个"],
  ]) {
    const options = { hash: linkOf(new Array(64).fill(0)), locale: LOCALES[language], permissions: ["clipboard-read", "clipboard-write"] };
    await withPage(options, async (page) => {
      await paste(page, text);
      assert.ok((await message(page)).includes(line), await message(page));
    });
  }
});

test("a fifth block added on the page is the one the warning names; the JSON saved is pickup's", async () => {
  for (const [language, why] of [
    ["en", /^Likely why:warning: row 1, column 2: a fifth block of colour 3 \(green\), 5 blocks in all/],
    ["zh", /^可能的原因：警告：第 1 行第 2 列：颜色 3（绿）的第 5 块，共 5 块/],
  ]) {
    await withPage({ hash: linkOf(workedCells), locale: LOCALES[language] }, async (page) => {
      await pickColour(page, 3);
      await page.click('#board button[data-index="1"]');
      await page.waitForSelector("#warnings.cause");
      assert.match(await page.textContent("#warnings"), why);
      if (language !== "en") return;
      const button = page.locator(`#saves button[data-file="最后结果.json"]`);
      const [download] = await Promise.all([page.waitForEvent("download"), button.click()]);
      assert.deepEqual(readFileSync(await download.path()), pickupJson(gridText(await boardCells(page))));
    });
  }
});
