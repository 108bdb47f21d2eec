// The page: the board editor, the shown plan, files in and out, the link and
// the page's words. Every plan, file and message comes from the engine.
"use strict";

const WORDS = {
  zh: {
    title: "方块拾取规划",
    switchTo: "English",
    board: "棋盘",
    hint: "点击格子换颜色：空 → 蓝 → 红 → 绿 → 黄 → 空。方向键移动，0 到 4 设定格子。",
    colours: ["空", "蓝", "红", "绿", "黄"],
    count: (name, n) => `${name} ${n}`,
    needsFour: "每种颜色需要 4 块",
    clear: "清空",
    example: "示例棋盘",
    random: "随机棋盘",
    undo: "撤销",
    files: "文件",
    open: "打开棋盘文件…",
    drop: "也可以把棋盘文件拖到页面上。",
    save: (name) => `保存 ${name}`,
    copy: "复制棋盘（64 个数）",
    numbers: "棋盘的 64 个数",
    copied: "棋盘已复制。",
    copyFailed: "无法复制：请在下方文字框中选中 64 个数后复制。",
    plan: "拾取规划",
    printPlan: "打印方案",
    loading: "正在载入…",
    noEngine: "这个浏览器无法运行本页（需要 WebAssembly）。",
    noSolution: "没有一种配对能让连接铺满全部 64 格。",
    refused: "tavrin 不接受这个棋盘：",
    opened: (name) => `已打开 ${name}。`,
    notOpened: (name) => `没有打开 ${name}，棋盘不变：`,
    cannotRead: (name) => `无法读取 ${name}，棋盘不变。`,
    dropFile: "请拖入一个文件。",
    badLink: "地址中 # 后面不是 64 个 0 到 4 的数字，所以显示空棋盘。",
    cell: (row, col, name) => `第 ${row} 行第 ${col} 列：${name}`,
    value: (v) => `数值 ${v}`,
  },
  en: {
    title: "Block pick-up planner",
    switchTo: "中文",
    board: "Board",
    hint: "Click a cell to change it: empty → blue → red → green → yellow → empty. Arrow keys move, 0 to 4 set the cell.",
    colours: ["empty", "blue", "red", "green", "yellow"],
    count: (name, n) => `${name} ${n}`,
    needsFour: "every colour needs 4 blocks",
    clear: "Clear",
    example: "Example board",
    random: "Random board",
    undo: "Undo",
    files: "Files",
    open: "Open a board file…",
    drop: "Or drop a board file onto the page.",
    save: (name) => `Save ${name}`,
    copy: "Copy the board (64 numbers)",
    numbers: "The board as 64 numbers",
    copied: "The board is copied.",
    copyFailed: "Cannot copy: select the 64 numbers in the box below and copy them.",
    plan: "Pick-up plan",
    printPlan: "Print the plan",
    loading: "Loading…",
    noEngine: "This browser cannot run the page (it needs WebAssembly).",
    noSolution: "No pairing of the blocks has connections that cover all 64 cells.",
    refused: "tavrin refuses this board:",
    opened: (name) => `Opened ${name}.`,
    notOpened: (name) => `${name} is not opened; the board is unchanged:`,
    cannotRead: (name) => `Cannot read ${name}; the board is unchanged.`,
    dropFile: "Drop a file to open it.",
    badLink: "The address after # is not 64 digits 0 to 4, so the board is empty.",
    cell: (row, col, name) => `row ${row}, column ${col}: ${name}`,
    value: (v) => `value ${v}`,
  },
};

const CELLS = 64;
const SIDE = 8;
const COLOURS = 4; // cell codes 1 blue, 2 red, 3 green, 4 yellow; 0 empty
const UNDO_DEPTH = 500;

const $ = (id) => document.getElementById(id);

const page = {
  engine: null,
  files: null, // the engine's file names and input limit
  language: (navigator.language || "").toLowerCase().startsWith("zh") ? "zh" : "en",
  cells: new Array(CELLS).fill(0),
  undo: [],
  focus: 0, // the cell that the keyboard moves from
  result: null, // the engine's plan of the current board
  drawnLanguage: null, // the language the cells were last drawn in
  linkPending: false, // the address is yet to follow the board
  shownSvg: "", // the picture shown
  message: null, // {word, args, lines} of the message shown, kept to redraw it
};

const words = () => WORDS[page.language];

// --- Messages ---------------------------------------------------------------------
// Shows one of the page's messages, with the programs' lines under it.
function showMessage(word, args = [], lines = []) {
  page.message = { word, args, lines };
  drawMessage();
}

function drawMessage() {
  const box = $("message");
  if (!page.message) {
    box.hidden = true;
    return;
  }
  const { word, args, lines } = page.message;
  const text = words()[word];
  box.textContent = typeof text === "function" ? text(...args) : text;
  for (const line of lines) box.append(programLine(line));
  box.hidden = false;
}

// A line that a program prints, shown as it prints it.
function programLine(text) {
  const line = document.createElement("span");
  line.className = "program-message";
  line.textContent = text;
  return line;
}

// --- The board --------------------------------------------------------------------
function cellClass(v) {
  return v >= 0 && v <= COLOURS ? `code${v}` : "other";
}

function cellLabel(i) {
  const v = page.cells[i];
  const name = v >= 0 && v <= COLOURS ? words().colours[v] : words().value(v);
  return words().cell(Math.floor(i / SIDE) + 1, (i % SIDE) + 1, name);
}

function buildBoard() {
  const board = $("board");
  for (let row = 0; row < SIDE; ++row) {
    const line = document.createElement("div");
    line.setAttribute("role", "row");
    for (let col = 0; col < SIDE; ++col) {
      const cell = document.createElement("button");
      cell.type = "button";
      cell.setAttribute("role", "gridcell");
      cell.dataset.index = row * SIDE + col;
      line.append(cell);
    }
    board.append(line);
  }
  board.addEventListener("click", (event) => {
    const cell = event.target.closest("button[data-index]");
    if (!cell) return;
    const i = Number(cell.dataset.index);
    page.focus = i;
    const v = page.cells[i];
    setCell(i, v >= 0 && v < COLOURS ? v + 1 : 0);
  });
  board.addEventListener("keydown", onBoardKey);
  for (let c = 1; c <= COLOURS; ++c) $("counts").append(document.createElement("li"));
  for (let k = 0; k < 8; ++k) {
    // The report's words, then the end cells and, for an English reader, the English.
    const item = document.createElement("li");
    item.append(document.createElement("span"), document.createElement("span"));
    $("instructions").append(item);
  }
}

const MOVES = { ArrowUp: -SIDE, ArrowDown: SIDE, ArrowLeft: -1, ArrowRight: 1 };

function onBoardKey(event) {
  if (event.altKey || event.ctrlKey || event.metaKey) return;
  const i = page.focus;
  if (event.key in MOVES) {
    const row = Math.floor(i / SIDE);
    const col = i % SIDE;
    const next = i + MOVES[event.key];
    const sameLine = event.key === "ArrowLeft" || event.key === "ArrowRight";
    if (next < 0 || next >= CELLS || (sameLine && Math.floor(next / SIDE) !== row)) return;
    if (!sameLine && next % SIDE !== col) return;
    event.preventDefault();
    page.focus = next;
    drawBoard();
    cellButton(next).focus();
  } else if (/^[0-4]$/.test(event.key)) {
    event.preventDefault();
    setCell(i, Number(event.key));
  }
}

function cellButton(i) {
  return $("board").querySelector(`button[data-index="${i}"]`);
}

// Redraws the cells and counts that changed since they were last drawn: a
// rewritten cell costs the browser a new layout of it.
function drawBoard() {
  const fresh = page.drawnLanguage !== page.language;
  page.drawnLanguage = page.language;
  for (const cell of $("board").querySelectorAll("button[data-index]")) {
    const i = Number(cell.dataset.index);
    const v = page.cells[i];
    if (fresh || cell.dataset.value !== String(v)) {
      cell.dataset.value = v;
      cell.className = cellClass(v);
      cell.textContent = v === 0 ? "" : String(v);
      cell.setAttribute("aria-label", cellLabel(i));
    }
    const tabIndex = i === page.focus ? 0 : -1;
    if (cell.tabIndex !== tabIndex) cell.tabIndex = tabIndex;
  }
  const counts = $("counts");
  for (let c = 1; c <= COLOURS; ++c) {
    const n = page.cells.filter((v) => v === c).length;
    const text = words().count(words().colours[c], n);
    const item = counts.children[c - 1];
    if (item.textContent === text) continue;
    item.textContent = text;
    item.className = `code${c}` + (n === 4 ? "" : " short");
    item.title = n === 4 ? "" : words().needsFour;
  }
  $("undo").disabled = page.undo.length === 0;
}

function setCell(i, v) {
  if (page.cells[i] === v) return;
  if (page.message) {
    page.message = null; // it spoke of the board before this edit
    drawMessage();
  }
  const cells = page.cells.slice();
  cells[i] = v;
  setBoard(cells);
}

// Makes cells the board, undoably, and shows its plan.
function setBoard(cells) {
  if (cells.every((v, i) => v === page.cells[i])) return;
  page.undo.push(page.cells);
  if (page.undo.length > UNDO_DEPTH) page.undo.shift();
  page.cells = cells;
  update();
}

function undo() {
  if (page.undo.length === 0) return;
  page.cells = page.undo.pop();
  update();
}

// --- The plan ---------------------------------------------------------------------
function update() {
  page.result = page.engine.planBoard(page.cells, page.language);
  drawBoard();
  drawPlan();
  if (!page.linkPending) {
    page.linkPending = true;
    setTimeout(writeLink); // after the plan is shown; one write for a burst of changes
  }
}

// Sets an element's text where it differs: rewritten text costs a new layout.
function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

function drawPlan() {
  const result = page.result;
  const planned = result.state === "plan";
  const state = $("state");
  state.hidden = planned;
  if (result.state !== "plan") {
    // "No solution." in tavrin's words, or tavrin's message.
    state.className = result.state;
    state.textContent = "";
    const head = document.createElement("strong");
    if (result.state === "none") {
      const line = document.createElement("span");
      head.textContent = new TextDecoder().decode(result.files[page.files.files.connections]).trim();
      line.textContent = words().noSolution;
      state.append(head, " ", line);
    } else {
      head.textContent = words().refused;
      state.append(head, programLine(result.message));
    }
  }
  const warnings = $("warnings");
  warnings.hidden = result.warnings.length === 0;
  warnings.replaceChildren(...result.warnings.map(programLine));
  $("plan-words").hidden = !planned;
  const picture = $("picture");
  picture.hidden = !planned;
  if (planned) {
    setText($("start-zone"), result.startZone);
    const items = $("instructions").children;
    result.instructions.forEach((line, k) => {
      setText(items[k].firstChild, line);
      setText(items[k].lastChild, besideInstruction(result.plan, k));
    });
    if (page.shownSvg !== result.svg) {
      picture.innerHTML = result.svg;
      page.shownSvg = result.svg;
      const box = picture.querySelector("svg").viewBox.baseVal;
      const ratio = `${box.width} / ${box.height}`;
      if (picture.style.aspectRatio !== ratio) picture.style.aspectRatio = ratio;
    }
  }
  $("board-text").value = result.boardText;
  for (const button of $("saves").querySelectorAll("button")) {
    const disabled = !(button.dataset.file in result.files);
    if (button.disabled !== disabled) button.disabled = disabled;
  }
}

// What stands beside instruction k: its connection's end cells, the first end
// first, and for an English reader the English words.
function besideInstruction(plan, k) {
  const step = plan.instructions[k];
  const to = plan.connections[step.value - 1];
  const ends = to ? ` (${to.first}) → (${to.last})` : "";
  return page.language === "en" ? `${ends} · ${step.english}` : ends;
}

// Opens the printable sheet, the same as pickup writes in 最后结果.html, in a new tab.
function printPlan() {
  const url = URL.createObjectURL(new Blob([page.result.sheet], { type: "text/html" }));
  window.open(url, "_blank");
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// --- Files ------------------------------------------------------------------------
function buildSaves() {
  const names = page.files.files;
  for (const key of ["initial", "connections", "shortest", "report", "picture"]) {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.file = names[key];
    button.dataset.word = "save";
    button.addEventListener("click", () => save(names[key]));
    $("saves").append(button);
  }
}

function save(name) {
  const bytes = page.result.files[name];
  if (!bytes) return;
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// Opens a board file as tavrin reads it; on any fault the board stays as it is.
async function openFile(file) {
  let bytes;
  try {
    // One byte past the limit is enough for the engine to refuse a larger file.
    bytes = new Uint8Array(await file.slice(0, page.files.maxInputBytes + 1).arrayBuffer());
  } catch {
    showMessage("cannotRead", [file.name]);
    return;
  }
  const read = page.engine.openBoard(bytes, file.name, page.language);
  if (!read.ok) {
    showMessage("notOpened", [file.name], [read.message]);
    return;
  }
  setBoard(read.cells);
  // The warnings on the file's layout; those on the board stand with the plan.
  showMessage("opened", [file.name], read.warnings.filter((line) => !page.result.warnings.includes(line)));
}

function openText(text, name) {
  const read = page.engine.openBoard(new TextEncoder().encode(text), name, page.language);
  if (read.ok) setBoard(read.cells);
}

async function copyBoard() {
  const text = page.result.boardText;
  try {
    await navigator.clipboard.writeText(text);
    showMessage("copied");
  } catch {
    const box = $("board-text");
    box.closest("details").open = true;
    box.focus();
    box.select();
    showMessage(document.execCommand("copy") ? "copied" : "copyFailed");
  }
}

// --- The link ---------------------------------------------------------------------
function writeLink() {
  page.linkPending = false;
  const plain = page.cells.every((v) => v >= 0 && v <= COLOURS);
  const hash = plain ? "#" + page.cells.join("") : "";
  if (location.hash === hash) return;
  history.replaceState(null, "", hash || location.pathname + location.search);
}

// The board of the address, if it names one.
function readLink() {
  const hash = location.hash.slice(1);
  if (hash === "" || hash === page.cells.join("")) return;
  if (/^[0-4]{64}$/.test(hash)) {
    page.message = null;
    drawMessage();
    setBoard(Array.from(hash, Number));
  } else {
    showMessage("badLink");
    setBoard(new Array(CELLS).fill(0));
    writeLink();
  }
}

// --- Words ------------------------------------------------------------------------
function drawWords() {
  document.documentElement.lang = page.language;
  document.title = words().title;
  for (const element of document.querySelectorAll("[data-word]")) {
    const word = words()[element.dataset.word];
    element.textContent = typeof word === "function" ? word(element.dataset.file) : word;
  }
  const button = $("language");
  button.textContent = words().switchTo;
  button.lang = page.language === "zh" ? "en" : "zh";
  drawMessage();
  if (page.result) {
    drawBoard();
    drawPlan();
  }
}

// --- Start ------------------------------------------------------------------------
function randomSeed() {
  const word = new Uint32Array(2);
  crypto.getRandomValues(word);
  return (word[0] & 0x1fffff) * 2 ** 32 + word[1]; // 53 bits: exact as a number
}

function wire() {
  $("clear").addEventListener("click", () => setBoard(new Array(CELLS).fill(0)));
  $("example").addEventListener("click", () => openText(EXAMPLE_BOARD, page.files.files.initial));
  $("random").addEventListener("click", () => setBoard(page.engine.randomBoard(randomSeed())));
  $("undo").addEventListener("click", undo);
  $("copy").addEventListener("click", copyBoard);
  $("print-plan").addEventListener("click", printPlan);
  $("language").addEventListener("click", () => {
    page.language = page.language === "zh" ? "en" : "zh";
    drawWords();
    update(); // the programs' messages in the new language
  });
  $("open").addEventListener("change", (event) => {
    const file = event.target.files[0];
    event.target.value = "";
    if (file) openFile(file);
  });
  window.addEventListener("hashchange", readLink);
}

// A file dropped on the page is opened, never shown by the browser in its place.
function catchDrops() {
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    if (!page.engine) return;
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (file) openFile(file);
    else showMessage("dropFile");
  });
}

async function start() {
  catchDrops();
  drawWords();
  $("state").hidden = false;
  $("state").textContent = words().loading;
  try {
    page.engine = await createEngine();
  } catch {
    $("state").textContent = words().noEngine;
    return;
  }
  page.files = page.engine.constants();
  buildBoard();
  buildSaves();
  wire();
  drawWords();
  if (location.hash.length > 1) readLink();
  else openText(EXAMPLE_BOARD, page.files.files.initial);
  if (!page.result) update();
  page.undo = [];
  drawBoard();
  document.body.dataset.ready = "true";
}

start();
