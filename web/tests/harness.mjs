// What the page's tests share: the page in headless Chromium, the console
// programs run on the same board in a scratch folder, and small readers.
//   PLANNER_PAGE     the page (default build-web/planner.html)
//   PLANNER_BIN_DIR  the console programs (default build/bin)
//   CHROMIUM         the browser (default: chromium on PATH)
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import assert from "node:assert/strict";
import { after, before } from "node:test";
import { chromium } from "playwright-core";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const fixtures = join(root, "tests", "fixtures");
export const pagePath = resolve(process.env.PLANNER_PAGE || join(root, "build-web", "planner.html"));
export const pageUrl = pathToFileURL(pagePath).href;
export const binDir = resolve(process.env.PLANNER_BIN_DIR || join(root, "build", "bin"));

export const FILES = {
  initial: "输入最初格子1-8.txt",
  connections: "所有块连接方式.txt",
  shortest: "最短连接方式.txt",
  report: "最后结果.txt",
  picture: "最后结果.svg",
};

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: [
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
}

// A fresh page on planner.html (with hash, if given), ready to use; every
// console error and uncaught exception of the page is collected in errors.
export async function openPage(browser, { hash = "", locale = "en-GB", viewport, permissions = [] } = {}) {
  const context = await browser.newContext({
    locale,
    permissions,
    viewport: viewport || { width: 1280, height: 800 },
    acceptDownloads: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(`console: ${m.text()}`);
  });
  page.on("pageerror", (e) => errors.push(`uncaught: ${e.message}`));
  await page.goto(pageUrl + hash);
  await page.waitForSelector("body[data-ready]");
  return { page, context, errors };
}

// The board's 64 cell codes as the page holds them (its buttons' numbers).
export async function boardCells(page) {
  return page.$$eval("#board button[data-index]", (cells) =>
    cells.map((c) => (c.textContent === "" ? 0 : Number(c.textContent))),
  );
}

// The state of the plan and, when there is one, its start zone and instructions
// as shown (the report's words, without what stands beside them).
export async function shownPlan(page) {
  const planned = await page.isVisible("#plan-words");
  return {
    warnings: await page.$$eval("#warnings:not([hidden]) .program-message", (lines) => lines.map((l) => l.textContent)),
    state: await page.$eval("#state", (s) => (s.hidden ? "plan" : s.className)),
    stateText: await page.$eval("#state", (s) => s.textContent),
    startZone: planned ? await page.textContent("#start-zone") : "",
    instructions: planned ? await page.$$eval("#instructions li", (items) => items.map((i) => i.firstChild.textContent)) : [],
  };
}

// The text of the page's message, "" when none is shown.
export async function message(page) {
  return page.$eval("#message", (m) => (m.hidden ? "" : document.getElementById("message-text").textContent));
}

// A refusal shown in the message: its kind, reason and the program and file in
// small print, which with the reason make the program's line.
export async function refusal(page) {
  return page.$eval("#message", (m) => ({
    refused: !m.hidden && m.classList.contains("refused"),
    line: [m.querySelector(".source")?.textContent, m.querySelector(".reason")?.textContent].filter(Boolean).join(": "),
  }));
}

// The board's place on the page (not in the window, which may scroll), in CSS pixels.
export const boardBox = (page) =>
  page.$eval("#board", (board) => {
    const box = board.getBoundingClientRect();
    return { x: box.x + scrollX, y: box.y + scrollY, width: box.width, height: box.height };
  });

// Picks a colour of the palette (null: the next colour on every click) by a click on it.
export const pickColour = (page, code) =>
  page.click(`#palette label:has(input[value="${code === null ? "" : code}"])`);

// The bytes of every file that the page lets the user save, by name.
export async function savedFiles(page) {
  const files = {};
  for (const name of Object.values(FILES)) {
    const button = page.locator(`#saves button[data-file="${name}"]`);
    if (await button.isDisabled()) continue;
    const [download] = await Promise.all([page.waitForEvent("download"), button.click()]);
    files[name] = readFileSync(await download.path());
  }
  return files;
}

// Opens bytes as a file through the page's file picker.
export async function pickFile(page, name, bytes, mimeType = "text/plain") {
  await page.setInputFiles("#open", { name, mimeType, buffer: Buffer.from(bytes) });
}

// Drops bytes as a file onto the page.
export async function dropFile(page, name, bytes, mimeType = "text/plain") {
  const transfer = await page.evaluateHandle(
    ({ name, data, mimeType }) => {
      const t = new DataTransfer();
      t.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name, { type: mimeType }));
      return t;
    },
    { name, data: Buffer.from(bytes).toString("base64"), mimeType },
  );
  await page.dispatchEvent("main", "drop", { dataTransfer: transfer });
}

// The console chain on an initial grid file's bytes: tavrin, kolbeck, dunmere
// and planview in turn in a scratch folder, each run whatever the one before
// did, with their messages in language ("en" or "zh"). Returns every output
// file that a program wrote with status 0, each program's status and standard
// error, and the warnings of tavrin, kolbeck and dunmere (the page shows those;
// planview's repeat dunmere's).
export function consoleChain(board, language = "en") {
  const env = { ...process.env, LANG: language === "zh" ? "zh_CN.UTF-8" : "C.UTF-8" };
  delete env.LC_ALL;
  delete env.LC_MESSAGES;
  const dir = mkdtempSync(join(tmpdir(), "planner-page-test-"));
  try {
    writeFileSync(join(dir, FILES.initial), board);
    const runs = {};
    const files = {};
    const outputs = { tavrin: FILES.connections, kolbeck: FILES.shortest, dunmere: FILES.report, planview: FILES.picture };
    for (const [program, output] of Object.entries(outputs)) {
      const run = spawnSync(join(binDir, program), [], { cwd: dir, encoding: "utf8", env });
      runs[program] = { status: run.status, stderr: run.stderr.trim() };
      if (run.status === 0 && existsSync(join(dir, output))) files[output] = readFileSync(join(dir, output));
    }
    const warnings = [runs.tavrin, runs.kolbeck, runs.dunmere]
      .filter((run) => run.status === 0 && run.stderr !== "")
      .flatMap((run) => run.stderr.split("\n"));
    return { runs, files, warnings };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A program's line on its file as the page shows it for a board it made or a
// paste, which no program read from a file: without "program: file: ".
export const unlabelled = (line) =>
  line.replace(`tavrin: ${FILES.initial}: `, "").replace(`kolbeck: ${FILES.connections}: `, "").replace(`dunmere: ${FILES.shortest}: `, "");

// tavrin's line on its file as the page shows it for the same text pasted: no
// program or file named, and the text called the paste.
export const asPasted = (line) => unlabelled(line).replace(/^the file /, "the paste ");

// The plan as JSON that pickup writes for an initial grid file's bytes (English).
export function pickupJson(board) {
  const env = { ...process.env, LANG: "C.UTF-8" };
  delete env.LC_ALL;
  delete env.LC_MESSAGES;
  const dir = mkdtempSync(join(tmpdir(), "planner-page-test-"));
  try {
    writeFileSync(join(dir, FILES.initial), board);
    spawnSync(join(binDir, "pickup"), [], { cwd: dir, env });
    return readFileSync(join(dir, "最后结果.json"));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The initial grid file of 64 cell codes, as grid text.
export function gridText(cells) {
  let text = "";
  for (let row = 0; row < 8; ++row) text += cells.slice(row * 8, row * 8 + 8).map((v) => `${v} `).join("") + "\r\n";
  return Buffer.from(text);
}

// The report's start-zone line and its eight instructions, decoded.
export function reportPlan(report) {
  const lines = new TextDecoder("gbk").decode(report).split("\r\n");
  return { startZone: lines[32], instructions: lines.slice(34, 42) };
}

export function fixture(path) {
  return readFileSync(join(fixtures, path));
}

// --- One browser for the tests of a file ------------------------------------------
let browser;

// Starts the browser before the file's tests and closes it after them.
export function useBrowser() {
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
  });
}

export const theBrowser = () => browser;

// Runs body on a fresh page and fails on any error in the page's console.
export async function withPage(options, body) {
  const opened = await openPage(browser, options);
  try {
    await body(opened.page);
  } finally {
    await opened.context.close();
  }
  assert.deepEqual(opened.errors, [], "errors in the browser console");
}

// Waits until the address follows the board (it is written right after the plan).
export const addressIs = (page, hash) => page.waitForFunction((hash) => location.hash === hash, hash, { timeout: 5000 });

export const cellsOf = (bytes) => Array.from(bytes.toString().trim().split(/\s+/), Number);
export const linkOf = (cells) => "#" + cells.join("");

// The worked example: the board of the report in the documentation.
export const worked = readFileSync(join(root, "examples", "board.txt"));
export const workedCells = cellsOf(worked);
