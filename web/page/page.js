// The page: the board editor, the shown plan, files in and out, the link and
// the page's words. Every plan, file and message comes from the engine.
"use strict";

const WORDS = {
  zh: {
    title: "方块拾取规划",
    switchTo: "English",
    board: "棋盘",
    hint: "在“画笔”中选一种颜色，再点击或拖过格子来涂色；选“↻ 换色”时，每点一下格子换一种颜色：空 → 蓝 → 红 → 绿 → 黄 → 空。",
    paint: "画笔",
    cycle: "换色",
    keys: "键盘：方向键移动；0 到 4 设定格子并移到下一格；Delete 或 Backspace 清空格子；Ctrl+Z 撤销，Ctrl+Y 重做。在页面任何地方粘贴 64 个数（或链接里的 64 位数字、8 行每行 8 位数字）即可打开棋盘。",
    colours: ["空", "蓝", "红", "绿", "黄"],
    count: (name, n) => `${name} ${n}`,
    needsFour: "每种颜色需要 4 块",
    clear: "清空",
    example: "示例棋盘",
    random: "随机棋盘",
    undo: "撤销",
    redo: "重做",
    files: "文件",
    open: "打开棋盘文件…",
    drop: "也可以把棋盘文件拖到页面上。",
    save: (name) => `保存 ${name}`,
    copy: "复制棋盘（64 个数）",
    copyLink: "复制链接",
    numbers: "棋盘的 64 个数",
    numbersHint: "可以在这里编辑或粘贴这些数：粘贴之后、或离开文字框时，棋盘随之改变。",
    copied: "棋盘已复制。",
    linkCopied: "链接已复制。",
    copyFailed: "浏览器不允许本页复制：请自己选中并复制（棋盘的 64 个数在“棋盘的 64 个数”下，链接在地址栏里）。",
    plan: "拾取规划",
    printPlan: "打印方案",
    endsHead: "每一步旁边是它的路线两端的格子：（行,列）。",
    printWhy: "打印原因",
    loading: "正在载入…",
    noEngine: "这个浏览器无法运行本页（需要 WebAssembly）。",
    incomplete: (have) => `每种颜色放 4 块才有规划。现在：${have}。`,
    have: (name, n) => `${name} ${n}/4`,
    listSeparator: "，",
    noSolution: "没有一种配对能让连接铺满全部 64 格。",
    likelyWhy: "可能的原因：",
    legend: "图中：圈内数字是第几步，在路线的第一端，箭头在它走到的另一端；深色的角是启动区，虚线从那里通到第 1 步；浅色是一种颜色编号 1 到 4 的那一对，深色是编号 5 到 8 的那一对。",
    opened: (name) => `已打开 ${name}。`,
    notOpened: (name) => `没有打开 ${name}，棋盘不变。`,
    pasted: "已打开粘贴的 64 个数。",
    notPasted: "粘贴的文字不是棋盘，棋盘不变。",
    cannotRead: (name) => `无法读取 ${name}，棋盘不变。`,
    dropFile: "请拖入一个文件。",
    badLink: "地址中 # 后面不是 64 个 0 到 4 的数字，所以显示空棋盘。改好地址即可打开它的棋盘，也可以直接编辑棋盘。",
    close: "关闭",
    cell: (row, col, name) => `第 ${row} 行第 ${col} 列：${name}`,
    value: (v) => `数值 ${v}`,
  },
  en: {
    title: "Block pick-up planner",
    switchTo: "中文",
    board: "Board",
    hint: "Pick a colour under “Paint with”, then click or drag across cells to paint them; with “↻ next” a click changes a cell: empty → blue → red → green → yellow → empty.",
    paint: "Paint with",
    cycle: "next",
    keys: "Keys: arrows move; 0 to 4 set a cell and move on; Delete or Backspace clears a cell; Ctrl+Z undoes, Ctrl+Y redoes. Paste 64 numbers (or the link's 64 digits, or 8 lines of 8 digits) anywhere on the page to open them.",
    colours: ["empty", "blue", "red", "green", "yellow"],
    count: (name, n) => `${name} ${n}`,
    needsFour: "every colour needs 4 blocks",
    clear: "Clear",
    example: "Example board",
    random: "Random board",
    undo: "Undo",
    redo: "Redo",
    files: "Files",
    open: "Open a board file…",
    drop: "Or drop a board file onto the page.",
    save: (name) => `Save ${name}`,
    copy: "Copy the board (64 numbers)",
    copyLink: "Copy the link",
    numbers: "The board as 64 numbers",
    numbersHint: "Edit or paste the numbers here: the board follows when you paste or leave the box.",
    copied: "The board is copied.",
    linkCopied: "The link is copied.",
    copyFailed: "The browser does not let the page copy: select and copy the text yourself (the numbers under “The board as 64 numbers”, the link in the address bar).",
    plan: "Pick-up plan",
    printPlan: "Print the plan",
    endsHead: "Beside each step, its route's two end cells as (row, column).",
    printWhy: "Print why there is no plan",
    loading: "Loading…",
    noEngine: "This browser cannot run the page (it needs WebAssembly).",
    incomplete: (have) => `Place four blocks of each colour to see the plan. So far: ${have}.`,
    have: (name, n) => `${name} ${n} of 4`,
    listSeparator: ", ",
    noSolution: "No way of pairing the blocks lets the connections fill all 64 cells.",
    likelyWhy: "Likely why:",
    legend: "In the picture: the circled number is the step, at the route's first end, and the arrowhead marks the end it is walked to; the dark corner is the start zone, and the dashed line leads from it to step 1; the light shade is a colour's pair numbered 1 to 4, the deep shade its pair 5 to 8.",
    opened: (name) => `Opened ${name}.`,
    notOpened: (name) => `${name} is not opened; the board is unchanged.`,
    pasted: "Opened the 64 pasted numbers.",
    notPasted: "The pasted text is not a board; the board is unchanged.",
    cannotRead: (name) => `Cannot read ${name}; the board is unchanged.`,
    dropFile: "Drop a file to open it.",
    badLink: "The address after # is not 64 digits 0 to 4, so the board is empty. Mend the address to open its board, or edit the board here.",
    close: "Close",
    cell: (row, col, name) => `row ${row}, column ${col}: ${name}`,
    value: (v) => `value ${v}`,
  },
};

const CELLS = 64;
const SIDE = 8;
const COLOURS = 4; // cell codes 1 blue, 2 red, 3 green, 4 yellow; 0 empty
const UNDO_DEPTH = 500;
const LANGUAGE_KEY = "planner-language"; // where the page remembers its language

const $ = (id) => document.getElementById(id);

const page = {
  engine: null,
  files: null, // the engine's file names and input limit
  language: rememberedLanguage(),
  cells: new Array(CELLS).fill(0),
  placed: [], // the cells set one by one on the board since it was last replaced, the latest first
  undo: [], // {cells, focus} before each change, the latest last
  redo: [], // {cells, focus} undone, the latest last
  focus: 0, // the cell that the keyboard moves from
  brush: null, // the palette's cell code, or null: a click changes a cell to the next colour
  stroke: null, // {changed} while a press paints the cells it passes
  result: null, // the engine's plan of the current board
  drawnLanguage: null, // the language the cells were last drawn in
  linkPending: false, // the address is yet to follow the board
  keepAddress: false, // an address that holds no board, kept as typed until the next change
  shownSvg: "", // the picture shown
  boxText: "", // the text of the box of numbers as the page last wrote or read it
  message: null, // {word, args, lines, refusal} of the message shown, kept to redraw it
};

const words = () => WORDS[page.language];

function rememberedLanguage() {
  try {
    const kept = localStorage.getItem(LANGUAGE_KEY);
    if (kept in WORDS) return kept;
  } catch {
    // no storage for this page: the browser's language
  }
  return (navigator.language || "").toLowerCase().startsWith("zh") ? "zh" : "en";
}

// --- Messages ---------------------------------------------------------------------
// Shows one of the page's messages, with the programs' lines under it. A
// refusal ({reason, source}) gives a program's reason, and for a file names
// the program (its source, "tavrin: file") in small print.
function showMessage(word, args = [], lines = [], refusal = null) {
  page.message = { word, args, lines, refusal };
  drawMessage();
}

// Shows a refusal of tavrin's: line is its message as it prints it for the
// file, or the message alone for a paste (file null), which names no source.
function showRefusal(word, args, line, file) {
  const source = file === null ? "" : `tavrin: ${file}`;
  const reason = source && line.startsWith(source + ": ") ? line.slice(source.length + 2) : line;
  showMessage(word, args, [], { reason, source });
}

function clearMessage() {
  if (!page.message) return;
  page.message = null;
  drawMessage();
}

// The message floats over the page, so that it never moves the board.
function drawMessage() {
  const box = $("message");
  if (!page.message) {
    box.hidden = true;
    return;
  }
  const { word, args, lines, refusal } = page.message;
  const text = words()[word];
  const head = document.createElement(refusal ? "strong" : "span");
  head.textContent = typeof text === "function" ? text(...args) : text;
  const parts = [head, ...lines.map(programLine)];
  if (refusal) {
    const reason = document.createElement("span");
    reason.className = "reason";
    reason.textContent = refusal.reason;
    parts.push(reason);
    if (refusal.source) {
      const source = document.createElement("small");
      source.className = "source";
      source.textContent = refusal.source;
      parts.push(source);
    }
  }
  $("message-text").replaceChildren(...parts);
  box.className = refusal ? "refused" : "";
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
  board.addEventListener("click", onBoardClick);
  board.addEventListener("pointerdown", startStroke);
  board.addEventListener("pointermove", continueStroke);
  board.addEventListener("pointerup", endStroke);
  board.addEventListener("pointercancel", endStroke);
  board.addEventListener("keydown", onBoardKey);
  board.addEventListener("focusin", (event) => {
    page.focus = cellAt(event.target);
    drawBoard();
  });
  // The row and column numbers along the board, 1 to 8 as every message counts them.
  for (const axis of [$("column-numbers"), $("row-numbers")]) {
    for (let n = 1; n <= SIDE; ++n) {
      const number = document.createElement("span");
      number.textContent = n;
      axis.append(number);
    }
  }
  for (let c = 1; c <= COLOURS; ++c) $("counts").append(document.createElement("li"));
  for (let k = 0; k < 8; ++k) {
    // The report's words, then the end cells and, for an English reader, the English.
    const item = document.createElement("li");
    item.append(document.createElement("span"), document.createElement("span"));
    $("instructions").append(item);
  }
}

// The palette: the next colour on every click, or one cell code to paint with.
function buildPalette() {
  const palette = $("palette");
  for (const code of [null, 0, 1, 2, 3, 4]) {
    const option = document.createElement("label");
    const input = document.createElement("input");
    input.type = "radio";
    input.name = "brush";
    input.value = code === null ? "" : String(code);
    input.checked = code === null;
    const swatch = document.createElement("span");
    swatch.className = "swatch " + (code === null ? "cycle" : cellClass(code));
    if (code === null) swatch.textContent = "↻";
    const name = document.createElement("span");
    if (code === null) name.dataset.word = "cycle";
    else name.dataset.colour = code;
    option.append(input, swatch, name);
    palette.append(option);
  }
  palette.addEventListener("change", (event) => {
    page.brush = event.target.value === "" ? null : Number(event.target.value);
    $("board").classList.toggle("painting", page.brush !== null);
  });
}

function cellAt(target) {
  const cell = target && target.closest && target.closest("#board button[data-index]");
  return cell ? Number(cell.dataset.index) : -1;
}

// A click: the next colour, or with a palette colour the click of a key (a
// press of the pointer has painted already).
function onBoardClick(event) {
  const i = cellAt(event.target);
  if (i < 0) return;
  page.focus = i;
  if (page.brush === null) {
    const v = page.cells[i];
    setCell(i, v >= 0 && v < COLOURS ? v + 1 : 0);
  } else if (event.detail === 0) {
    setCell(i, page.brush);
  }
}

// A press with a palette colour paints its cell and every cell it is dragged
// across, as one change to undo.
function startStroke(event) {
  if (page.brush === null || !event.isPrimary || event.button !== 0) return;
  const i = cellAt(event.target);
  if (i < 0) return;
  $("board").setPointerCapture(event.pointerId);
  page.stroke = { changed: false };
  paint(i);
}

function continueStroke(event) {
  if (!page.stroke || !event.isPrimary) return;
  const i = cellAt(document.elementFromPoint(event.clientX, event.clientY));
  if (i >= 0) paint(i);
}

function endStroke() {
  page.stroke = null;
}

function paint(i) {
  if (page.cells[i] === page.brush) return;
  const cells = page.cells.slice();
  cells[i] = page.brush;
  if (page.stroke.changed) {
    page.cells = cells;
    page.placed = placedWith(i);
    changed();
  } else {
    page.stroke.changed = true;
    setBoard(cells, placedWith(i));
  }
}

const MOVES = { ArrowUp: -SIDE, ArrowDown: SIDE, ArrowLeft: -1, ArrowRight: 1 };

// Arrows move (left and right on to the next row), digits set the cell and
// move to the next, Delete and Backspace clear the cell.
function onBoardKey(event) {
  if (event.altKey || event.ctrlKey || event.metaKey) return;
  const i = page.focus;
  if (event.key in MOVES) {
    event.preventDefault();
    const next = i + MOVES[event.key];
    if (next >= 0 && next < CELLS) moveFocus(next);
  } else if (/^[0-4]$/.test(event.key)) {
    event.preventDefault();
    setCell(i, Number(event.key));
    if (i + 1 < CELLS) moveFocus(i + 1);
  } else if (event.key === "Delete" || event.key === "Backspace") {
    event.preventDefault();
    setCell(i, 0);
  }
}

const moveFocus = (i) => cellButton(i).focus();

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
    const n = blocksOf(c);
    const text = words().count(words().colours[c], n);
    const item = counts.children[c - 1];
    if (item.textContent === text) continue;
    item.textContent = text;
    item.className = `code${c}` + (n < 4 ? " short" : n > 4 ? " over" : "");
    item.title = n === 4 ? "" : words().needsFour;
  }
  $("undo").disabled = page.undo.length === 0;
  $("redo").disabled = page.redo.length === 0;
}

function blocksOf(colour) {
  return page.cells.filter((v) => v === colour).length;
}

function setCell(i, v) {
  if (page.cells[i] === v) return;
  const cells = page.cells.slice();
  cells[i] = v;
  setBoard(cells, placedWith(i));
}

// The cells set one by one with cell i set now: a warning on a colour's fifth
// block names the one of its blocks set last.
function placedWith(i) {
  return [i, ...page.placed.filter((j) => j !== i)];
}

// Makes cells the board, undoably, and shows its plan; placed, the cells set
// one by one, is empty for a board given whole.
function setBoard(cells, placed = []) {
  if (cells.every((v, i) => v === page.cells[i])) return;
  page.undo.push({ cells: page.cells, focus: page.focus });
  if (page.undo.length > UNDO_DEPTH) page.undo.shift();
  page.redo = [];
  page.cells = cells;
  page.placed = placed;
  changed();
}

// After a change of the board: a message spoke of the board before it, and
// the address follows it again.
function changed() {
  clearMessage();
  page.keepAddress = false;
  update();
}

// Steps back (undo) or forward again (redo): from one list to the other.
function step(from, to) {
  if (from.length === 0) return;
  to.push({ cells: page.cells, focus: page.focus });
  ({ cells: page.cells, focus: page.focus } = from.pop());
  changed();
  if ($("board").contains(document.activeElement)) cellButton(page.focus).focus();
}

const undo = () => step(page.undo, page.redo);
const redo = () => step(page.redo, page.undo);

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo (Cmd on a Mac), anywhere but in
// the box of numbers, which keeps its own.
function onPageKey(event) {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || event.target === $("board-text")) return;
  const key = event.key.toLowerCase();
  if (key === "z" && !event.shiftKey) undo();
  else if (key === "y" || key === "z") redo();
  else return;
  event.preventDefault();
}

// --- The plan ---------------------------------------------------------------------
function update() {
  page.result = page.engine.planBoard(page.cells, page.language, page.placed);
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
  if (!planned) drawState(state, result);
  const warnings = $("warnings");
  warnings.hidden = result.warnings.length === 0;
  const explains = result.state === "no_cover" && result.warnings.length > 0;
  warnings.className = explains ? "cause" : "";
  const lines = result.warnings.map(programLine);
  if (explains) {
    const lead = document.createElement("span");
    lead.className = "lead";
    lead.textContent = words().likelyWhy;
    lines.unshift(lead);
  }
  warnings.replaceChildren(...lines);
  $("plan-words").hidden = !planned;
  $("print-why").hidden = planned;
  const picture = $("picture");
  picture.hidden = !planned;
  $("plan-legend").hidden = !planned;
  if (planned) {
    setText($("start-zone"), result.startZone);
    const items = $("instructions").children;
    result.instructions.forEach((line, k) => {
      setText(items[k].firstChild, line);
      setText(items[k].lastChild, besideInstruction(result.plan, k));
    });
    if (page.shownSvg !== result.svg) {
      // The picture's own ids are kept apart from the page's.
      picture.innerHTML = result.svg.replace(/ id="/g, ' id="picture-');
      page.shownSvg = result.svg;
      fitPicture();
    }
  }
  if (document.activeElement !== $("board-text")) showBoxText();
  for (const button of $("saves").querySelectorAll("button")) {
    const name = button.dataset.file;
    const present = name in result.files;
    if (button.disabled === present) button.disabled = !present;
  }
  const noLink = !plainBoard(page.cells);
  if ($("copy-link").disabled !== noLink) $("copy-link").disabled = noLink;
}

// The state of a board without a plan: "No solution." in tavrin's words and
// what it means, or what a board that tavrin refuses still lacks (a board
// made on the page is refused only for a colour with fewer than four blocks).
function drawState(state, result) {
  const head = document.createElement("strong");
  const line = document.createElement("span");
  if (result.state === "no_cover") {
    state.className = "no_cover";
    head.textContent = new TextDecoder().decode(result.files[page.files.files.connections]).trim();
    line.textContent = words().noSolution;
    state.replaceChildren(head, " ", line);
    return;
  }
  const short = [];
  for (let c = 1; c <= COLOURS; ++c) {
    const n = blocksOf(c);
    if (n < 4) short.push(words().have(words().colours[c], n));
  }
  state.className = "incomplete";
  if (short.length === 0) state.replaceChildren(programLine(result.message));
  else state.replaceChildren(words().incomplete(short.join(words().listSeparator)));
}

// The picture whole where its words can be read, and else its board alone
// (the square at its left), since the steps stand beside it as text.
const narrow = matchMedia("(max-width: 40rem)");

function fitPicture() {
  const picture = $("picture");
  const svg = picture.querySelector("svg");
  if (!svg) return;
  const width = Number(svg.getAttribute("width"));
  const height = Number(svg.getAttribute("height"));
  const shown = narrow.matches ? Math.min(width, height) : width;
  svg.setAttribute("viewBox", `0 0 ${shown} ${height}`);
  const ratio = `${shown} / ${height}`;
  if (picture.style.aspectRatio !== ratio) picture.style.aspectRatio = ratio;
  picture.classList.toggle("board-only", shown < width);
}

// What stands beside instruction k: its connection's end cells, the first end
// first, and for an English reader the English words.
function besideInstruction(plan, k) {
  const step = plan.instructions[k];
  const to = plan.connections[step.value - 1];
  const ends = to ? ` (${to.first}) → (${to.last})` : "";
  return page.language === "en" ? `${ends} · ${step.english}` : ends;
}

// Opens the printable sheet, the same as pickup writes in 最后结果.html, in a
// new tab: the plan, or why the board has none.
function printSheet() {
  const url = URL.createObjectURL(new Blob([page.result.sheet], { type: "text/html" }));
  window.open(url, "_blank");
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// --- Files ------------------------------------------------------------------------
function buildSaves() {
  const names = page.files.files;
  const files = ["initial", "connections", "shortest", "report", "picture", "json"].map((key) => names[key]);
  for (const name of files) {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.file = name;
    button.dataset.word = "save";
    button.addEventListener("click", () => save(name));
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
  const name = page.engine.printable(file.name); // as the programs print a name
  let bytes;
  try {
    // One byte past the limit is enough for the engine to refuse a larger file.
    bytes = new Uint8Array(await file.slice(0, page.files.maxInputBytes + 1).arrayBuffer());
  } catch {
    showMessage("cannotRead", [name]);
    return;
  }
  const read = page.engine.openBoard(bytes, name, page.language);
  if (!read.ok) {
    showRefusal("notOpened", [name], read.message, name);
    return;
  }
  setBoard(read.cells);
  showMessage("opened", [name], layoutWarnings(read.warnings, name));
}

// The board in the forms the page gives it, spaced out as a board file: the
// link's 64 digits (alone or in the whole link) or 8 lines of 8 digits; any
// other text as it is, for tavrin to read.
function spacedBoard(text) {
  const trimmed = text.trim();
  const code = trimmed.match(/^(?:\S*#)?([0-9]{64})$/);
  const rows = trimmed.split(/\s*\n\s*/);
  const digits = code ? code[1] : rows.length === SIDE && rows.every((row) => /^[0-9]{8}$/.test(row)) ? rows.join("") : null;
  if (digits === null) return text;
  let spaced = "";
  for (let row = 0; row < SIDE; ++row) spaced += Array.from(digits.slice(row * SIDE, (row + 1) * SIDE)).join(" ") + "\n";
  return spaced;
}

// Text pasted or written into the box of numbers, read as tavrin reads its
// file once a board in the page's own forms is spaced out; its messages name the paste.
function openPasted(text) {
  const read = page.engine.pasteBoard(new TextEncoder().encode(spacedBoard(text)), page.language);
  if (!read.ok) {
    showRefusal("notPasted", [], read.message, null);
    return false;
  }
  setBoard(read.cells);
  showMessage("pasted", [], layoutWarnings(read.warnings, null));
  return true;
}

// The warnings of tavrin on a file's or a paste's layout (rows of other than 8
// values, text after the 64th): those on the board itself stand with the plan.
function layoutWarnings(warnings, file) {
  const onBoard = new Set(page.result.warnings);
  const source = file === null ? "" : `tavrin: ${file}: `;
  return warnings.filter((line) => !onBoard.has(line.startsWith(source) ? line.slice(source.length) : line));
}

function openText(text, name) {
  const read = page.engine.openBoard(new TextEncoder().encode(text), name, page.language);
  if (read.ok) setBoard(read.cells);
}

// A paste anywhere but in the box of numbers opens the pasted text.
function onPaste(event) {
  if (!page.engine || event.target === $("board-text") || !event.clipboardData) return;
  event.preventDefault();
  openPasted(event.clipboardData.getData("text/plain"));
}

// The box of numbers opens its text after a paste, or when it is left changed.
function readBox() {
  const box = $("board-text");
  if (box.value === page.boxText) return;
  page.boxText = box.value;
  if (openPasted(box.value)) showBoxText();
}

// Shows the board's grid text in the box of numbers (which keeps its line ends as "\n").
function showBoxText() {
  const text = page.result.boardText.replaceAll("\r\n", "\n");
  if (page.boxText !== text) $("board-text").value = page.boxText = text;
}

async function copyText(text, done) {
  try {
    await navigator.clipboard.writeText(text);
    showMessage(done);
  } catch {
    // Without the clipboard's permission: the browser's copy of a selected text.
    const box = document.createElement("textarea");
    box.className = "offscreen";
    box.value = text;
    document.body.append(box);
    box.select();
    const copied = document.execCommand("copy");
    box.remove();
    showMessage(copied ? done : "copyFailed");
  }
}

// --- The link ---------------------------------------------------------------------
const plainBoard = (cells) => cells.every((v) => v >= 0 && v <= COLOURS);

// The link of a board: the page's address with "#" and the 64 cell codes, or
// "" for a board with values outside 0 to 4.
function linkOf(cells) {
  if (!plainBoard(cells)) return "";
  return location.href.replace(/#.*$/, "") + "#" + cells.join("");
}

function writeLink() {
  page.linkPending = false;
  if (page.keepAddress) return;
  const link = linkOf(page.cells);
  if (link === location.href) return;
  history.replaceState(null, "", link || location.pathname + location.search);
}

// The board of the address, if it names one; an address that does not is
// kept as typed, so that it can be mended.
function readLink() {
  const hash = location.hash.slice(1);
  if (hash === "" || hash === page.cells.join("")) return;
  if (/^[0-4]{64}$/.test(hash)) {
    setBoard(Array.from(hash, Number));
  } else {
    setBoard(new Array(CELLS).fill(0));
    page.keepAddress = true;
    showMessage("badLink");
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
  for (const element of document.querySelectorAll("[data-colour]")) {
    element.textContent = words().colours[element.dataset.colour];
  }
  $("message-close").setAttribute("aria-label", words().close);
  const button = $("language");
  button.textContent = words().switchTo;
  button.lang = page.language === "zh" ? "en" : "zh";
  drawMessage();
  if (page.result) {
    drawBoard();
    drawPlan();
  }
}

function switchLanguage() {
  page.language = page.language === "zh" ? "en" : "zh";
  try {
    localStorage.setItem(LANGUAGE_KEY, page.language);
  } catch {
    // no storage for this page: the language holds until it is closed
  }
  drawWords();
  update(); // the programs' messages in the new language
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
  $("redo").addEventListener("click", redo);
  $("copy").addEventListener("click", () => copyText(page.result.boardText, "copied"));
  $("copy-link").addEventListener("click", () => copyText(linkOf(page.cells), "linkCopied"));
  $("language").addEventListener("click", switchLanguage);
  $("message-close").addEventListener("click", clearMessage);
  $("print-plan").addEventListener("click", printSheet);
  $("print-why").addEventListener("click", printSheet);
  $("open").addEventListener("change", (event) => {
    const file = event.target.files[0];
    event.target.value = "";
    if (file) openFile(file);
  });
  const box = $("board-text");
  box.addEventListener("input", (event) => {
    if (event.inputType === "insertFromPaste" || event.inputType === "insertFromDrop") readBox();
  });
  box.addEventListener("change", readBox);
  document.addEventListener("keydown", onPageKey);
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape") clearMessage();
  });
  document.addEventListener("paste", onPaste);
  narrow.addEventListener("change", fitPicture);
  window.addEventListener("hashchange", readLink);
}

// A file dropped on the page is opened, never shown by the browser in its place.
function catchDrops() {
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    if (event.target === $("board-text")) return; // the box takes dropped text itself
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
  buildPalette();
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
