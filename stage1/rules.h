// The rules that cut a branch of the search, each when it shows that no cover
// can be reached from the state, and sets of them. Each rule can be switched
// off; the reason each one is sound stands beside its code in search.cpp
// (every_choice's, partner_joins' and known_cover's in first_choice.h, as
// they cut whole partner choices or answer the questions about them).
//
//   Rule        one rule
//   kRules      every rule, in order
//   rule_name   its name, for messages of the tests and tools
//   Rules       a set of rules
#pragma once

#include <array>
#include <string_view>

namespace planner::stage1 {

enum class Rule {
    endpoint_counts,  // every pair value needs an even number of endpoints
    colour_parity,    // checkerboard balance of the endpoints
    dead_end,         // every free cell needs enough usable neighbours
    stranded_region,  // every region of free cells needs its own connection
    lost_partner,     // every unjoined endpoint and the head need a partner
    failed_state,     // a state that failed once fails again
    any_order,        // no cover when the connections are built in any order
    frontier,         // exact: no chains join the tips left through all free cells
    every_choice,     // off the usual form: many partner choices shown at once without a cover
    partner_joins,    // off the usual form: an anchor joins only its partners in the questions
    known_cover,      // a question that a cover found before answers needs no search
};
inline constexpr int kRuleCount = 11;

// Every rule, in the order above.
inline constexpr std::array<Rule, kRuleCount> kRules{
    Rule::endpoint_counts, Rule::colour_parity, Rule::dead_end,   Rule::stranded_region,
    Rule::lost_partner,    Rule::failed_state,  Rule::any_order,  Rule::frontier,
    Rule::every_choice,    Rule::partner_joins, Rule::known_cover};

// The name of each rule, by its place in the order above.
inline constexpr std::array<std::string_view, kRuleCount> kRuleNames{
    "endpoint counts", "colour parity", "dead end",   "stranded region",
    "lost partner",    "failed state",  "any order",  "frontier",
    "every choice",    "partner joins", "known cover"};

constexpr std::string_view rule_name(Rule rule) {
    return kRuleNames[static_cast<int>(rule)];
}

// A set of rules.
class Rules {
  public:
    static constexpr Rules all() { return Rules((1u << kRuleCount) - 1); }
    static constexpr Rules none() { return Rules(0); }
    constexpr bool has(Rule rule) const { return (bits_ & bit_of(rule)) != 0; }
    constexpr Rules with(Rule rule) const { return Rules(bits_ | bit_of(rule)); }
    constexpr Rules without(Rule rule) const { return Rules(bits_ & ~bit_of(rule)); }

  private:
    constexpr explicit Rules(unsigned bits) : bits_(bits) {}
    static constexpr unsigned bit_of(Rule rule) { return 1u << static_cast<int>(rule); }
    unsigned bits_;
};

}  // namespace planner::stage1
