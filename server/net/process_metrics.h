#pragma once
// The standard process_* figures of the running process, read from /proc:
// CPU seconds, resident and virtual memory, open and allowed descriptors,
// start time and threads.

#include "server/net/prometheus_text.h"

namespace velmora::net {

void write_process_metrics(PrometheusText& out);

}  // namespace velmora::net
