/*
 * Chooses between Chinese and English from locale strings or a Windows language id.
 */
#include "language.h"

#include <string_view>

namespace planner {

Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang) {
    for (const char* value : {lc_all, lc_messages, lang}) {
        // A variable set to nothing counts as unset, and the next one decides.
        if (value == nullptr || *value == '\0') continue;
        return std::string_view(value).starts_with("zh") ? Language::zh : Language::en;
    }
    return Language::en;
}

Language language_of_windows_ui(unsigned language_id) {
    // The low ten bits are the primary language: 0x0804 & 0x3ff is 0x04.
    constexpr unsigned kPrimaryMask = 0x3ff;  // PRIMARYLANGID
    constexpr unsigned kChinese = 0x04;       // LANG_CHINESE
    return (language_id & kPrimaryMask) == kChinese ? Language::zh : Language::en;
}

}  // namespace planner
