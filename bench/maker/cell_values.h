// Data cell values: what a designer would type into a column of a given kind.
#pragma once

#include <cstdint>
#include <string>

#include "maker/column.h"
#include "maker/prng.h"

namespace bench {

enum class CellKind { empty, number, text };

// Appends the value of the data cell in zero-based data row `row` of column `c` to `out`
// and tells how it is stored: a number inline, a text as a shared string, or no cell.
CellKind appendValue(Prng& prng, const Column& c, std::uint32_t row, std::string& out);

// A run of Chinese text of about `chars` characters with punctuation now and then.
void appendHanText(Prng& prng, int chars, std::string& out);

}  // namespace bench
