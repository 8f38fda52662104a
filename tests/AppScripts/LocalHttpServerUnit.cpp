// The engine's small test HTTP server, built into these tests too (torn and failing downloads).
#include "tests/Engine/Net/LocalHttpServer.cpp"
