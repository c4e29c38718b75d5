// Mutator: the repeatable damage done to a text file by the readers' fuzz test. From one seed it
// stacks a few mutations: bit and byte flips, digits inserted and deleted, whitespace tokens
// duplicated, removed and swapped, signs flipped, numbers nudged or made extreme, truncation at
// every length class and junk bytes. Owns only its generator; the same seed gives the same file.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class Mutator {
  public:
    explicit Mutator(uint32_t seed);

    // `text` after one to a few stacked mutations.
    std::string mutate(const std::string& text);

  private:
    struct Span {
        size_t begin;
        size_t end; // one past the last character
    };

    // A whole number from 0 to n - 1, the same on every platform (the standard distributions
    // are not). n > 0.
    size_t below(size_t n);
    // Which of `count` > 0 tokens to mutate, leaning towards the file's first ones.
    size_t pick(size_t count);
    void mutateOnce(std::string& text);
    // Whitespace-separated tokens, and those of them that read as whole numbers.
    static std::vector<Span> tokens(const std::string& text);
    static std::vector<Span> numbers(const std::string& text);

    void flipBit(std::string& text);
    void setByte(std::string& text);
    void insertDigits(std::string& text);
    void deleteDigit(std::string& text);
    void duplicateToken(std::string& text);
    void removeToken(std::string& text);
    void swapTokens(std::string& text);
    void flipSign(std::string& text);
    void nudgeNumber(std::string& text);
    void extremeNumber(std::string& text);
    void truncate(std::string& text);
    void insertJunk(std::string& text);
    void breakLine(std::string& text);

    std::mt19937 generator;
};
