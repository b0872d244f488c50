/*
 * Runs the Python fixture server as a child process, serving the www folder and logging requested
 * paths to requests.log, and learns its port from the first line the server prints. Url depends on
 * that port, which stays 0 until Start succeeds.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "common/Text.h"

namespace vellomir::test {

LocalHttpServer* WithLocalServer::server_ = nullptr;

bool LocalHttpServer::Start() {
    // Proxies from the environment must not see the tests' local traffic.
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    std::filesystem::create_directories(Root());
    // Empties or creates the log before the server starts, so no paths from an earlier suite
    // remain.
    ClearLog();
    std::string script = (FixturesFolder() / "update" / "http_server.py").string();
    if (!process_.Start({"python3", script, Root().string(), (root_.path() / "requests.log").string()})) {
        return false;
    }
    std::optional<std::string> line = process_.ReadLine(std::chrono::seconds(20));
    // No line within 20 s, or a line ReadDecimal reads as 0, leaves the port at 0 and makes Start
    // fail.
    port_ = line ? ReadDecimal(*line) : 0;
    return port_ > 0;
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> LocalHttpServer::RequestedPaths() const {
    std::vector<std::string> paths;
    std::ifstream log(root_.path() / "requests.log");
    for (std::string line; std::getline(log, line);)
        paths.push_back(line);
    return paths;
}

void LocalHttpServer::ClearLog() const {
    std::ofstream(root_.path() / "requests.log", std::ios::trunc);
}

int UnusedLocalPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    // Binding to port 0 makes the kernel pick a free port, which getsockname then reports; closing
    // the socket leaves that port with nothing listening. Any failure gives 0.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

}  // namespace vellomir::test
