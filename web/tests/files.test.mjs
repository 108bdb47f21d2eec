// planner.html in headless Chromium: board files opened and dropped, as tavrin reads them.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  FILES,
  boardCells,
  consoleChain,
  dropFile,
  linkOf,
  message,
  pickFile,
  refusal,
  shownPlan,
  unlabelled,
  useBrowser,
  withPage,
  worked,
  workedCells,
} from "./harness.mjs";

useBrowser();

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
    { name: "a file with Chinese text in GBK", bytes: Buffer.from("\xc0\xb6\xba\xec 1 2", "latin1") /* 蓝红 */ },
    { name: "a file with full-width digits", bytes: Buffer.from("１ ２ ３") },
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

  test("a file of another name with a fifth block: its warning shown once", async () => {
    const fifth = Buffer.from(worked.toString().replace(/^1 0/, "1 1"));
    const chain = consoleChain(fifth);
    assert.equal(chain.warnings.length, 1);
    await withPage({}, async (page) => {
      await pickFile(page, "my-board.txt", fifth);
      await page.waitForSelector("#warnings .program-message");
      const shown = await page.$$eval(".program-message", (lines) => lines.map((l) => l.textContent));
      assert.deepEqual(shown, chain.warnings.map(unlabelled));
      assert.equal(await message(page), "Opened my-board.txt.");
    });
  });

  test("a file laid out in uneven rows: tavrin's warnings on it", async () => {
    const uneven = Buffer.from(worked.toString().replace("\n", " ").replace(/(\n[^\n]*\n)/, "$1\n"));
    const chain = consoleChain(uneven);
    assert.notEqual(chain.warnings.length, 0);
    await withPage({}, async (page) => {
      await pickFile(page, FILES.initial, uneven);
      const shown = [await message(page), ...(await shownPlan(page)).warnings].join("\n");
      for (const line of chain.warnings) assert.ok(shown.includes(line), line);
    });
  });

  test("a dropped file's name shown escaped as the programs print it", async () => {
    const names = [
      ["a\u202Etxt.exe", "a\\xE2\\x80\\xAEtxt.exe"],
      ["bs\\x1B.txt", "bs\\\\x1B.txt"],
    ];
    for (const [name, shown] of names) {
      await withPage({}, async (page) => {
        await dropFile(page, name, worked);
        assert.equal(await message(page), `Opened ${shown}.`);
      });
    }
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
          assert.deepEqual(await refusal(page), { refused: true, line: expected });
          assert.ok((await message(page)).startsWith(`${name} is not opened; the board is unchanged.`));
          assert.deepEqual(await boardCells(page), workedCells);
          assert.equal((await shownPlan(page)).state, "plan");
        });
      });
    }
  }
});

