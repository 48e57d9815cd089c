// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/teststop.h"

#include "platform/journalfile.h"

#include <QByteArray>
#include <atomic>
#include <cstring>

namespace TestStop {

namespace {

struct Setting
{
    QByteArray point;
    long long count = 0;
};

const Setting& setting()
{
    static const Setting parsed = [] {
        Setting result;
        const QByteArray value = qgetenv("TRAMELLO_TEST_STOP");
        // The last colon splits, so a point may hold colons itself: "a:b:3" gives point "a:b" and
        // count 3.
        const qsizetype colon = value.lastIndexOf(':');
        // No colon, or nothing before it, leaves count at 0, which reached() takes as off.
        if (colon <= 0)
            return result;
        bool ok = false;
        const long long count = value.mid(colon + 1).toLongLong(&ok);
        if (ok && count > 0) {
            result.point = value.left(colon);
            result.count = count;
        }
        return result;
    }();
    return parsed;
}

std::atomic<long long> reachedCount{0};

} // namespace

void reached(const char* point)
{
    const Setting& wanted = setting();
    if (wanted.count == 0 || wanted.point != point)
        return;
    // The atomic increment gives each call its own number, so at most one of several threads
    // matches the count.
    if (++reachedCount == wanted.count)
        Platform::stopProcessAbruptly();
}

} // namespace TestStop
