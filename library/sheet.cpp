// The sheet's texts come only from fixed words and numbers and from planview's
// own picture, so nothing in it needs escaping.
#include "sheet.h"

#include <algorithm>
#include <string_view>

#include "grid_text.h"
#include "planview.h"

namespace planner {
namespace {

using chain::cell_text;
using chain::Connection;
using chain::Instruction;
using chain::Result;

// Room for the sheet at once: the picture and about 10 KB around it.
constexpr std::size_t kTextAroundPicture = 1 << 14;

// The page's style after its fonts: A4 portrait, lines as high whatever the
// font, the texts of the other language hidden, the buttons only on the screen.
constexpr std::string_view kStyle =
    "@page { size: A4 portrait; margin: 10mm; }\r\n"
    "* { box-sizing: border-box; -webkit-print-color-adjust: exact; print-color-adjust: exact; "
    "}\r\n"
    "html { font-size: 10pt; line-height: 1.25; color: #000; background: #fff; }\r\n"
    "body { margin: 0 auto; max-width: 190mm; }\r\n"
    "html[lang=zh] .en, html[lang=en] .zh { display: none; }\r\n"
    "header { display: flex; justify-content: space-between; align-items: center; }\r\n"
    "h1 { font-size: 15pt; margin: 0; }\r\n"
    "figure { margin: 1mm 0; }\r\n"
    "figure svg { display: block; width: 84%; height: auto; margin: 0 auto; }\r\n"
    ".start { font-size: 11pt; margin: 1mm 0 2mm; }\r\n"
    "table { border-collapse: collapse; width: 100%; table-layout: fixed; }\r\n"
    ".col-step { width: 14mm; }\r\n"
    ".col-instruction { width: 64mm; }\r\n"
    ".col-ends { width: 27mm; }\r\n"
    "th, td { border: 0.25mm solid #000; padding: 0.7mm 1.5mm; text-align: left; "
    "vertical-align: top; }\r\n"
    "th { font-size: 8.5pt; font-weight: normal; background: #e8e8e8; }\r\n"
    "tr { break-inside: avoid; }\r\n"
    "td { font-size: 10pt; }\r\n"
    "td.step, td.instruction strong, td.ends { white-space: nowrap; }\r\n"
    ".rank, .block { display: inline-block; width: 5.5mm; height: 5.5mm; line-height: 5.5mm; "
    "text-align: center; font-size: 8.5pt; font-weight: bold; }\r\n"
    ".rank { border: 0.3mm solid #000; border-radius: 50%; line-height: 4.9mm; }\r\n"
    ".block { border-radius: 1mm; margin-left: 1mm; }\r\n"
    "td.instruction strong { font-size: 11pt; }\r\n"
    "td.instruction div { font-size: 9.5pt; }\r\n"
    "td.route { font-size: 9.5pt; }\r\n"
    ".legend { font-size: 8.5pt; margin: 2mm 0 0; padding-left: 4mm; }\r\n"
    ".tools button { font: inherit; margin-left: 2mm; }\r\n"
    "@media screen { body { padding: 6mm; } }\r\n"
    "@media print { .tools { display: none; } }\r\n";

// A text in both languages, each shown when the sheet is in its language.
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

// A corner of the ring and where it lies, in both languages.
struct CornerName {
    int row;
    int col;
    std::string_view zh;
    std::string_view en;
};
constexpr CornerName kCornerNames[] = {
    {0, 0, "左上", "top left"},
    {0, 9, "右上", "top right"},
    {9, 9, "右下", "bottom right"},
    {9, 0, "左下", "bottom left"},
};

// The screen-only buttons: the other language, and print.
void tools(std::string& out) {
    out += "<div class=\"tools\">";
    out +=
        "<button type=\"button\" id=\"language\" onclick=\"var h = document.documentElement; "
        "h.lang = h.lang == 'zh' ? 'en' : 'zh';\">";
    out +=
        "<span class=\"zh\" lang=\"en\">English</span><span class=\"en\" lang=\"zh\">中文</span>";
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
    for (const CornerName& corner : kCornerNames) {
        if (corner.row != zone.row || corner.col != zone.col) continue;
        const std::string beyond = cell_text(
            {std::clamp(zone.row - 1, 0, kRows - 1), std::clamp(zone.col - 1, 0, kCols - 1)});
        out += both("在棋盘" + std::string(corner.zh) + "角外，格子 " + beyond +
                        " 的斜外侧：图中的深色角。",
                    "start zone: begin at the corner just outside the board's " +
                        std::string(corner.en) + ", diagonally beyond cell " + beyond +
                        " (the dark corner in the picture).");
    }
    line(out, "</p>");
}

// The connection a step goes to, if the ranking has one there.
const Connection* connection_of(const Result& run, const Instruction& step) {
    return step.value >= 1 && step.value <= kPairValues ? &run.connections[step.value - 1]
                                                        : nullptr;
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
    out += both("从第一端 → 到另一端", "From first end → to other end");
    out += "</th><th>";
    out += both("路线格，按走的顺序", "Route cells, in the order walked");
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
        route_cells(out, connection_of(run, step));
        line(out, "</tr>");
    }
    line(out, "</tbody></table>");
}

// What a step, its number, its connection, a position and its direction mean.
void legend(std::string& out) {
    static constexpr std::string_view kLines[][2] = {
        {"步骤：按排序结果的顺序，路线格最少的在前，一样多时编号小的在前。步骤号也在图中这条路线第"
         "一端的圆圈里；方块上"
         "的数字是它所属连接的编号。",
         "Steps: in rank order, fewest route cells first, equal counts by connection number. The "
         "step number also stands in a "
         "circle at the route's first end in the picture; the number on a block is its "
         "connection's."},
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
    line(out, "<ul class=\"legend\">");
    for (const auto& texts : kLines) {
        out += "<li>";
        out += both(texts[0], texts[1]);
        line(out, "</li>");
    }
    line(out, "</ul>");
}

}  // namespace

std::string plan_sheet(const Result& run) {
    if (run.outcome != chain::Outcome::plan) return {};
    std::string out;
    out.reserve(run.files.picture.size() + kTextAroundPicture);
    line(out, "<!DOCTYPE html>");
    line(out, run.language == Language::zh ? "<html lang=\"zh\">" : "<html lang=\"en\">");
    line(out, "<head>");
    line(out, "<meta charset=\"utf-8\">");
    line(out, "<title>最后结果 · 拾取方案 · Pick-up plan</title>");
    line(out, "<style>");
    out += "html { font-family: ";
    out += planview::kFontFamilies;
    line(out, "; }");
    out += kStyle;
    line(out, "</style>");
    line(out, "</head>");
    line(out, "<body>");
    out += "<header><h1>";
    out += both("拾取方案", "Pick-up plan");
    out += "</h1>";
    tools(out);
    line(out, "</header>");
    // planview's picture as it writes it, without the XML declaration that
    // only a file of its own has.
    const std::string_view picture = run.files.picture;
    out += "<figure>";
    out += picture.substr(std::min(picture.find("<svg"), picture.size()));
    line(out, "</figure>");
    start_zone(out, run);
    steps(out, run);
    legend(out);
    line(out, "</body>");
    line(out, "</html>");
    return out;
}

}  // namespace planner
