// The engine's test HTTP server on 127.0.0.1, shared with the loader tests.
#include "tests/Engine/Net/LocalHttpServer.cpp"
