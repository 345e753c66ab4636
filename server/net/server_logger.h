#pragma once
// The logger a server writes to stderr. Started by systemd with stderr on
// the journal (JOURNAL_STREAM names that stream), each line carries its
// syslog priority as a "<N>" prefix and no time stamp, which the journal
// adds itself; elsewhere lines carry the time, the program and the level.

#include <spdlog/logger.h>

#include <memory>
#include <string>

namespace velmora::net {

std::shared_ptr<spdlog::logger> make_server_logger(const std::string& name);

// True when stderr is the journal stream that JOURNAL_STREAM names.
bool stderr_is_journal();

// True when stdout and stderr are the same file (a terminal, the journal).
bool stdout_is_stderr();

}  // namespace velmora::net
