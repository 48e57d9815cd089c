// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fixed points where the tests of the journal kill a batch, so that every moment of it can be hit
// without depending on timing. With TRAMELLO_TEST_STOP set to "POINT:N" the process kills itself
// the N-th time it reaches POINT; without it (always, outside the tests) nothing happens.
namespace TestStop {

void reached(const char* point);

} // namespace TestStop
