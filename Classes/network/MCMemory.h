#pragma once

// A new block (delete[]) of length + 1 bytes: the bytes and a terminating zero.
char* mc_memndup(const char* src, int length);
// A new block (delete[]) holding a copy of the C string.
char* mc_strdup(const char* text);
