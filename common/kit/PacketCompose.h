#pragma once

#include <cstddef>

class CBuffer;
class CPackager;
struct REQUEST;
struct _tagCONTEXT_HEAD;

// Pieces of the older packet format: a body cut into pieces, each a 32-bit length (native
// byte order) followed by that many bytes.

// Appends the pieces of at most chunk bytes of src to dest; returns their number (0 for an
// empty src or a chunk of 0).
int ZekComposePacket(const CBuffer& src, CBuffer& dest, size_t chunk);
// Appends the joined bytes of the pieces in src to dest; returns 1, or 0 when a piece is
// longer than maxChunk or cut short.
int ZekDecomposePacket(const CBuffer& src, CBuffer& dest, size_t maxChunk);

// Reads a message of the older format: a 24-byte context head, then a composed, packaged
// body that unpacks to words 0 to 6 of a REQUEST (28 bytes), the 32-bit payload length and
// the payload. Fills head and request (pData a new block, see REQUEST); returns 1, or 0 and
// leaves both untouched when the message does not check out.
int ZekConstructRequest(const CBuffer& src, CPackager& packager, size_t maxChunk,
                        _tagCONTEXT_HEAD* head, REQUEST* request);
