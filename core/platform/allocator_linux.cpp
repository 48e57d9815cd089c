// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/allocator.h"

#include <malloc.h>

namespace Platform {

void allocateInLargeSteps()
{
    // glibc grows a thread's heap a few pages at a time, and hands blocks of more than 128 KB to
    // the system one by one, unless told otherwise.
    constexpr int step = 4 << 20;
    mallopt(M_TOP_PAD, step);
    mallopt(M_MMAP_THRESHOLD, step);
}

} // namespace Platform
