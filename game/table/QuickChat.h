#pragma once

#include <string>

// The spoken quick phrases of the table chat. A phrase travels as its full text, so every
// receiver finds which one it is by comparing texts, and plays its sound
// "quick/quickchat_<index>".
//
// Keys by button: 12 the role's phrase (the king's by sex, the guard's man key for both sexes,
// the third group's by sex), 13 to 17 the voice family's phrases ("G_QUICKCHAT_<sex>_PUTONG_%d"
// under the Mandarin voice, "..._FANGYAN_%d" under the dialect). Where a button has two or four
// phrases one is chosen at random, the 48-bit generator reseeded from the clock first.
//
// Main thread only.
namespace QuickChat {

enum Role { kNoRole = 0, kKing = 1, kGuard = 2, kThirdGroup = 3 };
constexpr int kWoman = 1;       // any other sex is a man
constexpr int kRoleButton = 12;
constexpr int kFirstButton = 13;
constexpr int kLastButton = 17;
constexpr int kLastSound = 16;

// Reseeds from the clock and takes one of two (parity: odd gives the second) or one of
// 0, 3, 4 and 10 (the value mod 4).
int chooseOfTwo(int first, int second);
int chooseOfFour();

// The string key of a button's phrase for the sender's sex and role (the role matters only to
// button 12) and the table's voice (1 Mandarin); "" for button 12 without a role or an
// unknown button.
std::string phraseKey(int button, int sex, int role, int voice);

// The sound index 0..16 of a received GBK text under the receiver's voice, or -1. Compared
// with the GBK form of every phrase in the order of the sound indexes.
int soundIndex(const char* gbkText, int voice);

}  // namespace QuickChat
