/*
 * Builds a one-line description of the running system for diagnostics. It takes the kernel name,
 * release, version and machine from uname and adds the distribution's pretty name from
 * /etc/os-release when it can be read.
 */
#include <sys/utsname.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "crash_guard.h"

namespace tessel {

namespace {
// PRETTY_NAME of /etc/os-release, without its quotes; empty when unknown.
std::string DistributionName() {
    FILE* f = std::fopen("/etc/os-release", "r");
    if (!f)
        return std::string();
    char line[512];
    std::string name;
    while (std::fgets(line, sizeof(line), f)) {
        if (std::strncmp(line, "PRETTY_NAME=", 12) != 0)
            continue;
        name = line + 12;
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        break;
    }
    std::fclose(f);
    return name;
}
} // namespace

const char* GetOsInfoText() {
    // Every call overwrites this static buffer, so all callers and threads share the returned
    // text; snprintf cuts it at 500 characters.
    static char text[501];
    utsname u{};
    if (uname(&u) != 0) {
        std::snprintf(text, sizeof(text), "OS Linux: uname() failed");
        return text;
    }
    const std::string distro = DistributionName();
    std::snprintf(text, sizeof(text), "OS %s: release=%s, version=%s, machine=%s. %s", u.sysname, u.release,
                  u.version, u.machine, distro.c_str());
    return text;
}

} // namespace tessel
