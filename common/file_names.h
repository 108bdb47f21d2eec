// The four files through which the stages meet, in the current directory.
#pragma once

namespace planner {

// A file name in the two encodings it may meet: UTF-8 (POSIX and Windows wide
// names) and GBK bytes (files written on a code page 936 system).
struct FileName {
    const char* utf8;
    const char* gbk;
};

// The initial grid, written by the user and read by tavrin.
inline constexpr FileName kInitialGridFile{"输入最初格子1-8.txt",
                                           "\xca\xe4\xc8\xeb\xd7\xee\xb3\xf5\xb8\xf1\xd7\xd3"
                                           "1-8.txt"};
// The marked and cover grids, written by tavrin and read by kolbeck.
inline constexpr FileName kConnectionsFile{
    "所有块连接方式.txt", "\xcb\xf9\xd3\xd0\xbf\xe9\xc1\xac\xbd\xd3\xb7\xbd\xca\xbd.txt"};
// The marked, cover and route grids, written by kolbeck and read by dunmere.
inline constexpr FileName kShortestFile{"最短连接方式.txt",
                                        "\xd7\xee\xb6\xcc\xc1\xac\xbd\xd3\xb7\xbd\xca\xbd.txt"};
// The result report, written by dunmere.
inline constexpr FileName kReportFile{"最后结果.txt", "\xd7\xee\xba\xf3\xbd\xe1\xb9\xfb.txt"};
// The picture of the plan, written by planview.
inline constexpr FileName kPictureFile{"最后结果.svg", "\xd7\xee\xba\xf3\xbd\xe1\xb9\xfb.svg"};
// The printable plan sheet, written by pickup beside the report.
inline constexpr FileName kSheetFile{"最后结果.html", "\xd7\xee\xba\xf3\xbd\xe1\xb9\xfb.html"};
// The plan as JSON, written by pickup beside the report.
inline constexpr FileName kPlanJsonFile{"最后结果.json", "\xd7\xee\xba\xf3\xbd\xe1\xb9\xfb.json"};

}  // namespace planner
