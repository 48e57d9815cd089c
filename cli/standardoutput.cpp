// SPDX-License-Identifier: GPL-3.0-or-later

#include "standardoutput.h"

#include "commandline.h"

#include <cerrno>
#include <cstdio>

namespace StandardOutput {

namespace {

// The system's error of the first write that failed, or 0.
int failure = 0;

// Writes bytes to stdout through the C library and keeps the first error in failure, which is
// never reset. Every write and flush goes through check, so one failure makes all later calls
// return false and turns the status given to finish into 1.
bool check(bool written)
{
    // A failure that left errno at 0 is stored as EIO, since 0 would read as no failure.
    if (!written && failure == 0)
        failure = errno != 0 ? errno : EIO;
    return failure == 0;
}

} // namespace

bool write(QByteArrayView bytes)
{
    if (failure != 0)
        return false;
    if (bytes.isEmpty())
        return true;
    // Cleared first, so that an error left by an earlier call is not taken for this one's.
    errno = 0;
    return check(std::fwrite(bytes.data(), 1, static_cast<size_t>(bytes.size()), stdout) == size_t(bytes.size()));
}

bool flush()
{
    if (failure != 0)
        return false;
    errno = 0;
    return check(std::fflush(stdout) == 0);
}

bool failed()
{
    return failure != 0;
}

int finish(int status)
{
    flush();
    if (failure == 0)
        return status;
    if (failure != EPIPE)
        CommandLine::printError(
            CommandLine::tr("non è stato possibile scrivere sullo standard output: %1").arg(qt_error_string(failure)));
    return 1;
}

} // namespace StandardOutput
