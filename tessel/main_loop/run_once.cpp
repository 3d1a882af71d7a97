/*
 * Keeps one running instance per user, user data folder and name by owning a Linux abstract Unix
 * datagram socket name. The first process to bind the name hands the socket to a detached watcher
 * thread, which activates the window on each datagram. A later start fails to bind, sends one byte
 * to the owner and reports that it is already running.
 */
#include "tessel/main_loop/run_once.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "tessel/common/log.h"
#include "tessel/common/os_fs.h"

namespace tessel {
namespace system {

namespace {

// An abstract-namespace socket name: it vanishes with its owner, so a crashed run leaves nothing stale.
// The user data folder and the user id keep different users and installations apart.
sockaddr_un InstanceAddress(const char* name, socklen_t& length) {
    const std::string key = std::string(fs::UserFolder()) + "|" + name;
    const std::size_t hash = std::hash<std::string>()(key);
    char text[96];
    // %.40s caps the name so the text fits its buffer, while the hash covers the full name. n
    // excludes the terminating zero, which is not part of an abstract name.
    const int n =
        std::snprintf(text, sizeof text, "tessel-%u-%zx-%.40s", static_cast<unsigned>(getuid()), hash, name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A leading zero byte puts the name in the abstract namespace, so the length passed must cover
    // exactly the zero byte and the text.
    address.sun_path[0] = 0;
    std::memcpy(address.sun_path + 1, text, static_cast<std::size_t>(n));
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    return address;
}

void Watch(int socket, std::atomic<IActivationTarget*>* window) {
    for (;;) {
        char byte = 0;
        // Each datagram is one wake request; its content is not looked at.
        const ssize_t got = recv(socket, &byte, 1, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Any receive error other than an interruption ends the thread.
        if (got < 0)
            return;
        // The target is loaded on every wake, so a window set after the check is seen; while it is
        // null, the wake is only logged.
        IActivationTarget* target = window->load();
        TS_LOG_AT(log::LL_INFO, "", "activation from another process (hwnd = %p)",
                  static_cast<void*>(target));
        if (target)
            target->RequestActivation();
    }
}

} // namespace

bool CheckIfAlreadyRunningAndNotifyOrLock(const char* name, bool& alreadyRunning,
                                          std::atomic<IActivationTarget*>* window) {
    LOG_INFO("CheckIfAlreadyRunningAndNotifyOrLock(%s)", name);
    alreadyRunning = false;
    socklen_t length = 0;
    const sockaddr_un address = InstanceAddress(name, length);
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        // Only EADDRINUSE means another instance holds the name; any other bind failure returns
        // false, so the program runs on.
        const bool taken = errno == EADDRINUSE;
        if (taken) {
            const char wake = 1;
            // The wake is sent from this same socket, which has not been bound.
            sendto(fd, &wake, 1, 0, reinterpret_cast<const sockaddr*>(&address), length);
            alreadyRunning = true;
        }
        close(fd);
        return taken;
    }
    try {
        // std::thread throws when no thread can be started; the socket is then closed, giving up
        // the name. Otherwise the detached thread keeps the descriptor, and with it the name, for
        // the rest of the process.
        std::thread(Watch, fd, window).detach();
    } catch (...) {
        close(fd);
        return false;
    }
    return true;
}

} // namespace system
} // namespace tessel
