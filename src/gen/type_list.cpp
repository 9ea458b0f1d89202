/*
 * Checks type cells against the -allType list and suggests the element a mistyped cell most likely
 * meant. allTypeElements cuts the list into trimmed views that point into it. CheckType uses those
 * views, and so does nearestAllowedType, which measures edit distance over characters, not bytes.
 */
#include "gen/type_list.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "common/go_quote.h"
#include "gen/go_type.h"
#include "common/utf8_decode.h"

namespace sheetgen::gen {
namespace {

constexpr std::size_t kMaxSuggestionEdits = 2;

// A piece made only of blanks and tabs gives an empty view, so " , int" yields "" and "int".
std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isElement(const std::vector<std::string_view>& elements, std::string_view text) {
  return std::find(elements.begin(), elements.end(), text) != elements.end();
}

// The characters of text; each byte that starts no well-formed character counts as one.
std::vector<char32_t> charactersOf(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const Rune rune = decodeRune(text.substr(i));
    if (rune.size == 0) {
      // Values above 0x10FFFF never equal a decoded code point, so a malformed byte only matches
      // the same malformed byte.
      out.push_back(0x110000 + static_cast<unsigned char>(text[i]));  // no code point's value
      ++i;
    } else {
      out.push_back(rune.cp);
      i += rune.size;
    }
  }
  return out;
}

// Levenshtein distance, one row at a time.
std::size_t editDistance(const std::vector<char32_t>& a, const std::vector<char32_t>& b) {
  // row[j] holds the distance from the first i characters of a to the first j of b. diagonal
  // carries the previous row's row[j-1]. For "itn" against "int" the result is 2.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::vector<std::string_view> allTypeElements(std::string_view allType) {
  std::vector<std::string_view> elements;
  // When no comma is left, substr with npos takes the rest. So an empty list gives one empty
  // element, and "int,,bool" gives "int", "", "bool".
  for (std::size_t start = 0;;) {
    const std::size_t comma = allType.find(',', start);
    elements.push_back(trimBlanks(allType.substr(start, comma - start)));
    if (comma == std::string_view::npos) return elements;
    start = comma + 1;
  }
}

Status CheckType(std::string_view allType, std::string_view dataType, std::string_view structName) {
  const std::vector<std::string_view> elements = allTypeElements(allType);
  const auto named = [&](std::string_view name) {
    return isPredeclaredType(name) || isElement(elements, name);
  };
  // This tests the whole list text, so "in" gets past this step with the list "int".
  if (allType.find(dataType) != std::string_view::npos) {
    const std::vector<std::string_view> names = typeNamesIn(dataType);
    if (isElement(elements, dataType) || std::all_of(names.begin(), names.end(), named)) {
      return Status();
    }
  }
  return Status::error("CheckType|struct:\"" + std::string(structName) + "\" dataType:\"" +
                       std::string(dataType) + "\" is not in provide dataType");
}

std::string notAGoTypeMessage(std::string_view structName, std::string_view dataType) {
  return "CheckType|struct:\"" + std::string(structName) + "\" dataType:\"" +
         std::string(dataType) + "\" is not a Go type";
}

std::string notAGoTypeExplanation(std::string_view dataType, std::string_view reason) {
  return "the type " + goQuote(dataType) + " cannot stand in Go source: " + std::string(reason);
}

std::optional<std::string_view> nearestAllowedType(std::string_view allType,
                                                   std::string_view dataType) {
  const std::vector<char32_t> cell = charactersOf(dataType);
  std::optional<std::string_view> nearest;
  // The distance must be below 3 and below the cell's character count. A one-character cell can
  // therefore only match at distance 0, and that returns nothing. An empty cell is never given a
  // suggestion.
  std::size_t nearestDistance = std::min(kMaxSuggestionEdits + 1, cell.size());
  for (const std::string_view element : allTypeElements(allType)) {
    const std::size_t distance = editDistance(cell, charactersOf(element));
    if (distance == 0) return std::nullopt;
    // Strictly less, so the first of equally near elements stays.
    if (distance < nearestDistance) {
      nearest = element;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace sheetgen::gen
