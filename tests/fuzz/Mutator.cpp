/*
 * Makes damaged copies of whitespace-separated text. mutate() copies its input, draws a number of
 * rounds and passes the copy through mutateOnce() that many times, so later rounds work on what
 * earlier ones left. A round runs one mutation drawn from a table, which edits the text in place,
 * either as raw bytes or through the spans that tokens() and numbers() return. Spans are offsets
 * into the text as it was scanned, so they go stale once it changes, and a mutation that needs
 * them scans afresh. The choices all come from one generator through below(), so a result depends
 * on the seed and on the draws made before it.
 */
#include "Mutator.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {
// Stacked mutations per file: one in half the files, two in a quarter, up to MAX_ROUNDS in the
// rest, so single faults stay easy to read and combinations still come up.
constexpr size_t MAX_ROUNDS = 6;
constexpr size_t MAX_INSERTED_DIGITS = 12;
constexpr size_t MAX_JUNK_BYTES = 8;
constexpr long long MAX_NUDGE = 2;
// Half the mutations of a token fall among the first HEAD_TOKENS: every format here opens with
// the sizes that decide what the rest of the file means.
constexpr size_t HEAD_TOKENS = 16;

// The edges of int and of the readers' own bounds, numbers that do not fit any integer, and
// forms that formatted input reads only in part.
const char* const EXTREME_NUMBERS[] = {
    "0",
    "-1",
    "1",
    "2",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967295",
    "4294967296",
    "9223372036854775807",
    "18446744073709551616",
    "99999999999999999999999999",
    "8192",
    "16384",
    "16385",
    "32768",
    "46341",
    "65536",
    "1000000",
    "0000000000000000000000000001",
    "+7",
    "0x10",
    "1e3",
    "3.5",
    "-0",
};

// Bytes that mean something to formatted input, besides any byte at all.
const char JUNK_BYTES[] = {'\0', '\n', '\r', '\t', ' ', '[',    ']',   '-',
                           '+',  '.',  'e',  'x',  '#', '\x7f', '\xff'};

// Accepts an optional sign followed by decimal digits only, so "-12" and "+7" pass while "0x10",
// "1e3" and "3.5" do not. Tokens of those last forms, once put in by extremeNumber(), are no
// longer targets for the number mutations.
bool isNumber(const std::string& text, size_t begin, size_t end) {
    size_t at = begin;
    if (at < end && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    // An empty range or a lone sign has no digits and is not a number.
    if (at == end) {
        return false;
    }
    for (; at < end; ++at) {
        if (std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
            return false;
        }
    }
    return true;
}
} // namespace

Mutator::Mutator(uint32_t seed) : generator(seed) {}

// Gives 0 to n - 1. `n` must not be 0, since it is the divisor; callers check for empty lists or
// pass size + 1 when the end of the text is a valid choice.
size_t Mutator::below(size_t n) {
    return static_cast<size_t>(generator()) % n;
}

// Picks an index into a list of `count` spans, which must not be 0. With 100 spans, one of the
// first 16 has a chance of 1/2 * 1/16 + 1/2 * 1/100, about 3.6%, against 0.5% for a later one. Up
// to 16 spans, both branches draw from the same range.
size_t Mutator::pick(size_t count) {
    return below(2) == 0 ? below(std::min(count, HEAD_TOKENS)) : below(count);
}

std::string Mutator::mutate(const std::string& text) {
    std::string result = text;
    size_t rounds = 1;
    const size_t draw = below(4);
    if (draw == 2) {
        rounds = 2;
    } else if (draw == 3) {
        // below(4) adds 0 to 3, giving 3 to 6 rounds.
        rounds = 3 + below(MAX_ROUNDS - 2);
    }
    for (size_t i = 0; i < rounds; ++i) {
        mutateOnce(result);
    }
    return result;
}

// Applies one mutation, which may leave the text as it was, for instance when it needs a number
// and there is none. The table's size and order decide what a draw means, so changing either
// changes the output for a given seed.
void Mutator::mutateOnce(std::string& text) {
    using Mutation = void (Mutator::*)(std::string&);
    static const Mutation MUTATIONS[] = {
        &Mutator::flipBit,        &Mutator::setByte,       &Mutator::insertDigits, &Mutator::deleteDigit,
        &Mutator::duplicateToken, &Mutator::removeToken,   &Mutator::swapTokens,   &Mutator::flipSign,
        &Mutator::nudgeNumber,    &Mutator::extremeNumber, &Mutator::truncate,     &Mutator::insertJunk,
        &Mutator::breakLine,
    };
    (this->*MUTATIONS[below(std::size(MUTATIONS))])(text);
}

// Splits on whitespace into half-open spans, `end` being one past the last byte. The cast to
// unsigned char is needed because isspace() is undefined for negative values, which mutated bytes
// can have.
std::vector<Mutator::Span> Mutator::tokens(const std::string& text) {
    std::vector<Span> spans;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
            ++at;
        }
        const size_t begin = at;
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) == 0) {
            ++at;
        }
        // Trailing whitespace leaves an empty range here, which is dropped, so a span holds at
        // least one byte.
        if (at > begin) {
            spans.push_back({begin, at});
        }
    }
    return spans;
}

std::vector<Mutator::Span> Mutator::numbers(const std::string& text) {
    std::vector<Span> spans;
    for (const Span& span : tokens(text)) {
        if (isNumber(text, span.begin, span.end)) {
            spans.push_back(span);
        }
    }
    return spans;
}

void Mutator::flipBit(std::string& text) {
    if (!text.empty()) {
        // The mask has one bit set, 1 to 128, so exactly one bit of the byte changes.
        text[below(text.size())] ^= static_cast<char>(1u << below(8));
    }
}

void Mutator::setByte(std::string& text) {
    if (!text.empty()) {
        text[below(text.size())] = static_cast<char>(below(256));
    }
}

// Adds 1 to 12 digits. With numbers present, three times in four they go at the end of one: "12"
// with "345" added becomes "12345".
void Mutator::insertDigits(std::string& text) {
    const std::vector<Span> spans = numbers(text);
    // Mostly inside a number, where it grows the value; sometimes anywhere.
    const size_t at =
        !spans.empty() && below(4) != 0 ? spans[pick(spans.size())].end : below(text.size() + 1);
    std::string digits;
    const size_t count = 1 + below(MAX_INSERTED_DIGITS);
    for (size_t i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + below(10));
    }
    text.insert(at, digits);
}

void Mutator::deleteDigit(std::string& text) {
    std::vector<size_t> digits;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            digits.push_back(i);
        }
    }
    if (!digits.empty()) {
        text.erase(digits[below(digits.size())], 1);
    }
}

// The copy follows the original after a space, so "3 4" can become "3 3 4" and later values move
// one place along.
void Mutator::duplicateToken(std::string& text) {
    const std::vector<Span> spans = tokens(text);
    if (!spans.empty()) {
        const Span span = spans[pick(spans.size())];
        text.insert(span.end, " " + text.substr(span.begin, span.end - span.begin));
    }
}

// The whitespace on both sides stays, so neighbours do not merge: "3 4 5" without the 4 still
// reads as two tokens.
void Mutator::removeToken(std::string& text) {
    const std::vector<Span> spans = tokens(text);
    if (!spans.empty()) {
        const Span span = spans[pick(spans.size())];
        text.erase(span.begin, span.end - span.begin);
    }
}

void Mutator::swapTokens(std::string& text) {
    const std::vector<Span> spans = tokens(text);
    if (spans.size() < 2) {
        return;
    }
    size_t first = pick(spans.size());
    size_t second = pick(spans.size());
    if (first == second) {
        return;
    }
    if (first > second) {
        std::swap(first, second);
    }
    const Span a = spans[first];
    const Span b = spans[second];
    // Both tokens are copied out before either replacement, as they may differ in length and the
    // first replacement shifts what follows it.
    const std::string tokenA = text.substr(a.begin, a.end - a.begin);
    const std::string tokenB = text.substr(b.begin, b.end - b.begin);
    // The later one first, so that the earlier span still holds.
    text.replace(b.begin, b.end - b.begin, tokenA);
    text.replace(a.begin, a.end - a.begin, tokenB);
}

void Mutator::flipSign(std::string& text) {
    const std::vector<Span> spans = numbers(text);
    if (spans.empty()) {
        return;
    }
    const Span span = spans[pick(spans.size())];
    if (text[span.begin] == '-') {
        text.erase(span.begin, 1);
    } else {
        text.insert(span.begin, "-");
    }
}

// Moves a number by 1 or 2 either way, so 8 becomes 6, 7, 9 or 10. It is rewritten from its value,
// which drops a plus sign and leading zeros.
void Mutator::nudgeNumber(std::string& text) {
    const std::vector<Span> spans = numbers(text);
    if (spans.empty()) {
        return;
    }
    const Span span = spans[pick(spans.size())];
    const std::string token = text.substr(span.begin, span.end - span.begin);
    // strtoll() sets errno on overflow but does not clear it on success, so an old error would
    // look like a new one. A number too big for long long is left alone.
    errno = 0;
    const long long value = std::strtoll(token.c_str(), nullptr, 10);
    if (errno != 0) {
        return;
    }
    const long long step = 1 + static_cast<long long>(below(MAX_NUDGE));
    const long long nudged = below(2) == 0 ? value - step : value + step;
    text.replace(span.begin, span.end - span.begin, std::to_string(nudged));
}

void Mutator::extremeNumber(std::string& text) {
    const std::vector<Span> spans = numbers(text);
    const std::string extreme = EXTREME_NUMBERS[below(std::size(EXTREME_NUMBERS))];
    if (spans.empty()) {
        // The spaces make the value a token of its own, even when it lands inside another.
        text.insert(below(text.size() + 1), " " + extreme + " ");
        return;
    }
    const Span span = spans[pick(spans.size())];
    text.replace(span.begin, span.end - span.begin, extreme);
}

void Mutator::truncate(std::string& text) {
    const std::vector<Span> spans = tokens(text);
    size_t length = text.size();
    switch (below(7)) {
    case 0:
        length = 0;
        break;
    case 1:
        length = 1;
        break;
    case 2:
        length = text.empty() ? 0 : text.size() - 1;
        break;
    case 3: // just before a token
        length = spans.empty() ? 0 : spans[pick(spans.size())].begin;
        break;
    case 4: // just after a token
        length = spans.empty() ? 0 : spans[pick(spans.size())].end;
        break;
    case 5: { // inside a token
        if (!spans.empty()) {
            const Span span = spans[pick(spans.size())];
            // Keeps 0 to length - 1 bytes of the token, so a one-byte token is cut off whole.
            length = span.begin + below(span.end - span.begin);
        }
        break;
    }
    default:
        length = below(text.size() + 1);
        break;
    }
    // The cap matters for empty text, where a length of 1 would make resize() add a NUL byte.
    text.resize(std::min(length, text.size()));
}

void Mutator::insertJunk(std::string& text) {
    const size_t count = 1 + below(MAX_JUNK_BYTES);
    std::string junk;
    for (size_t i = 0; i < count; ++i) {
        // Half the bytes come from the list, half from the full byte range. NUL is appended like
        // any other, as std::string carries its own length.
        junk += below(2) == 0 ? JUNK_BYTES[below(std::size(JUNK_BYTES))] : static_cast<char>(below(256));
    }
    text.insert(below(text.size() + 1), junk);
}

void Mutator::breakLine(std::string& text) {
    // Line breaks matter where a reader takes the rest of a line as a whole.
    std::vector<size_t> breaks;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            breaks.push_back(i);
        }
    }
    if (!breaks.empty() && below(2) == 0) {
        // Joins two lines; text with no line breaks gets one inserted instead.
        text.erase(breaks[below(breaks.size())], 1);
    } else {
        text.insert(below(text.size() + 1), "\n");
    }
}
