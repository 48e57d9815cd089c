// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/allocator.h"

namespace Platform {

void allocateInLargeSteps()
{
    // The system's allocator keeps a zone per core of its own accord.
}

} // namespace Platform
