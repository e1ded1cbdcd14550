#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// Fills the blanks of a string-table text from the arguments given, never through printf: a
// text read from a file must not decide what is read from the call's arguments.
//
// Blanks: "%d" with an optional zero flag and width ("%d", "%2d", "%02d") takes a number,
// "%s" takes a text, "%%" is a percent sign. A text with any other conversion, with a blank
// whose argument is missing or of the other kind, is given back unfilled, and the key is
// logged (never the arguments). Arguments beyond the last blank are not used.
//
// Main thread only (reads the string table).
class TextArg {
public:
    TextArg(int value) : number_(value), isNumber_(true) {}
    TextArg(long value) : number_(value), isNumber_(true) {}
    TextArg(long long value) : number_(value), isNumber_(true) {}
    TextArg(const char* text) : text_(text ? text : ""), isNumber_(false) {}
    TextArg(const std::string& text) : text_(text), isNumber_(false) {}

    bool isNumber() const { return isNumber_; }
    int64_t number() const { return number_; }
    const std::string& text() const { return text_; }

private:
    int64_t number_ = 0;
    std::string text_;
    bool isNumber_;
};

// The text as filled, or the text itself when it cannot be filled; `key` names it in the log.
std::string fillText(const std::string& key, const std::string& text,
                     std::initializer_list<TextArg> args);
// The same for the text of a string key.
std::string fillString(const std::string& key, std::initializer_list<TextArg> args);
