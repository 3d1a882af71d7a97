#pragma once

namespace tessel {
namespace crash {

// Installs handlers for fatal signals and std::terminate: they write a crash report to dumpPath,
// show the crash message naming logsFolder and end the process with exit code 1.
void Install(const char* dumpPath, const char* logsFolder);

} // namespace crash

// The "OS Info" line of the log header.
const char* GetOsInfoText();

} // namespace tessel
