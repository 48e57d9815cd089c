// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe/cachedprobe.h"

#include "probe/ffprobe.h"

namespace CachedProbe {

Expected<ProbeResult, ProbeError> run(const QString& filePath, const QString& ffprobePath, ProbeCache* cache)
{
    // Taken before the run, so that a file changed while ffprobe reads it is read again next time.
    const std::optional<ProbeCache::Key> key
        = cache ? ProbeCache::keyOf(filePath, ffprobePath) : std::optional<ProbeCache::Key>();
    if (key) {
        if (std::optional<ProbeResult> found = cache->find(*key))
            return *std::move(found);
    }
    Expected<ProbeResult, ProbeError> outcome = FFProbe::run(filePath, ffprobePath);
    if (key && outcome)
        cache->store(*key, outcome.value());
    return outcome;
}

} // namespace CachedProbe
