#pragma once

#include <QtConcurrent/QtConcurrentMap>
#include <utility>
#include <vector>

// Runs work(begin, end) over consecutive slices of [0, count) on the pool's threads and the calling
// thread, and returns when every slice is done. Small counts run on the calling thread alone.
template<typename Work> void forEachSlice(qsizetype count, Work&& work, qsizetype sliceSize = 256)
{
    if (count <= sliceSize) {
        work(qsizetype(0), count);
        return;
    }
    std::vector<std::pair<qsizetype, qsizetype>> slices;
    for (qsizetype begin = 0; begin < count; begin += sliceSize)
        slices.emplace_back(begin, std::min(count, begin + sliceSize));
    QtConcurrent::blockingMap(
        slices, [&work](const std::pair<qsizetype, qsizetype>& slice) { work(slice.first, slice.second); });
}
