// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/expected.h"
#include "probe/probecache.h"
#include "probe/proberesult.h"

#include <QString>

// A probe that asks the cache first: what the same ffprobe read in the very same file (device,
// inode, size, modification time) is taken from it instead of running ffprobe again, and a run that
// succeeded is kept for next time. A failure is never kept: the file may be readable later.
namespace CachedProbe {

// Without a cache, a plain FFProbe::run. Blocks like it: call it from a worker thread.
Expected<ProbeResult, ProbeError> run(const QString& filePath, const QString& ffprobePath, ProbeCache* cache);

} // namespace CachedProbe
