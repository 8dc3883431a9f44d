// Layout of the generated case-mapping table (casemap_table.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pingwick::casemap_detail {

// Code points first, first + stride, ... (count of them) map to cp + delta.
struct CaseRun {
    std::uint32_t first;
    std::uint16_t count;
    std::uint8_t stride;
    std::int32_t delta;
};

// A mapping to up to three code points (unused ones 0); sorted by cp.
struct CaseFull {
    std::uint32_t cp;
    char32_t out[3];
};

// Sorted by first; the runs do not overlap.
extern const CaseRun UPPER_RUNS[];
extern const std::size_t UPPER_RUN_COUNT;
extern const CaseRun LOWER_RUNS[];
extern const std::size_t LOWER_RUN_COUNT;
extern const CaseFull UPPER_FULL[];
extern const std::size_t UPPER_FULL_COUNT;
extern const CaseFull LOWER_FULL[];
extern const std::size_t LOWER_FULL_COUNT;

} // namespace pingwick::casemap_detail
