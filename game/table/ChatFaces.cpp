/*
 * Converts the twelve codes from UTF-8 to GBK on first use and keeps them in one static array that
 * the lookups below read. A received text becomes an index through find, and the index becomes
 * frame and animation names through the other functions.
 */
#include "game/table/ChatFaces.h"

#include <array>
#include <cstring>

#include "common/text/Charset.h"

namespace {

constexpr int kToGbk = 2;

struct Entry {
    const char* code;  // UTF-8 here; the table keeps GBK
    const char* stem;
};

constexpr Entry kEntries[ChatFaces::kCount] = {
    {"#坏笑", "huaix"}, {"#耍酷", "ku"},    {"#拍砖", "paiz"},  {"#好色", "se"},
    {"#无辜", "wg"},    {"#爱钱", "aiq"},   {"#发怒", "cy"},    {"#鄙视", "bs"},
    {"#好衰", "shuai"}, {"#大哭", "daku"},  {"#加油", "jiayou"}, {"#惊吓", "jinxia"},
};

const std::array<ChatFaces::Face, ChatFaces::kCount>& table() {
    static const std::array<ChatFaces::Face, ChatFaces::kCount> faces = [] {
        std::array<ChatFaces::Face, ChatFaces::kCount> made;
        for (int i = 0; i < ChatFaces::kCount; ++i) {
            const char* code = kEntries[i].code;
            made[i] = {Charset::convert(kToGbk, code, std::strlen(code)), kEntries[i].stem, 0};
        }
        return made;
    }();
    return faces;
}

}  // namespace

namespace ChatFaces {

const Face& face(int index) {
    // at() throws std::out_of_range for an index outside 0..11, and so do the name functions,
    // which come through here.
    return table().at(index);
}

int find(const char* text) {
    // Comparing a std::string with a null pointer is undefined, so null is answered first.
    if (!text) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (table()[i].code == text) return i;
    }
    return -1;
}

std::string buttonFrame(int index) {
    return std::string("face_") + face(index).stem + ".png";
}

std::string firstFrame(int index) {
    return std::string("face_") + face(index).stem + std::to_string(face(index).number) + ".png";
}

std::string animationName(int index) {
    return std::string("facemsg_") + face(index).stem;
}

}  // namespace ChatFaces
