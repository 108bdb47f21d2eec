#!/usr/bin/env python3
"""Planted faults: applies each of a list of small faults to the stage-one
search, one at a time, in a scratch copy of the tree; builds; runs the
stage-one tests; and reports which faults the tests catch. Every fault must be
caught: one that survives shows a gap in the tests. Run it after every change
to the search; it takes some minutes and is not part of CI.

    tools/planted_faults.py [fault-name ...]   (default: every fault)
    JOBS  parallel build jobs and test shards (default 8)
    TEST_SECONDS  how long the tests of one fault may run before the fault
                  counts as caught by a test that would time out (default 900)

Ends with the line "caught N of M planted faults"; the exit status is 0 only
when every fault was caught.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# name, file, the text replaced (it must occur exactly once), the replacement,
# and the test programs that must catch it where they are not stage one's
FAULTS = [
    # The failed-state keys and table
    ("key-compared-in-part", "stage1/failed_states.h",
     "friend bool operator==(const StateKey&, const StateKey&) = default;",
     "friend bool operator==(const StateKey& x, const StateKey& y) "
     "{ return x.a == y.a && x.b == y.b; }"),
    ("key-space-tag-dropped", "stage1/failed_states.h",
     "kAnyOrderTag = std::uint64_t{1} << 63;", "kAnyOrderTag = 0;"),
    ("pairing-left-out-of-any-order-key", "stage1/failed_states.cpp",
     "key.c |= static_cast<std::uint64_t>(label[value_index]) << shift;", "key.c |= 0;"),
    ("value-left-out-of-trial-key", "stage1/failed_states.cpp",
     "static_cast<std::uint64_t>(head | value_index << 8)", "static_cast<std::uint64_t>(head)"),
    ("states-kept-across-grids", "stage1/search.cpp",
     "    failed.next_grid();\n", ""),
    ("trial-states-kept-for-every-grid", "stage1/search.cpp",
     "s.failed.add(trial_key(s.free, s.open, head, value_index));",
     "s.failed.add_for_every_grid(trial_key(s.free, s.open, head, value_index));"),
    ("older-state-kept-on-collision", "stage1/failed_states.cpp",
     "    slot = {key, grid};",
     "    if (slot.grid != kEveryGrid) slot = {key, grid};"),
    ("failed-states-moved-to-the-wrong-half", "stage1/failed_states.cpp",
     "            slots_[index_of(slot.key)] = slot;",
     "            slots_[2 * i] = slot;"),
    ("failed-states-grown-from-the-first-slot-up", "stage1/failed_states.cpp",
     "for (std::size_t i = before; i-- > 0;) {",
     "for (std::size_t i = 0; i < before; ++i) {"),
    ("room-grows-without-what-it-keeps", "stage1/room.h",
     "std::copy_n(values_.get(), std::min(kept, size_), more.get());",
     "std::copy_n(values_.get(), std::min(kept, size_) / 2, more.get());"),
    # One fault at least per rule
    ("two-endpoints-a-value-assumed", "stage1/search.cpp",
     "if (cells_in(s.tips[value_index]) % 2 != 0) return true;",
     "if (cells_in(s.tips[value_index]) != 2) return true;"),
    ("colour-parity-counts-a-chain-per-tip", "stage1/search.cpp",
     "return even - odd != even_tips - cells_in(s.open) / 2;",
     "return even - odd != even_tips - cells_in(s.open);"),
    ("checkerboard-as-stripes", "stage1/bits.h",
     "kEvenSquares = 0xAA55AA55AA55AA55ULL;", "kEvenSquares = 0xAAAAAAAAAAAAAAAAULL;"),
    ("pinned-cell-rule-broken", "stage1/search.cpp",
     "if (s.index_of[first] != s.index_of[second]) return true;",
     "if (s.index_of[first] == s.index_of[second]) return true;"),
    ("pinned-cells-with-three-neighbours", "stage1/search.cpp",
     "return s.free & two_neighbours_in(usable) & ~three_neighbours_in(usable);",
     "return s.free & two_neighbours_in(usable);"),
    ("tip-beside-partner-counted-as-stuck", "stage1/search.cpp",
     "if ((kNeighbours[tip] & s.tips[s.index_of[tip]]) == 0) return true;",
     "if ((kNeighbours[tip] & s.tips[s.index_of[tip]]) != 0) return true;"),
    ("region-parity-swapped", "stage1/search.cpp",
     "d > 0 ? ~kEvenSquares : d < 0 ? kEvenSquares : ~Bits{0}",
     "d > 0 ? kEvenSquares : d < 0 ? ~kEvenSquares : ~Bits{0}"),
    ("partners-across-regions-ignored", "stage1/search.cpp",
     "if ((b & (b - 1)) != 0) served |= b;", "if ((b & (b - 1)) != 0) served |= 0;"),
    ("unknown-counted-as-failure", "stage1/search.cpp",
     "if (answer != Answer::none) return answer;", "if (answer == Answer::found) return answer;"),
    ("any-order-unknown-cuts", "stage1/search.cpp",
     "if (answer == Answer::none) return cut_by(Rule::any_order);",
     "if (answer != Answer::found) return cut_by(Rule::any_order);"),
    ("frontier-unknown-cuts", "stage1/search.cpp",
     "if (answer == Answer::none) return cut_by(Rule::frontier);",
     "if (answer != Answer::found) return cut_by(Rule::frontier);"),
    # The budgets and the turns
    ("budget-never-runs-out", "stage1/budget.h",
     "constexpr bool allows(Work spent) const { return spent <= work_; }",
     "constexpr bool allows(Work spent) const { return spent >= 0; }"),
    ("any-order-out-of-budget-says-none", "stage1/search.cpp",
     "        return Answer::unknown;\n    s.any_order_turn_spent += kAnyOrderStateCost;",
     "        return Answer::none;\n    s.any_order_turn_spent += kAnyOrderStateCost;"),
    ("frontier-turn-resumes-the-last-problem", "stage1/search.cpp",
     "first_turn ? s.frontier.start(frontier_problem(s), budget) : s.frontier.resume(budget)",
     "s.frontier.resume(budget)"),
    # The steps and their inverses
    ("step-leaves-its-value-in-the-cover-grid", "stage1/search.cpp",
     "s.path[step.to] ^= s.value[step.value_index];",
     "s.path[step.to] = s.value[step.value_index];"),
    ("join-taken-as-an-extension", "stage1/search.cpp",
     "const Step step{value_index, head, n, joins};",
     "const Step step{value_index, head, n, false};"),
    ("any-order-join-taken-as-an-extension", "stage1/search.cpp",
     "const Step step{value_index, best, to, !has(s.free, to)};",
     "const Step step{value_index, best, to, false};"),
    # The trial order
    ("down-and-up-swapped", "stage1/bits.h",
     "kTrialDirections{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}}",
     "kTrialDirections{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}}"),
    ("last-endpoint-opened-first", "stage1/search.cpp",
     "const int e = std::countr_zero(s.open), value_index = s.index_of[e];",
     "const int e = 63 - std::countl_zero(s.open), value_index = s.index_of[e];"),
    ("partner-digits-read-the-other-way", "stage1/partner_choice.h",
     "for (int c = colour; c < kColours; ++c) value *= 3;",
     "for (int c = 1; c < colour; ++c) value *= 3;"),
    # One fault at least per step of the frontier programme over a cell
    ("frontier-links-into-covered-cells", "stage1/frontier.cpp",
     "col + 1 < kCols && has(usable, i + 1),", "col + 1 < kCols,"),
    ("frontier-tip-starts-no-chain-to-the-right", "stage1/frontier.cpp",
     "if (cell.right) work.add_unmet(with_link(rest, kRightLink, loose));",
     "if (false) work.add_unmet(with_link(rest, kRightLink, loose));"),
    ("frontier-tip-on-a-pair-forgets-its-other-end", "stage1/frontier.cpp",
     "work.add(with_link(rest, other_end(rest, cell.col, at, code), loose));",
     "work.add(rest);"),
    ("frontier-tip-ends-chain-dropped", "stage1/frontier.cpp",
     "            } else if (joined(cell, code - kLoose, cell.label)) {",
     "            } else if (false) {"),
    ("frontier-new-chain-brackets-swapped", "stage1/frontier.cpp",
     "with_link(with_link(rest, cell.col, kOpen), kRightLink, kClose)",
     "with_link(with_link(rest, cell.col, kClose), kRightLink, kOpen)"),
    ("frontier-chain-goes-on-down-only", "stage1/frontier.cpp",
     "if (cell.right) work.add(with_link(rest, kRightLink, code));",
     "if (false) work.add(with_link(rest, kRightLink, code));"),
    ("frontier-joins-any-values", "stage1/frontier.cpp",
     "        if (joined(cell, up - kLoose, left - kLoose)) work.add(rest);",
     "        work.add(rest);"),
    ("frontier-pair-end-gets-the-wrong-tip", "stage1/frontier.cpp",
     "work.add(with_link(rest, end, up_pair ? left : up));",
     "work.add(with_link(rest, end, up_pair ? up : left));"),
    ("frontier-far-end-of-merged-chains-kept", "stage1/frontier.cpp",
     "work.add(with_link(rest, other_end(rest, cell.col, up_at, up), kOpen));",
     "work.add(rest);"),
    ("frontier-far-end-of-closing-chains-kept", "stage1/frontier.cpp",
     "work.add(with_link(rest, other_end(rest, cell.col, left_at, left), kClose));",
     "work.add(rest);"),
    ("frontier-closes-rings", "stage1/frontier.cpp",
     "    } else if (left == kClose) {  // and up kOpen",
     "    } else {  // and up kOpen"),
    ("frontier-brackets-matched-the-wrong-way", "stage1/frontier.cpp",
     "const int way = code == kOpen ? 1 : -1;",
     "const int way = code == kOpen ? -1 : 1;"),
    # The frontier programme's layers, cover and budget
    ("frontier-layers-kept-past-a-new-label", "stage1/frontier.cpp",
     "        if (i < same_up_to &&\n",
     "        if (false &&\n"),
    ("frontier-layers-kept-a-cell-too-far", "stage1/frontier.cpp",
     "            same_up_to = i;\n",
     "            same_up_to = i + 1;\n"),
    ("frontier-layers-kept-for-other-cells", "stage1/frontier.cpp",
     "const Bits other = (free ^ laid_free) | (tips ^ laid_tips);",
     "const Bits other = tips ^ laid_tips;"),
    ("frontier-layers-kept-up-to-a-changed-cell", "stage1/frontier.cpp",
     "(other == 0 ? kCells : std::countr_zero(other)) - kCols);",
     "(other == 0 ? kCells : std::countr_zero(other)));"),
    ("frontier-cover-links-misread", "stage1/frontier.cpp",
     "toggle_link(links, unlaid[i], unlaid[i + 1]);",
     "toggle_link(links, unlaid[i], unlaid[i + kCols]);"),
    ("frontier-cover-follows-the-next-state-back", "stage1/frontier.cpp",
     "met + successors_kept(states[from]) <= k; ++from",
     "met + successors_kept(states[from]) < k; ++from"),
    ("frontier-layer-numbers-start-again-on-full-slots", "stage1/frontier.cpp",
     "        std::fill(slots.begin(), slots.end(), 0);\n", ""),
    ("frontier-budget-ignored", "stage1/frontier.cpp",
     "for (Work spent = 0; budget.allows(spent);) {",
     "for (Work spent = 0;;) {"),
    ("frontier-resume-sends-the-other-ways-back", "stage1/frontier.cpp",
     "return answer_ == Answer::unknown ? run(budget) : answer_;",
     "return answer_ == Answer::unknown ? (all_running_ = false, run(budget)) : answer_;"),
    # The questions for the first choice with a cover
    ("first-choice-partner-passed-over", "stage1/first_choice.cpp",
     "first_.partner(colour_) == PartnerChoice::kLastPartner;",
     "first_.partner(colour_) >= PartnerChoice::kLastPartner - 1;"),
    ("first-choice-no-taken-as-yes", "stage1/first_choice.cpp",
     "        } else {\n            pass_choices_asked_about();",
     "        } else {\n            take_yes(frontier_.chains(), true);"),
    ("first-choice-asks-the-wrong-partner", "stage1/first_choice.cpp",
     "const bool anchor_pair = o == 0 || o == choice.partner(c);",
     "const bool anchor_pair = o == 0 || o == choice.partner(c) % 3 + 1;"),
    ("first-choice-skipped-too", "stage1/tavrin.cpp",
     "attempt < questions_->no_cover_before()",
     "attempt <= questions_->no_cover_before()"),
    ("questions-frontier-taken-while-they-ask", "stage1/tavrin.cpp",
     "hints.guide != nullptr ? questions_->frontier() : frontier_",
     "questions_ ? questions_->frontier() : frontier_"),
    # The questions off the usual form
    ("choice-question-partners-kept-apart", "stage1/first_choice.cpp",
     "tips.value[i] = merged ? colour_of(v) : v;", "tips.value[i] = v;"),
    ("choice-question-paired-colours-merged", "stage1/first_choice.cpp",
     "v > kColours && v <= kPairValues && colour_of(v) > paired;",
     "v > kColours && v <= kPairValues;"),
    ("choice-question-first-colour-kept-apart", "stage1/first_choice.cpp",
     "v > kColours && v <= kPairValues && colour_of(v) > paired;",
     "v > kColours + 1 && v <= kPairValues && colour_of(v) > paired;"),
    ("choice-question-empty-cells-as-tips", "stage1/first_choice.cpp",
     "        if (v == kEmpty) {\n            tips.free |= bit(i);\n            continue;\n        }",
     "        if (v == kEmpty) tips.free |= bit(i);"),
    ("choice-questions-pass-the-siblings-unasked", "stage1/first_choice.cpp",
     "const int next = first_.attempt_past(colour_);",
     "const int next = first_.attempt_past(colour_ - 1);"),
    ("choice-questions-asked-when-switched-off", "stage1/tavrin.cpp",
     "may_ask_(options.rules.has(Rule::frontier) && options.rules.has(skipping_rule()))",
     "may_ask_(options.rules.has(Rule::frontier))"),
    # The questions' joins and the covers they know
    ("partner-joins-anchor-joins-the-blocks-past-the-partners", "stage1/first_choice.cpp",
     "        tips.join(anchor_value(c), c);\n",
     "        tips.join(anchor_value(c), c);\n        tips.join(anchor_value(c), beyond_value(c));\n"),
    ("partner-joins-blocks-past-the-partners-taken-as-partners", "stage1/first_choice.cpp",
     "o < 4 ? partners_value(c) : beyond_value(c);", "partners_value(c);"),
    ("partner-joins-sure-when-switched-off", "stage1/first_choice.cpp",
     "return paired == kColours || partner_joins;", "return true;"),
    ("frontier-joins-left-out-of-the-layers-kept", "stage1/frontier.cpp",
     "(label[i] != v || joins_so_far(joins.data(), v) != joins_so_far(laid_joins, v))",
     "(label[i] != v)"),
    ("frontier-joins-one-way", "stage1/frontier.cpp",
     "        joins_[w] |= bit(v);\n", ""),
    ("frontier-odd-check-per-value", "stage1/frontier.cpp",
     "Bits set = left & -left, grown = 0;", "Bits set = left & -left, grown = set;"),
    ("known-cover-of-any-partners", "stage1/first_choice.cpp",
     "return known_ && known_->attempt_past(colour_) == first_.attempt_past(colour_);",
     "return known_.has_value();"),
    ("known-cover-of-the-wrong-partner", "stage1/first_choice.cpp",
     "covered = covered.with_partner(c, partner);",
     "covered = covered.with_partner(c, partner % 3 + 1);"),
    ("known-cover-from-the-blocks-past-the-partners", "stage1/first_choice.cpp",
     "if (partner > PartnerChoice::kLastPartner) return std::nullopt;",
     "if (partner > PartnerChoice::kLastPartner) partner = PartnerChoice::kLastPartner;"),
    ("known-cover-links-not-kept", "stage1/first_choice.cpp",
     "            known_links_ = links;\n", ""),
    # The table of the chain's files and outcomes
    ("no-cover-writes-no-connections-file", "library/chain_outputs.h",
     "Written::read_board, &Files::connections}", "Written::plan, &Files::connections}",
     ["library_test"]),
    ("picture-written-without-a-plan", "library/chain_outputs.h",
     "\"the picture of the plan\", Written::plan,", "\"the picture of the plan\", Written::read_board,",
     ["library_test"]),
    ("no-cover-named-as-a-plan", "library/chain_outputs.h",
     "{Outcome::no_cover, \"no_cover\"}", "{Outcome::no_cover, \"plan\"}", ["library_test"]),
    # The C library's results: the file table, the warnings' programs
    ("result-files-one-place-on", "library/planner.cpp",
     "result->run.files.*chain::kChainFiles[file].bytes",
     "result->run.files.*chain::kChainFiles[(file + 1) % PLANNER_FILES].bytes", ["planner_test"]),
    ("warnings-all-named-tavrins", "library/planner.cpp",
     "made->warning_programs.push_back(w.program);", "made->warning_programs.push_back(\"tavrin\");",
     ["planner_test"]),
    ("layout-without-a-connections-rank", "library/planner.cpp",
     "    PLANNER_FIELD(planner_connection, rank),\n", "", ["planner_test"]),
    ("findings-keep-planviews-not-dunmeres", "library/chain.cpp",
     "if (std::string_view(w.program) != \"planview\") found.push_back(w);",
     "if (std::string_view(w.program) != \"dunmere\") found.push_back(w);", ["planner_test"]),
]

TESTS = ["stage1_test", "search_test", "frontier_test"]


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)


def build(build_dir, jobs, tests=TESTS):
    return run(["cmake", "--build", build_dir, "-j", str(jobs), "--target", *tests]).returncode == 0


def failed_test(shard, out):
    """The first test a finished shard reports failed."""
    out.seek(0)
    failed = [line.split()[3] for line in out if line.startswith("[  FAILED  ]")]
    return failed[0].rstrip(",") if failed else "a test binary failed (%d)" % shard.returncode


def first_failure(build_dir, jobs, tests=TESTS):
    """Runs the stage-one tests, each in shards side by side, every shard
    stopping at its first failure; the first failing test, or None. Once one
    shard fails the others are stopped."""
    shards = []
    for test in tests:
        for i in range(jobs):
            env = dict(os.environ, GTEST_TOTAL_SHARDS=str(jobs), GTEST_SHARD_INDEX=str(i))
            out = tempfile.TemporaryFile(mode="w+")
            shards.append((subprocess.Popen(
                [os.path.join(build_dir, "bin", test), "--gtest_fail_fast", "--gtest_brief=1"],
                env=env, stdout=out, stderr=subprocess.STDOUT, text=True), out))
    failure = None
    deadline = time.monotonic() + int(os.environ.get("TEST_SECONDS", "900"))
    while failure is None and any(shard.poll() is None for shard, _ in shards):
        if time.monotonic() > deadline:
            failure = "a test ran out of time"
        for shard, out in shards:
            if failure is None and shard.poll() not in (None, 0):
                failure = failed_test(shard, out)
        time.sleep(0.2)
    for shard, out in shards:
        if failure is None and shard.returncode != 0:
            failure = failed_test(shard, out)
        if shard.poll() is None:
            shard.kill()
        shard.wait()
        out.close()
    return failure


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    jobs = int(os.environ.get("JOBS", "8"))
    wanted = set(sys.argv[1:])
    faults = [f for f in FAULTS if not wanted or f[0] in wanted]
    with tempfile.TemporaryDirectory(prefix="planted-faults.") as scratch:
        # A copy of the working tree as it is, uncommitted changes included.
        src, build_dir = os.path.join(scratch, "src"), os.path.join(scratch, "build")
        files = run(["git", "ls-files", "-co", "--exclude-standard"], cwd=root).stdout.split("\n")
        for name in filter(None, files):
            if os.path.isfile(os.path.join(root, name)):
                os.makedirs(os.path.dirname(os.path.join(src, name)), exist_ok=True)
                shutil.copy2(os.path.join(root, name), os.path.join(src, name))
        print("building the unchanged tree in", scratch, flush=True)
        configure = run(["cmake", "-S", src, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release"])
        every_test = sorted(set(TESTS).union(*(f[4] for f in faults if len(f) > 4)))
        if configure.returncode != 0 or not build(build_dir, jobs, every_test):
            print("the unchanged tree does not build")
            return 1
        if first_failure(build_dir, jobs, every_test):
            print("the unchanged tree fails its tests; no faults planted")
            return 1
        caught = 0
        for name, file, old, new, *catchers in faults:
            tests = catchers[0] if catchers else TESTS
            path = os.path.join(src, file)
            with open(path) as f:
                original = f.read()
            if original.count(old) != 1:
                print("MISSING  %s: the text to change is not in %s once; update the list" %
                      (name, file), flush=True)
                continue
            with open(path, "w") as f:
                f.write(original.replace(old, new))
            if not build(build_dir, jobs, tests):
                print("BROKEN   %s: does not build" % name, flush=True)
            else:
                failure = first_failure(build_dir, jobs, tests)
                if failure:
                    caught += 1
                    print("caught   %s: %s" % (name, failure), flush=True)
                else:
                    print("SURVIVED %s" % name, flush=True)
            with open(path, "w") as f:
                f.write(original)
        print("caught %d of %d planted faults" % (caught, len(faults)))
        return 0 if caught == len(faults) else 1


if __name__ == "__main__":
    sys.exit(main())
