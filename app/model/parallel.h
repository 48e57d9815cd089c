#pragma once

#include <QtGlobal>
#include <functional>

// Runs work(begin, end) over consecutive slices of [0, count) on the worker threads and the calling
// thread, and returns when every slice is done. Small counts, and calls made while another thread
// is using the workers, run on the calling thread alone.
void forEachSlice(
    qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work, qsizetype sliceSize = 256);
