// The language a message is given in, and how the user's is decided.
#pragma once

namespace planner {

enum class Language { en, zh };

// The language of a POSIX user: Chinese when the first set of LC_ALL,
// LC_MESSAGES and LANG (in that order) starts with "zh"; English otherwise.
// Unset variables are nullptr.
Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang);

// The language of a Windows user interface language id (LANGID): Chinese when
// its primary language is Chinese, English otherwise.
Language language_of_windows_ui(unsigned language_id);

}  // namespace planner
