/*
 * Turns a Column's value kind into the text of one data cell. Every choice is drawn from the
 * caller's Prng, so the same seed yields the same bytes. appendValue dispatches on the kind, and
 * the helpers append straight to `out`. Chinese text is built by slicing fixed-width characters
 * out of the vocabulary pools.
 */
#include "maker/cell_values.h"

#include <charconv>

#include "maker/vocabulary.h"

namespace bench {
namespace {

// Each pool character is taken as three UTF-8 bytes, so pools must hold only such characters or
// the slices would split them.
constexpr int kHanBytes = 3;

void appendInt(std::int64_t v, std::string& out) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

void appendHanChar(Prng& prng, std::string_view pool, std::string& out) {
  const auto count = static_cast<std::int64_t>(pool.size() / kHanBytes);
  out.append(
      pool.substr(static_cast<std::size_t>(prng.between(0, count - 1)) * kHanBytes, kHanBytes));
}

// 0.15, 2.5, 17: a few decimal places, trailing zeros dropped as a spreadsheet stores them.
void appendDecimal(Prng& prng, std::int64_t magnitude, std::string& out) {
  const int places = static_cast<int>(prng.between(1, 4));
  std::int64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  std::int64_t v = prng.between(0, magnitude * scale);
  std::int64_t whole = v / scale;
  std::int64_t frac = v % scale;
  appendInt(whole, out);
  if (frac == 0) return;
  // Adding scale keeps leading zeros: frac 5 with scale 100 gives "105", then "05", so 2.05 rather
  // than 2.5. Likewise v 1530 with scale 100 gives whole 15 and digits "30", trimmed to "3", so
  // 15.3.
  std::string digits = std::to_string(frac + scale).substr(1);
  while (digits.back() == '0') digits.pop_back();
  out += '.';
  out += digits;
}

void appendPreciseReal(Prng& prng, std::int64_t magnitude, std::string& out) {
  char buf[32];
  // to_chars without a precision writes the shortest text that reads back as the same double.
  const double v = prng.unit() * static_cast<double>(magnitude);
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

void appendShortName(Prng& prng, std::string& out) {
  const auto pool = vocabulary::hanCharacters();
  // Four in ten come from a narrow pool, so names repeat the way real tables repeat them.
  const auto narrow = pool.substr(0, 24 * kHanBytes);
  const bool common = prng.chance(0.4);
  const int chars = common ? 2 : static_cast<int>(prng.between(2, 5));
  for (int i = 0; i < chars; ++i) appendHanChar(prng, common ? narrow : pool, out);
}

void appendDescription(Prng& prng, std::string& out) {
  // Length is log-uniform in 6..64, so short descriptions are far more common than under a uniform
  // draw.
  appendHanText(prng, static_cast<int>(prng.logBetween(6, 64)), out);
  // About 15% gain a number-and-percent tail, half of them after a line break. About 10% gain a
  // second line of text.
  if (prng.chance(0.15)) {
    out += prng.chance(0.5) ? "\n" : "，提升";
    appendInt(prng.between(1, 500), out);
    out += '%';
  }
  if (prng.chance(0.1)) {
    out += '\n';
    appendHanText(prng, static_cast<int>(prng.between(4, 20)), out);
  }
}

void appendAssetKey(Prng& prng, std::string& out) {
  out += prng.pick(vocabulary::asciiKeyStems());
  out += '_';
  appendInt(prng.between(1, 99999), out);
}

void appendIntList(Prng& prng, const Column& c, std::string& out) {
  const auto n = prng.between(1, c.listMax);
  for (std::int64_t i = 0; i < n; ++i) {
    if (i > 0) out += ',';
    appendInt(prng.between(c.lo, c.hi), out);
  }
}

}  // namespace

void appendHanText(Prng& prng, int chars, std::string& out) {
  const auto pool = vocabulary::hanCharacters();
  const auto punct = vocabulary::hanPunctuation();
  int sinceStop = 0;
  for (int i = 0; i < chars; ++i) {
    // Punctuation may appear only after more than five characters since the last stop, and then
    // with chance 0.12.
    if (sinceStop > 5 && prng.chance(0.12)) {
      appendHanChar(prng, punct, out);
      sinceStop = 0;
    } else {
      appendHanChar(prng, pool, out);
      ++sinceStop;
    }
  }
}

CellKind appendValue(Prng& prng, const Column& c, std::uint32_t row, std::string& out) {
  if (c.kind == ValueKind::sequentialId) {
    // Ids ignore emptyShare and draw nothing from the Prng: data row 0 is 100001 and row 4 is
    // 100005.
    appendInt(100001 + static_cast<std::int64_t>(row), out);
    return CellKind::number;
  }
  // The gap draw happens only when emptyShare is positive, so gapless columns consume one fewer
  // random number per cell.
  if (c.emptyShare > 0 && prng.chance(c.emptyShare)) return CellKind::empty;
  switch (c.kind) {
    case ValueKind::sequentialId:
    case ValueKind::integer:
      appendInt(prng.between(c.lo, c.hi), out);
      return CellKind::number;
    case ValueKind::decimal:
      appendDecimal(prng, c.hi, out);
      return CellKind::number;
    case ValueKind::preciseReal:
      appendPreciseReal(prng, c.hi, out);
      return CellKind::number;
    case ValueKind::shortName:
      appendShortName(prng, out);
      return CellKind::text;
    case ValueKind::description:
      appendDescription(prng, out);
      return CellKind::text;
    case ValueKind::assetKey:
      appendAssetKey(prng, out);
      return CellKind::text;
    case ValueKind::enumWord:
      out += prng.pick(vocabulary::enumWords());
      return CellKind::text;
    case ValueKind::intList:
      appendIntList(prng, c, out);
      return CellKind::text;
  }
  return CellKind::empty;
}

}  // namespace bench
