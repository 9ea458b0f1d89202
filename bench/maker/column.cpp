/*
 * Builds a worksheet's columns from the Prng, with the id column first. Each further column draws
 * a type by weight, a field word, a remark, a unique name and a side. chooseValues then derives
 * the value kind, range, gaps and text format from the type. corpusTypeList prints the same kTypes
 * table, so the types written and the printed list cannot drift apart.
 */
#include "maker/column.h"

#include <array>
#include <set>

#include "maker/vocabulary.h"

namespace bench {
namespace {

// kTypes and kTypeWeights pair by index; the weights sum to 1.
constexpr std::array<const char*, 7> kTypes = {"int",   "int32",   "float64", "string",
                                               "[]int", "[]int32", "IntSlice"};
constexpr std::array<double, 7> kTypeWeights = {0.34, 0.10, 0.10, 0.24, 0.08, 0.06, 0.08};

constexpr std::array<const char*, 3> kSides = {"all", "s", "c"};
constexpr std::array<double, 3> kSideWeights = {0.55, 0.30, 0.15};

void chooseIntegerRange(Prng& prng, Column& c) {
  static constexpr std::array<std::array<std::int64_t, 2>, 6> kRanges = {
      {{0, 1}, {0, 9}, {1, 200}, {0, 100000}, {100001, 199999}, {1000000, 2000000000}}};
  static constexpr std::array<double, 6> kWeights = {0.10, 0.20, 0.20, 0.25, 0.15, 0.10};
  const auto& r = kRanges[prng.weighted(kWeights)];
  c.lo = r[0];
  c.hi = r[1];
}

void chooseValues(Prng& prng, Column& c) {
  if (c.type == "int" || c.type == "int32") {
    c.kind = ValueKind::integer;
    chooseIntegerRange(prng, c);
  } else if (c.type == "float64") {
    c.kind = prng.chance(0.25) ? ValueKind::preciseReal : ValueKind::decimal;
    static constexpr std::array<std::int64_t, 3> kMagnitudes = {1, 100, 10000};
    c.hi = prng.pick<std::int64_t>(kMagnitudes);
  } else if (c.type == "string") {
    static constexpr std::array<double, 4> kWeights = {0.35, 0.30, 0.20, 0.15};
    static constexpr std::array<ValueKind, 4> kKinds = {
        ValueKind::shortName, ValueKind::description, ValueKind::assetKey, ValueKind::enumWord};
    c.kind = kKinds[prng.weighted(kWeights)];
  } else {
    c.kind = ValueKind::intList;
    c.listMax = static_cast<int>(prng.between(2, 8));
    chooseIntegerRange(prng, c);
    // Only the {0,1} range has hi below 9; it is widened to 0..1000 so lists are not all zeros and
    // ones.
    if (c.hi < 9) c.hi = 1000;
  }
  // Seven columns in ten have no gaps; the rest leave out a share drawn uniformly below 0.3.
  c.emptyShare = prng.chance(0.7) ? 0.0 : prng.unit() * 0.3;
  // Only list and string types can be text formatted, four times in five.
  c.textFormat = c.type != "int" && c.type != "int32" && c.type != "float64" && prng.chance(0.8);
}

std::string makeRemark(Prng& prng, std::string_view base) {
  std::string remark(base);
  if (prng.chance(0.3)) {
    const auto notes = vocabulary::remarkNotes();
    const auto first = static_cast<std::size_t>(prng.between(0, std::ssize(notes) - 1));
    remark += '\n';
    remark += notes[first];
    if (prng.chance(0.2)) {
      remark += '\n';
      // The second note is the next one in the pool, wrapping around, so it differs from the first
      // whenever the pool has more than one note.
      remark += notes[(first + 1) % notes.size()];
    }
  }
  return remark;
}

std::string uniqueName(Prng& prng, std::set<std::string>& used, std::string_view word) {
  std::string name(word);
  // On a clash, a random number from 2 to 99 is appended to the bare word, redrawn until the set
  // accepts the name.
  while (!used.insert(name).second) {
    name = std::string(word) + std::to_string(prng.between(2, 99));
  }
  return name;
}

Column idColumn() {
  Column c{"int", "编号", "id", "all"};
  c.kind = ValueKind::sequentialId;
  return c;
}

}  // namespace

std::vector<Column> makeColumns(Prng& prng, int count) {
  std::vector<Column> columns{idColumn()};
  std::set<std::string> used{"id"};
  while (static_cast<int>(columns.size()) < count) {
    const auto& word = prng.pick(vocabulary::fieldWords());
    Column c;
    c.type = kTypes[prng.weighted(kTypeWeights)];
    c.remark = makeRemark(prng, word.remark);
    c.name = uniqueName(prng, used, word.name);
    c.side = kSides[prng.weighted(kSideWeights)];
    chooseValues(prng, c);
    columns.push_back(std::move(c));
  }
  return columns;
}

std::string corpusTypeList() {
  std::string list;
  for (const char* type : kTypes) {
    if (!list.empty()) list += ',';
    list += type;
  }
  return list;
}

}  // namespace bench
