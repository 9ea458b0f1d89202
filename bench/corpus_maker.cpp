// corpus_maker SHAPE DIR: writes the benchmark corpus of SHAPE ("many" or "big") into DIR and
// prints its totals. corpus_maker types: prints the field types the corpus uses, as the
// comma-separated list that sheetgen's -allType takes. The corpus depends on nothing but the shape:
// the same bytes every run. DIR is filled under a temporary name and renamed at the end, so a DIR
// that exists is whole. Workbooks are made on two threads; each draws from its own seed, so the
// bytes do not depend on which thread made it.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "maker/column.h"
#include "maker/corpus_plan.h"
#include "maker/workbook_maker.h"

namespace fs = std::filesystem;

namespace {

struct Totals {
  std::uint64_t workbooks = 0;
  std::uint64_t worksheets = 0;
  std::uint64_t cells = 0;
  std::uint64_t xmlBytes = 0;
  std::uint64_t xlsxBytes = 0;
};

double megabytes(std::uint64_t bytes) { return static_cast<double>(bytes) / 1e6; }

void printTotals(const Totals& t, double seconds) {
  std::printf("workbooks %llu, data worksheets %llu, cells %llu (%.2f M)\n",
              static_cast<unsigned long long>(t.workbooks),
              static_cast<unsigned long long>(t.worksheets),
              static_cast<unsigned long long>(t.cells), static_cast<double>(t.cells) / 1e6);
  std::printf("xlsx %.1f MB, xml %.1f MB (%.2fx), made in %.1f s\n", megabytes(t.xlsxBytes),
              megabytes(t.xmlBytes),
              static_cast<double>(t.xmlBytes) / static_cast<double>(t.xlsxBytes), seconds);
}

constexpr int kThreads = 2;

// Makes every planned workbook in dir; gives the first error text met.
std::optional<std::string> makeAll(const std::vector<bench::WorkbookPlan>& plans,
                                   const fs::path& dir, Totals& totals) {
  std::atomic<std::size_t> next{0};
  std::mutex lock;
  std::optional<std::string> firstError;
  auto worker = [&] {
    for (std::size_t i = next++; i < plans.size(); i = next++) {
      bench::WorkbookStats stats;
      auto error = bench::makeWorkbook(plans[i], dir.string(), stats);
      const auto bytes = error ? 0 : fs::file_size(dir / plans[i].fileName);
      std::lock_guard guard(lock);
      if (error) {
        if (!firstError) firstError = std::move(error);
        continue;
      }
      ++totals.workbooks;
      totals.worksheets += plans[i].sheets.size();
      totals.cells += stats.cells;
      totals.xmlBytes += stats.xmlBytes;
      totals.xlsxBytes += bytes;
    }
  };
  std::vector<std::jthread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(worker);
  threads.clear();  // joins
  return firstError;
}

bool prepare(const fs::path& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!ec) fs::create_directories(dir, ec);
  if (ec) std::fprintf(stderr, "corpus_maker: %s: %s\n", dir.c_str(), ec.message().c_str());
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "types") {
    std::printf("%s\n", bench::corpusTypeList().c_str());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: corpus_maker many|big DIR | corpus_maker types\n");
    return 2;
  }
  const auto plans = bench::planCorpus(argv[1]);
  if (!plans) {
    std::fprintf(stderr, "corpus_maker: unknown shape %s (many or big)\n", argv[1]);
    return 2;
  }
  const fs::path target = argv[2];
  const fs::path partial = target.string() + ".partial";
  if (!prepare(partial)) return 1;

  const auto start = std::chrono::steady_clock::now();
  Totals totals;
  if (auto error = makeAll(*plans, partial, totals)) {
    std::fprintf(stderr, "corpus_maker: %s\n", error->c_str());
    return 1;
  }

  std::error_code ec;
  fs::remove_all(target, ec);
  fs::rename(partial, target, ec);
  if (ec) {
    std::fprintf(stderr, "corpus_maker: %s: %s\n", target.c_str(), ec.message().c_str());
    return 1;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  printTotals(totals, took.count());
  return 0;
}
