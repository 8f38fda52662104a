#include "Engine/UI/Browser.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::UI::Browser;

// One GET of `path` on 127.0.0.1:`port`; the whole reply, or "" when nothing listens.
std::string Get(int port, const std::string& path) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return {};
    }
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buf[1024];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return reply;
}

// The browser gets a loopback address that hands out the real page once, so the page (and its
// token) never reaches another process's arguments.
TEST(Browser, OneTimeRedirectAnswersOnceWithThePage) {
    const std::string page = "https://pay.example/zh-TW/payment?data=eyJ0b2tlbiI6InNlY3JldCJ9";
    const std::string local = Browser::OneTimeRedirect(page);
    ASSERT_EQ(local.rfind("http://127.0.0.1:", 0), 0u) << local;
    const auto slash = local.find('/', 17);
    const int port = std::stoi(local.substr(17, slash - 17));
    const std::string path = local.substr(slash);
    EXPECT_EQ(path.size(), 33u) << "32 random hex digits";
    EXPECT_EQ(local.find("secret"), std::string::npos);
    EXPECT_NE(Browser::OneTimeRedirect(page), local) << "a new address each time";

    EXPECT_EQ(Get(port, "/guess").rfind("HTTP/1.1 404", 0), 0u) << "another path is not the page";
    const std::string reply = Get(port, path);
    EXPECT_EQ(reply.rfind("HTTP/1.1 302 Found\r\n", 0), 0u) << reply;
    EXPECT_NE(reply.find("\r\nLocation: " + page + "\r\n"), std::string::npos) << reply;
    // Then it is gone.
    std::string again;
    for (int i = 0; i < 50 && !(again = Get(port, path)).empty(); ++i) ::usleep(20000);
    EXPECT_EQ(again, "");
}

}  // namespace
