/*
 * Converts byte arrays, 64-bit arrays and dates to colon-joined text and back. Writing joins the
 * numbers; reading splits the text first and gives each field to one strict parser, so the first
 * bad field ends the read with an error that quotes it. Dates also need exactly three fields and
 * must exist in the calendar.
 */
#include "game/progress/text_codec.h"

#include <charconv>

namespace brondix {

namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) on chained string + at -O3.
std::string Message(std::string_view field, const char* tail) {
    std::string m;
    m.reserve(field.size() + 48);
    m.append("\"").append(field).append("\" ").append(tail);
    return m;
}

template <class Int>
bx::Result<Int> ParseDecimal(std::string_view field, const char* what) {
    Int value{};
    const char* first = field.data();
    const char* last = field.data() + field.size();
    // from_chars takes no leading '+' and no blanks: the stored texts never hold them.
    auto [end, ec] = std::from_chars(first, last, value, 10);
    // from_chars stops at the first character it cannot use and still reports success, so "12x" is
    // caught only by the end test; a number too large for Int shows in ec.
    if (field.empty() || ec != std::errc() || end != last)
        return bx::Error{Message(field, what)};
    return value;
}

template <class T, class Conv>
std::string Join(const std::vector<T>& array, Conv conv) {
    std::string out;
    for (size_t i = 0; i < array.size(); ++i) {
        if (i) out += ':';
        out += conv(array[i]);
    }
    return out;
}

}  // namespace

std::vector<std::string> SplitFields(std::string_view input) {
    std::vector<std::string> fields;
    size_t start = 0;
    // Gives one field more than there are colons: "1::2" splits into "1", an empty field and "2",
    // and a trailing colon adds an empty last field.
    while (true) {
        size_t colon = input.find(':', start);
        fields.emplace_back(input.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    return fields;
}

bx::Result<int32_t> ParseInt32(std::string_view field) { return ParseDecimal<int32_t>(field, "is not a 32-bit decimal integer"); }
bx::Result<int64_t> ParseInt64(std::string_view field) { return ParseDecimal<int64_t>(field, "is not a 64-bit decimal integer"); }

std::string ArrayToString(const std::vector<uint8_t>& array) {
    return Join(array, [](uint8_t b) { return std::to_string(unsigned(b)); });
}

bx::Result<std::vector<uint8_t>> StringToArray(std::string_view input) {
    std::vector<uint8_t> out;
    for (const auto& f : SplitFields(input)) {
        auto v = ParseInt32(f);
        if (!v) return bx::Error{v.error()};
        // Going through unsigned keeps the low bits of a negative number too: -1 becomes 255, and
        // is written back as 255.
        out.push_back(uint8_t(uint32_t(v.value()) & 0xffu));
    }
    return out;
}

std::string LongArrayToString(const std::vector<int64_t>& array) {
    return Join(array, [](int64_t v) { return std::to_string(v); });
}

bx::Result<std::vector<int64_t>> StringToLongArray(std::string_view input) {
    std::vector<int64_t> out;
    for (const auto& f : SplitFields(input)) {
        auto v = ParseInt64(f);
        if (!v) return bx::Error{v.error()};
        out.push_back(v.value());
    }
    return out;
}

bool IsValidDate(const Date& d) {
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    // The month was checked above, so the index stays within the table. February gets its extra
    // day in 2024 and 2000, but not in 1900.
    int days = kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
    return d.day <= days;
}

std::string DateToString(const Date& d) {
    return std::to_string(d.day) + ":" + std::to_string(d.month) + ":" + std::to_string(d.year);
}

bx::Result<Date> StringToDate(std::string_view input) {
    auto fields = SplitFields(input);
    // An extra field is refused as well, so a text like "6:11:2017:0" is no date.
    if (fields.size() != 3) return bx::Error{Message(input, "is not a day:month:year date")};
    int32_t parts[3];
    for (int i = 0; i < 3; ++i) {
        auto v = ParseInt32(fields[i]);
        if (!v) return bx::Error{v.error()};
        parts[i] = v.value();
    }
    // Relies on Date declaring day, month and year in the order of the text.
    Date d{parts[0], parts[1], parts[2]};
    if (!IsValidDate(d)) return bx::Error{Message(input, "is not a calendar date")};
    return d;
}

}  // namespace brondix
