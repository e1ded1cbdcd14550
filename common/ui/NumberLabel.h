#pragma once

#include <string>
#include <vector>

#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"

// A decimal number drawn with one picture per digit from a sprite sheet: the frame
// prefix + digit + ".png", left to right, as wide as the digits together and as tall as the
// tallest. A minus sign before the first digit shows as the frame prefix + "-.png", so a
// negative number never reads as its positive value; other characters are skipped.
//
// Main thread only.
class NumberLabel : public engine::Sprite {
public:
    static constexpr unsigned kBatchCapacity = 29;

    static NumberLabel* createWithString(const char* text, const char* plist, const char* texture,
                                         const char* prefix);
    static NumberLabel* create(const char* plist, const char* texture, const char* prefix);
    bool initWithString(const char* text, const char* plist, const char* texture,
                        const char* prefix);

    void setString(const char* text);
    void setNumber(int number);
    // The characters shown, in order.
    const std::vector<char>& getDigits() const { return digits_; }
    engine::SpriteBatchNode* getBatchNode() const { return batch_; }

    void splitString(const char* text);
    void addNumber();

private:
    std::vector<char> digits_;
    std::string prefix_;
    engine::SpriteBatchNode* batch_ = nullptr;  // a child
};
