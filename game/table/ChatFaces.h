#pragma once

#include <string>

// The twelve faces of the table chat, shared by the sender's panel and every receiver: a face
// travels as its code text (GBK, "#坏笑" ...) and is recognised by an exact comparison. Each
// has a picture stem: the panel's button shows "face_<stem>.png", the table plays the
// animation "facemsg_<stem>" from the frame "face_<stem><number>.png".
//
// Main thread only (the table is built on first use).
namespace ChatFaces {

constexpr int kCount = 12;

struct Face {
    std::string code;  // GBK
    const char* stem;
    int number;        // the first frame of the animation
};

// The face of an index 0..11.
const Face& face(int index);
// The index of the face whose code text equals the (GBK) text, or -1.
int find(const char* text);

std::string buttonFrame(int index);     // "face_huaix.png"
std::string firstFrame(int index);      // "face_huaix0.png"
std::string animationName(int index);   // "facemsg_huaix"

}  // namespace ChatFaces
