/*
 * Changes the case of UTF-8 text by way of two sorted tables per direction. A table of full
 * mappings, which can turn one code point into several, is tried first; runs of code points
 * sharing one delta are the fallback. The string functions walk the text through a common loop
 * that settles ASCII by arithmetic and sends the rest to the table search.
 */
#include "base/casemap.h"

#include <algorithm>

#include "base/casemap_table.h"
#include "base/utf8.h"

namespace pingwick {
namespace {

using casemap_detail::CaseFull;
using casemap_detail::CaseRun;

// A run covers every stride-th code point from its first. With first 0x100, count 3 and stride 2,
// 0x102 has offset 2, below 6 and even, so delta is added; 0x103 has offset 3 and comes back
// unchanged.
char32_t simple_map(const CaseRun* runs, std::size_t count, char32_t cp) {
    const CaseRun* end = runs + count;
    const CaseRun* it = std::upper_bound(runs, end, static_cast<std::uint32_t>(cp),
                                         [](std::uint32_t c, const CaseRun& run) { return c < run.first; });
    // The code point lies below the first run, so there is no earlier run to step back to.
    if (it == runs) return cp;
    const CaseRun& run = *(it - 1);
    const std::uint32_t offset = static_cast<std::uint32_t>(cp) - run.first;
    if (offset < static_cast<std::uint32_t>(run.count) * run.stride && offset % run.stride == 0)
        return static_cast<char32_t>(static_cast<std::int64_t>(cp) + run.delta);
    return cp;
}

void append_mapped(std::string& out, char32_t cp, const CaseFull* full, std::size_t full_count, const CaseRun* runs,
                   std::size_t run_count) {
    const CaseFull* end = full + full_count;
    const CaseFull* it = std::lower_bound(full, end, static_cast<std::uint32_t>(cp),
                                          [](const CaseFull& f, std::uint32_t c) { return f.cp < c; });
    if (it != end && it->cp == cp) {
        // Zero slots of the output are unused and must not reach the text as NUL characters.
        for (char32_t c : it->out)
            if (c != 0) utf8::append(out, c);
        return;
    }
    utf8::append(out, simple_map(runs, run_count, cp));
}

// For ASCII the byte is already in the output and the callback may only rewrite the last one;
// otherwise the callback must append the result itself.
template <typename AppendFn>
std::string map_text(std::string_view text, AppendFn append_one) {
    std::string out;
    // Only a starting size, since a mapping can lengthen the text.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) { // ASCII needs no table search
            char c = text[pos++];
            out.push_back(c);
            append_one(out, static_cast<char32_t>(static_cast<unsigned char>(c)), true);
            continue;
        }
        append_one(out, utf8::decode_next(text, pos), false);
    }
    return out;
}

} // namespace

void append_upper_full(std::string& out, char32_t cp) {
    append_mapped(out, cp, casemap_detail::UPPER_FULL, casemap_detail::UPPER_FULL_COUNT, casemap_detail::UPPER_RUNS,
                  casemap_detail::UPPER_RUN_COUNT);
}

void append_lower_full(std::string& out, char32_t cp) {
    append_mapped(out, cp, casemap_detail::LOWER_FULL, casemap_detail::LOWER_FULL_COUNT, casemap_detail::LOWER_RUNS,
                  casemap_detail::LOWER_RUN_COUNT);
}

std::string to_upper_full(std::string_view text) {
    return map_text(text, [](std::string& out, char32_t cp, bool ascii) {
        if (ascii) {
            if (cp >= 'a' && cp <= 'z') out.back() = static_cast<char>(cp - 'a' + 'A');
        } else {
            append_upper_full(out, cp);
        }
    });
}

std::string to_lower_full(std::string_view text) {
    return map_text(text, [](std::string& out, char32_t cp, bool ascii) {
        if (ascii) {
            if (cp >= 'A' && cp <= 'Z') out.back() = static_cast<char>(cp - 'A' + 'a');
        } else {
            append_lower_full(out, cp);
        }
    });
}

// Folds A to Z only; bytes of other characters must match exactly. Folding keeps the length, so
// unequal sizes settle it at once and keep the index inside both views.
bool ascii_iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace pingwick
