// Word pools the corpus is made of: ASCII identifier parts for worksheet and field names, and
// Chinese text for remarks, names, descriptions and the notes sheet.
#pragma once

#include <span>
#include <string_view>

namespace bench::vocabulary {

// A field word and the Chinese remark a designer would give it.
struct FieldWord {
  std::string_view name;
  std::string_view remark;
};

std::span<const std::string_view> tableNouns();     // item, hero, skill, ...
std::span<const std::string_view> tableSuffixes();  // Level, Reward, Cost, ... (capitalised)
std::span<const FieldWord> fieldWords();
std::span<const std::string_view> remarkNotes();    // second lines of multi-line remarks
std::span<const std::string_view> asciiKeyStems();  // icon, prefab/ui, effect/hit, ...
std::span<const std::string_view> enumWords();      // fire, water, melee, ...
std::span<const std::string_view> notesLines();     // lines of the notes sheet

// Common Chinese characters, each a 3-byte UTF-8 sequence, for names and descriptions.
std::string_view hanCharacters();
std::string_view hanPunctuation();  // ，。、： as 3-byte sequences

}  // namespace bench::vocabulary
