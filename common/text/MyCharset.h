#pragma once

// Character counts of texts typed by the player.
class MyCharset {
public:
    MyCharset() {}
    ~MyCharset() {}

    // The number of characters of a UTF-8 text: the bytes that are not continuation bytes.
    static int getUtf8StrLen(const char* text);
    // The number of bytes from 1 to 127.
    static int getANSIPartLenFromUtf8Str(const char* text);
    // The length of the text in bytes.
    static int getGBKStrlen(const char* text);
};
