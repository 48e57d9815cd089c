// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace Platform {

// For a process whose threads allocate and free many small blocks at once (tramello-cli parse on
// all cores): the allocator's heaps grow and shrink in steps of megabytes, so that the system is
// asked for memory far less often; each such call takes a lock that the page faults of every
// thread wait on. Memory not touched costs nothing but address space.
void allocateInLargeSteps();

} // namespace Platform
