#pragma once
// Drives the HTTP client the way frames would, until a condition holds (at most 20 s).
#include <chrono>
#include <thread>

#include "Engine/Net/HttpClient.h"

namespace NetTest {

template <class Pred>
bool PollUntil(Pred pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred() && std::chrono::steady_clock::now() < deadline) {
        Engine::Net::HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
}

}  // namespace NetTest
