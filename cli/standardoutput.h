// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>

// Standard output as the commands write it: a write that fails is remembered, so that nothing is
// reported as done that was not written.
namespace StandardOutput {

// Appends bytes to the output; false once anything could not be written (and after that nothing
// more is tried).
bool write(QByteArrayView bytes);
// Hands everything written so far to the system now; false once anything could not be written.
bool flush();
bool failed();

// The exit status of a command that would end with status: when the output could not be written,
// 1, after a message on standard error (no message when the reader went away, as for any filter).
int finish(int status);

} // namespace StandardOutput
