// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <functional>

// Runs work(begin, end) over consecutive slices of [0, count) on the worker threads and the calling
// thread, and returns when every slice is done. Small counts, and calls made while another thread
// is using the workers, run on the calling thread alone.
void forEachSlice(
    qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work, qsizetype sliceSize = 256);

// The same on all cores but one, which is left to the interface thread: for work in the background
// that must not keep the window from drawing.
void forEachSliceInBackground(
    qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work, qsizetype sliceSize = 256);
