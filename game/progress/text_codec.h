#pragma once
// The text encodings of the stored composite values: decimal integers joined by ":".
// Parsing is strict: every field must be a whole decimal integer that fits its type; anything
// else (an empty text included) is an error, so a damaged value is never half-read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace brondix {

struct Date {
    int day = 1;
    int month = 1;
    int year = 1;
    bool operator==(const Date&) const = default;
};

// Calendar order: year, then month, then day.
inline bool IsEarlier(const Date& a, const Date& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

std::string ArrayToString(const std::vector<uint8_t>& array);
// Each field is parsed as a signed 32-bit integer and keeps its low 8 bits ("300" gives 44).
bx::Result<std::vector<uint8_t>> StringToArray(std::string_view input);

std::string LongArrayToString(const std::vector<int64_t>& array);
bx::Result<std::vector<int64_t>> StringToLongArray(std::string_view input);

// Plain decimal fields; empty input gives one empty field (which then fails to parse).
std::vector<std::string> SplitFields(std::string_view input);
bx::Result<int32_t> ParseInt32(std::string_view field);
bx::Result<int64_t> ParseInt64(std::string_view field);

// day:month:year without leading zeros; reading checks that the fields form a real date.
std::string DateToString(const Date& date);
bx::Result<Date> StringToDate(std::string_view input);
bool IsValidDate(const Date& date);

}  // namespace brondix
