// The sheet's texts come from fixed words and numbers, from planview's own
// pictures and from tavrin's findings on the board; only the findings can hold
// text from the board's file, and they are escaped.
#include "sheet.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "grid_text.h"
#include "plan.h"
#include "plan_words.h"
#include "planview.h"
#include "stage_main.h"
#include "tavrin.h"

namespace planner {
namespace {

using chain::cell_text;
using chain::Connection;
using chain::Instruction;
using chain::Result;

// Room for the sheet at once: the picture and about 12 KB around it.
constexpr std::size_t kTextAroundPicture = 1 << 14;

// The page's style after its fonts: A4 portrait without the browser's header
// and footer (no page margin leaves them no room; the body's padding is the
// margin), lines as high whatever the font, the Chinese texts hidden on an
// English sheet and the English beside the Chinese on a Chinese one, the
// buttons only on the screen.
constexpr std::string_view kStyleLines[] = {
    "@page { size: A4 portrait; margin: 0; }",
    "* { box-sizing: border-box; -webkit-print-color-adjust: exact; print-color-adjust: exact; }",
    "html { font-size: 10pt; line-height: 1.25; color: #000; background: #fff; }",
    "body { margin: 0 auto; max-width: 210mm; padding: 7mm 10mm; }",
    "html[lang=zh] .in-en, html[lang=en] .in-zh, html[lang=en] .zh { display: none; }",
    "html[lang=zh] .en { margin-left: 0.5em; font-size: 0.9em; }",
    "html[lang=zh] .legend .en, html[lang=zh] .findings .en { display: block; margin-left: 0; }",
    "header { display: flex; justify-content: space-between; align-items: center; }",
    "h1 { font-size: 14pt; margin: 0; }",
    "figure { margin: 0; overflow: hidden; }",
    "figure svg { display: block; width: 80%; height: auto; margin: 0 auto; }",
    "figure.board svg { width: 75%; }",
    ".start { font-size: 10.5pt; margin: 0 0 1.5mm; }",
    "table { border-collapse: collapse; width: 100%; table-layout: fixed; }",
    ".col-step { width: 14mm; }",
    ".col-instruction { width: 58mm; }",
    ".col-ends { width: 33mm; }",
    "th, td { border: 0.25mm solid #000; padding: 0.4mm 1.5mm; text-align: left; vertical-align: "
    "top; }",
    "th { font-size: 8.5pt; font-weight: normal; background: #e8e8e8; }",
    "tr { break-inside: avoid; }",
    "td { font-size: 9.5pt; }",
    "td.step, td.instruction strong, td.ends { white-space: nowrap; }",
    ".rank, .block { display: inline-block; width: 5.5mm; height: 5.5mm; line-height: 5.5mm; "
    "text-align: center; font-size: 8.5pt; font-weight: bold; }",
    ".rank { border: 0.3mm solid #000; border-radius: 50%; line-height: 4.9mm; }",
    ".block { border-radius: 1mm; margin-left: 1mm; }",
    "td.instruction strong { font-size: 10.5pt; }",
    "td.instruction div { font-size: 9pt; margin-left: 0; }",
    "td.route { font-size: 9pt; }",
    ".legend { font-size: 8pt; margin: 1.5mm 0 0; padding-left: 4mm; columns: 2; column-gap: 8mm; "
    "}",
    ".legend li { break-inside: avoid; }",
    ".reason { font-size: 12pt; margin: 2mm 0; }",
    ".findings { margin: 1mm 0; padding-left: 5mm; }",
    ".counts .wrong { font-weight: bold; text-decoration: underline; }",
    ".tools button { font: inherit; margin-left: 2mm; }",
    "@media print { .tools { display: none; } }",
    "@media screen and (max-width: 600px) {",
    "body { padding: 3mm; }",
    "table, thead, tbody, tr, td { display: block; width: auto; }",
    "thead tr { display: flex; flex-wrap: wrap; background: #e8e8e8; }",
    "th { display: block; border: 0; flex: 1 1 45%; }",
    "tr { border: 0.25mm solid #000; margin-top: 1.5mm; }",
    "td { border: 0; }",
    "td.step, td.ends { display: inline-block; }",
    "td.instruction strong { white-space: normal; }",
    "figure.board svg { width: 100%; }",
    ".legend { columns: 1; }",
    "}",
};

// On a phone the plan's picture shows its board alone, at the full width: the
// picture widened by its width over its board's and cut at the board's edge.
std::string phone_picture_style() {
    const int percent_hundredths = planview::kWidth * 10000 / planview::kBoardOnlyWidth;
    std::string width = std::to_string(percent_hundredths / 100) + '.';
    width += std::to_string(percent_hundredths / 10 % 10);
    width += std::to_string(percent_hundredths % 10);
    return "@media screen and (max-width: 600px) { figure.plan svg { width: " + width +
           "%; max-width: none; } }";
}

// A text in both languages: on an English sheet the English alone, on a
// Chinese one the Chinese with the English beside it.
std::string both(std::string_view zh, std::string_view en) {
    std::string out = "<span class=\"zh\" lang=\"zh\">";
    out += zh;
    out += "</span><span class=\"en\" lang=\"en\">";
    out += en;
    out += "</span>";
    return out;
}

// Appends text and the line end.
void line(std::string& out, std::string_view text) {
    out += text;
    out += kLineEnd;
}

// Text from the board's file made safe inside an element's text.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The names of the corners of the ring, in both languages, in the order of
// stage three's corners.
struct CornerName {
    std::string_view zh;
    std::string_view en;
};
constexpr std::array<CornerName, stage3::kCorners.size()> kCornerNames{{
    {"左上", "top left"},
    {"右上", "top right"},
    {"右下", "bottom right"},
    {"左下", "bottom left"},
}};

// The screen-only buttons: the other language, and print.
void tools(std::string& out) {
    out += "<div class=\"tools\">";
    out +=
        "<button type=\"button\" id=\"language\" onclick=\"var h = document.documentElement; "
        "h.lang = h.lang == 'zh' ? 'en' : 'zh';\">";
    out +=
        "<span class=\"in-zh\" lang=\"en\">English</span><span class=\"in-en\" "
        "lang=\"zh\">中文</span>";
    out += "</button><button type=\"button\" onclick=\"print()\">";
    out += both("打印", "Print");
    out += "</button></div>";
}

// The start zone as the report writes it, and where that corner is.
void start_zone(std::string& out, const Result& run) {
    const chain::Position& zone = run.start_zone;
    out += "<p class=\"start\"><strong>";
    out += chain::start_zone_line(run);
    out += "</strong> ";
    for (std::size_t k = 0; k < stage3::kCorners.size(); ++k) {
        if (stage3::kCorners[k].row != zone.row || stage3::kCorners[k].col != zone.col) continue;
        const CornerName& corner = kCornerNames[k];
        const Cell beyond{std::clamp(zone.row - 1, 0, kRows - 1),
                          std::clamp(zone.col - 1, 0, kCols - 1)};
        out += both(
            "在棋盘" + std::string(corner.zh) + "角外，格子（" + at_cell(Language::zh, beyond) +
                "）的斜外侧：图中的深色角，虚线从这里通到第 1 步。",
            "start zone: begin at the corner just outside the board's " + std::string(corner.en) +
                ", diagonally beyond the cell at " + at_cell(Language::en, beyond) +
                " (the dark corner in the picture; the dashed line leads from it to step "
                "1).");
    }
    line(out, "</p>");
}

// The step number in a circle, as at the route's first end in the picture, and
// the connection's block with its number, as in the picture.
void step_cell(std::string& out, int k, const Instruction& step) {
    out += "<td class=\"step\"><span class=\"rank\">";
    out += std::to_string(k + 1);
    out += "</span>";
    if (step.value >= 1 && step.value <= kPairValues) {
        const planview::Shades shades = planview::shades_of(step.value);
        out += "<span class=\"block\" style=\"background: ";
        out += shades.ink;
        out += "; color: ";
        out += shades.label;
        out += "\">";
        out += std::to_string(step.value);
        out += "</span>";
    }
    out += "</td>";
}

// The two ends, the first one first, and the route cells in the order walked.
void route_cells(std::string& out, const Connection* to) {
    if (to == nullptr) {
        out += "<td class=\"ends\" colspan=\"2\">";
        out += both("空记录：有一条连接没有路线", "an empty record: a connection without a route");
        out += "</td>";
        return;
    }
    out += "<td class=\"ends\">";
    out += cell_text(to->first);
    out += " → ";
    out += cell_text(to->last);
    out += "</td><td class=\"route\">";
    if (to->route.empty()) out += both("没有路线", "no route");
    for (std::size_t i = 0; i < to->route.size(); ++i) {
        if (i > 0) out += ' ';
        out += cell_text(to->route[i]);
    }
    out += "</td>";
}

// The eight steps in rank order.
void steps(std::string& out, const Result& run) {
    line(out,
         "<table class=\"steps\"><colgroup><col class=\"col-step\"><col "
         "class=\"col-instruction\"><col class=\"col-ends\"><col></colgroup>");
    out += "<thead><tr><th>";
    out += both("步骤", "Step");
    out += "</th><th>";
    out += both("指令（报告原文）", "Instruction: the report's words, then in English");
    out += "</th><th>";
    out += both("第一端 → 另一端（行,列）", "First end → other end (row, column)");
    out += "</th><th>";
    out += both("路线格，按走的顺序（行,列）", "Route cells, in the order walked (row, column)");
    line(out, "</th></tr></thead>");
    line(out, "<tbody>");
    for (int k = 0; k < kPairValues; ++k) {
        const Instruction& step = run.instructions[k];
        out += "<tr>";
        step_cell(out, k, step);
        out += "<td class=\"instruction\"><strong lang=\"zh\">";
        out += step.utf8;
        out += "</strong><div class=\"en\" lang=\"en\">";
        out += step.english;
        out += "</div></td>";
        route_cells(out, chain::connection_of(run, step));
        line(out, "</tr>");
    }
    line(out, "</tbody></table>");
}

// A legend: each of its items in both languages, Chinese first.
template <std::size_t N>
void legend_items(std::string& out, const std::string_view (&items)[N][2]) {
    line(out, "<ul class=\"legend\">");
    for (const auto& texts : items) {
        out += "<li>";
        out += both(texts[0], texts[1]);
        line(out, "</li>");
    }
    line(out, "</ul>");
}

// What a step, its number, its connection, a position and its direction mean.
void legend(std::string& out) {
    static constexpr std::string_view kLines[][2] = {
        {"步骤：按排序结果的顺序，路线格最少的在前，一样多时编号小的在前。步骤号也在图中这条路线第"
         "一端的圆圈里，箭头在它的另一端；方块上的数字是它所属连接的编号。",
         "Steps: in rank order, fewest route cells first, equal counts by connection number. The "
         "step number also stands in a circle at the route's first end in the picture, and an "
         "arrowhead at its other end; the number on a block is its connection's."},
        {"“抓取颜色为红的0个”：0 是这条连接的路线在两端之间的格数，即路线格数减去两端。",
         "“抓取颜色为红的0个” (pick up 0 red blocks): 0 counts the route cells between the "
         "connection's two ends, its route cells less the two ends."},
        {"“去红2”：去连接红2，即图中标着 2 的那一对红色方块。每种颜色有两对：颜色编号 1-4，和"
         "颜色编号加 4 的 5-8。",
         "“去红2” (go to red 2): the connection red 2, the pair of red blocks numbered 2 in the "
         "picture. Every colour has two pairs: its colour number 1-4, and that number + 4, 5-8."},
        {"行和列：棋盘上是 1-8，行从上往下数，列从左往右数；0 和 9 是棋盘外的一圈，启动区是它的"
         "一个角。位置写作（行,列）。",
         "Rows and columns: 1-8 on the board, rows from the top, columns from the left; 0 and 9 "
         "are the ring around it, and the start zone is one of its corners. A position is "
         "(row,column)."},
        {"方向：每条路线从它按阅读顺序的第一端（较上的一端；在同一行时是较左的一端）走到另一端，"
         "路线格按这个顺序列出，包括两端。",
         "Direction: every route is walked from its first end in reading order (the higher end; "
         "on one row, the left one) to its other end. Its cells are listed in that order, both "
         "ends included."},
    };
    legend_items(out, kLines);
}

// The start of the sheet up to its heading and buttons, in the run's language.
void open_sheet(std::string& out, Language lang, std::string_view title_zh,
                std::string_view title_en) {
    line(out, "<!DOCTYPE html>");
    line(out, lang == Language::zh ? "<html lang=\"zh\">" : "<html lang=\"en\">");
    line(out, "<head>");
    line(out, "<meta charset=\"utf-8\">");
    line(out, "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    out += "<title>最后结果 · ";
    out += title_zh;
    out += " · ";
    out += title_en;
    line(out, "</title>");
    line(out, "<style>");
    out += "html { font-family: ";
    out += planview::kFontFamilies;
    line(out, "; }");
    for (std::string_view style : kStyleLines) line(out, style);
    line(out, phone_picture_style());
    line(out, "</style>");
    line(out, "</head>");
    line(out, "<body>");
    out += "<header><h1>";
    out += both(title_zh, title_en);
    out += "</h1>";
    tools(out);
    line(out, "</header>");
}

void close_sheet(std::string& out) {
    line(out, "</body>");
    line(out, "</html>");
}

// A picture as planview writes it, without the XML declaration that only a
// file of its own has.
void figure(std::string& out, std::string_view kind, std::string_view picture) {
    out += "<figure class=\"";
    out += kind;
    out += "\">";
    out += picture.substr(std::min(picture.find("<svg"), picture.size()));
    line(out, "</figure>");
}

// --- A board without a plan ----------------------------------------------------
// What tavrin finds on the board in one language: why it refuses it, if it
// does, and what it warns of.
// A file refused before its values are read (too large, UTF-16 or UTF-32)
// has no board as read.
struct Reading {
    std::string refusal;
    std::vector<std::string> warnings;
    std::optional<stage1::BoardAsRead> board;
};

Reading read_in(std::string_view initial_grid_file, Language lang) {
    std::string refused = input_refusal(initial_grid_file, lang);
    if (!refused.empty()) return {refused, {}, {}};
    stage1::BoardAsRead board = stage1::read_initial_grid(initial_grid_file, lang);
    return {board.refusal, board.warnings, std::move(board)};
}

// The cells at fault on the board as read: the one a refusal names, every
// value that is no colour, and every block of a colour with more than four,
// since nothing tells which of them is the one too many.
std::vector<Cell> cells_at_fault(const stage1::BoardAsRead& board) {
    std::vector<Cell> at_fault;
    if (board.at_fault) at_fault.push_back(*board.at_fault);
    for (int i = 0; i < kCells; ++i) {
        const Cell c = cell_at(i);
        const int v = board.codes[c];
        const bool no_colour = v < 0 || v > kColours;
        const bool too_many = v >= 1 && v <= kColours && board.color[v].size() > 4;
        if ((no_colour || too_many) && c != board.at_fault) at_fault.push_back(c);
    }
    return at_fault;
}

// What happened, in both languages: the refusal, or that no pairing fills the board.
void reason(std::string& out, const Result& run, const Reading& zh, const Reading& en) {
    out += "<p class=\"reason\"><strong>";
    if (run.outcome == chain::Outcome::refused) {
        out +=
            both("棋盘没有被接受，没有方案：", "The board was not accepted, so there is no plan:");
        out += "</strong> ";
        out += both(escaped(zh.refusal), escaped(en.refusal));
    } else {
        out += both("无解：", "No solution:");
        out += "</strong> ";
        out += both("没有一种配对能让连接铺满全部 64 格。",
                    "no way of pairing the blocks lets the connections fill all 64 cells.");
    }
    line(out, "</p>");
}

// Every warning of tavrin's on the board, in both languages.
void findings(std::string& out, const Reading& zh, const Reading& en) {
    if (en.warnings.empty()) return;
    out += "<p>";
    out +=
        both("读棋盘时发现（可能就是原因）：", "Found when reading the board (this may be why):");
    line(out, "</p>");
    line(out, "<ul class=\"findings\">");
    for (std::size_t i = 0; i < en.warnings.size() && i < zh.warnings.size(); ++i) {
        out += "<li>";
        out += both(escaped(zh.warnings[i]), escaped(en.warnings[i]));
        line(out, "</li>");
    }
    line(out, "</ul>");
}

// The blocks of each colour on the board as read, a count other than four marked.
void counts(std::string& out, const stage1::BoardAsRead& board) {
    out += "<p class=\"counts\">";
    out += both("每种颜色的方块（要 4 块）：", "Blocks of each colour (four needed):");
    for (int colour = 1; colour <= kColours; ++colour) {
        const std::size_t n = board.color[colour].size();
        out += n == 4 ? " <span>" : " <span class=\"wrong\">";
        out += both(colour_name(Language::zh, colour) + ' ' + std::to_string(n),
                    colour_name(Language::en, colour) + ' ' + std::to_string(n));
        out += "</span>";
    }
    line(out, "</p>");
}

// What the picture of the board as read shows, and the usual form of a board.
void board_legend(std::string& out) {
    static constexpr std::string_view kLines[][2] = {
        {"图中是读到的棋盘：方块上是它的颜色编号，灰色的是不是颜色的值；黑框是出错的格子，或多于 4 "
         "块的那种颜色的每一块。"
         "行从上往下数，列从左往右数，位置写作（行,列）。",
         "The picture is the board as read: each block shows its colour code, a grey one a value "
         "that is no colour; a black frame marks a cell at fault, or every block of a colour "
         "with more than four. Rows count from the top, columns "
         "from the left; a position is (row, column)."},
        {"通常的棋盘：8 行，每行 8 个值；0 是空格，1 蓝、2 红、3 绿、4 黄，每种颜色正好 4 块。",
         "The usual board: 8 rows of 8 values; 0 an empty cell, 1 blue, 2 red, 3 green, 4 "
         "yellow, exactly four blocks of each colour."},
    };
    legend_items(out, kLines);
}

}  // namespace

std::string plan_sheet(const Result& run) {
    if (run.outcome != chain::Outcome::plan) return {};
    std::string out;
    out.reserve(run.files.picture.size() + kTextAroundPicture);
    open_sheet(out, run.language, "拾取方案", "Pick-up plan");
    figure(out, "plan", run.files.picture);
    start_zone(out, run);
    steps(out, run);
    legend(out);
    close_sheet(out);
    return out;
}

std::string no_plan_sheet(const Result& run, std::string_view initial_grid_file) {
    if (run.outcome == chain::Outcome::plan) return {};
    const Reading zh = read_in(initial_grid_file, Language::zh);
    const Reading en = read_in(initial_grid_file, Language::en);
    std::string out;
    out.reserve(kTextAroundPicture * 2);
    open_sheet(out, run.language, "没有方案", "No plan");
    reason(out, run, zh, en);
    findings(out, zh, en);
    if (en.board) {
        const stage1::BoardAsRead& board = *en.board;
        // Reading stops at a cell that a refusal names: what follows it was never read.
        if (board.at_fault)
            line(out, "<p>" +
                          both("读到黑框的格子就停了，后面的格子没有读。",
                               "Reading stopped at the framed cell; the cells after it were not "
                               "read.") +
                          "</p>");
        else
            counts(out, board);
        figure(out, "board", planview::draw_board(board.codes, cells_at_fault(board)));
        board_legend(out);
    }
    close_sheet(out);
    return out;
}

}  // namespace planner
