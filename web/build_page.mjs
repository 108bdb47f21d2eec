// Builds the one self-contained page: the template with its style, the engine
// (JavaScript with the WebAssembly inlined), the example board and the page's
// script put in place of their markers.
//   node build_page.mjs PAGE_DIR ENGINE_JS EXAMPLE_BOARD OUT_HTML
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [pageDir, engineJs, exampleBoard, outHtml] = process.argv.slice(2);
const read = (path) => readFileSync(path, "utf8");

const parts = {
  "/*STYLE*/": read(join(pageDir, "page.css")),
  "/*ENGINE*/": read(engineJs),
  "/*EXAMPLE*/": JSON.stringify(read(exampleBoard)),
  "/*SCRIPT*/": read(join(pageDir, "page.js")),
};
let html = read(join(pageDir, "planner.html"));
for (const [marker, text] of Object.entries(parts)) {
  if (text.includes("</script") || text.includes("</style")) {
    throw new Error(`${marker} holds a closing tag that would end its element early`);
  }
  if (!html.includes(marker)) throw new Error(`the template lacks ${marker}`);
  html = html.replace(marker, () => text);
}
writeFileSync(outHtml, html);
