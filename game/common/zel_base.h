#pragma once
// What every game file takes from the engine. The game lives in namespace zel.
#include "tessel/common/error.h"
#include "tessel/common/fixed_string.h"
#include "tessel/common/log.h"
#include "tessel/common/maybe.h"
#include "tessel/common/os_fs.h"
#include "tessel/common/time_ramp.h"
#include "tessel/common/tixml.h"
#include "tessel/common/xml_config.h"

namespace zel {
using namespace tessel;
// Named here so that 'log::' inside the game means the engine's log, not the C function.
namespace log = ::tessel::log;
namespace fs = ::tessel::fs;
namespace config = ::tessel::config;
namespace cmdline = ::tessel::cmdline;
namespace xml = ::tessel::xml;
} // namespace zel
