// The HTTP client tests' loopback server, built into this suite too: the version service.
#include "tests/platform/http/LoopbackHttpServer.cpp"
