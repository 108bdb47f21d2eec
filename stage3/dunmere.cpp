/*
 * Passes the input through plan_output, with format_report turning the plan into bytes.
 */
#include "dunmere.h"

#include "plan.h"
#include "report.h"

namespace planner::stage3 {

StageOutput process(std::string_view input, Language lang) {
    return plan_output(input, lang, format_report);
}

}  // namespace planner::stage3
