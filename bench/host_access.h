// The benchmarks' key to the windows' controls (ui::HostKey): they drive the windows they time.
#pragma once

#include "platform/ui/form.h"

namespace gw::bench {

// HostAccess itself is declared with the key's class (platform/ui/form.h).
constexpr ui::HostKey HostAccess::key() { return ui::HostKey(); }

// What the benchmarks pass to Form::host_control, find and the other keyed members.
inline constexpr ui::HostKey host_key = HostAccess::key();

}  // namespace gw::bench
