/*
 * Plans each corpus shape from one fixed seed. A single Prng draws, in a fixed order, every
 * workbook's names, sheet counts, row and column counts and notes position, then gives each plan
 * its own seed. TableNames shares that Prng plus a set of claimed names, so no two worksheets in a
 * corpus share a name.
 */
#include "maker/corpus_plan.h"

#include <array>
#include <set>
#include <string>

#include "maker/prng.h"
#include "maker/vocabulary.h"

namespace bench {
namespace {

constexpr std::uint64_t kManySeed = 0x5EED0001;
constexpr std::uint64_t kBigSeed = 0x5EED0002;

// Hands out table names that no other worksheet of the corpus carries.
class TableNames {
 public:
  explicit TableNames(Prng& prng) : prng_(prng) {}

  std::string base() {
    for (;;) {
      std::string name(prng_.pick(vocabulary::tableNouns()));
      if (prng_.chance(0.6)) name += prng_.pick(vocabulary::tableSuffixes());
      if (claim(name)) return name;
    }
  }

  // Retries until a suffix gives an unclaimed name; the base itself is already claimed.
  std::string derived(const std::string& base) {
    for (;;) {
      std::string name = base + std::string(prng_.pick(vocabulary::tableSuffixes()));
      if (claim(name)) return name;
    }
  }

 private:
  bool claim(const std::string& name) { return used_.insert(name).second; }

  Prng& prng_;
  std::set<std::string> used_;
};

int notesPosition(Prng& prng, std::size_t dataSheets) {
  // Three workbooks in ten get no notes sheet (-1). The rest place it first (0) or after the last
  // data sheet.
  if (!prng.chance(0.7)) return -1;
  return prng.chance(0.4) ? 0 : static_cast<int>(dataSheets);
}

std::vector<WorkbookPlan> planMany() {
  constexpr int kWorkbooks = 300;
  static constexpr std::array<double, 3> kSheetCountWeights = {0.60, 0.28, 0.12};
  Prng prng(kManySeed);
  TableNames names(prng);
  std::vector<WorkbookPlan> plans;
  for (int i = 0; i < kWorkbooks; ++i) {
    WorkbookPlan plan;
    const std::string base = names.base();
    plan.fileName = base + ".xlsx";
    const std::size_t sheets = 1 + prng.weighted(kSheetCountWeights);
    for (std::size_t s = 0; s < sheets; ++s) {
      // The first sheet carries the file's base name. Sheet counts are 1, 2 or 3 with weights
      // 60/28/12; rows are log-uniform in 50..3000 and columns in 8..40.
      plan.sheets.push_back({s == 0 ? base : names.derived(base),
                             static_cast<std::uint32_t>(prng.logBetween(50, 3000)),
                             static_cast<std::uint32_t>(prng.logBetween(8, 40))});
    }
    plan.notesAt = notesPosition(prng, sheets);
    // The workbook seed is drawn after its sheets, so it depends only on this stream and its
    // position in it.
    plan.seed = prng.next();
    plans.push_back(std::move(plan));
  }
  return plans;
}

std::vector<WorkbookPlan> planBig() {
  constexpr int kWorkbooks = 3;
  Prng prng(kBigSeed);
  TableNames names(prng);
  std::vector<WorkbookPlan> plans;
  for (int i = 0; i < kWorkbooks; ++i) {
    WorkbookPlan plan;
    const std::string base = names.base();
    plan.fileName = base + ".xlsx";
    // Each big workbook has one 200,000-row, 30-column data sheet, with the notes sheet placed
    // first.
    plan.sheets.push_back({base, 200000, 30});
    plan.notesAt = 0;
    plan.seed = prng.next();
    plans.push_back(std::move(plan));
  }
  return plans;
}

}  // namespace

std::optional<std::vector<WorkbookPlan>> planCorpus(std::string_view shape) {
  if (shape == "many") return planMany();
  if (shape == "big") return planBig();
  return std::nullopt;
}

}  // namespace bench
